#include "DbConnection.h"

#include "BoundStream.h"
#include "KeyRows.h"
#include "OpenMarks.h"
#include "PartRows.h"
#include "PeriodRows.h"
#include "PrivateFiles.h"
#include "ReadRows.h"
#include "StatementObserver.h"
#include "StatementWatch.h"
#include "core/PlainText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlError>
#include <QSqlRecord>
#include <QAtomicInt>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {
DbConnection *g_current = nullptr;
thread_local DbConnection *t_current = nullptr;
QAtomicInt g_counter;

// Prepared statements kept per connection; a program runs far fewer texts.
constexpr int kPreparedLimit = 256;
// Rows of a SELECT read at once, so that its statement is free for the next
// run; a longer result (a report's lines) is read from the statement itself.
constexpr int kRowsReadAtOnce = 512;

// SQLite's own word that the file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB),
// whichever extended code it came with.
bool damageCode(const QSqlError &e)
{
    bool number = false;
    const int code = e.nativeErrorCode().toInt(&number) & 0xff;
    return number && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

// The books files SQLite called damaged in this process: nothing more is
// written in them, on any connection, until the program ends (each write
// could spread the damage over what is still sound, and the next backup
// would take it along).
QMutex g_damagedLock;
QSet<QString> g_damaged;
QAtomicInt g_anyDamaged;

void markDamaged(const QString &file)
{
    QMutexLocker locked(&g_damagedLock);
    g_damaged.insert(QFileInfo(file).absoluteFilePath());
    g_anyDamaged.storeRelease(1);
}

bool isDamaged(const QString &file)
{
    if (!g_anyDamaged.loadAcquire()) return false;
    QMutexLocker locked(&g_damagedLock);
    return g_damaged.contains(QFileInfo(file).absoluteFilePath());
}

// What may still run on damaged books: reads, and the ends of transactions
// (a save's commit is refused on its own). A WITH that writes is a write.
bool onlyReads(const QString &sql)
{
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (head == QLatin1String("WITH")) {
        static const QRegularExpression writes(QStringLiteral("\\b(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        return !sql.contains(writes);
    }
    for (const char *reads : {"SELECT", "PRAGMA", "EXPLAIN", "VALUES", "BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT",
                              "RELEASE"})
        if (head == QLatin1String(reads)) return true;
    return false;
}

// A change of the tables may change what a prepared statement returns
// (PostgreSQL refuses to run such a statement again).
bool changesTables(const QString &sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER"))
           || head.startsWith(QLatin1String("DROP"));
}

// What the server or SQLite said, for the log: the clerk is told in the
// program's words, the log keeps the words that explain it to whoever looks
// after the books.
QString serverText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    if (!e.nativeErrorCode().isEmpty()) t += QStringLiteral(" (%1)").arg(e.nativeErrorCode());
    return t;
}

void logRefusal(const QSqlError &e, const QString &sql)
{
    qWarning("The books refused a statement: %s\n  in: %s", qPrintable(serverText(e)),
             qPrintable(sql.simplified().left(200)));
}

// The program's words for a statement the books refused, by what the server
// or SQLite said (its own text goes to the log). Whatever the reason, nothing
// of the statement was written; a save rolls back whole.
QString refusalText(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    // SQLite's SQLITE_FULL, PostgreSQL's disk_full: the save is rolled back
    // whole, and the user is told what to do about it.
    if (code == QLatin1String("13") || code == QLatin1String("53100"))
        return QStringLiteral("The disk that holds the books is full: nothing of this save was kept.\n"
                              "Free some space on it and save again.");
    // SQLITE_BUSY once the wait for another workstation's save has run out;
    // PostgreSQL's statement timeout, or a lock it could not take: most often
    // another workstation held the books.
    if (code == QLatin1String("5") || code == QLatin1String("57014")
        || code == QLatin1String("55P03"))
        return DbConnection::busyText();
    // Two saves that crossed each other: the server gave up one of them.
    if (code == QLatin1String("40001") || code == QLatin1String("40P01"))
        return QStringLiteral("Another workstation's save crossed this one: nothing of this save was kept.\n"
                              "Save again.");
    // A number or code the books hold already (a unique index, a key);
    // SQLite tells its constraints apart only in its text.
    const bool sqliteConstraint = code == QLatin1String("19");
    const QString said = e.databaseText();
    if (code == QLatin1String("23505") || (sqliteConstraint && said.contains(QLatin1String("UNIQUE"))))
        return QStringLiteral("The books already hold this number or code: nothing of this save was kept.");
    // A row that names another the books don't hold, or one still named.
    if (code == QLatin1String("23503") || (sqliteConstraint && said.contains(QLatin1String("FOREIGN KEY"))))
        return QStringLiteral("This names a record that the books do not hold, or one that is still in use: "
                              "nothing of it was kept.");
    if (code == QLatin1String("8") || code == QLatin1String("25006"))
        return QStringLiteral("The books are open for reading only: nothing could be saved.");
    if (code.startsWith(QLatin1String("XX")))
        return QStringLiteral("The books are damaged: nothing of this was kept.\nRestore the last good backup.");
    if (code == QLatin1String("10") || code.startsWith(QLatin1String("58")))
        return QStringLiteral("The books could not be read or written on the disk: nothing of this was kept.");
    return QStringLiteral("The books refused this: nothing of it was kept.\nThe reason is in the program's log.");
}

// A statement that changes nothing may simply run again on a new connection;
// a write outside a transaction may have landed before the line went dead.
bool runsAgainSafely(const QString &sql)
{
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return head == QLatin1String("SELECT") || head == QLatin1String("SET") || head == QLatin1String("BEGIN")
        || head == QLatin1String("SHOW") || head == QLatin1String("PRAGMA");
}

// Runs one statement. On PostgreSQL a statement of a save, or any write,
// may be held back on the server by another workstation (a table, a row, a
// numbering series): it is watched, and a wait of more than a second told.
// SQLite tells of its own waits (its busy handler); a read outside a save
// waits for no one's save, and runs as it is.
bool onTheServer(const DbConnection &db, const QString &sql, const std::function<bool()> &statement,
                 const std::function<void(qint64)> &told)
{
    if (db.kind() != ConnectionSettings::Kind::Postgres || (!db.inTransaction() && runsAgainSafely(sql)))
        return statement();
    return StatementWatch::run(statement, told);
}

DbConnection::WaitNotice &waitNotice()
{
    static DbConnection::WaitNotice notice;
    return notice;
}
// The driver's line to the server; Qt names its type by libpq's struct
// ("pg_conn*") or by its typedef, as its version has it.
PGconn *serverLine(const QVariant &handle)
{
    if (!handle.isValid()) return nullptr;
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0) return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// The SQLSTATE of a statement that met a server going away: libpq may still
// call the connection good until it next reads from it.
bool isLossCode(const QString &state)
{
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
        || state == QLatin1String("57P03");
}

// libpq's own words for a line that went dead: such an error carries no
// SQLSTATE, and the driver may not call the connection bad yet.
bool isLossText(const QSqlError &e)
{
    if (!e.nativeErrorCode().isEmpty()) return false;
    const QString t = e.databaseText();
    for (const char *words : {"server closed the connection unexpectedly", "no connection to the server",
                              "could not send data to server", "could not receive data from server",
                              "connection to server was lost", "terminating connection"})
        if (t.contains(QLatin1String(words), Qt::CaseInsensitive)) return true;
    return false;
}

// rb_fold(text): the text with its letter case folded the Unicode way.
void foldText(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toCaseFolded().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// rb_keys(value, ...): a number of 31 bits from the values, their kinds and
// lengths, the same wherever the same values are read (a table's row, its
// index entry).
void keysOf(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    quint64 h = 14695981039346656037ull;
    const auto mix = [&h](const void *data, int size) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (int i = 0; i < size; ++i) {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
    };
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        mix(&type, int(sizeof type));
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_value_int64(argv[i]);
            mix(&v, int(sizeof v));
        } else if (type == SQLITE_FLOAT) {
            const double v = sqlite3_value_double(argv[i]);
            mix(&v, int(sizeof v));
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const void *data = type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(argv[i])) : sqlite3_value_blob(argv[i]);
            const int size = sqlite3_value_bytes(argv[i]);
            mix(&size, int(sizeof size));
            mix(data, size);
        }
    }
    sqlite3_result_int64(context, sqlite3_int64(h >> 33));
}

