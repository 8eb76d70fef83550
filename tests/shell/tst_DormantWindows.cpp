/*
 * Exercises two small windows, a tip-of-the-day box and an administrator log-in, by building them
 * on scratch data and driving them with simulated clicks and keys. Tip tests write a text file and
 * hand its path to the window. Log-in tests fill a catalogue database with server rows, build the
 * window on it with known credentials, and then look at the messages, the focus and the current
 * connection. Message boxes are answered by a script object, and in the tests that press OK or
 * Cancel a counter stands in for ending the program, so a test can go on after either.
 */
#include "TestDb.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"
#include "shell/ShellSchema.h"
#include "shell/frmTip.h"
#include "shell/frm_Login.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The file is closed, and so flushed, when `f` goes out of scope on return, which lets the caller
// open the path at once. WriteOnly truncates, so two tests can reuse one name such as one.txt with
// different content.
QString writeTips(const QString &name, const QByteArray &content)
{
    const QString path = TestDb::scratchDir() + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// The password mixes capitals and small letters, so the name has to be typed exactly as
// configured, "Admin". The database user comes from the environment and is empty when the variable
// is unset.
StandAloneLoginSettings administrator()
{
    StandAloneLoginSettings s;
    s.administratorUser = QStringLiteral("Admin");
    s.setAdministratorPassword(QStringLiteral("Shop#Counter7"));
    s.databaseUser = qEnvironmentVariable("RB_TEST_PGUSER");
    return s;
}

// Adds one catalogue row for the log-in's server list. For SQLite, DefaultDB holds the file path
// and ServerName stays empty; for PostgreSQL, DefaultDB is the database name and ServerName is
// written as host:port. The default code name is the one the log-in window lists; another value
// makes a row that it must leave out.
void addServer(DbConnection &db, const QString &alias, const ConnectionSettings &target,
               const QString &codeName = QStringLiteral("Ledgerwick_STR"))
{
    const bool sqlite = target.kind == ConnectionSettings::Kind::Sqlite;
    db.exec(QStringLiteral("INSERT INTO sys_Connections (ApplicationCodeName, Alias, DefaultDB, ServerName, ServerType)"
                           " VALUES (?, ?, ?, ?, ?)"),
            {codeName, alias, sqlite ? target.sqlitePath : target.database,
             sqlite ? QString() : QStringLiteral("%1:%2").arg(target.host).arg(target.port),
             sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")});
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot ending in _data supplies the rows
// for its namesake. The stored startup option outlives a single test: the first test expects the
// box checked without resetting the option, and the third leaves it at 1.
class tst_DormantWindows : public QObject
{
    Q_OBJECT
private slots:
    void tipWindowShowsItsOneTip();
    void tipWindowWithoutItsFile();
    void tipWindowKeepsTheStartupOption();
    void serverList();
    void nameWrittenAsThePasswordIs_data();
    void nameWrittenAsThePasswordIs();
    void refusesWhatIsNotTheConfiguredLogIn_data();
    void refusesWhatIsNotTheConfiguredLogIn();
    void opensTheChosenBooks();
    void cannotConnectEndsTheProgram();
    void cancelAsksBeforeEnding();
};

void tst_DormantWindows::tipWindowShowsItsOneTip()
{
    frmTip tip(nullptr, writeTips("one.txt", "Press F1 in a code box for the pick list.\n"));
    QCOMPARE(tip.windowTitle(), QStringLiteral("Tip of the Day"));
    QCOMPARE(tip.Label1->text(), QStringLiteral("Did you know..."));
    QVERIFY(tip.chkLoadTipsAtStartup->isChecked());
    QCOMPARE(tip.lblTipText->text(), QStringLiteral("Press F1 in a code box for the pick list."));
    // With a single tip, Next has nowhere else to go, so two clicks must leave the text unchanged.
    // The newline that ends the file must not count as a second, blank tip.
    QTest::mouseClick(tip.cmdNextTip, Qt::LeftButton);
    QTest::mouseClick(tip.cmdNextTip, Qt::LeftButton);
    QCOMPARE(tip.lblTipText->text(), QStringLiteral("Press F1 in a code box for the pick list."));

    // The blank middle line is kept as a tip of its own, while the final newline adds none: three
    // tips, not two or four. currentTip() counts from 1, hence the -1 when indexing. The loop
    // accepts whichever tip comes up and checks that number and label agree.
    frmTip three(nullptr, writeTips("three.txt", "first\n\nthird\n"));
    QCOMPARE(three.tips(), (QStringList{"first", "", "third"}));
    for (int i = 0; i < 20; ++i) {
        three.NextTip();
        QVERIFY(three.currentTip() >= 1 && three.currentTip() <= 3);
        QCOMPARE(three.lblTipText->text(), three.tips().at(three.currentTip() - 1));
    }
}

void tst_DormantWindows::tipWindowWithoutItsFile()
{
    // The fallback text begins in mid-sentence because it reads on from the heading "Did you
    // know...".
    frmTip missing(nullptr, TestDb::scratchDir() + "/no-such-file.txt");
    QCOMPARE(missing.lblTipText->text(),
             QStringLiteral("That the TIPOFDAY.TXT file was not found? \n\nCreate a text file named TIPOFDAY.TXT"
                            " using NotePad with 1 tip per line. Then place it in the same directory as the application. "));
    QVERIFY(!missing.LoadTips(QString()));
    // An empty file is not treated as a missing one: the label stays blank instead of showing the
    // fallback, and Next must cope with a list of no tips.
    frmTip empty(nullptr, writeTips("empty.txt", ""));
    QCOMPARE(empty.lblTipText->text(), QString());
    QTest::mouseClick(empty.cmdNextTip, Qt::LeftButton);
    QCOMPARE(empty.lblTipText->text(), QString());
}

void tst_DormantWindows::tipWindowKeepsTheStartupOption()
{
    // Clearing the stored value makes the box start checked, so the first click unchecks it and
    // stores 0. A leftover 0 from an earlier run would turn the expected values round.
    UserOptions::remove("Show Tips at Startup");
    frmTip tip(nullptr, writeTips("one.txt", "tip\n"));
    tip.show();
    // The click is aimed at the indicator near the left edge. A check box reacts on its indicator
    // and label, so a click at the centre of a wide one could miss.
    QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton, {}, QPoint(8, tip.chkLoadTipsAtStartup->height() / 2));
    QCOMPARE(UserOptions::value("Show Tips at Startup"), QStringLiteral("0"));
    QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton, {}, QPoint(8, tip.chkLoadTipsAtStartup->height() / 2));
    QCOMPARE(UserOptions::value("Show Tips at Startup"), QStringLiteral("1"));
    QTest::mouseClick(tip.cmdOK, Qt::LeftButton);
    QVERIFY(!tip.isVisible());
}

void tst_DormantWindows::serverList()
{
    auto db = TestDb::fresh({shellSchema()});
    ScriptedMessages messages;
    {
        frm_Login login(nullptr, db.get(), administrator());
        QCOMPARE(login.dbc_Server->count(), 0);
        QCOMPARE(login.dbc_Server->currentText(), QString());
    }
    addServer(*db, "Shop", ConnectionSettings::sqliteFile("/nowhere/shop.db"));
    // This row carries another program's code name, so the count below must stay at 1. With a
    // single server there is nothing to choose, and the list is disabled.
    addServer(*db, "Other program", ConnectionSettings::sqliteFile("/nowhere/x.db"), "SomethingElse");
    {
        frm_Login login(nullptr, db.get(), administrator());
        QCOMPARE(login.dbc_Server->count(), 1);
        QCOMPARE(login.dbc_Server->currentText(), QStringLiteral("Shop"));
        QVERIFY(!login.dbc_Server->isEnabled());
    }
    // Added last but expected at index 0, so the list does not follow the order of insertion.
    addServer(*db, "Hospital Pharmacy", ConnectionSettings::sqliteFile("/nowhere/hospital.db"));
    frm_Login login(nullptr, db.get(), administrator());
    QCOMPARE(login.windowTitle(), QString(33, u' ') + QStringLiteral("User Login Password Information"));
    QCOMPARE(login.dbc_Server->count(), 2);
    QCOMPARE(login.dbc_Server->itemText(0), QStringLiteral("Hospital Pharmacy"));
    QVERIFY(login.dbc_Server->isEnabled());
    login.show();
    QVERIFY(Waits::exposed(&login));
    // Return walks the focus from name to password to server list instead of submitting. The last
    // step needs the two servers added above, since a disabled list cannot take the focus.
    login.txtUserName->setFocus();
    QTest::keyClicks(login.txtUserName, "Admin");
    QTest::keyClick(login.txtUserName, Qt::Key_Return);
    QTRY_VERIFY(login.txtPassword->hasFocus());
    QTest::keyClick(login.txtPassword, Qt::Key_Return);
    QTRY_VERIFY(login.dbc_Server->hasFocus());
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        login.grab().save(dir + QStringLiteral("/frm_Login.png"));
}

void tst_DormantWindows::nameWrittenAsThePasswordIs_data()
{
    QTest::addColumn<QString>("configuredUser");
    QTest::addColumn<QString>("configuredPassword");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    // The rows pin one rule: the name must be written in the letter case of the password. With
    // "counter#7" the configured "Admin" has to be typed "admin"; with "COUNTER#7" it is "ADMIN",
    // and with "Counter#7" it is "Admin" even if configured as "ADMIN". "4711" has no letters and
    // so sets no case. "Shop#Counter7" fits none of these patterns, and the name must then match
    // as configured.
    QTest::newRow("lower-case password, lower-case name") << "Admin" << "counter#7" << "admin" << "counter#7" << true;
    QTest::newRow("lower-case password, upper-case name") << "Admin" << "counter#7" << "ADMIN" << "counter#7" << false;
    QTest::newRow("lower-case password, capitalised name") << "Admin" << "counter#7" << "Admin" << "counter#7" << false;
    QTest::newRow("configured upper-case name, lower-case password") << "ADMIN" << "counter#7" << "ADMIN" << "counter#7" << false;
    QTest::newRow("upper-case password, upper-case name") << "admin" << "COUNTER#7" << "ADMIN" << "COUNTER#7" << true;
    QTest::newRow("capitalised password, capitalised name") << "ADMIN" << "Counter#7" << "Admin" << "Counter#7" << true;
    QTest::newRow("digits only, any writing") << "Admin" << "4711" << "ADMIN" << "4711" << true;
    QTest::newRow("mixed password, name as configured") << "Admin" << "Shop#Counter7" << "Admin" << "Shop#Counter7" << true;
    QTest::newRow("mixed password, name in upper case") << "Admin" << "Shop#Counter7" << "ADMIN" << "Shop#Counter7" << false;
}

void tst_DormantWindows::nameWrittenAsThePasswordIs()
{
    QFETCH(QString, configuredUser);
    QFETCH(QString, configuredPassword);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    StandAloneLoginSettings s;
    s.administratorUser = configuredUser;
    // Checked first because the refusing rows would otherwise pass for the wrong reason if the
    // password had not been accepted.
    QVERIFY(s.setAdministratorPassword(configuredPassword));
    QCOMPARE(s.acceptsAdministrator(user, password), accepted);
}

void tst_DormantWindows::refusesWhatIsNotTheConfiguredLogIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // A wrong name gets the same message as a wrong password, so the text does not reveal which
    // was at fault. An empty name alone has its own message.
    const QString badPassword = QStringLiteral("Invalid Password... Please Try Again...");
    QTest::newRow("password in lower case") << "admin" << "shop#counter7" << badPassword;
    QTest::newRow("password in upper case") << "ADMIN" << "SHOP#COUNTER7" << badPassword;
    QTest::newRow("upper-case name, lower-case password") << "ADMIN" << "shop#counter7" << badPassword;
    QTest::newRow("mixed-case name") << "aDmIn" << "Shop#Counter7" << badPassword;
    QTest::newRow("someone else") << "cashier" << "Shop#Counter7" << badPassword;
    QTest::newRow("no name") << "" << "Shop#Counter7" << QStringLiteral("Invalid User Name... Please Try Again...");
}

void tst_DormantWindows::refusesWhatIsNotTheConfiguredLogIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    auto db = TestDb::fresh({shellSchema()});
    ScriptedMessages messages;
    int ends = 0;
    // The catalogue has no servers here, yet the one message expected concerns the credentials:
    // they are judged before any connection is tried.
    frm_Login login(nullptr, db.get(), administrator());
    login.setEndProgram([&] { ++ends; });
    login.show();
    QVERIFY(Waits::exposed(&login));
    login.txtUserName->setText(user);
    login.txtPassword->setText(password);
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.shown().first().caption, QStringLiteral("Login Information"));
    QCOMPARE(messages.shown().first().icon, MessageService::Icon::Information);
    QVERIFY(!login.LoginSucceeded);
    QVERIFY(login.isVisible());
    QCOMPARE(ends, 0);
    // The focus returns to the field to correct, with its text selected so that typing replaces
    // it. A wrong name such as "cashier" still leads to the password field; an empty name leads to
    // the name field, where both sides of the last comparison are empty.
    QLineEdit *focused = user.isEmpty() ? login.txtUserName : login.txtPassword;
    QTRY_VERIFY(focused->hasFocus());
    QCOMPARE(focused->selectedText(), focused->text());
}

