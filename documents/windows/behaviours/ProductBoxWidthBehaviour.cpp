/*
 * Gives the product box a least width declared in twips and enlarges the window to fit; without
 * the box, or with a width of zero or less, nothing changes.
 */
#include "ProductBoxWidthBehaviour.h"

#include "documents/windows/DocumentEntryScreen.h"
#include "shell/DataBoundList.h"
#include "shell/FormToolkit.h"

ProductBoxWidthBehaviour::ProductBoxWidthBehaviour(DocumentEntryScreen &screen, Behaviour::ProductBoxWidth declared)
    : ScreenBehaviour(screen), m_declared(declared)
{
}

void ProductBoxWidthBehaviour::wire()
{
    DocumentEntryScreen &s = m_screen;
    if (!s.dbc_Product || m_declared.twips <= 0) return;
    s.dbc_Product->setMinimumWidth(TwipsToPixels(m_declared.twips, &s));
    // The screen was sized before the box asked for its room.
    s.resize(s.size().expandedTo(s.sizeHint()));
}
