// The report library Folioset: found and loaded on the first print, kept for
// the run; every one of its methods hands out a new report object of its own
// template, with the record fields, sub-reports and formula slots the
// printing windows bind by position.

#include "ReportFixtures.h"

#include "platform/report/Cls_Business.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ScriptedMessages.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds the report library to a table of what the printing windows bind by position. Each entry
// gives a report's fields, sub-reports and least number of formula slots as text; declarations and
// subDeclarations write a loaded template in the same form, so that a check is a comparison of
// strings. The tests share one process and one loaded library, so their order matters: the missing
// library is tried first, and the later tests point the factory at the built one. The main test
// then runs once for each method of Cls_Business, makes two objects and changes one to show that
// they share no state.
struct Expected
{
    // Key of the table, compared exactly with a method's name and with the name its report object
    // gives. The last entry answers to no method and serves the test that reads its template
    // directly.
    const char *name;
    // A lower bound, not a count: a template may have more slots than this. Raise it when a window
    // begins to fill a further position, or a template lacking that slot would still pass.
    int minSlots;       // formula positions the windows fill
    // One bound covers all the sub-reports of an entry. With 0 the check always holds, so entries
    // such as rpt_DayBookReport, which has sub-reports but 0 here, say nothing about their slots.
    int subSlots;       // formula positions of each sub-report
    // Must match what ReportField::declaration() writes to the letter, with a semicolon and one
    // space between fields, because the comparison is one of plain text. Odd spellings such as
    // Opeing in rpt_BalanceSheet are part of what is compared, so tidying one here makes the test
    // fail.
    const char *fields; // "Name type; ..." in data-set order
    // Sub-reports stand in the template's order, divided by a bar with a space on each side; the
    // text is empty when there are none. Unlike the fields above, it must match in full, with no
    // further fields allowed at the end.
    const char *subs;   // "Sub name: fields | ..."
};

