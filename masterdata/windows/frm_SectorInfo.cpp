/*
 * Hands the sectors declaration to MasterDataEditor and adds no behaviour.
 */
#include "frm_SectorInfo.h"

#include "masterdata/MasterDataVariants.h"

frm_SectorInfo::frm_SectorInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::sectors(), parent)
{
}
