#include "MasterDataSchema.h"

SchemaPart masterDataSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("masterdata");
    return part;
}
