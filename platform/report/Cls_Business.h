/*
 * Defines the abstract interface through which the program gets its report objects, with a fixed
 * table that offers the same calls by position or by name. An implementation overrides the pure
 * virtual methods; a caller either calls one directly or takes an entry from methods() and calls
 * its member pointer on a factory object, and both ways end in the same override. The
 * declarations, the rows of the table and methodCount must agree for this to hold. The interface
 * identifier at the end lets qobject_cast turn a loaded plugin object into this class.
 */
#pragma once
// The report factory of the report library Folioset. The program creates it
// once, on the first print of a run, and keeps it (ReportFactory); every
// method hands out a new report object built from the template of the same
// name, and keeps nothing of it:
//
//   auto slip = factory->rpt_SaleSlip();     // a fresh slip every call
//
// The methods stand in a fixed order: callers may reach them by position
// through methods(), and new templates are only ever added at the end. The
// template rpt_PartyWiseOutStandingsReport is carried by the library, but no
// method hands it out.
//
// Folioset is a Qt plugin; its interface id is the class identifier of the
// factory, so the program asks for the class, not for a file.

#include "ReportObject.h"

#include <QtPlugin>
#include <array>

// Holds no data of its own, only constants, types, virtual methods and the static table. A class
// has to override the whole set of rpt_ methods before an object of it can be made. Program and
// plugin must be built from the same declarations, since a virtual call relies on both sides
// laying out the virtual functions alike.
class Cls_Business
{
public:
    // The same text as Cls_Business_iid at the end. The two literals are written out separately
    // and nothing here compares them, so a change to one has to be made to the other. It is a char
    // pointer: compare it as a string, since == between two pointers compares addresses.
    static constexpr const char *classId = "{3F2A9C41-7B6E-4D21-A8C5-19E04B6D7F32}";
    static constexpr const char *interfaceId = "{9B4E1D07-2C8A-4F63-B5E9-6A0D3C7E8F14}";
    static constexpr const char *typeLibraryId = "{C61D5E2B-0A47-4B98-9E3F-7D2B8A1C4E05}";
    // Text, not a number: a test for older or newer has to compare the parts as numbers, because
    // as plain text "1.10" sorts before "1.8".
    static constexpr const char *typeLibraryVersion = "1.8";

    // Lets an implementation be deleted through a Cls_Business pointer with its own destructor
    // run. It is virtual too but has no row in methods(), so position 0 there is rpt_COA_Report.
    virtual ~Cls_Business() = default;

