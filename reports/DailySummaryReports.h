#pragma once
// "Purchases And Sales Summary Report" (frm_rpt_ZozaVurovoReport), declared
// for the report criteria form: the day-end figures of a period in one
// window, a style each. "Purchase View" turns the sales styles to the
// purchases (or to the unit sales), "Decimal :" sets the figures' decimals
// of "Summary Report 2".

#include "ReportDeclaration.h"

namespace DailySummaryReports {

const ReportWindowDeclaration &purchasesAndSales();

// The report's title for a style and the state of "Purchase View".
QString titleOf(const QString &style, bool purchaseView);

} // namespace DailySummaryReports
