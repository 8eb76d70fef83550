#include "TestBooks.h"
#include "core/Money.h"
#include "utilities/DatabaseBackup.h"
#include "utilities/BooksChecker.h"
#include "utilities/DatabaseRestore.h"
#include "platform/db/InUseLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

class tst_DatabaseRestore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void restoreBringsTheBooksBackAsTheyWereAtTheBackup();
    void fileThatIsNoBackupOfOursIsRefused_data();
    void fileThatIsNoBackupOfOursIsRefused();
    void restoringTheSafetyBackupItselfRestoresWhatItHeld();
    void backupWhoseBooksDoNotAddUpIsRefused();
    void whatAnUnfinishedRunLeftIsCleared();
    void aRestoreKilledAtAnyStepLeavesNothingAfterTheNextStart();

private:
    QString takeBackup(const QString &alias);
    int regions() const { return m_db->scalar("SELECT COUNT(*) FROM gen_RegionInfo").toInt(); }
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<QTemporaryDir> m_folder;
};


// The scratch copies of these books' backup checks on the server (other
// tests' books may have a check running beside).
int ownCheckCopies(const DbConnection &db)
{
    const QString prefix = DatabaseRestore::checkCopyPrefix(db);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE LEFT(datname, %1) = ?").arg(prefix.size()), {prefix}).toInt();
}

void tst_DatabaseRestore::init()
{
    m_db = TestBooks::fresh();
    m_folder = std::make_unique<QTemporaryDir>();
    DatabaseBackup::setBackupFolder(m_folder->path());
}

void tst_DatabaseRestore::cleanup()
{
    m_db.reset();
    DatabaseBackup::setBackupFolder(QString());
}

