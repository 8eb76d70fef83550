/*
 * Holds the main window's menu and tool bar as constant rows and answers what each key does. On
 * first use the rows become two hashes, one for menu keys and one for tool bar keys, whose entries
 * join an action, a window name and the key under which rights are looked up. Where a command
 * leaves its window open, windowFor settles it from the settings, and choosingSetting names the
 * setting when that gives none. opensWindow and isEveryUsers sort actions for the rights check.
 * The lists are filled during static initialisation, so another file's static initialiser must not
 * call in here.
 */
#include "CommandTable.h"

#include "AppConfig.h"

#include <QHash>

namespace CommandTable {

namespace {

using K = Kind;
using A = Action;

// The report menus carry a letter on every item, none twice in one menu:
// the clerk reaches the trial balance by Alt+O, T, not by the arrows.
const QList<MenuRow> kMenu = {
    {0, K::TopMenu, "mnu_General", "&General", "", true, false, A::None, ""},
    {1, K::Command, "mnuAccCOA", "Chart of Accounts", "Ctrl+E", true, true, A::OpenWindow, "frm_HirearichalChartofAccounts"},
    {1, K::Command, "mnuAccOpening", "Account Opening Balances", "", false, false, A::OpenWindow, "frm_AccountsOpening"},
    {1, K::Separator, "mnuGeneralline0", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuGeneralRegion", "Regions Information", "", false, false, A::OpenWindow, "frm_RegionInfo"},
    {1, K::Command, "mnuGeneralArea", "Areas Information", "", false, false, A::OpenWindow, "frm_AreaInfo"},
    {1, K::Command, "mnuGeneralSectors", "Sectors Information", "", false, false, A::OpenWindow, "frm_SectorInfo"},
    {1, K::Separator, "mnuGeneralline1", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuAccReceiveables", "Account Receiveables", "Ctrl+R", true, true, A::OpenWindow, "frm_PartiesInfo"},
    {1, K::Command, "mnuAccPayables", "Account Payables", "Ctrl+P", true, true, A::OpenWindow, "frm_PayablesInfo"},
    {1, K::Command, "mnuUpdatePartyInfo", "Update Parties Informations", "", false, false, A::OpenWindow, "frm_UpdatePartyInfo"},
    {1, K::Separator, "mnuGeneralline2", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuProductsInfo", "Products Information", "", true, true, A::None, ""},
    {2, K::Command, "mnuGenralGroupsInfo", "Groups Information", "", false, false, A::OpenWindow, "frm_GroupInfo"},
    {2, K::Command, "mnuGeneralCategoryInfo", "Category Information", "", true, true, A::OpenWindow, "frm_CategoryInfo"},
    {2, K::Separator, "mnuGeneralline3", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuGeneralUnitsInfo", "Units Information", "", false, false, A::OpenWindow, "frm_UnitsInformation"},
    {2, K::Command, "mnuGeneralProducts", "Products Information", "Ctrl+I", true, true, A::ProductEditor, ""},
    {1, K::Command, "mnuInvStockOpening", "Stock Opening Balances", "Ctrl+O", false, false, A::OpenWindow, "frm_StockOpening"},
    {1, K::Separator, "mnuGeneralline4", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuGeneral_Logoff", "Log Off", "Ctrl+L", false, false, A::LogOff, ""},
    {1, K::Command, "mnu_General_ShutDown", "Shut Down", "Ctrl+W", false, false, A::ShutDown, ""},
    {0, K::TopMenu, "mnuInvSystem", "&Inventory", "", true, false, A::None, ""},
    {1, K::Command, "mnuInvPurchase", "Purchase Voucher", "F7", true, true, A::PurchaseInvoice, ""},
    {1, K::Command, "mnuInv_PReturnVoucher", "Purchase Return Voucher", "Shift+F7", false, false, A::PurchaseReturn, ""},
    {1, K::Separator, "mnuInvline0", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuInvSales", "Sales Voucher", "F8", true, true, A::OpenWindow, "frm_SalesStyle1"},
    {1, K::Command, "mnuInv_SRVoucher", "Sales Return Voucher", "Shift+F8", false, false, A::SalesReturn, ""},
    {1, K::Separator, "mnuInvline1", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuNetCashSale", "NET CASH SALE", "Ctrl+N", true, true, A::NetSalesBoard, ""},
    {1, K::Separator, "mnuInvline2", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuStockInVoucher", "Stock In / Stock Out Voucher", "Alt+J", false, false, A::OpenWindow, "frm_StockReceiveStyle1"},
    {1, K::Separator, "mnuInvline3", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuPendingInvoice", "Pending Sale Invoice", "F9", true, true, A::OpenWindow, "frm_SalesBoard2_P"},
    {1, K::Command, "mnuPendingInvoiceOT", "Pending Sale Invoice (OT)", "Alt+F9", false, false, A::OpenWindow, "frm_SalesBoard2_PO"},
    {1, K::Separator, "mnuInvline4", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuPanelInvoice", "Panel Sale Invoice", "Shift+F9", false, false, A::OpenWindow, "frm_SalesBoard2_PN"},
    {0, K::TopMenu, "mnuAccounts", "&Accounts", "", true, false, A::None, ""},
    {1, K::Command, "mnuAccCPV", "Cash Payment Voucher", "F2", true, true, A::OpenWindow, "frm_CashPaymentVoucher"},
    {1, K::Command, "mnuAccCRV", "Cash Receipt Voucher", "F3", true, true, A::OpenWindow, "frm_CashReceiptVoucher"},
    {1, K::Separator, "mnuAccline0", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuBPVoucher", "Bank Payment Voucher", "F5", false, false, A::OpenWindow, "frm_BankPaymentVoucher"},
    {1, K::Command, "mnuBRVoucher", "Bank Receipt Voucher", "F6", false, false, A::OpenWindow, "frm_BankReceiptVoucher"},
    {1, K::Separator, "mnuAccline1", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuAccJV", "Journal Voucher", "Ctrl+J", true, true, A::OpenWindow, "frm_JournalVoucher"},
    {1, K::Command, "mnuBankJV", "Bank Journal Voucher", "Ctrl+Shift+J", false, false, A::OpenWindow, "frm_JournalVoucherBank"},
    {0, K::TopMenu, "mnuAccountsRpts", "Acc&ount Reports", "", true, false, A::None, ""},
    {1, K::Command, "mnuRptAcc_COA", "C&hart Of Accounts", "", false, false, A::OpenWindow, "frm_rpt_COA"},
    {1, K::Separator, "mnuAccRptsline0", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuRptAcc_CashBook", "&Cash Book Report", "", true, true, A::OpenWindow, "frm_rpt_DayBookReport"},
    {1, K::Separator, "mnuAccRptsline1", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuRptAcc_AccLedgerPartyWise", "Accounts &Ledger Report ", "", true, true, A::OpenWindow, "frm_rpt_AccountLedgerReport"},
    {1, K::Separator, "mnuAccRptsline2", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuRptAcc_DailyVouchers", "&Daily Vouchers Report", "", true, true, A::OpenWindow, "frm_rpt_DailyVouchersReport"},
    {1, K::Separator, "mnuAccRptsline3", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuRptVouchersSummary", "&Vouchers Summary Report", "", false, false, A::OpenWindow, "frm_rpt_DailySummaryReport"},
    {1, K::Separator, "mnuAccRptsline4", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuRptAccountsComaprission", "&Monthly Comparission Report", "", false, false, A::OpenWindow, "frm_rpt_AccountComparissionReport"},
    {1, K::Separator, "mnuAccRptsline5", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuRptAcc_TrialBalance", "&Trial Balance", "", true, true, A::OpenWindow, "frm_rpt_TrialBalanceReport"},
    {1, K::Command, "mnuRptAcc_SelectedTrial", "&Selected Trial Balance", "", true, true, A::OpenWindow, "frm_rpt_SubSidiarySheetReport"},
    {1, K::Separator, "mnuAccRptsline6", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuRptAcc_ProfitLoss", "&Profit And Loss", "", false, false, A::OpenWindow, "frm_rpt_ProfitLossReport"},
    {1, K::Command, "mnuRptAcc_BalanceSheet", "&Balance Sheet", "", false, false, A::OpenWindow, "frm_rpt_BalanceSheetReport"},
    {0, K::TopMenu, "mnuMiscReport", " Re&ports ", "", true, false, A::None, ""},
    {1, K::Submenu, "mnuMiscGeneralReport", "&General Informations Report", "", false, false, A::None, ""},
    {2, K::Command, "mnuMiscGeneralRASReport", "&Regions / Area / Sectors Report", "", false, false, A::OpenWindow, "frm_Rpt_RegionVsAreaReport"},
    {2, K::Separator, "mnuRptsline0", "", "", false, false, A::None, ""},
    {2, K::Command, "mnumiscGeneralParties", "&Parties Information Report", "", false, false, A::OpenWindow, "frm_Rpt_PartiesReport"},
    {2, K::Separator, "mnuRptsline1", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductsInfoRpt", "Products &Information Report", "", false, false, A::OpenWindow, "frm_rpt_ProductsReport"},
    {1, K::Separator, "mnuRptsline2", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuMiscPartyWiseReports", "Parties &Ledger Reports", "", true, true, A::None, ""},
    {2, K::Command, "mnuMiscPartyWiseLedger", "Party &Wise Detail Ledger Report", "", true, true, A::OpenWindow, "frm_rpt_AccountLedgerPartyWiseReport"},
    {2, K::Separator, "mnuRptsline3", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuRptPartiesDetailLedger", "Parties &Detail Ledger Report", "", false, false, A::OpenWindow, "frm_rpt_PartiesDetailLedgerReport"},
    {2, K::Separator, "mnuRptsline4", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuSalesPWRecReport", "Parties Summraize &Ledger Report", "", false, false, A::OpenWindow, "frm_rpt_PartyWiseSalRecReport"},
    {2, K::Separator, "mnuRptsline5", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuMiscPartyWiseCurrentBalance", "Parties &Current Balances Report", "", true, true, A::OpenWindow, "frm_rpt_PartyWiseEndingBalanceReport"},
    {2, K::Separator, "mnuRptsline6", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuSalesPWBilsReport", "Party Wise Bills &Summraize Report", "", false, false, A::OpenWindow, "frm_rpt_PartyWiseDailyBillsReport"},
    {2, K::Separator, "mnuRptsline7", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuPartyWiseBillsReport", "Party Wise &Bills Detail Report", "", true, true, A::OpenWindow, "frm_rpt_PartyWiseBillsReport"},
    {2, K::Separator, "mnuRptsline8", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuRptSectorWiseSumDetail", "S&ector Wise Summarize Detail Report", "", false, false, A::OpenWindow, "frm_rpt_SectorWiseSummarizeReport"},
    {2, K::Separator, "mnuRptsline9", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuSectorWiseAnalysisReport", "Sector Wise &Monthly Comparision Report", "", true, true, A::OpenWindow, "frm_rpt_SectorWiseAnalysisReport"},
    {1, K::Separator, "mnuRptsline10", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuMisDailyReports", "&Purchase And Sales Reports     ", "", false, false, A::None, ""},
    {2, K::Command, "mnuRptInvWisePurchase", "Invoice Wise &Purchase Summary Report", "", false, false, A::OpenWindow, "frm_rpt_PurchaseSummaryReport"},
    {2, K::Separator, "mnuRptsline11", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuRptInvWiseSales", "Invoice Wise &Sales Summary Report", "", true, true, A::OpenWindow, "frm_rpt_SalesSummaryReport"},
    {2, K::Separator, "mnuRptsline12", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuRptInvoiceWiseDetail", "Invoice Wise &Detail Report", "", true, true, A::OpenWindow, "frm_rpt_InvoiceWiseDetailReport"},
    {2, K::Separator, "mnuRptsline13", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuDailyActivitReportsZozaVurovo", "Purchases &And Sales Summary Report", "", false, false, A::OpenWindow, "frm_rpt_ZozaVurovoReport"},
    {1, K::Separator, "mnuRptsline14", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuMiscProductWise", "Products &Stock Reports", "", true, true, A::None, ""},
    {2, K::Command, "mnuProductwiseDPLedger", "Product &Wise Stock Report", "", true, true, A::OpenWindow, "frm_rpt_ProductLedgerReport"},
    {2, K::Separator, "mnuRptsline15", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProudctWiseStockReport", "&All Products Stock Report", "", true, true, A::OpenWindow, "frm_rpt_ProductWiseStockReport"},
    {2, K::Separator, "mnuRptsline16", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuRptProductPurchaseAnalysis", "Product Purchase A&nalysis Report", "", false, false, A::OpenWindow, "frm_rpt_PurchaseAnalysisReport"},
    {2, K::Separator, "mnuRptsline17", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductWiseDailySalesPurchase", "Product Purchases And &Sales Report", "", false, false, A::OpenWindow, "frm_rpt_ProductSalePurchaseReport"},
    {2, K::Separator, "mnuRptsline18", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductWiseDailySPReturnsrpt", "Product Purchases Sales &Return Report", "", false, false, A::OpenWindow, "frm_rpt_ProductSalePurchaseReturnReport"},
    {0, K::TopMenu, "mnuUtiltities", "&Utilities", "", true, false, A::None, ""},
    {1, K::Command, "mnuUtil_Daily", "Daily Date Closing", "", true, true, A::OpenWindow, "FrmDailyClosing"},
    {1, K::Separator, "mnuUtilline0", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuToolsBackUp", "BackUp Management", "", true, true, A::None, ""},
    {2, K::Command, "mnuUtilBackupDatabase", "Daily Backup", "Ctrl+B", true, true, A::OpenWindow, "frm_BackUpDB"},
    {2, K::Command, "mnuUtilRestoreDatabase", "Restore Database", "", false, false, A::OpenWindow, "frm_RestoreDB"},
    {1, K::Separator, "mnuUtilline1", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuUtilSecurityManagement", "Securities Management", "", false, false, A::None, ""},
    {2, K::Command, "mnuSecurityChangePassword", "Change Password", "", true, true, A::ChangePassword, ""},
    {2, K::Separator, "mnuUtilline2", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuSecurityEmployeeInfo", "Employees Information", "", false, false, A::OpenWindow, "frm_EmployeesInfo"},
    {2, K::Separator, "mnuUtilline3", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuSecurityGroupsManagement", "Groups Management", "", false, false, A::GroupsWindow, ""},
    {2, K::Separator, "mnuUtilline4", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuSecurityLoginInfo", "Users Management", "", false, false, A::UsersWindow, ""},
    {1, K::Separator, "mnuUtilline5", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuSystemTransferoptions", "System Transfer Options", "", true, true, A::None, ""},
    {2, K::Command, "mnuModifyBackDateVouchers", "Modify Back Date Vouchers", "", true, true, A::OpenWindow, "frm_InventoryDateChange"},
    {2, K::Separator, "mnuBackDateVouchersLine", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuTransDateChange", "Transaction Date Change", "", false, false, A::OpenWindow, "frm_AccountDateChange"},
    {2, K::Separator, "mnuUtilline7", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuTransferAccData", "Transfer Account Data", "", true, true, A::OpenWindow, "frm_AccountTransferData"},
    {2, K::Separator, "mnuUtilline8", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuTransferPartyInvoices", "Transfer Party Invoices", "", false, false, A::OpenWindow, "frm_PartyTransferData"},
    {2, K::Separator, "mnuUtilline9", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuPartyAreaSectorChange", "Party Area Sector Shifting", "", false, false, A::OpenWindow, "frm_PartyAreaSectorChange"},
    {2, K::Separator, "mnuUtilline10", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuTransferProdcutData", "Transfer Products Data", "", true, true, A::OpenWindow, "frm_ProductTransferData"},
    {2, K::Separator, "mnuUtilline11", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductGroupCategoryShifting", "Product Group Category Shifting", "", false, false, A::OpenWindow, "frm_ProductGroupChange"},
    // The Window menu's "Arrange Icons" and "New Window" open these two as well;
    // here they stand among the other repairs of the books.
    {2, K::Separator, "mnuUtilline20", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuDailySalesInformation", "Daily Sales Information", "", false, false, A::OpenWindow, "frm_DailySalesUpdation"},
    {2, K::Command, "mnuInventoryVouchersPatch", "Inventory Vouchers Patch", "", false, false, A::OpenWindow, "frm_AccountsPostingInventroyPatchA"},
    {1, K::Separator, "mnuUtilline12", "", "", false, false, A::None, ""},
    {1, K::Submenu, "mnuSystemAdvOptions", "System Advance Options     ", "", false, false, A::None, ""},
    {2, K::Command, "mnuPartyBillPaidinfo", "Parties Bill Paid Information", "", false, false, A::OpenWindow, "frm_PartyBillPaid"},
    {2, K::Separator, "mnuUtilline13", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuPartyOpening", "Parties Bill Paid Opening", "", false, false, A::OpenWindow, "frm_PartyOpening"},
    {2, K::Separator, "mnuUtilline14", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductRatesInfo", "Product Code Rates Updations", "Ctrl+Shift+R", true, true, A::OpenWindow, "frm_ProductRatesInfo"},
    {2, K::Command, "mnuProductRatesInfo2", "Product Code Rates Updations 2", "", false, false, A::OpenWindow, "frm_ProductRatesInfo2"},
    {2, K::Separator, "mnuUtilline1", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductLastPurchase", "Product Last Purchase Rate", "Alt+Q", false, false, A::OpenWindow, "frm_ProductLastPurchase"},
    {2, K::Command, "mnuProductLastSales", "Product Last Sales Rate", "Alt+R", true, true, A::OpenWindow, "frm_ProductLastSales"},
    {2, K::Separator, "mnuUtilline15", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductOrderInfo", "Product Purchase Order Information", "", false, false, A::OpenWindow, "frm_ProductOrderInfo"},
    {2, K::Separator, "mnuUtilline17", "", "", false, false, A::None, ""},
    {2, K::Command, "mnuProductBarCodePrint", "Product Bar Code Printing", "Alt+B", true, true, A::OpenWindow, "frm_BarCodePrint"},
    {1, K::Separator, "mnuCompanyInfoline", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuCompanyInfo", "Company Information", "", true, true, A::OpenWindow, "frmCompanyInfo"},
    {1, K::Separator, "mnuUtilline17", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuUtil_Session", "Session Information", "", false, false, A::OpenWindow, "frm_SessionClosing"},
    {1, K::Separator, "mnuUtilline19", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuUtilApplications", "Application Configuration", "", true, true, A::OpenWindow, "frm_ApplicationConfiguration"},
    {0, K::TopMenu, "mnuwin", "&Window", "", true, false, A::None, ""},
    {1, K::Command, "mnwincascade", "Cascade", "", false, false, A::Cascade, ""},
    {1, K::Command, "mnuwinhorizontal", "Tile Horizontal", "", false, false, A::TileHorizontal, ""},
    {1, K::Command, "mnuwinvertical", "Tile Vertical", "", false, false, A::TileVertical, ""},
    {1, K::Command, "mnuwinArrange", "Arrange Icons", "", false, false, A::OpenWindow, "frm_DailySalesUpdation"},
    {1, K::Command, "mnuWinNew", "New Window", "", false, false, A::VersionThenPatch, "frm_AccountsPostingInventroyPatchA"},
    {1, K::Separator, "mnuWinline0", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuWinPwdChange", "Change Password", "", true, true, A::ChangePassword, ""},
    {1, K::Command, "mnuSelectDefaultPrinter", "Select Default Printer", "", false, true, A::SelectPrinter, ""},
    {1, K::Separator, "mnuWinline", "", "", false, false, A::None, ""},
    {1, K::Command, "mnuUtil_frmAbout", "About This Product", "", false, false, A::About, ""},
    {1, K::Command, "mnuShowToolBar", "Show Tool Bar", "", true, true, A::ShowToolBar, ""},
};

// The last two fields decide what a button does; the key is looked up within this list alone, so
// it may be short without clashing with a menu key. A button states no rights key:
// buildToolBarCommands finds the menu item with the same action and window, as COA finds mnuAccCOA
// and DP finds mnuSelectDefaultPrinter. A new button whose pair is in no menu row would be judged
// by its own key instead. Where the settings choose the window, as for PI, PV and NCS, the name
// stays empty.
const QList<ButtonRow> kToolBar = {
    {"COA", "COA", "Chart of Accounts", "Chart Of Accounts ( Ctrl + E )", A::OpenWindow, "frm_HirearichalChartofAccounts"},
    {"AP", "Supp.", "Account Payables", "Account Payables ( Ctrl + P )", A::OpenWindow, "frm_PayablesInfo"},
    {"AR", "Cust.", "Account Receivables", "Account Receiveables ( Ctrl + R )", A::OpenWindow, "frm_PartiesInfo"},
    {"PI", "Item", "Products Information", "Products Information ( Ctrl + I )", A::ProductEditor, ""},
    {"CP", "Paymt", "Cash Payment Voucher", "Cash Payment Voucher ( F2 )", A::OpenWindow, "frm_CashPaymentVoucher"},
    {"CR", "Recpt", "Cash Receipt", "Cash Receipt Voucher ( F3 )", A::OpenWindow, "frm_CashReceiptVoucher"},
    {"JV", "JV", "Journal Voucher", "Journal Voucher ( Ctrl + J )", A::OpenWindow, "frm_JournalVoucher"},
    {"PV", "PURC.", "Purchase Voucher", "Purchase Voucher ( F7 )", A::PurchaseInvoice, ""},
    {"SV", "P-Sale", "Sales Voucher", "Sales Voucher ( F8 )", A::OpenWindow, "frm_SalesBoard2_P"},
    {"NCS", "NCS", "NET CASH SALES", "Net Cash Sales Voucher ( Ctrl + N )", A::NetSalesBoard, ""},
    {"CBR", "CBR", "Day Book Report", "Daily Cash Book Report", A::OpenWindow, "frm_rpt_DayBookReport"},
    {"ACR", "Ledgr", "Account Ledger Report", "Account Ledger Report", A::OpenWindow, "frm_rpt_AccountLedgerReport"},
    {"DL", "Party", "Party Wise Detail Ledger", "Party Wise Detail Ledger", A::OpenWindow, "frm_rpt_AccountLedgerPartyWiseReport"},
    {"PL", "Sumry", "Invoice Wise Bills Summarize Report", "Invoice Wise Bills Summarize Report", A::OpenWindow, "frm_rpt_SalesSummaryReport"},
    {"PWBDR", "Detail", "Invoice Wise Bills Detail Report", "Invoice Wise Bills Detail Report", A::OpenWindow, "frm_rpt_InvoiceWiseDetailReport"},
    {"SWS", "Sector", "Sector Wise Summarize Report", "Sector Wise Summraize Report", A::OpenWindow, "frm_rpt_SectorWiseSummarizeReport"},
    {"PWL", "Stock", "Product Wise Stock Ledger Report", "Product Wise Stock Ledger Report", A::OpenWindow, "frm_rpt_ProductWiseStockReport"},
    {"BDB", "Backup", "Backup Database", "Backup Database ( Ctrl + B )", A::OpenWindow, "frm_BackUpDB"},
    {"DP", "Printer", "Default Printer Selection", "Default Printer Selection", A::SelectPrinter, ""},
};

// Keys that the menu dispatcher answers although no item carries them.
struct HiddenKey
{
    // Matched exactly and with its case, as menu keys are. It must not repeat the key of a menu
    // command, because these entries are inserted later and would replace it.
    const char *key;
    const char *window;
};
// Four of these lead to windows that a menu item opens too and take over that item's rights key:
// mnuUtil_Company, for instance, is judged by mnuCompanyInfo, and mnuUtilUpdateInvTransactions by
// mnuModifyBackDateVouchers. The other four, such as mnuStockOutVoucher, open windows found in no
// menu row, so their own key serves as the rights key. Adding a menu row for such a window would
// therefore change which right governs the hidden key.
const QList<HiddenKey> kHiddenKeys = {
    {"mnuStockOutVoucher", "frm_StockIssueStyle1"},
    {"mnuRptAcc_CashInHand", "frm_rpt_AccountLedgerOverAllReport"},
    {"mnuRptAcc_TransactionBook", "frm_rpt_DailyTransactionsReport"},
    {"mnuProductWiseDailyIssueReceive", "frm_rpt_ProductIssueReceiveReport"},
    {"mnumiscPartyWiseSaleRec", "frm_rpt_PartyWiseSalRecReport"},
    {"mnuAccReportPartyWiseCurrentBalance", "frm_rpt_PartyWiseEndingBalanceReport"},
    {"mnuUtil_Company", "frmCompanyInfo"},
    {"mnuUtilUpdateInvTransactions", "frm_InventoryDateChange"},
};

// The menu command whose rights object answers for a command that is not
// itself a menu item: the item that opens the same window (or does the same).
QString rightsKeyOf(Action action, const char *window, const QString &fallback)
{
    // Both action and window must agree. Commands whose window the settings choose have an empty
    // name, so PurchaseInvoice and SalesReturn could not be told apart by the name alone; for
    // OpenWindow the name makes the difference. The first match in menu order wins, which counts
    // where two items open one window: frm_DailySalesUpdation stands under Utilities before the
    // Window menu, so a button for it would get mnuDailySalesInformation. The sharedRights of
    // buildMenuCommands are not consulted.
    for (const MenuRow &row : kMenu)
        if (row.kind == Kind::Command && row.action == action && qstrcmp(row.window, window) == 0)
            return QString::fromLatin1(row.key);
    // No item does the same, so the command is judged by the fallback, which both callers give as
    // the command's own key.
    return fallback;
}

// Run once, from menuCommand. Visible items come first and hidden keys after them; insert
// overwrites, so of two entries with the same key the later one counts. The rights key is reached
// by two roads: an item uses its own key unless sharedRights redirects it, while a hidden key
// searches the menu through rightsKeyOf.
QHash<QString, Command> buildMenuCommands()
{
    QHash<QString, Command> out;
    // One right answers for a repair window whichever menu opens it: the
    // right of the Window menu's item, which the windows apply themselves.
    static const QHash<QString, QString> sharedRights = {
        {QStringLiteral("mnuDailySalesInformation"), QStringLiteral("mnuwinArrange")},
        {QStringLiteral("mnuInventoryVouchersPatch"), QStringLiteral("mnuWinNew")},
    };
    // Only Command rows go in. Top menus and submenus carry out nothing themselves, and separators
    // may repeat a key, as mnuUtilline1 and mnuUtilline17 do. Looking up the key of such a row
    // gives the same default command as an unknown key.
    for (const MenuRow &row : kMenu)
        if (row.kind == Kind::Command) {
            const QString key = QString::fromLatin1(row.key);
            // The key is passed to value twice, to be looked up and to be the answer when nothing
            // is found: mnuAccCOA comes back as itself, while mnuInventoryVouchersPatch becomes
            // mnuWinNew.
            out.insert(key, {row.action, QString::fromLatin1(row.window), sharedRights.value(key, key)});
        }
    for (const HiddenKey &hidden : kHiddenKeys) {
        const QString key = QString::fromLatin1(hidden.key);
        out.insert(key, {Action::OpenWindow, QString::fromLatin1(hidden.window), rightsKeyOf(Action::OpenWindow, hidden.window, key)});
    }
    return out;
}

// Fills the hash for tool bar keys in the same manner, but here the rights keys all come from
// rightsKeyOf. Thus a button and the menu item that does the same stand or fall by a single right,
// and no second one need be granted for the button. The hash stays apart from the menu's, so a key
// of one list is unknown to the other.
QHash<QString, Command> buildToolBarCommands()
{
    QHash<QString, Command> out;
    for (const ButtonRow &row : kToolBar) {
        const QString key = QString::fromLatin1(row.key);
        out.insert(key, {row.action, QString::fromLatin1(row.window), rightsKeyOf(row.action, row.window, key)});
    }
    return out;
}

} // namespace

// Gives the one constant list by reference, which stays valid while the program runs. The list is
// flat: the first number of a row is its depth, and the rows at depth 2 after mnuProductsInfo
// belong to that submenu until depth 1 returns. Moving a row can therefore put it under another
// parent, and may change what rightsKeyOf meets first.
const QList<MenuRow> &menu()
{
    return kMenu;
}

// Likewise lends out the constant list without a copy, in the order in which the rows are written.
// Buttons and commands come from the same rows, so a key read from a row here is known to
// toolBarCommand.
const QList<ButtonRow> &toolBar()
{
    return kToolBar;
}

// The answer is a copy, so the caller may keep or change it. Lookup is by the whole key with its
// case: mnwincascade is found only as it is spelled in its row. An unknown key brings no error but
// a default-built Command, which the dispatcher passes to run like any other.
Command menuCommand(const QString &key)
{
    // Built at the first call rather than while the program loads, since kMenu and kHiddenKeys
    // must be filled before it. C++ initialises such a local once, even with several threads
    // calling, and the hash does not change after that.
    static const QHash<QString, Command> commands = buildMenuCommands();
    return commands.value(key);
}

// The tool bar's counterpart of menuCommand, with a hash of its own. It answers to the short keys
// of kToolBar, such as BDB for the backup; a menu key such as mnuUtilBackupDatabase gives the
// default command here, though both lead to the same window.
Command toolBarCommand(const QString &key)
{
    static const QHash<QString, Command> commands = buildToolBarCommands();
    return commands.value(key);
}

// CommandDispatcher::mayOpen looks up a user's right only for actions that give true here and are
// not every user's. The answer depends on the action alone, not on whether a window is really
// named or found.
bool opensWindow(Action action)
{
    switch (action) {
    case Action::OpenWindow:
    case Action::NetSalesBoard:
    case Action::PurchaseInvoice:
    case Action::ProductEditor:
    case Action::PurchaseReturn:
    case Action::SalesReturn:
    // Counted in because a window follows the notice; the right is asked before the notice is
    // shown.
    case Action::VersionThenPatch:
        return true;
    // A new action lands here until it is listed above, and mayOpen then lets it through without
    // looking at a right. Whoever adds one that opens a window by name must add it to this switch.
    default:
        return false;
    }
}

// mayOpen asks this first and passes these four without a lookup. opensWindow gives false for them
// as well, so at present either test alone would do; naming them here keeps them open to every
// user should one be added there.
bool isEveryUsers(Action action)
{
    return action == Action::LogOff || action == Action::ShutDown || action == Action::ChangePassword
           || action == Action::About;
}

// Works out the window from the command and the settings given and keeps no choice between calls,
// so a value changed in the record counts at the next call. An empty result means nothing to open,
// which run reports with the help of choosingSetting. The two voucher styles kept as text always
// yield a name; the three forms chosen by number may not.
QString windowFor(const Command &command, const SettingsRecord &s)
{
    switch (command.action) {
    case Action::OpenWindow:
    case Action::VersionThenPatch:
        return command.window;
    case Action::About:
        // CommandDispatcher::run opens this window under a literal of its own and does not come
        // through here, so a new name has to be changed in both places.
        return QStringLiteral("frm_About");
    case Action::NetSalesBoard: {
        // "Style-1" and any text that is not exactly "Style-2" .. "Style-6" open the base board.
        static const QHash<QString, QString> boards = {
            {QStringLiteral("Style-2"), QStringLiteral("frm_SalesBoard2")},
            {QStringLiteral("Style-3"), QStringLiteral("frm_SalesBoard3")},
            {QStringLiteral("Style-4"), QStringLiteral("frm_SalesBoard4")},
            {QStringLiteral("Style-5"), QStringLiteral("frm_SalesBoard5")},
            {QStringLiteral("Style-6"), QStringLiteral("frm_SalesBoard6")},
        };
        // Compared letter for letter: Style-3 gives frm_SalesBoard3, while style-3 or Style-7
        // gives frm_SalesBoard. This command therefore never ends without a window name, and
        // choosingSetting has no case for it.
        return boards.value(s.DefaultNetSalesVoucher, QStringLiteral("frm_SalesBoard"));
    }
    // Handled as the sales boards are, from a separate setting and with a table of its own. There
    // are only four styles, so Style-5, good for a sales board, falls back to frm_PurchaseStyle1
    // here.
    case Action::PurchaseInvoice: {
        static const QHash<QString, QString> styles = {
            {QStringLiteral("Style-2"), QStringLiteral("frm_PurchaseStyle2")},
            {QStringLiteral("Style-3"), QStringLiteral("frm_PurchaseStyle3")},
            {QStringLiteral("Style-4"), QStringLiteral("frm_PurchaseStyle4")},
        };
        return styles.value(s.DefaultPurchaseVoucher, QStringLiteral("frm_PurchaseStyle1"));
    }
    // Chosen by number, counted from 0, so 1 means frm_ProductA and not the first form. A number
    // outside 0 to 2 gets no fallback: with 3 the result is empty, and run tells the user that
    // DefaultProductForm = 3 names no window.
    case Action::ProductEditor:
        switch (s.DefaultProductForm) {
        case 0: return QStringLiteral("frm_Product");
        case 1: return QStringLiteral("frm_ProductA");
        case 2: return QStringLiteral("frm_ProductB");
        default: return {};
        }
    // Two forms only, for 0 and 1; the number 2, though valid for the product form, gives an empty
    // name here.
    case Action::PurchaseReturn:
        switch (s.DefaultPReturnVoucher) {
        case 0: return QStringLiteral("frm_PurchaseReturnStyle1");
        case 1: return QStringLiteral("frm_PurchaseReturnStyleB");
        default: return {};
        }
    // Reads a setting apart from the purchase side, so the two return vouchers can differ in
    // style. The range is again 0 and 1. A third style needs a case here and a window that the
    // main frame can open under that name, or openWindow returns false.
    case Action::SalesReturn:
        switch (s.DefaultSReturnVoucher) {
        case 0: return QStringLiteral("frm_SalesReturnStyle1");
        case 1: return QStringLiteral("frm_SalesReturnStyleB");
        default: return {};
        }
    default:
        return {};
    }
}

// Meant to be asked after windowFor has come back empty, with the same settings: it does not check
// the value, and would give DefaultProductForm = 0 for a perfectly good setting. Its cases must
// match the actions for which windowFor can return nothing on account of a number; a new one left
// out here would end in silence, since run shows its message only for a non-empty text.
QString choosingSetting(const Command &command, const SettingsRecord &s)
{
    switch (command.action) {
    case Action::ProductEditor: return QStringLiteral("DefaultProductForm = %1").arg(s.DefaultProductForm);
    case Action::PurchaseReturn: return QStringLiteral("DefaultPReturnVoucher = %1").arg(s.DefaultPReturnVoucher);
    case Action::SalesReturn: return QStringLiteral("DefaultSReturnVoucher = %1").arg(s.DefaultSReturnVoucher);
    // An OpenWindow row with no window name has no setting to point to, so run returns without a
    // message.
    default: return {};
    }
}

} // namespace CommandTable