bool registerFunctions(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection) return false;
    return sqlite3_create_function_v2(connection, "rb_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &foldText,
                                      nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_create_function_v2(connection, "rb_keys", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &keysOf,
                                      nullptr, nullptr, nullptr)
            == SQLITE_OK;
}

QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// What an SQLite check answers, one finding a row ("ok" alone when it found none).
QStringList answersOf(const DbConnection &db, const QString &check)
{
    QStringList found;
    QSqlQuery q = db.exec(check);
    while (q.next()) found << q.value(0).toString();
    return found;
}

// The tables of the books an index of which may not hold what the table
// holds. SQLite's full check looks every row up in every index of its table,
// one at a time: eight times the quick check on big books, at every exit.
// Here each index is read whole once, alone (SQLite reads its entries
// without the table), and its table once without it: the same number of
// entries with the same sum of their keys is the same index. An index of
// expressions, or one that can't be read so, counts as differing: SQLite's
// own check of its table decides.
QStringList tablesToCheckThrough(const DbConnection &db)
{
    struct Index
    {
        QString table, name, sql;
        bool rowids;
    };
    QList<Index> indexes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT i.tbl_name, i.name, COALESCE(i.sql, ''), t.sql FROM sqlite_master i"
                                         " JOIN sqlite_master t ON t.type = 'table' AND t.name = i.tbl_name"
                                         " WHERE i.type = 'index' ORDER BY i.tbl_name, i.name"));
    while (q.next())
        indexes.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        !q.value(3).toString().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)});
    QStringList differ;
    for (const Index &index : std::as_const(indexes)) {
        if (differ.contains(index.table)) continue;
        QStringList keys;
        bool plain = true;
        QSqlQuery columns = db.exec(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quotedName(index.name)));
        while (columns.next()) {
            const int column = columns.value(1).toInt();
            if (column == -2) plain = false;
            keys << (column == -1 ? QStringLiteral("rowid") : quotedName(columns.value(2).toString()));
        }
        // The table read alone: a table without rowids is the index of its
        // key, which SQLite would pass over for a smaller one unless told.
        QString table = QStringLiteral("NOT INDEXED");
        if (!index.rowids) {
            table.clear();
            QSqlQuery own = db.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quotedName(index.table)));
            while (own.next())
                if (own.value(3).toString() == QLatin1String("pk")) table = QStringLiteral("INDEXED BY ") + quotedName(own.value(1).toString());
        }
        // A partial index holds the rows its condition names.
        const qsizetype where = index.sql.lastIndexOf(QLatin1String(" WHERE "), -1, Qt::CaseInsensitive);
        const QString rows = where < 0 ? QString() : index.sql.mid(where);
        const QString sums = QStringLiteral("SELECT COUNT(*), SUM(rb_keys(%1)) FROM %2 ").arg(keys.join(u','), quotedName(index.table));
        bool same = false;
        if (plain && !keys.isEmpty() && !table.isEmpty()) {
            try {
                QSqlQuery whole = db.exec(sums + table + rows);
                QSqlQuery entries = db.exec(sums + QStringLiteral("INDEXED BY ") + quotedName(index.name) + rows);
                same = whole.next() && entries.next() && whole.value(0) == entries.value(0) && whole.value(1) == entries.value(1);
            } catch (const DbError &e) {
                if (e.cause() == DbError::Cause::Damaged) throw;
            }
        }
        if (!same) differ << index.table;
    }
    return differ;
}

