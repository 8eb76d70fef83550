/*
 * Runs a backup of the open database and reports the result to the user in a message. The command
 * timeout belongs to the shared connection, so it is changed only for the backup and set again on
 * both ways out. The return value repeats what the message said.
 */
#include "BackupRoutine.h"

#include "utilities/DatabaseBackup.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"

namespace DatabaseBackup {

bool BackupDatabase(const QString &databaseName)
{
    Q_UNUSED(databaseName) // the one connection is the database being backed up
    DbConnection *db = DbConnection::current();
    MessageService &messages = MessageService::instance();
    if (!db) {
        messages.critical(nullptr, QStringLiteral("The backup could not be made: the books are not open."));
        return false;
    }
    // Every return added below this line has to set the timeout back to 30, or later commands on
    // this connection would run with the backup's value.
    db->setCommandTimeout(0);
    QString error;
    QString file;
    const bool ok = writeBackup(*db, AppConfig::values().backUpAlias, &error, &file);
    if (!ok) {
        db->setCommandTimeout(30);
        // The reason may be a sentence of its own, ending with its period.
        if (error.endsWith(QLatin1Char('.'))) error.chop(1);
        messages.critical(nullptr, QStringLiteral("The backup of the accounts database failed: %1.\n"
                                                  "The previous backup, if any, was kept.").arg(error));
        return false;
    }
    messages.show(nullptr, QStringLiteral("Backup of Accounts Data Base Completed Successfully"), {},
                  MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
    db->setCommandTimeout(30);
    return true;
}

} // namespace DatabaseBackup
