#pragma once
// Where a record-browsing window stands in its list: the record shown, its
// place in the list, how many rows the list holds and its smallest and
// greatest keys. NavigateRecord reads and rewrites it on every move.
//
//   list of vouchers 3, 7, 9, record 7 shown:
//     Position 2, ListCount 3, MinKey 3, MaxKey 9, CurrentKey 7
//
// All numbers are 0 before the first move and after a move over an empty list.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The moves a window asks for; any other (positive) value is a key.
enum NavigationMode : qint64 {
    Newest = 0,
    First = -1,
    Previous = -2,
    Next = -3,
    Last = -4,
};

struct NavigationState
{
    // The list restricted to the chosen record, held as a snapshot of rows.
    // Its first row is the record the window shows; empty when none was found.
    QList<QSqlRecord> ResultSet;
    qint64 Position = 0;
    qint64 ListCount = 0;
    qint64 MaxKey = 0;
    qint64 MinKey = 0;
    qint64 CurrentKey = 0;
    // Rows of the table under the list's own condition (without the sub-query).
    qint64 TableCount = 0;
    // The list statement the count and bounds above were read for: a record
    // saved beyond the greatest key is added to them without counting the
    // list again (NavigateToKey).
    QString CountedSql;
    QVariantList CountedParams;

    bool hasRecord() const { return !ResultSet.isEmpty(); }
    // The record shown; an empty record when there is none.
    QSqlRecord record() const { return ResultSet.isEmpty() ? QSqlRecord() : ResultSet.first(); }
    // A column of the record shown, found by name in any letter case.
    QVariant value(const QString &column) const { return record().value(column); }
};
