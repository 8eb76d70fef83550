/*
 * Drives the main window through its public calls, with a real log-in to a fresh test database and
 * scripted answers to message boxes, and checks what a user would notice. Before each test the
 * same state is built: a pinned day, unloaded settings, an administrator logged in and a backup
 * routine that only notes the name it is given. Afterwards it is taken down again, because the
 * log-in, the window registry and the pinned day belong to the whole process and would reach the
 * next test. The tests then read the messages shown, the noted backups, the count of session
 * windows and the programEnds signal.
 */
#include "TestBooks.h"
#include "core/SystemDates.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/LockWaitNotice.h"
#include "shell/StartApplication.h"
#include "shell/SystemEndWatch.h"
#include "shell/TemporaryFiles.h"
#include "shell/frm_Main.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QDialog>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <QToolBar>

namespace {
// An editor that puts the focus on its first button whenever it is activated.
class EagerEditor : public QWidget
{
public:
    explicit EagerEditor(const QString &title, bool eager = true)
        : m_eager(eager)
    {
        setWindowTitle(title);
        button = new QPushButton(QStringLiteral("&New"), this);
        resize(300, 200);
    }
    QPushButton *button;

protected:
    bool event(QEvent *e) override
    {
        // Qt passes WindowActivate on to the visible children of a window, so an editor lying
        // behind another one gets it too when the main window becomes active again, and grabs the
        // focus here.
        if (e->type() == QEvent::WindowActivate && m_eager) button->setFocus();
        return QWidget::event(e);
    }

private:
    bool m_eager;   // false: an entry is being typed, the editor leaves the focus where it is
};

// A document window with an unsaved entry: it refuses to close.
class StubbornWindow : public QWidget
{
protected:
    // An ignored close event makes close() return false. Deleting the window does not ask it,
    // which is how the tests get rid of one.
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data only
// supplies the rows for its namesake, and init() and cleanup() run around each row, not just
// around each test.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statusBarShowsTheDay();
    void emptySessionsOpenSessionWindowOnce();
    void sessionsWithoutCurrentOpenNothing();
    void captionOfUnknownEmployeeBeginsWithStar();
    void toolBarFollowsTheOption_data();
    void toolBarFollowsTheOption();
    void backDateItemsRemovedOnce();
    void exitAnsweredNoKeepsRunning();
    void exitAnsweredYesBacksUpAndEnds();
    void exitStopsWhenAWindowRefusesToClose();
    void shutDownStopsAtAWindowThatRefuses();
    void theSystemEndingTheProgramClosesWithoutAsking();
    void aStartThatEndsBeforeTheLogInClosesTheBooks_data();
    void aStartThatEndsBeforeTheLogInClosesTheBooks();
    void logOffWithoutServerKeepsTheLogIn();
    void logOffLeftByEscOrCloseBoxEndsTheProgram_data();
    void logOffLeftByEscOrCloseBoxEndsTheProgram();
    void logOffClosesTheWindowsOfTheUserLeaving();
    void aSaveThatWaitsSaysSoAfterASecond();
    void startWithoutServerEndsWithMessage();
    void onlyTheWindowInFrontKeepsTheFocus();
    void windowMenuListsTheOpenWindows();

private:
    std::unique_ptr<frm_Main> m_main;
    std::unique_ptr<ScriptedMessages> m_messages;
    // Counts the calls of the factory that init() registers for FrmSessionClosing.
    int m_sessionWindows = 0;
    // The database names handed to the backup routine, in order; empty means that no backup was
    // started.
    QStringList m_backups;
};

// The order matters: the settings and the upgrade routine must be in place before ConnectServer(),
// and the administrator must exist before logIn(). A QVERIFY that fails here leaves init() at
// once, and the test itself is not run.
void tst_MainWindow::init()
{
    // The status bar text and the working date are compared with this day, so they must not depend
    // on the day the tests run.
    SystemDates::pinToday(QDate(2026, 12, 15));
    AppConfig::resetToUnloaded();
    // A value left in the user's options by an earlier test would decide the "absent" row of the
    // tool bar test.
    UserOptions::remove(QStringLiteral("ShowMyToolBar"));
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    QVERIFY(login.logIn(QStringLiteral("1"), QStringLiteral("pw")));
    m_messages = std::make_unique<ScriptedMessages>();
    m_sessionWindows = 0;
    m_backups.clear();
    // The factory counts its calls and returns a bare widget, so a test can tell how often the
    // session window was asked for without needing the real one.
    WindowRegistry::instance().add(QStringLiteral("FrmSessionClosing"), [this](QWidget *parent) {
        ++m_sessionWindows;
        return new QWidget(parent);
    });
    m_main = std::make_unique<frm_Main>();
    // Keeps the name and reports true without copying anything; a test can then compare the exact
    // list of backups.
    m_main->setBackupRoutine([this](const QString &name) { m_backups << name; return true; });
}

// Runs after a failed test as well. The main window goes first, while the log-in and the scripted
// messages it may still use exist.
void tst_MainWindow::cleanup()
{
    m_main.reset();
    m_messages.reset();
    WindowRegistry::instance().remove(QStringLiteral("FrmSessionClosing"));
    LoginManager::instance().reset();
    SystemDates::pinToday(QDate());
}

void tst_MainWindow::statusBarShowsTheDay()
{
    QCOMPARE(m_main->statusPanel(2)->text(), QStringLiteral("Tuesday, 15 December, 2026"));
}

// The first activation finds no session in the fresh database and opens the session window.
void tst_MainWindow::emptySessionsOpenSessionWindowOnce()
{
    m_main->show();
    m_main->runFirstActivation();
    // The second call must find the work already done: the count below stays at 1 instead of
    // reaching 2.
    m_main->runFirstActivation();
    QCOMPARE(m_sessionWindows, 1);
    QWidget *w = m_main->openedWindow(QStringLiteral("FrmSessionClosing"));
    QVERIFY(w);
    QVERIFY(w->isWindow());   // top-level, not inside the work area
    QVERIFY(m_main->firstActivationDone());
    // The settings were loaded on the way.
    QCOMPARE(AppConfig::values().Cash, qint64(110001));
    QCOMPARE(AppConfig::values().WorkingDate, QDate(2026, 12, 15));
    // The window is a top-level one, so it is deleted here rather than left standing for the tests
    // that follow.
    delete w;
}

void tst_MainWindow::sessionsWithoutCurrentOpenNothing()
{
    // The session runs from 1 July 2026 to 30 June 2027 and so contains the pinned day, but its
    // CurrentSession is 0. One row in the table is enough to keep the session window from opening,
    // even with none marked current.
    DbConnection::current()->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                                  "VALUES (1, '2026 - 2027', ?, ?, 0)", {QDate(2026, 7, 1), QDate(2027, 6, 30)});
    m_main->runFirstActivation();
    QCOMPARE(m_sessionWindows, 0);
    QCOMPARE(AppConfig::values().CurrentSessionID, 1);
}