// Why the books could not be opened, in the program's words, from what the
// driver said (that goes to the log).
QString openingRefusal(const ConnectionSettings &settings, const QString &said)
{
    if (settings.kind == ConnectionSettings::Kind::Sqlite)
        return QStringLiteral("The books file %1 could not be opened.").arg(settings.sqlitePath);
    const auto says = [&said](const char *words) { return said.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if (says("password authentication failed") || says("no password supplied"))
        return QStringLiteral("The server %1 refused the user %2: the password in ~/.pgpass or PGPASSWORD is "
                              "missing or wrong.").arg(settings.describe(), settings.user);
    if (says("does not exist") && says("database"))
        return QStringLiteral("The server %1 has no database %2.").arg(settings.describe(), settings.database);
    if (says("does not exist") && says("role"))
        return QStringLiteral("The server %1 knows no user %2.").arg(settings.describe(), settings.user);
    return QStringLiteral("The server %1 could not be reached.").arg(settings.describe());
}

// Why an SQLite file can't hold the books; empty when it can. A missing file
// is made, in a folder of the owner's only when the folder is missing too.
QString sqliteFileRefusal(const QFileInfo &fi)
{
    const QString folder = fi.absolutePath();
    if (!PrivateFiles::makeFolder(folder))
        return QStringLiteral("The folder %1 for the books could not be made.").arg(folder);
    if (fi.exists() && !fi.isFile())
        return QStringLiteral("%1 is not a books file.").arg(fi.filePath());
    // The owner's own write permission counts even for an administrator who
    // could write anyway: a file made read-only was made so on purpose.
    if (fi.exists() && (!fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner)))
        return QStringLiteral("The books file %1 is read-only: nothing could be saved in it.").arg(fi.filePath());
    // The books keep their journal beside the file.
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("The folder %1 of the books is not writable.").arg(folder);
    return {};
}
} // namespace

QString DbConnection::damagedText(const QString &file)
{
    return QStringLiteral("The books file %1 is damaged: nothing more is written in it.\n%2").arg(file, restoreText());
}

QString DbConnection::strayJournalText(const QString &file, const QString &journal)
{
    QString restore = restoreText();
    restore[0] = restore.at(0).toLower();
    return QStringLiteral("The books file %1 does not read whole with the journal %2 that lies beside it: the journal is of "
                          "other books, or of another moment of these, or the books are damaged. Nothing was written in the "
                          "books.\nIf the journal was copied there with other books, move it away and open the books again; "
                          "otherwise %3").arg(file, journal, restore);
}

QString DbConnection::restoreText()
{
    return QStringLiteral("Close the program and put the last good backup (a .db file of the backups folder) in its place, "
                          "removing the -wal and -shm files beside it.");
}

DbConnection::DbConnection()
    : m_name(QStringLiteral("ravenbook-%1").arg(g_counter.fetchAndAddRelaxed(1)))
{
}

DbConnection::~DbConnection()
{
    close();
    if (g_current == this) g_current = nullptr;
    if (t_current == this) t_current = nullptr;
}

DbConnection *DbConnection::current() { return t_current ? t_current : g_current; }
void DbConnection::setCurrent(DbConnection *connection) { g_current = connection; }
void DbConnection::setCurrentForThisThread(DbConnection *connection) { t_current = connection; }

DbConnection &DbConnection::require()
{
    DbConnection *db = current();
    if (!db) throw DbError(QStringLiteral("The books are not open."));
    // A server that went away is reached again at the next action, however
    // long it stayed away.
    if (db->m_lost && db->m_transactionDepth == 0 && db->m_snapshotDepth == 0) db->reconnect();
    if (!db->isOpen()) throw DbError(QStringLiteral("The books are not open."));
    return *db;
}

QString DbConnection::busyText()
{
    return QStringLiteral("Another workstation held the books for too long: nothing of this save was kept.\n"
                          "Save again in a moment.");
}

void DbConnection::setWaitNotice(WaitNotice notice)
{
    waitNotice() = std::move(notice);
}

void DbConnection::noticeWaiting(qint64 waitedMs) const
{
    // A wait on the server is counted when it is first told (SQLite's and
    // the series' own waits count themselves at their start).
    if (!m_waitNoticed && !m_polling && m_settings.kind == Kind::Postgres) ++m_lockWaits;
    m_waitNoticed = true;
    if (waitNotice().waiting) waitNotice().waiting(waitedMs);
}