// A backup killed half-way leaves its partial copy and journal; a restore
// killed during its check leaves its scratch folder, and on the server a full
// copy of the books. The next start clears them, whatever process now has
// the number they are named with, and a backup, a restore or a check still
// at work elsewhere keeps its own.
void tst_DatabaseRestore::whatAnUnfinishedRunLeftIsCleared()
{
    const QDir folder(m_folder->path());
    const QString partial = folder.filePath(QStringLiteral("DAILY.db.new"));
    const QString kept = takeBackup(QStringLiteral("DAILY"));
    QVERIFY(QFileInfo::exists(kept));
    for (const QString &f : {partial, partial + QStringLiteral("-journal")}) {
        QFile made(f);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.write("half");
    }
    // Left by a version that named no books, by these books' check, a check
    // of these books still running, and a copy of other books on the same
    // server (whose running check holds its lock in its own database, where
    // these books can't see it).
    const QString prefix = DatabaseRestore::checkCopyPrefix(*m_db);
    QStringList left{QStringLiteral("rb_restore_check_0123456789ab"), prefix + QStringLiteral("0123456789ab")};
    QString running = prefix + QStringLiteral("ba9876543210");
    const QString others = QStringLiteral("rb_restore_check_%1_0123456789ab").arg(prefix.contains(QLatin1String("ffffffff")) ? "eeeeeeee" : "ffffffff");
    DbConnection elsewhere;
    if (TestDb::isPostgres()) {
        for (const QString &name : {left.at(0), left.at(1), running, others}) m_db->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        QVERIFY(elsewhere.open(m_db->settings()));
        QVERIFY(elsewhere.scalar(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?))"), {running}).toBool());
    }
    // Named with the number of a process that is alive (this one's, as after
    // a restart): a number proves nothing, a lock does. What a backup and a
    // restore at work hold stays; the same left unlocked goes.
    const qint64 alive = QCoreApplication::applicationPid();
    const QString killedPartial = folder.filePath(QStringLiteral("DAILY.db.%1.new").arg(alive));
    const QString killedScratch = folder.filePath(QStringLiteral("restore-scratch-%1-a1b2c3").arg(alive));
    const QString workingPartial = folder.filePath(QStringLiteral("WEEKLY.db.%1.new").arg(alive));
    const QString workingScratch = folder.filePath(QStringLiteral("restore-scratch-%1-d4e5f6").arg(alive));
    for (const QString &f : {killedPartial, killedPartial + QStringLiteral("-journal")}) {
        QFile made(f);
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    for (const QString &d : {killedScratch, workingScratch}) QVERIFY(QDir().mkpath(d + QStringLiteral("/restore-copy-wal")));
    InUseLock writing(workingPartial, InUseLock::Kind::File);
    InUseLock working(workingScratch, InUseLock::Kind::Folder);
    QVERIFY(writing.isHeld() && working.isHeld());
    const QStringList cleared = DatabaseRestore::clearLeftovers(*m_db);
    QVERIFY(!QFileInfo::exists(partial));
    QVERIFY(!QFileInfo::exists(partial + QStringLiteral("-journal")));
    QVERIFY(QFileInfo::exists(kept));
    QVERIFY(cleared.contains(partial));
    for (const QString &gone : {killedPartial, killedPartial + QStringLiteral("-journal"), killedScratch})
        QVERIFY2(!QFileInfo::exists(gone) && cleared.contains(gone), qPrintable(gone));
    for (const QString &stays : {workingPartial, workingScratch})
        QVERIFY2(QFileInfo::exists(stays) && !cleared.contains(stays), qPrintable(stays));
    // Once their work is done (or they are killed) the locks go, and so do they.
    writing.release();
    working.release();
    DatabaseBackup::clearLeftovers();
    for (const QString &gone : {workingPartial, workingScratch}) QVERIFY2(!QFileInfo::exists(gone), qPrintable(gone));
    if (!TestDb::isPostgres()) return;
    const auto exists = [&](const QString &name) {
        return m_db->exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name});
    };
    for (const QString &name : std::as_const(left)) QVERIFY2(cleared.contains(name) && !exists(name), qPrintable(name));
    QVERIFY2(exists(running), "a check still running lost its copy");
    QVERIFY2(exists(others) && !cleared.contains(others), "other books' check lost its copy");
    m_db->exec(QStringLiteral("DROP DATABASE %1").arg(others));
    // The server lets a closed session's locks go a moment after the line is
    // closed: the check that ended is seen ended once its lock is gone.
    const QVariant pid = elsewhere.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    elsewhere.close();
    QTRY_VERIFY(!m_db->exists(QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND pid = ?"), {pid}));
    DatabaseRestore::clearLeftovers(*m_db);
    QVERIFY(!exists(running));
}

QString tst_DatabaseRestore::takeBackup(const QString &alias)
{
    QString error, file;
    if (!DatabaseBackup::writeBackup(*m_db, alias, &error, &file)) qWarning() << error;
    return file;
}

void tst_DatabaseRestore::restoreBringsTheBooksBackAsTheyWereAtTheBackup()
{
    m_db->exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('Rehman Traders', 'Main Bazar')");
    const int regionsAtBackup = regions();
    const QString backup = takeBackup("DAILY");
    QVERIFY(QFile::exists(backup));

    // Work goes on after the backup ...
    m_db->exec("UPDATE CompanyInfo SET CompanyName = 'Changed since'");
    m_db->exec("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('NORTH', 0, 0)");
    QCOMPARE(regions(), regionsAtBackup + 1);

    // The window looks at the file first, then restores it; the backup is
    // left as it lay, with no journal of SQLite's beside it.
    QString error, safety;
    QVERIFY2(DatabaseRestore::checkBackupFile(*m_db, backup, &error), qPrintable(error));
    QVERIFY2(DatabaseRestore::restore(*m_db, backup, &error, &safety), qPrintable(error));
    QCOMPARE(QDir(m_folder->path()).entryList({"*-wal", "*-shm"}, QDir::Files), QStringList());
    QCOMPARE(m_db->scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("Rehman Traders"));
    QCOMPARE(regions(), regionsAtBackup);
    // The books still take new rows, with keys after the restored ones.
    m_db->exec("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('SOUTH', 0, 0)");
    QCOMPARE(regions(), regionsAtBackup + 1);
    // What the books held before the restore is kept in the safety backup.
    QVERIFY(QFile::exists(safety));
    QVERIFY(safety != backup);
    QVERIFY2(QFileInfo(safety).fileName().startsWith("before-restore-"), qPrintable(safety));
    // A second restore keeps a safety copy of its own beside the first.
    QString second;
    QVERIFY2(DatabaseRestore::restore(*m_db, backup, &error, &second), qPrintable(error));
    QVERIFY(QFile::exists(safety));
    QVERIFY(QFile::exists(second));
    QVERIFY(second != safety);
}

// Books with a voucher of 1234.5678 on each side. On SQLite one byte of the
// debit's amount is changed in the backup file, where SQLite's own checks
// cannot see it; the dump of PostgreSQL is compressed, so there the
// books are put out of balance before the dump is taken.
void tst_DatabaseRestore::backupWhoseBooksDoNotAddUpIsRefused()
{
    m_db->exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, DailyBalancesID) VALUES (1, '2026-12-15', 'JV-1', 1, 1)");
    m_db->exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (1, 110001, 1234.5678, 'Dr'),"
               " (1, 120001, 1000, 'Cr'), (1, 120001, 234.5678, 'Cr')");
    const bool sqlite = m_db->kind() == ConnectionSettings::Kind::Sqlite;
    if (!sqlite) m_db->exec("UPDATE VoucherDetails SET Amount = 1298.5678 WHERE DrOrCr = 'Dr'");
    const QString backup = takeBackup("DAILY");
    if (sqlite) {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        QByteArray amount(8, '\0');
        qToBigEndian(1234.5678, amount.data());
        // The amount stands in the line and in the index over the lines: both
        // are changed alike, so the file stays whole to SQLite itself.
        int changed = 0;
        for (qsizetype at = bytes.indexOf(amount); at > 0; at = bytes.indexOf(amount, at + 8), ++changed)
            bytes[at + 1] = char(bytes[at + 1] ^ 0x01);   // 1234.5678 becomes 1170.5678
        QVERIFY(changed > 0);
        f.seek(0);
        f.write(bytes);
        f.close();
        QString reason;
        QVERIFY2(DatabaseRestore::checkBackupFile(*m_db, backup, &reason), qPrintable(reason));
    } else {
        m_db->exec("UPDATE VoucherDetails SET Amount = 1234.5678 WHERE DrOrCr = 'Dr'");
    }
    m_db->exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('Since the backup', 'x')");

    QString error;
    QVERIFY(!DatabaseRestore::restore(*m_db, backup, &error));
    QVERIFY2(error.contains("unbalanced voucher") && error.contains("JV-1"), qPrintable(error));
    // Nothing was replaced, and no safety copy was needed.
    QCOMPARE(m_db->scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("Since the backup"));
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT Amount FROM VoucherDetails WHERE DrOrCr = 'Dr'")), Money::parse("1234.5678"));
    QCOMPARE(QDir(m_folder->path()).entryList({"before-restore*"}, QDir::Files).size(), 0);
    if (!sqlite)
        QCOMPARE(ownCheckCopies(*m_db), 0);
}