// The record fields of every template, in the order a window's columns must come.
const Expected kExpected[] = {
    {"rpt_COA_Report", 2, 0,
     "AccountNo int4; AccountTitle text 150; AccountType text 20; AccountNature text 20; ParentAccount int4; AccountLevel int4; Description text 250; Discontinue yes/no; ReadOnly int4",
     ""},
    {"rpt_AccountLedgerReport", 5, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Opening double; Debit double; Credit double; DrOrCr text 10; Description text 200",
     ""},
    {"rpt_CPV_Stlyle1_Report", 3, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; VoucherDate date-time; VoucherNo text 16; Description text 200; AccountNo int4; AccountTitle text 150; DrOrCr text 10; Amount double; DetailDescription text 200",
     ""},
    {"rpt_AccPrint", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Amount double; DetailRemarks text 200; VoucherDetailID int4",
     ""},
    {"rpt_CashBookReport", 5, 1,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Credit double; Debit double; DrOrCr text 10; Remarks text 200",
     "Sub_Income.rpt: VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Debit double; Credit double; DrOrCr text 10; Remarks text 200 | Sub_Expense.rpt: VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Debit double; Credit double; DrOrCr text 10; Remarks text 200"},
    {"rpt_CashBookReportA", 5, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Debit double; Credit double; DrOrCr text 10; Remarks text 200; SalesVNo text 33",
     ""},
    {"rpt_CashBookReportB", 5, 1,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Credit double; Debit double; DrOrCr text 10; Remarks text 200; SalesVNo text 6",
     "Sub_Income.rpt: VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Credit double; Debit double; DrOrCr text 10; Remarks text 200; SalesVNo text 6 | Sub_Expense.rpt: VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Credit double; Debit double; DrOrCr text 10; Remarks text 200; SalesVNo text 6"},
    {"rpt_JV_Stlyle1_Report", 3, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; VoucherDate date-time; VoucherNo text 16; Remarks text 200; AccountNo int4; AccountTitle text 150; DrOrCr text 10; Amount double; DetailRemarks text 200",
     ""},
    {"rpt_AccountLedgerReportOverAll", 6, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Opening int4; Debit double; Credit double; DrOrCr text 10; Description text 200",
     ""},
    {"rpt_AccountWiseComparisonReport", 3, 0,
     "AccountNo int4; AccountTitle text 150; MonthNo int4; MonthName text 36; Amount double",
     ""},
    {"rpt_AccountWiseComparisonReportA", 3, 0,
     "AccountNo int4; AccountTitle text 150; MonthNo int4; MonthName text 8; Amount double",
     ""},
    {"rpt_AccountWiseComparisonReportB", 3, 0,
     "AccountNo int4; AccountTitle text 150; MonthNo text 36; MonthName text 67; DrorCr text 6; Amount double",
     ""},
    {"rpt_BalanceSheet", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; AccountType text 50; AccountNature text 50; AccountLevel int4; Opeing int4; Debit double; Credit double; DrOrCr text 10; Description text 200",
     ""},
    {"rpt_BalanceSheetReport2", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance currency; VoucherCredit double; VouchersDebit double",
     ""},
    {"rpt_BalanceSheetReport3", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; AccountType text 20",
     ""},
    {"rpt_BalanceSheetReport4", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; AccountType text 20; ParentAccount int4; ParentAccountTitle text 150",
     ""},
    {"rpt_BalanceSheetReport5", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; AccountType text 20; ParentAccount int4; ParentAccountTitle text 150; BusinessUnitID byte; BusinessUnitTitle text 50",
     "rpt_Assests.rpt: AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; AccountType text 20; ParentAccount int4; ParentAccountTitle text 150 | rpt_Liabilities.rpt: AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; AccountType text 20; ParentAccount int4; ParentAccountTitle text 150 | rpt_ProfitLoss.rpt: AccountNo int4; AccountTitle text 150; Debit double; Credit double; BusinessUnitID byte; BusinessUnitTitle text 50; AccountType text 20"},
    {"rpt_BalanceSheetReport6", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; ParentAccount int4; ParentAccountTitle text 150; AccountType text 20",
     ""},
    {"rpt_DailyVoucherReport", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Debit double; Credit double; DrOrCr text 10; Description text 200",
     ""},
    {"rpt_DailyVouchersReports", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Debit double; Credit double; DrOrCr text 10; Description text 200",
     ""},
    {"rpt_DailyVoucherReport3", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Debit double; Credit double; DrOrCr text 10; Remarks text 200; SalesVNo text 33",
     ""},
    {"rpt_DailyVoucherReport4", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Debit double; Credit double; DrOrCr text 10; Remarks text 200; SalesVNo text 33",
     ""},
    {"rpt_DayBookReport", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Opening double; Debit double; Credit int4; DrOrCr text 10; Description text 200",
     "Sub_Income.rpt: VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Opening double; Debit double; Credit int4; DrOrCr text 10; Description text 200 | Sub_Expense.rpt: VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Opening double; Debit double; Credit int4; DrOrCr text 10; Description text 200"},
    {"rpt_ProfitAndLossReport", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; AccountType text 20; ParentAccount int4; ParentAccountTitle text 150",
     ""},
    {"rpt_ProfitAndLossReport2", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; AccountType text 20; ParentAccount int4; ParentAccountTitle text 150",
     ""},
    {"rpt_ProfitAndLossReport3", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; ParentAccount int4; ParentAccountTitle text 150; AccountType text 20",
     ""},
    {"rpt_InvoicePrint", 3, 0,
     "InvoiceID int4; InvoiceNo int4; InvoiceDate date-time; Remarks text 250; PartyTitle text 50; Address text 150; PreviousBalance double; Discount double; CashReceived double; AccountTitle text 150; Description text 250; Amount double",
     ""},
    {"rpt_DeprecationReport", 3, 0,
     "DeprcID int4; DeprcNo int4; DeprcDate date-time; SessionTitle text 50; Remarks text 250; AccountNo int4; AccountTitle text 150; CurrentValue double; DeprcRate double; DeprcAmount double; EndingAmount double",
     ""},
    {"rpt_SubSidiarySheetReport", 3, 0,
     "VoucherID int4; VoucherNo text 16; VoucherDate date-time; AccountNo int4; AccountTitle text 150; SessionTitle text 50; BusinessUnitTitle text 50; Description text 200; Opening double; Debit double; Credit int4; DrOrCr text 10; VoucherDetailID int4; DailyBalancesID int4; MasterDescription text 200",
     ""},
    {"rpt_SubSidiarySheetWithOpeningReport", 3, 0,
     "VoucherID int4; VoucherNo text 16; VoucherDate date-time; AccountNo int4; AccountTitle text 150; SessionTitle text 50; BusinessUnitTitle text 50; Description text 200; OpeningBal currency; Debit double; Credit double; DrOrCr text 10; VoucherDetailID int4; DailyBalancesID int4; MasterDescription text 200",
     ""},
    {"rpt_TransactionBookReport", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 16; AccountNo int4; AccountTitle text 150; Credit double; Debit double; DrOrCr text 10; Remarks text 200",
     ""},
    {"rpt_TrialBalanceDetail", 5, 0,
     "AccountNo int4; AccountTitle text 150; AccountNature text 20; AccountType text 20; ParentAccount int4; AccountLevel int4; OpeningBal double; Debit double; Credit double",
     ""},
    {"rpt_TrialBalanceReport", 3, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; ParentAccount int4; ParentAccountTitle text 150; AccountType text 20",
     ""},
    {"rpt_TrialBalanceReport2", 4, 0,
     "AccountNo int4; AccountTitle text 150; OpeningBalance currency; VoucherCredit double; VouchersDebit double",
     ""},
    {"rpt_RegionVsArea_Report", 3, 0,
     "RegionTitle text 50; gen_RegionInfo.Description text 100; AreaID int4; AreaTitle text 50; gen_AreaInfo.Description text 100; RegionID int4",
     ""},
    {"rpt_RegionVsAreaVsTown_Report", 3, 0,
     "TownID int4; TownTitle text 50; gen_TownInfo.Description text 100; Discontinue yes/no; RegionID int4; RegionTitle text 50; gen_RegionInfo.Description text 100; AreaID int4; AreaTitle text 50",
     ""},
    {"rpt_Parties_Report", 3, 0,
     "PartyTypeID int4; PartyTypeTitle text 50; gen_PartyTypesInfo.Description text 100; PartyID int4; PartyCode text 20; PartyTitle text 50; BusinessType text 50; Address text 150; City text 50; HomePhone text 20; MobilePhone text 20; NICNO text 20; HireDate date-time; gen_PartiesInfo.Description text 100",
     ""},
    {"rpt_ProductsInfo", 2, 0,
     "ProductID int4; ProductCode text 20; ProductTitle text 100; UnitTitle text 50; UnitPrice double; SalePrice double; SalePrice2 double",
     ""},
    {"rpt_ProductsInfo2", 2, 0,
     "GroupID int2; GroupTitle text 50; CategoryID int2; CategoryTitle text 50; ProductID int4; ProductCode text 9; ProductTitle text 100",
     ""},
    {"rpt_ProductsInfo3", 2, 0,
     "ProductCode text 9; ProductTitle text 100; SalePrice double",
     ""},
    {"rpt_PartyWiseActivtyReport", 3, 0,
     "PartyID int4; PartyCode text 20; AccountNo int4; PartyTitle text 50; OpeningBalance currency; TotalPurchase double; TotalPReturn double; Recovery double; TotalSales double; TotalSReturn double; Payments double",
     ""},
    {"rpt_PartyWiseSaleAndRecoveryReport", 3, 0,
     "PartyID int4; PartyCode text 20; AccountNo int4; PartyTitle text 50; OpeningBalance currency; Debit double; Credit double; TotalSales double; Recovery double",
     ""},
    {"rpt_PartyWiseBillsReport", 3, 0,
     "PartyCode int2; PartyTitle text 100; CustomerName text 50; SalesVNo int4; SalesDate date-time; NetAmount double; ProductCode int4; ProductTitle text 100; Quantity double; UnitRate double; InvoiceAmount double; DetailRemarks text 100; SalesID int4",
     ""},
    {"rpt_PartyWiseLedgerReport", 3, 0,
     "PartyID int4; PartyCode text 20; PartyTitle text 50; Opening currency; Debit double; Credit double",
     ""},
    {"rpt_PartyWiseDetailLedgerReport", 3, 0,
     "PartyID int2; PartyCode int2; PartyTitle text 50; Opening double; Debit double; Credit double; Description text 200; VoucherDate date-time",
     ""},
    {"rpt_PartyWiseDetailLedgerA", 5, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 33; AccountNo int4; AccountTitle text 150; Opening double; Debit double; Credit double; DrOrCr text 10; Remarks text 251; ProductTitle text 100; Quantity double; UnitRate double; DetailRemarks text 200; Weight double; VoucherDetailID int4",
     ""},
    {"rpt_PartyWiseDetailLedgerB", 3, 0,
     "VoucherID int4; VoucherDate date-time; VoucherNo text 33; AccountNo int4; AccountTitle text 150; Opening double; EndingBal double; Debit double; Credit double; DrOrCr text 10; Remarks text 251; ProductTitle text 100; Quantity double; UnitRate double; DetailRemarks text 100; Weight double; VoucherDetailID int4",
     ""},
    {"rpt_PartyWiseEndingBalanceReport", 3, 0,
     "PartyID int4; PartyCode int4; AccountNo int4; PartyTitle text 50; OpeningBalance currency; VoucherCredit double; VouchersDebit double; VouchersDate date-time",
     ""},
    {"rpt_PartyWiseEndingBalanceReportA", 3, 0,
     "PartyID int2; PartyCode int4; AccountNo int4; PartyTitle text 100; Country text 50; MobilePhone text 50; HomePhone text 50; Address text 150; OpeningBalance double; VoucherCredit double; VouchersDebit double; VouchersDate date-time",
     ""},
    {"rpt_PV_Style1_Report", 3, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; PartyCode int4; PartyTitle text 50; EmployeeName text 50; SalesVNo int4; SalesDate date-time; BillDate date-time; BillNo int4; Remarks text 150; TotalAmount double; Expense double; GrossAmount double; CashReceived double; SpecialDiscount double; ProductCode text 20; ProductTitle text 100; UnitTitle text 50; Quantity double; UnitRate double; DetailRemarks text 100",
     ""},
    {"rpt_PV_Style1A_Report", 3, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; PartyCode int2; PartyTitle text 50; EmployeeName text 50; SalesVNo int4; SalesDate date-time; BillDate date-time; BillNo text 10; Description text 150; TotalAmount double; Expense double; GrossAmount double; CashReceived double; SpecicalDiscount double; ProductCode int2; ProductTitle text 50; UnitTitle text 50; Quantity double; UnitRate double",
     ""},
    {"rpt_PV_Style2_Report", 4, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; PartyCode int4; PartyTitle text 50; EmployeeName text 50; SalesVNo int4; SalesDate date-time; BillDate date-time; BillNo text 10; Remarks text 150; TotalAmount double; Expense double; GrossAmount double; CashReceived double; SpecialDiscount double; ProductCode text 20; ProductTitle text 100; UnitTitle text 50; Quantity double; UnitRate double; DetailRemarks text 100; Scale double; Amount double",
     ""},
    {"rpt_PV_Style2A_Report", 3, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; PartyCode int2; PartyTitle text 50; EmployeeName text 50; SalesVNo int4; SalesDate date-time; BillDate date-time; BillNo text 10; Description text 150; TotalAmount double; Expense double; GrossAmount double; CashReceived double; SpecicalDiscount double; ProductCode int2; ProductTitle text 50; UnitTitle text 50; Quantity double; UnitRate double",
     ""},
    {"rpt_PartyWisePurchaseSummarize2", 3, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; PartyID int2; PartyTitle text 50; TotalAmount double; Expense double; GrossAmount double; SpecialDiscount double; CashReceived double",
     ""},
    {"rpt_PartyWisePurchaseDetail", 3, 0,
     "PartyID int2; PartyTitle text 50; SalesID int4; SalesVNo int4; SalesDate date-time; ProductID int2; ProductCode int2; ProductTitle text 50; Quantity double; UnitRate double",
     ""},
    {"rpt_ProductlLedgerReport2", 3, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; Source text 8; ProductID int2; ProductCode int2; ProductTitle text 50; Quantity double; UnitRate double",
     ""},
    {"rpt_ProductlLedgerReport3", 3, 0,
     "SalesID int4; SalesDate date-time; SalesVNo text 33; PartyID int2; PartyTitle text 100; Remarks text 150; ProductID int4; ProductTitle text 100; Quantity double; UnitRate double; Amount double",
     ""},
    {"rpt_PrductWiseStockIOReport", 3, 0,
     "ProductCode int2; ProductTitle text 50; UnitTitle text 50; Opening double; Purchase double; Sales double",
     ""},
    {"rpt_PrductWiseStockIOReport2", 3, 0,
     "ProductCode int2; ProductTitle text 50; UnitTitle text 50; Opening double; Purchase double; Sales double",
     ""},
    {"rpt_PrductWiseStockIOReport3", 3, 0,
     "ProductCode int4; ProductTitle text 100; UnitTitle text 50; OpeningQty double; OpeningAmount double; StockInQty double; StockOutQty double; InAmount double; OutAmount double",
     ""},
    {"rpt_ProductLedgerReport", 5, 0,
     "SalesID int4; SalesDate date-time; SalesVNo text 33; ProductID int2; ProductTitle text 50; Type text 10; InQuantity double; OutQuantity double; PartyID int4; PartyTitle text 50; Description text 150",
     ""},
    {"rpt_VariZivovReport", 3, 1,
     "PartyTitle text 50; NetCashSales double",
     "Sub_Income.rpt - 01: ProductTitle text 150; NetProductSale double | Sub_Income.rpt: PartyTitle text 50; NetPartyCredit double"},
    {"rpt_InvoiceWiseSummarizeReport", 4, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; PartyID int2; PartyTitle text 100; Remarks text 202; TotalAmount double; Expense double; GrossAmount double; SpecialDiscount double; NetAmount double; CashReceived double; Balance double",
     ""},
    {"rpt_InvoiceWiseDetailReport", 3, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; PartyID int2; PartyCode int4; PartyTitle text 100; Remarks text 150; ProductID int4; ProductCode int4; ProductTitle text 100; Quantity double; UnitRate double; DetailRemarks text 100; TotalAmount double; Expense double; GrossAmount double; SpecialDiscount double; CashReceived double",
     ""},
    {"rpt_SectorWiseSummarizeReport", 3, 0,
     "PartyID int2; PartyCode int4; AccountNo int4; PartyTitle text 100; OpeningBalance double; Debit double; Credit double; RegionID int2; RegionTitle text 50; AreaID int2; AreaTitle text 50; SectorID int2; SectorTitle text 50",
     ""},
    {"rpt_SectorWiseDetailReport", 3, 0,
     "PartyID int2; PartyCode int4; AccountNo int4; PartyTitle text 100; OpeningBalance double; Debit double; Credit double; RegionID int2; RegionTitle text 50; AreaID int2; AreaTitle text 50; SectorID int2; SectorTitle text 50",
     ""},
    {"rpt_PurchaseAnalysisReport", 3, 0,
     "ProductID int4; ProductCode int4; ProductTitle text 100; PartyTitle text 100; Quantity double; UnitRate double; MinQty double; MinRate double; MaxQty double; MaxRate double; TotalIn double; TotalOut double; AvailableStock double",
     ""},
    {"rpt_SaleSlip", 4, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; CustomerName text 50; ProductID int4; ProductCode text 20; ProductTitle text 100; Qty double; UnitRate double; TotalAmount double; Expense double; GrossAmount double; SpecialDiscount double; CashReceived double",
     ""},
    {"rpt_SaleSlipA", 3, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; CustomerName text 50; ProductID int4; ProductCode text 20; ProductTitle text 100; Qty double; UnitRate double; TotalAmount double; Expense double; GrossAmount double; SpecialDiscount double; CashReceived double; Warranty text 156",
     ""},
    {"rpt_SaleSlipB", 3, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; CustomerName text 50; ProductID int4; ProductCode text 20; ProductTitle text 100; Qty double; UnitRate double; TotalAmount double; Expense double; GrossAmount double; SpecialDiscount double; CashReceived double; GroupTitle text 50; Received int4; Returned int4; Warranty text 156",
     ""},
    {"rpt_SaleSlipC", 3, 0,
     "SalesID int4; SalesDate date-time; SalesVNo int4; Remarks text 150; ArmyNo text 20; CustomerName text 50; ProductID int4; ProductCode text 20; ProductTitle text 100; Qty double; UnitRate double; Amount double",
     ""},
    {"rpt_SaleSlipD", 3, 0,
     "SalesID int4; SalesDate date-time; SalesVNo int4; Remarks text 150; ArmyNo text 20; CustomerName text 50; ProductID int4; ProductCode text 20; ProductTitle text 100; Qty double; UnitRate double; Amount double",
     ""},
    {"rpt_SaleSlipE", 3, 0,
     "SalesID int4; SalesDate date-time; SalesVNo int4; Remarks text 150; ArmyNo text 20; CustomerName text 50; ProductID int4; ProductCode text 20; ProductTitle text 100; Qty double; UnitRate double; Amount double",
     ""},
    {"rpt_SaleSlipF", 3, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; CustomerName text 50; ProductID int4; ProductCode text 20; ProductTitle text 100; Qty double; UnitRate double; TotalAmount double; Expense double; GrossAmount double; SpecialDiscount double; CashReceived double; Warranty text 156; Scale double; Amount double",
     ""},
    {"rpt_SV_Style1_Report", 3, 0,
     "PartyCode text 20; PartyTitle text 50; SalesVNo int4; SalesDate date-time; Remarks text 150; ProductID int4; ProductTitle text 100; UnitTitle text 50; Quantity double; UnitRate double",
     ""},
    {"rpt_DailySaleProfitReport", 3, 0,
     "GroupTitle text 50; SaleAmount double; PurchaseAmount double",
     ""},
    {"rpt_DailySaleProfitReportA", 3, 0,
     "GroupTitle text 50; SaleAmount double; PurchaseAmount double",
     ""},
    {"rpt_BarCode", 3, 0,
     "SRate text 35; ItemName text 23; ItemCode text 27",
     ""},
    {"rpt_SummaryReport", 3, 0,
     "VoucherDate date-time; CashReceived double; ADMBill double; PMPurchase double; PaidBills double",
     ""},
    {"rpt_ProductCBR", 3, 0,
     "ProductCode text 20; ProductTitle text 100; UnitTitle text 50; OpeningQty double; OpeningAmount double; StockInQty double; StockOutQty double; InAmount double; OutAmount double; Scale double",
     ""},
    {"rpt_BarCodeA", 3, 0,
     "SRate text 35; ItemName text 30; ItemCode text 19",
     ""},
    {"rpt_BarCodeB", 3, 0,
     "SRate text 35; ItemName text 23; ItemCode text 27",
     ""},
    {"rpt_BarCodeC", 3, 0,
     "SRate text 35; ItemName text 30; ItemCode text 19",
     ""},
    {"rpt_BarCodeD", 3, 0,
     "SalePrice text 35; ProductTitle text 100; ProductCode text 20; BarCodeImage picture",
     ""},
    {"rpt_SaleSlipG", 3, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; PartyCode int4; PartyTitle text 100; EmployeeName text 50; SalesVNo int4; SalesDate date-time; BillDate date-time; BILLNO int4; Remarks text 150; TotalAmount double; Expense double; GrossAmount double; CashReceived double; SpecialDiscount double; ProductCode text 20; ProductTitle text 100; UnitTitle text 50; Quantity double; PackRate double; DetailRemarks text 100; Scale double; Amount double; PrvBalance double",
     ""},
    {"rpt_ProductWiseCostReport", 3, 0,
     "ProductID int4; ProductTitle text 100; StockOut double; OutAmount double; UnitCostAmount double; GrossProfit double",
     ""},
    {"rpt_ProductCBR2", 3, 0,
     "ProductCode text 20; ProductTitle text 133; UnitTitle text 50; OpeningQty double; OpeningAmount double; StockInQty double; StockOutQty double; InAmount int4; OutAmount int4; Scale double; ReOrder double; UnitPrice double",
     ""},
    {"rpt_ProductCBR3", 3, 0,
     "ProductCode text 20; ProductTitle text 133; UnitTitle text 50; OpeningQty double; OpeningAmount double; StockInQty double; StockOutQty double; InAmount int4; OutAmount int4; Scale double; ExpDate date-time; PreExpDate date-time",
     ""},
    {"rpt_ProductCBR4", 3, 0,
     "ProductCode text 20; ProductTitle text 133; UnitTitle text 50; OpeningQty double; OpeningAmount double; StockInQty double; StockOutQty double; InAmount int4; OutAmount int4; Scale double; ReOrder double; UnitPrice double",
     ""},
    {"rpt_PanelA", 4, 0,
     "SalesID int4; SalesVNo int4; SalesDate date-time; PartyID int2; SNo text 20; KVNo text 10; PatientName text 50; EmpName text 50; RelatID int2; Relation text 50; DesgID int2; Desg text 50; StatID int2; Station text 50; CardNo text 20; Amount double; Exp double; Gross double; Disc double; Net double; Received double; Balance double",
     ""},
    {"rpt_PV_Style3_Report", 3, 0,
     "SessionTitle text 50; BusinessUnitTitle text 50; PartyCode int4; PartyTitle text 50; EmployeeName text 50; SalesVNo int4; SalesDate date-time; BillDate date-time; BillNo text 10; Remarks text 150; TotalAmount double; Expense double; GrossAmount double; CashReceived double; SpecialDiscount double; ProductCode text 20; ProductTitle text 100; UnitTitle text 50; Quantity double; UnitRate double; DetailRemarks text 100; Scale double; Amount double",
     ""},
    {"rpt_AreaWisePartiesSummaryReport", 3, 0,
     "AreaID int4; AreaTitle text 50; SectorID int4; SectorTitle text 50; PartyID int4; PartyCode text 20; AccountNo int4; PartyTitle text 50; OpeningBalance currency; Debit double; Credit double; TotalSales double; Recovery double",
     ""},
    {"rpt_AreaWisePartiesActivityReport", 3, 0,
     "AreaID int4; AreaTitle text 50; SectorID int4; SectorTitle text 50; PartyID int4; PartyCode text 20; AccountNo int4; PartyTitle text 50; OpeningBalance currency; TotalPurchase double; TotalPReturn double; Payments double; TotalSales double; TotalSReturn double; Recovery double",
     ""},
    {"rpt_PartyWiseOutStandingsReport", 3, 0,
     "PartyID int4; PartyCode text 20; PartyTitle text 50; NetAmount double; CashPaid double; Balance double",
     ""},
};

