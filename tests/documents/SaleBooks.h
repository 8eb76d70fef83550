#pragma once
// Books for the sale screens: the posting books (session 1 current, every
// account set, working date 10-Mar-2026 with its working-day row), one
// salesman, a customer with an account of its own, and products with the
// four prices the sale screens read (and a purchase writes back).
//
//   SaleBooks::fresh();
//   const qint64 panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"});
//   SaleBooks::opening(panadol, "10");

#include "TestDb.h"
#include "core/Money.h"
#include "documents/DocumentRecords.h"

#include <QList>

namespace SaleBooks {

constexpr qint64 Customer = 120002;   // the customer's code and account

std::unique_ptr<DbConnection> fresh();
// Prices in the order UnitPrice, UnitPrice2, SalePrice, SalePrice2.
qint64 product(const QString &code, const QString &title, const QList<const char *> &prices, const char *scale = "0");
void opening(qint64 productID, const char *quantity);
qint64 customer();   // "CITY HOSPITAL", code and account 120002
Money stock(qint64 productID);
// A product's prices as "UnitPrice UnitPrice2 SalePrice SalePrice2 DisplayInOrder", plainly written.
QString prices(qint64 productID);
// A document of the party on the working date, numbered 1 as proposed ("SV.No. 1"), of these lines.
DocumentDraft entry(const DocumentKind &kind, const QVariant &party, QList<ShownLine> lines);
// A counter line of the product at a price level, as the board fills it in.
ShownLine counterLine(qint64 productID, const Money &quantity, const DocumentRules::LevelPrice &price);
// The entry line as the kind's board proposes the product at a price level
// ("" the board's own), before the clerk types a figure: no last rate, no
// average, no supplier's rate on these books.
LineEntry proposedLine(const DocumentKind &kind, qint64 productID, const QString &level = QString());

} // namespace SaleBooks
