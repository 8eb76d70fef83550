/*
 * Runs the key resync where the dialect has a statement for it, and writes the delete guard's rows
 * one by one.
 */
#include "SchemaSeed.h"

#include "DbConnection.h"

namespace SchemaSeed {

void resyncIdentity(DbConnection &db, const QString &table, const QString &keyColumn)
{
    const QString sql = db.dialect().resyncIdentity(table, keyColumn);
    if (!sql.isEmpty())
        db.exec(sql);
}

void addTableReferences(DbConnection &db, const QList<TableReference> &references)
{
    // Only the referenced names are folded: "Parties" is stored as "PARTIES", while the referring
    // table and column keep their case.
    for (const TableReference &r : references)
        db.exec(QStringLiteral("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey, ErrorMessage) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {r.referencedTable.toUpper(), r.referencedKey.toUpper(), r.referringTable, r.referringColumn, r.message});
}

} // namespace SchemaSeed
