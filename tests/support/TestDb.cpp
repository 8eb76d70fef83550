#include "TestDb.h"

#include "platform/db/SchemaRunner.h"
#include "platform/login/PasswordHash.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <cstdlib>

namespace {
QAtomicInt g_counter;

// The suite makes hundreds of log-ins; at a workstation's cost the hashing
// alone is minutes of a run. What is checked of a hash does not depend on it.
const bool g_cheapHashes = (PasswordHash::setCost(PasswordHash::Cost::Least), true);

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

[[noreturn]] void fatal(const QString &why)
{
    qFatal("%s", qPrintable(why));
}

ConnectionSettings adminSettings()
{
    return ConnectionSettings::postgres(qEnvironmentVariable("RB_TEST_PGHOST"),
                                        qEnvironmentVariableIntValue("RB_TEST_PGPORT"),
                                        QStringLiteral("postgres"),
                                        qEnvironmentVariable("RB_TEST_PGUSER"));
}

// Every test database is some megabytes on the server even when empty, and a
// whole run makes hundreds of them: left behind they fill the disk of a small
// build machine before the run ends. Each test process takes its own away.
QMutex g_createdLock;
QStringList g_created;

void dropCreatedDatabases()
{
    QStringList names;
    {
        QMutexLocker lock(&g_createdLock);
        names.swap(g_created);
    }
    if (names.isEmpty()) return;
    DbConnection admin;
    QString error;
    if (!admin.open(adminSettings(), &error)) return;
    for (const QString &name : std::as_const(names)) {
        try {
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (const DbError &) {
            // A database the server will not give up stays for the cluster's own removal.
        }
    }
}

void rememberCreated(const QString &name);

// Building the whole schema is most of a small test's time on PostgreSQL:
// hundreds of statements, each step in its own transaction, for every data
// row. A process builds each schema it asks for once, into books of their
// own, and every test after that gets a copy of them (a file copy on SQLite,
// CREATE DATABASE ... TEMPLATE on PostgreSQL). A schema is known by its parts'
// names, versions and statements, and by the kind of routine a step runs.
QString schemaKey(const QList<SchemaPart> &parts)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const SchemaPart &part : parts) {
        hash.addData(part.name.toUtf8());
        for (const SchemaStep &step : part.steps) {
            hash.addData(QByteArray::number(step.version));
            for (const QString &statement : step.statements) hash.addData(statement.toUtf8());
            if (step.run) hash.addData(QByteArray(step.run.target_type().name()));
            hash.addData(QByteArrayLiteral("\n"));
        }
        hash.addData(QByteArrayLiteral("\f"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QMutex g_templateLock;
QHash<QString, ConnectionSettings> g_templates;

void applySchema(DbConnection &db, const QList<SchemaPart> &parts)
{
    try {
        SchemaRunner::upgrade(db, parts);
    } catch (const DbError &e) {
        fatal(QStringLiteral("schema failed: %1 [%2]").arg(e.message(), e.statement()));
    }
}

// New books: empty, or a copy of the books at `from` (settings of earlier
// books); empty settings when those books are gone from the server.
ConnectionSettings newBooks(const ConnectionSettings *from)
{
    const int n = g_counter.fetchAndAddRelaxed(1);
    if (!TestDb::isPostgres()) {
        const ConnectionSettings to = ConnectionSettings::sqliteFile(
            QDir(TestDb::scratchDir()).filePath(QStringLiteral("books-%1.db").arg(n)));
        if (from && !QFile::copy(from->sqlitePath, to.sqlitePath))
            fatal(QStringLiteral("cannot copy the test books %1").arg(from->sqlitePath));
        return to;
    }
    const QString host = qEnvironmentVariable("RB_TEST_PGHOST");
    const int port = qEnvironmentVariableIntValue("RB_TEST_PGPORT");
    const QString user = qEnvironmentVariable("RB_TEST_PGUSER");
    if (host.isEmpty() || port == 0)
        fatal(QStringLiteral("RB_TEST_BACKEND=postgres but no test server is named (RB_TEST_PGHOST/RB_TEST_PGPORT); "
                             "run the tests through tools/with-postgres.sh or 'make test'."));
    const QString name = QStringLiteral("rbt_%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(n)
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    {
        DbConnection admin;
        QString error;
        if (!admin.open(adminSettings(), &error))
            fatal(QStringLiteral("cannot reach the PostgreSQL test server: %1").arg(error));
        try {
            if (!from) {
                admin.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name));
            } else {
                // A file copy is twice as fast as the default copy through the
                // write-ahead log on a cluster that never syncs; servers before
                // 15 know only the file copy and not the word for it.
                // A test that restarts the server on a cluster of its own has
                // lost the copy's source: the caller builds it again.
                if (!admin.exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {from->database}))
                    return ConnectionSettings();
                try {
                    admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, from->database));
                } catch (const DbError &) {
                    admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, from->database));
                }
            }
        } catch (const DbError &e) {
            fatal(QStringLiteral("cannot create a test database: %1").arg(e.message()));
        }
    }
    rememberCreated(name);
    return ConnectionSettings::postgres(host, port, name, user);
}

ConnectionSettings templateFor(const QList<SchemaPart> &parts)
{
    const QString key = schemaKey(parts);
    if (g_templates.contains(key)) return g_templates.value(key);
    const ConnectionSettings where = newBooks(nullptr);
    {
        DbConnection builder;
        QString error;
        if (!builder.open(where, &error)) fatal(QStringLiteral("cannot open a test database: %1").arg(error));
        applySchema(builder, parts);
        builder.close();
    }
    g_templates.insert(key, where);
    return where;
}

