#include "DatabaseRestore.h"

#include "documents/DocumentDayCounts.h"
#include "ledger/KeptTotals.h"

#include "BooksChecker.h"
#include "DatabaseBackup.h"
#include "platform/db/ChangeCounts.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InUseLock.h"
#include "platform/db/PrivateFiles.h"
#include "platform/db/TransactionGuard.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QScopeGuard>
#include <QRegularExpression>

namespace {

using Versions = QMap<QString, int>;

Versions booksVersions(DbConnection &db)
{
    Versions v;
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartName, Version FROM sys_SchemaVersion"));
    while (q.next()) v.insert(q.value(0).toString(), q.value(1).toInt());
    return v;
}

QString describe(const Versions &v)
{
    QStringList parts;
    for (auto it = v.cbegin(); it != v.cend(); ++it) parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

// The scratch databases a backup is checked in on PostgreSQL.
constexpr char kCheckPrefix[] = "rb_restore_check_";

bool sameVersions(const Versions &books, const Versions &backup, QString *reason)
{
    if (books == backup) return true;
    if (reason)
        *reason = QStringLiteral("the backup was made by another version of the program "
                                 "(backup: %1; these books: %2)").arg(describe(backup), describe(books));
    return false;
}

// Opens an SQLite file read-only on a connection of its own, for checking.
// The file is taken as it lies (immutable): a backup looked at leaves no
// journal files beside it, as a read-only opening of a WAL file would.
class ReadOnlySqlite
{
public:
    explicit ReadOnlySqlite(const QString &file)
        : m_name(QStringLiteral("rb_restore_check_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)
                           + QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        m_open = db.open();
    }
    ~ReadOnlySqlite()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
};

bool checkSqliteBackup(DbConnection &books, const QString &file, QString *reason)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (reason) *reason = QStringLiteral("the file cannot be read");
        return false;
    }
    if (f.read(16) != QByteArray("SQLite format 3\0", 16)) {
        if (reason) *reason = QStringLiteral("the file is not a Ravenbook backup of SQLite books");
        return false;
    }
    f.close();
    ReadOnlySqlite copy(file);
    if (!copy.isOpen()) {
        if (reason) *reason = QStringLiteral("the file cannot be opened as books");
        return false;
    }
    QSqlQuery q(copy.db());
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok")) {
        if (reason) *reason = QStringLiteral("the file is damaged or incomplete");
        return false;
    }
    QSqlQuery tables(copy.db());
    if (!tables.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                                    " AND name IN ('sys_SchemaVersion', 'gen_AppConfig', 'Accounts')"))
        || !tables.next() || tables.value(0).toInt() != 3) {
        if (reason) *reason = QStringLiteral("the file is not a Ravenbook backup (it holds no books)");
        return false;
    }
    Versions backup;
    QSqlQuery v(copy.db());
    if (!v.exec(QStringLiteral("SELECT PartName, Version FROM sys_SchemaVersion"))) {
        if (reason) *reason = QStringLiteral("the file is not a Ravenbook backup (no schema version)");
        return false;
    }
    while (v.next()) backup.insert(v.value(0).toString(), v.value(1).toInt());
    return sameVersions(booksVersions(books), backup, reason);
}

QStringList pgArgs(const DbConnection &db)
{
    const ConnectionSettings &s = db.settings();
    return {QStringLiteral("--no-password"), QStringLiteral("--host=") + s.host,
            QStringLiteral("--port=") + QString::number(s.port), QStringLiteral("--username=") + s.user};
}

// Runs a PostgreSQL client program without a shell; the password, if any,
// comes from ~/.pgpass or PGPASSWORD as for every client.
bool runTool(const QString &tool, const QStringList &args, QByteArray *out, QString *error)
{
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(DatabaseBackup::postgresTool(tool), args);
    if (!p.waitForStarted(30000)) {
        if (error) *error = QStringLiteral("%1 could not be started").arg(tool);
        return false;
    }
    p.waitForFinished(-1);
    if (out) *out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) {
            *error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            if (error->isEmpty()) *error = QStringLiteral("%1 failed").arg(tool);
        }
        return false;
    }
    return true;
}

