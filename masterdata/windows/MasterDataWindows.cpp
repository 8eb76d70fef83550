/*
 * Ties window names to factories, so that a window can be opened by its name without the caller
 * knowing its class. Each lambda creates its editor only when it is called, and passes the
 * caller's parent to the constructor; under Qt's rules a non-null parent then owns and deletes the
 * window.
 */
#include "MasterDataWindows.h"

#include "masterdata/windows/frm_AreaInfo.h"
#include "masterdata/windows/frm_BusinessUnitInfo.h"
#include "masterdata/windows/frm_CategoryInfo.h"
#include "masterdata/windows/frm_GroupInfo.h"
#include "masterdata/windows/frm_RegionInfo.h"
#include "masterdata/windows/frm_SectorInfo.h"
#include "masterdata/windows/frm_StoreInfo.h"
#include "masterdata/windows/frm_UnitCategories.h"
#include "masterdata/windows/frm_UnitsInformation.h"
#include "platform/ui/WindowRegistry.h"

// The strings are plain text to the compiler: renaming a class does not change the name it is
// registered under, and a misspelt name still builds.
void registerMasterDataWindows(WindowRegistry &registry)
{
    // The master-data editors; business units, stores and unit categories
    // are opened by no command.
    registry.add(QStringLiteral("frm_RegionInfo"), [](QWidget *parent) { return new frm_RegionInfo(parent); });
    registry.add(QStringLiteral("frm_AreaInfo"), [](QWidget *parent) { return new frm_AreaInfo(parent); });
    registry.add(QStringLiteral("frm_SectorInfo"), [](QWidget *parent) { return new frm_SectorInfo(parent); });
    registry.add(QStringLiteral("frm_BusinessUnitInfo"), [](QWidget *parent) { return new frm_BusinessUnitInfo(parent); });
    registry.add(QStringLiteral("frm_StoreInfo"), [](QWidget *parent) { return new frm_StoreInfo(parent); });
    registry.add(QStringLiteral("frm_UnitCategories"), [](QWidget *parent) { return new frm_UnitCategories(parent); });
    registry.add(QStringLiteral("frm_UnitsInformation"), [](QWidget *parent) { return new frm_UnitsInformation(parent); });
    registry.add(QStringLiteral("frm_GroupInfo"), [](QWidget *parent) { return new frm_GroupInfo(parent); });
    registry.add(QStringLiteral("frm_CategoryInfo"), [](QWidget *parent) { return new frm_CategoryInfo(parent); });
}