void tst_MainWindow::captionOfUnknownEmployeeBeginsWithStar()
{
    // No employee has the code 4242, so the name before the first separator is empty and the
    // caption starts with the separator itself. For code 1 the same pattern gives the name, the
    // separator, the version and another separator.
    QVERIFY(frm_Main::captionFor(4242).startsWith(QLatin1String(" * ")));
    const QString admin = frm_Main::captionFor(1);
    QVERIFY(admin.startsWith(QLatin1String("ADMINISTRATOR * ") + frm_Main::versionText() + QLatin1String(" * ")));
    QVERIFY(admin.endsWith(QLatin1String(" * ")));
    m_main->runFirstActivation();
    QCOMPARE(m_main->windowTitle(), admin);
}

void tst_MainWindow::toolBarFollowsTheOption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shown");
    // A null string stands for an option that was never stored, which is different from a stored
    // "0", though both leave the tool bar hidden.
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("one") << "1" << true;
}

void tst_MainWindow::toolBarFollowsTheOption()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    if (!stored.isNull()) UserOptions::setValue(QStringLiteral("ShowMyToolBar"), stored);
    // isVisible() is true only if the parent window is shown too, so without this the row "one"
    // could not pass.
    m_main->show();
    m_main->runFirstActivation();
    QCOMPARE(m_main->toolBar()->isVisible(), shown);
}

