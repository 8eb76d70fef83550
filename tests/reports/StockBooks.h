#pragma once
// Books for the stock reports, on the cash reports' books (session 1 "2026",
// working date 15 December 2026): a second session "2027" carried forward
// from the first, and four products in one group, with purchases, sales, a
// return, a stock journal and a panel bill:
//
//                     opening      1-Dec      5-Dec     10-Dec     12-Dec      20-Dec
//   PANADOL  2.50    100 / 250   +50 /130   -30 /120    +2 /8 r               -10 /40
//   BRUFEN   4.00     20 /  80              -5 / 30               +3 /12 j    -2 /14 panel
//   SURBEX   1.25                +10 / 13                         -15 /18.75 j
//   ZERODOL  3.00
//
// (quantity / amount; unit cost after the title). Session 2027 opens with
// the 2026 closing (PANADOL 112 / 228, BRUFEN 16 / 48, SURBEX -5 / -5.75)
// and sells 12 PANADOL for 48 on 10-Jan-2027.

#include "CashBooks.h"

#include <QDate>
#include <QList>
#include <QString>

namespace StockBooks {

enum Product : qint64 { Panadol = 1, Brufen = 2, Surbex = 3, Zerodol = 4 };

struct Line
{
    qint64 product;
    QString quantity;   // below 0: a stock-out row of a stock journal
    QString rate;
    QDate expiry = {};
};

std::unique_ptr<DbConnection> fresh();
// The group the products stand in.
int medicines();

// A product of the group; the key it was given.
qint64 product(const QString &code, const QString &title, const QString &unitCost, const QString &reOrder = QStringLiteral("0"),
               const QString &brand = {});
// A document with its lines and a stock row for each, as the entry screens
// write them (a panel bill's rows are "SALES" rows under the bill's key).
qint64 document(const QString &type, const QDate &date, const QList<Line> &lines, int sessionID = 1);
void opening(qint64 product, int sessionID, const QString &quantity, const QString &amount);

// The criteria of the all products stock report at its first opening (the
// group chosen, unless `group` is false: a test's data rows come before its books),
// with a style and a range.
ReportCriteria criteria(const QString &style, const QDate &from, const QDate &to, bool group = true);

} // namespace StockBooks