void DbConnection::noticeWaitOver() const
{
    if (!m_waitNoticed || m_polling) return;
    m_waitNoticed = false;
    if (waitNotice().over) waitNotice().over();
}

bool DbConnection::open(const ConnectionSettings &settings, QString *error, Opening opening)
{
    close();
    static quint64 openings = 0;
    m_openSerial = ++openings;
    m_settings = settings;
    m_dialect = SqlDialect(settings.kind);
    QSqlDatabase db;
    bool madeFile = false;
    if (settings.kind == Kind::Sqlite) {
        const QFileInfo fi(settings.sqlitePath);
        const QString refusal = sqliteFileRefusal(fi);
        if (!refusal.isEmpty()) {
            if (error) *error = refusal;
            return false;
        }
        madeFile = !fi.exists();
        // A journal with pages in it beside books that no program has open
        // was not left by a program that closed them (a close writes the
        // journal into the file and takes it away): the end of a program
        // that did not end, or a journal copied there from other books or
        // from another moment of these. Its pages are read with the file,
        // and the whole file is checked before anything is written into it.
        m_strayJournal.clear();
        const QString journal = settings.sqlitePath + QStringLiteral("-wal");
        if (opening != Opening::Alongside && QFileInfo(journal).size() > 0 && !OpenMarks::heldByTheLiving(settings.sqlitePath))
            m_strayJournal = journal;
        m_madeBeside.clear();
        for (const char *side : {"-wal", "-shm"})
            if (!QFileInfo::exists(settings.sqlitePath + QLatin1String(side))) m_madeBeside << settings.sqlitePath + QLatin1String(side);
        // Before SQLite opens them: the journal it makes takes the file's mode.
        if (!madeFile && opening != Opening::Checking)
            for (const char *side : {"", "-wal", "-shm"})
                PrivateFiles::keepPrivate(settings.sqlitePath + QLatin1String(side));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(settings.sqlitePath);
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.database);
        db.setUserName(settings.user);
        // The session keeps quotes and backslashes as the standard has them,
        // whatever the server's own setting says or is changed to later (a
        // session's setting outlives a reload of the server's): the driver
        // reads it once, at the opening, to write the values of a prepared
        // statement, and a text with a backslash must never end its quotes.
        // Dates come back as the driver reads them (ISO), whatever the
        // server's own date style.
        db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=ravenbook;"
                                            "options='-c standard_conforming_strings=on -c datestyle=ISO,YMD'"));
    }
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        const QString said = serverText(db.lastError());
        qWarning("The books could not be opened at %s: %s", qPrintable(settings.describe()), qPrintable(said));
        if (error) *error = openingRefusal(settings, said);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        return false;
    }
    try {
        if (settings.kind == Kind::Sqlite) {
            if (!registerFunctions(database()))
                throw DbError(QStringLiteral("The SQLite driver gave no handle to register the text functions on."));
            sqlite3 *handle = *static_cast<sqlite3 *const *>(database().driver()->handle().constData());
            sqlite3_busy_handler(handle, &DbConnection::waitForTheBooks, this);
            m_interrupt.attachSqlite(handle);
            // SQLite writes the journal's pages into the file as the last
            // connection closes: an opening refused with a journal of other
            // books beside the file would write that journal into it. Until
            // the checks pass, a close writes nothing.
            writeJournalAtClose(false);
            // The checker only reads: a journal nobody else reads is read into
            // its own memory, and no shared index of it (-shm) is left beside
            // the books.
            if (opening == Opening::Checking && !m_strayJournal.isEmpty()) exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            try {
                // The first read of the file: a file of some other kind fails
                // here. The checker leaves the journal's mode as it lies.
                exec(opening == Opening::Checking ? QStringLiteral("PRAGMA journal_mode") : QStringLiteral("PRAGMA journal_mode=WAL"));
            } catch (const DbError &e) {
                if (e.message() == busyText()) throw;
                if (!m_strayJournal.isEmpty()) throw DbError(strayJournalText(settings.sqlitePath, m_strayJournal), {}, DbError::Cause::Damaged);
                throw DbError(QStringLiteral("The file %1 is not a books file, or is damaged.").arg(settings.sqlitePath));
            }
            if (madeFile) {
                PrivateFiles::restrictFile(settings.sqlitePath);
                for (const char *side : {"-wal", "-shm"})
                    if (QFileInfo::exists(settings.sqlitePath + QLatin1String(side)))
                        PrivateFiles::restrictFile(settings.sqlitePath + QLatin1String(side));
            } else if (opening != Opening::Checking) {
                for (const char *side : {"-wal", "-shm"})
                    PrivateFiles::keepPrivate(settings.sqlitePath + QLatin1String(side));
            }
            // The journal of these books at their end holds them at least as
            // long as the file lies (the books never shrink): books the
            // journal makes shorter are an earlier moment's, or other books.
            if (!m_strayJournal.isEmpty()) {
                const qint64 pages = scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
                const qint64 pageSize = scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
                if (pageSize > 0 && QFileInfo(settings.sqlitePath).size() > pages * pageSize) {
                    qWarning("The journal %s makes the books %lld pages long, shorter than their file %s (%lld bytes).",
                             qPrintable(m_strayJournal), pages, qPrintable(settings.sqlitePath), QFileInfo(settings.sqlitePath).size());
                    throw DbError(strayJournalText(settings.sqlitePath, m_strayJournal), {}, DbError::Cause::Damaged);
                }
            }
            QString verdict = QStringLiteral("ok");
            // The whole file is read through only after a program left the
            // books open without ending (the moments a file is left damaged);
            // the backup, a restore and the checker read it through every time.
            const QStringList gone = opening == Opening::Books ? OpenMarks::leftByTheGone(settings.sqlitePath) : QStringList();
            if (!gone.isEmpty() || (opening == Opening::Books && !m_strayJournal.isEmpty())) {
                qInfo("The books %s were left open by a program that did not end%s: their file is checked through.",
                      qPrintable(settings.sqlitePath),
                      m_strayJournal.isEmpty() ? "" : qPrintable(QStringLiteral(", or with a journal (%1) of other books").arg(m_strayJournal)));
                verdict = soundness();
            }
            if (verdict != QLatin1String("ok")) {
                qWarning("SQLite's check of the books file %s found: %s", qPrintable(settings.sqlitePath), qPrintable(verdict));
                if (!m_strayJournal.isEmpty()) throw DbError(strayJournalText(settings.sqlitePath, m_strayJournal), {}, DbError::Cause::Damaged);
                throw DbError(QStringLiteral("The books file %1 is damaged: SQLite's own check of the file found faults.\n%2")
                                  .arg(settings.sqlitePath, restoreText()),
                              {}, DbError::Cause::Damaged);
            }
            OpenMarks::remove(gone);
            // Checked and sound: from now on the books are the program's to
            // write, and its close writes the journal into the file. The
            // checker's close writes nothing still, unless nothing is there
            // to write (close()).
            if (opening != Opening::Checking) writeJournalAtClose(true);
            if (opening == Opening::Books) m_openMark = OpenMarks::mark(settings.sqlitePath, m_openSerial);
            exec(QStringLiteral("PRAGMA foreign_keys=ON"));
            // A commit the program reports as done is on the disk: with NORMAL a
            // power cut could take back the last sales of the day from the journal.
            exec(QStringLiteral("PRAGMA synchronous=FULL"));
            // A ledger of a million lines reads much faster with room for its index pages.
            exec(QStringLiteral("PRAGMA cache_size=-65536"));
        } else {
            m_interrupt.attachPostgres(serverLine(database().driver()->handle()));
            exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
            exec(QStringLiteral("SET client_min_messages TO WARNING"));
            // The server would compile a long report's statement to machine
            // code before its first row: most of a second for the stock of a
            // whole catalogue, more than it can win back on the few hundred
            // thousand rows a report of the books reads. A server older
            // than the setting compiles nothing anyway.
            exec(QStringLiteral("SELECT set_config('jit', 'off', false) FROM pg_settings WHERE name = 'jit'"));
        }
        setCommandTimeout(m_commandTimeout);
    } catch (const DbError &e) {
        if (error) *error = e.message();
        close();
        return false;
    }
    return true;
}

