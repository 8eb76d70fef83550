/*
 * Carries out the command behind a clicked menu item or tool bar button. Both dispatch methods
 * look the key up in CommandTable and hand the result to run, which asks mayOpen about rights
 * before it acts on the command's action. Windows are opened by the main frame, under a name that
 * for some commands depends on the settings; the password, group and user forms run as modal
 * dialogs. Exceptions derived from std::exception that escape on the way are caught in the two
 * dispatch methods and shown as a message.
 */
#include "CommandDispatcher.h"

#include "AppConfig.h"
#include "UserRights.h"
#include "frm_Main.h"
#include "core/SystemDates.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/login/LoginManager.h"
#include "platform/ui/MessageService.h"

#include <QDialog>
#include <QLocale>
#include <QMdiArea>
#include <QToolBar>

using CommandTable::Action;

CommandDispatcher::CommandDispatcher(frm_Main *frame)
    : QObject(frame), m_frame(frame)
{
}

QString CommandDispatcher::versionNotice()
{
    // The C locale keeps the day and month names in English whatever the language of the system.
    const QString day = QLocale::c().toString(SystemDates::today(), QStringLiteral("dddd dd-MMMM-yyyy"));
    return QStringList{QStringLiteral("Ravenbook "),
                       QStringLiteral(" "),
                       QStringLiteral("Product Version : ") + frm_Main::versionText() + QStringLiteral(" "),
                       QStringLiteral(" "),
                       QStringLiteral("Current Date : ") + day + QStringLiteral(" "),
                       QStringLiteral(" "),
                       frm_Main::creditText()}
        .join(QLatin1Char('\n'));
}

void CommandDispatcher::DispatchMenuCommand(const QString &key)
{
    try {
        // A key the table does not know yields a default-built Command, so run is called for it as
        // well.
        run(CommandTable::menuCommand(key));
    } catch (const std::exception &e) {
        // A window that fails while it loads is reported; the program goes on.
        MessageService::instance().critical(m_frame, QStringLiteral("The window could not be opened:\n%1")
                                                         .arg(QString::fromLocal8Bit(e.what())));
    }
}

void CommandDispatcher::DispatchToolbarCommand(const QString &key)
{
    try {
        // Button keys are a set of their own, so a menu key finds nothing here. Unlike the menu's
        // handler, this one shows a fixed text and drops what the exception says.
        run(CommandTable::toolBarCommand(key));
    } catch (const std::exception &) {
        MessageService::instance().show(m_frame, QStringLiteral(" Error Found in Main Form Tool Bar Buttons...."),
                                        QStringLiteral("Main Tool Bar Error"), MessageService::Icon::Information,
                                        QMessageBox::Ok, QMessageBox::Ok);
    }
}

bool CommandDispatcher::mayOpen(const CommandTable::Command &command) const
{
    // Log off, shut down, one's own password and About are every user's;
    // arranging windows and the printer ask no right either.
    if (CommandTable::isEveryUsers(command.action) || !CommandTable::opensWindow(command.action)) return true;
    LoginManager &login = LoginManager::instance();
    // Without a current connection, or for an administrator, the command passes with no lookup of
    // its letter.
    if (!DbConnection::current() || login.currentUserIsAdministrator()) return true;
    // Windows such as the backup or the settings apply no rights of their own:
    // a user whose letter for the command stands for nothing does not get them.
    if (GetRightsString(command.rightsKey, login.CurrentEmployeeCode()) != QLatin1String("NOTHING")) return true;
    MessageService::instance().show(m_frame, QStringLiteral("You have no right to open this window."),
                                    QStringLiteral("User Rights"), MessageService::Icon::Warning, QMessageBox::Ok,
                                    QMessageBox::Ok);
    return false;
}

void CommandDispatcher::run(const CommandTable::Command &command)
{
    LoginManager &login = LoginManager::instance();
    QMdiArea *mdi = m_frame->mdiArea();
    // Comes before the switch so that a refusal, already reported by mayOpen, leaves no action
    // half done.
    if (!mayOpen(command)) return;
    switch (command.action) {
    case Action::None:
    case Action::Nothing:
        return;
    case Action::OpenWindow:
    case Action::NetSalesBoard:
    case Action::PurchaseInvoice:
    case Action::ProductEditor:
    case Action::PurchaseReturn:
    case Action::SalesReturn: {
        // The setting is read at the moment of the click.
        const QString window = CommandTable::windowFor(command, AppConfig::values());
        // An empty name means that the settings select no window. A name the frame cannot open is
        // a different case, told by openWindow returning false, and has its own message.
        if (!window.isEmpty()) {
            // A window this build does not carry is said so, not left as a dead item.
            if (!m_frame->openWindow(window))
                MessageService::instance().show(m_frame, QStringLiteral("This window is not part of this version of the program."),
                                                QStringLiteral("Ravenbook"), MessageService::Icon::Information,
                                                QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        // A click that opens nothing would look like a dead menu: the user is
        // told which setting to put right.
        const QString setting = CommandTable::choosingSetting(command, AppConfig::values());
        if (!setting.isEmpty())
            MessageService::instance().show(
                m_frame,
                QStringLiteral("The settings name no window for this command (%1).\n"
                               "Please choose one in the Application Configuration.").arg(setting),
                QStringLiteral("Application Configuration"), MessageService::Icon::Warning, QMessageBox::Ok,
                QMessageBox::Ok);
        return;
    }
    case Action::About:
        m_frame->openWindow(QStringLiteral("frm_About"), true);
        return;
    case Action::LogOff:
        m_frame->LogOff();
        return;
    case Action::ShutDown:
        m_frame->ShutDown();
        return;
    case Action::Cascade:
        mdi->cascadeSubWindows();
        return;
    case Action::TileHorizontal:
    case Action::TileVertical:
        m_frame->tileChildWindows(command.action == Action::TileHorizontal ? Qt::Horizontal : Qt::Vertical);
        return;
    case Action::VersionThenPatch:
        // The notice is only information: its answer is not looked at, and the window opens
        // afterwards in either case, under the name in the command itself rather than one from
        // windowFor.
        MessageService::instance().show(m_frame, versionNotice(), {}, MessageService::Icon::Information,
                                        QMessageBox::Ok, QMessageBox::Ok);
        m_frame->openWindow(command.window);
        return;
    case Action::ChangePassword:
        if (QDialog *form = login.ChangePasswordForm(m_frame)) form->exec();
        return;
    case Action::GroupsWindow:
        // exec returns once the dialog is closed, so the open sub-windows are cascaded after that,
        // and also when no form was given.
        if (QDialog *form = login.GroupsForm(m_frame)) form->exec();
        mdi->cascadeSubWindows();
        return;
    case Action::UsersWindow:
        if (QDialog *form = login.UsersForm(m_frame)) form->exec();
        mdi->cascadeSubWindows();
        return;
    case Action::SelectPrinter:
        m_frame->SelectDefaultPrinter();
        return;
    case Action::ShowToolBar:
        m_frame->toggleToolBar();
        return;
    }
}