// Writes the fields in the form the table uses, such as "SRate text 35; ItemName text 23; ItemCode
// text 27" for rpt_BarCode. Order, type and width all show in the text, so a change in any of them
// shows up as a difference.
QString declarations(const ReportTemplate &t)
{
    QStringList d;
    for (const ReportField &f : t.fields) d << f.declaration();
    // Joining puts the separator between fields and none after the last, and a template without
    // fields gives an empty text. The prefix check in the main test relies on there being no
    // separator at the end.
    return d.join(QStringLiteral("; "));
}

// Goes one level down: the fields of each sub-report are written, but a sub-report inside a
// sub-report would not show. A template with none gives an empty text, which is what most entries
// of the table expect.
QString subDeclarations(const ReportTemplate &t)
{
    QStringList d;
    // The name is written as the template has it, ending and all. In rpt_VariZivovReport this
    // tells "Sub_Income.rpt - 01" from "Sub_Income.rpt", two sub-reports with different fields.
    for (const auto &s : t.subreports) d << s->name + QStringLiteral(": ") + declarations(*s);
    return d.join(QStringLiteral(" | "));
}

// Looks through the table from the top and returns the first entry of that name, so a second entry
// with the same name would never be reached. The pointer leads into the constant table and stays
// good for the whole run.
const Expected *expectedFor(const QString &name)
{
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would be dead once the function ends.
    for (const Expected &e : kExpected)
        if (name == QLatin1String(e.name)) return &e;
    // A name without an entry is answered with null, which the caller has to check before reading
    // any member.
    return nullptr;
}

} // namespace

