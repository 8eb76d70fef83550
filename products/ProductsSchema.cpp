#include "ProductsSchema.h"

SchemaPart productsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("products");
    return part;
}
