#include "TestBooks.h"

#include "app/AppRules.h"
#include "app/AppSchema.h"
#include "platform/db/SchemaRunner.h"

namespace TestBooks {
// The books' rules that follow the settings, as the program wires them.
std::unique_ptr<DbConnection> fresh()
{
    AppRules::wire();
    return TestDb::fresh(AppSchema::parts(), TestDb::Sharing::WholeRun);
}

void upgrade(DbConnection &db)
{
    AppRules::wire();
    SchemaRunner::upgrade(db, AppSchema::parts());
}
}
