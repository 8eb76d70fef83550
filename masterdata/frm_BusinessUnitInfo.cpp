/*
 * Runs the shared master-data editor on the business units declaration.
 */
#include "frm_BusinessUnitInfo.h"

#include "MasterDataVariants.h"

frm_BusinessUnitInfo::frm_BusinessUnitInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::businessUnits(), parent)
{
}
