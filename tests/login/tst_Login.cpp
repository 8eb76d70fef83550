/*
 * Takes the log-in component from connecting to the books up to the log-in window, and checks what
 * lands in the database as well as what the operator sees. The usual path hands settings and an
 * upgrade function to the one shared LoginManager, calls ConnectServer and only then LoginForm.
 * Answers to a first-start prompt have to be queued in a ScriptedMessages object before LoginForm
 * runs. Cases about stored passwords alone go straight to LoginStore on a fresh database. As the
 * manager outlives each case, cleanup resets it and forgets the remembered user.
 */
#include "TestBooks.h"
#include "platform/login/LoginDialog.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <atomic>
#include <thread>

namespace {
// The message service of a workstation whose operator sits at the first-start
// prompt while something else happens at another workstation.
class SlowOperator : public ScriptedMessages
{
public:
    // Runs inside the first prompt, before that prompt gets its answer; left empty, the prompts
    // behave just as in the base class.
    std::function<void()> meanwhile;
    QString prompt(QWidget *parent, const QString &text, const QString &caption, bool password, bool *ok) override
    {
        // The member is emptied before the call, so the action happens once: a second prompt for
        // the same password finds nothing to run.
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return ScriptedMessages::prompt(parent, text, caption, password, ok);
    }
};
} // namespace

// Qt Test finds the private slots by name: cleanup runs after each case, and a slot ending in
// _data supplies the rows for the case it is named after.
class tst_Login : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void firstStartCreatesAdministrator();
    void theLastUserIsProposedHoweverTheProgramEnded();
    void firstStartGivenUpLogsNobodyIn();
    void wrongPasswordChangesNothing();
    void passwordIsKeptOnlyAsHash();
    void unreachableServerIsRefused();
    void enterMovesOnThenLogsIn();
    void staleFirstStartPromptKeepsTheAdministrator();
    void unreadableUsersOfferNothing();
    void passwordsSetAtOnceBothLand();
    void everyWayOutIsACancel_data();
    void everyWayOutIsACancel();
};

// Also runs after a failed case and after each data row, so a half-finished log-in does not leak
// into the next one.
void tst_Login::cleanup()
{
    LoginManager::instance().reset();
    // Each case starts at a workstation where nobody has logged in yet.
    UserOptions::remove(QStringLiteral("LastLoginUser"));
}

// The program ended by the system (SIGTERM: the books closed, the log-in
// component reset, nothing else done) at the first start's log-in window,
// then after a log-in: each next start proposes the user of before and takes
// what is typed first into the password box, so a password typed straight
// away never shows in clear in the user box.
void tst_Login::theLastUserIsProposedHoweverTheProgramEnded()
{
    const ConnectionSettings where = TestDb::freshSettings();
    LoginManager &login = LoginManager::instance();
    // One start of the program against the same books: the reset drops the manager's state, while
    // the database and the stored user options stay. Gives null when the connection fails or no
    // log-in window comes back.
    const auto start = [&]() -> LoginDialog * {
        login.reset();
        login.setConnectionSettings(where);
        login.setPrepareDatabase(&TestBooks::upgrade);
        if (!login.ConnectServer()) return nullptr;
        return qobject_cast<LoginDialog *>(login.LoginForm());
    };
    // Focus arrives only after the window system has activated the window, so it is waited for. A
    // false result means either that the password box never got the focus or that another user was
    // proposed.
    const auto proposes = [](LoginDialog *form, const QString &user) {
        form->show();
        if (!Waits::exposed(form) || !Waits::until([form] { return form->passwordBox()->hasFocus(); }, "the focus on Password"))
            return false;
        return form->userBox()->text() == user;
    };
    ScriptedMessages messages;
    // Two equal answers for the first start; the later starts find the administrator already
    // there, so nothing more is queued for them.
    messages.answerPrompt(QStringLiteral("s3cret"));
    messages.answerPrompt(QStringLiteral("s3cret"));
    LoginDialog *form = start();
    QVERIFY(form);
    QVERIFY(proposes(form, QStringLiteral("ADMINISTRATOR")));
    // Ended at the log-in window of the first start.
    form = start();
    QVERIFY(form);
    QVERIFY2(proposes(form, QStringLiteral("ADMINISTRATOR")), qPrintable(form->userBox()->text()));
    // The administrator logs in by his code, and the program is ended after.
    QVERIFY(login.logIn(QStringLiteral(" 1 "), QStringLiteral("s3cret")));
    form = start();
    QVERIFY(form);
    QVERIFY2(proposes(form, QStringLiteral("1")), qPrintable(form->userBox()->text()));
    // Typed without touching the user box, which proves that the proposed "1" is enough to log in
    // as employee 1.
    QTest::keyClicks(form->passwordBox(), QStringLiteral("s3cret"));
    QTest::keyClick(form->passwordBox(), Qt::Key_Return);
    QCOMPARE(login.CurrentEmployeeCode(), 1);
}

