#pragma once
// The cost of the goods a sale takes out of the shop (or a sales return
// brings back), as two lines of the sale's own voucher: the purchase account
// on one side and the cost-of-goods-sold account on the other.
//
//   2 units at a unit cost of 4.50, 1 unit without a cost sold at 7.25
//     total 0 + 2 x 4.50 = 9.00, then 9.00 + 1 x 7.25 = 16.25
//   "SV": purchase account Cr 16.25, cost of goods sold Dr 16.25
//   "SR": purchase account Dr 16.25, cost of goods sold Cr 16.25
//
// Goods are costed at the product's unit cost, or at the rate they were sold
// at when the product has none. The total is rounded to two decimals, half to
// even, after every product and rate.

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>

// The lines of one document (by its key) go into the voucher `voucherID`.
// False, writing nothing, when there is nothing to cost (no lines, or a total
// of 0 or less). A kind other than "SV" or "SR" (compared exactly) writes no
// line and answers true. The caller checks the setting and both accounts.
bool PostCostOfGoodsSold(qint64 salesID, qint64 voucherID, const QString &remarks, const QString &kind);

// The same for every document of the walk-in customer (CashPartyID) dated
// `day`, whatever its type: the day's cash-sales posting.
bool PostCostOfGoodsSold(const QDate &day, qint64 voucherID, const QString &remarks, const QString &kind);

// The same for the given documents together: the sales of one session and
// business unit that a day's posting puts in one voucher.
bool PostCostOfGoodsSold(const QList<qint64> &salesIDs, qint64 voucherID, const QString &remarks, const QString &kind);

// The product's unit cost (UnitPrice2) rounded to two decimals, half to even;
// 0 when the product or its cost is missing.
Money GetProductUnitCost(qint64 productID);
