#include "DamagedBooks.h"
#include "TestBooks.h"
#include "platform/db/InUseLock.h"
#include "platform/db/OpenMarks.h"
#include "platform/db/PrivateFiles.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/SchemaRunner.h"
#include "platform/login/LoginManager.h"
#include "platform/ui/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

// The books file of an SQLite workstation as it may be found: of another
// program, damaged, read-only, empty.
class tst_BooksFile : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void unusableFilesAreRefusedWithTheReason_data();
    void unusableFilesAreRefusedWithTheReason();
    void anotherProgramsDatabaseIsNoBooks();
    void theFileIsCheckedAtTheBooksOpeningOnly();
    void aMarkIsAProgramsOnlyWhileItHoldsItsLock_data();
    void aMarkIsAProgramsOnlyWhileItHoldsItsLock();
    void aMarkHalfMadeByAKilledOpeningIsCleared();
    void newBooksArePrivate();
    void booksPutInPlaceByHandBecomePrivate_data();
    void booksPutInPlaceByHandBecomePrivate();
    void connectionFileIsPrivate();
    void emptyFileIsMadeIntoBooksOnlyWhenAsked_data();
    void emptyFileIsMadeIntoBooksOnlyWhenAsked();
};

namespace {
QString newPath()
{
    static int n = 0;
    return QDir(TestDb::scratchDir()).filePath(QStringLiteral("shelf-%1/books.db").arg(++n));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Books with a few hundred ledger-like rows; the given page is then overwritten.
void damagedBooks(const QString &path, int page)
{
    {
        DbConnection db;
        QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
        db.exec("CREATE TABLE lines (LineID INTEGER PRIMARY KEY, Narration VARCHAR(80), Amount NUMERIC(19,4))");
        db.exec("CREATE INDEX ix_lines ON lines (Narration)");
        for (int i = 0; i < 600; ++i)
            db.exec("INSERT INTO lines (Narration, Amount) VALUES (?, ?)", {QStringLiteral("Sale %1 to counter").arg(i), i});
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.size() > 4096 * (page + 1));
    f.seek(4096 * page);
    f.write(QByteArray(4096, '\x5a'));
}

// The mark a program leaves beside the books while it has them open, of a
// program that never ended: the power cut that damaged the file.
void leftOpenByAGoneProgram(const QString &path)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForFinished(Waits::ceilingMs));
    QFile mark(path + QStringLiteral(".open-%1-1").arg(gone.processId()));
    QVERIFY(mark.open(QIODevice::WriteOnly));
}
} // namespace

void tst_BooksFile::cleanup()
{
    LoginManager::instance().reset();
}

void tst_BooksFile::unusableFilesAreRefusedWithTheReason_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a price list") << 0 << "not a books file";
    QTest::newRow("a damaged page") << 1 << "is damaged";
    // Whole to SQLite's quick check: only the full one compares an index with its table.
    QTest::newRow("a voucher number changed in its index") << 3 << "is damaged";
    QTest::newRow("read-only") << 2 << "read-only";
}