// The new administrator must exist in three respects: as employee 1, with a LoginInfo row, and
// with a password that really logs in.
void tst_Login::firstStartCreatesAdministrator()
{
    const ConnectionSettings where = TestDb::freshSettings();
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(where);
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    ScriptedMessages messages;
    messages.answerPrompt(QStringLiteral("s3cret"));
    messages.answerPrompt(QStringLiteral("s3cret"));
    QDialog *form = login.LoginForm();
    QVERIFY(form);
    QVERIFY(!login.LoginCancelled());
    DbConnection *db = login.OpenConnection();
    QCOMPARE(db->scalar("SELECT EmployeeName FROM Employees WHERE EmployeeCode = 1").toString(), QStringLiteral("ADMINISTRATOR"));
    QVERIFY(db->exists("SELECT 1 FROM LoginInfo WHERE EmployeeCode = 1"));
    QVERIFY(login.logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("s3cret")));
    QCOMPARE(login.CurrentEmployeeCode(), 1);
    // After a log-in, code that asks for the current connection gets the manager's own one.
    QCOMPARE(DbConnection::current(), login.OpenConnection());
}

void tst_Login::firstStartGivenUpLogsNobodyIn()
{
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    ScriptedMessages messages;
    // A null string stands for Cancel here, and one is enough: giving up at the first prompt ends
    // the first start.
    messages.answerPrompt(QString());   // Cancel
    QVERIFY(!login.LoginForm());
    QVERIFY(login.LoginCancelled());
    // The connection is still open after this cancel, so the books can be asked, and no user was
    // left behind.
    QVERIFY(!LoginStore::hasUsers(*login.OpenConnection()));
}

void tst_Login::wrongPasswordChangesNothing()
{
    auto db = TestBooks::fresh();
    const int admin = LoginStore::createAdministrator(*db, QStringLiteral("Counter#1"));
    QVERIFY(LoginStore::checkPassword(*db, admin, QStringLiteral("Counter#1")));
    // Passwords are compared with case, unlike user names: "administrator" below finds
    // ADMINISTRATOR.
    QVERIFY(!LoginStore::checkPassword(*db, admin, QStringLiteral("counter#1")));
    QVERIFY(!LoginStore::checkPassword(*db, admin, QString()));
    // An unknown employee code with a correct password is a plain false, just like an empty
    // password.
    QVERIFY(!LoginStore::checkPassword(*db, 77, QStringLiteral("Counter#1")));
    QCOMPARE(LoginStore::findUser(*db, QStringLiteral("administrator")), admin);
    // 0 means not found, so it can never serve as an employee code.
    QCOMPARE(LoginStore::findUser(*db, QStringLiteral("nobody")), 0);
}

