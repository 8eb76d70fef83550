/*
 * Sets up the shared party editor with the suppliers' variant and search.
 */
#include "frm_PayablesInfo.h"

#include "PartyEditorVariants.h"

frm_PayablesInfo::frm_PayablesInfo(QWidget *parent)
    : PartyEditor(PartyEditorVariants::suppliers(), ProductSearchKind::Suppliers, parent)
{
}
