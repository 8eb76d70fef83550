#pragma once
// A new database exactly as the program makes one on first start.

#include "TestDb.h"

namespace TestBooks {
std::unique_ptr<DbConnection> fresh();
// What the program runs on every connection it opens.
void upgrade(DbConnection &db);
// A journal voucher numbered `number`, dated 15-Dec-2026, of `lines` lines of
// 10.00 a side with long remarks, in one save: books that pass the checker,
// over as many pages as asked.
void journal(DbConnection &db, const QString &number, int lines);
}
