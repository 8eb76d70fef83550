#pragma once
// Books of a pharmacy counter for the tests that put the saving roads under
// faults: the sale books (session 1 current, every posting account set in the
// settings record, working date 10-Mar-2026), three products with twelve-digit
// codes and plenty of opening stock, the customer CITY HOSPITAL (120002) and
// the supplier CITY TRADERS (210001).
// The settings live in the books, so that every workstation started on them
// reads them as the program does at log-in.
//
//   auto books = ShopBooks::fresh();                 // the test's own process
//   ShopBooks::startWorkstation();                   // a child, on its own connection

#include "TestDb.h"

#include <QList>

namespace ShopBooks {

std::unique_ptr<DbConnection> fresh();
// The settings, session and working date of the books now open, as the log-in
// loads them, with the computer's clock on the working date.
void startWorkstation();
// The books above with a clerk's day of trade on 09-Mar-2026 (a working day
// of its own) and another on the working date; at least `perDay` saves a day.
std::unique_ptr<DbConnection> withTwoDaysOfTrade(int perDay = 12);
// A unit, a product group and a category, which the product editors stand on.
void addProductGroundwork(DbConnection &db);

} // namespace ShopBooks
