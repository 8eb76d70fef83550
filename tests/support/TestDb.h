#pragma once
// Fresh books for every test: an SQLite file in a temporary folder, or a new
// database on the throw-away PostgreSQL cluster of the test run, chosen by
// RB_TEST_BACKEND ("sqlite" or "postgres"). There is no silent skip: asking
// for PostgreSQL without a server to reach fails the test.

#include "platform/db/ConnectionSettings.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaPart.h"

#include <QList>
#include <functional>
#include <memory>

namespace TestDb {

QString backend();
bool isPostgres();

// Settings of a new, empty database (created on PostgreSQL, a new file name on SQLite).
ConnectionSettings freshSettings();

// Books kept from one run of a bench to the next under `name`: the SQLite
// file of that path, or on PostgreSQL the database of that name in letters,
// digits and _ (the server's cluster kept too: tools/with-postgres.sh,
// RB_PG_KEEP), made empty where it is not there yet and never dropped.
ConnectionSettings keptSettings(const QString &name);

// Who starts from the same built schema: the tests of this process only, or
// on PostgreSQL every test process of the run. Only a schema that is the same
// in every test program of a build (the program's own) is shared by the run:
// a step's routine is known by its type's name, which two test programs may
// give to two different routines of their own.
enum class Sharing { ThisProcess, WholeRun };

// Opens a new empty database, applies the given schema parts and makes it the
// process's current connection. QFAIL-style failures abort the test.
std::unique_ptr<DbConnection> fresh(const QList<SchemaPart> &parts = {}, Sharing sharing = Sharing::ThisProcess);

// Books that every case of a test starts from, filled once a process:
// the first call runs `fill` (which opens fresh books and writes them) and
// keeps what it wrote; every call, the first too, gets a copy of those books
// as the process's current connection. Books of hundreds of parties written
// row by row are seconds on PostgreSQL, their copy a fraction of one.
std::unique_ptr<DbConnection> filledOnce(const QString &name, const std::function<std::unique_ptr<DbConnection>()> &fill);

// A folder that lives as long as the test process.
QString scratchDir();

// The books of a test as a child process of it is told where they are, and back.
QStringList childArgs(const ConnectionSettings &settings);
ConnectionSettings settingsFromArgs(const QStringList &args);

} // namespace TestDb

// Use in a test function: fails the test with the database's own words.
#define RB_VERIFY_NO_THROW(expr)                                                              \
    do {                                                                                      \
        try {                                                                                 \
            expr;                                                                             \
        } catch (const DbError &e_) {                                                         \
            QFAIL(qPrintable(QStringLiteral("database error: %1 [%2]").arg(e_.message(), e_.statement()))); \
        }                                                                                     \
    } while (0)