bool checkPostgresBackup(DbConnection &books, const QString &file, QString *reason)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.read(5) != QByteArray("PGDMP")) {
        if (reason) *reason = QStringLiteral("the file is not a Ravenbook backup of PostgreSQL books");
        return false;
    }
    f.close();
    QByteArray list;
    QString error;
    if (!runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, &list, &error)) {
        if (reason) *reason = QStringLiteral("the file is damaged or incomplete (%1)").arg(error);
        return false;
    }
    if (!list.toLower().contains("table data public sys_schemaversion")
        || !list.toLower().contains("table public gen_appconfig")) {
        if (reason) *reason = QStringLiteral("the file is not a Ravenbook backup (it holds no books)");
        return false;
    }
    QByteArray data;
    if (!runTool(QStringLiteral("pg_restore"),
                 {QStringLiteral("--data-only"), QStringLiteral("--table=sys_schemaversion"), QStringLiteral("--file=-"), file},
                 &data, &error)) {
        if (reason) *reason = QStringLiteral("the file is damaged or incomplete (%1)").arg(error);
        return false;
    }
    Versions backup;
    bool inCopy = false;
    for (const QByteArray &line : data.split('\n')) {
        if (line.startsWith("COPY ")) { inCopy = true; continue; }
        if (!inCopy) continue;
        if (line == "\\.") break;
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() >= 2) backup.insert(QString::fromUtf8(cells[0]), cells[1].toInt());
    }
    return sameVersions(booksVersions(books), backup, reason);
}

// The books checker's verdict on a set of books held apart from the open
// ones; false with what it found (or why it could not look). They are only
// looked at, as the checker looks: nothing is written into them, a journal
// found beside them neither.
bool passesTheChecker(const ConnectionSettings &settings, QString *reason)
{
    DbConnection books;
    QString error;
    if (!books.open(settings, &error, DbConnection::Opening::Checking)) {
        if (reason) *reason = QStringLiteral("the backup cannot be opened to check it (%1)").arg(error);
        return false;
    }
    QList<BooksChecker::Violation> found;
    try {
        found = BooksChecker::check(books);
    } catch (const DbError &e) {
        if (reason) *reason = QStringLiteral("the backup cannot be read as books (%1)").arg(e.message());
        return false;
    }
    if (found.isEmpty()) return true;
    if (reason)
        *reason = QStringLiteral("the books in the backup are not sound; the books checker found:\n%1")
                      .arg(BooksChecker::report(found));
    if (reason && !books.strayJournal().isEmpty())
        *reason += u'\n' + DbConnection::strayJournalText(settings.sqlitePath, books.strayJournal());
    return false;
}

// A PostgreSQL backup is checked in a scratch database of its own on the
// same server, dropped again afterwards: the books are not touched.
bool checkPostgresContents(DbConnection &db, const QString &copy, QString *reason)
{
    const QString scratch = DatabaseRestore::checkCopyPrefix(db) + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Held while the copy stands: a workstation that starts meanwhile
    // leaves it alone, and once this one is gone (killed, say) the lock goes
    // with its session and the next start drops the copy.
    db.exec(QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"), {scratch});
    struct Unlock {
        DbConnection &db;
        QString name;
        ~Unlock() { try { db.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name}); } catch (const DbError &) {} }
    } unlock{db, scratch};
    try {
        db.exec(QStringLiteral("CREATE DATABASE %1").arg(scratch));
    } catch (const DbError &e) {
        if (reason)
            *reason = QStringLiteral("the backup cannot be checked before the restore: the server made no scratch "
                                     "database for it (%1)").arg(e.message());
        return false;
    }
    struct Drop {
        DbConnection &db;
        QString name;
        ~Drop() { try { db.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name)); } catch (const DbError &) {} }
    } drop{db, scratch};
    QStringList args = pgArgs(db);
    args << QStringLiteral("--exit-on-error") << QStringLiteral("--no-owner") << QStringLiteral("--dbname=") + scratch << copy;
    QString error;
    if (!runTool(QStringLiteral("pg_restore"), args, nullptr, &error)) {
        if (reason) *reason = QStringLiteral("the file is damaged or incomplete (%1)").arg(error);
        return false;
    }
    ConnectionSettings settings = db.settings();
    settings.database = scratch;
    return passesTheChecker(settings, reason);
}

