#pragma once
// A running number kept in one column of a table: voucher numbers, the codes
// of master-data rows, document numbers. The next number is the highest one
// already there plus one; gaps are not filled, and deleting the highest row
// gives its number out again.
//
//   Voucher, VoucherNo, prefix "JV-", per session   JV-1, JV-2, JV-7 -> 8
//   gen_RegionInfo, RegionCode                        1, 2, 3          -> 4
//
// A number may be shown while the operator types (next() only reads). The
// number a row is saved under is taken inside the saving transaction with
// take(), which holds the series until that transaction ends, so that two
// workstations saving at the same moment never write the same number.

#include <QString>
#include <QVariant>

class DbConnection;

struct NumberSeries
{
    QString table;
    QString column;
    // Numbers kept as text after this prefix ("JV-8"); empty for a column of
    // plain numbers. The prefix is compared exactly, letter case included.
    QString prefix;
    // The series starts again at 1 in every session; empty for one series over
    // the whole table.
    QString sessionColumn;

    // What lockSeries holds for the series in a session (the session is
    // ignored without a session column). Work that must not overlap a new
    // number of the series (a duplicate check, say) holds the same key.
    QString lockKey(const QVariant &session = {}) const;

    // The next number, read and not reserved; 1 for an empty series. In a
    // prefixed series, texts after the prefix that are not all digits (or
    // longer than 18 digits) are passed over.
    qint64 next(const DbConnection &db, const QVariant &session = {}) const;

    // The same, for the row about to be written: locks the series for the rest
    // of the open transaction. Throws DbError outside a transaction.
    qint64 take(const DbConnection &db, const QVariant &session = {}) const;
};
