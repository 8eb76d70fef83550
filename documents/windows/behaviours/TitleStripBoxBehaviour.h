#pragma once
// A header box of the kind's that stands in the title strip: its caption
// over it at the right, level with the heading, which stays in the middle of
// the window (the wholesale counter's "Cashier Name", where the cashier
// signs on once for the day's slips).

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class TitleStripBoxBehaviour : public ScreenBehaviour
{
public:
    TitleStripBoxBehaviour(DocumentEntryScreen &screen, Behaviour::TitleStripBox declared);

    void wire() override;

private:
    Behaviour::TitleStripBox m_declared;
};