void tst_DatabaseRestore::fileThatIsNoBackupOfOursIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("truncated backup") << "truncated";
    QTest::newRow("text file") << "text";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("other program's database") << "foreign";
}

void tst_DatabaseRestore::fileThatIsNoBackupOfOursIsRefused()
{
    QFETCH(QString, kind);
    const QString backup = takeBackup("DAILY");
    QString file = m_folder->filePath("candidate.db");
    if (kind == "truncated") {
        QFile in(backup);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 3));
    } else if (kind == "text") {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("Name,Amount\nAli,100\n");
    } else if (kind == "missing") {
        file = m_folder->filePath("no-such.db");
    } else {
        if (m_db->kind() == ConnectionSettings::Kind::Sqlite) {
            DbConnection other;
            QVERIFY(other.open(ConnectionSettings::sqliteFile(file)));
            other.exec("CREATE TABLE customers (id INTEGER, name TEXT)");
            other.close();
        } else {
            // A PostgreSQL custom dump of a database that holds no books.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QByteArray("PGDMP") + QByteArray(200, '\0'));
        }
    }
    m_db->exec("UPDATE Accounts SET AccountTitle = 'CASH IN HAND (kept)' WHERE AccountNo = 110001");
    QString error;
    QVERIFY(!DatabaseRestore::restore(*m_db, file, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_db->scalar("SELECT AccountTitle FROM Accounts WHERE AccountNo = 110001").toString(),
             QStringLiteral("CASH IN HAND (kept)"));
}

