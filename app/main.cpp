#include "AppRules.h"
#include "AppSchema.h"
#include "AppWindows.h"
#include "GuardedApplication.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaRunner.h"
#include "platform/login/LoginManager.h"
#include "reports/ReportReader.h"
#include "shell/StartApplication.h"
#include "shell/frm_Main.h"
#include "utilities/DatabaseBackup.h"
#include "utilities/DatabaseRestore.h"
#include "utilities/windows/BackupRoutine.h"

#include <QApplication>

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravenbook"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ravenbook"));
    QApplication::setQuitOnLastWindowClosed(false);

    AppWindows::registerAll();
    AppRules::wire();
    // A database made by an earlier build is brought up to date when it is
    // opened; backups copied in by hand become their owner's only, and what
    // a backup or a restore that never ended left behind is cleared away.
    LoginManager::instance().setPrepareDatabase([](DbConnection &db) {
        SchemaRunner::upgrade(db, AppSchema::parts());
        DatabaseBackup::keepBackupsPrivate();
        DatabaseRestore::clearLeftovers(db);
    });

    // The reports' own connection opens behind the log-in, so that the day's
    // first report does not wait for it.
    QObject::connect(&LoginManager::instance(), &LoginManager::loggedIn, &app, [] {
        if (const DbConnection *books = DbConnection::current()) ReportReader::shared().openBeside(*books);
    });

    frm_Main mainWindow;
    mainWindow.setBackupRoutine(&DatabaseBackup::BackupDatabase);
    QObject::connect(&mainWindow, &frm_Main::programEnds, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    return RunApplication(&mainWindow, [] { ReportReader::closeConnection(); });
}