void tst_DormantWindows::opensTheChosenBooks()
{
    auto catalogue = TestDb::fresh({shellSchema()});
    const ConnectionSettings target = TestDb::freshSettings();
    {
        DbConnection make;   // the books to open exist already
        QVERIFY(make.open(target));
        // The marker row identifies this database. Reading it back through the current connection
        // at the end proves that the log-in opened the chosen books and not the catalogue.
        make.exec("CREATE TABLE tst_Marker (Name VARCHAR(20))");
        make.exec("INSERT INTO tst_Marker VALUES ('chosen books')");
    }
    addServer(*catalogue, "Shop", target);
    ScriptedMessages messages;
    int ends = 0;
    frm_Login login(nullptr, catalogue.get(), administrator());
    login.setEndProgram([&] { ++ends; });
    QSignalSpy connected(&login, &frm_Login::connected);
    login.show();
    QVERIFY(Waits::exposed(&login));
    login.txtUserName->setText("Admin");
    login.txtPassword->setText("Shop#Counter7");
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('|')));
    QVERIFY(login.LoginSucceeded);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(ends, 0);
    QVERIFY(!login.isVisible());
    // The window is hidden, not destroyed, after success, so both fields must be emptied or the
    // credentials would stay in it.
    QCOMPARE(login.txtUserName->text(), QString());
    QCOMPARE(login.txtPassword->text(), QString());
    DbConnection *books = DbConnection::current();
    QVERIFY(books && books != catalogue.get());
    QCOMPARE(books->scalar("SELECT Name FROM tst_Marker").toString(), QStringLiteral("chosen books"));
}

