/*
 * Runs the shared master-data editor on the regions declaration.
 */
#include "frm_RegionInfo.h"

#include "MasterDataVariants.h"

frm_RegionInfo::frm_RegionInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::regions(), parent)
{
}
