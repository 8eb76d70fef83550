#pragma once
// Many rows of one table written as few statements, each row's values bound:
//
//   INSERT INTO t (a, b, c) VALUES (?, ?, ?), (?, ?, ?), ...
//
// A 20-line sale is one statement where it was twenty; its rows take their
// keys in the order they are given, as one statement each would have. A
// statement holds at most kRowsAtOnce rows, so that the texts the connection
// keeps prepared stay few whatever a document's length.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DbConnection;

namespace RowsInsert {

constexpr int kRowsAtOnce = 32;

// The statement for `rows` rows of the columns.
QString statement(const QString &table, const QStringList &columns, int rows);

// Writes the rows in their order, inside the caller's transaction; each row
// holds one value per column. Database errors reach the caller.
void insert(DbConnection &db, const QString &table, const QStringList &columns, const QList<QVariantList> &rows);

} // namespace RowsInsert
