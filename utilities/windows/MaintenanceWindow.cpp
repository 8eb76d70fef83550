/*
 * Builds the common face of the repair windows and drives them from opening to closing. event()
 * turns showing and coming to the front into activated(), which runs the opening checks and, the
 * first time they pass, fills the session list and calls prepare(). A click on the action button
 * runs start(), which calls the virtual methods of the derived window in a fixed order and closes
 * the window after a success. Two flags steer this: m_prepared keeps the lists from being filled
 * twice, and m_closing stops further activations once the window is on its way out.
 */
#include "MaintenanceWindow.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/CenterInMdi.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EnterAsTab.h"
#include "FormGraphics.h"
#include "shell/frm_Main.h"
#include "shell/SessionRecords.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Ties a check to the table that must hold at least one row and to the message shown when it holds
// none. The table name is pasted into the SQL text, so it has to stay a fixed literal.
struct OpeningCheck
{
    MaintenanceWindow::Check check;
    const char *table;
    const char *message;
};

// Two checks look at the same table and differ only in what they tell the user. A new Check value
// needs a row here, since openingChecks() passes over a value it does not find.
const OpeningCheck kChecks[] = {
    {MaintenanceWindow::Check::Sessions, "SessionInfo", "No Accounting Session is Strarted. Please First Strart A New Session."},
    {MaintenanceWindow::Check::WorkingDays, "DailyBalances", "No Accounting Date is Strarted. Please First Strart A New Date."},
    {MaintenanceWindow::Check::Accounts, "Accounts", "No Account No is  Defined. Please First Make At least One Account."},
    {MaintenanceWindow::Check::AccountsOfParties, "Accounts", "No Account No is  Defined. Please First Make At least One Party."},
    {MaintenanceWindow::Check::Products, "gen_ProductsInfo", "No Product is  Defined. Please First Make At least One Account."},
};

// The main window takes no input while a repair runs (it holds the repair window too).
class MainWindowOff
{
public:
    MainWindowOff()
    {
        if (frm_Main *main = frm_Main::instance()) main->setEnabled(false);
    }
    // Enables the main window whatever its state was before, so two of these must not be nested:
    // the inner one would give input back while the outer work still runs.
    ~MainWindowOff()
    {
        if (frm_Main *main = frm_Main::instance()) main->setEnabled(true);
    }
    // A copy would enable the main window when it was destroyed, before the original was done.
    MainWindowOff(const MainWindowOff &) = delete;
    MainWindowOff &operator=(const MainWindowOff &) = delete;
};

} // namespace

// The order matters: the panel and its grid come first because addRow() puts widgets into them,
// and the session row is added here so that it stands above the rows of the derived window.
MaintenanceWindow::MaintenanceWindow(const Look &look, QWidget *parent)
    : QWidget(parent), m_look(look), m_rights(look.rightsKey)
{
    setObjectName(look.name);
    setWindowTitle(look.caption);
    // Qt deletes the window after an accepted close, but by way of the event loop, so start() can
    // still return normally after closeWindow().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    lbl_Caption = new QLabel(look.heading, this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont heading = lbl_Caption->font();
    heading.setPointSize(heading.pointSize() + 5);
    heading.setBold(true);
    lbl_Caption->setFont(heading);
    lbl_Caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl_Caption);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *inner = new QVBoxLayout(Frame1);
    m_form = new QGridLayout;
    // Column 2 takes the spare width; a row with a single control spans columns 1 and 2 and so
    // grows with the window.
    m_form->setColumnStretch(2, 1);
    inner->addLayout(m_form);
    if (look.sessions != Sessions::None) {
        dbc_Session = new DataBoundList(Frame1);
        dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
        dbc_Session->setMatchesTypedText(true);
        addRow(QStringLiteral("Session :"), QStringLiteral("Label1"), {dbc_Session});
    }
    // Without this option both pointers stay null, which is why progress() and start() test them.
    if (look.progress) {
        lbl_Progress = new QLabel(QStringLiteral("Progress Accounts Voucher Posting"), Frame1);
        lbl_Progress->setObjectName(QStringLiteral("lbl_Progress"));
        ProgressBar1 = new QProgressBar(Frame1);
        ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
        ProgressBar1->setValue(0);
        inner->addWidget(lbl_Progress);
        inner->addWidget(ProgressBar1);
    }
    auto *buttons = new QHBoxLayout;
    cmd_Transfer = new QPushButton(look.action, Frame1);
    cmd_Transfer->setObjectName(QStringLiteral("cmd_Transfer"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), Frame1);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    buttons->addStretch();
    buttons->addWidget(cmd_Transfer);
    buttons->addWidget(cmd_Close);
    inner->addStretch();
    inner->addLayout(buttons);
    layout->addWidget(Frame1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->showMessage(look.status);
    layout->addWidget(StatusBar1);

    connect(cmd_Transfer, &QPushButton::clicked, this, &MaintenanceWindow::start);
    connect(cmd_Close, &QPushButton::clicked, this, &MaintenanceWindow::closeWindow);
    EnterAsTab::install(this);
    // They change the books wholesale: a user without the command's right may look, not run.
    m_rights.enable(cmd_Transfer, RightsGate::Edit);
    resize(560, 340);
}

