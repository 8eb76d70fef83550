/*
 * Turns a report name into a ready report object. Each rpt_ method passes its own name as a string
 * to build, which reads the JSON template of that name from the Qt resources, has ReportTemplate
 * parse it with a callback that loads the pictures it asks for, and wraps the result in a new
 * ReportObject. Failures come back as a null pointer plus a log warning, never as a substitute
 * report. No state is held between calls, so the methods can be called in any order and as often
 * as needed.
 */
#include "Folioset.h"

#include <QFile>
#include <QImage>
#include <QtDebug>

// The name is the only input and is used exactly as given, without checking it against a list.
// Both failure exits return null, and the two warnings differ so that the log tells a template
// that could not be opened from one that was opened but rejected.
ReportPtr Folioset::build(const QString &templateName)
{
    // For rpt_SaleSlip the path becomes :/folioset/templates/rpt_SaleSlip.json. Resource paths are
    // case-sensitive, so the name must match the template file letter for letter; the leading
    // colon makes QFile look in the compiled-in resources instead of on disk.
    QFile file(QStringLiteral(":/folioset/templates/%1.json").arg(templateName));
    // A misspelt name first shows up here, at run time: the compiler sees only a string and cannot
    // tell whether a template exists for it.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Folioset: no template %s", qPrintable(templateName));
        return nullptr;
    }
    // Passed by address so that fromJson can give its reason; it is read only on the failure path
    // below.
    QString error;
    // A new template every call: no object is shared between two reports.
    auto loaded = ReportTemplate::fromJson(file.readAll(), &error, [](const QString &picture) {
        // The callback maps a picture name from the template to its resource, so logo.png would be
        // read from :/folioset/pictures/logo.png. QImage gives a null image instead of raising an
        // error when the resource is absent or cannot be decoded, so nothing is logged at this
        // point.
        return QImage(QStringLiteral(":/folioset/pictures/%1").arg(picture));
    });
    // This test must come before the wrapping below: a ReportObject made around a null template
    // would itself be a non-null pointer, and the caller's null check would no longer notice the
    // failure.
    if (!loaded) {
        qWarning("Folioset: template %s cannot be read: %s", qPrintable(templateName), qPrintable(error));
        return nullptr;
    }
    // The new object is handed straight to the caller and no reference to it is kept here, so its
    // lifetime is decided by whoever holds the pointer. The file closes by itself when it goes out
    // of scope.
    return std::make_shared<ReportObject>(loaded);
}

