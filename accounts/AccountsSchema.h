#pragma once
// The chart of accounts, the accounting sessions with their opening balances,
// and the working days: the tables this subsystem owns and the starting chart
// of a new set of books.

#include "platform/db/SchemaPart.h"

SchemaPart accountsSchema();
