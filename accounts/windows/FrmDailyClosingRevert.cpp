/*
 * Looks up the last closing on record, shows its two dates read-only and, on Ok, asks WorkingDays
 * to undo it. The dates are filled in at construction and are the ones passed on later, so the
 * user confirms exactly what is sent. When the window is first shown, and again when the user
 * comes back to it, it checks that a session and a date exist and closes itself if not. Ok asks
 * for confirmation first and reports refusals and database errors without closing the window.
 */
#include "FrmDailyClosingRevert.h"

#include "AccountsWindowKit.h"
#include "ledger/LedgerConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/ActivationWatch.h"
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

FrmDailyClosingRevert::FrmDailyClosingRevert(QWidget *parent)
    : QWidget(parent), m_mode(WorkingDays::closingMode()), m_rights(QStringLiteral("mnuUtil_Daily"))
{
    setObjectName(QStringLiteral("FrmDailyClosingRevert"));
    setWindowTitle(QString(19, QLatin1Char(' ')) + QStringLiteral("-  Revert Daily Closing  -"));
    const AccountsWindowKit::DateWindow w = AccountsWindowKit::dateWindow(this, QStringLiteral("CmdOk"), QStringLiteral("CmdCancel"));
    DTPDateFrom = AccountsWindowKit::addDateRow(w, QStringLiteral("Date &From:"), QStringLiteral("DTPDateFrom"));
    DTPDateTo = AccountsWindowKit::addDateRow(w, QStringLiteral("Date &To:"), QStringLiteral("DTPDateTo"));
    CmdOk = w.ok;
    CmdCancel = w.cancel;
    EnterAsTab::install(this);
    connect(CmdOk, &QPushButton::clicked, this, &FrmDailyClosingRevert::okClicked);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { AccountsWindowKit::closeWindow(this); });
    AccountsWindowKit::escapePresses(this, CmdCancel);

    // The closing being undone is the last one: it registered the last date
    // on record and posted the day before. On the evening of a closing the
    // computer's date still names the day just closed, which is not it.
    const std::optional<WorkingDays::Closing> last = lastClosing();
    // Without a closing to show, the working date stands in for the registered date and the day
    // before it for the closed one.
    const QDate working = last ? last->registered : AppConfig::values().WorkingDate;
    // From holds the later date here. If 10 March was closed and 11 March registered, From shows
    // 11 March and To shows 10 March, the reverse of the closing window.
    DTPDateFrom->setDate(working);
    DTPDateTo->setDate(last ? last->closed : working.addDays(-1));
    DTPDateFrom->setEnabled(false);
    DTPDateTo->setEnabled(false);
    m_rights.enable(CmdOk, RightsGate::Delete);
    resize(360, 140);
}

// Called from the constructor, so a database error is turned into an empty result here rather than
// escaping and preventing the window from being built.
std::optional<WorkingDays::Closing> FrmDailyClosingRevert::lastClosing()
{
    try {
        return WorkingDays::lastClosing();
    } catch (const DbError &) {
        // The books could not be read: the window's own check says so when it is shown.
        return std::nullopt;
    }
}

bool FrmDailyClosingRevert::booksReady()
{
    DbConnection &db = ledgerConnection();
    QString missing;
    // The session is tested first and the dates only if there is one, so the user hears about the
    // earlier missing step alone.
    if (!db.exists(QStringLiteral("SELECT 1 FROM SessionInfo")))
        missing = QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    else if (!db.exists(QStringLiteral("SELECT 1 FROM DailyBalances")))
        missing = QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date.");
    if (missing.isEmpty()) return true;
    MessageService::instance().inform(this, missing);
    // Closing waits for the event loop, so the window is not closed underneath the handler that
    // called this check.
    QTimer::singleShot(0, this, [this] { AccountsWindowKit::closeWindow(this); });
    return false;
}

bool FrmDailyClosingRevert::event(QEvent *event)
{
    // Limits the block to the first show; a second pass would add another watch and run the check
    // twice on each return.
    if (event->type() == QEvent::Show && !m_centred) {
        m_centred = true;
        CenterInMdi(this, frm_Main::instance());
        // Runs once the show event has been handled, so a message from booksReady does not open in
        // the middle of it. With this as context, the call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            m_activated = true;
            if (booksReady() && CmdOk->isEnabled()) CmdOk->setFocus();
        });
        // Coming back to the window, not answering its own message, checks the books again.
        auto *watch = new ActivationWatch(this);
        connect(watch, &ActivationWatch::cameBack, this, [this] {
            // Until the deferred first check has set m_activated, a return to the window is
            // ignored, so the two checks do not overlap.
            if (m_activated && booksReady() && CmdOk->isEnabled()) CmdOk->setFocus();
        });
    }
    return QWidget::event(event);
}

bool FrmDailyClosingRevert::CurrentDateExist() const
{
    return WorkingDays::dateExists(DTPDateTo->date());
}

std::optional<WorkingDays::Refusal> FrmDailyClosingRevert::myNewWorkingDateRevert()
{
    // Only a closing can be reverted; a first date has nothing before it.
    if (m_mode != WorkingDays::DayMode::Close) return std::nullopt;
    // The registered date goes first and the closed day second, the opposite of the order closeDay
    // takes.
    return WorkingDays::revertDay(DTPDateFrom->date(), DTPDateTo->date());
}

void FrmDailyClosingRevert::okClicked()
{
    if (!m_rights.guard(this, RightsGate::Delete)) return;
    MessageService &m = MessageService::instance();
    if (m.show(this, QStringLiteral("Are You Sure to Revert the Current Working Date."), QStringLiteral("Date Closing Confirmation"),
               MessageService::Icon::Critical, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    std::optional<WorkingDays::Refusal> refused;
    try {
        AccountsWindowKit::MainWindowLock lock;
        CmdOk->setEnabled(false);
        CmdCancel->setEnabled(false);
        refused = myNewWorkingDateRevert();
    } catch (const DbError &e) {
        CmdOk->setEnabled(true);
        CmdCancel->setEnabled(true);
        m.critical(this, QStringLiteral("The working date could not be reverted, nothing was changed: %1").arg(e.message()));
        return;
    }
    CmdOk->setEnabled(true);
    CmdCancel->setEnabled(true);
    // An empty optional does not equal any refusal, so success passes both this test and the next.
    if (refused == WorkingDays::Refusal::NotLastClosing) {
        m.critical(this, QStringLiteral("Sorry, Only the Last Working Date Closing can be Reverted..."));
        return;
    }
    if (refused) {
        m.inform(this, QStringLiteral("There is no closing to revert: no closing registered the working date."));
        return;
    }
    m.inform(this, QStringLiteral("Congratulations... You have Successfully Revert the Current Working Date."));
    AccountsWindowKit::closeWindow(this);
}