// From here on each method passes its own name, unchanged, to build. The string is a lookup key:
// renaming a method is checked by the compiler, but changing the string without renaming the
// template file only shows as a null report when that report is asked for.
ReportPtr Folioset::rpt_COA_Report() { return build(QStringLiteral("rpt_COA_Report")); }
ReportPtr Folioset::rpt_AccountLedgerReport() { return build(QStringLiteral("rpt_AccountLedgerReport")); }
// The spelling Stlyle1 is part of the key, here and in rpt_JV_Stlyle1_Report, whereas the PV and
// SV reports use Style1.
ReportPtr Folioset::rpt_CPV_Stlyle1_Report() { return build(QStringLiteral("rpt_CPV_Stlyle1_Report")); }
ReportPtr Folioset::rpt_AccPrint() { return build(QStringLiteral("rpt_AccPrint")); }
// A letter or number at the end of a name selects a separate template file. Nothing falls back
// from one variant to another, so a missing rpt_CashBookReportA gives null and not the plain cash
// book.
ReportPtr Folioset::rpt_CashBookReport() { return build(QStringLiteral("rpt_CashBookReport")); }
ReportPtr Folioset::rpt_CashBookReportA() { return build(QStringLiteral("rpt_CashBookReportA")); }
ReportPtr Folioset::rpt_CashBookReportB() { return build(QStringLiteral("rpt_CashBookReportB")); }
ReportPtr Folioset::rpt_JV_Stlyle1_Report() { return build(QStringLiteral("rpt_JV_Stlyle1_Report")); }
ReportPtr Folioset::rpt_AccountLedgerReportOverAll() { return build(QStringLiteral("rpt_AccountLedgerReportOverAll")); }
ReportPtr Folioset::rpt_AccountWiseComparisonReport() { return build(QStringLiteral("rpt_AccountWiseComparisonReport")); }
ReportPtr Folioset::rpt_AccountWiseComparisonReportA() { return build(QStringLiteral("rpt_AccountWiseComparisonReportA")); }
ReportPtr Folioset::rpt_AccountWiseComparisonReportB() { return build(QStringLiteral("rpt_AccountWiseComparisonReportB")); }
// The first of this series has no Report in its name, while those numbered 2 to 6 do; a name put
// together from a prefix and a number would not find it.
ReportPtr Folioset::rpt_BalanceSheet() { return build(QStringLiteral("rpt_BalanceSheet")); }
ReportPtr Folioset::rpt_BalanceSheetReport2() { return build(QStringLiteral("rpt_BalanceSheetReport2")); }
ReportPtr Folioset::rpt_BalanceSheetReport3() { return build(QStringLiteral("rpt_BalanceSheetReport3")); }
ReportPtr Folioset::rpt_BalanceSheetReport4() { return build(QStringLiteral("rpt_BalanceSheetReport4")); }
ReportPtr Folioset::rpt_BalanceSheetReport5() { return build(QStringLiteral("rpt_BalanceSheetReport5")); }
ReportPtr Folioset::rpt_BalanceSheetReport6() { return build(QStringLiteral("rpt_BalanceSheetReport6")); }
// Easily confused with the next method, whose name has two plurals. The numbered ones start at 3,
// so there is no rpt_DailyVoucherReport2 to ask for.
ReportPtr Folioset::rpt_DailyVoucherReport() { return build(QStringLiteral("rpt_DailyVoucherReport")); }
ReportPtr Folioset::rpt_DailyVouchersReports() { return build(QStringLiteral("rpt_DailyVouchersReports")); }
ReportPtr Folioset::rpt_DailyVoucherReport3() { return build(QStringLiteral("rpt_DailyVoucherReport3")); }
ReportPtr Folioset::rpt_DailyVoucherReport4() { return build(QStringLiteral("rpt_DailyVoucherReport4")); }
ReportPtr Folioset::rpt_DayBookReport() { return build(QStringLiteral("rpt_DayBookReport")); }
ReportPtr Folioset::rpt_ProfitAndLossReport() { return build(QStringLiteral("rpt_ProfitAndLossReport")); }
ReportPtr Folioset::rpt_ProfitAndLossReport2() { return build(QStringLiteral("rpt_ProfitAndLossReport2")); }
ReportPtr Folioset::rpt_ProfitAndLossReport3() { return build(QStringLiteral("rpt_ProfitAndLossReport3")); }
ReportPtr Folioset::rpt_InvoicePrint() { return build(QStringLiteral("rpt_InvoicePrint")); }
ReportPtr Folioset::rpt_DeprecationReport() { return build(QStringLiteral("rpt_DeprecationReport")); }
ReportPtr Folioset::rpt_SubSidiarySheetReport() { return build(QStringLiteral("rpt_SubSidiarySheetReport")); }
ReportPtr Folioset::rpt_SubSidiarySheetWithOpeningReport() { return build(QStringLiteral("rpt_SubSidiarySheetWithOpeningReport")); }
ReportPtr Folioset::rpt_TransactionBookReport() { return build(QStringLiteral("rpt_TransactionBookReport")); }
ReportPtr Folioset::rpt_TrialBalanceDetail() { return build(QStringLiteral("rpt_TrialBalanceDetail")); }
ReportPtr Folioset::rpt_TrialBalanceReport() { return build(QStringLiteral("rpt_TrialBalanceReport")); }
ReportPtr Folioset::rpt_TrialBalanceReport2() { return build(QStringLiteral("rpt_TrialBalanceReport2")); }
ReportPtr Folioset::rpt_RegionVsArea_Report() { return build(QStringLiteral("rpt_RegionVsArea_Report")); }
ReportPtr Folioset::rpt_RegionVsAreaVsTown_Report() { return build(QStringLiteral("rpt_RegionVsAreaVsTown_Report")); }
ReportPtr Folioset::rpt_Parties_Report() { return build(QStringLiteral("rpt_Parties_Report")); }
ReportPtr Folioset::rpt_ProductsInfo() { return build(QStringLiteral("rpt_ProductsInfo")); }
ReportPtr Folioset::rpt_ProductsInfo2() { return build(QStringLiteral("rpt_ProductsInfo2")); }
ReportPtr Folioset::rpt_ProductsInfo3() { return build(QStringLiteral("rpt_ProductsInfo3")); }
ReportPtr Folioset::rpt_PartyWiseActivtyReport() { return build(QStringLiteral("rpt_PartyWiseActivtyReport")); }
ReportPtr Folioset::rpt_PartyWiseSaleAndRecoveryReport() { return build(QStringLiteral("rpt_PartyWiseSaleAndRecoveryReport")); }
ReportPtr Folioset::rpt_PartyWiseBillsReport() { return build(QStringLiteral("rpt_PartyWiseBillsReport")); }
ReportPtr Folioset::rpt_PartyWiseLedgerReport() { return build(QStringLiteral("rpt_PartyWiseLedgerReport")); }
ReportPtr Folioset::rpt_PartyWiseDetailLedgerReport() { return build(QStringLiteral("rpt_PartyWiseDetailLedgerReport")); }
// The A and B variants drop the word Report that the unlettered rpt_PartyWiseDetailLedgerReport
// carries.
ReportPtr Folioset::rpt_PartyWiseDetailLedgerA() { return build(QStringLiteral("rpt_PartyWiseDetailLedgerA")); }
ReportPtr Folioset::rpt_PartyWiseDetailLedgerB() { return build(QStringLiteral("rpt_PartyWiseDetailLedgerB")); }
ReportPtr Folioset::rpt_PartyWiseEndingBalanceReport() { return build(QStringLiteral("rpt_PartyWiseEndingBalanceReport")); }
ReportPtr Folioset::rpt_PartyWiseEndingBalanceReportA() { return build(QStringLiteral("rpt_PartyWiseEndingBalanceReportA")); }
ReportPtr Folioset::rpt_PV_Style1_Report() { return build(QStringLiteral("rpt_PV_Style1_Report")); }
ReportPtr Folioset::rpt_PV_Style1A_Report() { return build(QStringLiteral("rpt_PV_Style1A_Report")); }
ReportPtr Folioset::rpt_PV_Style2_Report() { return build(QStringLiteral("rpt_PV_Style2_Report")); }
ReportPtr Folioset::rpt_PV_Style2A_Report() { return build(QStringLiteral("rpt_PV_Style2A_Report")); }
ReportPtr Folioset::rpt_PartyWisePurchaseSummarize2() { return build(QStringLiteral("rpt_PartyWisePurchaseSummarize2")); }
ReportPtr Folioset::rpt_PartyWisePurchaseDetail() { return build(QStringLiteral("rpt_PartyWisePurchaseDetail")); }
// Numbers 2 and 3 are spelled Productl, but the unnumbered rpt_ProductLedgerReport further down is
// not, so the three keys do not share one prefix.
ReportPtr Folioset::rpt_ProductlLedgerReport2() { return build(QStringLiteral("rpt_ProductlLedgerReport2")); }
ReportPtr Folioset::rpt_ProductlLedgerReport3() { return build(QStringLiteral("rpt_ProductlLedgerReport3")); }
ReportPtr Folioset::rpt_PrductWiseStockIOReport() { return build(QStringLiteral("rpt_PrductWiseStockIOReport")); }
ReportPtr Folioset::rpt_PrductWiseStockIOReport2() { return build(QStringLiteral("rpt_PrductWiseStockIOReport2")); }
ReportPtr Folioset::rpt_PrductWiseStockIOReport3() { return build(QStringLiteral("rpt_PrductWiseStockIOReport3")); }
ReportPtr Folioset::rpt_ProductLedgerReport() { return build(QStringLiteral("rpt_ProductLedgerReport")); }
ReportPtr Folioset::rpt_VariZivovReport() { return build(QStringLiteral("rpt_VariZivovReport")); }
ReportPtr Folioset::rpt_InvoiceWiseSummarizeReport() { return build(QStringLiteral("rpt_InvoiceWiseSummarizeReport")); }
ReportPtr Folioset::rpt_InvoiceWiseDetailReport() { return build(QStringLiteral("rpt_InvoiceWiseDetailReport")); }
ReportPtr Folioset::rpt_SectorWiseSummarizeReport() { return build(QStringLiteral("rpt_SectorWiseSummarizeReport")); }
ReportPtr Folioset::rpt_SectorWiseDetailReport() { return build(QStringLiteral("rpt_SectorWiseDetailReport")); }
ReportPtr Folioset::rpt_PurchaseAnalysisReport() { return build(QStringLiteral("rpt_PurchaseAnalysisReport")); }
// The slips run from the unlettered one through F here; G stands further down, after the bar
// codes.
ReportPtr Folioset::rpt_SaleSlip() { return build(QStringLiteral("rpt_SaleSlip")); }
ReportPtr Folioset::rpt_SaleSlipA() { return build(QStringLiteral("rpt_SaleSlipA")); }
ReportPtr Folioset::rpt_SaleSlipB() { return build(QStringLiteral("rpt_SaleSlipB")); }
ReportPtr Folioset::rpt_SaleSlipC() { return build(QStringLiteral("rpt_SaleSlipC")); }
ReportPtr Folioset::rpt_SaleSlipD() { return build(QStringLiteral("rpt_SaleSlipD")); }
ReportPtr Folioset::rpt_SaleSlipE() { return build(QStringLiteral("rpt_SaleSlipE")); }
ReportPtr Folioset::rpt_SaleSlipF() { return build(QStringLiteral("rpt_SaleSlipF")); }
ReportPtr Folioset::rpt_SV_Style1_Report() { return build(QStringLiteral("rpt_SV_Style1_Report")); }
ReportPtr Folioset::rpt_DailySaleProfitReport() { return build(QStringLiteral("rpt_DailySaleProfitReport")); }
ReportPtr Folioset::rpt_DailySaleProfitReportA() { return build(QStringLiteral("rpt_DailySaleProfitReportA")); }
ReportPtr Folioset::rpt_BarCode() { return build(QStringLiteral("rpt_BarCode")); }
ReportPtr Folioset::rpt_SummaryReport() { return build(QStringLiteral("rpt_SummaryReport")); }
// The numbered companions, 2 to 4, come after rpt_ProductWiseCostReport. Position in this list has
// no effect, as each method is found by name.
ReportPtr Folioset::rpt_ProductCBR() { return build(QStringLiteral("rpt_ProductCBR")); }
ReportPtr Folioset::rpt_BarCodeA() { return build(QStringLiteral("rpt_BarCodeA")); }
ReportPtr Folioset::rpt_BarCodeB() { return build(QStringLiteral("rpt_BarCodeB")); }
ReportPtr Folioset::rpt_BarCodeC() { return build(QStringLiteral("rpt_BarCodeC")); }
ReportPtr Folioset::rpt_BarCodeD() { return build(QStringLiteral("rpt_BarCodeD")); }
ReportPtr Folioset::rpt_SaleSlipG() { return build(QStringLiteral("rpt_SaleSlipG")); }
ReportPtr Folioset::rpt_ProductWiseCostReport() { return build(QStringLiteral("rpt_ProductWiseCostReport")); }
ReportPtr Folioset::rpt_ProductCBR2() { return build(QStringLiteral("rpt_ProductCBR2")); }
ReportPtr Folioset::rpt_ProductCBR3() { return build(QStringLiteral("rpt_ProductCBR3")); }
ReportPtr Folioset::rpt_ProductCBR4() { return build(QStringLiteral("rpt_ProductCBR4")); }
ReportPtr Folioset::rpt_PanelA() { return build(QStringLiteral("rpt_PanelA")); }
ReportPtr Folioset::rpt_PV_Style3_Report() { return build(QStringLiteral("rpt_PV_Style3_Report")); }
ReportPtr Folioset::rpt_AreaWisePartiesSummaryReport() { return build(QStringLiteral("rpt_AreaWisePartiesSummaryReport")); }
// To add a report, four things must agree: the virtual method in Cls_Business, its override in the
// class, a one-line body like this one, and a template file in the resources under the same name.
ReportPtr Folioset::rpt_AreaWisePartiesActivityReport() { return build(QStringLiteral("rpt_AreaWisePartiesActivityReport")); }