void tst_BooksFile::unusableFilesAreRefusedWithTheReason()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    const QString path = newPath();
    if (kind == 0) writeFile(path, QByteArray("Code,Product,Rate\n100001,Green tea,250.00\n").repeated(200));
    if (kind == 1) {
        damagedBooks(path, 3);
        leftOpenByAGoneProgram(path);
    }
    if (kind == 3) {
        {
            DbConnection db;
            QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
            TestBooks::upgrade(db);
            for (const char *number : {"CP-1", "CP-2", "CR-1"})
                db.exec("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES ('2026-12-15', ?, 1)", {QString::fromLatin1(number)});
        }
        QVERIFY(DamagedBooks::changeIndexEntry(path, QStringLiteral("ux_Voucher_Number"), "CP-2", "CP-1"));
        leftOpenByAGoneProgram(path);
    }
    if (kind == 2) {
        DbConnection db;
        QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
        TestBooks::upgrade(db);
        db.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    }
    if (QTest::currentTestFailed()) return;
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    // At start the operator sees the usual words and, below them, the reason.
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(ConnectionSettings::sqliteFile(path));
    login.setPrepareDatabase(&TestBooks::upgrade);
    ScriptedMessages messages;
    QVERIFY(!login.ConnectServer());
    QVERIFY2(login.lastError().contains(reason), qPrintable(login.lastError()));
    QVERIFY(login.lastError().contains(path));
    // Never the first-start prompt, and the file is as it was.
    QVERIFY(messages.shown().isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// The whole file is read through at an opening only after a program left
// the books open without ending (a power cut, a kill): a start does not grow
// with the books. A report's reader, opened beside the books already open,
// never reads it through.
void tst_BooksFile::theFileIsCheckedAtTheBooksOpeningOnly()
{
    const QString path = newPath();
    damagedBooks(path, 3);
    if (QTest::currentTestFailed()) return;
    QStringList ran;
    StatementObserver::set([&ran](const QString &sql, const QVariantList &) { ran << sql; });
    const auto unobserve = qScopeGuard([] { StatementObserver::set({}); });
    const auto readsTheWholeFile = [&ran] {
        return std::any_of(ran.cbegin(), ran.cend(), [](const QString &sql) {
            return sql.contains(QLatin1String("quick_check")) || sql.contains(QLatin1String("integrity_check"));
        });
    };
    QString error;
    {
        DbConnection books;
        QVERIFY2(books.open(ConnectionSettings::sqliteFile(path), &error), qPrintable(error));
        QVERIFY2(!readsTheWholeFile(), qPrintable(ran.join(u'\n')));
    }
    QVERIFY2(OpenMarks::leftByTheGone(path).isEmpty(), "a closed opening left its mark");
    leftOpenByAGoneProgram(path);
    DbConnection books;
    QVERIFY(!books.open(ConnectionSettings::sqliteFile(path), &error));
    QVERIFY2(error.contains(QStringLiteral("is damaged")), qPrintable(error));
    QVERIFY(readsTheWholeFile());
    ran.clear();
    DbConnection reader;
    QVERIFY2(reader.open(ConnectionSettings::sqliteFile(path), &error, DbConnection::Opening::Alongside), qPrintable(error));
    QVERIFY(reader.isOpen());
    QVERIFY(!readsTheWholeFile());
}

// After a power cut process numbers start again: a mark of a program that died
// may carry the number of one running now. A mark tells of an open program by
// its lock alone, which the system lets go of when the program dies.
void tst_BooksFile::aMarkIsAProgramsOnlyWhileItHoldsItsLock_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("checked");
    QTest::newRow("died, its number now a running program's") << "running" << true << true;
    QTest::newRow("died, its number now this program's") << "this" << true << true;
    QTest::newRow("died, sound books: the mark goes") << "running" << false << true;
    QTest::newRow("another program has the books open") << "locked" << true << false;
    QTest::newRow("this program has the books open") << "opened" << true << false;
}

