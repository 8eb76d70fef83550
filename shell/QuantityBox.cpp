/*
 * Hands AmountBox the Quantity role, from which its number rule follows.
 */
#include "QuantityBox.h"

QuantityBox::QuantityBox(QWidget *parent)
    : AmountBox(NumberRole::Quantity, parent)
{
}
