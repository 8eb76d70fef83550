#pragma once
// The supplier's code as the clerk types it: the number of the supplier's
// ledger account in its plain form, so that a code keyed with leading zeros
// (0012) stands in the box as the account reads it (12), with the same
// supplier chosen. What the screen writes into the box is left alone.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class PartyCodeAsNumberBehaviour : public ScreenBehaviour
{
public:
    PartyCodeAsNumberBehaviour(EntryScreen &screen, Behaviour::PartyCodeAsNumber declared);

    void wire() override;

private:
    void codeTyped();
};