    // A method's position in methods() is its distance from this declaration: rpt_CashBookReport,
    // four further down, is at 4. A declaration put in the middle would also shift the virtual
    // functions after it, and a plugin built before the change could then run another report than
    // the one called.
    virtual ReportPtr rpt_COA_Report() = 0;
    virtual ReportPtr rpt_AccountLedgerReport() = 0;
    virtual ReportPtr rpt_CPV_Stlyle1_Report() = 0;
    virtual ReportPtr rpt_AccPrint() = 0;
    virtual ReportPtr rpt_CashBookReport() = 0;
    virtual ReportPtr rpt_CashBookReportA() = 0;
    virtual ReportPtr rpt_CashBookReportB() = 0;
    virtual ReportPtr rpt_JV_Stlyle1_Report() = 0;
    virtual ReportPtr rpt_AccountLedgerReportOverAll() = 0;
    virtual ReportPtr rpt_AccountWiseComparisonReport() = 0;
    virtual ReportPtr rpt_AccountWiseComparisonReportA() = 0;
    virtual ReportPtr rpt_AccountWiseComparisonReportB() = 0;
    virtual ReportPtr rpt_BalanceSheet() = 0;
    virtual ReportPtr rpt_BalanceSheetReport2() = 0;
    virtual ReportPtr rpt_BalanceSheetReport3() = 0;
    virtual ReportPtr rpt_BalanceSheetReport4() = 0;
    virtual ReportPtr rpt_BalanceSheetReport5() = 0;
    virtual ReportPtr rpt_BalanceSheetReport6() = 0;
    // The daily voucher reports hold positions 18 to 21, and the second of them is
    // rpt_DailyVouchersReports, not a name ending in 2. A name put together from a stem and a
    // counter misses it.
    virtual ReportPtr rpt_DailyVoucherReport() = 0;
    virtual ReportPtr rpt_DailyVouchersReports() = 0;
    virtual ReportPtr rpt_DailyVoucherReport3() = 0;
    virtual ReportPtr rpt_DailyVoucherReport4() = 0;
    virtual ReportPtr rpt_DayBookReport() = 0;
    virtual ReportPtr rpt_ProfitAndLossReport() = 0;
    virtual ReportPtr rpt_ProfitAndLossReport2() = 0;
    virtual ReportPtr rpt_ProfitAndLossReport3() = 0;
    virtual ReportPtr rpt_InvoicePrint() = 0;
    virtual ReportPtr rpt_DeprecationReport() = 0;
    virtual ReportPtr rpt_SubSidiarySheetReport() = 0;
    virtual ReportPtr rpt_SubSidiarySheetWithOpeningReport() = 0;
    virtual ReportPtr rpt_TransactionBookReport() = 0;
    virtual ReportPtr rpt_TrialBalanceDetail() = 0;
    virtual ReportPtr rpt_TrialBalanceReport() = 0;
    virtual ReportPtr rpt_TrialBalanceReport2() = 0;
    virtual ReportPtr rpt_RegionVsArea_Report() = 0;
    virtual ReportPtr rpt_RegionVsAreaVsTown_Report() = 0;
    virtual ReportPtr rpt_Parties_Report() = 0;
    virtual ReportPtr rpt_ProductsInfo() = 0;
    virtual ReportPtr rpt_ProductsInfo2() = 0;
    virtual ReportPtr rpt_ProductsInfo3() = 0;
    virtual ReportPtr rpt_PartyWiseActivtyReport() = 0;
    virtual ReportPtr rpt_PartyWiseSaleAndRecoveryReport() = 0;
    virtual ReportPtr rpt_PartyWiseBillsReport() = 0;
    virtual ReportPtr rpt_PartyWiseLedgerReport() = 0;
    virtual ReportPtr rpt_PartyWiseDetailLedgerReport() = 0;
    virtual ReportPtr rpt_PartyWiseDetailLedgerA() = 0;
    virtual ReportPtr rpt_PartyWiseDetailLedgerB() = 0;
    virtual ReportPtr rpt_PartyWiseEndingBalanceReport() = 0;
    virtual ReportPtr rpt_PartyWiseEndingBalanceReportA() = 0;
    virtual ReportPtr rpt_PV_Style1_Report() = 0;
    virtual ReportPtr rpt_PV_Style1A_Report() = 0;
    virtual ReportPtr rpt_PV_Style2_Report() = 0;
    virtual ReportPtr rpt_PV_Style2A_Report() = 0;
    virtual ReportPtr rpt_PartyWisePurchaseSummarize2() = 0;
    virtual ReportPtr rpt_PartyWisePurchaseDetail() = 0;
    // Spelled with an extra l, here and in the table, as is rpt_ProductlLedgerReport3. A search
    // for names starting with rpt_ProductLedger finds neither of them, only
    // rpt_ProductLedgerReport at position 60.
    virtual ReportPtr rpt_ProductlLedgerReport2() = 0;
    virtual ReportPtr rpt_ProductlLedgerReport3() = 0;
    virtual ReportPtr rpt_PrductWiseStockIOReport() = 0;
    virtual ReportPtr rpt_PrductWiseStockIOReport2() = 0;
    virtual ReportPtr rpt_PrductWiseStockIOReport3() = 0;
    virtual ReportPtr rpt_ProductLedgerReport() = 0;
    virtual ReportPtr rpt_VariZivovReport() = 0;
    virtual ReportPtr rpt_InvoiceWiseSummarizeReport() = 0;
    virtual ReportPtr rpt_InvoiceWiseDetailReport() = 0;
    virtual ReportPtr rpt_SectorWiseSummarizeReport() = 0;
    virtual ReportPtr rpt_SectorWiseDetailReport() = 0;
    virtual ReportPtr rpt_PurchaseAnalysisReport() = 0;
    // Position 67, with rpt_SaleSlipA to rpt_SaleSlipF following at 68 to 73. The letter cannot be
    // turned into a position beyond that: rpt_SaleSlipG is at 84, while 67 + 7 = 74 gives
    // rpt_SV_Style1_Report. The bar code reports are split in the same way, rpt_BarCode at 77 and
    // its lettered forms from 80.
    virtual ReportPtr rpt_SaleSlip() = 0;
    virtual ReportPtr rpt_SaleSlipA() = 0;
    virtual ReportPtr rpt_SaleSlipB() = 0;
    virtual ReportPtr rpt_SaleSlipC() = 0;
    virtual ReportPtr rpt_SaleSlipD() = 0;
    virtual ReportPtr rpt_SaleSlipE() = 0;
    virtual ReportPtr rpt_SaleSlipF() = 0;
    virtual ReportPtr rpt_SV_Style1_Report() = 0;
    virtual ReportPtr rpt_DailySaleProfitReport() = 0;
    virtual ReportPtr rpt_DailySaleProfitReportA() = 0;
    virtual ReportPtr rpt_BarCode() = 0;
    virtual ReportPtr rpt_SummaryReport() = 0;
    virtual ReportPtr rpt_ProductCBR() = 0;
    virtual ReportPtr rpt_BarCodeA() = 0;
    virtual ReportPtr rpt_BarCodeB() = 0;
    virtual ReportPtr rpt_BarCodeC() = 0;
    virtual ReportPtr rpt_BarCodeD() = 0;
    virtual ReportPtr rpt_SaleSlipG() = 0;
    virtual ReportPtr rpt_ProductWiseCostReport() = 0;
    virtual ReportPtr rpt_ProductCBR2() = 0;
    virtual ReportPtr rpt_ProductCBR3() = 0;
    virtual ReportPtr rpt_ProductCBR4() = 0;
    virtual ReportPtr rpt_PanelA() = 0;
    virtual ReportPtr rpt_PV_Style3_Report() = 0;
    virtual ReportPtr rpt_AreaWisePartiesSummaryReport() = 0;
    // Position 92, the last. The next report is declared below this one, gets its row below the
    // last row of the table and raises methodCount to 94; the positions before it stay as they
    // are.
    virtual ReportPtr rpt_AreaWisePartiesActivityReport() = 0;