void DbConnection::writeJournalAtClose(bool write)
{
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (connection) sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, write ? 0 : 1, static_cast<int *>(nullptr));
}

QString DbConnection::soundness() const
{
    // The quick check reads every page but never compares an index with its
    // table (a number the index gives to two vouchers, a voucher it has
    // lost): what it passes, the restore's full check may refuse. The indexes
    // are compared here, and SQLite's full check runs on a table whose
    // indexes differ.
    const QStringList sound{QStringLiteral("ok")};
    QStringList found;
    try {
        found = answersOf(*this, QStringLiteral("PRAGMA quick_check"));
        if (found == sound) {
            for (const QString &table : tablesToCheckThrough(*this)) {
                found = answersOf(*this, QStringLiteral("PRAGMA integrity_check(%1)").arg(quotedName(table)));
                if (found != sound) break;
            }
        }
    } catch (const DbError &e) {
        return e.message();
    }
    const QString verdict = found.isEmpty() ? QStringLiteral("no answer") : found.join(QStringLiteral("; "));
    // Faults found are damage as surely as SQLite's refusal of a read.
    if (verdict != QLatin1String("ok")) markDamaged(m_settings.sqlitePath);
    return verdict;
}

void DbConnection::close()
{
    // Prepared statements belong to the session that prepared them.
    m_prepared.clear();
    // The books were closed as a program closes them; damaged books keep
    // their mark, so that the next opening checks the file and refuses it.
    if (!m_openMark.isEmpty() && !isDamaged(m_settings.sqlitePath)) OpenMarks::remove({m_openMark});
    m_openMark.clear();
    m_interrupt.detach();
    if (!QSqlDatabase::contains(m_name)) return;
    // The checker's last look: where the journal holds no page, its close
    // has nothing to write into the books, and takes the journal files it
    // made away again as the last connection of the books does.
    if (m_settings.kind == Kind::Sqlite && m_strayJournal.isEmpty() && isOpen()
        && QFileInfo(m_settings.sqlitePath + QStringLiteral("-wal")).size() == 0)
        writeJournalAtClose(true);
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_transactionDepth = 0;
    m_snapshotDepth = 0;
    m_ownSnapshot = false;
}

bool DbConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase DbConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QString DbConnection::databaseName() const
{
    return m_settings.kind == Kind::Sqlite ? m_settings.sqlitePath : m_settings.database;
}

bool DbConnection::connectionLost() const
{
    if (m_lost) return true;
    if (m_settings.kind != Kind::Postgres || !QSqlDatabase::contains(m_name)) return false;
    const QVariant handle = database().driver()->handle();
    PGconn *connection = serverLine(handle);
    return !connection || PQstatus(connection) == CONNECTION_BAD;
}

