#pragma once
// The one stock position of the stock reports: for every product the
// criteria choose, the stock on hand at the start of From, what came in and
// went out within the range, and what is left, as quantities and as values
// at the documents' own rates. Every stock figure of the stock reports comes
// from here, so one report never disagrees with another, nor with the
// stock shown on the entry screens (GetStockQty, GetStockValue).
//
//   session 2026 opens 10 (value 50); +5 on 3-Dec, -2 on 10-Dec, -1 on 20-Dec
//   From 10-Dec To 15-Dec   ->  OpeningQty 15, StockIn 0, StockOut 2, ClosingQty 13
//
// A session chosen: its opening stock and its stock rows. No session chosen:
// the books as a whole, that is the first session's opening stock and the
// stock rows of every session; a later session's opening is the earlier
// one's closing carried forward, so it is not counted a second time.
//
// The rows before From always join the opening (none exist before a
// session's first day), the range follows the report family's rule (both
// dates: between them; From alone: that day; no From: every row, and the
// opening is the session's opening alone).

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

#include <QString>

namespace StockPositionQuery {

// The stock filter of "Stock Type", on the closing quantity.
enum class StockFilter {
    None,        // every product
    Available,   // "Available Stock": anything but nothing, short stock included
    Positive,    // "+Ve Stock"
    Negative,    // "-Ve Stock"
    Zero,        // "Zero Stock"
};
StockFilter filterOf(const QString &stockType);

// The criteria the positions read: the session, the dates, and the product
// conditions dbc_Group, dbc_Category, dbc_Product, dbc_Brand when chosen.
//
// A table with one row per product, with the columns
//   ProductID, ProductCode, ProductTitle, UnitTitle, Scale, ReOrder,
//   UnitPrice, UnitPrice2, OpeningQty, OpeningValue, StockIn, StockOut,
//   InAmount, OutAmount, ClosingQty, ClosingValue
// to be selected from as a derived table. Each product's figures are read
// from its own rows, so a caller that lists the products in the order given
// as productOrder (over the products "p": ProductTitle, ProductCode,
// ProductID) has its first rows while the later ones are still summed.
BoundStatement positions(const ReportCriteria &c, const QString &productOrder = {});

// What the shop holds today: the current session from its first working day
// (the days before it count as opening) up to the working date, whatever
// session or date a screen shows.
ReportCriteria onHandToday();

// `columns` over the positions (named "sp"), the products the filter and
// `condition` (over sp, no bound value) keep, by title or by the products'
// own columns given as `order`.
BoundStatement select(const ReportCriteria &c, const QString &columns, StockFilter filter,
                      const QString &condition = {}, const QString &order = QStringLiteral("sp.ProductTitle, sp.ProductID"));

} // namespace StockPositionQuery