void tst_Login::passwordIsKeptOnlyAsHash()
{
    auto db = TestBooks::fresh();
    LoginStore::createAdministrator(*db, QStringLiteral("Counter#1"));
    const QString stored = db->scalar("SELECT PasswordHash FROM sec_LoginPasswords").toString();
    // The prefix is how an Argon2id hash in its usual text form begins; salt and parameters travel
    // in the same string.
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored.contains(QLatin1String("Counter#1")));
}

void tst_Login::unreachableServerIsRefused()
{
    LoginManager &login = LoginManager::instance();
    // Nothing normally listens on port 1 of the local machine, so the attempt fails without any
    // database server being needed.
    login.setConnectionSettings(ConnectionSettings::postgres("127.0.0.1", 1, "books", "nobody"));
    QVERIFY(!login.ConnectServer());
    QVERIFY(!login.OpenConnection());
}

void tst_Login::enterMovesOnThenLogsIn()
{
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    // Created before LoginForm is called, so the window comes up without first-start prompts and
    // no answers need queuing.
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    ScriptedMessages messages;
    auto *form = qobject_cast<LoginDialog *>(login.LoginForm());
    QVERIFY(form);
    form->show();
    QVERIFY(Waits::exposed(form));
    // The focus is put here explicitly, so that the check after Enter shows a real move to the
    // password box.
    form->userBox()->setFocus();
    QTest::keyClicks(form->userBox(), QStringLiteral("ADMINISTRATOR"));
    QTest::keyClick(form->userBox(), Qt::Key_Return);
    QVERIFY(messages.shown().isEmpty());   // Enter in the user box is no attempt to log in
    QVERIFY(form->passwordBox()->hasFocus());
    QTest::keyClicks(form->passwordBox(), QStringLiteral("pw"));
    QTest::keyClick(form->passwordBox(), Qt::Key_Return);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(login.CurrentEmployeeCode(), 1);
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

void tst_Login::staleFirstStartPromptKeepsTheAdministrator()
{
    const ConnectionSettings where = TestDb::freshSettings();
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(where);
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    SlowOperator messages;
    // Plays the other workstation, with its own connection to the same books. It runs within
    // LoginForm, after the manager has found no user but before the operator's password is taken.
    messages.meanwhile = [&] {
        DbConnection first;
        QVERIFY(first.open(where));
        LoginStore::createAdministrator(first, QStringLiteral("First#1"));
    };
    messages.answerPrompt(QStringLiteral("Second#2"));
    messages.answerPrompt(QStringLiteral("Second#2"));
    QDialog *form = login.LoginForm();
    // The late operator is told and may log in with the first one's password.
    QVERIFY(form);
    QVERIFY(!login.LoginCancelled());
    QVERIFY(messages.lastText().contains(QLatin1String("have a user already")));
    DbConnection *db = login.OpenConnection();
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM sec_LoginPasswords").toInt(), 1);
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM Employees WHERE EmployeeName = 'ADMINISTRATOR'").toInt(), 1);
    // The late operator's password must not have been stored, although both prompts were answered
    // with it.
    QVERIFY(!login.logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("Second#2")));
    QVERIFY(login.logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("First#1")));
    // Straight at the store, too: a second administrator never replaces the first.
    QVERIFY_THROWS_EXCEPTION(LoginStore::AdministratorExists,
                             LoginStore::createAdministrator(*db, QStringLiteral("Third#3")));
    // The refused attempt must also leave the stored hash as it was, not merely throw.
    QVERIFY(LoginStore::checkPassword(*db, LoginStore::administratorCode(*db), QStringLiteral("First#1")));
}

void tst_Login::unreadableUsersOfferNothing()
{
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    // Whatever stops the question (a damaged page, a lock held past the time-out)
    // is an error, never "these books have no user".
    login.OpenConnection()->exec("ALTER TABLE sec_LoginPasswords RENAME TO sec_LoginPasswordsAway");
    ScriptedMessages messages;
    // Answers are ready on purpose: if the failed query were taken for "no user", the prompts
    // would succeed and an administrator would be made, instead of the single critical message
    // expected below.
    messages.answerPrompt(QStringLiteral("Intruder"));
    messages.answerPrompt(QStringLiteral("Intruder"));
    QVERIFY(!login.LoginForm());
    QVERIFY(login.LoginCancelled());
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().icon, MessageService::Icon::Critical);
    // Unlike a cancelled first start, this failure also closes the connection.
    QVERIFY(!login.OpenConnection());
}

