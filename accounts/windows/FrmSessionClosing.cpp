/*
 * Collects a title and three dates, validates them, and starts either the first session or the one
 * that follows the current session, depending on whether a session exists when the window is
 * built. The main window is disabled from construction until a session has started, Cancel is
 * pressed or this window is destroyed. Ok validates, asks, runs the start with the inputs
 * disabled, and sends a refusal from either stage through the same reporting method. The window
 * refuses to close until m_done is set, which happens on success and on Cancel.
 */
#include "FrmSessionClosing.h"

#include "AccountsWindowKit.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/frm_Main.h"

#include "platform/db/DbError.h"

#include <QEvent>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using Refusal = SessionStart::Refusal;

FrmSessionClosing::FrmSessionClosing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSessionClosing"));
    setWindowTitle(QStringLiteral("                        -  Session Closing  -"));
    auto *layout = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(Frame1);
    Frame2 = new QFrame(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *form = new QFormLayout(Frame2);
    dbc_Session = new QComboBox(Frame2);
    dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
    // The user types a new title here, while the list offers the existing ones; NoInsert keeps a
    // typed title from being added to that list on Enter.
    dbc_Session->setEditable(true);
    dbc_Session->setInsertPolicy(QComboBox::NoInsert);
    dbc_Session->setMinimumWidth(220);
    dtp_DateFrom = AccountsWindowKit::datePicker(QStringLiteral("dtp_DateFrom"), Frame2);
    dtp_DateTo = AccountsWindowKit::datePicker(QStringLiteral("dtp_DateTo"), Frame2);
    dtp_StartDate = AccountsWindowKit::datePicker(QStringLiteral("dtp_StartDate"), Frame2);
    form->addRow(QStringLiteral("Session :"), dbc_Session);
    form->addRow(QStringLiteral("Date &From :"), dtp_DateFrom);
    form->addRow(QStringLiteral("Date &To :"), dtp_DateTo);
    form->addRow(QStringLiteral("&Start W.Date :"), dtp_StartDate);
    outer->addWidget(Frame2);
    Frame3 = new QFrame(Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *buttons = new QHBoxLayout(Frame3);
    CmdOk = new QPushButton(QStringLiteral("&Ok"), Frame3);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), Frame3);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    buttons->addStretch();
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    outer->addWidget(Frame3);
    layout->addWidget(Frame1);
    // Closing a session with many accounts and products takes a while: the
    // bar shows how far it has come.
    prg_Closing = new QProgressBar(this);
    prg_Closing->setObjectName(QStringLiteral("prg_Closing"));
    prg_Closing->setVisible(false);
    layout->addWidget(prg_Closing);
    setTabOrder(dbc_Session, dtp_DateFrom);
    setTabOrder(dtp_DateFrom, dtp_DateTo);
    setTabOrder(dtp_DateTo, dtp_StartDate);
    setTabOrder(dtp_StartDate, CmdOk);
    setTabOrder(CmdOk, CmdCancel);
    EnterAsTab::install(this);
    connect(CmdOk, &QPushButton::clicked, this, &FrmSessionClosing::okClicked);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmSessionClosing::cancelClicked);

    // Decided once and kept: the default dates, the question, the call made and the final message
    // all follow this flag, even after a session has been started.
    m_firstSession = !SessionStart::currentSessionExists();
    // An invalid QDate stays invalid when days are added, so today is used if the settings hold no
    // working date.
    const QDate working = AppConfig::values().WorkingDate.isValid() ? AppConfig::values().WorkingDate : QDate::currentDate();
    if (m_firstSession) {
        // New books are opened to work in today: the first session and its
        // first working day start on the working date, or nothing dated today
        // could be entered before tomorrow.
        dtp_DateFrom->setDate(working);
        // Counts 365 days, not a calendar year: 1 March 2025 gives 1 March 2026, but 1 March 2027
        // gives 29 February 2028.
        dtp_DateTo->setDate(working.addDays(365));
        dtp_StartDate->setDate(working);
    } else {
        const QDate today = QDate::currentDate();
        dtp_DateFrom->setDate(today);
        dtp_DateTo->setDate(today.addDays(365));
        dtp_StartDate->setDate(today);
    }
    LoadSessionTitles();
    AccountsWindowKit::setMainWindowEnabled(false);
    resize(400, 230);
}

