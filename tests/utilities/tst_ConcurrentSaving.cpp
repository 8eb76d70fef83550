#include "SavingClerk.h"
#include "app/AppRules.h"
#include "ShopBooks.h"
#include "utilities/BooksChecker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

// Several workstations of one shop saving at the same moment into one set of
// books (four on a PostgreSQL database, two on one SQLite file): counter
// sales and credit invoices of the one sales series, purchases, cash receipts
// and payments that share the "CR-" and "CP-" series with the documents'
// cash vouchers, and journals, all through the roads the screens take. Every save a clerk was told of is there under a
// number of its own, none was refused because another workstation held the
// books, and the books prove sound.

namespace {

int worksEach() { return qEnvironmentVariableIntValue("RB_CONCURRENT_SAVES") > 0 ? qEnvironmentVariableIntValue("RB_CONCURRENT_SAVES") : 150; }

// worker <number> <saves> <side file> <connection...>: waits for "go", saves,
// and answers "saved <n> locked <n> refused <n> waits <n>".
int runWorker(const QStringList &args)
{
    const int worker = args.value(0).toInt();
    const int saves = args.value(1).toInt();
    // A workstation of its own: the books' rules wired as the program wires them.
    AppRules::wire();
    DbConnection db;
    QString error;
    if (!db.open(TestDb::settingsFromArgs(args.mid(3)), &error)) {
        fprintf(stderr, "workstation %d cannot open the books: %s\n", worker, qPrintable(error));
        return 2;
    }
    DbConnection::setCurrent(&db);
    QFile side(args.value(2));
    if (!side.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 3;
    int saved = 0, locked = 0, refused = 0;
    SavingClerk clerk(quint32(worker) * 7919u, [&](const QString &line) {
        side.write(line.toLatin1() + '\n');
        ++saved;
    });
    try {
        ShopBooks::startWorkstation();
    } catch (const DbError &e) {
        fprintf(stderr, "workstation %d cannot load its settings: %s\n", worker, qPrintable(e.message()));
        return 2;
    }
    fputs("ready\n", stdout);
    fflush(stdout);
    QTextStream(stdin).readLine();
    for (int i = 0; i < saves; ++i) {
        QString refusal;
        if (clerk.run(clerk.nextWork(false), &refusal)) continue;
        // What the clerk would have read in the error box.
        if (refusal.contains(QLatin1String("locked"), Qt::CaseInsensitive)) ++locked;
        else ++refused;
        fprintf(stderr, "workstation %d, save %d refused: %s\n", worker, i, qPrintable(refusal));
    }
    side.close();
    printf("saved %d locked %d refused %d waits %d\n", saved, locked, refused, db.lockWaits());
    fflush(stdout);
    return 0;
}

} // namespace

class tst_ConcurrentSaving : public QObject
{
    Q_OBJECT
private slots:
    void workstationsSavingAtOnceKeepTheirNumbers();
};

void tst_ConcurrentSaving::workstationsSavingAtOnceKeepTheirNumbers()
{
    const int workers = TestDb::isPostgres() ? 4 : 2;
    std::unique_ptr<DbConnection> db;
    RB_VERIFY_NO_THROW(db = ShopBooks::fresh());
    const ConnectionSettings settings = db->settings();
    db.reset();

    QElapsedTimer clock;
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList sides;
    for (int w = 1; w <= workers; ++w) {
        sides << TestDb::scratchDir() + QStringLiteral("/workstation-%1.txt").arg(w);
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("worker"), QString::number(w), QString::number(worksEach()), sides.last()}
                     + TestDb::childArgs(settings));
        QVERIFY2(p->waitForStarted(Waits::ceilingMs), qPrintable(p->errorString()));
        processes.push_back(std::move(p));
    }
    for (auto &p : processes) {
        while (!p->canReadLine()) QVERIFY2(p->waitForReadyRead(Waits::ceilingMs), "a workstation did not start");
        QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
    }
    clock.start();
    for (auto &p : processes) p->write("go\n");
    for (auto &p : processes) QVERIFY2(p->waitForBytesWritten(Waits::ceilingMs), "a workstation never took its orders");
    int saved = 0, locked = 0, refused = 0, waits = 0;
    for (auto &p : processes) {
        QVERIFY2(p->waitForFinished(300000), "a workstation did not finish in time");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        const QList<QByteArray> f = p->readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(f.size(), 8);
        saved += f.at(1).toInt();
        locked += f.at(3).toInt();
        refused += f.at(5).toInt();
        waits += f.at(7).toInt();
    }
    const qint64 elapsed = clock.elapsed();

    DbConnection books;
    QVERIFY(books.open(settings));
    QSet<QString> stored;
    QSqlQuery d = books.exec(QStringLiteral("SELECT Type, SalesVNo FROM data_SalesInfo"));
    while (d.next()) stored.insert(QStringLiteral("doc %1 %2").arg(d.value(0).toString()).arg(d.value(1).toLongLong()));
    QSqlQuery v = books.exec(QStringLiteral("SELECT VoucherNo FROM Voucher"));
    while (v.next()) stored.insert(QStringLiteral("voucher ") + v.value(0).toString());

    // One number told to two clerks is a number given twice.
    QHash<QString, int> told;
    for (const QString &path : std::as_const(sides)) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray &line : f.readAll().split('\n'))
            if (!line.isEmpty()) ++told[QString::fromLatin1(line)];
    }
    int duplicates = 0, lost = 0;
    QStringList examples;
    for (auto it = told.cbegin(); it != told.cend(); ++it) {
        if (it.value() > 1) duplicates += it.value() - 1, examples << it.key();
        if (!stored.contains(it.key())) ++lost, examples << it.key();
    }
    const QList<BooksChecker::Violation> violations = BooksChecker::check(books);
    for (const BooksChecker::Violation &x : violations)
        if (x.rule.contains(QLatin1String("given twice"))) ++duplicates;

    qInfo("%s, %d workstations: %d saved in %lld ms, %d duplicate numbers, %d lost, %d \"database is locked\" shown,"
          " %d other refusals, %d waits for another workstation's save",
          TestDb::isPostgres() ? "PostgreSQL" : "SQLite", workers, saved, elapsed, duplicates, lost, locked, refused, waits);
    QVERIFY2(violations.isEmpty(), qPrintable(BooksChecker::report(violations)));
    QVERIFY2(duplicates == 0 && lost == 0, qPrintable(examples.join(u',')));
    QCOMPARE(locked, 0);
    QCOMPARE(refused, 0);
    QCOMPARE(saved, workers * worksEach());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "worker") == 0) return runWorker(app.arguments().mid(2));
    tst_ConcurrentSaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ConcurrentSaving.moc"
