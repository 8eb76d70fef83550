#pragma once
// The number box of every entry window outside the document screen: it is
// made with what it holds (NumberRole), and both its keys and its reading
// follow from that one declaration: digits and one decimal point, a minus
// sign in front where the figure may be negative, the places its role keeps,
// and nothing else, whatever is typed or pasted. Its value is Money.
//
//   new AmountBox(NumberRole::Money, frame)   typed "12.5.a-" -> "12.5"   money() 12.5000
//   empty box                                  -> money() 0

#include "NumberRule.h"
#include "core/Money.h"

#include <QLineEdit>

class AmountBox : public QLineEdit
{
    Q_OBJECT
public:
    AmountBox(NumberRole role, QWidget *parent = nullptr);

    NumberRole role() const { return m_role; }
    const NumberRule &rule() const { return m_rule; }

    // The figure the box reads (NumberRule::read); 0 for an empty box.
    Money money() const;
    // Shows the amount with the box's places (2 when it takes any number).
    void setMoney(const Money &amount);

private:
    NumberRole m_role;
    NumberRule m_rule;
};
