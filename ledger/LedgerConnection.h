#pragma once
// The connection the ledger routines run on: the process's one connection,
// inside whatever transaction the caller holds open.

#include "platform/db/DbConnection.h"

// Throws DbError when no connection is open yet.
DbConnection &ledgerConnection();
