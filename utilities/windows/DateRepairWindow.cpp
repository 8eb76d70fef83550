/*
 * Runs two repairs that need a pair of dates, with one class and a variant that decides the
 * differences. Each factory pairs a variant with its texts and rights key, and the constructor
 * then builds either two linked dates or two dates with a choice of scope. The base window drives
 * the rest: prepare() sets the default dates, validate() checks them, and question(), work() and
 * the closing messages read the same two boxes. The boxes hold the only copy of the dates
 * throughout a run.
 */
#include "DateRepairWindow.h"

#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"
#include "shell/DateBox.h"
#include "utilities/BackDateUnlock.h"
#include "utilities/RepairDates.h"
#include "utilities/TransactionDateChange.h"

#include <QButtonGroup>
#include <QRadioButton>

using RepairDates::written;

// The constructor is private, so a window comes only from these factories and its texts cannot be
// paired with the wrong variant. The base sets delete on close, so a caller must not keep using
// the pointer after the window has closed.
DateRepairWindow *DateRepairWindow::inventoryDateChange(QWidget *parent)
{
    Look look;
    look.name = QStringLiteral("frm_InventoryDateChange");
    look.caption = QString(22, QLatin1Char(' ')) + QStringLiteral("Modify Back Date Inventory Transactions");
    look.heading = QStringLiteral("Back Date Modification");
    look.action = QStringLiteral("&Inventory Date");
    look.status = QStringLiteral("Modify Back Date Inventory Transactions...");
    look.rightsKey = QStringLiteral("mnuModifyBackDateVouchers");
    look.checks = {Check::Accounts};
    return new DateRepairWindow(Variant::BackDateUnlock, look, parent);
}

DateRepairWindow *DateRepairWindow::accountDateChange(QWidget *parent)
{
    Look look;
    look.name = QStringLiteral("frm_AccountDateChange");
    look.caption = QStringLiteral(" Change Transactions Date");
    look.heading = QStringLiteral("Change Transactions Date");
    look.action = QStringLiteral("&Change Date");
    look.status = QStringLiteral("Change Transactions Date...");
    look.rightsKey = QStringLiteral("mnuTransDateChange");
    // The look keeps the default of no sessions, so the window gets no session list and works on
    // dates alone.
    look.checks = {Check::Accounts};
    return new DateRepairWindow(Variant::TransactionDate, look, parent);
}

DateRepairWindow::DateRepairWindow(Variant variant, const Look &look, QWidget *parent)
    : MaintenanceWindow(look, parent), m_variant(variant)
{
    const bool unlock = variant == Variant::BackDateUnlock;
    dtp_From = dateBox(QStringLiteral("dtp_From"), false);
    dtp_To = dateBox(QStringLiteral("dtp_To"), false);
    addRow(unlock ? QStringLiteral("Inventory From Date :") : QStringLiteral("Transactions Date :"), QStringLiteral("lbl_PartyName(7)"),
           {dtp_From});
    addRow(unlock ? QStringLiteral("Inventory To Date :") : QStringLiteral("Changed To Date :"), QStringLiteral("lbl_PartyName(6)"),
           {dtp_To});
    // The link runs one way: editing From overwrites To, while editing To leaves From alone. A
    // longer range is therefore entered From first; with To already at the 5th, a change of From
    // to the 1st brings To back to the 1st.
    if (unlock) {
        // A range is mostly one day: the To date follows the From date.
        connect(dtp_From, &DateBox::valueEdited, this, [this](const QDate &d) { dtp_To->setValue(d); });
    } else {
        // These buttons exist only in the date change window and stay null in the other one, so
        // code that reads them must test the variant first.
        Opt_Accounts = new QRadioButton(QStringLiteral("Accounts Transactions Only"), panel());
        Opt_Accounts->setObjectName(QStringLiteral("Opt_Accounts"));
        Opt_Inventory = new QRadioButton(QStringLiteral("Inventory Transactions Only"), panel());
        Opt_Inventory->setObjectName(QStringLiteral("Opt_Inventory"));
        Opt_Both = new QRadioButton(QStringLiteral("Both Accounts And Inventory Transactions"), panel());
        Opt_Both->setObjectName(QStringLiteral("Opt_Both"));
        auto *group = new QButtonGroup(this);
        for (QRadioButton *b : {Opt_Accounts, Opt_Inventory, Opt_Both}) {
            group->addButton(b);
            addRow(QString(), QString(), {b});
        }
        // One button of the group is checked from the start, and an exclusive group does not let
        // the user clear it, so work() always finds a choice.
        Opt_Both->setChecked(true);
    }
}

