#include "CuttingProxy.h"
#include "SavingClerk.h"
#include "app/AppRules.h"
#include "ShopBooks.h"
#include "core/Money.h"
#include "utilities/BooksChecker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <csignal>
#include <unistd.h>
#include <vector>

// A workstation killed at any moment of its saving (a power cut at the
// counter, say, or the program killed by the system) leaves the books whole:
// a child process saves counter sales, credit invoices, purchases and cash and journal
// vouchers through the roads the screens take, edits and deletes some of
// them, and notes each one once its save has returned; the parent kills it
// with SIGKILL at random moments, opens the books again and proves them
// sound, with everything the clerk was told was saved still there.

namespace {

// child <seed> <side file> <connection...>
int runChild(const QStringList &args)
{
    // A workstation of its own: the books' rules wired as the program wires them.
    AppRules::wire();
    DbConnection db;
    QString error;
    if (!db.open(TestDb::settingsFromArgs(args.mid(2)), &error)) {
        fprintf(stderr, "the books cannot be opened: %s\n", qPrintable(error));
        return 3;
    }
    DbConnection::setCurrent(&db);
    QFile side(args.at(1));
    if (!side.open(QIODevice::Append)) return 4;
    try {
        ShopBooks::startWorkstation();
    } catch (const DbError &e) {
        fprintf(stderr, "the settings cannot be loaded: %s\n", qPrintable(e.message()));
        return 3;
    }
    SavingClerk clerk(args.at(0).toUInt(), [&side](const QString &line) {
        side.write(line.toLatin1() + '\n');
        side.flush();
        ::fsync(side.handle());
    });
    // The parent waits for this workstation's server session to end after
    // the kill, as the next start of the program would find the books.
    const qint64 serverSession = TestDb::isPostgres() ? db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    fprintf(stdout, "ready %lld\n", serverSession);
    fflush(stdout);
    for (;;) {
        QString refusal;
        if (!clerk.run(clerk.nextWork(true), &refusal)) {
            fprintf(stderr, "a save was refused: %s\n", qPrintable(refusal));
            return 5;
        }
    }
}

struct Findings
{
    int acknowledged = 0;
    int edits = 0;
    int deletes = 0;
    QStringList missing;      // noted as saved, not in the books
    QStringList undead;       // noted as deleted, still there
    QStringList unposted;     // a sale without its sales or cash voucher
};

// The side file against the books: what the clerk was told is there.
Findings compare(DbConnection &db, const QString &sideFile)
{
    Findings f;
    QSet<QString> stored;
    QSqlQuery d = db.exec(QStringLiteral("SELECT Type, SalesVNo FROM data_SalesInfo WHERE SessionID = 1"));
    while (d.next()) stored.insert(QStringLiteral("doc %1 %2").arg(d.value(0).toString()).arg(d.value(1).toLongLong()));
    QSqlQuery v = db.exec(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE SessionID = 1"));
    while (v.next()) stored.insert(QStringLiteral("voucher ") + v.value(0).toString());

    QSet<QString> saved, maybeGone, gone;
    QFile noted(sideFile);
    if (noted.open(QIODevice::ReadOnly)) {
        for (const QByteArray &raw : noted.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw);
            if (line.startsWith(QLatin1String("edit "))) ++f.edits;
            else if (line.startsWith(QLatin1String("?gone "))) maybeGone.insert(line.mid(6));
            else if (line.startsWith(QLatin1String("gone "))) gone.insert(line.mid(5));
            else if (!line.isEmpty()) saved.insert(line);
        }
    }
    f.acknowledged = int(saved.size());
    f.deletes = int(gone.size());
    for (const QString &k : std::as_const(saved))
        if (!maybeGone.contains(k) && !stored.contains(k)) f.missing << k;
    for (const QString &k : std::as_const(gone))
        if (stored.contains(k)) f.undead << k;

    // Every sale and purchase of these books is posted as it is saved: its
    // voucher carries its number, and cash across the counter has its cash voucher.
    QSqlQuery s = db.exec(QStringLiteral("SELECT s.Type, s.SalesVNo, s.CashReceived, v.VoucherNo, s.CashVoucherID"
                                         " FROM data_SalesInfo s LEFT JOIN Voucher v ON v.VoucherID = s.AccountVoucherID"));
    while (s.next()) {
        const QString number = QString::number(s.value(1).toLongLong());
        // Stock moved within the shop posts nothing.
        if (s.value(0).toString() == QLatin1String("ISSUE") || s.value(0).toString() == QLatin1String("RECEIVE")) continue;
        const QString prefix = s.value(0).toString() == QLatin1String("PURCHASE") ? QStringLiteral("PV-") : QStringLiteral("SV-");
        if (s.value(3).toString() != prefix + number || (Money::fromVariant(s.value(2)) > Money() && s.value(4).isNull()))
            f.unposted << s.value(0).toString() + QLatin1Char(' ') + number;
    }
    return f;
}

// The server session of a killed workstation ends once the server sees its
// line close; a COMMIT it had already received lands first.
bool waitForServerSessionEnd(DbConnection &db, qint64 serverSession)
{
    if (!TestDb::isPostgres() || serverSession <= 0) return true;
    QElapsedTimer waited;
    waited.start();
    while (db.exists(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {serverSession})) {
        if (waited.elapsed() > Waits::ceilingMs) return false;
        QThread::msleep(2);
    }
    return true;
}

// The saving child's server session, from its "ready" line.
qint64 readyServerSession(QProcess &child)
{
    const QByteArray line = child.readLine().trimmed();
    return line.startsWith("ready") ? line.mid(5).trimmed().toLongLong() : -1;
}

struct Workstation
{
    std::unique_ptr<QProcess> process;
    qint64 serverSession = 0;
};

Workstation startSaving(const ConnectionSettings &settings, quint32 seed, const QString &side)
{
    Workstation w;
    w.process = std::make_unique<QProcess>();
    w.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    w.process->start(QCoreApplication::applicationFilePath(),
                     QStringList{QStringLiteral("--child"), QString::number(seed), side} + TestDb::childArgs(settings));
    return w;
}

} // namespace

