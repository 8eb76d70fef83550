#pragma once
// Where the books are kept: an SQLite file on this workstation (the default),
// or a PostgreSQL server shared by every counter of the shop.
//
// The PostgreSQL password is never part of these settings: libpq reads it from
// the user's ~/.pgpass file or PGPASSWORD, as any PostgreSQL client does.

#include <QString>

struct ConnectionSettings
{
    enum class Kind { Sqlite, Postgres };

    Kind kind = Kind::Sqlite;
    QString sqlitePath;        // database file for Kind::Sqlite
    QString host;              // server for Kind::Postgres
    int port = 5432;
    QString database;
    QString user;

    static ConnectionSettings sqliteFile(const QString &path);
    static ConnectionSettings postgres(const QString &host, int port, const QString &database, const QString &user);

    // The per-user connection file (an INI file in the user's configuration folder).
    static QString connectionFilePath();
    // Reads the connection file; without one, the embedded database in the user's data folder.
    static ConnectionSettings load(const QString &filePath = connectionFilePath());
    // The file and its folder become the owner's only (0600 and 0700).
    bool save(const QString &filePath = connectionFilePath()) const;
    // Makes a connection file written by other code (or an earlier build) the owner's only.
    static bool restrictFile(const QString &filePath = connectionFilePath());

    static QString defaultSqlitePath();
    QString describe() const;   // for captions and messages; holds no secret
};