// The submenu starts with three actions, since a separator counts as one. The rule takes out the
// voucher item and its line, which leaves 3 - 2 = 1.
void tst_MainWindow::backDateItemsRemovedOnce()
{
    QMenu *utilities = m_main->menuBar()->addMenu(QStringLiteral("Utilities"));
    QMenu *transfer = utilities->addMenu(QStringLiteral("System Transfer Options"));
    transfer->setObjectName(QStringLiteral("mnuSystemTransferoptions"));
    transfer->addAction(QStringLiteral("Transaction Date Change"))->setObjectName(QStringLiteral("mnuTransDateChange"));
    transfer->addAction(QStringLiteral("Modify Back Date Vouchers"))->setObjectName(QStringLiteral("mnuModifyBackDateVouchers"));
    transfer->addSeparator()->setObjectName(QStringLiteral("mnuBackDateVouchersLine"));
    m_main->runFirstActivation();
    QCOMPARE(transfer->actions().size(), 1);
    // Applying the rule again, with its items already gone, must leave the remaining action alone.
    m_main->ApplyBackDateMenuRule();
    QCOMPARE(transfer->actions().size(), 1);
    QCOMPARE(transfer->actions().first()->objectName(), QStringLiteral("mnuTransDateChange"));
}

void tst_MainWindow::exitAnsweredNoKeepsRunning()
{
    m_main->show();
    QSignalSpy ends(m_main.get(), &frm_Main::programEnds);
    // The answer has to be queued beforehand, because close() asks its question and acts on the
    // answer before it returns.
    m_messages->answer(QMessageBox::No);
    QVERIFY(!m_main->close());
    QCOMPARE(m_messages->lastText(), QStringLiteral("Are You Sure You Want To Exit....."));
    QCOMPARE(m_messages->shown().last().caption, QStringLiteral("Exit Confirmation"));
    QCOMPARE(ends.count(), 0);
    QVERIFY(m_backups.isEmpty());
    QVERIFY(m_main->isVisible());
}

void tst_MainWindow::exitAnsweredYesBacksUpAndEnds()
{
    m_main->show();
    // A plain widget accepts its close event, so an open window of this kind does not hold up the
    // exit.
    m_main->mdiArea()->addSubWindow(new QWidget)->show();
    const QString ours = TemporaryFiles::create();
    // The process id in the name keeps two test runs at the same time from sharing this file. It
    // must survive the exit, while the file made by TemporaryFiles must be gone.
    const QString someoneElses = QDir(QDir::tempPath()).filePath(QStringLiteral("not-ravenbooks-%1.tmp").arg(QCoreApplication::applicationPid()));
    QFile other(someoneElses);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QSignalSpy ends(m_main.get(), &frm_Main::programEnds);
    m_messages->answer(QMessageBox::Yes);
    QVERIFY(m_main->close());
    QVERIFY(!QFile::exists(ours));
    QVERIFY(QFile::exists(someoneElses));
    QFile::remove(someoneElses);
    QCOMPARE(m_backups, QStringList{DbConnection::current()->databaseName()});
    QCOMPARE(ends.count(), 1);
}

void tst_MainWindow::exitStopsWhenAWindowRefusesToClose()
{
    m_main->show();
    // No answer is queued here: closing the main window asks the open windows first, and a refusal
    // ends the attempt before the confirmation.
    m_main->mdiArea()->addSubWindow(new StubbornWindow)->show();
    QVERIFY(!m_main->close());
    QVERIFY(m_messages->shown().isEmpty());   // no question asked
    QVERIFY(m_backups.isEmpty());
}

