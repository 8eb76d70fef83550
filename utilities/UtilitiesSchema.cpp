#include "UtilitiesSchema.h"

SchemaPart utilitiesSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("utilities");
    return part;
}
