#pragma once
// The day-end styles of the purchases and sales summary window: what sold
// per product group and what it cost, the special discounts given per day
// or per invoice, and the daily cash of the ledger on the shop's fixed cash
// accounts. Each is a statement over the window's criteria, every value bound.
//
//   ReportCriteria c;  c.from = 01-Dec-2026; c.to = 15-Dec-2026;
//   DailySalesStatements::salesByGroup(c)
//     -> GroupTitle, SaleAmount, PurchaseAmount: one row per group (and
//        per discount and cost rate its lines were sold at)

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

#include <QString>

namespace DailySalesStatements {

// The "Purchase View" box of the window.
inline const QString kPurchaseView = QStringLiteral("chK_Purchase");

// The fixed accounts of the daily cash summary, as the chart of the shop
// and the summary's template know them.
inline constexpr qint64 kCashReceivedAccount = 130002;
inline constexpr qint64 kADMBillAccount = 420001;
inline constexpr qint64 kPMPurchaseAccount = 420002;

// Sales per product group (per category with a unit chosen) from the sale
// lines, or from the daily sale summary when the settings say so.
BoundStatement salesByGroup(const ReportCriteria &c);
// Special discounts of the sales invoices: per day, per invoice.
BoundStatement discountByDay(const ReportCriteria &c);
BoundStatement discountByInvoice(const ReportCriteria &c);
// Per voucher date: the cash received and the bills and purchases paid.
BoundStatement dailyCash(const ReportCriteria &c);

} // namespace DailySalesStatements
