/*
 * Turns the connection file into a ConnectionSettings value and back. The two factories fill only
 * the fields of their own kind and check nothing; load() reads the file's Database group and ends
 * in one of them, so a missing file or key gives defaults, not an error. save() writes the same
 * keys and reports success only once the file is written and restricted to its owner.
 */
#include "ConnectionSettings.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

ConnectionSettings ConnectionSettings::sqliteFile(const QString &path)
{
    ConnectionSettings s;
    s.kind = Kind::Sqlite;
    s.sqlitePath = path;
    return s;
}

ConnectionSettings ConnectionSettings::postgres(const QString &host, int port, const QString &database, const QString &user)
{
    ConnectionSettings s;
    s.kind = Kind::Postgres;
    s.host = host;
    s.port = port;
    s.database = database;
    s.user = user;
    return s;
}

QString ConnectionSettings::connectionFilePath()
{
    // The path holds the application's name, so that name must be set in Qt before the first call.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(dir).filePath(QStringLiteral("connection.ini"));
}

QString ConnectionSettings::defaultSqlitePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).filePath(QStringLiteral("ravenbook.db"));
}

ConnectionSettings ConnectionSettings::load(const QString &filePath)
{
    // A connection file put in place by hand is made its owner's only, as
    // the books are: it names the server, the database and the user.
    PrivateFiles::keepPrivate(filePath);
    QSettings ini(filePath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    const QString driver = ini.value(QStringLiteral("Driver"), QStringLiteral("sqlite")).toString().toLower();
    // Both spellings are read, in either letter case, though save() writes only "postgres"; a
    // driver of any other name is taken as SQLite.
    if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
        return postgres(ini.value(QStringLiteral("Host"), QStringLiteral("127.0.0.1")).toString(),
                        ini.value(QStringLiteral("Port"), 5432).toInt(),
                        ini.value(QStringLiteral("Database"), QStringLiteral("ravenbook")).toString(),
                        ini.value(QStringLiteral("User")).toString());
    }
    // The default stands in only for a missing Path key: one that is present but empty gives an
    // empty path.
    return sqliteFile(ini.value(QStringLiteral("Path"), defaultSqlitePath()).toString());
}

bool ConnectionSettings::restrictFile(const QString &filePath)
{
    // The folder goes first, and if it can't be restricted the file is left untouched.
    return PrivateFiles::restrictFolder(QFileInfo(filePath).absolutePath()) && PrivateFiles::restrictFile(filePath);
}

bool ConnectionSettings::save(const QString &filePath) const
{
    // The folder is made the owner's before the file is written into it.
    if (!PrivateFiles::restrictFolder(QFileInfo(filePath).absolutePath())) return false;
    QSettings ini(filePath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    // Empties the group, so that changing from PostgreSQL to SQLite leaves no old Host or User
    // behind.
    ini.remove(QString());
    if (kind == Kind::Postgres) {
        ini.setValue(QStringLiteral("Driver"), QStringLiteral("postgres"));
        ini.setValue(QStringLiteral("Host"), host);
        ini.setValue(QStringLiteral("Port"), port);
        ini.setValue(QStringLiteral("Database"), database);
        ini.setValue(QStringLiteral("User"), user);
    } else {
        ini.setValue(QStringLiteral("Driver"), QStringLiteral("sqlite"));
        ini.setValue(QStringLiteral("Path"), sqlitePath);
    }
    ini.endGroup();
    // Writes the file now: status() can tell of a failed write only afterwards, and the file must
    // exist before its mode is set.
    ini.sync();
    return ini.status() == QSettings::NoError && restrictFile(filePath);
}

QString ConnectionSettings::describe() const
{
    if (kind == Kind::Postgres)
        return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
    return sqlitePath;
}
