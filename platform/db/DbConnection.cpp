#include "DbConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QAtomicInt>

namespace {
DbConnection *g_current = nullptr;
QAtomicInt g_counter;

QString errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    // SQLite's SQLITE_FULL, PostgreSQL's disk_full: the save is rolled back
    // whole, and the user is told what to do about it.
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("13") || code == QLatin1String("53100"))
        t = QStringLiteral("The disk that holds the books is full: nothing of this save was kept.\n"
                           "Free some space on it and save again. (%1)").arg(t);
    return t;
}
} // namespace

DbConnection::DbConnection()
    : m_name(QStringLiteral("ravenbook-%1").arg(g_counter.fetchAndAddRelaxed(1)))
{
}

DbConnection::~DbConnection()
{
    close();
    if (g_current == this) g_current = nullptr;
}

DbConnection *DbConnection::current() { return g_current; }
void DbConnection::setCurrent(DbConnection *connection) { g_current = connection; }

DbConnection &DbConnection::require()
{
    if (!g_current || !g_current->isOpen()) throw DbError(QStringLiteral("The books are not open."));
    return *g_current;
}

bool DbConnection::open(const ConnectionSettings &settings, QString *error)
{
    close();
    m_settings = settings;
    m_dialect = SqlDialect(settings.kind);
    QSqlDatabase db;
    if (settings.kind == Kind::Sqlite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        const QFileInfo fi(settings.sqlitePath);
        QDir().mkpath(fi.absolutePath());
        db.setDatabaseName(settings.sqlitePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.database);
        db.setUserName(settings.user);
        db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=ravenbook"));
    }
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        if (error) *error = errorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        return false;
    }
    try {
        if (settings.kind == Kind::Sqlite) {
            exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            exec(QStringLiteral("PRAGMA foreign_keys=ON"));
            // A commit the program reports as done is on the disk: with NORMAL a
            // power cut could take back the last sales of the day from the journal.
            exec(QStringLiteral("PRAGMA synchronous=FULL"));
            // A ledger of a million lines reads much faster with room for its index pages.
            exec(QStringLiteral("PRAGMA cache_size=-65536"));
        } else {
            exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
            exec(QStringLiteral("SET client_min_messages TO WARNING"));
        }
        setCommandTimeout(m_commandTimeout);
    } catch (const DbError &e) {
        if (error) *error = e.message();
        close();
        return false;
    }
    return true;
}

void DbConnection::close()
{
    if (!QSqlDatabase::contains(m_name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_transactionDepth = 0;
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

QSqlQuery DbConnection::exec(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        if (!q.exec(sql))
            throw DbError(errorText(q.lastError()), sql);
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec())
        throw DbError(errorText(q.lastError()), sql);
    return q;
}

QVariant DbConnection::scalar(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q = exec(sql, params);
    if (q.next()) return q.value(0);
    return {};
}

qint64 DbConnection::insertReturning(const QString &insertSql, const QVariantList &params, const QString &keyColumn) const
{
    QSqlQuery q = exec(insertSql + QStringLiteral(" RETURNING ") + keyColumn, params);
    if (!q.next())
        throw DbError(QStringLiteral("The new row's key was not returned."), insertSql);
    return q.value(0).toLongLong();
}

bool DbConnection::exists(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q = exec(sql, params);
    return q.next();
}

void DbConnection::lockSeries(const QString &seriesKey) const
{
    const QString sql = m_dialect.lockSeriesStatement();
    if (!sql.isEmpty()) exec(sql, {seriesKey});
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

void DbConnection::beginTransaction()
{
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
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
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
    exec(QStringLiteral("ROLLBACK"));
}
