#pragma once
// A new database exactly as the program makes one on first start.

#include "TestDb.h"

namespace TestBooks {
std::unique_ptr<DbConnection> fresh();
// What the program runs on every connection it opens.
void upgrade(DbConnection &db);
}
