/*
 * Hands the business units declaration to MasterDataEditor, adding no behaviour.
 */
#include "frm_BusinessUnitInfo.h"

#include "masterdata/MasterDataVariants.h"

frm_BusinessUnitInfo::frm_BusinessUnitInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::businessUnits(), parent)
{
}
