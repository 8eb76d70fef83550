/*
 * Hands the areas declaration to MasterDataEditor and adds no behaviour.
 */
#include "frm_AreaInfo.h"

#include "masterdata/MasterDataVariants.h"

frm_AreaInfo::frm_AreaInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::areas(), parent)
{
}
