/*
 * Supplies five day-end styles and the caption note of one of them. A style's text is also its
 * key: captionNote recognises the cash summary by comparing the chosen style with the same
 * constant that names it in the list.
 */
#include "DailySalesReports.h"

#include "DailySalesStatements.h"

namespace DailySalesReports {

namespace S = DailySalesStatements;

namespace {

const QString kSalesA = QStringLiteral("Sales Report A");
const QString kSalesB = QStringLiteral("Sales Report B");
const QString kDiscountA = QStringLiteral("Discount Report A");
const QString kDiscountB = QStringLiteral("Discount Report B");
const QString kCashSummary = QStringLiteral("Summary Report 1");

ReportStyle style(const QString &text, Cls_Business::Method method, ReportStatementFn statement)
{
    return {text, method, std::move(statement), {}, {}, ReportFormulas::firstThree};
}

} // namespace

QList<ReportStyle> styles()
{
    // The sales styles share one statement and differ in the Cls_Business method; the discount
    // styles share the method and differ in the statement, per day or per invoice.
    return {style(kSalesA, &Cls_Business::rpt_DailySaleProfitReportA, S::salesByGroup),
            style(kSalesB, &Cls_Business::rpt_DailySaleProfitReport, S::salesByGroup),
            style(kDiscountA, &Cls_Business::rpt_AccountWiseComparisonReport, S::discountByDay),
            style(kDiscountB, &Cls_Business::rpt_AccountWiseComparisonReport, S::discountByInvoice),
            style(kCashSummary, &Cls_Business::rpt_SummaryReport, S::dailyCash)};
}

QString captionNote(const ReportCriteria &c)
{
    // The numbers come from the constants in DailySalesStatements, so the note follows a change
    // made there.
    if (c.style != kCashSummary) return QString();
    // The summary reads fixed accounts of the chart: the reader is told
    // which, so that a chart numbered otherwise is not read as no cash.
    return QStringLiteral("Cash Received A/C %1, ADM Bills A/C %2, PM Purchases A/C %3, Paid Bills: parties' accounts")
        .arg(S::kCashReceivedAccount)
        .arg(S::kADMBillAccount)
        .arg(S::kPMPurchaseAccount);
}

} // namespace DailySalesReports
