#include "TestBooks.h"
#include "platform/login/LoginDialog.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/ScriptedMessages.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

class tst_Login : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void firstStartCreatesAdministrator();
    void firstStartGivenUpLogsNobodyIn();
    void wrongPasswordChangesNothing();
    void passwordIsKeptOnlyAsHash();
    void unreachableServerIsRefused();
    void enterMovesOnThenLogsIn();
};

void tst_Login::cleanup()
{
    LoginManager::instance().reset();
}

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
    QCOMPARE(DbConnection::current(), login.OpenConnection());
}

void tst_Login::firstStartGivenUpLogsNobodyIn()
{
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    ScriptedMessages messages;
    messages.answerPrompt(QString());   // Cancel
    QVERIFY(!login.LoginForm());
    QVERIFY(login.LoginCancelled());
    QVERIFY(!LoginStore::hasUsers(*login.OpenConnection()));
}

void tst_Login::wrongPasswordChangesNothing()
{
    auto db = TestBooks::fresh();
    const int admin = LoginStore::createAdministrator(*db, QStringLiteral("Counter#1"));
    QVERIFY(LoginStore::checkPassword(*db, admin, QStringLiteral("Counter#1")));
    QVERIFY(!LoginStore::checkPassword(*db, admin, QStringLiteral("counter#1")));
    QVERIFY(!LoginStore::checkPassword(*db, admin, QString()));
    QVERIFY(!LoginStore::checkPassword(*db, 77, QStringLiteral("Counter#1")));
    QCOMPARE(LoginStore::findUser(*db, QStringLiteral("administrator")), admin);
    QCOMPARE(LoginStore::findUser(*db, QStringLiteral("nobody")), 0);
}

void tst_Login::passwordIsKeptOnlyAsHash()
{
    auto db = TestBooks::fresh();
    LoginStore::createAdministrator(*db, QStringLiteral("Counter#1"));
    const QString stored = db->scalar("SELECT PasswordHash FROM sec_LoginPasswords").toString();
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored.contains(QLatin1String("Counter#1")));
}

void tst_Login::unreachableServerIsRefused()
{
    LoginManager &login = LoginManager::instance();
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
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    ScriptedMessages messages;
    auto *form = qobject_cast<LoginDialog *>(login.LoginForm());
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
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

QTEST_MAIN(tst_Login)
#include "tst_Login.moc"
