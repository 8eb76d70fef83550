#include "TestBooks.h"
#include "ledger/PostingClass.h"
#include "platform/db/TransactionGuard.h"
#include "utilities/BooksChecker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <csignal>
#include <unistd.h>

// A workstation killed at any moment of its saving (a power cut at the
// counter, say, or the program killed by the system) leaves the books whole:
// a child process saves vouchers in a loop through the posting protocol and
// notes each number once its commit has returned; the parent kills it with
// SIGKILL at random moments, opens the books again and proves them sound,
// with every noted number there.

namespace {

// A journal voucher of two to six balanced lines, numbered in its series
// under the series lock, as every voucher of the program is.
class JournalSave : public PostingClass
{
public:
    QString save(int round)
    {
        QString number;
        const bool ok = runPosting([&] {
            SystemVoucher v;
            v.VoucherDate = QDate(2026, 12, 15);
            v.VoucherNo = QStringLiteral("JV-%1").arg(takeVoucherNumber(QStringLiteral("JV-"), 1));
            v.SessionID = 1;
            v.BusinessUnitID = 1;
            v.Remarks = QStringLiteral("counter adjustment");
            const qint64 id = insertSystemVoucher(v);
            const int pairs = 1 + round % 3;
            for (int p = 0; p < pairs; ++p) {
                const Money amount = Money::parse(QStringLiteral("%1.%2").arg(100 + round % 900).arg(round % 100, 2, 10, QLatin1Char('0')));
                addLine(id, 110001, amount, QStringLiteral("cash"));
                addLine(id, 120001, -amount, QStringLiteral("customer"));
            }
            number = v.VoucherNo;
            return true;
        });
        return ok ? number : QString();
    }
};

int runChild(const QStringList &args)
{
    // args: kind target sidefile
    ConnectionSettings settings = args.at(0) == QLatin1String("sqlite")
        ? ConnectionSettings::sqliteFile(args.at(1))
        : ConnectionSettings::postgres(qEnvironmentVariable("RB_TEST_PGHOST"), qEnvironmentVariable("RB_TEST_PGPORT").toInt(),
                                       args.at(1), qEnvironmentVariable("RB_TEST_PGUSER"));
    DbConnection db;
    QString error;
    if (!db.open(settings, &error)) return 3;
    DbConnection::setCurrent(&db);
    QFile side(args.at(2));
    if (!side.open(QIODevice::Append)) return 4;
    JournalSave saver;
    fprintf(stdout, "ready\n");
    fflush(stdout);
    for (int round = 0;; ++round) {
        QString number;
        {
            TransactionGuard tx(db);
            number = saver.save(round);
            if (number.isEmpty()) return 5;
            tx.commit();
        }
        // The number is noted only once the commit has returned.
        side.write(number.toLatin1() + '\n');
        side.flush();
        ::fsync(side.handle());
    }
}

} // namespace

class tst_CrashSafety : public QObject
{
    Q_OBJECT
private slots:
    void killedWhileSavingLeavesTheBooksWhole();
};

void tst_CrashSafety::killedWhileSavingLeavesTheBooksWhole()
{
    std::unique_ptr<DbConnection> db = TestBooks::fresh();
    db->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession)"
             " VALUES (1, '2026 - 2027', '2026-07-01', '2027-06-30', 1)");
    const ConnectionSettings settings = db->settings();
    const bool sqlite = settings.kind == ConnectionSettings::Kind::Sqlite;
    const QString side = TestDb::scratchDir() + QStringLiteral("/acknowledged.txt");
    QFile::remove(side);
    const int kills = qEnvironmentVariableIntValue("RB_CRASH_KILLS") > 0 ? qEnvironmentVariableIntValue("RB_CRASH_KILLS") : 200;
    QRandomGenerator random(20261215);
    int violations = 0, missing = 0, saved = 0;
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < kills; ++k) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"),
                     sqlite ? settings.sqlitePath : settings.database, side});
        QVERIFY(child.waitForStarted(10000));
        QVERIFY2(child.waitForReadyRead(30000), "the saving child never became ready");
        QThread::msleep(random.bounded(1, 40));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(QStringLiteral("child ended by itself: %1").arg(child.exitCode())));

        // The books as the next start of the program finds them.
        DbConnection again;
        QVERIFY(again.open(settings));
        const QList<BooksChecker::Violation> v = BooksChecker::check(again);
        violations += v.size();
        QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
        QSet<QString> stored;
        QSqlQuery q = again.exec(QStringLiteral("SELECT VoucherNo FROM Voucher"));
        while (q.next()) stored.insert(q.value(0).toString());
        QFile noted(side);
        if (noted.open(QIODevice::ReadOnly)) {
            int acknowledged = 0;
            for (const QByteArray &line : noted.readAll().split('\n')) {
                if (line.isEmpty()) continue;
                ++acknowledged;
                if (!stored.contains(QString::fromLatin1(line))) ++missing;
            }
            saved = acknowledged;
        }
        QCOMPARE(missing, 0);
    }
    qInfo("%d kills in %lld ms: %d vouchers acknowledged, %d violations, %d acknowledged missing",
          kills, qint64(clock.elapsed()), saved, violations, missing);
}

int main(int argc, char **argv)
{
    if (argc >= 5 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        return runChild(QCoreApplication::arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    tst_CrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CrashSafety.moc"
