#include "CuttingProxy.h"
#include "SavingClerk.h"
#include "ShopBooks.h"
#include "platform/db/TransactionGuard.h"
#include "utilities/BooksChecker.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A workstation whose line to the PostgreSQL server goes dead: at the commit
// of a save (cut by a proxy between the two), inside a save, or because the
// server was restarted or stopped between two saves. The clerk is told in the
// program's words whether the save surely failed or may have landed, naming
// it, and the next action connects afresh.

namespace {

using Work = SavingClerk::Work;
using Cut = CuttingProxy::Cut;

int count(DbConnection &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// A port nobody listens on now.
quint16 freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A server of the test's own, which it may restart and stop: the shared
// cluster serves the other tests meanwhile.
class PrivateServer
{
public:
    bool start(QString *why)
    {
        const QString bin = qEnvironmentVariable("RB_PG_BINDIR");
        if (bin.isEmpty() || !m_dir.isValid()) return (*why = QStringLiteral("RB_PG_BINDIR is not set"), false);
        m_bin = bin;
        if (::getuid() == 0) QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:"), m_dir.path()});
        m_port = freePort();
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                             QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-A"), QStringLiteral("trust"),
                                             QStringLiteral("-U"), qEnvironmentVariable("RB_TEST_PGUSER")}))
            return (*why = QStringLiteral("initdb failed"), false);
        if (!up()) return (*why = QStringLiteral("the server did not start"), false);
        return true;
    }
    bool up()
    {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), data(), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")),
                    QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                    QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off").arg(m_port).arg(m_dir.path()),
                    QStringLiteral("start")});
    }
    bool restart() { return pgCtl(QStringLiteral("restart")); }
    bool stop() { return pgCtl(QStringLiteral("stop")); }
    ~PrivateServer()
    {
        if (!m_bin.isEmpty()) run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    quint16 port() const { return m_port; }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    bool pgCtl(const QString &what)
    {
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("fast"),
                                               QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), what});
    }
    bool run(const QString &tool, const QStringList &args)
    {
        const QString program = m_bin + QLatin1Char('/') + tool;
        QProcess p;
        if (::getuid() == 0) p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
        else p.start(program, args);
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QString m_bin;
    quint16 m_port = 0;
};

} // namespace

Q_DECLARE_METATYPE(SavingClerk::Work)
Q_DECLARE_METATYPE(CuttingProxy::Cut)

class tst_ConnectionLoss : public QObject
{
    Q_OBJECT
private slots:
    void aSaveCutOffSaysWhetherItLandedAndTheNextGoesThrough_data();
    void aSaveCutOffSaysWhetherItLandedAndTheNextGoesThrough();
    void aSessionEndedInsideASaveIsToldInTheProgramsWords();
    // Last: it points the tests' books at a server of its own.
    void theNextSaveAfterTheServerRestartsOrReturnsGoesThrough();
};

void tst_ConnectionLoss::aSaveCutOffSaysWhetherItLandedAndTheNextGoesThrough_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<Cut>("cut");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("landed");
    QTest::addColumn<QString>("said");
    const QString unknown = QStringLiteral("it is not known whether it was saved");
    const QString voucher = QStringLiteral("while voucher CP-2 was being saved");
    const QString purchase = QStringLiteral("while Purchase Invoice (1) No. 2 was being saved");
    const QString failed = QStringLiteral("lost during the save: nothing of it was kept");
    QTest::newRow("voucher, the commit's reply lost") << Work::CashPayment << Cut::AfterCommit << "Voucher" << 1 << voucher;
    QTest::newRow("voucher, the commit never arrived") << Work::CashPayment << Cut::BeforeCommit << "Voucher" << 0 << unknown;
    QTest::newRow("voucher, cut inside the save") << Work::CashPayment << Cut::InsideSave << "Voucher" << 0 << failed;
    QTest::newRow("purchase, the commit's reply lost") << Work::Purchase << Cut::AfterCommit << "data_SalesInfo" << 1 << purchase;
    QTest::newRow("purchase, cut inside the save") << Work::Purchase << Cut::InsideSave << "data_SalesInfo" << 0 << failed;
    QTest::newRow("purchase, cut inside its posting") << Work::Purchase << Cut::InsidePosting << "data_SalesInfo" << 0 << failed;
    QTest::newRow("credit invoice, cut inside its posting") << Work::CreditInvoice << Cut::InsidePosting << "data_SalesInfo" << 0 << failed;
    QTest::newRow("voucher, cut inside its posting") << Work::CashPayment << Cut::InsidePosting << "Voucher" << 0 << failed;
}

