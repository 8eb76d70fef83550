#include "DocumentsSchema.h"

SchemaPart documentsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("documents");
    return part;
}