// The program's own books are the same in every test program of one build,
// and most tests start from them: on PostgreSQL the first process of a run
// that asks builds them once, as a database of the cluster named by the
// schema's key, and every process after it copies that. Processes that ask at
// once take turns on a lock of the server; one that dies mid-build leaves only
// books under its own name, which nobody copies. The cluster lives as long as
// the run, so books of an older build are never found.
ConnectionSettings runTemplateFor(const QList<SchemaPart> &parts, const QString &key)
{
    const QString name = QStringLiteral("rbtpl_%1").arg(key);
    DbConnection admin;
    QString error;
    if (!admin.open(adminSettings(), &error))
        fatal(QStringLiteral("cannot reach the PostgreSQL test server: %1").arg(error));
    // A build by another process can take longer than a statement may.
    admin.setCommandTimeout(0);
    const qint64 turn = key.left(15).toLongLong(nullptr, 16);
    try {
        admin.exec(QStringLiteral("SELECT pg_advisory_lock(?)"), {turn});
        if (!admin.exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name})) {
            const ConnectionSettings built = newBooks(nullptr);
            {
                DbConnection builder;
                if (!builder.open(built, &error)) fatal(QStringLiteral("cannot open a test database: %1").arg(error));
                applySchema(builder, parts);
                builder.close();
            }
            admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(built.database, name));
        }
        admin.exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {turn});
    } catch (const DbError &e) {
        fatal(QStringLiteral("cannot build the run's test books: %1 [%2]").arg(e.message(), e.statement()));
    }
    ConnectionSettings where = adminSettings();
    where.database = name;
    return where;
}

ConnectionSettings templateFor(const QList<SchemaPart> &parts, TestDb::Sharing sharing)
{
    const QString key = schemaKey(parts);
    if (g_templates.contains(key)) return g_templates.value(key);
    if (sharing == TestDb::Sharing::WholeRun && TestDb::isPostgres()) {
        const ConnectionSettings where = runTemplateFor(parts, key);
        g_templates.insert(key, where);
        return where;
    }
    return templateFor(parts);
}

void rememberCreated(const QString &name)
{
    QMutexLocker lock(&g_createdLock);
    static bool registered = false;
    if (!registered) {
        registered = true;
        qAddPostRoutine(dropCreatedDatabases);
    }
    g_created.append(name);
}
} // namespace

namespace TestDb {

QString backend()
{
    const QString b = qEnvironmentVariable("RB_TEST_BACKEND", QStringLiteral("sqlite")).toLower();
    return b;
}

bool isPostgres()
{
    return backend() == QLatin1String("postgres");
}

QString scratchDir()
{
    return tempDir().path();
}

QStringList childArgs(const ConnectionSettings &s)
{
    if (s.kind == ConnectionSettings::Kind::Sqlite) return {QStringLiteral("sqlite"), s.sqlitePath};
    return {QStringLiteral("postgres"), s.host, QString::number(s.port), s.database, s.user};
}

ConnectionSettings settingsFromArgs(const QStringList &a)
{
    if (a.value(0) == QLatin1String("sqlite")) return ConnectionSettings::sqliteFile(a.value(1));
    return ConnectionSettings::postgres(a.value(1), a.value(2).toInt(), a.value(3), a.value(4));
}

ConnectionSettings freshSettings()
{
    return newBooks(nullptr);
}

ConnectionSettings keptSettings(const QString &name)
{
    if (!isPostgres()) return ConnectionSettings::sqliteFile(name);
    QString database = QStringLiteral("rbkeep_");
    for (const QChar ch : name.toLower()) database += (ch.isLetterOrNumber() && ch.unicode() < 128) ? ch : QLatin1Char('_');
    DbConnection admin;
    QString error;
    if (!admin.open(adminSettings(), &error)) fatal(QStringLiteral("cannot reach the PostgreSQL test server: %1").arg(error));
    try {
        if (!admin.exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {database}))
            admin.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(database));
    } catch (const DbError &e) {
        fatal(QStringLiteral("cannot make the kept books %1: %2").arg(database, e.message()));
    }
    ConnectionSettings where = adminSettings();
    where.database = database;
    return where;
}

std::unique_ptr<DbConnection> filledOnce(const QString &name, const std::function<std::unique_ptr<DbConnection>()> &fill)
{
    static QMutex lock;
    static QHash<QString, ConnectionSettings> filled;
    QMutexLocker locked(&lock);
    auto it = filled.find(name);
    if (it == filled.end()) {
        // The books are copied closed: on SQLite with their journal written
        // back into the file, on PostgreSQL with no session left on them.
        const ConnectionSettings where = fill()->settings();
        it = filled.insert(name, where);
    }
    const ConnectionSettings where = newBooks(&*it);
    if (isPostgres() && where.database.isEmpty()) fatal(QStringLiteral("the filled test books %1 are gone from the server").arg(name));
    auto db = std::make_unique<DbConnection>();
    QString error;
    if (!db->open(where, &error)) fatal(QStringLiteral("cannot open a test database: %1").arg(error));
    DbConnection::setCurrent(db.get());
    return db;
}

std::unique_ptr<DbConnection> fresh(const QList<SchemaPart> &parts, Sharing sharing)
{
    ConnectionSettings where;
    {
        QMutexLocker lock(&g_templateLock);
        ConnectionSettings from = templateFor(parts, sharing);
        where = newBooks(&from);
        if (isPostgres() && where.database.isEmpty()) {
            g_templates.remove(schemaKey(parts));
            from = templateFor(parts, sharing);
            where = newBooks(&from);
        }
    }
    auto db = std::make_unique<DbConnection>();
    QString error;
    if (!db->open(where, &error))
        fatal(QStringLiteral("cannot open a test database: %1").arg(error));
    // A copy is already current; this only proves it.
    applySchema(*db, parts);
    DbConnection::setCurrent(db.get());
    return db;
}

} // namespace TestDb
