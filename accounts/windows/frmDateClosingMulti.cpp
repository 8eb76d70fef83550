/*
 * Closes a run of future dates for a chosen session in one go and leads to the two windows that
 * close or revert a single day. Opening the window, or coming back to it, checks that a session
 * exists and then refills the session list and the default range. Ok tests the range, asks for
 * confirmation and passes it to WorkingDays, with refusals from both stages reported by the same
 * method. The buttons for single days replace this window with the other one when the main window
 * is there.
 */
#include "frmDateClosingMulti.h"

#include "AccountsWindowKit.h"
#include "ledger/LedgerConnection.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/ActivationWatch.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/frm_Main.h"

#include "platform/db/DbError.h"

#include <QEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using Refusal = WorkingDays::Refusal;

frmDateClosingMulti::frmDateClosingMulti(QWidget *parent)
    : QWidget(parent), m_rights(QStringLiteral("mnuUtil_Daily"))
{
    setObjectName(QStringLiteral("frmDateClosingMulti"));
    setWindowTitle(QString(24, QLatin1Char(' ')) + QStringLiteral("-  Session Closing  -"));
    const AccountsWindowKit::DateWindow w = AccountsWindowKit::dateWindow(this, QStringLiteral("Cmd_Ok"), QStringLiteral("Cmd_Close"));
    dbc_Session = new QComboBox(this);
    dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
    dbc_Session->setMinimumWidth(200);
    w.form->addRow(QStringLiteral("Session :"), dbc_Session);
    dtp_From = AccountsWindowKit::addDateRow(w, QStringLiteral("Date &From :"), QStringLiteral("dtp_From"));
    dtp_To = AccountsWindowKit::addDateRow(w, QStringLiteral("Date &To :"), QStringLiteral("dtp_To"));
    Cmd_Ok = w.ok;
    Cmd_Close = w.cancel;
    QVBoxLayout *layout = w.layout;
    // The working date itself is closed, and its cash sales posted, one day at a time.
    auto *single = new QGroupBox(QStringLiteral("Working Date"), this);
    single->setObjectName(QStringLiteral("fra_WorkingDate"));
    auto *singleButtons = new QHBoxLayout(single);
    cmd_DailyClosing = new QPushButton(QStringLiteral("Close &Working Date..."), single);
    cmd_DailyClosing->setObjectName(QStringLiteral("cmd_DailyClosing"));
    cmd_DailyRevert = new QPushButton(QStringLiteral("&Revert Closing..."), single);
    cmd_DailyRevert->setObjectName(QStringLiteral("cmd_DailyRevert"));
    singleButtons->addWidget(cmd_DailyClosing);
    singleButtons->addWidget(cmd_DailyRevert);
    layout->addWidget(single);
    setTabOrder(dbc_Session, dtp_From);
    setTabOrder(dtp_From, dtp_To);
    setTabOrder(dtp_To, Cmd_Ok);
    setTabOrder(Cmd_Ok, Cmd_Close);
    setTabOrder(Cmd_Close, cmd_DailyClosing);
    setTabOrder(cmd_DailyClosing, cmd_DailyRevert);
    EnterAsTab::install(this);
    connect(Cmd_Ok, &QPushButton::clicked, this, &frmDateClosingMulti::okClicked);
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { AccountsWindowKit::closeWindow(this); });
    AccountsWindowKit::escapePresses(this, Cmd_Close);
    connect(cmd_DailyClosing, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("FrmDailyClosing")); });
    connect(cmd_DailyRevert, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("FrmDailyClosingRevert")); });
    // Closing goes by the right to add and reverting by the right to delete, so a user may find
    // one of the two buttons enabled and the other not.
    m_rights.enable(Cmd_Ok, RightsGate::AddNew);
    m_rights.enable(cmd_DailyClosing, RightsGate::AddNew);
    m_rights.enable(cmd_DailyRevert, RightsGate::Delete);
    resize(380, 220);
}

void frmDateClosingMulti::PopulateSession()
{
    dbc_Session->clear();
    for (const auto &[key, title] : WorkingDays::currentSessions()) dbc_Session->addItem(title, key);
    // With no sessions the index stays at -1, which okClicked reports as no session chosen.
    if (dbc_Session->count() > 0) dbc_Session->setCurrentIndex(0);
}

// Overwrites the chosen session and both dates, so it belongs to an activation and not to the
// handling of a message.
void frmDateClosingMulti::SetRangeDefaults()
{
    PopulateSession();
    const QDate working = AppConfig::values().WorkingDate;
    dtp_From->setDate(working.addDays(1));
    // Both ends count, so this is a range of 30 dates: a working date of 10 March gives 11 March
    // to 9 April.
    dtp_To->setDate(working.addDays(30));
}

