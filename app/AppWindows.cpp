#include "AppWindows.h"

#include "accounts/FrmDailyClosing.h"
#include "accounts/FrmDailyClosingRevert.h"
#include "accounts/FrmSessionClosing.h"
#include "accounts/frmDateClosingMulti.h"
#include "accounts/frm_AccountsOpening.h"
#include "accounts/frm_HirearichalChartofAccounts.h"
#include "accounts/frm_rpt_COA.h"
#include "masterdata/frm_RegionInfo.h"
#include "masterdata/frm_AreaInfo.h"
#include "masterdata/frm_SectorInfo.h"
#include "masterdata/frm_BusinessUnitInfo.h"
#include "masterdata/frm_StoreInfo.h"
#include "masterdata/frm_UnitCategories.h"
#include "masterdata/frm_UnitsInformation.h"
#include "masterdata/frm_GroupInfo.h"
#include "masterdata/frm_CategoryInfo.h"
#include "parties/frm_PartyAreaSectorChange.h"
#include "parties/frm_PartyBillPaid.h"
#include "platform/ui/WindowRegistry.h"
#include "products/frm_Product.h"
#include "products/frm_ProductA.h"
#include "products/frm_ProductB.h"
#include "shell/frmCreateRightsObjects.h"
#include "shell/frmTip.h"
#include "shell/frm_About.h"
#include "shell/frm_Cruption.h"
#include "shell/frm_Login.h"
#include "utilities/frm_ApplicationConfiguration.h"
#include "utilities/frm_BackUpDB.h"
#include "utilities/frm_RestoreDB.h"
#include "utilities/frmCompanyInfo.h"

namespace AppWindows {

void registerAll()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add(QStringLiteral("frm_About"), [](QWidget *parent) { return new frm_About(parent); });
    // Opened by no command; kept ready for code that asks for them by name.
    r.add(QStringLiteral("frmTip"), [](QWidget *parent) { return new frmTip(parent); });
    r.add(QStringLiteral("frm_Login"), [](QWidget *parent) { return new frm_Login(parent); });
    r.add(QStringLiteral("frmCreateRightsObjects"), [](QWidget *parent) { return new frmCreateRightsObjects(parent); });
    r.add(QStringLiteral("frm_Cruption"), [](QWidget *parent) { return new frm_Cruption(parent); });
    r.add(QStringLiteral("frm_BackUpDB"), [](QWidget *parent) { return new frm_BackUpDB(parent); });
    r.add(QStringLiteral("frm_RestoreDB"), [](QWidget *parent) { return new frm_RestoreDB(parent); });
    r.add(QStringLiteral("frm_ApplicationConfiguration"), [](QWidget *p) { return new frm_ApplicationConfiguration(p); });
    r.add(QStringLiteral("frmCompanyInfo"), [](QWidget *p) { return new frmCompanyInfo(p); });
    // The master-data editors; business units, stores and unit categories
    // are opened by no command.
    r.add(QStringLiteral("frm_RegionInfo"), [](QWidget *p) { return new frm_RegionInfo(p); });
    r.add(QStringLiteral("frm_AreaInfo"), [](QWidget *p) { return new frm_AreaInfo(p); });
    r.add(QStringLiteral("frm_SectorInfo"), [](QWidget *p) { return new frm_SectorInfo(p); });
    r.add(QStringLiteral("frm_BusinessUnitInfo"), [](QWidget *p) { return new frm_BusinessUnitInfo(p); });
    r.add(QStringLiteral("frm_StoreInfo"), [](QWidget *p) { return new frm_StoreInfo(p); });
    r.add(QStringLiteral("frm_UnitCategories"), [](QWidget *p) { return new frm_UnitCategories(p); });
    r.add(QStringLiteral("frm_UnitsInformation"), [](QWidget *p) { return new frm_UnitsInformation(p); });
    r.add(QStringLiteral("frm_GroupInfo"), [](QWidget *p) { return new frm_GroupInfo(p); });
    r.add(QStringLiteral("frm_CategoryInfo"), [](QWidget *p) { return new frm_CategoryInfo(p); });
    // The chart of accounts, the sessions and the working days. The single-day
    // closing and its revert are reached from the range closing window.
    r.add(QStringLiteral("frm_HirearichalChartofAccounts"), [](QWidget *p) { return new frm_HirearichalChartofAccounts(p); });
    r.add(QStringLiteral("frm_rpt_COA"), [](QWidget *p) { return new frm_rpt_COA(p); });
    r.add(QStringLiteral("FrmSessionClosing"), [](QWidget *p) { return new FrmSessionClosing(p); });
    r.add(QStringLiteral("frmDateClosingMulti"), [](QWidget *p) { return new frmDateClosingMulti(p); });
    r.add(QStringLiteral("FrmDailyClosing"), [](QWidget *p) { return new FrmDailyClosing(p); });
    r.add(QStringLiteral("FrmDailyClosingRevert"), [](QWidget *p) { return new FrmDailyClosingRevert(p); });
    r.add(QStringLiteral("frm_AccountsOpening"), [](QWidget *p) { return new frm_AccountsOpening(p); });
    // The party tools.
    r.add(QStringLiteral("frm_PartyAreaSectorChange"), [](QWidget *p) { return new frm_PartyAreaSectorChange(p); });
    r.add(QStringLiteral("frm_PartyBillPaid"), [](QWidget *p) { return new frm_PartyBillPaid(p); });
    // The product editors; the products command opens the one DefaultProductForm names.
    r.add(QStringLiteral("frm_Product"), [](QWidget *p) { return new frm_Product(p); });
    r.add(QStringLiteral("frm_ProductA"), [](QWidget *p) { return new frm_ProductA(p); });
    r.add(QStringLiteral("frm_ProductB"), [](QWidget *p) { return new frm_ProductB(p); });
}

} // namespace AppWindows