class tst_CrashSafety : public QObject
{
    Q_OBJECT
private slots:
    void killedWhileSavingLeavesTheBooksWhole();
    void checkerReadsOneMomentWhileFourWorkstationsSave();
    void lineCutAtTheCommitLeavesNothingUnsaid();
};

void tst_CrashSafety::killedWhileSavingLeavesTheBooksWhole()
{
    std::unique_ptr<DbConnection> db;
    RB_VERIFY_NO_THROW(db = ShopBooks::fresh());
    const ConnectionSettings settings = db->settings();
    db.reset();
    const QString side = TestDb::scratchDir() + QStringLiteral("/acknowledged.txt");
    QFile::remove(side);
    const int kills = qEnvironmentVariableIntValue("RB_CRASH_KILLS") > 0 ? qEnvironmentVariableIntValue("RB_CRASH_KILLS") : 200;
    QRandomGenerator random(20261215);
    int violations = 0;
    Findings f;
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < kills; ++k) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("--child"), QString::number(random.generate()), side}
                        + TestDb::childArgs(settings));
        QVERIFY(child.waitForStarted(Waits::ceilingMs));
        QVERIFY2(child.waitForReadyRead(Waits::ceilingMs), "the saving child never became ready");
        const qint64 serverSession = readyServerSession(child);
        QThread::msleep(random.bounded(1, 120));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(Waits::ceilingMs));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the child ended by itself: %1").arg(child.exitCode())));

        // The books as the next start of the program finds them: the killed
        // workstation's session on the server has ended.
        DbConnection again;
        QVERIFY(again.open(settings));
        QVERIFY2(waitForServerSessionEnd(again, serverSession), "the killed workstation's server session never ended");
        const QList<BooksChecker::Violation> v = BooksChecker::check(again);
        violations += int(v.size());
        QVERIFY2(v.isEmpty(), qPrintable(QStringLiteral("after kill %1:\n").arg(k + 1) + BooksChecker::report(v)));
        f = compare(again, side);
        QVERIFY2(f.missing.isEmpty(), qPrintable(QStringLiteral("acknowledged but missing: ") + f.missing.join(u',')));
        QVERIFY2(f.undead.isEmpty(), qPrintable(QStringLiteral("deleted but still there: ") + f.undead.join(u',')));
        QVERIFY2(f.unposted.isEmpty(), qPrintable(QStringLiteral("documents without their vouchers: ") + f.unposted.join(u',')));
    }
    qInfo("%s: %d kills in %lld ms; %d documents and vouchers acknowledged, %d edits, %d deletes;"
          " %d violations, %d acknowledged missing",
          TestDb::isPostgres() ? "PostgreSQL" : "SQLite", kills, qint64(clock.elapsed()), f.acknowledged, f.edits, f.deletes,
          violations, int(f.missing.size()));
}

