#pragma once
// Copying an earlier sale's lines (the employee sale board): the button
// beside the declared number box replaces the grid's lines with those of the
// sale of that number in the session; a number no sale has leaves the lines
// typed so far.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class CopiesLinesBehaviour : public ScreenBehaviour
{
public:
    CopiesLinesBehaviour(EntryScreen &screen, Behaviour::CopiesLines declared);

    void wire() override;

private:
    void CopyInvoiceLines();

    Behaviour::CopiesLines m_declared;
};