// Every row of the books is replaced by the backup's, in one transaction.
void restoreSqlite(DbConnection &db, const QString &copy)
{
    db.exec(QStringLiteral("ATTACH DATABASE ? AS rb_backup"), {copy});
    struct Detach {
        DbConnection &db;
        ~Detach() { try { db.exec(QStringLiteral("DETACH DATABASE rb_backup")); } catch (const DbError &) {} }
    } detach{db};
    TransactionGuard guard(db);
    // Keys are checked once the whole copy is in place, not row by row.
    db.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    const QHash<QString, qint64> counts = ChangeCounts::all(db);
    QStringList tables;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"
                                             " AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (q.next()) tables << q.value(0).toString();
    }
    for (const QString &table : tables) {
        QStringList cols;
        QSqlQuery info = db.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (info.next()) cols << QLatin1Char('"') + info.value(0).toString() + QLatin1Char('"');
        const QString list = cols.join(QStringLiteral(", "));
        db.exec(QStringLiteral("DELETE FROM main.\"%1\"").arg(table));
        db.exec(QStringLiteral("INSERT INTO main.\"%1\" (%2) SELECT %2 FROM rb_backup.\"%1\"").arg(table, list));
    }
    if (db.exists(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'sqlite_sequence'"))) {
        db.exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        if (db.exists(QStringLiteral("SELECT 1 FROM rb_backup.sqlite_master WHERE name = 'sqlite_sequence'")))
            db.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM rb_backup.sqlite_sequence"));
    }
    // The copy ran the kept totals' and document counts' triggers row by row
    // against the tables half replaced; they are built once more from the
    // lines and documents now in place.
    KeptTotals::rebuild(db);
    if (db.tableExists(QStringLiteral("DocumentDayCounts"))) DocumentDayCounts::rebuild(db);
    ChangeCounts::moveOn(db, counts);
    guard.commit();
}

bool restorePostgres(DbConnection &db, const QString &copy, QString *error)
{
    QStringList args = pgArgs(db);
    args << QStringLiteral("--clean") << QStringLiteral("--if-exists") << QStringLiteral("--single-transaction")
         << QStringLiteral("--exit-on-error") << QStringLiteral("--no-owner")
         << QStringLiteral("--dbname=") + db.settings().database << copy;
    return runTool(QStringLiteral("pg_restore"), args, nullptr, error);
}

} // namespace

namespace DatabaseRestore {

QString checkCopyPrefix(const DbConnection &db)
{
    const QByteArray mark = QCryptographicHash::hash(db.settings().database.toUtf8(), QCryptographicHash::Md5).toHex().left(8);
    return QLatin1String(kCheckPrefix) + QString::fromLatin1(mark) + u'_';
}

QStringList clearLeftovers(DbConnection &db)
{
    QStringList cleared = DatabaseBackup::clearLeftovers();
    if (db.kind() != ConnectionSettings::Kind::Postgres) return cleared;
    // These books' copies, and those of the versions that named no books
    // (as before: any start clears them once no check holds them).
    const QRegularExpression ours(QStringLiteral("^(%1|%2)[0-9a-f]{1,32}$")
                                      .arg(QRegularExpression::escape(checkCopyPrefix(db)), QLatin1String(kCheckPrefix)));
    QStringList names;
    try {
        QSqlQuery q = db.exec(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'rb\\_restore\\_check\\_%'"
                                             " ORDER BY datname"));
        while (q.next()) names << q.value(0).toString();
    } catch (const DbError &e) {
        qWarning("The scratch databases of earlier backup checks could not be listed: %s", qPrintable(e.message()));
        return cleared;
    }
    for (const QString &name : std::as_const(names)) {
        if (!ours.match(name).hasMatch()) continue;
        try {
            // A check still running on another workstation holds its lock.
            if (!db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?))"), {name}).toBool()) continue;
            const auto unlock = qScopeGuard([&] {
                try { db.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name}); } catch (const DbError &) {}
            });
            // A check's pg_restore may outlive the workstation that started it.
            try {
                db.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            } catch (const DbError &) {
                db.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
            }
            qInfo("Dropped %s, the copy of the books an earlier check of a backup left on the server.", qPrintable(name));
            cleared << name;
        } catch (const DbError &e) {
            qWarning("The scratch database %s of an earlier backup check could not be dropped: %s", qPrintable(name),
                     qPrintable(e.message()));
        }
    }
    return cleared;
}

