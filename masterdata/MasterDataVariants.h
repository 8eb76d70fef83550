#pragma once
// The nine master-data editors of the books, each as a declaration for the
// editor engine: the party geography (regions > areas > sectors), the
// branches and their stores, the units of measure under their categories,
// and the product groups with their categories.

#include "MasterDataVariant.h"

#include <QList>

namespace MasterDataVariants {

MasterDataVariant regions();          // frm_RegionInfo
MasterDataVariant areas();            // frm_AreaInfo
MasterDataVariant sectors();          // frm_SectorInfo
MasterDataVariant businessUnits();    // frm_BusinessUnitInfo
MasterDataVariant stores();           // frm_StoreInfo
MasterDataVariant unitCategories();   // frm_UnitCategories
MasterDataVariant units();            // frm_UnitsInformation
MasterDataVariant groups();           // frm_GroupInfo
MasterDataVariant categories();       // frm_CategoryInfo

QList<MasterDataVariant> all();
// The declaration of a window by its name; an empty declaration for an unknown name.
MasterDataVariant byWindowName(const QString &windowName);

} // namespace MasterDataVariants
