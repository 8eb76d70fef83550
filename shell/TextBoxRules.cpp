#include "TextBoxRules.h"

#include "core/PlainText.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace {
const char kRuled[] = "rbTextBoxRules";
// The box's length limit in characters (QLineEdit's own counts UTF-16 halves).
const char kMaxChars[] = "rbMaxChars";
// The text the box held before the operator's last keystroke.
const char kHeld[] = "rbHeldText";
constexpr int kNoLimit = 32767;

// The kept text and where the cursor goes in it.
QString repaired(const QString &text, int cursor, bool lineBreaks, qsizetype maxChars, int *newCursor)
{
    QString kept = PlainText::cleaned(text, lineBreaks);
    qsizetype at = PlainText::cleaned(text.left(cursor), lineBreaks).size();
    if (maxChars >= 0 && PlainText::length(kept) > maxChars) {
        // What was just typed or pasted is cut, not what stood after it.
        const QString before = kept.left(at);
        const QString after = kept.mid(at);
        const qsizetype room = qMax<qsizetype>(0, maxChars - PlainText::length(after));
        const QString typed = PlainText::left(before, room);
        kept = PlainText::left(typed + after, maxChars);
        at = typed.size();
    }
    *newCursor = int(qMin(at, kept.size()));
    return kept;
}
} // namespace

void TextBoxRules::install()
{
    static QPointer<TextBoxRules> installed;
    if (installed || !qApp) return;
    installed = new TextBoxRules(qApp);
    qApp->installEventFilter(installed);
}

void TextBoxRules::apply(QLineEdit *box)
{
    if (box->property(kRuled).toBool()) return;
    box->setProperty(kRuled, true);
    if (box->maxLength() < kNoLimit) {
        box->setProperty(kMaxChars, box->maxLength());
        box->setMaxLength(kNoLimit);
    }
    box->setProperty(kHeld, box->text());
    // Edited comes before changed: the held text is still the one before the keystroke.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QVariant limit = box->property(kMaxChars);
        int maxChars = limit.isValid() ? limit.toInt() : -1;
        // A stored text longer than the limit may be shortened, never cut by a keystroke.
        if (maxChars >= 0) maxChars = int(qMax<qsizetype>(maxChars, PlainText::length(box->property(kHeld).toString())));
        int cursor = 0;
        const QString kept = repaired(text, box->cursorPosition(), false, maxChars, &cursor);
        if (kept == text) return;
        box->setText(kept);
        box->setCursorPosition(cursor);
    });
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &text) {
        // The change of a keystroke the rules have just repaired arrives after
        // the repair: the box holds the repaired text, not that one.
        if (text == box->text()) box->setProperty(kHeld, text);
    });
}

void TextBoxRules::setLimit(QLineEdit *box, int chars)
{
    apply(box);
    box->setMaxLength(kNoLimit);
    box->setProperty(kMaxChars, chars);
}

void TextBoxRules::apply(QPlainTextEdit *box)
{
    if (box->property(kRuled).toBool()) return;
    box->setProperty(kRuled, true);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        if (box->isReadOnly()) return;
        const QString text = box->toPlainText();
        const QVariant limit = box->property(kMaxChars);
        int cursor = 0;
        const QString kept = repaired(text, box->textCursor().position(), true, limit.isValid() ? limit.toInt() : -1, &cursor);
        if (kept == text) return;
        box->setPlainText(kept);
        QTextCursor c = box->textCursor();
        c.setPosition(cursor);
        box->setTextCursor(c);
    });
}

bool TextBoxRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::FocusIn) {
        if (auto *line = qobject_cast<QLineEdit *>(watched)) apply(line);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(watched)) apply(plain);
    }
    return QObject::eventFilter(watched, event);
}