// QtTest runs the private slots in the order they are declared here, so their order is part of the
// test. A new slot that loads the library belongs after the first one.
class tst_ReportFactory : public QObject
{
    Q_OBJECT
private slots:
    // Has to stay at the top: once another test has loaded the library it is kept for the run, and
    // the failure this one expects could no longer be brought about.
    void missingLibraryIsNamedAndNothingPrints();
    void createdOnFirstPrintAndKept();
    void methodsStandInTheInterfaceOrder();
    void everyMethodGivesANewObjectOfItsTemplate_data();
    void everyMethodGivesANewObjectOfItsTemplate();
    void carriesTheTemplateNoMethodHandsOut();
};

// Follows a failed print from both entrances, the factory itself and ReportRun::create, then lets
// the library be found and checks that the earlier failures left nothing behind. Messages are
// counted at each step, so a silent failure or a doubled message is caught too.
void tst_ReportFactory::missingLibraryIsNamedAndNothingPrints()
{
    // Runs first: until now nothing in this process has loaded the library.
    QTemporaryDir empty;
    // The folder exists but holds nothing, so the search fails for want of the library file.
    ReportFactory::setSearchPaths({empty.path()});
    // Made before the first call to the factory, so that the message raised by that call is among
    // those counted.
    ScriptedMessages messages;
    QVERIFY(!ReportFactory::instance());
    // One failed call gives exactly one message. The count is compared, not merely tested for
    // being above zero, so that a user would not be told twice about a single print.
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.lastText().contains(QStringLiteral("Folioset")));
    // The file name is asked of the factory, not written out here, so the check holds whatever
    // name the library file carries on the platform at hand.
    QVERIFY(messages.lastText().contains(ReportFactory::libraryFileName()));
    // A print takes the method as a pointer to member and gets nothing back when there is no
    // factory to call it on. The caller has to test for null before going on to lay out or print.
    QVERIFY(!ReportRun::create(&Cls_Business::rpt_SaleSlip));
    // The second attempt is reported again: a failure is not remembered in silence, and each print
    // that cannot go ahead says so.
    QCOMPARE(messages.shown().size(), 2);
    // loaded() answers what is there without trying to load it, which is why it can be asked here
    // and still return null.
    QVERIFY(!ReportFactory::loaded());

    // The program goes on: the next print, with the library in place, works.
    ReportFixtures::useBuildLibrary();
    // The same call that failed above now succeeds, so a failed search must not be kept as the
    // final answer. If it were, the user would have to restart the program after putting the
    // library in place.
    QVERIFY(ReportFactory::instance());
    // Still two: neither asking loaded() nor a load that succeeds may show a message.
    QCOMPARE(messages.shown().size(), 2);
}