void tst_DatabaseRestore::restoringTheSafetyBackupItselfRestoresWhatItHeld()
{
    // Choosing a safety backup itself must restore what it held.
    m_db->exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('Held in the safety copy', 'x')");
    const QString safety = takeBackup(DatabaseRestore::safetyAlias());
    m_db->exec("UPDATE CompanyInfo SET CompanyName = 'Later'");
    QString error;
    QVERIFY2(DatabaseRestore::restore(*m_db, safety, &error), qPrintable(error));
    QCOMPARE(m_db->scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("Held in the safety copy"));
}

namespace {
// restore-child <backup folder> <backup file> <connection...>: restores the
// backup, as the window does, until it is killed.
int runRestoreChild(const QStringList &args)
{
    DbConnection db;
    QString error;
    if (!db.open(TestDb::settingsFromArgs(args.mid(2)), &error)) return 3;
    DbConnection::setCurrent(&db);
    DatabaseBackup::setBackupFolder(args.at(0));
    const qint64 serverSession = TestDb::isPostgres() ? db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    fprintf(stdout, "ready %lld\n", serverSession);
    fflush(stdout);
    for (;;)
        if (!DatabaseRestore::restore(db, args.at(1), &error)) {
            fprintf(stderr, "the restore failed: %s\n", qPrintable(error));
            return 4;
        }
}
} // namespace

// A workstation killed at any step of a restore (the copy, the check and its
// scratch copy on the server, the safety backup, the replacing) leaves, once
// the next start has cleared what it left, no scratch copy of the books on
// the server, no half-written backup and no copy of the backup on disk, and
// books that are wholly the old ones or wholly the backup's.
void tst_DatabaseRestore::aRestoreKilledAtAnyStepLeavesNothingAfterTheNextStart()
{
    m_db->exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('Rehman Traders', 'Main Bazar')");
    const QString backup = takeBackup(QStringLiteral("SOURCE"));
    QVERIFY(QFileInfo::exists(backup));
    // A restore run whole, to know how long the steps take.
    QElapsedTimer whole;
    whole.start();
    QString error;
    QVERIFY2(DatabaseRestore::restore(*m_db, backup, &error), qPrintable(error));
    const int span = int(qMax<qint64>(whole.elapsed(), 50));
    const quint32 seed = quint32(QDateTime::currentMSecsSinceEpoch() % 100000);
    qInfo("seed %u, a whole restore %d ms", seed, span);
    QRandomGenerator random(seed);
    const int kills = 8;
    for (int k = 0; k < kills; ++k) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--restore-child"), m_folder->path(), backup}
                                                                 + TestDb::childArgs(m_db->settings()));
        QVERIFY(child.waitForStarted(Waits::ceilingMs));
        QVERIFY2(child.waitForReadyRead(Waits::ceilingMs), "the restoring child never became ready");
        const qint64 serverSession = child.readLine().trimmed().mid(5).trimmed().toLongLong();
        QThread::msleep(random.bounded(1, span + span / 2));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(Waits::ceilingMs));
        if (serverSession > 0) {
            QElapsedTimer waited;
            waited.start();
            while (m_db->exists(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {serverSession}))
                QVERIFY2(waited.elapsed() < Waits::ceilingMs, "the killed workstation's server session never ended");
        }
        // The next start.
        DatabaseRestore::clearLeftovers(*m_db);
        const QStringList left = QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &name : left)
            QVERIFY2(name == QFileInfo(backup).fileName() || name.startsWith(QLatin1String("before-restore-")),
                     qPrintable(QStringLiteral("after kill %1 (seed %2) the backup folder keeps %3").arg(k + 1).arg(seed).arg(name)));
        if (TestDb::isPostgres())
            QCOMPARE(ownCheckCopies(*m_db), 0);
        QCOMPARE(m_db->scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("Rehman Traders"));
        const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
        QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 5 && QByteArray(argv[1]) == "--restore-child") return runRestoreChild(QCoreApplication::arguments().mid(2));
    tst_DatabaseRestore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_DatabaseRestore.moc"
