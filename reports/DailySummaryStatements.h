#pragma once
// The purchases and sales summary's "Summary Report 2": the cash of the
// period's sales (or, with "chK_Purchase" ticked, purchases) party by party
// and day by day, the totals of the sales (purchase) and expense accounts,
// and what each party left unpaid with the period's discount. All three
// read the documents of the chosen session, unit and dates.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

namespace DailySummaryStatements {

// PartyTitle, NetCashSales: the cash of one party on one day, shown as paid
// out (below 0) in the sales view; only days whose cash is above 0.
BoundStatement partyCash(const ReportCriteria &c);
// AccountTitle, NetIncome: the sales (purchase) account's title with the
// documents' total, then the expense account's with their expense; an
// account not set or not in the chart, or a total of 0, gives no row.
BoundStatement BuildAccountTotalsQuery(const ReportCriteria &c);
// PartyTitle, NetPartyCredit: gross less discount less cash of one party on
// one day where that is above 0, then the discount account's title with
// the period's invoice discount.
BoundStatement BuildPartyCreditQuery(const ReportCriteria &c);

} // namespace DailySummaryStatements