// Compares addresses to show that one factory object serves the whole run, whether it is reached
// through instance(), through loaded() or by way of a print.
void tst_ReportFactory::createdOnFirstPrintAndKept()
{
    // The tests that need the library ask for it themselves, so one of them can also be run alone
    // by its name without the first test having gone before.
    ReportFixtures::useBuildLibrary();
    // A plain pointer to an object the factory keeps; it is not the test's to delete, and later
    // tests go on using it.
    Cls_Business *first = ReportFactory::instance();
    QVERIFY(first);
    QCOMPARE(ReportFactory::instance(), first);
    QCOMPARE(ReportFactory::loaded(), first);
    // Creating a run goes through the factory as well. The check after it makes sure that this
    // route took the library already loaded and did not put another object in its place.
    QVERIFY(ReportRun::create(&Cls_Business::rpt_TrialBalanceReport2));
    QCOMPARE(ReportFactory::loaded(), first);
}

// Pins the order of the method list at both ends and around rpt_SaleSlipG, and checks that no name
// comes twice. An exchange of two methods elsewhere in the list would not be noticed here.
void tst_ReportFactory::methodsStandInTheInterfaceOrder()
{
    const auto &methods = Cls_Business::methods();
    // Adding or removing a method means changing this number and the one below it together. The
    // cast gives both sides of QCOMPARE the same type, which it requires.
    QCOMPARE(int(methods.size()), 93);
    QCOMPARE(QString::fromLatin1(methods.back().name), QStringLiteral("rpt_AreaWisePartiesActivityReport"));
    QCOMPARE(QString::fromLatin1(methods.front().name), QStringLiteral("rpt_COA_Report"));
    // Stays at -1 when the name is not in the list, so the check after the loop can tell a missing
    // method from one found.
    int g = -1;
    // A set drops repeats, so its size reaches 93 only when the 93 names are all different. Two
    // methods under one name would leave it at 92.
    QSet<QString> names;
    for (int i = 0; i < int(methods.size()); ++i) {
        const QString n = QString::fromLatin1(methods[size_t(i)].name);
        names.insert(n);
        if (n == QLatin1String("rpt_SaleSlipG")) g = i;
    }
    QCOMPARE(names.size(), 93);
    // Above zero, not just found: the next line reads the entry before this one, and position 0
    // has none. A failed check leaves the function at once, so the neighbours are not read with a
    // bad position.
    QVERIFY(g > 0);
    QCOMPARE(QString::fromLatin1(methods[size_t(g - 1)].name), QStringLiteral("rpt_BarCodeD"));
    // There is an entry after this one because the last place was shown above to belong to another
    // method.
    QCOMPARE(QString::fromLatin1(methods[size_t(g + 1)].name), QStringLiteral("rpt_ProductWiseCostReport"));
    // The template of this name exists in the library, but no method hands it out; the last test
    // of the class reads it another way. Giving it a method would have to change both tests.
    QVERIFY(!names.contains(QStringLiteral("rpt_PartyWiseOutStandingsReport")));
}

