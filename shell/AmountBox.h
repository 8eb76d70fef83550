#pragma once
// The amount box of every entry window: the number rule of the program
// (NumberRule), digits and one decimal point, a minus sign in front where
// the amount may be negative, and nothing else, whatever is typed or pasted.
// Its value is Money.
//
//   typed "12.5.a-" -> "12.5"          money() 12.5000
//   empty box        -> money() 0

#include "NumberRule.h"
#include "core/Money.h"

#include <QLineEdit>

class NumberKeys;

class AmountBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountBox(QWidget *parent = nullptr);

    void setSignAllowed(bool allowed);
    bool signAllowed() const { return m_rule.minus; }
    // Places after the decimal point the box takes; -1: as many as typed.
    void setDecimals(int places);
    int decimals() const { return m_rule.decimals; }

    // A code made of digits (a product code of twelve digits, say) is not an
    // amount: it is held to the keys of a number, never to the books' range.
    void setCodeDigits(bool code);

    // The amount typed; 0 for an empty box.
    Money money() const;
    // Shows the amount with the box's places (2 when it takes any number).
    void setMoney(const Money &amount);

private:
    NumberRule m_rule;
    NumberKeys *m_keys = nullptr;
};