// The system ends the program (SIGTERM at a shut-down): the signal reaches the
// event loop, and the program closes as Shut Down does without its questions,
// an entry still being typed dropped and no backup taken.
void tst_MainWindow::theSystemEndingTheProgramClosesWithoutAsking()
{
    m_main->show();
    // The pointer turns null when the sub-window is destroyed, which is how the test sees below
    // that the refusing window is really gone.
    QPointer<QMdiSubWindow> entry = m_main->mdiArea()->addSubWindow(new StubbornWindow);
    entry->show();
    // The watch must exist before the signal is raised; by default SIGTERM would end the test
    // process itself.
    SystemEndWatch watch;
    QSignalSpy ended(&watch, &SystemEndWatch::systemEnds);
    QVERIFY(::raise(SIGTERM) == 0);
    // wait() runs the event loop, where the notice of the signal arrives, and returns as soon as
    // it does; the 60 seconds are only the upper limit.
    QVERIFY2(ended.wait(60000), "the signal never reached the event loop");
    QCOMPARE(ended.first().first().toInt(), int(SIGTERM));
    QVERIFY(watch.ended());
    // Nothing in this test connects the watch to the main window, so the closing is called by
    // hand.
    m_main->endForTheSystem();
    QVERIFY(!entry);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'|')));
    QVERIFY(m_backups.isEmpty());
    // No answer is queued, so this close must go through without asking anything.
    QVERIFY(m_main->close());
}

// A first start given up, or books whose users can't be read: the program
// ends before the log-in, and its books are closed on the way out, so the
// next start finds no open mark and does not read the whole file again.
void tst_MainWindow::aStartThatEndsBeforeTheLogInClosesTheBooks_data()
{
    QTest::addColumn<bool>("usersUnreadable");
    QTest::addColumn<QString>("said");
    QTest::newRow("the first start's password cancelled") << false << "These books have no user yet.";
    QTest::newRow("the users can't be read") << true << "The users of these books could not be read";
}

void tst_MainWindow::aStartThatEndsBeforeTheLogInClosesTheBooks()
{
    QFETCH(bool, usersUnreadable);
    QFETCH(QString, said);
    LoginManager &login = LoginManager::instance();
    // Drops the log-in made by init(), so that the start begins without an open connection or a
    // user.
    login.reset();
    const ConnectionSettings books = TestDb::freshSettings();
    if (usersUnreadable) {
        // The block ends this connection before RunApplication() opens the same books. The table
        // is dropped only after the upgrade has built the schema, so the books are complete except
        // for their users.
        DbConnection db;
        QVERIFY(db.open(books));
        TestBooks::upgrade(db);
        db.exec(QStringLiteral("DROP TABLE sec_LoginPasswords"));
    }
    login.setConnectionSettings(books);
    QCOMPARE(RunApplication(m_main.get()), 1);
    QVERIFY2(m_messages->texts().join(u'|').contains(said), qPrintable(m_messages->texts().join(u'|')));
    QVERIFY(!login.OpenConnection());
    // Only books kept in a file have open marks beside them. For a file named x the pattern is
    // x.open-*, and an empty list means that no mark was left.
    if (books.kind == ConnectionSettings::Kind::Sqlite) {
        const QFileInfo file(books.sqlitePath);
        QCOMPARE(file.dir().entryList({file.fileName() + QStringLiteral(".open-*")}), QStringList());
    }
}

void tst_MainWindow::shutDownStopsAtAWindowThatRefuses()
{
    m_main->show();
    QMdiSubWindow *entry = m_main->mdiArea()->addSubWindow(new StubbornWindow);
    entry->show();
    QSignalSpy ends(m_main.get(), &frm_Main::programEnds);
    // An entry still being typed: Shut Down stops there, as closing the main window does.
    m_messages->answer(QMessageBox::Yes);
    // Unlike closing the main window, Shut Down asks its question first and only then tries the
    // windows. The one text in the list and the missing backup show that it was answered Yes and
    // still stopped at the entry.
    m_main->ShutDown();
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Are You Sure You Want to Exit.....")});
    QCOMPARE(ends.count(), 0);
    QVERIFY(m_backups.isEmpty());
    QVERIFY(entry->isVisible());
    // With the refusing window gone, the answer alone decides: No ends nothing, Yes takes the one
    // backup and sends the one programEnds.
    delete entry;
    m_main->mdiArea()->addSubWindow(new QWidget)->show();
    m_messages->answer(QMessageBox::No);
    m_main->ShutDown();
    QCOMPARE(ends.count(), 0);
    m_messages->answer(QMessageBox::Yes);
    m_main->ShutDown();
    QCOMPARE(m_messages->lastText(), QStringLiteral("Are You Sure You Want to Exit....."));
    QCOMPARE(m_backups.size(), 1);
    QCOMPARE(ends.count(), 1);
    // The program has already ended through Shut Down, so closing the window now needs no further
    // answer.
    QVERIFY(m_main->close());
}

