#pragma once
// The program's backup routine, run at every normal exit and by the "Daily
// Backup" window: it writes the backup named by the setting backUpAlias (see
// DatabaseBackup.h) and tells the user how it went.

#include <QString>

namespace DatabaseBackup {

// Writes the backup of the current database and tells the user how it went.
// True on success.
bool BackupDatabase(const QString &databaseName);

} // namespace DatabaseBackup
