/*
 * Asks DbConnection::require() afresh on each call and keeps no connection here.
 */
#include "LedgerConnection.h"

DbConnection &ledgerConnection()
{
    return DbConnection::require();
}
