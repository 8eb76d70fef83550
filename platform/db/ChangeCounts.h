#pragma once
// A count of the writes to each watched table, kept by the database itself:
// every insert, update or delete of a watched table adds one to its row of
// sys_ChangeCounts inside the writer's own transaction. Writers to one table
// thus queue on its count row and the committed counts rise in the order the
// writes were committed, on every workstation. A reader that reads a count
// before reading the table holds rows at least as new as that count; while
// the count stays the same, what it read still stands.
//
// PostgreSQL counts once per transaction, SQLite once per row: a count only
// says "changed" or "not changed", never by how much. Either way a write
// costs the same however many writes its transaction has made before it.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;

class ChangeCounts
{
public:
    // Makes the table of counts (and, on PostgreSQL, the function the
    // triggers share) unless the books already have it.
    static void createTable(DbConnection &db);
    // Counts every write to `table` from now on.
    static void watch(DbConnection &db, const QString &table);

    // The counts of the tables, in their order. False when one of them is not
    // counted (older books, or a table nobody watches): the caller can then
    // trust nothing it read earlier.
    static bool read(const DbConnection &db, const QStringList &tables, QList<qint64> *counts);

    // Every count of the books, by table.
    static QHash<QString, qint64> all(const DbConnection &db);
    // After the books were replaced wholesale (a restore): each count moves
    // past both what it was before and what the replacement brought, so that
    // no workstation takes rows read before for rows of the new books.
    static void moveOn(const DbConnection &db, const QHash<QString, qint64> &before);
};