void DbConnection::reconnect()
{
    const ConnectionSettings settings = m_settings;
    m_lost = false;
    QString error;
    if (!open(settings, &error)) {
        m_lost = true;
        throw DbError(QStringLiteral("The connection to the server was lost and could not be made again: %1").arg(error));
    }
}

void DbConnection::beforeStatement(const QString &sql, const QVariantList &params) const
{
    // A server that went away is reached again at the next action, never in
    // the middle of a save (that save is gone with the connection).
    if (m_lost && m_transactionDepth == 0 && m_snapshotDepth == 0) const_cast<DbConnection *>(this)->reconnect();
    // A long result still reading from the server would lose its rows to this statement.
    m_live->readOut();
    if (m_settings.kind == Kind::Sqlite && !onlyReads(sql) && isDamaged(m_settings.sqlitePath))
        throw DbError(damagedText(m_settings.sqlitePath), sql, DbError::Cause::Damaged);
    StatementObserver::notify(sql, params);
    // Whatever window a text came from, NUL and the other C0 control characters
    // never reach the books. DEL and the C1 range are left to the text boxes:
    // the scrambled rights texts hold them.
    for (const QVariant &p : params) {
        if (p.typeId() != QMetaType::QString) continue;
        const QString text = p.toString();
        for (QChar c : text) {
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) continue;
            throw DbError(PlainText::refusal(QString(c), true), sql);
        }
    }
}

DbError DbConnection::refused(const QSqlQuery &q, const QString &sql) const
{
    return refused(q.lastError(), sql);
}

DbError DbConnection::refused(const QSqlError &error, const QString &sql) const
{
    noticeWaitOver();
    logRefusal(error, sql);
    if (m_settings.kind == Kind::Sqlite && damageCode(error)) {
        markDamaged(m_settings.sqlitePath);
        return DbError(damagedText(m_settings.sqlitePath), sql, DbError::Cause::Damaged);
    }
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("13") || code == QLatin1String("53100"))
        return DbError(refusalText(error), sql, DbError::Cause::DiskFull);
    if (!connectionLost() && !isLossCode(code) && !isLossText(error))
        return DbError(refusalText(error), sql);
    m_lost = true;
    // The server drops an open transaction with the connection: what was
    // being saved is surely not in the books.
    return DbError(m_transactionDepth > 0
                       ? QStringLiteral("The connection to the server was lost during the save: nothing of it was kept.\n"
                                        "Save it again; the program connects afresh.")
                       : QStringLiteral("The connection to the server was lost; the program connects afresh at the next "
                                        "action."),
                   sql, DbError::Cause::ConnectionLost);
}

bool DbConnection::mayRunAgain(const DbError &e, const QString &sql) const
{
    return e.cause() == DbError::Cause::ConnectionLost && m_transactionDepth == 0 && m_snapshotDepth == 0 && runsAgainSafely(sql);
}

QSqlQuery DbConnection::exec(const QString &sql, const QVariantList &params) const
{
    if (params.isEmpty()) {
        QSqlQuery q = [&] {
            try {
                return execText(sql);
            } catch (const DbError &e) {
                // A server restarted since the last action: its first statement
                // meets the dead line and runs once more on a new one.
                if (!mayRunAgain(e, sql)) throw;
            }
            return execText(sql);
        }();
        if (!q.isSelect()) return q;
        // Read as a bound statement's rows are, so that a statement run
        // inside the caller's loop never ends this one.
        return rowsOf(q, sql, false);
    }
    QSqlQuery q = execPrepared(sql, params);
    // A write is done with at once and leaves the caller nothing to read.
    if (!q.isSelect()) {
        keepPrepared(sql, std::move(q));
        return QSqlQuery(database());
    }
    // The rows are read here, and the statement kept for the next run; only
    // a long result takes its statement along to the caller.
    return rowsOf(q, sql, true);
}

QSqlQuery DbConnection::rowsOf(QSqlQuery &q, const QString &sql, bool keep) const
{
    auto rows = std::make_unique<ReadRows>(q, kRowsReadAtOnce);
    // A read that stopped on an error is refused whole: a report of the
    // rows before a damaged page would pass for the books.
    if (rows->refusal().isValid()) throw refused(rows->refusal(), sql);
    if (!rows->readWhole()) {
        const std::weak_ptr<LiveReads> open = m_live;
        rows->readOnFrom(std::move(q), m_live, [this, open, sql](const QSqlError &e) {
            return open.expired() ? DbError(e.databaseText(), sql) : refused(e, sql);
        });
    } else if (keep) {
        keepPrepared(sql, std::move(q));
    }
    return QSqlQuery(rows.release());
}

QString DbConnection::interruptedText()
{
    return QStringLiteral("The reading was cancelled.");
}

QSqlQuery DbConnection::execStreaming(const QString &sql, const QVariantList &params) const
{
    if (interrupted()) throw DbError(interruptedText(), sql);
    // Values that do not fit the statement are refused before anything runs.
    const QString numbered = BoundStream::numbered(sql, int(params.size()));
    if (!dialect().isPostgres()) return exec(sql, params);
    // The values travel apart from the statement (Qt's driver would write
    // them into it, and hand over no row before the last).
    bool textsTyped = false;
    for (int attempt = 0;; ++attempt) {
        beforeStatement(sql, params);
        const QVariant handle = database().driver()->handle();
        PGconn *line = serverLine(handle);
        if (!line) throw DbError(QStringLiteral("The books are not open."), sql);
        auto stream = std::make_unique<BoundStream>(database().driver(), line, numbered, params, m_live, textsTyped);
        if (!stream->refusal().isValid()) return QSqlQuery(stream.release());
        const QSqlError e = stream->refusal();
        stream.reset();
        // A value the statement gives no type of its own (one in the
        // select list) is sent with its own type.
        if (e.nativeErrorCode() == QLatin1String("42P18") && !textsTyped) {
            textsTyped = true;
            continue;
        }
        const DbError error = refused(e, sql);
        if (attempt == 0 && mayRunAgain(error, sql)) continue;
        throw error;
    }
}

