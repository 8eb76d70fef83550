#include "TextBoxRules.h"

#include "TextBoxValidator.h"

#include <QAbstractSpinBox>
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
constexpr int kNoLimit = 32767;
// The fewest characters the box's limit may be (a box of money).
const char kLeastChars[] = "rbLeastChars";

// The box's keys go through the rules before the box takes them, ahead of
// whatever validator it has of its own; a validator the window sets later
// is put behind the rules again the next time the box takes the focus.
void judgeKeys(QLineEdit *box)
{
    // A date or number spinner's box keeps its spinner's own judge.
    if (qobject_cast<QAbstractSpinBox *>(box->parentWidget())) return;
    if (qobject_cast<const TextBoxValidator *>(box->validator())) return;
    for (TextBoxValidator *old : box->findChildren<TextBoxValidator *>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    box->setValidator(new TextBoxValidator(box));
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
    // A limit the window set since the box was last taken is the rules' too.
    if (box->maxLength() < kNoLimit) {
        box->setProperty(kMaxChars, box->maxLength());
        box->setMaxLength(kNoLimit);
    }
    judgeKeys(box);
}

int TextBoxRules::limit(const QLineEdit *box)
{
    const QVariant chars = box->property(kMaxChars);
    if (!chars.isValid()) return -1;
    return qMax(chars.toInt(), box->property(kLeastChars).toInt());
}

void TextBoxRules::setLimit(QLineEdit *box, int chars)
{
    apply(box);
    box->setMaxLength(kNoLimit);
    box->setProperty(kMaxChars, chars);
}

void TextBoxRules::keepRoomFor(QLineEdit *box, int chars)
{
    apply(box);
    box->setProperty(kLeastChars, chars);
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
        const QString kept =
                TextBoxValidator::repaired(text, box->textCursor().position(), true, limit.isValid() ? limit.toInt() : -1, &cursor);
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
