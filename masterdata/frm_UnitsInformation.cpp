/*
 * Runs the shared master-data editor on the units declaration.
 */
#include "frm_UnitsInformation.h"

#include "MasterDataVariants.h"

frm_UnitsInformation::frm_UnitsInformation(QWidget *parent)
    : MasterDataEditor(MasterDataVariants::units(), parent)
{
}
