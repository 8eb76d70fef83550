#include "LedgerSchema.h"

SchemaPart ledgerSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("ledger");
    return part;
}
