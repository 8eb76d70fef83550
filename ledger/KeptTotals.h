#pragma once
// Each account's debits and credits per day, session and business unit, kept
// by the database itself beside the voucher lines, so that an opening or a
// period's sums read a few hundred rows a year instead of every line:
//
//   vouchers of 10-Jan, unit 1:   Dr 110001  500.00   Cr 410001  500.00
//                                 Dr 110001  250.25   Cr 120007  250.25
//   kept:  session 7, 10-Jan, 110001, unit 1:  Debit 750.25, Credit 0, 2 lines
//
// The same sums are kept by month, for the reads of a whole year.
//
// The database's triggers keep them in the same transaction as the lines,
// whatever road writes, moves or deletes a line or re-dates its voucher
// (a save, a repair, a transfer, a restore), so no code of the program keeps
// them by hand. The amounts are counted in ten-thousandths as whole numbers:
// SQLite keeps NUMERIC as floating point, and a running total kept that way
// would drift from the lines' own sum by a fraction after a few hundred
// thousand additions; a whole number never does.
//
// On PostgreSQL each statement's change is first noted in a table of its own
// transaction and folded into the totals when the transaction commits, one
// transaction at a time: two workstations posting to the same accounts in
// different orders would otherwise each hold a total the other waits for.
// Until then the view adds the notes of the transaction itself, so a reader
// inside a saving transaction sees its own lines counted.
//
// Readers read the view vw_AccountDayTotals; amounts are AmountColumn/10000.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class DbConnection;
class SqlDialect;

namespace KeptTotals {

// The view readers read: SessionID, TotalDate, AccountNo, BusinessUnitID
// (0 for a voucher without one), DebitUnits, CreditUnits, Lines.
QString view();

// "SUM(t.DebitUnits) / 10000.0": an amount summed from the units of alias.
QString sumOf(const QString &unitsColumn);

// The totals of a period as one source with the view's columns, read by
// the month wherever no boundary cuts the month and by the day where one
// does: a year of 1,000 accounts is 12,000 rows, not 300,000. Every date
// the reader compares TotalDate with (From, the day after To) is a boundary;
// TotalDate of a month's row is its first day. Its values are appended to
// params, in the order of the text.
struct Period
{
    QList<QDate> boundaries;
    QDate last;                         // no total after it, when valid
    std::optional<int> session;         // that session's only, when set
    std::optional<int> unit;            // that unit's only, when set
};
// On PostgreSQL the notes of a transaction still open are read too; SQLite's
// triggers add to the totals at once and keep none.
QString periodSource(const Period &period, const SqlDialect &dialect, QVariantList *params);

// Makes the tables, the triggers and the view, and builds the totals from
// the lines already in the books. Runs inside the schema step's transaction.
void install(DbConnection &db);

// Builds the totals afresh from the lines, inside the caller's transaction:
// after a restore has replaced every table at once.
void rebuild(DbConnection &db);

} // namespace KeptTotals
