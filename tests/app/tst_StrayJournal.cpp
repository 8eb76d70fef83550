#include "DamagedBooks.h"
#include "TestBooks.h"
#include "platform/login/LoginManager.h"
#include "platform/ui/ScriptedMessages.h"
#include "utilities/DatabaseRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A journal (-wal) found beside SQLite books that no program has open: one
// copied there from other books, one of these books from an earlier moment
// (the books and the journal copied at different times), an empty one, and a
// shared index (-shm) alone. Whichever way the books are opened -- by the
// program at its start, by a restore checking its copy, by ravenbook-check --
// nothing of the journal is ever written into the books: the file stays byte
// for byte as it was, a journal that does not read whole with the books is
// refused in words that name it and say how to restore, and moving it away
// is enough to open the books again.
class tst_StrayJournal : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { LoginManager::instance().reset(); }
    void aJournalBesideTheBooksIsNeverWrittenIntoThem_data();
    void aJournalBesideTheBooksIsNeverWrittenIntoThem();
};

namespace {
QString newFolder()
{
    static int n = 0;
    const QString folder = QDir(TestDb::scratchDir()).filePath(QStringLiteral("stray-%1").arg(++n));
    QDir().mkpath(folder);
    return folder;
}

// Put there by hand, its owner's only as the books are.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
}

// Books of so many regions, closed as the program closes them (no journal left).
void books(const QString &file, const QString &prefix, int regions)
{
    DbConnection db;
    QVERIFY(db.open(ConnectionSettings::sqliteFile(file)));
    TestBooks::upgrade(db);
    for (int i = 0; i < regions; ++i)
        db.exec("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?)", {QStringLiteral("%1 region %2 of the north road").arg(prefix).arg(i)});
}

// The journal of books still open, its pages not yet written into the file.
QByteArray journalOfOpenBooks(DbConnection &db, const QString &prefix, int regions)
{
    db.exec("PRAGMA wal_autocheckpoint=0");
    for (int i = 0; i < regions; ++i)
        db.exec("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?)", {QStringLiteral("%1 region %2 of the south road").arg(prefix).arg(i)});
    return DamagedBooks::bytesOf(db.databaseName() + QStringLiteral("-wal"));
}

int regionsOf(const QString &file)
{
    DbConnection db;
    if (!db.open(ConnectionSettings::sqliteFile(file), nullptr, DbConnection::Opening::Checking)) return -1;
    return db.scalar("SELECT COUNT(*) FROM gen_RegionInfo").toInt();
}

// The books opened by one road; its refusal, or empty where it opened them whole.
QString openedBy(const QString &road, const QString &file, bool *opened)
{
    *opened = false;
    if (road == QLatin1String("program")) {
        LoginManager &login = LoginManager::instance();
        login.reset();
        login.setConnectionSettings(ConnectionSettings::sqliteFile(file));
        login.setPrepareDatabase(&TestBooks::upgrade);
        ScriptedMessages messages;
        *opened = login.ConnectServer();
        const QString said = login.lastError();
        login.reset();
        return *opened ? QString() : said;
    }
    if (road == QLatin1String("restore")) {
        DbConnection books;
        if (!books.open(ConnectionSettings::sqliteFile(QFileInfo(file).absolutePath() + QStringLiteral("/present.db")))) return QStringLiteral("no present books");
        QString reason;
        *opened = DatabaseRestore::checkBackupContents(books, file, &reason);
        return reason;
    }
    QProcess check;
    check.start(QStringLiteral(RB_CHECK_TOOL), {file});
    if (!check.waitForFinished(Waits::ceilingMs)) return QStringLiteral("the checker did not end");
    const QString err = QString::fromUtf8(check.readAllStandardError());
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    *opened = check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
    // The checker says nothing of a statement it ran itself being refused.
    if (err.contains(QLatin1String("refused a statement"))) return QStringLiteral("the checker logged a refusal of its own:\n") + err;
    return *opened ? QString() : out + err;
}
} // namespace