void tst_BooksFile::aMarkIsAProgramsOnlyWhileItHoldsItsLock()
{
    QFETCH(QString, holder);
    QFETCH(bool, damaged);
    QFETCH(bool, checked);
    const QString path = newPath();
    if (damaged) {
        damagedBooks(path, 3);
    } else {
        DbConnection db;
        QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
        db.exec("CREATE TABLE lines (LineID INTEGER PRIMARY KEY)");
    }
    if (QTest::currentTestFailed()) return;

    QProcess running;
    const auto stop = qScopeGuard([&running] {
        running.kill();
        running.waitForFinished(60000);
    });
    DbConnection first;
    QString planted;
    if (holder == QLatin1String("opened")) {
        QVERIFY(first.open(ConnectionSettings::sqliteFile(path)));
        QCOMPARE(OpenMarks::leftByTheGone(path), QStringList());
    } else {
        planted = path + QStringLiteral(".open-%1-7").arg(holder == QLatin1String("this") ? QCoreApplication::applicationPid() : 0);
        if (holder == QLatin1String("running")) {
            running.start(QStringLiteral("sleep"), {QStringLiteral("600")});
            QVERIFY2(running.waitForStarted(60000), "sleep did not start");
            planted = path + QStringLiteral(".open-%1-7").arg(running.processId());
        }
        QFile mark(planted);
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.close();
        if (holder == QLatin1String("locked")) {
            running.start(QStringLiteral("flock"), {planted, QStringLiteral("sleep"), QStringLiteral("600")});
            QVERIFY2(running.waitForStarted(60000), "flock did not start");
            QTRY_VERIFY2_WITH_TIMEOUT(OpenMarks::leftByTheGone(path).isEmpty(), "flock never took the mark's lock", 60000);
        } else {
            QCOMPARE(OpenMarks::leftByTheGone(path), QStringList{planted});
        }
    }

    QStringList ran;
    StatementObserver::set([&ran](const QString &sql, const QVariantList &) { ran << sql; });
    const auto unobserve = qScopeGuard([] { StatementObserver::set({}); });
    DbConnection books;
    QString error;
    const bool opened = books.open(ConnectionSettings::sqliteFile(path), &error);
    const bool readThrough = std::any_of(ran.cbegin(), ran.cend(), [](const QString &sql) { return sql.contains(QLatin1String("_check")); });
    QCOMPARE(readThrough, checked);
    QCOMPARE(opened, !(damaged && checked));
    if (!opened) QVERIFY2(error.contains(QStringLiteral("is damaged")), qPrintable(error));
    // The gone program's mark stays until its books are found sound; an open
    // program's stays while it has them open.
    if (!planted.isEmpty()) QCOMPARE(QFileInfo::exists(planted), damaged || !checked);
    if (opened) QVERIFY(OpenMarks::leftByTheGone(path).isEmpty());
}

// An opening killed while it made its mark leaves the mark under the name it
// is made by (.opening-): judged by its lock as the marks are, whatever
// program has its number now, it is cleared at the next opening; one that is
// being made (its lock held) stays.
void tst_BooksFile::aMarkHalfMadeByAKilledOpeningIsCleared()
{
    const QString path = newPath();
    {
        DbConnection db;
        QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
        db.exec("CREATE TABLE lines (LineID INTEGER PRIMARY KEY)");
    }
    QProcess running;
    const auto stop = qScopeGuard([&running] {
        running.kill();
        running.waitForFinished(60000);
    });
    running.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    QVERIFY2(running.waitForStarted(60000), "sleep did not start");
    const QString killed = path + QStringLiteral(".opening-%1-2").arg(running.processId());
    const QString beingMade = path + QStringLiteral(".opening-%1-3").arg(running.processId());
    {
        QFile mark(killed);
        QVERIFY(mark.open(QIODevice::WriteOnly));
    }
    // Another opening making its mark holds its lock (a lock of another
    // open file of this process stands for it: the locks are per open file).
    auto making = std::make_unique<InUseLock>(beingMade, InUseLock::Kind::File);
    QVERIFY(making->isHeld());
    DbConnection books;
    QString error;
    QVERIFY2(books.open(ConnectionSettings::sqliteFile(path), &error), qPrintable(error));
    QVERIFY2(!QFileInfo::exists(killed), "the half-made mark of a killed opening was left");
    QVERIFY(QFileInfo::exists(beingMade));
    // A half-made mark is no mark of books left open: nothing made the opening read the whole file.
    QCOMPARE(OpenMarks::leftByTheGone(path), QStringList());
    books.close();
    making.reset();
    QCOMPARE(OpenMarks::leftByTheGone(path), QStringList());
    QVERIFY(!QFileInfo::exists(beingMade));
}

