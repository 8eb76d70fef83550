/*
 * Hands the categories declaration to MasterDataEditor and adds no behaviour.
 */
#include "frm_CategoryInfo.h"

#include "masterdata/MasterDataVariants.h"

frm_CategoryInfo::frm_CategoryInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::categories(), parent)
{
}
