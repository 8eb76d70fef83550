/*
 * Fills the one window registry by handing it to each subsystem's own register function in turn.
 */
#include "AppWindows.h"

#include "accounts/windows/AccountsWindows.h"
#include "documents/windows/DocumentsWindows.h"
#include "masterdata/windows/MasterDataWindows.h"
#include "parties/windows/PartiesWindows.h"
#include "platform/ui/WindowRegistry.h"
#include "products/windows/ProductsWindows.h"
#include "reports/windows/ReportsWindows.h"
#include "shell/ShellWindows.h"
#include "utilities/windows/UtilitiesWindows.h"
#include "vouchers/windows/VouchersWindows.h"

namespace AppWindows {

// main calls this after the application object exists and before it makes the main window. A new
// subsystem with windows needs its call added here.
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
