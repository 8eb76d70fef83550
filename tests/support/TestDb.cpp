#include "TestDb.h"

#include "platform/db/SchemaRunner.h"

#include <QAtomicInt>
#include <QCoreApplication>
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
    const int n = g_counter.fetchAndAddRelaxed(1);
    if (!isPostgres()) {
        return ConnectionSettings::sqliteFile(
            QDir(scratchDir()).filePath(QStringLiteral("books-%1.db").arg(n)));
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
            admin.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name));
        } catch (const DbError &e) {
            fatal(QStringLiteral("cannot create a test database: %1").arg(e.message()));
        }
    }
    rememberCreated(name);
    return ConnectionSettings::postgres(host, port, name, user);
}

std::unique_ptr<DbConnection> fresh(const QList<SchemaPart> &parts)
{
    auto db = std::make_unique<DbConnection>();
    QString error;
    if (!db->open(freshSettings(), &error))
        fatal(QStringLiteral("cannot open a test database: %1").arg(error));
    try {
        SchemaRunner::upgrade(*db, parts);
    } catch (const DbError &e) {
        fatal(QStringLiteral("schema failed: %1 [%2]").arg(e.message(), e.statement()));
    }
    DbConnection::setCurrent(db.get());
    return db;
}

} // namespace TestDb