// Label in column 0, controls from column 1 on: a single control spans columns 1 and 2, three
// controls take 1, 2 and 3. The controls are moved into the panel, which then owns them.
void MaintenanceWindow::addRow(const QString &label, const QString &labelName, const QList<QWidget *> &controls)
{
    auto *l = new QLabel(label, Frame1);
    l->setObjectName(labelName);
    m_form->addWidget(l, m_rows, 0);
    int column = 1;
    for (QWidget *c : controls) {
        c->setParent(Frame1);
        m_form->addWidget(c, m_rows, column++, 1, controls.size() == 1 ? 2 : 1);
    }
    if (!controls.isEmpty()) l->setBuddy(controls.first());
    ++m_rows;
    // The buttons come after the last criterion, by Tab as by Enter.
    if (!controls.isEmpty() && cmd_Transfer && cmd_Close) {
        // Each new row moves the two buttons behind its own last control. The session row is added
        // before the buttons exist, hence the null test.
        QWidget::setTabOrder(controls.last(), cmd_Transfer);
        QWidget::setTabOrder(cmd_Transfer, cmd_Close);
    }
}

// The position in the list is the column number; columns beyond its end keep the stretch they had.
void MaintenanceWindow::stretchColumns(const QList<int> &stretches)
{
    for (int i = 0; i < stretches.size(); ++i) m_form->setColumnStretch(i, stretches.at(i));
}

QWidget *MaintenanceWindow::panel() const
{
    return Frame1;
}

DateBox *MaintenanceWindow::dateBox(const QString &name, bool emptyAllowed)
{
    auto *box = new DateBox(Frame1);
    box->setObjectName(name);
    box->setEmptyAllowed(emptyAllowed);
    return box;
}

// 0 stands both for a window without a session list and for a list with nothing chosen, so a
// caller cannot tell the two apart.
int MaintenanceWindow::chosenSession() const
{
    if (!dbc_Session || !dbc_Session->hasChoice()) return 0;
    return dbc_Session->boundKey().toInt();
}

void MaintenanceWindow::populateSession()
{
    if (!dbc_Session) return;
    if (m_look.sessions == Sessions::Current)
        dbc_Session->fill(SessionRecords::listStatement(SessionRecords::Which::Current));
    else
        dbc_Session->fill(SessionRecords::listStatement(SessionRecords::Which::All, SessionRecords::Order::OldestFirst));
    const QList<DataBoundList::Row> rows = dbc_Session->rows();
    // The first row is preselected, which with the full list is the oldest session. An empty list
    // leaves no choice, and chosenSession() then gives 0.
    if (!rows.isEmpty()) dbc_Session->setBoundKey(rows.first().key);
}

