/*
 * Runs a long posting job over one chosen session, in one of two variants made by the static
 * factories. The variant selects the Look, the texts and the job that work() starts:
 * DailySaleSummary for the rebuild, InventoryVoucherReposting for the reposting. Only the
 * reposting has a start date, so dtp_From is null in the other variant and code shared by both
 * must test it first.
 */
#include "SessionRunWindow.h"

#include "ledger/AccountLookups.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "utilities/DailySaleSummary.h"
#include "utilities/InventoryVoucherReposting.h"

namespace {

// The flag must agree with the Variant passed beside it in the factories: true goes with
// DailySaleRebuild, false with VoucherReposting.
MaintenanceWindow::Look look(bool rebuild)
{
    MaintenanceWindow::Look l;
    l.name = rebuild ? QStringLiteral("frm_AccountsPostingInventroyPatch") : QStringLiteral("frm_AccountsPostingInventroyPatchA");
    // The rebuild's caption is the same text behind 42 spaces, so a comparison of titles must
    // allow for them.
    l.caption = rebuild ? QString(42, QLatin1Char(' ')) + QStringLiteral("Inventory Accounts Voucher Posting Patch")
                        : QStringLiteral("Inventory Accounts Voucher Posting Patch");
    l.heading = QStringLiteral("Inventory Vouchers Patch");
    l.action = QStringLiteral("&Start");
    l.status = QStringLiteral("Accounts Data Shift...");
    // The rebuild writes what the daily sales window writes, under its right.
    l.rightsKey = rebuild ? QStringLiteral("mnuwinArrange") : QStringLiteral("mnuWinNew");
    l.checks = {MaintenanceWindow::Check::Sessions, MaintenanceWindow::Check::WorkingDays, MaintenanceWindow::Check::Accounts};
    // The rebuild offers all sessions, the reposting works on the current one; both read the
    // choice through chosenSession().
    l.sessions = rebuild ? MaintenanceWindow::Sessions::All : MaintenanceWindow::Sessions::Current;
    l.progress = true;
    l.questionDefaultsNo = true;
    return l;
}

} // namespace

SessionRunWindow *SessionRunWindow::dailySaleRebuild(QWidget *parent)
{
    return new SessionRunWindow(Variant::DailySaleRebuild, look(true), parent);
}

SessionRunWindow *SessionRunWindow::voucherReposting(QWidget *parent)
{
    return new SessionRunWindow(Variant::VoucherReposting, look(false), parent);
}

SessionRunWindow::SessionRunWindow(Variant variant, const Look &look, QWidget *parent)
    : MaintenanceWindow(look, parent), m_variant(variant)
{
    // The rebuild takes whole sessions and stops here, leaving dtp_From null; fromBox() then
    // returns null as well.
    if (variant != Variant::VoucherReposting) return;
    dtp_From = dateBox(QStringLiteral("dtp_From"), true);
    addRow(QStringLiteral("From Date :"), QStringLiteral("lbl_PartyName(7)"), {dtp_From});
    // Choosing a session again starts the run at its first day.
    connect(sessionList(), &DataBoundList::choiceChanged, this, [this](const QVariant &key) {
        // The null key is tested first because toInt() would turn it into 0 and ask for the date
        // of session 0. With no session chosen, the first daily date from the settings is used.
        dtp_From->setValue(key.isNull() ? AppConfig::values().FirstDailyDate : GetSessionDate(key.toInt(), false));
    });
}

void SessionRunWindow::prepare()
{
    // The test is needed because the rebuild variant has no date box.
    if (dtp_From) dtp_From->setValue(AppConfig::values().FirstDailyDate);
}

std::optional<RepairRefusal> SessionRunWindow::validate()
{
    // Zero and negative IDs count as no session. The refusal carries the name of the control it is
    // about along with the message.
    if (chosenSession() <= 0)
        return RepairRefusal{QStringLiteral("Pleases Select A Valid Session to Post its Transactions."), QStringLiteral("dbc_Session")};
    return std::nullopt;
}

QString SessionRunWindow::question() const
{
    if (m_variant == Variant::DailySaleRebuild)
        return QStringLiteral("Are You Sure..... You Want to Run Auto Update Daily Sales Transaction Posting Patch.....");
    return QStringLiteral("Are You Sure..... You Want to Run Auto Inventroy Transaction Posting Patch.....");
}

// Returning from the rebuild branch keeps dtp_From->value() out of reach of the variant that has
// no date box.
RepairOutcome SessionRunWindow::work()
{
    DbConnection &db = DbConnection::require();
    if (m_variant == Variant::DailySaleRebuild) {
        // Reports step 0 of 1 before the job starts, so a text stands in the progress display
        // until the job sends its own counts.
        progress()(0, 1, QStringLiteral("Auto Updating Daily Sales Transaction..."));
        return DailySaleSummary::RebuildDailySaleSummary(db, chosenSession(), progress());
    }
    progress()(0, 1, QStringLiteral("Deleting Inventory Auto Accounts Transaction..."));
    // The braces fill the criteria by position, session first and then start date, so the order
    // must match the fields of that type.
    return InventoryVoucherReposting::RepostInventoryVouchers(db, {chosenSession(), dtp_From->value()}, progress());
}

QString SessionRunWindow::nothingDone() const
{
    if (m_variant == Variant::DailySaleRebuild) return QStringLiteral(" No Sales Transaction Found In The Given Session.....");
    return QStringLiteral(" No Sales Or Sales Return Found In Given Criteria.....\n \n No Voucher Has Been Posted.");
}

// The outcome's figures are not used; the text depends on the variant alone.
QString SessionRunWindow::success(const RepairOutcome &) const
{
    if (m_variant == Variant::DailySaleRebuild)
        return QStringLiteral(" All The Sales Transactions In Given Criteria Have Been Posted Successfully.....");
    return QStringLiteral(" All The Inventroy Vouchers In Given Criteria Have Been Posted Successfully.....");
}
