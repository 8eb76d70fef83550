#include "TextBoxValidator.h"

#include "RefusedKey.h"
#include "TextBoxRules.h"
#include "core/PlainText.h"

#include <QLineEdit>

TextBoxValidator::TextBoxValidator(QLineEdit *box)
    : QValidator(box), m_box(box), m_inner(box->validator()), m_held(box->text())
{
    // A change the window's handlers wrote over meanwhile arrives stale: the box holds theirs.
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text == m_box->text()) m_held = text;
    });
}

QValidator::State TextBoxValidator::validate(QString &input, int &caret) const
{
    // The program's own setText leaves the box unmodified: what the books
    // hand the box is shown as it stands.
    if (m_box->isModified()) {
        int maxChars = TextBoxRules::limit(m_box);
        // A stored text longer than the limit may be shortened, never cut by a keystroke.
        if (maxChars >= 0) maxChars = int(qMax<qsizetype>(maxChars, PlainText::length(m_held)));
        int kept = caret;
        const QString text = repaired(input, caret, false, maxChars, &kept);
        if (text != input) {
            // What the limit cut, beyond the control characters dropped.
            const bool cut = PlainText::length(text) < PlainText::length(PlainText::cleaned(input));
            // Nothing of the key is left: refused, the box as it was.
            if (text == m_held) {
                if (cut) RefusedKey::tell(m_box, RefusedKey::lengthLimit(maxChars));
                return Invalid;
            }
            input = text;
            caret = kept;
            // A paste cut to the room left is told as a refused key is; what
            // the box's own rule then refuses, it tells itself.
            const State inner = m_inner ? m_inner->validate(input, caret) : Acceptable;
            if (cut && inner != Invalid) RefusedKey::tell(m_box, RefusedKey::lengthLimit(maxChars));
            return inner;
        }
    }
    return m_inner ? m_inner->validate(input, caret) : Acceptable;
}

void TextBoxValidator::fixup(QString &input) const
{
    if (m_inner) m_inner->fixup(input);
}

QString TextBoxValidator::repaired(const QString &text, int caret, bool lineBreaks, qsizetype maxChars, int *newCaret)
{
    QString kept = PlainText::cleaned(text, lineBreaks);
    qsizetype at = PlainText::cleaned(text.left(caret), lineBreaks).size();
    if (maxChars >= 0 && PlainText::length(kept) > maxChars) {
        const QString before = kept.left(at);
        const QString after = kept.mid(at);
        const qsizetype room = qMax<qsizetype>(0, maxChars - PlainText::length(after));
        const QString typed = PlainText::left(before, room);
        kept = PlainText::left(typed + after, maxChars);
        at = typed.size();
    }
    *newCaret = int(qMin(at, kept.size()));
    return kept;
}