void tst_MainWindow::logOffWithoutServerKeepsTheLogIn()
{
    // Kept to show that a failed log-off leaves the very same connection object in use, not a new
    // one to the same books.
    DbConnection *before = DbConnection::current();
    // Port 1 on the local machine, where no database server is expected to listen, so the
    // connection fails without needing a network.
    LoginManager::instance().setConnectionSettings(ConnectionSettings::postgres("127.0.0.1", 1, "books", "nobody"));
    m_main->LogOff();
    const QStringList lines = m_messages->lastText().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Connection Cann't Established with the DB Server"));
    QVERIFY2(lines.value(1).contains(QLatin1String("could not be reached")), qPrintable(m_messages->lastText()));
    QCOMPARE(DbConnection::current(), before);
    QCOMPARE(LoginManager::instance().CurrentEmployeeCode(), 1);
}

void tst_MainWindow::logOffLeftByEscOrCloseBoxEndsTheProgram_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void tst_MainWindow::logOffLeftByEscOrCloseBoxEndsTheProgram()
{
    QFETCH(bool, escape);
    m_main->show();
    QSignalSpy ends(m_main.get(), &frm_Main::programEnds);
    bool left = false;
    // LogOff() does not return while the log-in form is open, so the action is queued first and
    // runs inside the form's own event loop.
    QTimer::singleShot(0, this, [&] {
        QWidget *form = QApplication::activeModalWidget();
        // Inside a lambda a failed QVERIFY leaves only the lambda. The flag set at its end lets
        // the test check that the form was really found and left.
        QVERIFY(form);
        if (escape) QTest::keyClick(form, Qt::Key_Escape);
        else form->close();
        left = true;
    });
    m_main->LogOff();
    QVERIFY(left);
    QVERIFY(LoginManager::instance().LoginCancelled());
    // No question, no backup: the program ends at once.
    QCOMPARE(ends.count(), 1);
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(m_backups.isEmpty());
}

