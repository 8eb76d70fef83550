#pragma once
// The books' own proof: every rule that must hold however a save ended, read
// back from the tables. A saved document or voucher is either wholly there
// or not there at all:
//
//   voucher SV-12   Dr 120001  875.50        every voucher balances
//                   Cr 410001  875.50
//   sale 12         2 lines -> 2 stock rows  every stock line has its row, of
//                                            its product, date and session
//                   AccountVoucherID -> SV-12 and its vouchers exist, of its date
//
// a sale line's amount is its quantity at its rates within their own
// rounding, no bill of the walk-in customer is marked paid short of its net,
// and nothing outlives its document, no voucher line, stock row or document
// names an account, product or party that the books no longer hold, no
// counter sale of the walk-in customer in a closed session still waits for
// its day's voucher, no sale of another party shares the day's cash-sales
// voucher, a day's cash-sales voucher names its own day in its remarks, a day's kept sale summary says what its lines say, no number of a series is given twice in a session, the
// session's trial balance nets to zero, the day totals the books keep of each
// account equal its lines and, on SQLite, the file itself is sound. A sale of
// nothing to pay keeps its sales voucher without lines, as it is posted. The
// checker only reads, and reads one moment of the books, so it may run while
// the shop works: what other workstations save meanwhile is neither seen nor
// held back.

#include <QList>
#include <QString>

class DbConnection;

namespace BooksChecker {

struct Violation
{
    QString rule;     // which rule, in a word: "unbalanced voucher", "orphan stock row" ...
    QString detail;   // which record, in the books' own numbers
};

// Every violation found; an empty list is clean books.
QList<Violation> check(DbConnection &db);

// One line per violation, for the log or the terminal.
QString report(const QList<Violation> &violations);

} // namespace BooksChecker
