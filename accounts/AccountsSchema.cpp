#include "AccountsSchema.h"

SchemaPart accountsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("accounts");
    return part;
}