void tst_BooksFile::anotherProgramsDatabaseIsNoBooks()
{
    const QString path = newPath();
    {
        DbConnection db;
        QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
        db.exec("CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)");
    }
    DbConnection db;
    QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
    try {
        TestBooks::upgrade(db);
        QFAIL("another program's database was turned into books");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(QLatin1String("another program")), qPrintable(e.message()));
    }
    QVERIFY(!db.tableExists("sys_SchemaVersion"));
}

void tst_BooksFile::newBooksArePrivate()
{
    const QString path = newPath();
    DbConnection db;
    QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), owner);
    const auto folder = QFile::permissions(QFileInfo(path).path()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(folder, owner | QFile::ExeOwner);
}

void tst_BooksFile::booksPutInPlaceByHandBecomePrivate_data()
{
    QTest::addColumn<bool>("withJournal");
    QTest::newRow("the file alone") << false;
    QTest::newRow("with the journal it was copied with") << true;
}

// Books copied in from another machine come readable by everyone (0644), and
// SQLite would make their journal so too. Opening makes all three the
// owner's only, and the log names each file whose mode it changed.
void tst_BooksFile::booksPutInPlaceByHandBecomePrivate()
{
    QFETCH(bool, withJournal);
    const QString path = newPath();
    const QStringList files{path, path + "-wal", path + "-shm"};
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    DbConnection keeper;
    QVERIFY(keeper.open(ConnectionSettings::sqliteFile(path)));
    keeper.exec("CREATE TABLE lines (LineID INTEGER PRIMARY KEY, Narration VARCHAR(80))");
    if (!withJournal) keeper.close();
    for (const QString &f : files) {
        QCOMPARE(QFile::exists(f), withJournal || f == path);
        if (!QFile::exists(f)) continue;
        QFile::setPermissions(f, everyone);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(f)
                                                              + " could be read by other users.*mode 644.*mode 600"));
    }
    DbConnection db;
    QVERIFY(db.open(ConnectionSettings::sqliteFile(path)));
    db.exec("INSERT INTO lines (Narration) VALUES ('Sale 1 to counter')");
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    for (const QString &f : files) {
        QVERIFY2(QFile::exists(f), qPrintable(f));
        QCOMPARE(QFile::permissions(f) & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
    }
    QVERIFY(PrivateFiles::takeStillReadable().isEmpty());
}

void tst_BooksFile::connectionFileIsPrivate()
{
    const QString file = QDir(TestDb::scratchDir()).filePath(QStringLiteral("config/ravenbook/connection.ini"));
    QVERIFY(ConnectionSettings::postgres("shop-server", 5432, "books", "counter").save(file));
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(file) & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(QFile::permissions(QFileInfo(file).path()) & ~userBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(ConnectionSettings::load(file).host, QStringLiteral("shop-server"));
    // One put in place by hand, readable by all, is its owner's once it is read.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(ConnectionSettings::load(file).host, QStringLiteral("shop-server"));
    QCOMPARE(QFile::permissions(file) & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
}

void tst_BooksFile::emptyFileIsMadeIntoBooksOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void tst_BooksFile::emptyFileIsMadeIntoBooksOnlyWhenAsked()
{
    QFETCH(bool, yes);
    const QString path = newPath();
    writeFile(path, {});
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(ConnectionSettings::sqliteFile(path));
    login.setPrepareDatabase(&TestBooks::upgrade);
    ScriptedMessages messages;
    messages.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(login.ConnectServer(), yes);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.lastText().contains(QLatin1String("is empty")));
    if (yes) {
        QVERIFY(login.OpenConnection()->tableExists("sys_SchemaVersion"));
    } else {
        QVERIFY(login.lastError().contains(QLatin1String("is empty")));
        QCOMPARE(QFileInfo(path).size(), 0);
    }
}

QTEST_MAIN(tst_BooksFile)
#include "tst_BooksFile.moc"