QSqlQuery DbConnection::execStreaming(const BoundStatement &statement) const
{
    const PeriodParts *parts = statement.period.get();
    // Only a snapshot of the connection's own holds one moment across the
    // parts: outside it, and inside a save's transaction (which reads each
    // statement at its own moment on PostgreSQL), a commit of another
    // workstation could fall between two parts.
    const bool oneMoment = inSnapshot() && m_ownSnapshot;
    // Rows key by key are read so on both databases: neither finds the
    // first key's rows before it sorted every row.
    if (statement.keys && oneMoment)
        return QSqlQuery(new PartRows(database().driver(), *this, std::make_unique<KeyRows>(*statement.keys), m_live));
    const bool inParts = parts && m_dialect.firstPartDays() > 0 && oneMoment && parts->from.isValid()
                         && parts->to.isValid() && parts->from < parts->to;
    if (!inParts) return execStreaming(statement.sql, statement.params);
    return QSqlQuery(new PartRows(database().driver(), *this, std::make_unique<PeriodRows>(*parts, m_dialect.firstPartDays()), m_live));
}

QSqlQuery DbConnection::execText(const QString &sql) const
{
    beforeStatement(sql, {});
    if (changesTables(sql)) m_prepared.clear();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const auto told = [this](qint64 waitedMs) { noticeWaiting(waitedMs); };
    if (!onTheServer(*this, sql, [&q, &sql] { return q.exec(sql); }, told)) throw refused(q, sql);
    noticeWaitOver();
    return q;
}

QSqlQuery DbConnection::execPrepared(const QString &sql, const QVariantList &params) const
{
    try {
        return execPreparedOnce(sql, params);
    } catch (const DbError &e) {
        if (!mayRunAgain(e, sql)) throw;
    }
    return execPreparedOnce(sql, params);
}

QSqlQuery DbConnection::execPreparedOnce(const QString &sql, const QVariantList &params) const
{
    beforeStatement(sql, params);
    const auto told = [this](qint64 waitedMs) { noticeWaiting(waitedMs); };
    QSqlQuery q;
    const auto kept = m_prepared.find(sql);
    if (kept != m_prepared.end()) {
        q = std::move(kept->second.statement);
        m_prepared.erase(kept);
    } else {
        q = QSqlQuery(database());
        q.setForwardOnly(true);
        if (!onTheServer(*this, sql, [&q, &sql] { return q.prepare(sql); }, told)) throw refused(q, sql);
        ++m_preparations;
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!onTheServer(*this, sql, [&q] { return q.exec(); }, told)) throw refused(q, sql);
    noticeWaitOver();
    return q;
}

void DbConnection::keepPrepared(const QString &sql, QSqlQuery query) const
{
    // Frees the result: on SQLite an unfinished statement would hold its
    // read snapshot and not see what other workstations save.
    query.finish();
    // A full cache gives up the statement run longest ago, not the lot: the
    // texts a screen runs again and again stay prepared.
    if (m_prepared.size() >= size_t(kPreparedLimit) && !m_prepared.contains(sql)) {
        auto oldest = m_prepared.begin();
        for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        m_prepared.erase(oldest);
    }
    m_prepared.insert_or_assign(sql, Prepared{std::move(query), ++m_useClock});
}

int DbConnection::preparedLimit()
{
    return kPreparedLimit;
}

