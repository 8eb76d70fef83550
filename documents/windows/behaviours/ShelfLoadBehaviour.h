#pragma once
// The shelf count's Load (the stock journal): the button beside the list of
// categories replaces the lines with the stocked products of the group
// chosen (and of the category, when one is chosen), each line taking its
// stock to nothing, and the document's stock type then reads the declared one.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class ShelfLoadBehaviour : public ScreenBehaviour
{
public:
    ShelfLoadBehaviour(EntryScreen &screen, Behaviour::ShelfLoad declared);

    void wire() override;

private:
    void LoadStockedProducts();

    Behaviour::ShelfLoad m_declared;
};
