#include "AppWindows.h"

#include "accounts/AccountsWindows.h"
#include "documents/DocumentsWindows.h"
#include "masterdata/MasterDataWindows.h"
#include "parties/PartiesWindows.h"
#include "platform/ui/WindowRegistry.h"
#include "products/ProductsWindows.h"
#include "reports/ReportsWindows.h"
#include "shell/ShellWindows.h"
#include "utilities/UtilitiesWindows.h"
#include "vouchers/VouchersWindows.h"

namespace AppWindows {

void registerAll()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registerShellWindows(registry);
    registerAccountsWindows(registry);
    registerMasterDataWindows(registry);
    registerProductsWindows(registry);
    registerPartiesWindows(registry);
    registerDocumentsWindows(registry);
    registerVouchersWindows(registry);
    registerReportsWindows(registry);
    registerUtilitiesWindows(registry);
}

} // namespace AppWindows