// Stops at the first table without rows, so the user gets one message at a time, in the order the
// look lists the checks. Without a connection it fails silently.
bool MaintenanceWindow::openingChecks()
{
    DbConnection *db = DbConnection::current();
    if (!db) return false;
    for (Check check : std::as_const(m_look.checks))
        for (const OpeningCheck &c : kChecks) {
            if (c.check != check) continue;
            if (db->exists(QStringLiteral("SELECT 1 FROM %1").arg(QString::fromLatin1(c.table)))) continue;
            MessageService::instance().show(this, QString::fromLatin1(c.message), MessageService::appTitle(),
                                            MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
            return false;
        }
    return true;
}

void MaintenanceWindow::activated()
{
    if (m_closing) return;
    bool passed = false;
    // A database error counts as a failed check: passed stays false, so the window closes after
    // the message.
    try {
        passed = openingChecks();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
    if (!passed) {
        // Set at once, although the close comes later, so that another activation in between does
        // not run the checks and show the message again.
        m_closing = true;
        // Closing waits for the event loop because this code may be running inside the window's
        // own show event or the frame's activation signal.
        QTimer::singleShot(0, this, &MaintenanceWindow::closeWindow);
        return;
    }
    if (m_prepared) return;
    // Set before the filling, so a load that fails is reported once and not repeated at the next
    // activation. The window stays open in that case.
    m_prepared = true;
    try {
        populateSession();
        prepare();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
    StatusBar1->showMessage(m_look.status);
    if (QWidget *first = firstFocus(); first && first->isEnabled()) first->setFocus(Qt::OtherFocusReason);
}

bool MaintenanceWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // Centring comes before the look at the parent and is done only until a frame is known, so
        // showing the window again does not move it.
        if (!m_frame) CenterInMdi(this, frm_Main::instance());
        // Inside the main window, coming back to it activates its frame, not the window.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && !m_frame) {
            // Remembering the frame also keeps a later show event from connecting the signal
            // twice, which would run the checks twice for one activation.
            m_frame = frame;
            connect(frame, &QMdiSubWindow::aboutToActivate, this, &MaintenanceWindow::activated);
        }
        activated();
    } else if (event->type() == QEvent::WindowActivate && !m_frame) {
        activated();
    }
    return QWidget::event(event);
}

void MaintenanceWindow::paintEvent(QPaintEvent *)
{
    FormGraphics::paint(this);
}

RepairProgress MaintenanceWindow::progress()
{
    return [this](int done, int total, const QString &doing) {
        if (ProgressBar1) {
            // With a total of 0 the range would be 0 to 0, which Qt draws as a busy bar without a
            // value; a maximum of at least 1 avoids that. With a total of 12, done 3 shows 25%.
            ProgressBar1->setMaximum(qMax(total, 1));
            ProgressBar1->setValue(done);
            ProgressBar1->repaint();
        }
        // An empty text keeps the previous one, so a caller can move the bar without naming the
        // step again.
        if (lbl_Progress && !doing.isEmpty()) {
            lbl_Progress->setText(doing);
            lbl_Progress->repaint();
        }
    };
}

void MaintenanceWindow::start()
{
    MessageService &messages = MessageService::instance();
    // start() is public and can be reached without the button, so the disabled button alone would
    // not keep a user without the right from running it.
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    std::optional<RepairRefusal> refused;
    try {
        refused = validate();
    } catch (const DbError &e) {
        messages.critical(this, e.message());
        return;
    }
    if (refused) {
        // An empty text: the window has already asked, and the user said No.
        if (!refused->text.isEmpty())
            messages.show(this, refused->text, MessageService::appTitle(), MessageService::Icon::Critical, QMessageBox::Ok,
                          QMessageBox::Ok);
        // The name is the control's object name; a disabled control is passed over and the focus
        // stays where it was.
        if (auto *field = findChild<QWidget *>(refused->field); field && field->isEnabled()) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (messages.show(this, question(), MessageService::appTitle(), MessageService::Icon::Question,
                      QMessageBox::Yes | QMessageBox::No, m_look.questionDefaultsNo ? QMessageBox::No : QMessageBox::Yes)
        != QMessageBox::Yes)
        return;

    RepairOutcome outcome;
    {
        cmd_Transfer->setEnabled(false);
        cmd_Close->setEnabled(false);
        // Lives until the end of this block, so the main window takes input again before the
        // result messages below are shown.
        MainWindowOff off;
        if (ProgressBar1) ProgressBar1->setValue(0);
        outcome = work();
        cmd_Close->setEnabled(true);
        // Goes through the rights and not a plain setEnabled(true), so the button returns only to
        // a user who may run it.
        m_rights.enable(cmd_Transfer, RightsGate::Edit);
    }
    // The transaction is over: committed, or rolled back with nothing kept.
    if (!outcome.ok) {
        messages.critical(this, outcome.messages);
        return;
    }
    // The window stays open with its criteria as typed, so the user can change them and run again.
    if (outcome.changed == 0) {
        messages.show(this, nothingDone(), MessageService::appTitle(), MessageService::Icon::Information, QMessageBox::Ok,
                      QMessageBox::Ok);
        return;
    }
    messages.show(this, success(outcome), successCaption().isEmpty() ? MessageService::appTitle() : successCaption(),
                  MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
    closeWindow();
}

// Inside the main window it is the surrounding frame that has to be closed; a window standing
// alone closes itself. The flag goes first, so an activation during the close does nothing.
void MaintenanceWindow::closeWindow()
{
    m_closing = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) frame->close();
    else close();
}
