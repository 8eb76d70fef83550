#pragma once
// The daily sale summary: for every sales date, what the day's sales fetched
// and what the goods cost, kept apart for product group 1 (the "B" side of
// the window) and for every other group (the "S" side), one row each:
//
//   ProfitDate   GroupID   Sale      Purchase
//   09-Mar-2026  1         1250.00    980.00
//   09-Mar-2026  2          310.50    240.25
//
// A sale line counts its quantity at the rate sold (DiscRate) and at its
// cost (CostRate); a line sold at no discount rate (DiscRate 0) counts the
// amount it was stored with. A date keeps one pair of rows: storing a date
// again replaces its pair, so the daily sales report never adds a day twice.

#include "RepairOutcome.h"
#include "core/Money.h"

#include <QDate>

class DbConnection;

namespace DailySaleSummary {

struct Totals
{
    Money saleB, purchaseB;   // product group 1
    Money saleS, purchaseS;   // every other group
};

// The sales ("SALES") of the date, of one session or (0) of every session.
Totals sumDay(DbConnection &db, const QDate &day, int sessionID);

// Replaces the date's pair of rows with these totals.
RepairOutcome SaveDailySaleSummary(DbConnection &db, const QDate &day, const Totals &totals);

// Writes the pair of every sales date of the session, replacing what those
// dates held; `changed` counts the dates. Progress is told once per date.
RepairOutcome RebuildDailySaleSummary(DbConnection &db, int sessionID, const RepairProgress &progress = {});

// A whole number, a half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
Money roundedToWhole(const Money &amount);

} // namespace DailySaleSummary
