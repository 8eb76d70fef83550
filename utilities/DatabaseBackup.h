#pragma once
// The full backup of the books, written at every normal exit and from the
// "Daily Backup" window, to the backup named by the setting backUpAlias.
//
//   backUpAlias "."       -> <backup folder>/ravenbook-backup.db   (SQLite)
//   backUpAlias "DAILY"   -> <backup folder>/DAILY.db              (SQLite)
//                            <backup folder>/DAILY.dump            (PostgreSQL, pg_dump custom format)
//
// The alias is a name, never a path: anything but letters, digits, '.', '_'
// and '-' becomes '_', so it cannot point outside the backup folder. The new
// copy is written beside the old one and replaces it only once it is
// complete, so a backup that fails half-way leaves the last good one.

#include <QString>
#include <QStringList>

class DbConnection;

namespace DatabaseBackup {

// The folder backups go to (~/.local/share/ravenbook/backups).
QString backupFolder();
void setBackupFolder(const QString &folder);   // tests
QString backupFileFor(const QString &alias, const DbConnection &db);

// The PostgreSQL client program of that name (pg_dump, pg_restore) of the
// newest server version installed, or of the test cluster.
QString postgresTool(const QString &name);

// The backups are the accounts themselves: a file in their folder that
// others may read (copied in by hand) is made its owner's only when the
// books are opened, and the log says so.
void keepBackupsPrivate();

// Removes what a backup or a restore that never ended left in the backup
// folder (a half-written copy and its journal, a restore's scratch folder
// with its copy of the backup), unless the program that made it is still
// at work: it holds the copy's or the folder's lock (InUseLock); names each
// in the log.
QStringList clearLeftovers();
// Where a restore keeps its private copy of the backup while it checks it
// (a QTemporaryDir pattern): in the backup folder, so that clearLeftovers()
// finds it after a kill.
QString scratchFolderPattern();

// Writes the backup; false with the reason when it failed. Shows nothing.
bool writeBackup(DbConnection &db, const QString &alias, QString *error, QString *file = nullptr);

} // namespace DatabaseBackup
