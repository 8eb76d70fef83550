#include "TestBooks.h"

#include "app/AppSchema.h"
#include "platform/db/SchemaRunner.h"

namespace TestBooks {
std::unique_ptr<DbConnection> fresh()
{
    return TestDb::fresh(AppSchema::parts(), TestDb::Sharing::WholeRun);
}

void upgrade(DbConnection &db)
{
    SchemaRunner::upgrade(db, AppSchema::parts());
}
}
