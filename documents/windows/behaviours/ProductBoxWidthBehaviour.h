#pragma once
// The product box's least width, where the line's boxes of figures would
// squeeze it: a title still reads whole, and "Product Title" and the stock
// over it stand side by side. The window asks for the room, so it opens wide
// enough on the work area.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class ProductBoxWidthBehaviour : public ScreenBehaviour
{
public:
    ProductBoxWidthBehaviour(DocumentEntryScreen &screen, Behaviour::ProductBoxWidth declared);

    void wire() override;

private:
    Behaviour::ProductBoxWidth m_declared;
};
