/*
 * Hands the unit categories declaration to MasterDataEditor, adding no behaviour.
 */
#include "frm_UnitCategories.h"

#include "masterdata/MasterDataVariants.h"

frm_UnitCategories::frm_UnitCategories(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::unitCategories(), parent)
{
}
