#pragma once
// The pack boards' Pack Rate where the settings let the amount be typed: the
// cashier begins the pack's rate and goes on with what the whole line comes
// to. Every key the box takes (a figure, a point, Backspace) stays in the
// pack rate and puts the cashier in Amount; a key the box refuses, or the
// setting off, leaves Pack Rate typed like any other figure.
//
//   Pack Rate "120", setting on:  5  -> Pack Rate "5", the focus in Amount

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class PackRateLeadsToAmountBehaviour : public ScreenBehaviour
{
public:
    PackRateLeadsToAmountBehaviour(EntryScreen &screen, Behaviour::PackRateLeadsToAmount declared);

    bool keyPressed(QWidget *box, QKeyEvent *key) override;

private:
    // The key being handed on to the box it was typed in, past this rule.
    bool m_passing = false;
};
