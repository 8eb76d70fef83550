/*
 * Declares one report window that gathers the day-end styles and the cash summary with its two
 * sub-reports, and finds the title for the chosen style. The declaration is built on first use and
 * holds callbacks, so the purchase box is read from the criteria when a report runs, not when the
 * window is described. For the summary that box decides three things: the main statement, the swap
 * of the sub-reports and the title.
 */
#include "DailySummaryReports.h"

#include "DailySalesReports.h"
#include "DailySalesStatements.h"
#include "DailySummaryStatements.h"

#include <QHash>
#include <QPair>

namespace DailySummaryReports {

namespace S = DailySummaryStatements;

namespace {

using DailySalesStatements::kPurchaseView;
// Both a key of the title table and the text of the summary style; if the two differed, the title
// lookup would find nothing.
const QString kSummary2 = QStringLiteral("Summary Report 2");

// The sub-reports each take one text and one amount: the party credits go
// to the one that takes them in the sales view, the account totals to the
// other, and the purchase view swaps them.
ReportStatementFn sideDataSet(bool inSales)
{
    return [inSales](const ReportCriteria &c) {
        // With inSales true and the box clear, false == true fails and the party credits are read;
        // ticked, the account totals are. With inSales false it is the reverse, so the two
        // sub-reports do not show the same set in one run.
        return c.isTicked(kPurchaseView) == inSales ? S::BuildAccountTotalsQuery(c) : S::BuildPartyCreditQuery(c);
    };
}

} // namespace

QString titleOf(const QString &style, bool purchaseView)
{
    static const QHash<QString, QPair<QString, QString>> titles{
        {QStringLiteral("Sales Report A"), {QStringLiteral("Daily Sales Summary Report"), QStringLiteral("Daily Unit Sales Summary Report")}},
        {QStringLiteral("Sales Report B"), {QStringLiteral("Daily Sales Summary Report"), QStringLiteral("Daily Unit Sales Summary Report")}},
        {QStringLiteral("Discount Report A"),
         {QStringLiteral("Sales Discount Summary Report"), QStringLiteral("Unit Sales Discount Summary Report")}},
        {QStringLiteral("Discount Report B"),
         {QStringLiteral("Sales Discount Detail Report"), QStringLiteral("Unit Sales Discount Detail Report")}},
        {QStringLiteral("Summary Report 1"), {QStringLiteral("Summary Report"), QStringLiteral("Summary Report")}},
        {kSummary2, {QStringLiteral("Sales Summary Report"), QStringLiteral("Purchases Summary Report")}},
    };
    // A style the table lacks yields a pair of null strings, hence an empty title rather than an
    // error.
    const auto t = titles.value(style);
    return purchaseView ? t.second : t.first;
}

const ReportWindowDeclaration &purchasesAndSales()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_ZozaVurovoReport");
        d.caption = QStringLiteral(" Purchases And Sales Summary Report");
        d.heading = QStringLiteral("Purchases And Sales Summary Report");
        ReportCriterion purchase = ReportCriterion::check(kPurchaseView, QStringLiteral("Purchase View"));
        purchase.row = 1;
        ReportCriterion decimals = ReportCriterion::decimals();
        decimals.row = 1;
        d.criteria = {ReportCriterion::session(), ReportCriterion::businessUnit(), ReportCriterion::dates(), purchase, decimals};
        ReportStyle summary;
        summary.text = kSummary2;
        summary.method = &Cls_Business::rpt_VariZivovReport;
        summary.statement = S::partyCash;
        summary.subreports = {{QStringLiteral("Sub_Income.rpt - 01"), sideDataSet(true)},
                              {QStringLiteral("Sub_Income.rpt"), sideDataSet(false)}};
        summary.formulas = [](const ReportContext &x) {
            return QVariantList{x.criteria.companyName, x.caption, x.criteria.letterHeadFooter, QString::number(x.criteria.decimals)};
        };
        // The day-end styles come first, as the style list shows them.
        d.styles = DailySalesReports::styles();
        d.styles << summary;
        d.captionNote = DailySalesReports::captionNote;
        // The day-end styles take their titles here too, so the text of a style needs a key in
        // titleOf.
        d.title = [](const ReportCriteria &c) { return titleOf(c.style, c.isTicked(kPurchaseView)); };
        d.oneDateCaption = QStringLiteral(" As On Date : ");
        return d;
    }();
    return d;
}

} // namespace DailySummaryReports
