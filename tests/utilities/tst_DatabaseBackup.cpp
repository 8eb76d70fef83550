/*
 * Takes backups of freshly made books into a temporary folder and checks the file left there, its
 * permissions and the messages shown to the user. The backup alias and the backup folder are
 * settings shared by the whole program, so they are set again before every test. A test calls the
 * backup, then asks for the file name by alias and connection and inspects that file. The failure
 * tests first take a good backup and keep its bytes, then provoke a refusal and compare the bytes
 * again. The books may be SQLite or PostgreSQL, and tests that depend on SQLite's file are skipped
 * on the other.
 */
#include "DamagedBooks.h"
#include "TestBooks.h"
#include "platform/db/StatementObserver.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "utilities/windows/BackupRoutine.h"
#include "utilities/DatabaseBackup.h"
#include "utilities/DatabaseRestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>


class tst_DatabaseBackup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function, and around each data row of a
    // function that has a matching _data slot, so no row sees the books or messages of another.
    void init();
    void cleanup();
    void backupIsACompleteCopy();
    void secondBackupReplacesTheFirst();
    void failedBackupKeepsTheLastGoodOne();
    void damagedBooksNeverReplaceTheLastGoodBackup_data();
    void damagedBooksNeverReplaceTheLastGoodBackup();
    void aFullDiskIsToldInTheBackupsOwnWords();
    void backupsCopiedInByHandBecomePrivate();
    void aliasStaysInsideTheBackupFolder_data();
    void aliasStaysInsideTheBackupFolder();

private:
    std::unique_ptr<DbConnection> m_db;
    // Not released in cleanup: the directory stays until the next init replaces it or the test
    // object ends, and is then deleted from disk with the backups in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_DatabaseBackup::init()
{
    m_db = TestBooks::fresh();
    m_folder = std::make_unique<QTemporaryDir>();
    // Without this the backups would not land in the temporary directory that the tests list and
    // change permissions in.
    DatabaseBackup::setBackupFolder(m_folder->path());
    m_messages = std::make_unique<ScriptedMessages>();
    // The reset comes before the alias is set, so that DAILY is not wiped and nothing an earlier
    // test configured remains.
    AppConfig::resetToUnloaded();
    AppConfig::mutableValues().backUpAlias = QStringLiteral("DAILY");
}

void tst_DatabaseBackup::cleanup()
{
    m_messages.reset();
    m_db.reset();
    DatabaseBackup::setBackupFolder(QString());
}

void tst_DatabaseBackup::backupIsACompleteCopy()
{
    m_db->exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('Rehman Traders', 'Main Bazar')");
    QVERIFY(DatabaseBackup::BackupDatabase(m_db->databaseName()));
    QCOMPARE(m_messages->lastText(), QStringLiteral("Backup of Accounts Data Base Completed Successfully"));
    // The connection must stand at a timeout of 30 once the backup has returned, whatever the
    // backup used meanwhile.
    QCOMPARE(m_db->commandTimeout(), 30);
    const QString file = DatabaseBackup::backupFileFor(QStringLiteral("DAILY"), *m_db);
    QVERIFY(QFile::exists(file));
    QVERIFY(!QFile::exists(file + ".new"));
    // A SQLite backup is itself a database, so it can be opened and asked for the row; a
    // PostgreSQL dump is only recognised by its opening bytes.
    if (m_db->kind() == ConnectionSettings::Kind::Sqlite) {
        DbConnection copy;
        QVERIFY(copy.open(ConnectionSettings::sqliteFile(file)));
        QCOMPARE(copy.scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("Rehman Traders"));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("PGDMP"));   // pg_dump's custom format
    }
}

