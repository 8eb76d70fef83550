#include "TestBooks.h"

#include "app/AppSchema.h"

namespace TestBooks {
std::unique_ptr<DbConnection> fresh()
{
    return TestDb::fresh(AppSchema::parts());
}
}
