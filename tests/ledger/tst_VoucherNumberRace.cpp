// Several workstations save journal vouchers into one set of books at the
// same moment: every voucher gets its own number and none is lost.
//
// The test starts copies of itself ("worker" mode), each with its own
// connection to one database that the test made: four on PostgreSQL, two on
// one SQLite file. Each takes the next "JV-" number, writes the header and two
// balanced lines, and commits, one transaction per voucher.

#include "TestDb.h"
#include "accounts/AccountsSchema.h"
#include "ledger/LedgerSchema.h"
#include "ledger/PostingClass.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <cstdio>

namespace {

const int kVouchersEach = 250;

class JournalPosting : public PostingClass
{
public:
    bool post(int worker, int n)
    {
        return runPosting([&] {
            SystemVoucher v;
            v.VoucherDate = QDate(2026, 3, 10);
            v.VoucherNo = QStringLiteral("JV-%1").arg(takeVoucherNumber(QStringLiteral("JV-"), 1));
            v.SessionID = 1;
            v.BusinessUnitID = 1;
            v.Remarks = QStringLiteral("worker %1").arg(worker);
            v.ReadOnly = 0;
            const qint64 id = insertSystemVoucher(v);
            const Money amount = Money::fromWhole(n + 1);
            addLine(id, 110001, -amount, v.Remarks);
            addLine(id, 120001, amount, v.Remarks);
            return true;
        });
    }
};

// worker <number> <count> <settings...>: waits for "go" on its input, then saves.
int runWorker(const QStringList &args)
{
    const int worker = args.value(2).toInt();
    const int vouchers = args.value(3).toInt();
    DbConnection db;
    QString error;
    if (!db.open(TestDb::settingsFromArgs(args.mid(4)), &error)) {
        std::fprintf(stderr, "worker %d cannot open the books: %s\n", worker, qPrintable(error));
        return 2;
    }
    DbConnection::setCurrent(&db);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    QTextStream in(stdin);
    in.readLine();
    JournalPosting posting;
    for (int i = 0; i < vouchers; ++i) {
        try {
            TransactionGuard tx(db);
            if (!posting.post(worker, i)) {
                std::fprintf(stderr, "worker %d voucher %d: %s\n", worker, i, qPrintable(posting.failureReason()));
                return 3;
            }
            tx.commit();
            // A moment between saves, as at a counter: SQLite's waiting
            // workstation sleeps and retries, and without a gap the one that
            // holds the books would take them straight back every time.
            QThread::usleep(1500);
        } catch (const DbError &e) {
            std::fprintf(stderr, "worker %d voucher %d: %s\n", worker, i, qPrintable(e.message()));
            return 4;
        }
    }
    return 0;
}

} // namespace

class tst_VoucherNumberRace : public QObject
{
    Q_OBJECT
private slots:
    void everyVoucherGetsItsOwnNumber();
};

void tst_VoucherNumberRace::everyVoucherGetsItsOwnNumber()
{
    const int workers = TestDb::isPostgres() ? 4 : 2;
    const ConnectionSettings where = TestDb::freshSettings();
    {
        DbConnection db;
        QVERIFY(db.open(where));
        RB_VERIFY_NO_THROW(SchemaRunner::upgrade(db, {ledgerSchema(), accountsSchema()}));
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 1; w <= workers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setReadChannel(QProcess::StandardOutput);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("worker"), QStringLiteral("-"), QString::number(w), QString::number(kVouchersEach)}
                     + TestDb::childArgs(where));
        QVERIFY2(p->waitForStarted(Waits::ceilingMs), qPrintable(p->errorString()));
        processes.push_back(std::move(p));
    }
    // All connected and waiting: let them go at once.
    for (auto &p : processes) {
        while (!p->canReadLine())
            QVERIFY2(p->waitForReadyRead(Waits::ceilingMs), "a workstation did not connect");
        QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto &p : processes) p->write("go\n");
    for (auto &p : processes) QVERIFY2(p->waitForBytesWritten(Waits::ceilingMs), "a workstation never took its orders");
    for (auto &p : processes) {
        QVERIFY2(p->waitForFinished(500000), "a workstation did not finish in time");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    DbConnection db;
    QVERIFY(db.open(where));
    const int total = workers * kVouchersEach;
    QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT VoucherNo) FROM Voucher"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), total);
    QCOMPARE(q.value(1).toInt(), total);
    // None lost: the numbers are exactly 1 to the total.
    QStringList numbers;
    int switches = 0;
    QString last;
    q = db.exec(QStringLiteral("SELECT VoucherNo, Remarks FROM Voucher ORDER BY VoucherID"));
    while (q.next()) {
        numbers << q.value(0).toString();
        if (!last.isEmpty() && q.value(1).toString() != last) ++switches;
        last = q.value(1).toString();
    }
    for (int n = 1; n <= total; ++n)
        QVERIFY2(numbers.contains(QStringLiteral("JV-%1").arg(n)), qPrintable(QStringLiteral("JV-%1 is missing").arg(n)));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toInt(), 2 * total);
    QCOMPARE(db.scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM (SELECT VoucherID FROM VoucherDetails GROUP BY VoucherID"
                 " HAVING SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE 0 END) <> SUM(CASE WHEN DrOrCr = 'Cr' THEN Amount ELSE 0 END)) x"))
                 .toInt(),
             0);
    qInfo("%d workstations, %d vouchers in %lld ms; the saves changed hands %d times",
          workers, total, qint64(clock.elapsed()), switches);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "worker") == 0)
        return runWorker(app.arguments().mid(1));
    tst_VoucherNumberRace test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VoucherNumberRace.moc"