void tst_MainWindow::logOffClosesTheWindowsOfTheUserLeaving()
{
    m_main->show();
    DbConnection *books = LoginManager::instance().OpenConnection();
    books->exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (31, 'CLERK')"));
    LoginStore::addUser(*books, 31, QStringLiteral("pw2"));
    // Turns null when the window is destroyed, so the test can tell a window that is gone from one
    // that is only hidden.
    QPointer<QWidget> left = new QWidget;
    m_main->mdiArea()->addSubWindow(left)->show();
    auto *typing = new StubbornWindow;
    m_main->mdiArea()->addSubWindow(typing)->show();
    bool formShown = false;
    // Queues a log-in to be typed into the form once LogOff() shows it. The name and password are
    // captured by value, because the timer fires after this call has returned; formShown is a
    // reference to the test's own variable.
    auto logInAs = [&](const QString &user, const QString &password) {
        QTimer::singleShot(0, this, [&, user, password] {
            auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // When LogOff() stops early there is no form, and formShown stays false.
            if (!form) return;
            formShown = true;
            form->findChild<QLineEdit *>(QStringLiteral("txt_UserName"))->setText(user);
            form->findChild<QLineEdit *>(QStringLiteral("txt_Password"))->setText(password);
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
    };
    // An entry being typed keeps its window, and the administrator stays.
    logInAs(QStringLiteral("CLERK"), QStringLiteral("pw2"));
    m_main->LogOff();
    // Lets the queued log-in fire now, while no form is open. Left pending, it could act on the
    // form of the second LogOff() below.
    QCoreApplication::processEvents();
    QVERIFY(!formShown);
    QCOMPARE(LoginManager::instance().CurrentEmployeeCode(), 1);
    QVERIFY(m_main->mdiArea()->subWindowList().contains(qobject_cast<QMdiSubWindow *>(typing->parentWidget())));

    // addSubWindow() wraps the widget in a QMdiSubWindow, which is its parent; deleting that
    // removes both.
    delete typing->parentWidget();
    logInAs(QStringLiteral("CLERK"), QStringLiteral("pw2"));
    m_main->LogOff();
    QCoreApplication::processEvents();
    QVERIFY(formShown);
    QCOMPARE(LoginManager::instance().CurrentEmployeeCode(), 31);
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    // Tried repeatedly, since a closed window may be destroyed only when the event loop next runs.
    QTRY_VERIFY(!left);
}

void tst_MainWindow::aSaveThatWaitsSaysSoAfterASecond()
{
    // On a screen 1366 pixels wide (or the test's narrower one); the notice
    // comes from inside the waiting statement, where no event is handled: it
    // must be whole at once.
    m_main->resize(1366, 700);
    m_main->show();
    QVERIFY(Waits::exposed(m_main.get()));
    QLabel *panel = m_main->statusPanel(2);
    const QString day = panel->text();
    // 300 is below the second after which the notice is due, so the cursor must not change yet;
    // 1100 below is past it.
    LockWaitNotice::waiting(300);
    QVERIFY(!QGuiApplication::overrideCursor());
    LockWaitNotice::waiting(1100);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCOMPARE(panel->text(), QStringLiteral("Waiting for another workstation's save..."));
    // Measured without handling events in between: a layout still waiting for its turn in the
    // event loop would leave the panel too narrow for the text here.
    QVERIFY2(panel->width() >= panel->fontMetrics().horizontalAdvance(panel->text()),
             qPrintable(QStringLiteral("%1 pixels for the notice").arg(panel->width())));
    // The panel's right edge, in the main window's coordinates, must lie inside the window; a
    // panel widened past the edge would pass the check above and still be cut off.
    QVERIFY(panel->mapTo(m_main.get(), QPoint(panel->width(), 0)).x() <= m_main->width());
    QVERIFY(m_main->width() <= 1366);
    // A picture is saved only if the environment variable names a folder; the checks do not depend
    // on it.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        m_main->grab().save(dir + QStringLiteral("/frm_Main-waiting.png"));
    LockWaitNotice::over();
    QVERIFY(!QGuiApplication::overrideCursor());
    // The panel shows the day at other times, so the end of the wait must bring back the text read
    // before it.
    QCOMPARE(m_main->statusPanel(2)->text(), day);
}

void tst_MainWindow::startWithoutServerEndsWithMessage()
{
    LoginManager::instance().setConnectionSettings(ConnectionSettings::postgres("127.0.0.1", 1, "books", "nobody"));
    QVERIFY(!StartApplication(m_main.get()));
    // The usual words first, what stood in the way on the second line.
    const QStringList lines = m_messages->lastText().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral(" Connection Cann't Established with the DB Server."));
    QVERIFY2(lines.value(1).contains(QLatin1String("127.0.0.1:1")), qPrintable(m_messages->lastText()));
    QVERIFY(!m_main->isVisible());
}

void tst_MainWindow::onlyTheWindowInFrontKeepsTheFocus()
{
    // This editor is not eager, so the focus in its line edit can be lost only through another
    // window. The Areas editor is the eager one that will lie behind it.
    WindowRegistry::instance().add(QStringLiteral("frm_RegionInfo"), [](QWidget *) {
        auto *w = new EagerEditor(QStringLiteral("Regions"), false);
        w->setLayout(new QVBoxLayout);
        w->layout()->addWidget(new QLineEdit(w));
        return w;
    });
    WindowRegistry::instance().add(QStringLiteral("frm_AreaInfo"), [](QWidget *) { return new EagerEditor(QStringLiteral("Areas")); });
    m_main->show();
    QApplication::setActiveWindow(m_main.get());
    QVERIFY(Waits::active(m_main.get()));
    auto *regions = static_cast<EagerEditor *>(m_main->openWindow(QStringLiteral("frm_RegionInfo")));
    auto *areas = static_cast<EagerEditor *>(m_main->openWindow(QStringLiteral("frm_AreaInfo")));
    // The user brings the older one forward and types in it; a message box comes and goes.
    m_main->openWindow(QStringLiteral("frm_RegionInfo"));
    QTRY_COMPARE(m_main->mdiArea()->currentSubWindow()->widget(), regions);
    QLineEdit *entry = regions->findChild<QLineEdit *>();
    entry->setFocus();
    QTRY_VERIFY(entry->hasFocus());
    // A separate top-level window: activating it takes the activation from the main window, and
    // going back sends the WindowActivate that an editor in the background could answer by taking
    // the focus.
    QWidget box;
    box.show();
    QApplication::setActiveWindow(&box);
    QTRY_VERIFY(!m_main->isActiveWindow());
    box.close();
    QApplication::setActiveWindow(m_main.get());
    QTRY_VERIFY(m_main->isActiveWindow());
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->widget(), regions);
    // Both are checked: the editor behind must not have the focus, and the entry must have it
    // back.
    QVERIFY(!areas->button->hasFocus());
    QVERIFY(entry->hasFocus());
    WindowRegistry::instance().remove(QStringLiteral("frm_RegionInfo"));
    WindowRegistry::instance().remove(QStringLiteral("frm_AreaInfo"));
}