// With a working date of 10 March, the unlock window opens on 9 March to 9 March, a range of one
// day. The date change window opens with 9 March as the day to move and 10 March as its target, so
// its two dates differ from the outset.
void DateRepairWindow::prepare()
{
    const QDate working = AppConfig::values().WorkingDate;
    dtp_From->setValue(working.addDays(-1));
    dtp_To->setValue(m_variant == Variant::BackDateUnlock ? working.addDays(-1) : working);
}

// The two dates mean different things in the two variants: the ends of a range, which must be in
// order, or a source and a target, which must not be the same day. The limits are read from the
// settings at each run, so they follow a working date that changed while the window was open.
std::optional<RepairRefusal> DateRepairWindow::validate()
{
    const SettingsRecord &s = AppConfig::values();
    return RepairDates::checkDays(dtp_From->value(), dtp_To->value(), s.FirstDailyDate, s.WorkingDate,
                                  m_variant == Variant::BackDateUnlock ? RepairDates::Order::Ascending
                                                                       : RepairDates::Order::Distinct);
}

// Names the dates work() is about to use. Both read the boxes directly, so a new way of choosing
// dates has to be reflected in each of them.
QString DateRepairWindow::question() const
{
    if (m_variant == Variant::BackDateUnlock)
        return QStringLiteral("Are You Sure..... You Want to Update The Inventory Transaction Of \n \n From : [ %1  To  %2 ] ")
            .arg(written(dtp_From->value()), written(dtp_To->value()));
    return QStringLiteral("Are You Sure..... You Want to Change The \n \n Date Of All Transaction   [ %1  To  %2 ] ")
        .arg(written(dtp_From->value()), written(dtp_To->value()));
}

RepairOutcome DateRepairWindow::work()
{
    DbConnection &db = DbConnection::require();
    // This return comes before the radio buttons are touched, as they are null in this variant.
    if (m_variant == Variant::BackDateUnlock) return BackDateUnlock::UnlockInventoryDates(db, dtp_From->value(), dtp_To->value());
    using TransactionDateChange::Scope;
    // Both is what remains when neither of the first two is checked, so a fourth button would need
    // a test of its own here or it would run as Both.
    const Scope scope = Opt_Accounts->isChecked() ? Scope::Accounts : Opt_Inventory->isChecked() ? Scope::Inventory : Scope::Both;
    return TransactionDateChange::ChangeTransactionsDate(db, dtp_From->value(), dtp_To->value(), scope);
}

QString DateRepairWindow::nothingDone() const
{
    if (m_variant == Variant::BackDateUnlock)
        return QStringLiteral(" No Locked Inventory Transaction Found In Given Critera.....\n \n Date From : [ %1 To Date : %2 ] ")
            .arg(written(dtp_From->value()), written(dtp_To->value()));
    // Only the From date is named, since that is the day whose transactions were looked for; the
    // target plays no part in finding nothing.
    return QStringLiteral(" No Transaction Found On The Given Date.....\n \n [ %1 ] ").arg(written(dtp_From->value()));
}

// The base asks for this text before it closes the window, so the boxes still hold the dates of
// the finished run.
QString DateRepairWindow::success(const RepairOutcome &) const
{
    if (m_variant == Variant::BackDateUnlock)
        return QStringLiteral(" Now You Can Modify The Inventory Transactions Given Critera.....\n \n Date From : [ %1 To Date : %2 ]   \n  \n")
            .arg(written(dtp_From->value()), written(dtp_To->value()));
    return QStringLiteral(" Transactions Date  of  Given Critera.....\n \n From   [ %1 To Date  %2 ]   \n  \n Has Been Successfully Changed........ ")
        .arg(written(dtp_From->value()), written(dtp_To->value()));
}
