#include "AmountBox.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

AmountBox::AmountBox(QWidget *parent)
    : QLineEdit(parent)
{
    updateValidator();
}

void AmountBox::setSignAllowed(bool allowed)
{
    m_signAllowed = allowed;
    updateValidator();
}

void AmountBox::setDecimals(int places)
{
    m_decimals = places;
    updateValidator();
}

namespace {

// The number in the making: a sign only in front, one decimal point.
QString numberPattern(bool sign, int decimals)
{
    const QString some = decimals < 0 ? QStringLiteral("\\d*") : QStringLiteral("\\d{0,%1}").arg(decimals);
    const QString least = decimals < 0 ? QStringLiteral("\\d+") : QStringLiteral("\\d{1,%1}").arg(decimals);
    const QString number = QStringLiteral("(\\d+(\\.%1)?|\\.%2)").arg(some, least);
    return sign ? QStringLiteral("^-?%1?$").arg(number) : QStringLiteral("^%1$").arg(number);
}

// Pasted text is held to the same rule as typed keys; an empty box is
// allowed while the operator clears it.
class AmountText : public QValidator
{
public:
    explicit AmountText(AmountBox *box) : QValidator(box), m_box(box) {}
    State validate(QString &input, int &) const override
    {
        return input.isEmpty() || m_box->accepts(input) ? Acceptable : Invalid;
    }

private:
    const AmountBox *m_box;
};

} // namespace

void AmountBox::updateValidator()
{
    if (!validator()) setValidator(new AmountText(this));
}

bool AmountBox::accepts(const QString &text) const
{
    const QRegularExpression number(numberPattern(m_signAllowed, m_decimals));
    if (!number.match(text).hasMatch()) return false;
    // A number in the making ("-", "12.") is taken; a whole one only within
    // what the books keep, never read as 0.
    if (m_codeDigits || !text.contains(QRegularExpression(QStringLiteral("\\d")))) return true;
    bool ok = false;
    Money::parse(text, &ok);
    return ok;
}

Money AmountBox::money() const
{
    bool ok = false;
    const Money m = Money::parse(text().trimmed(), &ok);
    return ok ? m : Money();
}

void AmountBox::setMoney(const Money &amount)
{
    setText(amount.toString(m_decimals < 0 ? 2 : m_decimals));
}

void AmountBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = typed.at(0);
        const bool never = QStringLiteral(" +,$").contains(c) || (c == u'-' && !m_signAllowed);
        // The key counts as added at the end of the text, wherever the caret
        // stands; a selection it would replace is judged the same way.
        QString candidate = text() + c;
        if (c == u'-' && hasSelectedText() && selectedText() == text()) candidate = QStringLiteral("-");
        if (never || !accepts(candidate)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
