#include "AppSchema.h"

#include "accounts/AccountsSchema.h"
#include "documents/DocumentsSchema.h"
#include "ledger/LedgerSchema.h"
#include "masterdata/MasterDataSchema.h"
#include "parties/PartiesSchema.h"
#include "platform/login/LoginSchema.h"
#include "products/ProductsSchema.h"
#include "shell/ShellSchema.h"
#include "utilities/UtilitiesSchema.h"

namespace AppSchema {

QList<SchemaPart> parts()
{
    return {
        shellSchema(),
        loginSchema(),
        ledgerSchema(),
        accountsSchema(),
        masterDataSchema(),
        productsSchema(),
        partiesSchema(),
        documentsSchema(),
        utilitiesSchema(),
    };
}

} // namespace AppSchema
