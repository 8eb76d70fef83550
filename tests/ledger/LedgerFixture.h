#pragma once
// Small books for the ledger's tests: the ledger, the chart and the sessions
// as the program makes them, the ledger views, and the least of the master
// data and documents that the ledger reads (business units, parties, products,
// document headers and lines), with only the columns the ledger touches.
//
// A test states its books in a few lines:
//   LedgerFixture::opening(1, 110001, "500");
//   LedgerFixture::voucher("JV-1", {2026, 3, 1}, 1, {{110001, "-200"}, {400001, "200"}});

#include "TestDb.h"
#include "core/Money.h"

#include <QDate>
#include <QList>
#include <utility>

namespace LedgerFixture {

// New books with the starting chart, made current.
std::unique_ptr<DbConnection> fresh();

// A line as the posting classes pass it: positive is a credit, otherwise a debit.
using Line = std::pair<qint64, const char *>;

void account(qint64 no, const QString &title, const QString &type, const QString &nature, qint64 parent, int level);
void opening(int sessionID, qint64 accountNo, const char *amount);
qint64 voucher(const QString &voucherNo, const QDate &date, int sessionID, const QList<Line> &lines,
               int businessUnitID = 1, int readOnly = 0);
void session(int sessionID, const QString &title, const QDate &from, const QDate &to, bool current);

} // namespace LedgerFixture