QVariant DbConnection::scalar(const QString &sql, const QVariantList &params) const
{
    if (params.isEmpty()) {
        QSqlQuery q = exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    QSqlQuery q = execPrepared(sql, params);
    const QVariant value = q.next() ? q.value(0) : QVariant();
    keepPrepared(sql, std::move(q));
    return value;
}

qint64 DbConnection::insertReturning(const QString &insertSql, const QVariantList &params, const QString &keyColumn) const
{
    const QVariant key = scalar(insertSql + QStringLiteral(" RETURNING ") + keyColumn, params);
    if (!key.isValid())
        throw DbError(QStringLiteral("The new row's key was not returned."), insertSql);
    return key.toLongLong();
}

bool DbConnection::exists(const QString &sql, const QVariantList &params) const
{
    // The server is asked for one row at most: PostgreSQL hands a statement's
    // rows over all at once, a million products to say there is one.
    const QString one = QStringLiteral("SELECT 1 WHERE EXISTS (") + sql + u')';
    if (params.isEmpty()) return exec(one).next();
    QSqlQuery q = execPrepared(one, params);
    const bool found = q.next();
    keepPrepared(one, std::move(q));
    return found;
}

int DbConnection::changedRows(const QString &sql, const QVariantList &params) const
{
    if (params.isEmpty()) return exec(sql).numRowsAffected();
    QSqlQuery q = execPrepared(sql, params);
    const int changed = q.numRowsAffected();
    keepPrepared(sql, std::move(q));
    return changed;
}

void DbConnection::lockSeries(const QString &seriesKey) const
{
    const QString sql = m_dialect.lockSeriesStatement();
    if (sql.isEmpty()) return;
    // Taken at once when no other workstation is numbering in the series;
    // otherwise the save waits its turn, looking again every millisecond or
    // so, and the clerk is told what it waits for.
    if (scalar(m_dialect.tryLockSeriesStatement(), {seriesKey}).toBool()) return;
    ++m_lockWaits;
    QElapsedTimer waiting;
    waiting.start();
    // The looks themselves are statements: they don't end the notice.
    m_polling = true;
    const auto polled = qScopeGuard([this] { m_polling = false; });
    for (int attempt = 0;; ++attempt) {
        noticeWaiting(waiting.elapsed());
        if (m_commandTimeout > 0 && waiting.elapsed() >= qint64(m_commandTimeout) * 1000) {
            m_polling = false;
            noticeWaitOver();
            throw DbError(busyText(), sql);
        }
        QThread::msleep(attempt < 200 ? 1 : 5);
        if (scalar(m_dialect.tryLockSeriesStatement(), {seriesKey}).toBool()) break;
    }
    m_polling = false;
    noticeWaitOver();
}

int DbConnection::waitForTheBooks(void *connection, int attempt)
{
    auto *self = static_cast<DbConnection *>(connection);
    if (attempt == 0) {
        self->m_waitingSince.start();
        ++self->m_lockWaits;
    }
    // The statement's end tells the clerk the wait is over, whichever way.
    self->noticeWaiting(self->m_waitingSince.elapsed());
    if (self->m_commandTimeout > 0 && self->m_waitingSince.elapsed() >= qint64(self->m_commandTimeout) * 1000) return 0;
    // A report's Cancel: SQLite's own interrupt does not end this wait.
    if (self->m_interrupt.requested()) return 0;
    // A save holds the books for milliseconds: looking again every
    // millisecond (SQLite's own handler backs off to 100 ms between looks)
    // gives the waiting workstation its turn as soon as the save is done.
    sqlite3_sleep(attempt < 200 ? 1 : 5);
    return 1;
}

void DbConnection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds < 0 ? 0 : seconds;
    if (m_settings.kind == Kind::Postgres && isOpen())
        exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(m_commandTimeout) * 1000));
}

bool DbConnection::tableExists(const QString &name) const
{
    QString sql;
    m_dialect.tableExistsQuery(&sql);
    return exists(sql, {name});
}

QStringList DbConnection::columnsOf(const QString &table) const
{
    QStringList out;
    const QSqlRecord rec = database().record(m_settings.kind == Kind::Postgres ? table.toLower() : table);
    for (int i = 0; i < rec.count(); ++i) out << rec.fieldName(i);
    return out;
}

void DbConnection::beginSnapshot()
{
    if (m_snapshotDepth++ > 0) return;
    // Inside a save the reads see the save's own writes, and the save's
    // transaction is the moment.
    m_ownSnapshot = m_transactionDepth == 0;
    if (!m_ownSnapshot) return;
    try {
        for (const QString &sql : m_dialect.beginSnapshot()) exec(sql);
    } catch (...) {
        m_snapshotDepth = 0;
        m_ownSnapshot = false;
        try { exec(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw;
    }
}

void DbConnection::endSnapshot()
{
    if (m_snapshotDepth <= 0 || --m_snapshotDepth > 0) return;
    if (!m_ownSnapshot) return;
    m_ownSnapshot = false;
    if (m_lost) return;
    exec(QStringLiteral("COMMIT"));
}

void DbConnection::beginTransaction()
{
    // A save inside a read of one moment would write into a read-only
    // transaction, or see nothing of what it locks.
    if (m_ownSnapshot)
        throw DbError(QStringLiteral("A save cannot run while the books are being read at one moment."));
    if (m_transactionDepth == 0)
        exec(m_dialect.beginTransaction());
    ++m_transactionDepth;
}

void DbConnection::commitTransaction()
{
    if (m_transactionDepth <= 0) return;
    if (--m_transactionDepth > 0) return;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        try { exec(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw DbError(QStringLiteral("The save was abandoned and nothing was written."));
    }
    // Books found damaged during the save keep nothing of it.
    if (m_settings.kind == Kind::Sqlite && isDamaged(m_settings.sqlitePath)) {
        try { exec(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw DbError(damagedText(m_settings.sqlitePath), {}, DbError::Cause::Damaged);
    }
    if (m_lost) {
        // The server dropped the transaction along with the connection.
        throw DbError(QStringLiteral("The connection to the server was lost during the save: nothing of it was kept.\n"
                                     "Save it again; the program connects afresh."),
                      {}, DbError::Cause::ConnectionLost);
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        if (e.cause() == DbError::Cause::ConnectionLost) {
            // The server may have written the save before the line went dead.
            throw DbError(DbError::outcomeUnknownText(QStringLiteral("this")), e.statement(), DbError::Cause::OutcomeUnknown);
        }
        try { exec(QStringLiteral("ROLLBACK")); } catch (...) {}
        throw;
    }
}

void DbConnection::rollbackTransaction()
{
    if (m_transactionDepth <= 0) return;
    if (--m_transactionDepth > 0) {
        // An inner part of the save gave up: the whole save goes, when the
        // outermost guard ends.
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    if (m_lost) return;   // the server discarded it with the connection
    exec(QStringLiteral("ROLLBACK"));
}
