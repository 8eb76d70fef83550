#include "AmountBox.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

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

} // namespace

void AmountBox::updateValidator()
{
    // Pasted text is held to the same rule as typed keys; an empty box is
    // allowed while the operator clears it.
    QRegularExpression whole(QStringLiteral("(") + numberPattern(m_signAllowed, m_decimals) + QStringLiteral(")|^$"));
    setValidator(new QRegularExpressionValidator(whole, this));
}

bool AmountBox::accepts(const QString &text) const
{
    const QRegularExpression number(numberPattern(m_signAllowed, m_decimals));
    return number.match(text).hasMatch();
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