void tst_DormantWindows::cannotConnectEndsTheProgram()
{
    auto db = TestDb::fresh({shellSchema()});
    addServer(*db, "Gone", ConnectionSettings::sqliteFile(TestDb::scratchDir() + "/deleted-books.db"));
    ScriptedMessages messages;
    int ends = 0;
    frm_Login login(nullptr, db.get(), administrator());
    login.setEndProgram([&] { ++ends; });
    login.txtUserName->setText("Admin");
    login.txtPassword->setText("Shop#Counter7");
    // The handler is called directly, as the window is not shown in this test. The credentials are
    // right, so the failure comes from the connection, and unlike a refused password it ends the
    // program at once.
    login.cmdOK_Click();
    QCOMPARE(messages.texts(), QStringList{"You can't Connect to SQL Server Database "});
    QCOMPARE(messages.shown().first().caption, QStringLiteral("Connection Failure"));
    QCOMPARE(ends, 1);
    // SQLite normally creates a file that does not exist when opening it. A failed log-in must not
    // leave an empty set of books behind, and the catalogue must remain the current connection.
    QVERIFY(!QFile::exists(TestDb::scratchDir() + "/deleted-books.db"));
    QCOMPARE(DbConnection::current(), db.get());
}

void tst_DormantWindows::cancelAsksBeforeEnding()
{
    auto db = TestDb::fresh({shellSchema()});
    ScriptedMessages messages;
    int ends = 0;
    frm_Login login(nullptr, db.get(), administrator());
    login.setEndProgram([&] { ++ends; });
    login.show();
    QVERIFY(Waits::exposed(&login));
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled. No leaves the window open and the counter at 0; Yes,
    // further down, ends the program once and hides the window.
    messages.answer(QMessageBox::No);
    QTest::mouseClick(login.cmdCancel, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{"Are You Sure You Want To Exit....."});
    QCOMPARE(messages.shown().first().caption, QStringLiteral("Exit Confirmation"));
    QCOMPARE(messages.shown().first().icon, MessageService::Icon::Question);
    QVERIFY(login.isVisible());
    QCOMPARE(ends, 0);
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(login.cmdCancel, Qt::LeftButton);
    QCOMPARE(ends, 1);
    QVERIFY(!login.isVisible());
}

// The class is declared in a .cpp file, so its moc output is included right below; without it the
// Q_OBJECT members would be undefined at link time.
QTEST_MAIN(tst_DormantWindows)
#include "tst_DormantWindows.moc"