void tst_ConnectionLoss::aSaveCutOffSaysWhetherItLandedAndTheNextGoesThrough()
{
    QFETCH(Work, work);
    QFETCH(Cut, cut);
    QFETCH(QString, table);
    QFETCH(int, landed);
    QFETCH(QString, said);
    std::unique_ptr<DbConnection> books;
    RB_VERIFY_NO_THROW(books = ShopBooks::fresh());
    CuttingProxy line(books->settings());
    DbConnection workstation;
    QVERIFY(line.connect(workstation, books->settings()));
    QStringList noted;
    SavingClerk clerk(7, [&noted](const QString &n) { noted << n; });
    QString refusal;
    // A voucher's statement is written out in full on the line only the
    // first time the workstation posts one; after that it goes by its name.
    const bool warmedUp = cut != Cut::InsidePosting;
    if (warmedUp) QVERIFY2(clerk.run(work, &refusal), qPrintable(refusal));

    const int before = count(*books, table);
    line.arm(cut);
    QVERIFY(!clerk.run(work, &refusal));
    QCOMPARE(line.cuts(), 1);
    QVERIFY2(refusal.contains(said), qPrintable(refusal));
    // The line's words alone: a posting cut off is not told as a posting refused.
    QVERIFY2(!refusal.contains(QLatin1String("Error Found")), qPrintable(refusal));
    QCOMPARE(count(*books, table), before + landed);
    QCOMPARE(noted.size(), warmedUp ? 1 : 0);

    // The next action opens the line afresh: the clerk saves again at once.
    QVERIFY2(clerk.run(work, &refusal), qPrintable(refusal));
    QCOMPARE(count(*books, table), before + landed + 1);
    const QList<BooksChecker::Violation> v = BooksChecker::check(*books);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
    DbConnection::setCurrent(books.get());
}

void tst_ConnectionLoss::theNextSaveAfterTheServerRestartsOrReturnsGoesThrough()
{
    PrivateServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    qputenv("RB_TEST_PGPORT", QByteArray::number(server.port()));
    std::unique_ptr<DbConnection> books;
    RB_VERIFY_NO_THROW(books = ShopBooks::fresh());
    SavingClerk clerk(11, [](const QString &) {});
    QString refusal;
    QVERIFY2(clerk.run(Work::CashPayment, &refusal), qPrintable(refusal));

    // Restarted between two saves: the next one goes through on a new line.
    QVERIFY(server.restart());
    QVERIFY2(clerk.run(Work::Purchase, &refusal), qPrintable(refusal));

    // Away: each action says so in the program's words, never that the books
    // are not open; back again, the next action finds it.
    QVERIFY(server.stop());
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!clerk.run(Work::CashPayment, &refusal));
        QVERIFY2(refusal.contains(QLatin1String("connection to the server was lost")), qPrintable(refusal));
    }
    QVERIFY(server.up());
    QVERIFY2(clerk.run(Work::CashPayment, &refusal), qPrintable(refusal));
}

// The server ends the workstation's session in the middle of a save (an
// administrator's command, a server shutting down: 57P01). The clerk is told
// in the program's words alone, nothing of the save is kept, and the next
// action goes through on a new line.
void tst_ConnectionLoss::aSessionEndedInsideASaveIsToldInTheProgramsWords()
{
    std::unique_ptr<DbConnection> books;
    RB_VERIFY_NO_THROW(books = ShopBooks::fresh());
    DbConnection workstation;
    QVERIFY(workstation.open(books->settings()));
    const int session = workstation.scalar("SELECT pg_backend_pid()").toInt();
    const int before = count(*books, "gen_RegionInfo");
    const QString insert = QStringLiteral("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES (?, 0, 0)");
    try {
        TransactionGuard tx(workstation);
        workstation.exec(insert, {QStringLiteral("NORTH")});
        QVERIFY(books->scalar("SELECT pg_terminate_backend(?, 5000)", {session}).toBool());
        workstation.exec(insert, {QStringLiteral("SOUTH")});
        tx.commit();
        QFAIL("the save went on after its session ended");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), QStringLiteral("The connection to the server was lost during the save: nothing of it was "
                                             "kept.\nSave it again; the program connects afresh."));
        QCOMPARE(e.cause(), DbError::Cause::ConnectionLost);
    }
    QCOMPARE(count(*books, "gen_RegionInfo"), before);
    RB_VERIFY_NO_THROW(workstation.exec(insert, {QStringLiteral("WEST")}));
    QCOMPARE(count(*books, "gen_RegionInfo"), before + 1);
}

QTEST_GUILESS_MAIN(tst_ConnectionLoss)
#include "tst_ConnectionLoss.moc"
