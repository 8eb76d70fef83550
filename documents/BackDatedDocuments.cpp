/*
 * Locks documents with one UPDATE of open rows, so repeating it changes nothing.
 */
#include "BackDatedDocuments.h"

#include "platform/db/DbConnection.h"

void BackDatedDocuments::lockAllBut(const QDate &workingDate)
{
    DbConnection::require().exec(
        QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 1 WHERE ReadOnly = 0 AND SalesDate <> ?"), {workingDate});
}
