#pragma once
// The statements of the purchase analysis and products information windows,
// each giving its template's record fields in the template's order; every
// value is bound. Stock figures come from the stock position
// (StockPositionQuery), the expiry of the stock on hand from the expiry
// allocation of this run (ExpiryAllocation).

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

#include <QString>

namespace ProductReportStatements {

// Which products the purchase figures are listed for.
enum class PurchaseFiguresOf {
    Bought,            // the products bought within the range, with stock in the session
    MarkedForOrder,    // every product marked for re-ordering, bought or not
};

// Per product bought in the current session within the range: its last
// purchase (supplier, quantity, rate), the smallest and largest purchase
// quantity and rate, and its stock in, out and available in that session.
// The buyer's order list asks the same of every product marked for
// re-ordering: one never bought prints without a supplier and with zeros.
BoundStatement purchaseFigures(const ReportCriteria &c, PurchaseFiguresOf of);
BoundStatement purchaseAnalysis(const ReportCriteria &c);
// Per product the stock type keeps: the position valued at unit cost, and
// the latest expiry of the stock on hand that falls within the range (none
// when no piece of it expires there). Reads the allocation of this run.
BoundStatement expiryStockList(const ReportCriteria &c);

// The products information styles, by "Opt_Code" / "Opt_Title":
// A groups with their categories and products, B code, title and sale
// price, C with unit and the three prices, D one label per product, or the
// number of labels "txt_Counter" asks for of one chosen product.
BoundStatement productsByGroup(const ReportCriteria &c);
BoundStatement productPrices(const ReportCriteria &c);
BoundStatement productsInformation(const ReportCriteria &c);
BoundStatement productLabels(const ReportCriteria &c);

// The number the label count box begins with (blanks before it skipped);
// 0 when it begins with none.
int labelCount(const QString &text);
// The most labels of one product one run prints.
inline constexpr int kMostLabels = 1000;

} // namespace ProductReportStatements