    using Method = ReportPtr (Cls_Business::*)();
    // One row of the table. The member pointer is not bound to an object, so the call needs a
    // factory: (factory->*entry.method)(). As it points to a virtual method, the call goes to the
    // override in the factory's own class, which is why a row can name a method that is pure
    // virtual here.
    struct ReportMethodEntry
    {
        // Points to a string literal, so it stays valid for the whole run and must not be freed.
        // It is the bare method name, without class or brackets, and a lookup has to use the
        // spelling of the declaration, such as rpt_CPV_Stlyle1_Report.
        const char *name;
        Method method;
    };
    // Sizes the table, and has to equal the number of rpt_ declarations. The compiler checks one
    // direction only: a row too many is an error, but with 94 here and 93 rows the code still
    // builds, and entry 93 holds a null name and a null method that must not be called.
    static constexpr int methodCount = 93;
    // The methods in the order of the interface.
    static const std::array<ReportMethodEntry, methodCount> &methods()
    {
        // Built once, on the first call, and shared by later ones; C++ makes that first
        // initialisation safe between threads, and the const table needs no lock afterwards. Each
        // row pairs a name with a pointer by hand, so a row copied for a new report needs both
        // halves changed: a mismatch compiles and hands out the wrong report.
        static const std::array<ReportMethodEntry, methodCount> table{{
            ReportMethodEntry{"rpt_COA_Report", &Cls_Business::rpt_COA_Report},
            ReportMethodEntry{"rpt_AccountLedgerReport", &Cls_Business::rpt_AccountLedgerReport},
            ReportMethodEntry{"rpt_CPV_Stlyle1_Report", &Cls_Business::rpt_CPV_Stlyle1_Report},
            ReportMethodEntry{"rpt_AccPrint", &Cls_Business::rpt_AccPrint},
            ReportMethodEntry{"rpt_CashBookReport", &Cls_Business::rpt_CashBookReport},
            ReportMethodEntry{"rpt_CashBookReportA", &Cls_Business::rpt_CashBookReportA},
            ReportMethodEntry{"rpt_CashBookReportB", &Cls_Business::rpt_CashBookReportB},
            ReportMethodEntry{"rpt_JV_Stlyle1_Report", &Cls_Business::rpt_JV_Stlyle1_Report},
            ReportMethodEntry{"rpt_AccountLedgerReportOverAll", &Cls_Business::rpt_AccountLedgerReportOverAll},
            ReportMethodEntry{"rpt_AccountWiseComparisonReport", &Cls_Business::rpt_AccountWiseComparisonReport},
            ReportMethodEntry{"rpt_AccountWiseComparisonReportA", &Cls_Business::rpt_AccountWiseComparisonReportA},
            ReportMethodEntry{"rpt_AccountWiseComparisonReportB", &Cls_Business::rpt_AccountWiseComparisonReportB},
            ReportMethodEntry{"rpt_BalanceSheet", &Cls_Business::rpt_BalanceSheet},
            ReportMethodEntry{"rpt_BalanceSheetReport2", &Cls_Business::rpt_BalanceSheetReport2},
            ReportMethodEntry{"rpt_BalanceSheetReport3", &Cls_Business::rpt_BalanceSheetReport3},
            ReportMethodEntry{"rpt_BalanceSheetReport4", &Cls_Business::rpt_BalanceSheetReport4},
            ReportMethodEntry{"rpt_BalanceSheetReport5", &Cls_Business::rpt_BalanceSheetReport5},
            ReportMethodEntry{"rpt_BalanceSheetReport6", &Cls_Business::rpt_BalanceSheetReport6},
            ReportMethodEntry{"rpt_DailyVoucherReport", &Cls_Business::rpt_DailyVoucherReport},
            ReportMethodEntry{"rpt_DailyVouchersReports", &Cls_Business::rpt_DailyVouchersReports},
            ReportMethodEntry{"rpt_DailyVoucherReport3", &Cls_Business::rpt_DailyVoucherReport3},
            ReportMethodEntry{"rpt_DailyVoucherReport4", &Cls_Business::rpt_DailyVoucherReport4},
            ReportMethodEntry{"rpt_DayBookReport", &Cls_Business::rpt_DayBookReport},
            ReportMethodEntry{"rpt_ProfitAndLossReport", &Cls_Business::rpt_ProfitAndLossReport},
            ReportMethodEntry{"rpt_ProfitAndLossReport2", &Cls_Business::rpt_ProfitAndLossReport2},
            ReportMethodEntry{"rpt_ProfitAndLossReport3", &Cls_Business::rpt_ProfitAndLossReport3},
            ReportMethodEntry{"rpt_InvoicePrint", &Cls_Business::rpt_InvoicePrint},
            ReportMethodEntry{"rpt_DeprecationReport", &Cls_Business::rpt_DeprecationReport},
            ReportMethodEntry{"rpt_SubSidiarySheetReport", &Cls_Business::rpt_SubSidiarySheetReport},
            ReportMethodEntry{"rpt_SubSidiarySheetWithOpeningReport", &Cls_Business::rpt_SubSidiarySheetWithOpeningReport},
            ReportMethodEntry{"rpt_TransactionBookReport", &Cls_Business::rpt_TransactionBookReport},
            ReportMethodEntry{"rpt_TrialBalanceDetail", &Cls_Business::rpt_TrialBalanceDetail},
            ReportMethodEntry{"rpt_TrialBalanceReport", &Cls_Business::rpt_TrialBalanceReport},
            ReportMethodEntry{"rpt_TrialBalanceReport2", &Cls_Business::rpt_TrialBalanceReport2},
            ReportMethodEntry{"rpt_RegionVsArea_Report", &Cls_Business::rpt_RegionVsArea_Report},
            ReportMethodEntry{"rpt_RegionVsAreaVsTown_Report", &Cls_Business::rpt_RegionVsAreaVsTown_Report},
            ReportMethodEntry{"rpt_Parties_Report", &Cls_Business::rpt_Parties_Report},
            ReportMethodEntry{"rpt_ProductsInfo", &Cls_Business::rpt_ProductsInfo},
            ReportMethodEntry{"rpt_ProductsInfo2", &Cls_Business::rpt_ProductsInfo2},
            ReportMethodEntry{"rpt_ProductsInfo3", &Cls_Business::rpt_ProductsInfo3},
            ReportMethodEntry{"rpt_PartyWiseActivtyReport", &Cls_Business::rpt_PartyWiseActivtyReport},
            ReportMethodEntry{"rpt_PartyWiseSaleAndRecoveryReport", &Cls_Business::rpt_PartyWiseSaleAndRecoveryReport},
            ReportMethodEntry{"rpt_PartyWiseBillsReport", &Cls_Business::rpt_PartyWiseBillsReport},
            ReportMethodEntry{"rpt_PartyWiseLedgerReport", &Cls_Business::rpt_PartyWiseLedgerReport},
            ReportMethodEntry{"rpt_PartyWiseDetailLedgerReport", &Cls_Business::rpt_PartyWiseDetailLedgerReport},
            ReportMethodEntry{"rpt_PartyWiseDetailLedgerA", &Cls_Business::rpt_PartyWiseDetailLedgerA},
            ReportMethodEntry{"rpt_PartyWiseDetailLedgerB", &Cls_Business::rpt_PartyWiseDetailLedgerB},
            ReportMethodEntry{"rpt_PartyWiseEndingBalanceReport", &Cls_Business::rpt_PartyWiseEndingBalanceReport},
            ReportMethodEntry{"rpt_PartyWiseEndingBalanceReportA", &Cls_Business::rpt_PartyWiseEndingBalanceReportA},
            ReportMethodEntry{"rpt_PV_Style1_Report", &Cls_Business::rpt_PV_Style1_Report},
            ReportMethodEntry{"rpt_PV_Style1A_Report", &Cls_Business::rpt_PV_Style1A_Report},
            ReportMethodEntry{"rpt_PV_Style2_Report", &Cls_Business::rpt_PV_Style2_Report},
            ReportMethodEntry{"rpt_PV_Style2A_Report", &Cls_Business::rpt_PV_Style2A_Report},
            ReportMethodEntry{"rpt_PartyWisePurchaseSummarize2", &Cls_Business::rpt_PartyWisePurchaseSummarize2},
            ReportMethodEntry{"rpt_PartyWisePurchaseDetail", &Cls_Business::rpt_PartyWisePurchaseDetail},
            ReportMethodEntry{"rpt_ProductlLedgerReport2", &Cls_Business::rpt_ProductlLedgerReport2},
            ReportMethodEntry{"rpt_ProductlLedgerReport3", &Cls_Business::rpt_ProductlLedgerReport3},
            ReportMethodEntry{"rpt_PrductWiseStockIOReport", &Cls_Business::rpt_PrductWiseStockIOReport},
            ReportMethodEntry{"rpt_PrductWiseStockIOReport2", &Cls_Business::rpt_PrductWiseStockIOReport2},
            ReportMethodEntry{"rpt_PrductWiseStockIOReport3", &Cls_Business::rpt_PrductWiseStockIOReport3},
            ReportMethodEntry{"rpt_ProductLedgerReport", &Cls_Business::rpt_ProductLedgerReport},
            ReportMethodEntry{"rpt_VariZivovReport", &Cls_Business::rpt_VariZivovReport},
            ReportMethodEntry{"rpt_InvoiceWiseSummarizeReport", &Cls_Business::rpt_InvoiceWiseSummarizeReport},
            ReportMethodEntry{"rpt_InvoiceWiseDetailReport", &Cls_Business::rpt_InvoiceWiseDetailReport},
            ReportMethodEntry{"rpt_SectorWiseSummarizeReport", &Cls_Business::rpt_SectorWiseSummarizeReport},
            ReportMethodEntry{"rpt_SectorWiseDetailReport", &Cls_Business::rpt_SectorWiseDetailReport},
            ReportMethodEntry{"rpt_PurchaseAnalysisReport", &Cls_Business::rpt_PurchaseAnalysisReport},
            ReportMethodEntry{"rpt_SaleSlip", &Cls_Business::rpt_SaleSlip},
            ReportMethodEntry{"rpt_SaleSlipA", &Cls_Business::rpt_SaleSlipA},
            ReportMethodEntry{"rpt_SaleSlipB", &Cls_Business::rpt_SaleSlipB},
            ReportMethodEntry{"rpt_SaleSlipC", &Cls_Business::rpt_SaleSlipC},
            ReportMethodEntry{"rpt_SaleSlipD", &Cls_Business::rpt_SaleSlipD},
            ReportMethodEntry{"rpt_SaleSlipE", &Cls_Business::rpt_SaleSlipE},
            ReportMethodEntry{"rpt_SaleSlipF", &Cls_Business::rpt_SaleSlipF},
            ReportMethodEntry{"rpt_SV_Style1_Report", &Cls_Business::rpt_SV_Style1_Report},
            ReportMethodEntry{"rpt_DailySaleProfitReport", &Cls_Business::rpt_DailySaleProfitReport},
            ReportMethodEntry{"rpt_DailySaleProfitReportA", &Cls_Business::rpt_DailySaleProfitReportA},
            ReportMethodEntry{"rpt_BarCode", &Cls_Business::rpt_BarCode},
            ReportMethodEntry{"rpt_SummaryReport", &Cls_Business::rpt_SummaryReport},
            ReportMethodEntry{"rpt_ProductCBR", &Cls_Business::rpt_ProductCBR},
            ReportMethodEntry{"rpt_BarCodeA", &Cls_Business::rpt_BarCodeA},
            ReportMethodEntry{"rpt_BarCodeB", &Cls_Business::rpt_BarCodeB},
            ReportMethodEntry{"rpt_BarCodeC", &Cls_Business::rpt_BarCodeC},
            ReportMethodEntry{"rpt_BarCodeD", &Cls_Business::rpt_BarCodeD},
            ReportMethodEntry{"rpt_SaleSlipG", &Cls_Business::rpt_SaleSlipG},
            ReportMethodEntry{"rpt_ProductWiseCostReport", &Cls_Business::rpt_ProductWiseCostReport},
            ReportMethodEntry{"rpt_ProductCBR2", &Cls_Business::rpt_ProductCBR2},
            ReportMethodEntry{"rpt_ProductCBR3", &Cls_Business::rpt_ProductCBR3},
            ReportMethodEntry{"rpt_ProductCBR4", &Cls_Business::rpt_ProductCBR4},
            ReportMethodEntry{"rpt_PanelA", &Cls_Business::rpt_PanelA},
            ReportMethodEntry{"rpt_PV_Style3_Report", &Cls_Business::rpt_PV_Style3_Report},
            ReportMethodEntry{"rpt_AreaWisePartiesSummaryReport", &Cls_Business::rpt_AreaWisePartiesSummaryReport},
            ReportMethodEntry{"rpt_AreaWisePartiesActivityReport", &Cls_Business::rpt_AreaWisePartiesActivityReport},
        }};
        // The reference stays valid until the program ends, so callers need no copy. Indexing a
        // std::array with [] checks no range: a position from outside has to be tested against 0
        // to 92 first.
        return table;
    }
};

#define Cls_Business_iid "{3F2A9C41-7B6E-4D21-A8C5-19E04B6D7F32}"
// Cls_Business is not a QObject, so qobject_cast to it works only through this declaration, which
// must stand outside any namespace. The plugin's object has to be a QObject that also derives from
// Cls_Business and lists it in Q_INTERFACES; otherwise the cast gives null.
Q_DECLARE_INTERFACE(Cls_Business, Cls_Business_iid)
