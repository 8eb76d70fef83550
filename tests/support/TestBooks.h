#pragma once
// A new database exactly as the program makes one on first start.

#include "TestDb.h"

namespace TestBooks {
std::unique_ptr<DbConnection> fresh();
}
