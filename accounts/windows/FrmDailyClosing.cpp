/*
 * Shows a pair of dates and, on Ok, hands them to WorkingDays, which either closes the current day
 * and registers the next or registers the first working date. The mode read at construction
 * decides which of the two happens. Ok checks the rights, tests the date to be registered, asks
 * for confirmation and then runs the closing; a refusal from the early tests or from the closing
 * itself is reported in one place. A database error is reported separately and leaves the window
 * open.
 */
#include "FrmDailyClosing.h"

#include "AccountsWindowKit.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/frm_Main.h"

#include "platform/db/DbError.h"

#include <QEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using Refusal = WorkingDays::Refusal;

// The mode is read once here and steers the editable date, the wording of the messages and the
// date that gets registered; a window already open does not notice a later change of mode.
FrmDailyClosing::FrmDailyClosing(QWidget *parent)
    : QWidget(parent), m_mode(WorkingDays::closingMode()), m_rights(QStringLiteral("mnuUtil_Daily"))
{
    setObjectName(QStringLiteral("FrmDailyClosing"));
    setWindowTitle(QString(21, QLatin1Char(' ')) + QStringLiteral("-  Daily Date Closing  -"));
    const AccountsWindowKit::DateWindow w = AccountsWindowKit::dateWindow(this, QStringLiteral("CmdOk"), QStringLiteral("CmdCancel"));
    DTPDateFrom = AccountsWindowKit::addDateRow(w, QStringLiteral("Date &From :"), QStringLiteral("DTPDateFrom"));
    DTPDateTo = AccountsWindowKit::addDateRow(w, QStringLiteral("Date &To :"), QStringLiteral("DTPDateTo"));
    CmdOk = w.ok;
    CmdCancel = w.cancel;
    // The menu's "Daily Date Closing" opens on the working date; closing a
    // range of dates ahead is a choice from here.
    cmd_Range = new QPushButton(QStringLiteral("Close a &Range of Dates..."), this);
    cmd_Range->setObjectName(QStringLiteral("cmd_Range"));
    w.layout->addWidget(cmd_Range, 0, Qt::AlignRight);
    setTabOrder(CmdCancel, cmd_Range);
    connect(cmd_Range, &QPushButton::clicked, this, [this] {
        if (frm_Main *main = frm_Main::instance()) {
            main->openWindow(QStringLiteral("frmDateClosingMulti"));
            AccountsWindowKit::closeWindow(this);
        }
    });
    EnterAsTab::install(this);
    connect(CmdOk, &QPushButton::clicked, this, &FrmDailyClosing::okClicked);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { AccountsWindowKit::closeWindow(this); });
    AccountsWindowKit::escapePresses(this, CmdCancel);

    const QDate working = AppConfig::values().WorkingDate;
    DTPDateFrom->setDate(working);
    // The next day follows from the working date and cannot be edited: with a working date of 31
    // March, From shows 31 March and To shows 1 April.
    DTPDateTo->setDate(working.addDays(1));
    DTPDateTo->setEnabled(false);
    // In close mode the closed day is the working date: its sales are posted
    // and its documents locked, so it is not for choosing.
    DTPDateFrom->setEnabled(m_mode == WorkingDays::DayMode::FirstDate);
    m_rights.enable(CmdOk, RightsGate::AddNew);
    m_rights.enable(cmd_Range, RightsGate::AddNew);
    // The button's click needs the main window to open the range window and does nothing without
    // it, so it is hidden in that case.
    cmd_Range->setVisible(frm_Main::instance() != nullptr);
    resize(360, 160);
}

void FrmDailyClosing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event whenever it is shown again; the flag keeps the centring and the
    // first-date message to the first time.
    if (m_shown) return;
    m_shown = true;
    CenterInMdi(this, frm_Main::instance());
    if (m_mode == WorkingDays::DayMode::FirstDate)
        QTimer::singleShot(0, this, [this] {
            MessageService::instance().inform(this, QStringLiteral("Please Clearly Verfiry the First Working Date for normal transactions..."));
        });
    if (CmdOk->isEnabled()) CmdOk->setFocus();
}

bool FrmDailyClosing::CurrentDateExist() const
{
    return WorkingDays::dateExists(DTPDateTo->date());
}

bool FrmDailyClosing::GreaterDateExist() const
{
    return WorkingDays::laterDateExists(DTPDateTo->date());
}

// Runs without the rights check and the question, which okClicked does beforehand. An empty result
// means success; with PostingFailed the reasons are read from postingRefusals.
std::optional<Refusal> FrmDailyClosing::myNewWorkingDate(QStringList *postingRefusals)
{
    return WorkingDays::closeDay(DTPDateFrom->date(), DTPDateTo->date(), m_mode, postingRefusals);
}

void FrmDailyClosing::okClicked()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    MessageService &m = MessageService::instance();
    QStringList postingRefusals;
    // Captures postingRefusals by reference, so the reasons the closing adds later are there when
    // this runs after it.
    auto refuse = [&](Refusal r) {
        switch (r) {
        case Refusal::SameDateExists:
            m.critical(this, QStringLiteral("Sorry, Same Working Date already exist..."));
            CmdCancel->setFocus();
            break;
        case Refusal::LaterDateExists:
            m.critical(this, QStringLiteral("Sorry, Back Date Closing not allowed ..."));
            CmdCancel->setFocus();
            break;
        case Refusal::PostingFailed:
            // What the posting found missing first, as every save shows it.
            for (const QString &why : std::as_const(postingRefusals)) m.critical(this, why);
            m.critical(this, QStringLiteral("Error Found Posting Daily Net Cash Sales Account Voucher Transaction...."));
            break;
        default:
            break;
        }
    };
    // The date tested is the one that will be registered. With From 10 March and To 11 March,
    // close mode tests 11 March, while first-date mode tests 10 March.
    const QDate registered = m_mode == WorkingDays::DayMode::Close ? DTPDateTo->date() : DTPDateFrom->date();
    // Tested before the question, so the user is not asked to confirm a date already known to be
    // refused.
    if (WorkingDays::dateExists(registered)) return refuse(Refusal::SameDateExists);
    if (WorkingDays::laterDateExists(registered)) return refuse(Refusal::LaterDateExists);
    const bool close = m_mode == WorkingDays::DayMode::Close;
    if (m.show(this, close ? QStringLiteral("Are You Sure to close the Current Working Date.")
                           : QStringLiteral("Are You Sure to Start First Working Date..."),
               close ? QStringLiteral("Date Closing Confirmation") : QStringLiteral("Confirmation to Start"),
               MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;

    std::optional<Refusal> refused;
    try {
        // The lock lives inside the try block, so it is released before any of the messages below
        // appears, on success and on an exception alike.
        AccountsWindowKit::MainWindowLock lock;
        CmdOk->setEnabled(false);
        CmdCancel->setEnabled(false);
        refused = myNewWorkingDate(&postingRefusals);
    } catch (const DbError &e) {
        // An exception skips the re-enabling after the try block, so it is repeated here;
        // otherwise the window would stay open with both buttons dead.
        CmdOk->setEnabled(true);
        CmdCancel->setEnabled(true);
        m.critical(this, QStringLiteral("The working date could not be closed, nothing was written: %1").arg(e.message()));
        return;
    }
    CmdOk->setEnabled(true);
    CmdCancel->setEnabled(true);
    if (refused) return refuse(*refused);
    m.inform(this, close ? QStringLiteral("Congratulations... You have Successfully Close the Current Working Date.")
                         : QStringLiteral("Congratulations... Current Working Date has been successfully Started."));
    AccountsWindowKit::closeWindow(this);
}
