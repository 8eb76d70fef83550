#include "PartiesSchema.h"

SchemaPart partiesSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("parties");
    return part;
}
