#include "AmountBox.h"

#include "NumberKeys.h"

AmountBox::AmountBox(QWidget *parent)
    : QLineEdit(parent), m_keys(new NumberKeys(this, m_rule))
{
}

void AmountBox::setSignAllowed(bool allowed)
{
    m_rule.minus = allowed;
    m_keys->setRule(m_rule);
}

void AmountBox::setDecimals(int places)
{
    m_rule.decimals = places;
    m_keys->setRule(m_rule);
}

void AmountBox::setCodeDigits(bool code)
{
    m_rule.code = code;
    m_keys->setRule(m_rule);
}

Money AmountBox::money() const
{
    bool ok = false;
    const Money m = Money::parse(text().trimmed(), &ok);
    return ok ? m : Money();
}

void AmountBox::setMoney(const Money &amount)
{
    setText(amount.toString(m_rule.decimals < 0 ? 2 : m_rule.decimals));
}
