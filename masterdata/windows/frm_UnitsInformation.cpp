/*
 * Hands the units declaration to MasterDataEditor and adds no behaviour.
 */
#include "frm_UnitsInformation.h"

#include "masterdata/MasterDataVariants.h"

frm_UnitsInformation::frm_UnitsInformation(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::units(), parent)
{
}
