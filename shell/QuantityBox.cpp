#include "QuantityBox.h"

QuantityBox::QuantityBox(QWidget *parent)
    : AmountBox(parent)
{
    setSignAllowed(false);
}