void tst_Login::passwordsSetAtOnceBothLand()
{
    const ConnectionSettings where = TestDb::freshSettings();
    DbConnection a;
    QVERIFY(a.open(where));
    TestBooks::upgrade(a);
    const int admin = LoginStore::createAdministrator(a, QStringLiteral("pw"));
    // The administrator's users window and the user's own change of password,
    // at one moment: the second waits for the first and then is kept.
    QString secondError;
    {
        // The first change is written but held uncommitted, so its lock stays in place while the
        // second thread tries the same row.
        TransactionGuard tx(a);
        LoginStore::setPassword(a, admin, QStringLiteral("One#1"));
        // Lets this thread watch how often the other connection has waited; it is null until that
        // connection is open.
        std::atomic<const DbConnection *> second = nullptr;
        // The thread opens its own connection because a Qt database connection belongs to the
        // thread that made it. It reports through secondError, which is read only after the join.
        std::thread other([&] {
            DbConnection b;
            if (!b.open(where)) { secondError = QStringLiteral("not opened"); return; }
            second = &b;
            try {
                LoginStore::setPassword(b, admin, QStringLiteral("Two#2"));
            } catch (const DbError &e) {
                secondError = e.message();
            }
            second = nullptr;
        });
        // The other one hashes its password first; then it waits on this save.
        if (TestDb::isPostgres())
            QTRY_VERIFY(a.exists("SELECT 1 FROM pg_locks WHERE NOT granted"));
        else
            QTRY_VERIFY2([&] { const DbConnection *b = second; return b && b->lockWaits() > 0; }(),
                         "the second change of password never waited on the first");
        // The commit has to come before the join: the other thread is waiting for this lock, and
        // joining first would leave both waiting.
        tx.commit();
        other.join();
    }
    QCOMPARE(secondError, QString());
    // The later save wins, and the single row below shows that it replaced the first password
    // instead of adding another.
    QVERIFY(LoginStore::checkPassword(a, admin, QStringLiteral("Two#2")));
    QCOMPARE(a.scalar("SELECT COUNT(*) FROM sec_LoginPasswords").toInt(), 1);
}

void tst_Login::everyWayOutIsACancel_data()
{
    // The text in this column selects the gesture in the case itself; any value other than
    // "cancel" or "esc" closes the window.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void tst_Login::everyWayOutIsACancel()
{
    QFETCH(QString, how);
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    QWidget mainWindow;
    // Gives the manager a main window to bring up, so that its staying hidden after a cancel means
    // something.
    login.MainForm = &mainWindow;
    login.StartUpLogin = true;
    ScriptedMessages messages;
    auto *form = qobject_cast<LoginDialog *>(login.LoginForm());
    QVERIFY(form);
    // Set up before the window is left, as a spy counts only signals sent after it was made.
    // Exactly one is expected, however the window is closed.
    QSignalSpy cancelled(&login, &LoginManager::logInCancelled);
    form->show();
    QVERIFY(Waits::exposed(form));
    form->userBox()->setFocus();
    if (how == QLatin1String("cancel")) QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    else if (how == QLatin1String("esc")) QTest::keyClick(form->userBox(), Qt::Key_Escape);
    else QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(login.LoginCancelled());
    QVERIFY(!mainWindow.isVisible());
    // 0 stands for nobody logged in.
    QCOMPARE(login.CurrentEmployeeCode(), 0);
}

// Supplies main with an application object. The moc include after it is needed because the class
// with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(tst_Login)
#include "tst_Login.moc"
