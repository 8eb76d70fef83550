/*
 * Hands the regions declaration to MasterDataEditor and adds no behaviour.
 */
#include "frm_RegionInfo.h"

#include "masterdata/MasterDataVariants.h"

frm_RegionInfo::frm_RegionInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::regions(), parent)
{
}
