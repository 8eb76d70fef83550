#pragma once
// The customer's reference (txt_ArmyNo: the army number at the counter, the
// patient's id at the pharmacy): Enter in it recalls the last name kept with
// it; where the reference prices the bill, a change of it first asks, then
// empties the lines typed at the old prices, and picks the slip of the level
// price for the two set references.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class CustomerReferenceBehaviour : public ScreenBehaviour
{
public:
    CustomerReferenceBehaviour(EntryScreen &screen, Behaviour::CustomerReference declared);

    void wire() override;
    QList<QWidget *> ownKeys() const override;
    bool keyPressed(QWidget *box, QKeyEvent *key) override;
    bool enterPressed(QWidget *box) override;

private:
    // Whether the reference may change now: asked when the lines would go.
    bool mayChange();
    void typed();
    void changed();
    // The name last kept with the reference typed, into the customer name; none kept: as it was.
    void GetLastCustomerName();

    Behaviour::CustomerReference m_declared;
};
