#pragma once
// The quantity box: a count of packs or loose units, or a unit's scale.
// Digits and one decimal point, no sign (a quantity going out is a movement
// of its own, not a negative count), up to four places. Its value is Money,
// the books' fixed-point number.

#include "AmountBox.h"

class QuantityBox : public AmountBox
{
    Q_OBJECT
public:
    explicit QuantityBox(QWidget *parent = nullptr);

    Money quantity() const { return money(); }
};
