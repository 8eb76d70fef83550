#include "AppSchema.h"

#include "accounts/AccountsSchema.h"
#include "accounts/LedgerViewsSchema.h"
#include "documents/DocumentsSchema.h"
#include "ledger/LedgerSchema.h"
#include "masterdata/MasterDataSchema.h"
#include "parties/PartiesSchema.h"
#include "platform/login/LoginSchema.h"
#include "products/ProductViewsSchema.h"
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
        // The ledger views name business units, so they follow the master data.
        ledgerViewsSchema(),
        productsSchema(),
        partiesSchema(),
        documentsSchema(),
        // The product views read the document lines, so they follow the documents.
        productViewsSchema(),
        utilitiesSchema(),
    };
}

} // namespace AppSchema