void tst_StrayJournal::aJournalBesideTheBooksIsNeverWrittenIntoThem_data()
{
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("refused");
    for (const char *road : {"program", "restore", "checker"}) {
        QTest::addRow("other books' journal, %s", road) << "foreign" << road << true;
        QTest::addRow("an earlier moment's journal, %s", road) << "earlier" << road << true;
        QTest::addRow("an empty journal, %s", road) << "empty" << road << false;
        QTest::addRow("a shared index alone, %s", road) << "index" << road << false;
    }
}

void tst_StrayJournal::aJournalBesideTheBooksIsNeverWrittenIntoThem()
{
    QFETCH(QString, beside);
    QFETCH(QString, road);
    QFETCH(bool, refused);
    const QString folder = newFolder();
    const QString file = folder + QStringLiteral("/ravenbook.db");
    const QString journal = file + QStringLiteral("-wal");
    const QString index = file + QStringLiteral("-shm");
    books(file, QStringLiteral("Shop"), 2000);
    if (QTest::currentTestFailed()) return;
    QByteArray stray;
    if (beside == QLatin1String("foreign")) {
        // Other books of their own, smaller, closed once, then open at their day's work.
        const QString other = folder + QStringLiteral("/other.db");
        books(other, QStringLiteral("Other"), 50);
        DbConnection open;
        QVERIFY(open.open(ConnectionSettings::sqliteFile(other)));
        stray = journalOfOpenBooks(open, QStringLiteral("Other"), 300);
    } else if (beside == QLatin1String("earlier")) {
        // The journal copied at one moment, the file at a later one.
        DbConnection db;
        QVERIFY(db.open(ConnectionSettings::sqliteFile(file)));
        stray = journalOfOpenBooks(db, QStringLiteral("Earlier"), 100);
        for (int i = 0; i < 3000; ++i)
            db.exec("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?)", {QStringLiteral("Later region %1 of the east road").arg(i)});
    }
    QVERIFY(!QFileInfo::exists(journal));
    if (beside == QLatin1String("index")) writeFile(index, QByteArray(32768, '\0'));
    else writeFile(journal, stray);
    if (QTest::currentTestFailed()) return;
    QVERIFY(stray.isEmpty() || stray.size() > 4096);
    const QByteArray before = DamagedBooks::bytesOf(file);
    // What the books hold by their file alone.
    int expected = -1;
    {
        QTemporaryDir apart;
        QVERIFY(QFile::copy(file, apart.filePath(QStringLiteral("books.db"))));
        expected = regionsOf(apart.filePath(QStringLiteral("books.db")));
    }
    QVERIFY(expected >= 2000);

    bool opened = false;
    const QString said = openedBy(road, file, &opened);
    QVERIFY2(DamagedBooks::bytesOf(file) == before, qPrintable(QStringLiteral("the books file changed; %1").arg(said)));
    QVERIFY2(opened == !refused, qPrintable(said));
    if (road == QLatin1String("checker")) QVERIFY2(!QFileInfo::exists(index), "the checker left a shared index beside the books");
    if (!refused) return;
    QVERIFY2(said.contains(journal), qPrintable(said));
    QVERIFY2(said.contains(QLatin1String("last good backup")), qPrintable(said));
    QVERIFY2(DamagedBooks::bytesOf(journal) == stray, "the journal found beside the books changed");
    // The journal moved away, the books open whole, as they were.
    QVERIFY(QFile::rename(journal, folder + QStringLiteral("/moved-away.db-wal")));
    QFile::remove(index);
    QCOMPARE(regionsOf(file), expected);
    QVERIFY2(DamagedBooks::bytesOf(file) == before, "the books file changed");
}

QTEST_MAIN(tst_StrayJournal)
#include "tst_StrayJournal.moc"
