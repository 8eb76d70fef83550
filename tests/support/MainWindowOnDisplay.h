#pragma once
// The main window as a user first meets it on a display: the whole work
// area, the tool bar shown, activated, its first activation run (settings
// loaded, menu trimmed). Null, with a warning of what it waited for, when the
// window manager never activated or maximised it.
//
//   m_main = MainWindowOnDisplay::open();
//   QVERIFY(m_main);

#include "ActiveOnDisplay.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/UserOptions.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/frm_Main.h"

#include "Waits.h"

#include <QTest>
#include <memory>

namespace MainWindowOnDisplay {

// The books' first administrator made and logged in, as at a first start;
// 0 when the log-in failed.
inline int logInFirstAdministrator(const ConnectionSettings &books, const QString &password)
{
    LoginManager &login = LoginManager::instance();
    login.reset();
    login.setConnectionSettings(books);
    if (!login.ConnectServer()) return 0;
    const int admin = LoginStore::createAdministrator(*login.OpenConnection(), password);
    return login.logIn(QString::number(admin), password) ? admin : 0;
}

// Shown at the size the user left it, activated, its first activation run.
inline std::unique_ptr<frm_Main> shown()
{
    auto main = std::make_unique<frm_Main>();
    main->setBackupRoutine([](const QString &) { return true; });
    if (!Waits::shownActive(main.get())) return nullptr;
    main->runFirstActivation();
    return main;
}

// The first time: over the whole work area, with the tool bar.
inline std::unique_ptr<frm_Main> open()
{
    UserOptions::remove(QStringLiteral("MainWindowGeometry"));
    UserOptions::setValue(QStringLiteral("ShowMyToolBar"), QStringLiteral("1"));
    auto main = shown();
    if (!main || !Waits::until([&] { return main->isMaximized(); }, "the window manager to maximise the main window"))
        return nullptr;
    return main;
}

// Every window of the program by name: the menu's in the menu's order, then
// those opened from other windows, by name.
inline QStringList everyWindow()
{
    QStringList windows;
    const SettingsRecord &s = AppConfig::values();
    for (const CommandTable::MenuRow &row : CommandTable::menu()) {
        if (row.kind != CommandTable::Kind::Command) continue;
        const CommandTable::Command command = CommandTable::menuCommand(QString::fromLatin1(row.key));
        if (!CommandTable::opensWindow(command.action)) continue;
        const QString window = CommandTable::windowFor(command, s);
        if (!window.isEmpty() && !windows.contains(window)) windows << window;
    }
    QStringList others = WindowRegistry::instance().names();
    others.sort();
    for (const QString &w : std::as_const(others))
        if (!windows.contains(w)) windows << w;
    return windows;
}

} // namespace MainWindowOnDisplay