void tst_DatabaseBackup::secondBackupReplacesTheFirst()
{
    QVERIFY(DatabaseBackup::BackupDatabase(m_db->databaseName()));
    // This row is written after the first backup, so finding it in the copy proves that the second
    // backup took the first one's place.
    m_db->exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('After the first', 'x')");
    // As an earlier build left them: readable by every user of the computer.
    const QString file = DatabaseBackup::backupFileFor("DAILY", *m_db);
    // As octal modes this is 644 for the file; with the execute bits added below, the folder gets
    // 755.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(file, everyone);
    QFile::setPermissions(m_folder->path(), everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QVERIFY(DatabaseBackup::BackupDatabase(m_db->databaseName()));
    // One file in all: the second backup neither added a copy under another name nor left a
    // working file behind.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files).size(), 1);
    // Every backup leaves the copy and its folder the owner's only.
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // Qt reports the current user's rights in the User flags besides the Owner flags. They are
    // masked out so that the comparison sees only owner, group and others: 600 for the file, 700
    // for the folder.
    QCOMPARE(QFile::permissions(file) & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(QFile::permissions(m_folder->path()) & ~userBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (m_db->kind() == ConnectionSettings::Kind::Sqlite) {
        DbConnection copy;
        QVERIFY(copy.open(ConnectionSettings::sqliteFile(DatabaseBackup::backupFileFor("DAILY", *m_db))));
        QCOMPARE(copy.scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("After the first"));
    }
}

// A backup brought from another machine lands as the copy made it: readable
// by everyone. Opening the books makes it the owner's only, and says so.
void tst_DatabaseBackup::backupsCopiedInByHandBecomePrivate()
{
    QVERIFY(DatabaseBackup::BackupDatabase(m_db->databaseName()));
    const QString file = DatabaseBackup::backupFileFor("DAILY", *m_db);
    const QString copied = QDir(m_folder->path()).filePath("from-the-shop.db");
    QVERIFY(QFile::copy(file, copied));
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(copied, everyone);
    // Must be registered before the call that warns. Qt Test also fails the test if the expected
    // message never comes, so this line checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("from-the-shop.db could be read by other users.*mode 644.*mode 600"));
    DatabaseBackup::keepBackupsPrivate();
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(copied) & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
    // The backup the program made itself must still be private after the pass over the folder.
    QCOMPARE(QFile::permissions(file) & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
}

void tst_DatabaseBackup::failedBackupKeepsTheLastGoodOne()
{
    QVERIFY(DatabaseBackup::BackupDatabase(m_db->databaseName()));
    const QString file = DatabaseBackup::backupFileFor(QStringLiteral("DAILY"), *m_db);
    QFile good(file);
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray before = good.readAll();
    // Closed so that the open further down goes by name again and reads whatever file then stands
    // there, not the one held from before the failure.
    good.close();
    // Something stands where the new copy must be written: the backup cannot be taken.
    QVERIFY(QDir().mkpath(file + QStringLiteral(".%1.new/blocked").arg(QCoreApplication::applicationPid())));
    m_messages->clear();
    // The working name, which carries this process's id, is now a directory with another inside
    // it: it can't be opened for writing as a file, nor removed as an empty directory.
    QVERIFY(!DatabaseBackup::BackupDatabase(m_db->databaseName()));
    QVERIFY(!m_messages->texts().contains(QStringLiteral("Backup of Accounts Data Base Completed Successfully")));
    QCOMPARE(m_messages->shown().last().icon, MessageService::Icon::Critical);
    QVERIFY(good.open(QIODevice::ReadOnly));
    QCOMPARE(good.readAll(), before);
}

void tst_DatabaseBackup::damagedBooksNeverReplaceTheLastGoodBackup_data()
{
    // True damages an entry of the voucher number index, false the cell pointers of the voucher
    // lines' table.
    QTest::addColumn<bool>("index");
    // Whole to SQLite's quick check, refused by the restore.
    QTest::newRow("a voucher number changed in its index") << true;
    QTest::newRow("a page of voucher lines whose cells point past it") << false;
}

// Books damaged after a clean end (no check at their opening): the backup
// at the exit refuses them and the last good backup stays, restorable.
void tst_DatabaseBackup::damagedBooksNeverReplaceTheLastGoodBackup()
{
    QFETCH(bool, index);
    if (m_db->kind() != ConnectionSettings::Kind::Sqlite)
        QSKIP("a PostgreSQL server's pages can't be damaged from here; pg_dump reads every row and fails on a refused one");
    // The counts 1 and 300 give 2 x (1 + 300) = 602 voucher lines, the number expected after the
    // restore at the end.
    TestBooks::journal(*m_db, QStringLiteral("CP-1"), 1);
    TestBooks::journal(*m_db, QStringLiteral("CP-2"), 300);
    QVERIFY(DatabaseBackup::BackupDatabase(m_db->databaseName()));
    const QString backup = DatabaseBackup::backupFileFor(QStringLiteral("DAILY"), *m_db);
    const QByteArray good = DamagedBooks::bytesOf(backup);

    // The settings are taken first because they give the path to damage and reopen. The connection
    // is closed while the file's bytes are changed beneath it.
    const ConnectionSettings books = m_db->settings();
    m_db->close();
    QVERIFY(index ? DamagedBooks::changeIndexEntry(books.sqlitePath, QStringLiteral("ux_Voucher_Number"), "CP-2", "CP-1")
                  : DamagedBooks::breakCellPointers(books.sqlitePath, QStringLiteral("VoucherDetails")));
    QString error;
    // The damaged books must still open; otherwise the refusal below would not be the backup's
    // own.
    QVERIFY2(m_db->open(books, &error), qPrintable(error));
    DbConnection::setCurrent(m_db.get());
    m_messages->clear();
    QVERIFY(!DatabaseBackup::BackupDatabase(m_db->databaseName()));
    QVERIFY(!m_messages->texts().contains(QStringLiteral("Backup of Accounts Data Base Completed Successfully")));
    QCOMPARE(m_messages->shown().last().icon, MessageService::Icon::Critical);
    QVERIFY2(m_messages->lastText().contains(QLatin1String("damaged")), qPrintable(m_messages->lastText()));
    QCOMPARE(DamagedBooks::bytesOf(backup), good);
    QVERIFY(QDir(m_folder->path()).entryList({QStringLiteral("*.new*")}, QDir::Files).isEmpty());

    // The backup kept is one the restore takes, whole.
    std::unique_ptr<DbConnection> other = TestBooks::fresh();
    // Equal bytes show that the old backup was kept; restoring it into other, fresh books shows
    // that it is usable, with both vouchers and all their lines.
    QVERIFY2(DatabaseRestore::restore(*other, backup, &error), qPrintable(error));
    QCOMPARE(other->scalar("SELECT COUNT(*) FROM Voucher WHERE VoucherNo IN ('CP-1', 'CP-2')").toInt(), 2);
    QCOMPARE(other->scalar("SELECT COUNT(*) FROM VoucherDetails").toInt(), 602);
}

// A backup that finds the disk full says so as a backup's refusal: nothing
// of a save, and one period.
void tst_DatabaseBackup::aFullDiskIsToldInTheBackupsOwnWords()
{
    if (m_db->kind() != ConnectionSettings::Kind::Sqlite) QSKIP("pg_dump tells its own full disk in its own words");
    QVERIFY(DatabaseBackup::BackupDatabase(m_db->databaseName()));
    const QString backup = DatabaseBackup::backupFileFor(QStringLiteral("DAILY"), *m_db);
    const QByteArray good = DamagedBooks::bytesOf(backup);
    // The copy is written onto a disk with no room left (/dev/full, under the copy's name).
    StatementObserver::set([](const QString &sql, const QVariantList &params) {
        // The observer sees other statements too and lets them pass. The test relies on being told
        // before the statement runs, with the copy's path as its first parameter.
        if (!sql.startsWith(QLatin1String("VACUUM INTO")) || params.isEmpty()) return;
        const QString copy = params.first().toString();
        // QFile::link does not replace an existing file, so the name is cleared first. Writes
        // through the link then fail with no space left.
        QFile::remove(copy);
        QFile::link(QStringLiteral("/dev/full"), copy);
    });
    // A failed QVERIFY returns from the function at once; the guard still removes the observer,
    // which would otherwise act on the backups of later tests.
    const auto unobserve = qScopeGuard([] { StatementObserver::set({}); });
    m_messages->clear();
    const bool made = DatabaseBackup::BackupDatabase(m_db->databaseName());
    QVERIFY(!made);
    const QString text = m_messages->lastText();
    QVERIFY2(text.contains(QLatin1String("the disk is full")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("save")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("..")), qPrintable(text));
    QCOMPARE(DamagedBooks::bytesOf(backup), good);
}

void tst_DatabaseBackup::aliasStaysInsideTheBackupFolder_data()
{
    // Each alias would name the folder itself, a place outside it or nothing visible if it were
    // used as typed.
    QTest::addColumn<QString>("alias");
    QTest::newRow("default dot") << ".";
    QTest::newRow("parent path") << "../../etc/passwd";
    QTest::newRow("absolute") << "/tmp/evil";
    QTest::newRow("blank") << "   ";
}

void tst_DatabaseBackup::aliasStaysInsideTheBackupFolder()
{
    QFETCH(QString, alias);
    const QString file = DatabaseBackup::backupFileFor(alias, *m_db);
    // Compares the directory part only: the alias may be turned into any file name, as long as the
    // file lies directly in the backup folder.
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(m_folder->path()).absoluteFilePath());
    QString error;
    // The alias is passed straight in, not through the configuration, and the backup must succeed
    // under it and land at the very path computed above.
    QVERIFY2(DatabaseBackup::writeBackup(*m_db, alias, &error), qPrintable(error));
    QVERIFY(QFile::exists(file));
}

QTEST_MAIN(tst_DatabaseBackup)
#include "tst_DatabaseBackup.moc"