// The checker run again and again while four workstations save sales,
// purchases and vouchers finds nothing: each check reads one moment of the
// books. A voucher line deleted by hand in the middle of the run is found
// by every check after it, and nothing else is.
void tst_CrashSafety::checkerReadsOneMomentWhileFourWorkstationsSave()
{
    std::unique_ptr<DbConnection> db;
    RB_VERIFY_NO_THROW(db = ShopBooks::withTwoDaysOfTrade(3));
    const ConnectionSettings settings = db->settings();
    // A voucher of the day before, which none of the four will touch.
    const QVariant planted = db->scalar(QStringLiteral("SELECT MIN(d.VoucherDetailID) FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                                                      " WHERE v.VoucherDate < ? AND (SELECT COUNT(*) FROM VoucherDetails x"
                                                      " WHERE x.VoucherID = d.VoucherID) > 2"),
                                       {QDate(2026, 3, 10)});
    QVERIFY2(planted.isValid() && !planted.isNull(), "the books have no voucher of three lines to plant a fault in");
    const QString plantedVoucher = db->scalar(QStringLiteral("SELECT v.VoucherNo FROM Voucher v JOIN VoucherDetails d"
                                                            " ON d.VoucherID = v.VoucherID WHERE d.VoucherDetailID = ?"),
                                             {planted}).toString();
    const quint32 seed = qEnvironmentVariableIntValue("RB_CHECK_SEED") > 0 ? quint32(qEnvironmentVariableIntValue("RB_CHECK_SEED"))
                                                                            : quint32(QDateTime::currentMSecsSinceEpoch() % 100000);
    qInfo("seed %u (RB_CHECK_SEED=%u runs it again)", seed, seed);
    std::vector<Workstation> four;
    for (int i = 0; i < 4; ++i) {
        const QString side = TestDb::scratchDir() + QStringLiteral("/saved-by-%1.txt").arg(i);
        QFile::remove(side);
        four.push_back(startSaving(settings, seed * 4 + quint32(i), side));
    }
    const auto stopAll = qScopeGuard([&] {
        for (Workstation &w : four) {
            ::kill(pid_t(w.process->processId()), SIGKILL);
            w.process->waitForFinished(Waits::ceilingMs);
        }
    });
    for (Workstation &w : four) {
        QVERIFY(w.process->waitForStarted(Waits::ceilingMs));
        QVERIFY2(w.process->waitForReadyRead(Waits::ceilingMs), "a saving workstation never became ready");
        w.serverSession = readyServerSession(*w.process);
    }
    const int rounds = qEnvironmentVariableIntValue("RB_CHECK_ROUNDS") > 0 ? qEnvironmentVariableIntValue("RB_CHECK_ROUNDS") : 30;
    const auto documents = [&] { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo")).toInt(); };
    const int before = documents();
    bool plantedYet = false;
    int checksAfterPlanting = 0;
    QElapsedTimer clock;
    clock.start();
    for (int r = 0; r < rounds; ++r) {
        if (r == rounds / 2) {
            QVERIFY(db->changedRows(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherDetailID = ?"), {planted}) == 1);
            plantedYet = true;
        }
        QList<BooksChecker::Violation> v;
        RB_VERIFY_NO_THROW(v = BooksChecker::check(*db));
        for (const Workstation &w : four)
            QVERIFY2(w.process->state() == QProcess::Running, "a saving workstation stopped: a save was refused");
        if (!plantedYet) {
            QVERIFY2(v.isEmpty(), qPrintable(QStringLiteral("check %1 while saving (seed %2):\n").arg(r + 1).arg(seed)
                                             + BooksChecker::report(v)));
            continue;
        }
        ++checksAfterPlanting;
        // The voucher, and with it the session's trial balance.
        const bool found = v.size() == 2 && v.at(0).rule == QLatin1String("unbalanced voucher")
                        && v.at(0).detail.startsWith(plantedVoucher + QLatin1Char(' '))
                        && v.at(1).rule == QLatin1String("trial balance does not net to zero");
        QVERIFY2(found, qPrintable(QStringLiteral("check %1 after the planted fault in %2 (seed %3):\n").arg(r + 1).arg(plantedVoucher).arg(seed)
                                   + BooksChecker::report(v)));
    }
    const int saved = documents() - before;
    QVERIFY2(saved > 0, "the four workstations saved nothing while the checks ran");
    qInfo("%s: %d checks in %lld ms beside four saving workstations (%d documents saved meanwhile), %d after the planted fault",
          TestDb::isPostgres() ? "PostgreSQL" : "SQLite", rounds, qint64(clock.elapsed()), saved, checksAfterPlanting);
}

// The line to the server cut at the commit of a save (the reply lost, or the
// commit itself), or inside it: every save the clerk was told of is in the
// books, every cut at a commit is told as a save that may or may not have
// landed, every cut inside as one that was not kept, and the books stay sound.
void tst_CrashSafety::lineCutAtTheCommitLeavesNothingUnsaid()
{
    if (!TestDb::isPostgres()) QSKIP("SQLite books are a file of this workstation: there is no line to a server to cut.");
    std::unique_ptr<DbConnection> books;
    RB_VERIFY_NO_THROW(books = ShopBooks::fresh());
    CuttingProxy line(books->settings());
    DbConnection workstation;
    QVERIFY(line.connect(workstation, books->settings()));
    const QString side = TestDb::scratchDir() + QStringLiteral("/acknowledged-through-the-line.txt");
    QFile::remove(side);
    QFile noted(side);
    QVERIFY(noted.open(QIODevice::Append));
    SavingClerk clerk(20261216, [&noted](const QString &l) {
        noted.write(l.toLatin1() + '\n');
        noted.flush();
    });
    const int cuts = qEnvironmentVariableIntValue("RB_CRASH_CUTS") > 0 ? qEnvironmentVariableIntValue("RB_CRASH_CUTS") : 60;
    QRandomGenerator random(1216);
    const CuttingProxy::Cut kinds[] = {CuttingProxy::Cut::AfterCommit, CuttingProxy::Cut::BeforeCommit,
                                       CuttingProxy::Cut::InsideSave};
    int unknown = 0;
    for (int k = 0; k < cuts; ++k) {
        // A save or two goes through whole between the cuts.
        QString refusal;
        for (int i = int(random.bounded(2)); i > 0; --i)
            QVERIFY2(clerk.run(clerk.nextWork(true), &refusal), qPrintable(refusal));
        const CuttingProxy::Cut cut = kinds[random.bounded(3)];
        const int before = line.cuts();
        line.arm(cut);
        const bool saved = clerk.run(clerk.nextWork(true), &refusal);
        line.arm(CuttingProxy::Cut::None);
        QVERIFY2(line.cuts() == before + 1 && !saved, "a save went through a line cut under it");
        const bool atCommit = cut != CuttingProxy::Cut::InsideSave;
        QVERIFY2(refusal.contains(atCommit ? QLatin1String("it is not known whether it was")
                                           : QLatin1String("nothing of it was kept")),
                 qPrintable(refusal));
        unknown += atCommit ? 1 : 0;
        const QList<BooksChecker::Violation> v = BooksChecker::check(*books);
        QVERIFY2(v.isEmpty(), qPrintable(QStringLiteral("after cut %1:\n").arg(k + 1) + BooksChecker::report(v)));
        const Findings f = compare(*books, side);
        QVERIFY2(f.missing.isEmpty(), qPrintable(QStringLiteral("acknowledged but missing: ") + f.missing.join(u',')));
        QVERIFY2(f.undead.isEmpty(), qPrintable(QStringLiteral("deleted but still there: ") + f.undead.join(u',')));
        QVERIFY2(f.unposted.isEmpty(), qPrintable(QStringLiteral("documents without their vouchers: ") + f.unposted.join(u',')));
    }
    qInfo("PostgreSQL: %d lines cut, %d of them at a commit and told as unknown", cuts, unknown);
    DbConnection::setCurrent(books.get());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 5 && QByteArray(argv[1]) == "--child") return runChild(QCoreApplication::arguments().mid(2));
    tst_CrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CrashSafety.moc"