// Makes one row for each method, named after it, so a failure tells which report it concerns and a
// single report can be run by its name. The list is a static of Cls_Business and is read here
// without asking for the library.
void tst_ReportFactory::everyMethodGivesANewObjectOfItsTemplate_data()
{
    QTest::addColumn<int>("position");
    // The row carries the position and not the entry; the test looks the entry up again in the
    // same list, so both must see it in the same order.
    for (int i = 0; i < int(Cls_Business::methods().size()); ++i)
        QTest::newRow(Cls_Business::methods()[size_t(i)].name) << i;
}

// Takes one method through three stages: the object is made twice, the first object's template is
// compared with its table entry, and then that object is changed while the second is watched. The
// changes come last because they would disturb the comparison.
void tst_ReportFactory::everyMethodGivesANewObjectOfItsTemplate()
{
    QFETCH(int, position);
    ReportFixtures::useBuildLibrary();
    Cls_Business *factory = ReportFactory::instance();
    QVERIFY(factory);
    const auto &entry = Cls_Business::methods()[size_t(position)];
    const Expected *e = expectedFor(QString::fromLatin1(entry.name));
    // A method without an entry in the table fails here under its own name, so a new report cannot
    // be added without writing down its fields. The check also guards the reads through the
    // pointer further down.
    QVERIFY2(e, entry.name);

    // The inner brackets are needed, since a call binds tighter than the ->* operator and would
    // otherwise be applied to the member pointer alone.
    ReportPtr one = (factory->*entry.method)();
    ReportPtr two = (factory->*entry.method)();
    QVERIFY(one);
    QVERIFY(two);
    // Both objects are alive at this point, so equal addresses could only mean the same object
    // handed out twice, not memory used again after the first was gone.
    QVERIFY(one.get() != two.get());
    // Ties the method to its template: a method that loads its neighbour's template by mistake is
    // caught here even when the two have the same fields, as rpt_SaleSlipC and rpt_SaleSlipD do.
    QCOMPARE(one->name(), QString::fromLatin1(entry.name));
    // The fields a window's columns feed, in their order; a form that prints
    // a line's stored amount where they give none reads it from one after them.
    const QString declared = declarations(one->reportTemplate()), expected = QString::fromLatin1(e->fields);
    // Further fields are accepted at the end but not in front or between, as those would shift the
    // columns. The separator belongs to the prefix for a reason: rpt_CashBookReportB ends in
    // "SalesVNo text 6", and a template with "SalesVNo text 60" also starts with that text, yet it
    // must fail, as no "; " follows the 6.
    QVERIFY2(declared == expected || declared.startsWith(expected + QStringLiteral("; ")), qPrintable(declared));
    QCOMPARE(subDeclarations(one->reportTemplate()), QString::fromLatin1(e->subs));
    QVERIFY2(one->formulaCount() >= e->minSlots, qPrintable(QString::number(one->formulaCount())));
    // Each sub-report is held to the same bound by its index, and a report without any passes with
    // no check made.
    for (int s = 0; s < one->subreportCount(); ++s) QVERIFY(one->subreport(s)->formulaCount() >= e->subSlots);

    // What is set on one object leaves the other as the template has it.
    const QString title = two->title();
    // The three numbers fit no particular report; what counts is that the first object now has a
    // data source, which the second must not get.
    one->setDataSource(ReportFixtures::table({{1, 2, 3}}));
    one->setTitle(QStringLiteral("CHANGED"));
    // Formula slots are counted from 1, unlike the sub-reports, which are indexed from 0. The
    // guard keeps the call away from a template that has no slot to fill.
    if (one->formulaCount() > 0) QVERIFY(one->setFormula(1, QStringLiteral("Company")));
    // The guard is needed because first() on an empty list of names is an error. One sub-report is
    // given rows, and the loop at the end looks at all those of the other object.
    if (one->subreportCount() > 0) one->openSubreport(one->subreportNames().first())->setDataSource(ReportFixtures::table({{1}}));
    // Holds for two reasons at once: a new object starts with no rows, and the rows given to the
    // first one did not reach it.
    QVERIFY(!two->dataSource());
    QCOMPARE(two->title(), title);
    // A slot nobody has filled reads as an invalid value, not as an empty text, so this would also
    // notice a text set by the template itself.
    QVERIFY(!two->formula(1).isValid());
    // Sub-reports are the easiest part to share by accident, because they hang below the object;
    // each one of the second report must still be without rows.
    for (int s = 0; s < two->subreportCount(); ++s) QVERIFY(!two->subreport(s)->dataSource());
}