void tst_MainWindow::windowMenuListsTheOpenWindows()
{
    // The lambda keeps only the pointer, which stays valid because a string literal lives as long
    // as the program. mid(4) cuts off "frm_", so "frm_RegionInfo" gets the title "RegionInfo".
    for (const char *name : {"frm_RegionInfo", "frm_AreaInfo"})
        WindowRegistry::instance().add(QString::fromLatin1(name), [name](QWidget *) {
            auto *w = new QWidget;
            w->setWindowTitle(QString::fromLatin1(name).mid(4));
            w->resize(300, 200);
            return w;
        });
    m_main->show();
    QWidget *regions = m_main->openWindow(QStringLiteral("frm_RegionInfo"));
    QWidget *areas = m_main->openWindow(QStringLiteral("frm_AreaInfo"));
    // Two windows of one size do not open one exactly on top of the other.
    QVERIFY(regions->parentWidget()->pos() != areas->parentWidget()->pos());
    QMenu *windowMenu = m_main->menuKit()->findMenu(QStringLiteral("mnuwin"));
    // Counted before the list is filled, to compare with the count afterwards.
    const int commands = int(m_main->menuKit()->walk().size());
    m_main->fillWindowList(windowMenu);
    QStringList listed;
    QAction *regionsItem = nullptr;
    // Picks out the window entries among the menu's fixed items and keeps the one for RegionInfo.
    // The entries are numbered in the order the windows were opened, the digit being the shortcut
    // key.
    for (QAction *a : windowMenu->actions())
        if (MenuKit::isWindowListItem(a) && !a->isSeparator()) {
            listed << a->text();
            if (a->text().contains(QLatin1String("RegionInfo"))) regionsItem = a;
        }
    QCOMPARE(listed, (QStringList{QStringLiteral("&1 RegionInfo"), QStringLiteral("&2 AreaInfo")}));
    // Choosing one brings it forward; the list is no part of the menu's commands or rights.
    regionsItem->trigger();
    // AreaInfo was opened last and so was in front; only the triggered item can have brought
    // RegionInfo forward.
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->widget(), regions);
    QCOMPARE(int(m_main->menuKit()->walk().size()), commands);
    for (const char *name : {"frm_RegionInfo", "frm_AreaInfo"}) WindowRegistry::instance().remove(QString::fromLatin1(name));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
