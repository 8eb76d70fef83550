#include "LedgerConnection.h"

DbConnection &ledgerConnection()
{
    DbConnection *db = DbConnection::current();
    if (!db || !db->isOpen())
        throw DbError(QStringLiteral("The books are not open."));
    return *db;
}