// Covers the ways of destroying the window that do not pass through Ok or Cancel; without it the
// main window could stay disabled.
FrmSessionClosing::~FrmSessionClosing()
{
    AccountsWindowKit::setMainWindowEnabled(true);
}

void FrmSessionClosing::LoadSessionTitles()
{
    dbc_Session->clear();
    for (const auto &[key, title] : SessionStart::sessionTitles()) dbc_Session->addItem(title, key);
    // Adding the first item to an empty combo box selects it. Clearing the selection and the text
    // keeps an existing title from being taken as the entry when the user typed nothing.
    dbc_Session->setCurrentIndex(-1);
    dbc_Session->setEditText(QString());
}

void FrmSessionClosing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_greeted) return;
    m_greeted = true;
    CenterInMdi(this, frm_Main::instance());
    if (m_firstSession)
        QTimer::singleShot(0, this, [this] {
            MessageService::instance().inform(
                this, QStringLiteral("Please Verfiry the First Session Title + Date for Normal Accounts Transactions..."));
        });
}

bool FrmSessionClosing::event(QEvent *event)
{
    // The title gets the focus each time the window becomes active. While a session is being
    // started the disabled Frame1 disables the combo box too, so the focus is left alone.
    if (event->type() == QEvent::WindowActivate && dbc_Session->isEnabled()) dbc_Session->setFocus();
    return QWidget::event(event);
}

