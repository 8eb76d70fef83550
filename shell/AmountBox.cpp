/*
 * Ties a line edit to one number role, which picks both its key handling and its reading rule.
 */
#include "AmountBox.h"

#include "NumberKeys.h"

AmountBox::AmountBox(NumberRole role, QWidget *parent)
    : QLineEdit(parent), m_role(role), m_rule(NumberRule::of(role))
{
    NumberKeys::forRole(this, role);
}

Money AmountBox::money() const
{
    return m_rule.read(text());
}

void AmountBox::setMoney(const Money &amount)
{
    setText(amount.toString(m_rule.decimals < 0 ? 2 : m_rule.decimals));
}
