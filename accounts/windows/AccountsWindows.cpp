/*
 * Fills the window registry with pairs of a name and a function that creates the window.
 * Registering constructs no window; each is built on the parent given when its function is called.
 * The functions capture nothing, so they stay valid after registration returns.
 */
#include "AccountsWindows.h"

#include "accounts/windows/FrmDailyClosing.h"
#include "accounts/windows/FrmDailyClosingRevert.h"
#include "accounts/windows/FrmSessionClosing.h"
#include "accounts/windows/frmDateClosingMulti.h"
#include "accounts/windows/frm_AccountsOpening.h"
#include "accounts/windows/frm_HirearichalChartofAccounts.h"
#include "accounts/windows/frm_SessionClosing.h"
#include "accounts/windows/frm_rpt_COA.h"
#include "platform/ui/WindowRegistry.h"

void registerAccountsWindows(WindowRegistry &registry)
{
    // The chart of accounts, the sessions and the working days. The single-day
    // closing and its revert are reached from the range closing window.
    registry.add(QStringLiteral("frm_HirearichalChartofAccounts"), [](QWidget *parent) { return new frm_HirearichalChartofAccounts(parent); });
    registry.add(QStringLiteral("frm_rpt_COA"), [](QWidget *parent) { return new frm_rpt_COA(parent); });
    // This name and the next differ only in a capital and an underscore but create different
    // classes, so copy the key exactly when opening either one.
    registry.add(QStringLiteral("FrmSessionClosing"), [](QWidget *parent) { return new FrmSessionClosing(parent); });
    registry.add(QStringLiteral("frm_SessionClosing"), [](QWidget *parent) { return new frm_SessionClosing(parent); });
    registry.add(QStringLiteral("frmDateClosingMulti"), [](QWidget *parent) { return new frmDateClosingMulti(parent); });
    registry.add(QStringLiteral("FrmDailyClosing"), [](QWidget *parent) { return new FrmDailyClosing(parent); });
    registry.add(QStringLiteral("FrmDailyClosingRevert"), [](QWidget *parent) { return new FrmDailyClosingRevert(parent); });
    registry.add(QStringLiteral("frm_AccountsOpening"), [](QWidget *parent) { return new frm_AccountsOpening(parent); });
}
