#pragma once
// The statements of the all products stock report, one per layout, each
// giving its template's record fields in the template's order. All but the
// gross profit read the stock position (StockPositionQuery); the stock type
// ("Cbo_Type") filters on the closing quantity, the rate list ("Cbo_Rate")
// chooses how the stock value layouts value the stock:
//
//   "Last Purchase Rate"  the closing stock at the product's unit cost, in
//                         OpeningAmount; InAmount and OutAmount 0
//   "Avergae Rate"        the stock ledger's own amounts: opening value,
//                         in and out amounts at the documents' rates
//
// Either way OpeningAmount + InAmount - OutAmount is the closing value.

#include "ReportCriteria.h"

#include "core/Money.h"

#include "platform/db/BoundStatement.h"

namespace StockReportStatements {

// Stock Report A: code, title, unit, opening, value, in, out, amounts, scale.
BoundStatement BuildStockValueQuery(const ReportCriteria &c);
// Stock Reports B and C: code, "title - code", unit, opening, in, out.
BoundStatement BuildStockMovementQuery(const ReportCriteria &c);
// Stock Report D: stock A's first nine columns, every value at unit cost.
BoundStatement stockValueAtUnitCost(const ReportCriteria &c);
// Indent and re-order: stock A's columns, re-order level and purchase price,
// of the products whose closing stock is below a re-order level above 0.
BoundStatement BuildReOrderQuery(const ReportCriteria &c);
// Gross profit of the sales less their returns, per product, at unit cost:
// every sale, or the sales of panel bills alone.
BoundStatement BuildGrossProfitQuery(const ReportCriteria &c);
BoundStatement grossProfitPanel(const ReportCriteria &c);

// The product ledger: every document line of the chosen product in date
// order, with the quantities that came in and went out, or their values
// when "Chk_WithAmount" is ticked.
BoundStatement productLedger(const ReportCriteria &c);
// What the ledger opens with: the product's stock before From (its value in
// amount mode), by the stock position's own rules, so that a ledger with no
// session chosen opens with the books' stock, not a session's. On the
// process's connection.
Money productLedgerOpening(const ReportCriteria &c);

} // namespace StockReportStatements
