#include "StartApplication.h"

#include "CenterInMdi.h"
#include "frmSplash.h"
#include "SystemEndWatch.h"
#include "TemporaryFiles.h"
#include "frm_Main.h"
#include "platform/db/PrivateFiles.h"
#include "platform/login/LoginManager.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMenuBar>

bool StartApplication(frm_Main *mainWindow)
{
    auto *splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    LoginManager &login = LoginManager::instance();
    login.AppTitle = MessageService::appTitle();
    login.AppPath = QCoreApplication::applicationDirPath();
    login.MainForm = mainWindow;
    login.SplashForm = splash;
    login.StartUpLogin = true;
    login.MenuObject = mainWindow->menuBar();
    splash->show();
    CenterInMdi(splash, nullptr);
    QCoreApplication::processEvents();
    if (!login.ConnectServer()) {
        splash->close();
        // The usual words, and on a second line what stood in the way.
        MessageService::instance().show(nullptr,
                                        QStringLiteral(" Connection Cann't Established with the DB Server.\n%1").arg(login.lastError()), {},
                                        MessageService::Icon::None, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    // Books someone put in place as another user stay readable by others:
    // the operator hears of it now, the work goes on.
    const QStringList readable = PrivateFiles::takeStillReadable();
    if (!readable.isEmpty())
        MessageService::instance().show(
            nullptr,
            QStringLiteral("Other users of this computer can read these files of the books, and the program could not "
                           "make them readable by their owner only (they belong to another user):\n%1\n\n"
                           "Ask the computer's administrator to give them to you.")
                .arg(readable.join(QLatin1Char('\n'))),
            QStringLiteral("Books Files"), MessageService::Icon::Warning, QMessageBox::Ok, QMessageBox::Ok);
    QDialog *form = login.LoginForm();
    if (!form) {
        splash->close();
        return false;
    }
    QObject::connect(&login, &LoginManager::loggedIn, splash, &QWidget::close, Qt::SingleShotConnection);
    splash->hide();
    form->show();
    return true;
}

int RunApplication(frm_Main *mainWindow, std::function<void()> closesBeside)
{
    SystemEndWatch systemEnd;
    // Every loop is left, a message box's or a prompt's too: the program
    // closes from here, where no window's work is half done.
    QObject::connect(&systemEnd, &SystemEndWatch::systemEnds, [] { QCoreApplication::exit(0); });
    // An open mark left beside the books would have the next start read the whole file.
    const auto closeForTheSystem = [mainWindow] {
        mainWindow->endForTheSystem();
        LoginManager::instance().reset();
    };
    // No loop is left to go back to once the display is gone, and no window
    // can be closed on it: the program closes its books where it stands (a
    // save in hand rolls back with their close) and ends.
    // The connections beside the books close first: SQLite writes its
    // journal into the file only at the last close, and one left open would
    // have the next start check the whole file.
    systemEnd.setDisplayGoneEnd([closesBeside = std::move(closesBeside)] {
        TemporaryFiles::RemoveTemporaryFiles();
        if (closesBeside) closesBeside();
        LoginManager::instance().closeBooks();
    });
    int rc = 1;
    if (StartApplication(mainWindow) && !systemEnd.ended()) rc = QCoreApplication::exec();
    if (systemEnd.ended()) {
        closeForTheSystem();
        return 0;
    }
    LoginManager::instance().reset();
    return rc;
}
