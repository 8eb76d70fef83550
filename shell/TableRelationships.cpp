/*
 * Answers whether a key is still referred to, from rows that name the referring columns. The rows
 * for the key's table are read first, each name is checked against the database, and then one
 * count is run per reference. The messages of those that find something are joined into the
 * answer.
 */
#include "TableRelationships.h"

#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// A referring table and column that the books really have. The rows are
// typed in by whoever installs the system; a name that is not a table and
// column of this database never becomes part of a statement.
bool isKnownColumn(const DbConnection &db, const QString &table, const QString &column)
{
    if (!isPlainIdentifier(table) || !isPlainIdentifier(column)) return false;
    if (!db.tableExists(table)) return false;
    const QStringList columns = db.columnsOf(table);
    return columns.contains(column, Qt::CaseInsensitive);
}

} // namespace

QString TableRelationshipMessages(const QString &tableName, const QString &keyColumn, qint64 key)
{
    QString text;
    const DbConnection *db = DbConnection::current();
    // An empty answer means that nothing refers to the key, so a missing connection must throw
    // instead.
    if (!db) throw DbError(QStringLiteral("There is no open connection to the books."));

    // Both sides are put in upper case: a row written GEN_GROUPINFO is found for gen_GroupInfo.
    QSqlQuery rows = db->exec(QStringLiteral("SELECT ForeignTableName, ForeignKey, ErrorMessage FROM TableRelationships"
                                             " WHERE upper(TableName) = ? AND upper(PrimaryKey) = ?"
                                             " ORDER BY RelationshipID"),
                              {tableName.toUpper(), keyColumn.toUpper()});
    struct Reference { QString table, column, message; };
    QList<Reference> references;
    while (rows.next())
        references.append({rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(),
                           rows.value(2).toString()});

    for (const Reference &r : references) {
        if (!isKnownColumn(*db, r.table, r.column)) {
            qWarning("TableRelationships names %s.%s, which this database does not have; the row is passed over.",
                     qPrintable(r.table), qPrintable(r.column));
            continue;
        }
        // Names can't be bound as parameters, so they go into the text, only after the check
        // above; the key is bound.
        const qint64 count = db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.table, r.column),
                                        {key}).toLongLong();
        // Three referring rows still give one message. The line break alone makes the answer
        // non-empty, even where the message is blank.
        if (count > 0) text += QStringLiteral("\r\n") + r.message;
    }
    return text;
}