QString safetyAlias()
{
    return QStringLiteral("before-restore-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool checkBackupContents(DbConnection &db, const QString &file, QString *reason)
{
    if (db.kind() == ConnectionSettings::Kind::Sqlite) return passesTheChecker(ConnectionSettings::sqliteFile(file), reason);
    return checkPostgresContents(db, file, reason);
}

bool checkBackupFile(DbConnection &db, const QString &file, QString *reason)
{
    if (!QFileInfo(file).isFile()) {
        if (reason) *reason = QStringLiteral("the file does not exist");
        return false;
    }
    return db.kind() == ConnectionSettings::Kind::Sqlite ? checkSqliteBackup(db, file, reason)
                                                         : checkPostgresBackup(db, file, reason);
}

bool restore(DbConnection &db, const QString &file, QString *error, QString *safetyFile)
{
    // What an earlier restore that never ended left behind goes first.
    clearLeftovers(db);
    PrivateFiles::restrictFolder(DatabaseBackup::backupFolder());
    QTemporaryDir scratch(DatabaseBackup::scratchFolderPattern());
    // Held while the restore works in it: another program's start leaves it
    // be, and after a kill the next start clears it.
    InUseLock working(scratch.path(), InUseLock::Kind::Folder);
    if (!scratch.isValid() || !working.isHeld()) {
        if (error) *error = QStringLiteral("no scratch folder for the restore could be made");
        return false;
    }
    const QString copy = scratch.filePath(QStringLiteral("restore-copy"));
    if (!QFile::copy(file, copy)) {
        if (error) *error = QStringLiteral("the file cannot be read");
        return false;
    }
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!checkBackupFile(db, copy, error)) return false;
    // A backup can be whole to the file's own checks and still hold books
    // that don't add up (a byte changed inside an amount): it is not restored.
    if (!checkBackupContents(db, copy, error)) return false;

    // Each restore keeps its own safety copy: an operator who restores twice
    // before noticing still has the books of before the first.
    QString alias = safetyAlias();
    for (int n = 2; QFileInfo::exists(DatabaseBackup::backupFileFor(alias, db)); ++n)
        alias = safetyAlias() + QStringLiteral("-%1").arg(n);
    QString safetyError;
    if (!DatabaseBackup::writeBackup(db, alias, &safetyError, safetyFile)) {
        if (error) *error = QStringLiteral("the safety backup of the present books failed (%1); nothing was restored").arg(safetyError);
        return false;
    }

    const int timeout = db.commandTimeout();
    db.setCommandTimeout(0);
    bool ok = true;
    if (db.kind() == ConnectionSettings::Kind::Sqlite) {
        try {
            restoreSqlite(db, copy);
        } catch (const DbError &e) {
            ok = false;
            if (error) *error = e.message();
        }
    } else {
        try {
            // pg_restore brings the backup's own change counts; lists that
            // workstations keep must not take them for the present books'.
            const QHash<QString, qint64> counts = ChangeCounts::all(db);
            ok = restorePostgres(db, copy, error);
            if (ok) ChangeCounts::moveOn(db, counts);
        } catch (const DbError &e) {
            // The books may be the backup's already; the open pick lists are
            // not told, so the restore is not reported as done.
            ok = false;
            if (error) *error = e.message();
        }
    }
    db.setCommandTimeout(timeout);
    return ok;
}

} // namespace DatabaseRestore
