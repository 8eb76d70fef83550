/*
 * Hands the groups declaration to MasterDataEditor and adds no behaviour.
 */
#include "frm_GroupInfo.h"

#include "masterdata/MasterDataVariants.h"

frm_GroupInfo::frm_GroupInfo(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::groups(), parent)
{
}
