/*
 * Declares a Qt plugin object through which a host can obtain reports knowing only the
 * Cls_Business interface, not this class. A call goes through the interface to one rpt_ method,
 * which names its template to the static build, and the finished object returns the same way. The
 * class has no data members, so there is nothing to set up first and one call cannot influence the
 * next.
 */
#pragma once
// Folioset, the report library: the report factory class and the report
// templates of the system, compiled in as resources (one JSON file a
// template). It opens no database, reads no setting, shows no window and keeps
// nothing between calls: every method builds a new report object from its
// template and hands it over.

#include "platform/report/Cls_Business.h"

#include <QObject>

// QObject has to stay the first base, because moc requires it. The plugin macro exports the class
// under the interface's identifier, with folioset.json as its metadata, and Q_INTERFACES is what
// lets qobject_cast turn the loaded object into a Cls_Business; without it the cast would give
// null. The plugin instance is created without arguments, so the class must remain
// default-constructible.
class Folioset : public QObject, public Cls_Business
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Cls_Business_iid FILE "folioset.json")
    Q_INTERFACES(Cls_Business)

public:
    // All the report methods override the interface, so a name or signature that drifts from
    // Cls_Business stops compilation instead of quietly adding an unrelated method. Each can
    // return null, because each returns what build returns, so callers should test the pointer
    // before using it.
    ReportPtr rpt_COA_Report() override;
    ReportPtr rpt_AccountLedgerReport() override;
    ReportPtr rpt_CPV_Stlyle1_Report() override;
    ReportPtr rpt_AccPrint() override;
    ReportPtr rpt_CashBookReport() override;
    ReportPtr rpt_CashBookReportA() override;
    ReportPtr rpt_CashBookReportB() override;
    ReportPtr rpt_JV_Stlyle1_Report() override;
    ReportPtr rpt_AccountLedgerReportOverAll() override;
    ReportPtr rpt_AccountWiseComparisonReport() override;
    ReportPtr rpt_AccountWiseComparisonReportA() override;
    ReportPtr rpt_AccountWiseComparisonReportB() override;
    ReportPtr rpt_BalanceSheet() override;
    ReportPtr rpt_BalanceSheetReport2() override;
    ReportPtr rpt_BalanceSheetReport3() override;
    ReportPtr rpt_BalanceSheetReport4() override;
    ReportPtr rpt_BalanceSheetReport5() override;
    ReportPtr rpt_BalanceSheetReport6() override;
    // Four similar names stand together here; they are distinct reports with distinct templates,
    // and picking the wrong one compiles without complaint.
    ReportPtr rpt_DailyVoucherReport() override;
    ReportPtr rpt_DailyVouchersReports() override;
    ReportPtr rpt_DailyVoucherReport3() override;
    ReportPtr rpt_DailyVoucherReport4() override;
    ReportPtr rpt_DayBookReport() override;
    ReportPtr rpt_ProfitAndLossReport() override;
    ReportPtr rpt_ProfitAndLossReport2() override;
    ReportPtr rpt_ProfitAndLossReport3() override;
    ReportPtr rpt_InvoicePrint() override;
    ReportPtr rpt_DeprecationReport() override;
    ReportPtr rpt_SubSidiarySheetReport() override;
    ReportPtr rpt_SubSidiarySheetWithOpeningReport() override;
    ReportPtr rpt_TransactionBookReport() override;
    ReportPtr rpt_TrialBalanceDetail() override;
    ReportPtr rpt_TrialBalanceReport() override;
    ReportPtr rpt_TrialBalanceReport2() override;
    ReportPtr rpt_RegionVsArea_Report() override;
    ReportPtr rpt_RegionVsAreaVsTown_Report() override;
    ReportPtr rpt_Parties_Report() override;
    ReportPtr rpt_ProductsInfo() override;
    ReportPtr rpt_ProductsInfo2() override;
    ReportPtr rpt_ProductsInfo3() override;
    ReportPtr rpt_PartyWiseActivtyReport() override;
    ReportPtr rpt_PartyWiseSaleAndRecoveryReport() override;
    ReportPtr rpt_PartyWiseBillsReport() override;
    ReportPtr rpt_PartyWiseLedgerReport() override;
    ReportPtr rpt_PartyWiseDetailLedgerReport() override;
    ReportPtr rpt_PartyWiseDetailLedgerA() override;
    ReportPtr rpt_PartyWiseDetailLedgerB() override;
    ReportPtr rpt_PartyWiseEndingBalanceReport() override;
    ReportPtr rpt_PartyWiseEndingBalanceReportA() override;
    ReportPtr rpt_PV_Style1_Report() override;
    ReportPtr rpt_PV_Style1A_Report() override;
    ReportPtr rpt_PV_Style2_Report() override;
    ReportPtr rpt_PV_Style2A_Report() override;
    ReportPtr rpt_PartyWisePurchaseSummarize2() override;
    ReportPtr rpt_PartyWisePurchaseDetail() override;
    // The spellings of this and the following names are fixed by the interface and by the template
    // files alike, so a change has to be made in all of those places together.
    ReportPtr rpt_ProductlLedgerReport2() override;
    ReportPtr rpt_ProductlLedgerReport3() override;
    ReportPtr rpt_PrductWiseStockIOReport() override;
    ReportPtr rpt_PrductWiseStockIOReport2() override;
    ReportPtr rpt_PrductWiseStockIOReport3() override;
    ReportPtr rpt_ProductLedgerReport() override;
    ReportPtr rpt_VariZivovReport() override;
    ReportPtr rpt_InvoiceWiseSummarizeReport() override;
    ReportPtr rpt_InvoiceWiseDetailReport() override;
    ReportPtr rpt_SectorWiseSummarizeReport() override;
    ReportPtr rpt_SectorWiseDetailReport() override;
    ReportPtr rpt_PurchaseAnalysisReport() override;
    // Each slip variant is a method of its own and takes no argument, so the choice of layout lies
    // with the caller, who has to call the matching method.
    ReportPtr rpt_SaleSlip() override;
    ReportPtr rpt_SaleSlipA() override;
    ReportPtr rpt_SaleSlipB() override;
    ReportPtr rpt_SaleSlipC() override;
    ReportPtr rpt_SaleSlipD() override;
    ReportPtr rpt_SaleSlipE() override;
    ReportPtr rpt_SaleSlipF() override;
    ReportPtr rpt_SV_Style1_Report() override;
    ReportPtr rpt_DailySaleProfitReport() override;
    ReportPtr rpt_DailySaleProfitReportA() override;
    ReportPtr rpt_BarCode() override;
    ReportPtr rpt_SummaryReport() override;
    ReportPtr rpt_ProductCBR() override;
    ReportPtr rpt_BarCodeA() override;
    ReportPtr rpt_BarCodeB() override;
    ReportPtr rpt_BarCodeC() override;
    ReportPtr rpt_BarCodeD() override;
    ReportPtr rpt_SaleSlipG() override;
    ReportPtr rpt_ProductWiseCostReport() override;
    ReportPtr rpt_ProductCBR2() override;
    ReportPtr rpt_ProductCBR3() override;
    ReportPtr rpt_ProductCBR4() override;
    ReportPtr rpt_PanelA() override;
    ReportPtr rpt_PV_Style3_Report() override;
    ReportPtr rpt_AreaWisePartiesSummaryReport() override;
    // Last of the interface's overrides. Asking twice for the same report yields two independent
    // objects, so filling or altering one leaves the other as its template defines it.
    ReportPtr rpt_AreaWisePartiesActivityReport() override;

    // A new report object from the template of that name; null (with a
    // warning in the log) when the template is missing or cannot be read.
    static ReportPtr build(const QString &templateName);
};
