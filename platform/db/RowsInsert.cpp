/*
 * Turns a list of rows into multi-row INSERTs: insert() slices the list, asks statement() for a
 * text with one question mark per value, and binds the slice's values flattened row by row, in the
 * same order as the marks.
 */
#include "RowsInsert.h"
// Writes: its caller's table (each call names it).

#include "DbConnection.h"

namespace RowsInsert {

QString statement(const QString &table, const QStringList &columns, int rows)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList values;
    for (int i = 0; i < rows; ++i) values << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

void insert(DbConnection &db, const QString &table, const QStringList &columns, const QList<QVariantList> &rows)
{
    // 70 rows go out as slices of 32, 32 and 6, which need two different texts; an empty list runs
    // nothing.
    for (qsizetype from = 0; from < rows.size(); from += kRowsAtOnce) {
        const qsizetype n = std::min<qsizetype>(kRowsAtOnce, rows.size() - from);
        QVariantList values;
        values.reserve(n * columns.size());
        for (qsizetype r = from; r < from + n; ++r) {
            Q_ASSERT(rows.at(r).size() == columns.size());
            values += rows.at(r);
        }
        db.exec(statement(table, columns, int(n)), values);
    }
}

} // namespace RowsInsert
