/*
 * Hands the stores declaration to MasterDataEditor and adds no behaviour.
 */
#include "frm_StoreInfo.h"

#include "masterdata/MasterDataVariants.h"

frm_StoreInfo::frm_StoreInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::stores(), parent)
{
}