void FrmSessionClosing::closeEvent(QCloseEvent *event)
{
    // The window is left by a started session or by Cancel, which ends the program.
    if (!m_done) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

SessionStart::Entry FrmSessionClosing::entry() const
{
    // Takes the text of the combo box, not the key stored with a list item, so typed and picked
    // titles are treated alike.
    return {dbc_Session->currentText(), dtp_DateFrom->date(), dtp_DateTo->date(), dtp_StartDate->date()};
}

bool FrmSessionClosing::CurrentSessionExist() const
{
    return SessionStart::sessionStartsOn(dtp_DateTo->date());
}

bool FrmSessionClosing::GreaterSessionDateExist() const
{
    return SessionStart::sessionStartsAfter(dtp_DateTo->date());
}

// Reports a refusal and then moves the focus: to the field concerned for a wrong entry, to Cancel
// for a condition the entry fields do not settle. It is used both before the start and after a
// failed one.
void FrmSessionClosing::refuse(Refusal refusal)
{
    MessageService &m = MessageService::instance();
    QWidget *focus = nullptr;
    switch (refusal) {
    case Refusal::TitleBlank:
        m.inform(this, QStringLiteral("Please Enter a Valid Session Title....."));
        focus = dbc_Session;
        break;
    case Refusal::TitleTaken:
        m.inform(this, QStringLiteral("This Session Title Already Exists.....Please Enter a Different Session Title"));
        focus = dbc_Session;
        break;
    case Refusal::DatesReversed:
    case Refusal::StartBeforeFrom:
    case Refusal::StartAfterTo:
        m.inform(this, AccountsWindowKit::sessionRefusalText(refusal));
        // Reversed dates send the user to Date To, the other two cases to the start date.
        focus = refusal == Refusal::DatesReversed ? static_cast<QWidget *>(dtp_DateTo) : dtp_StartDate;
        break;
    case Refusal::PostingFailed:
        // What the posting found wrong first, as every save shows it.
        for (const QString &why : std::as_const(m_postingMessages)) m.critical(this, why);
        // After the individual reasons comes the general text for PostingFailed, shared with the
        // cases below.
        [[fallthrough]];
    case Refusal::SameDateSession:
    case Refusal::BackDateSession:
    case Refusal::NoEquityAccount:
    case Refusal::SessionClosedMeanwhile:
    case Refusal::SessionStartedMeanwhile:
        m.critical(this, AccountsWindowKit::sessionRefusalText(refusal));
        focus = CmdCancel;
        break;
    }
    if (focus && focus->isEnabled()) focus->setFocus();
}

// Shows the refusal itself, so a caller that gets false has nothing more to report.
bool FrmSessionClosing::ValidateSession()
{
    const auto refused = SessionStart::validateClosingEntry(entry());
    if (refused) refuse(*refused);
    return !refused;
}

SessionStart::Outcome FrmSessionClosing::myNewWorkingSession()
{
    // Noted before the start, because the two recalculations below pair it with the
    // CurrentSessionID in force when they are called. It is 0 until this method has run.
    m_previousSessionID = AppConfig::values().CurrentSessionID;
    if (m_firstSession) return SessionStart::startFirstSession(entry());
    prg_Closing->setValue(0);
    prg_Closing->setVisible(true);
    // The closing runs inside this call, before control returns to the event loop, so the empty
    // bar is painted at once instead of waiting for a paint event.
    prg_Closing->repaint();
    return SessionStart::closeCurrentSession(entry(), [this](int done, int total) {
        AccountsWindowKit::showProgress(prg_Closing, done, total);
    });
}

// Reads Date From and the current session at the time of the call, so the window must still hold
// the date from which the current session counts.
void FrmSessionClosing::RecalcSessionOpeningBalances()
{
    RecalcSessionOpenings(m_previousSessionID, dtp_DateFrom->date(), AppConfig::values().CurrentSessionID);
}

void FrmSessionClosing::RecalcStockOpeningBalances()
{
    RecalcStockOpenings(m_previousSessionID, dtp_DateFrom->date(), AppConfig::values().CurrentSessionID);
}

void FrmSessionClosing::okClicked()
{
    if (!ValidateSession()) return;
    MessageService &m = MessageService::instance();
    const bool yes = m_firstSession
        ? m.show(this, QStringLiteral("Are You Sure to Start First Working Session"), QStringLiteral("Confirmation to Start"),
                 MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes
        : m.show(this, QStringLiteral("Are You Sure to close the Current Session."), QStringLiteral("Session Closing Confirmation"),
                 MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    if (!yes) return;

    SessionStart::Outcome outcome;
    // Disables the fields and both buttons together, so the entry cannot be changed or sent again
    // while the start is running.
    Frame1->setEnabled(false);
    try {
        outcome = myNewWorkingSession();
    } catch (const DbError &e) {
        // Rolled back: nothing of the new session remains.
        Frame1->setEnabled(true);
        prg_Closing->setVisible(false);
        m.critical(this, QStringLiteral("The session could not be started, nothing was written: %1").arg(e.message()));
        return;
    }
    // Comes before refuse, which skips the focus on a disabled widget.
    Frame1->setEnabled(true);
    prg_Closing->setVisible(false);
    if (!outcome.ok()) {
        // Copied first, because refuse reads the reasons from the member and not from the outcome.
        m_postingMessages = outcome.postingMessages;
        refuse(*outcome.refusal);
        return;
    }
    if (m_firstSession)
        m.inform(this, QStringLiteral("Congratulations... Current Session has been successfully Starting"));
    else
        m.show(this, QStringLiteral("Congratulations, you have successfully close the Current Session"),
               QStringLiteral("Confirmed Message"), MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
    // Done here without waiting for the destructor, so the main window is usable again before this
    // one closes.
    AccountsWindowKit::setMainWindowEnabled(true);
    m_done = true;
    AccountsWindowKit::closeWindow(this);
}

void FrmSessionClosing::cancelClicked()
{
    // Without a session nothing can be entered: Cancel ends the program at
    // once, without the exit question and the backup.
    m_done = true;
    AccountsWindowKit::setMainWindowEnabled(true);
    // Without a main window there is nobody to receive programEnds, so the application is told to
    // quit directly. That call returns, and the window is then closed as usual.
    if (frm_Main *main = frm_Main::instance()) emit main->programEnds();
    else QCoreApplication::quit();
    AccountsWindowKit::closeWindow(this);
}
