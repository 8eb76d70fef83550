/*
 * Keeps a code box and a title list showing the same record, and handles Enter and F1 in them. A
 * typed code is turned into a key that selects the title, and a chosen title is turned back into
 * its code. Key presses come through one event filter, whose branches are tried in a fixed order.
 * The window's own jumps work only after the matching setter was called.
 */
#include "CodeTitleBinding.h"

#include "shell/DataBoundList.h"
#include "shell/FormToolkit.h"
#include "shell/NumberRule.h"

#include <QKeyEvent>
#include <QLineEdit>

// The title list is the QObject parent, so the binding is deleted along with it.
CodeTitleBinding::CodeTitleBinding(QLineEdit *code, DataBoundList *title, KeyOfCode keyOfCode, CodeOfKey codeOfKey, Pick pick)
    : QObject(title), m_code(code), m_title(title), m_keyOfCode(std::move(keyOfCode)), m_codeOfKey(std::move(codeOfKey)),
      m_pick(std::move(pick))
{
    // Only what the user types looks up: a code the window writes does not feed back.
    connect(code, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.isEmpty()) {
            m_title->clearChoice();
            return;
        }
        const QVariant key = m_keyOfCode(text);
        if (key.isNull() || key.toLongLong() == 0) m_title->clearChoice();
        else m_title->setBoundKey(key);
    });
    connect(title, &DataBoundList::choiceChanged, this, [this](const QVariant &key) {
        m_code->setText(key.isNull() ? QString() : m_codeOfKey(key));
    });
    title->installEventFilter(this);
}

void CodeTitleBinding::choose(const QVariant &key)
{
    if (key.isNull() || !key.isValid()) return;
    m_title->setBoundKey(key);
    // The code is taken from the key the list holds after the attempt, not from the one passed in,
    // so a key the list does not accept leaves the code empty.
    m_code->setText(m_title->hasChoice() ? m_codeOfKey(m_title->boundKey()) : QString());
}

// The code box is watched only from this call on; without it, Enter there is not handled here.
void CodeTitleBinding::setEnterJumps(QWidget *whenChosen)
{
    m_whenChosen = whenChosen;
    m_code->installEventFilter(this);
}

void CodeTitleBinding::setEnterMovesOn(QWidget *window)
{
    m_window = window;
}

bool CodeTitleBinding::eventFilter(QObject *watched, QEvent *event)
{
    // This branch comes first, so once a window is set, Enter in the title picks if nothing is
    // chosen and then moves on, and does not reach the branches below.
    if (m_window && watched == m_title && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!m_title->hasChoice() && m_pick) choose(m_pick());
            MoveToNextControl(m_window, m_title);
            return true;
        }
    }
    if (m_whenChosen && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == m_code) {
            // An unresolved code sends the user to the title to choose there. Enter is consumed
            // even when the target is disabled and the focus stays.
            QWidget *next = m_title->hasChoice() ? m_whenChosen : m_title;
            if (next->isEnabled()) next->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (enter && watched == m_title && m_title->hasChoice()) return true;
    }
    if (watched == m_title && event->type() == QEvent::KeyPress && m_pick) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F1 opens the pick even over an existing choice, while Enter does so only when nothing is
        // chosen.
        if (key->key() == Qt::Key_F1 || ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_title->hasChoice())) {
            choose(m_pick());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// A text such as 12.5 gives 12, and one without a number gives 0.
qint64 leadingNumber(const QString &text)
{
    // A code may be longer than an amount of the books: read as digits, its
    // whole part only, up to the eighteen a number holds.
    return NumberRule::of(NumberRole::DigitsCode).leadingNumber(text).section(QLatin1Char('.'), 0, 0).left(18).toLongLong();
}
