#pragma once
// Helpers for the starting data that schema steps put into a new database.

#include <QList>
#include <QString>

class DbConnection;

namespace SchemaSeed {

// After rows were inserted with explicit keys (the fixed regions, party 1 …),
// lets the next key the database generates follow the highest one.
void resyncIdentity(DbConnection &db, const QString &table, const QString &keyColumn);

// One line of the delete guard's table: rows of `referringTable` hold keys of
// `referencedTable` in `referringColumn`; `message` is what the user reads
// when a delete is refused because of them.
struct TableReference
{
    QString referencedTable;
    QString referencedKey;
    QString referringTable;
    QString referringColumn;
    QString message;
};

// Appends the references to TableRelationships in the order given (the guard
// shows its messages in that order). The referenced names are stored in upper
// case, as the guard looks them up.
void addTableReferences(DbConnection &db, const QList<TableReference> &references);

} // namespace SchemaSeed
