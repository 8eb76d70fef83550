#pragma once
// The main menu and the tool bar as the program knows them: every item and
// button carries the system's key (its objectName), a caption, a shortcut
// and a look (bold, highlight colour). A click on a command or a button
// raises one signal with the key; the menu can be walked in menu order
// (top menu, then its items, each submenu's items right after their heading,
// separators included) -- the order in which rights objects are numbered --
// and an item can be taken out of a submenu by its key.
//
//   MenuKit kit(menuBar(), toolBar());
//   QMenu *general = kit.addTopMenu("mnu_General", "&General");
//   kit.addCommand(general, "mnuAccCOA", "Chart of Accounts", "Ctrl+E", {true, true});
//   connect(&kit, &MenuKit::menuClicked, this, &Frame::dispatch);

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QKeyEvent;
class QKeySequence;
class QMenu;
class QWidget;
class QMenuBar;
class QToolBar;

// How an item is drawn.
struct MenuLook
{
    bool bold = false;
    bool highlight = false;   // drawn in the system highlight colour
};

class MenuKit : public QObject
{
    Q_OBJECT
public:
    enum class Kind { TopMenu, Submenu, Command, Separator };
    using Look = MenuLook;

    // One item as the walk meets it.
    struct Item
    {
        Kind kind = Kind::Command;
        QString key;
        QString caption;   // accelerator ampersand included; empty for a separator
        QString shortcut;  // portable text, e.g. "Ctrl+Shift+J"; empty when none
        int depth = 0;     // 0 for a top menu
        QAction *action = nullptr;
    };

    MenuKit(QMenuBar *bar, QToolBar *toolBar, QObject *parent = nullptr);

    QMenu *addTopMenu(const QString &key, const QString &caption, Look look = MenuLook{true, false});
    QMenu *addSubmenu(QMenu *parent, const QString &key, const QString &caption, Look look = MenuLook{});
    QAction *addCommand(QMenu *parent, const QString &key, const QString &caption,
                        const QString &shortcut = {}, Look look = MenuLook{});
    QAction *addSeparator(QMenu *parent, const QString &key);
    QAction *addButton(const QString &key, const QString &caption, const QString &description,
                       const QString &toolTip);

    // Every item of the menu as it stands now, in menu order, to the given
    // number of levels (top menus are level 1).
    QList<Item> walk(int levels = 5) const;
    // The tool-bar buttons, left to right.
    QList<QAction *> buttons() const;

    // The first command, heading or separator carrying the key, or nullptr.
    QAction *findItem(const QString &key) const;
    QMenu *findMenu(const QString &key) const;
    QAction *findButton(const QString &key) const;

    // Takes the first item with the key out of the submenu with the given key.
    // False when either is not there (already removed, say).
    bool removeItem(const QString &submenuKey, const QString &itemKey);

    QMenuBar *menuBar() const { return m_bar; }
    QToolBar *toolBar() const { return m_toolBar; }

    static Kind kindOf(const QAction *action, bool topLevel);
    static bool isHighlighted(const QAction *action);

    // The work area's window list at the end of the Window menu: items that
    // come and go with the open windows, no commands and no rights objects.
    static void markAsWindowListItem(QAction *action);
    static bool isWindowListItem(const QAction *action);

    // Takes the menu's shortcuts away from the actions of a window inside the
    // frame (a work-area frame's own Ctrl+W close), so that they stay the menu's.
    void yieldShortcutsOf(QWidget *window) const;
    // The control answers the key's shortcut override itself: when it takes
    // the key (F2 on a grid row being edited), the menu's command does not run.
    static void leaveKeyTo(QWidget *widget, const QKeySequence &key);
    // Whether the key is the shortcut of one of the menu's commands.
    bool isMenuShortcut(const QKeySequence &key) const;
    // Whether the key is a command's shortcut or a top menu's Alt letter.
    bool isMenuKey(const QKeySequence &key) const;
    // Whether the window in front, with the focus where it is, answers the key
    // itself: an Alt letter of its buttons, tabs or labels, or a shortcut of
    // its own. Such a key is the window's while it is in front.
    static bool windowAnswers(QWidget *window, QWidget *focus, const QKeySequence &key);
    // F10: the first top menu opens, as on the desktop.
    void openFirstMenu();

protected:
    // A shortcut pressed anywhere in the frame raises its menu command: a text
    // box that would take the key for itself (Ctrl+E, end of line) gives way.
    // A key that the window in front answers itself is that window's: the
    // menu steps aside for that one key press.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void menuClicked(const QString &key, QAction *item);
    void buttonClicked(const QString &key, QAction *button);

private:
    static bool typesAltLetter(QObject *watched, const QKeyEvent *key);
    void applyLook(QAction *action, Look look) const;
    void walkMenu(const QMenu *menu, int depth, int levels, QList<Item> &out) const;
    void stepAsideOnce();

    QMenuBar *m_bar;
    QToolBar *m_toolBar;
};