// Reads the template straight from the library's resources, as no method returns it, and holds its
// fields to the table. It is parsed by ReportTemplate::fromJson without any report object being
// made.
void tst_ReportFactory::carriesTheTemplateNoMethodHandsOut()
{
    ReportFixtures::useBuildLibrary();
    // Called for its effect: resources built into a library can be opened only once the library is
    // loaded, so this has to come before the file below.
    QVERIFY(ReportFactory::instance());
    // The leading colon marks a path in Qt's resource system, not on the disk, so the search paths
    // of the factory play no part in opening it.
    QFile file(QStringLiteral(":/folioset/templates/rpt_PartyWiseOutStandingsReport.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    auto t = ReportTemplate::fromJson(file.readAll(), &error);
    QVERIFY2(t, qPrintable(error));
    // Here the fields must match in full, without the allowance for further ones that the main
    // test makes. The entry is read without a check for null, so it has to remain in the table
    // although no method uses it.
    QCOMPARE(declarations(*t), QString::fromLatin1(expectedFor(QStringLiteral("rpt_PartyWiseOutStandingsReport"))->fields));
}

// Builds the application object, runs the slots in their declared order and returns the number of
// failures as the exit code, so that zero means all passed.
QTEST_MAIN(tst_ReportFactory)
#include "tst_ReportFactory.moc"
