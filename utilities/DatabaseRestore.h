#pragma once
// Restoring the books from a backup that this program wrote: an SQLite
// books file (<alias>.db) on SQLite, a pg_dump custom-format file
// (<alias>.dump) on PostgreSQL.
//
// The restore replaces everything in the open books, so it is careful:
//   1. the file must be one of our backups, of the same schema version as
//      the books, whose books pass the books checker (anything else is
//      refused, with what was found, and nothing changes);
//   2. a safety backup of the present books is written first, one for each
//      restore, named by its date and time ("before-restore-20261215-173005"),
//      and the restore does not start when it fails;
//   3. the books are replaced in one transaction, so a restore that fails
//      half-way leaves them as they were.
// The file is read from a private copy, so a backup replaced while the
// restore runs (the safety backup itself, say) cannot change what is restored.

#include <QString>
#include <QStringList>

class DbConnection;

namespace DatabaseRestore {

// What a restore or a backup that never ended (the program killed, the
// power cut) left behind: a half-written backup in the backup folder, and on
// PostgreSQL the scratch copies of the books its check loaded into the
// server, unless a check that is still running holds them. Each is removed
// and named in the log; the list says what was removed. Run at every start
// and at every restore.
QStringList clearLeftovers(DbConnection &db);

// How the scratch copies of these books' checks are named on their server:
// the prefix and a mark of the books' database. A lock is the database's
// own, so the start of other books on the same server could not see that a
// check of these is still running: it leaves copies of another mark alone.
QString checkCopyPrefix(const DbConnection &db);

// The alias of the safety backup taken before a restore at this moment.
QString safetyAlias();

// Whether the books the backup holds pass the books checker; false with what
// the checker found. On PostgreSQL the backup is loaded into a scratch
// database of the same server for the check, and dropped again.
bool checkBackupContents(DbConnection &db, const QString &file, QString *reason);

// Whether the file is a backup of ours that these books can take; false with
// the reason when it is not.
bool checkBackupFile(DbConnection &db, const QString &file, QString *reason);

// Replaces the books with the backup. False with the reason when anything
// went wrong; the books are then unchanged. `safetyFile` receives the path of
// the safety backup. Shows nothing: the window tells the user, and reloads
// the settings afterwards.
bool restore(DbConnection &db, const QString &file, QString *error, QString *safetyFile = nullptr);

} // namespace DatabaseRestore
