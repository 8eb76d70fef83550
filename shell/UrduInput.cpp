/*
 * Catches the key presses of one text box before the box sees them and puts the mapped Urdu letter
 * in instead. The attached filter asks UrduKeyMap for a code, and the answer decides whether the
 * key passes on, vanishes or becomes a letter.
 */
#include "UrduInput.h"

#include "UrduKeyMap.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

UrduInput::UrduInput(QWidget *box, Enter enter)
    : QObject(box), m_box(box), m_enter(enter)
{
    box->installEventFilter(this);
}

UrduInput *UrduInput::attach(QWidget *box, Enter enter)
{
    return new UrduInput(box, enter);
}

bool UrduInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return m_enter == Enter::TypesNothing;
    const QString text = key->text();
    // Shortcuts such as Ctrl+C and keys that give no single character go to the box untouched.
    if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const quint16 typed = text.at(0).unicode();
    const quint16 code = UrduKeyMap(typed, m_box);
    if (code == typed) return false;          // outside the layout: typed as it is
    if (code == 0) return true;               // swallowed, or already put in by the map
    const QString letter(Windows1256ToUnicode(code));
    // Each of these inserts replaces a selection, as ordinary typing does.
    if (auto *line = qobject_cast<QLineEdit *>(m_box)) line->insert(letter);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_box)) plain->insertPlainText(letter);
    else if (auto *rich = qobject_cast<QTextEdit *>(m_box)) rich->insertPlainText(letter);
    return true;
}
