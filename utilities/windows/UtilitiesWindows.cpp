/*
 * Ties window names to functions that create the windows, so the rest of the program can open a
 * utility window by name through the WindowRegistry. Some entries construct a class directly;
 * others go through a static factory, since one class there serves two names.
 */
#include "UtilitiesWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "utilities/windows/frm_ApplicationConfiguration.h"
#include "utilities/windows/frm_BackUpDB.h"
#include "utilities/windows/frm_RestoreDB.h"
#include "utilities/windows/frmCompanyInfo.h"
#include "utilities/windows/DailySalesWindow.h"
#include "utilities/windows/DateRepairWindow.h"
#include "utilities/windows/MasterTransferWindow.h"
#include "utilities/windows/PartyTransferWindow.h"
#include "utilities/windows/SessionRunWindow.h"

// Registering creates no window: each lambda runs only when it is called, and it passes on the
// parent it is given then.
void registerUtilitiesWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("frm_BackUpDB"), [](QWidget *parent) { return new frm_BackUpDB(parent); });
    registry.add(QStringLiteral("frm_RestoreDB"), [](QWidget *parent) { return new frm_RestoreDB(parent); });
    registry.add(QStringLiteral("frm_ApplicationConfiguration"), [](QWidget *parent) { return new frm_ApplicationConfiguration(parent); });
    registry.add(QStringLiteral("frmCompanyInfo"), [](QWidget *parent) { return new frmCompanyInfo(parent); });
    // The repair windows, on their common frame.
    registry.add(QStringLiteral("frm_InventoryDateChange"), [](QWidget *parent) { return DateRepairWindow::inventoryDateChange(parent); });
    registry.add(QStringLiteral("frm_AccountDateChange"), [](QWidget *parent) { return DateRepairWindow::accountDateChange(parent); });
    // PartyTransferWindow gives its Look this same name, so the two strings should be changed
    // together.
    registry.add(QStringLiteral("frm_PartyTransferData"), [](QWidget *parent) { return new PartyTransferWindow(parent); });
    // The factory chooses the variant. Two names share the class, so swapping the factories would
    // open the product form under the account name.
    registry.add(QStringLiteral("frm_ProductTransferData"), [](QWidget *parent) { return MasterTransferWindow::productTransfer(parent); });
    registry.add(QStringLiteral("frm_AccountTransferData"), [](QWidget *parent) { return MasterTransferWindow::accountTransfer(parent); });
    registry.add(QStringLiteral("frm_DailySalesUpdation"), [](QWidget *parent) { return new DailySalesWindow(parent); });
    // This name is the beginning of the next one, which adds a final A, so lookups must compare
    // the full name.
    registry.add(QStringLiteral("frm_AccountsPostingInventroyPatch"), [](QWidget *parent) { return SessionRunWindow::dailySaleRebuild(parent); });
    registry.add(QStringLiteral("frm_AccountsPostingInventroyPatchA"), [](QWidget *parent) { return SessionRunWindow::voucherReposting(parent); });
}
