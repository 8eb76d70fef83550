#include "app/AppRules.h"
#include "app/AppSchema.h"
#include "TestDb.h"
#include "platform/db/SchemaRunner.h"
#include "platform/login/LoginStore.h"

#include <QSqlQuery>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <csignal>

// The system ends the real program (a shut-down or a log-out, its terminal
// gone) at the first start's prompt or at the log-in window: it closes as
// Shut Down closes it, the books closed and whole and no open mark left for
// the next start to read the whole file over.
class tst_SystemEnd : public QObject
{
    Q_OBJECT
private slots:
    // The administrator's employee is made by the staff records, handed over by the wiring.
    void initTestCase() { AppRules::wire(); }
    void theProgramClosesItsBooksWhenTheSystemEndsIt_data();
    void theProgramClosesItsBooksWhenTheSystemEndsIt();
};

void tst_SystemEnd::theProgramClosesItsBooksWhenTheSystemEndsIt_data()
{
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<int>("signal");
    QTest::newRow("the first start's prompt, the terminal gone") << false << int(SIGHUP);
    QTest::newRow("the log-in window, a shut-down") << true << int(SIGTERM);
    // The X server of its display ended (0: no signal, the display taken away).
    QTest::newRow("the log-in window, the display gone") << true << 0;
}

void tst_SystemEnd::theProgramClosesItsBooksWhenTheSystemEndsIt()
{
    QFETCH(bool, withUser);
    QFETCH(int, signal);
    static int n = 0;
    const QDir home(QDir(TestDb::scratchDir()).filePath(QStringLiteral("home-%1").arg(++n)));
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/ravenbook"))));
    ConnectionSettings books = TestDb::freshSettings();
    if (books.kind == ConnectionSettings::Kind::Sqlite) books.sqlitePath = home.filePath(QStringLiteral("ravenbook.db"));
    if (withUser) {
        DbConnection db;
        QVERIFY(db.open(books));
        SchemaRunner::upgrade(db, AppSchema::parts());
        LoginStore::createAdministrator(db, QStringLiteral("pw"));
    }
    {
        QSettings ini(home.filePath(QStringLiteral("config/ravenbook/connection.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Database"));
        if (books.kind == ConnectionSettings::Kind::Sqlite) {
            ini.setValue(QStringLiteral("Path"), books.sqlitePath);
        } else {
            ini.setValue(QStringLiteral("Driver"), QStringLiteral("postgres"));
            ini.setValue(QStringLiteral("Host"), books.host);
            ini.setValue(QStringLiteral("Port"), books.port);
            ini.setValue(QStringLiteral("Database"), books.database);
            ini.setValue(QStringLiteral("User"), books.user);
        }
    }

    QProcess program, display;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto stopDisplay = qScopeGuard([&display] {
        if (display.state() == QProcess::NotRunning) return;
        display.kill();
        display.waitForFinished(60000);
    });
    if (signal == 0) {
        // An X server of the program's own, that names its display once it takes connections.
        display.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1366x768x24")});
        QVERIFY2(display.waitForStarted(60000), "Xvfb did not start");
        QByteArray number;
        QTRY_VERIFY2_WITH_TIMEOUT((number += display.readAllStandardOutput()).contains('\n'), "Xvfb never took a display", 60000);
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("XAUTHORITY"));
    }
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const auto stop = qScopeGuard([&program] {
        if (program.state() == QProcess::NotRunning) return;
        program.kill();
        program.waitForFinished(60000);
    });
    program.start(QStringLiteral(RB_PROGRAM), {});
    QVERIFY2(program.waitForStarted(60000), "the program did not start");
    // The program has the books open once it has told the log so; on SQLite its mark lies beside them.
    QByteArray said;
    QTRY_VERIFY2_WITH_TIMEOUT((said += program.readAll()).contains("The books are open"),
                              qPrintable(QStringLiteral("the program never opened its books:\n%1").arg(QString::fromUtf8(said))), 60000);
    if (books.kind == ConnectionSettings::Kind::Sqlite) {
        const QFileInfo file(books.sqlitePath);
        QCOMPARE(file.dir().entryList({file.fileName() + QStringLiteral(".open-*")}).size(), 1);
    }

    if (signal == 0) {
        // The log-in window is on the display when the display goes.
        const auto shown = [&env] {
            QProcess look;
            look.setProcessEnvironment(env);
            look.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
            return look.waitForFinished(60000) && look.readAllStandardOutput().contains("Ravenbook - Log In");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shown(), "the log-in window never came on the display", 60000);
        display.terminate();
        QVERIFY2(display.waitForFinished(60000), "Xvfb did not end");
    } else {
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    }
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    said += program.readAll();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, said.constData());
    QVERIFY2(said.contains(signal ? "The system ends the program" : "The display of the program went away"), said.constData());

    DbConnection after;
    QVERIFY(after.open(books, nullptr, DbConnection::Opening::Checking));
    if (books.kind == ConnectionSettings::Kind::Sqlite) {
        const QFileInfo file(books.sqlitePath);
        QVERIFY2(file.dir().entryList({file.fileName() + QStringLiteral(".open-*")}).isEmpty(), "the program left its open mark");
        QSqlQuery check = after.exec(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }
    // The books are whole: the schema the program made or found, and no user made by half a first start.
    QVERIFY(after.tableExists(QStringLiteral("sys_SchemaVersion")));
    QSqlQuery users = after.exec(QStringLiteral("SELECT COUNT(*) FROM sec_LoginPasswords"));
    QVERIFY(users.next());
    QCOMPARE(users.value(0).toInt(), withUser ? 1 : 0);
}

QTEST_GUILESS_MAIN(tst_SystemEnd)
#include "tst_SystemEnd.moc"