bool frmDateClosingMulti::event(QEvent *event)
{
    // Later shows skip this block; otherwise each would add another watch and activated would run
    // several times for one return.
    if (event->type() == QEvent::Show && !m_centred) {
        m_centred = true;
        CenterInMdi(this, frm_Main::instance());
        // Opening is the first activation; coming back to the window is one
        // too, answering one of its own messages is not (the dates typed stay).
        QTimer::singleShot(0, this, &frmDateClosingMulti::activated);
        auto *watch = new ActivationWatch(this);
        connect(watch, &ActivationWatch::cameBack, this, [this] {
            // Ignores a return that comes before the deferred first activation, or after the check
            // for a session has failed.
            if (m_activated) activated();
        });
    }
    return QWidget::event(event);
}

void frmDateClosingMulti::activated()
{
    m_activated = true;
    if (!ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionInfo"))) {
        // Reset before the message is shown, so coming back from it does not start the check again
        // while the window is about to close.
        m_activated = false;
        MessageService::instance().inform(this, QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session."));
        // Deferred, so the window closes after this method and its caller have finished.
        QTimer::singleShot(0, this, [this] { AccountsWindowKit::closeWindow(this); });
        return;
    }
    SetRangeDefaults();
    if (dtp_From->isEnabled()) dtp_From->setFocus();
}

// Closes the range without asking or checking rights; an empty result means success. With no
// session selected it passes 0 as the session number, a case okClicked stops earlier.
std::optional<Refusal> frmDateClosingMulti::CloseDateRange()
{
    const QVariant chosen = dbc_Session->currentIndex() >= 0 ? dbc_Session->currentData() : QVariant();
    return WorkingDays::closeRange(chosen.isValid() ? chosen.toInt() : 0, dtp_From->date(), dtp_To->date());
}

// A missing session also moves the focus to the list; the range messages leave it where it was.
void frmDateClosingMulti::refuse(Refusal refusal)
{
    MessageService &m = MessageService::instance();
    switch (refusal) {
    case Refusal::NoSessionChosen:
        m.critical(this, QStringLiteral("Pleases Select A Valid Session to clos its dates..."));
        if (dbc_Session->isEnabled()) dbc_Session->setFocus();
        break;
    case Refusal::DatesInRange:
        m.inform(this, QStringLiteral("Some Dates are already exit in Date Closing table in this criteria..."));
        break;
    case Refusal::RangeReversed:
        m.inform(this, QStringLiteral("Date To can not less then Date From..."));
        break;
    case Refusal::RangeTooLong:
        m.inform(this, QStringLiteral("A range can hold at most %1 dates. Please choose a shorter range...").arg(WorkingDays::kMaxRangeDays));
        break;
    default:
        break;
    }
}

void frmDateClosingMulti::okClicked()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    if (dbc_Session->currentIndex() < 0) return refuse(Refusal::NoSessionChosen);
    const QDate from = dtp_From->date();
    const QDate to = dtp_To->date();
    // Tested before the length, since daysTo is negative for a reversed range and would slip under
    // the limit.
    if (from > to) return refuse(Refusal::RangeReversed);
    // daysTo leaves out one end, hence the added 1: 11 March to 9 April is 29 days apart but holds
    // 30 dates.
    if (from.daysTo(to) + 1 > WorkingDays::kMaxRangeDays) return refuse(Refusal::RangeTooLong);
    // The database is asked last, once the range is known to be in order and within the limit.
    if (WorkingDays::anyDateIn(from, to)) return refuse(Refusal::DatesInRange);
    MessageService &m = MessageService::instance();
    if (m.show(this, QStringLiteral("Are You Sure..... You Want to Close All Dates In Given Criteria..."), QStringLiteral(" "),
               MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    std::optional<Refusal> refused;
    try {
        // Held just for the closing itself; leaving the try block releases it before the outcome
        // is reported.
        AccountsWindowKit::MainWindowLock lock;
        refused = CloseDateRange();
    } catch (const DbError &e) {
        m.critical(this, QStringLiteral("The dates could not be closed, nothing was written: %1").arg(e.message()));
        return;
    }
    // The closing can still refuse after the tests above have passed, and then the window stays
    // open with the dates as typed.
    if (refused) return refuse(*refused);
    m.inform(this, QStringLiteral("All Dates in givent criteria has been closed successfully..."));
    AccountsWindowKit::closeWindow(this);
}

void frmDateClosingMulti::openWindow(const QString &name)
{
    // The right is checked again at the click, in addition to the enabling of the buttons.
    // FrmDailyClosing needs the right to add; any other name is treated as a revert and needs the
    // right to delete.
    if (!m_rights.guard(this, name == QLatin1String("FrmDailyClosing") ? RightsGate::AddNew : RightsGate::Delete)) return;
    if (frm_Main *main = frm_Main::instance()) {
        main->openWindow(name);
        AccountsWindowKit::closeWindow(this);
        return;
    }
    // Without a main window the new one is created with no parent, so it is set to delete itself
    // on closing, and this window stays open. If the registry returns null, nothing is shown.
    if (QWidget *w = WindowRegistry::instance().create(name, nullptr)) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
}
