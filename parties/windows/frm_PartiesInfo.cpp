/*
 * Sets up the shared party editor for customers, with their search kind.
 */
#include "frm_PartiesInfo.h"

#include "PartyEditorVariants.h"

frm_PartiesInfo::frm_PartiesInfo(QWidget *parent)
    : PartyEditor(PartyEditorVariants::customers(), ProductSearchKind::Customers, parent)
{
}
