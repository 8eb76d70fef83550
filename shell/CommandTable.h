#pragma once
// Every command of the program is a text key. The main menu and the tool bar
// carry the keys; this table says, for each key, what the command does: most
// open one window, five choose their window by a setting (which counter-sale
// board, purchase invoice, product editor, sales return, purchase return),
// and a few act on the frame itself (log off, shut down, arrange windows).
//
// The menu rows stand in menu order, which is also the order in which the
// rights objects are numbered: a top menu, then its items, each submenu's
// items right after their heading, separators included.
//
// Keys are compared as exact text, letter case included: "mnuAccCPV" opens
// the cash payment voucher, "MNUACCCPV" opens nothing.

#include <QList>
#include <QString>

struct SettingsRecord;

namespace CommandTable {

enum class Kind { TopMenu, Submenu, Command, Separator };

enum class Action {
    None,             // headings and separators: no branch
    OpenWindow,       // the window named in the row
    NetSalesBoard,    // by DefaultNetSalesVoucher
    PurchaseInvoice,  // by DefaultPurchaseVoucher
    ProductEditor,    // by DefaultProductForm
    PurchaseReturn,   // by DefaultPReturnVoucher
    SalesReturn,      // by DefaultSReturnVoucher
    Nothing,          // a command that does nothing
    LogOff,
    ShutDown,
    Cascade,
    TileHorizontal,
    TileVertical,
    VersionThenPatch, // the version notice, then the window named in the row
    ChangePassword,
    GroupsWindow,
    UsersWindow,
    SelectPrinter,
    About,
    ShowToolBar,
};

struct MenuRow
{
    int depth;   // 0 top menu, 1 its items, 2 a submenu's items
    Kind kind;
    const char *key;
    const char *caption;
    const char *shortcut;
    bool bold;
    bool highlight;
    Action action;
    const char *window;
};

struct ButtonRow
{
    const char *key;
    const char *caption;
    const char *description;
    const char *toolTip;
    Action action;
    const char *window;
};

struct Command
{
    Action action = Action::None;
    QString window;
    // The menu key whose rights object the command answers to: its own key
    // for a menu item, the menu item opening the same window for a button.
    QString rightsKey;
    bool isValid() const { return action != Action::None; }
};

const QList<MenuRow> &menu();
const QList<ButtonRow> &toolBar();

// What a menu key does (the menu's own commands and the keys that no item
// carries); an invalid Command for a key that matches nothing.
Command menuCommand(const QString &key);
// What a tool-bar key does; the tool bar knows only its own keys.
Command toolBarCommand(const QString &key);

// True for a command that opens a window of the program (the one it names or
// the one a setting chooses); the others act on the frame or on the user.
bool opensWindow(Action action);

// True for the commands every user may give, whatever their rights: Log Off,
// Shut Down, Change Password and About (a new user with no right yet can end
// the day and the program).
bool isEveryUsers(Action action);

// The window a command opens under the settings of the moment; empty when
// the setting names no window (a product form of 3, say) or the command
// opens no window.
QString windowFor(const Command &command, const SettingsRecord &settings);
// The setting that chooses the window of a variant command, with the number
// it holds ("DefaultProductForm = 3"); empty for a command of one window.
QString choosingSetting(const Command &command, const SettingsRecord &settings);

} // namespace CommandTable
