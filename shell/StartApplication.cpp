#include "StartApplication.h"

#include "CenterInMdi.h"
#include "frmSplash.h"
#include "frm_Main.h"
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
