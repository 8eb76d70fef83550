#pragma once
// The two log-ins of the stand-alone log-in window, kept in the per-user
// connection file (group "StandAloneLogin") and never in the program: the
// administrator it accepts, whose password is kept only as an Argon2id hash,
// and the database user it opens a PostgreSQL server as (that user's
// password comes from ~/.pgpass or PGPASSWORD, as for every connection).

#include "platform/db/ConnectionSettings.h"

#include <QString>

struct StandAloneLoginSettings
{
    QString administratorUser;
    QString administratorPasswordHash;
    QString databaseUser;

    static StandAloneLoginSettings load(const QString &filePath = ConnectionSettings::connectionFilePath());
    bool save(const QString &filePath = ConnectionSettings::connectionFilePath()) const;

    // Keeps the hash of the password, never the password.
    bool setAdministratorPassword(const QString &password);

    // The password exactly as configured, and the name written the way the
    // password is (all lower case, capitalised, all upper case); with a
    // password of mixed writing, the name as configured.
    bool acceptsAdministrator(const QString &user, const QString &password) const;
};
