/*
 * Builds the menu bar and tool bar from keyed actions, passes their triggers on as menuClicked and
 * buttonClicked, and settles who gets a key that both the menu and the window in front could
 * answer. An action's object name is its key, and dynamic properties carry the highlight,
 * window-list and own-key marks. Look-ups by key or shortcut go through walk(), which reads the
 * live menus on each call, so there is no index to keep in step. The application-wide event filter
 * sees ShortcutOverride before shortcuts are matched, and can take the menu bar out of the contest
 * for that one key.
 */
#include "MenuKit.h"

#include "KitMenu.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {
const char *kHighlight = "rb_highlight";
const char *kWindowList = "rb_windowList";
const char *kOwnKeys = "rb_ownKeys";
} // namespace

// Keys collect in a list on the widget, so a second call adds to the first. They are kept as
// portable text because the event filter compares the pressed key in that same form.
void MenuKit::leaveKeyTo(QWidget *widget, const QKeySequence &key)
{
    if (!widget) return;
    QStringList keys = widget->property(kOwnKeys).toStringList();
    keys << key.toString(QKeySequence::PortableText);
    widget->setProperty(kOwnKeys, keys);
}

MenuKit::MenuKit(QMenuBar *bar, QToolBar *toolBar, QObject *parent)
    : QObject(parent), m_bar(bar), m_toolBar(toolBar)
{
    // Installed on the application, the filter sees the events of every widget, whichever one has
    // the focus; eventFilter() therefore tests the event type before anything else.
    qApp->installEventFilter(this);
    // F10 is the desktop's road to the menu bar, and no window of the books
    // takes it: the first menu opens, and the arrows go on from there. A
    // window in front may take a top menu's Alt letter for a button of its own.
    if (m_bar && m_bar->window()) {
        auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), m_bar->window());
        f10->setObjectName(QStringLiteral("key_MenuBar"));
        f10->setContext(Qt::WindowShortcut);
        connect(f10, &QShortcut::activated, this, &MenuKit::openFirstMenu);
    }
}

void MenuKit::openFirstMenu()
{
    if (!m_bar || !m_bar->isEnabled()) return;
    const QList<QAction *> tops = m_bar->actions();
    for (QAction *a : tops)
        if (a->isVisible() && a->isEnabled() && a->menu()) {
            m_bar->setActiveAction(a);
            return;
        }
}

bool MenuKit::typesAltLetter(QObject *watched, const QKeyEvent *key)
{
    // An Alt letter that no button, label or menu takes would be typed into
    // the box as a plain letter ("s" for Alt+S): it is dropped instead.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Shift and the keypad flag are masked out, so Alt+Shift+S counts as an Alt letter too.
    // Ctrl+Alt does not equal AltModifier and passes through, which leaves characters typed with
    // that combination alone.
    if (mods != Qt::AltModifier || key->text().isEmpty() || !key->text().at(0).isLetterOrNumber()) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget) return false;
    return qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
           || qobject_cast<QTextEdit *>(widget) || qobject_cast<QComboBox *>(widget);
}

void MenuKit::markAsWindowListItem(QAction *action)
{
    if (action) action->setProperty(kWindowList, true);
}

bool MenuKit::isWindowListItem(const QAction *action)
{
    return action && action->property(kWindowList).toBool();
}

// Compares the primary shortcut of each command. A disabled command does not count, so its key
// stays free for the window in front.
bool MenuKit::isMenuShortcut(const QKeySequence &key) const
{
    if (key.isEmpty()) return false;
    for (const Item &item : walk())
        if (item.kind == Kind::Command && item.action->isEnabled() && item.action->shortcut() == key) return true;
    return false;
}

// Besides command shortcuts this counts the Alt letters of the top menus: a title "&File" gives
// Alt+F. A title without a mnemonic gives an empty sequence, which cannot match because an empty
// key has been turned away before.
bool MenuKit::isMenuKey(const QKeySequence &key) const
{
    if (isMenuShortcut(key)) return true;
    if (!m_bar || key.isEmpty()) return false;
    const QList<QAction *> tops = m_bar->actions();
    for (const QAction *a : tops)
        if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key) return true;
    return false;
}

namespace {

// Whether a shortcut of the given context, owned by a widget, is live with the focus where it is.
bool liveFor(Qt::ShortcutContext context, const QWidget *owner, const QWidget *focus)
{
    // A shortcut whose parent is not a widget arrives here with a null owner and counts as not
    // live. Window and application contexts need no focus test, so they fall to the default.
    if (!owner || !owner->isVisible() || !owner->isEnabled()) return false;
    switch (context) {
    case Qt::WidgetShortcut: return owner == focus;
    case Qt::WidgetWithChildrenShortcut: return owner == focus || owner->isAncestorOf(focus);
    default: return true;
    }
}

} // namespace

// Only asks whether something in the window would react to the key; nothing is activated. Hidden
// or disabled controls do not count, since the menu would then give up a key that nobody takes.
bool MenuKit::windowAnswers(QWidget *window, QWidget *focus, const QKeySequence &key)
{
    if (!window || key.isEmpty()) return false;
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (const QAbstractButton *b : buttons)
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key) return true;
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    // A label's mnemonic moves the focus to its buddy, so it is the buddy that must be enabled.
    for (const QLabel *l : labels)
        if (l->buddy() && l->isVisible() && l->buddy()->isEnabled() && QKeySequence::mnemonic(l->text()) == key) return true;
    const QList<QTabBar *> tabs = window->findChildren<QTabBar *>();
    for (const QTabBar *t : tabs)
        for (int i = 0; t->isVisible() && i < t->count(); ++i)
            if (t->isTabEnabled(i) && QKeySequence::mnemonic(t->tabText(i)) == key) return true;
    const QList<QShortcut *> shortcuts = window->findChildren<QShortcut *>();
    for (const QShortcut *s : shortcuts)
        if (s->isEnabled() && s->keys().contains(key) && liveFor(s->context(), qobject_cast<QWidget *>(s->parent()), focus))
            return true;
    QList<QWidget *> owners = window->findChildren<QWidget *>();
    // findChildren() leaves out the window itself, whose own actions can hold shortcuts too.
    owners.prepend(window);
    for (const QWidget *w : std::as_const(owners)) {
        const QList<QAction *> actions = w->actions();
        for (const QAction *a : actions)
            if (a->isEnabled() && a->shortcuts().contains(key) && liveFor(a->shortcutContext(), w, focus)) return true;
    }
    return false;
}

// An ignored ShortcutOverride is offered to the parent widgets as well, so the filter may come
// here several times for one key. The isEnabled() test lets the first call alone queue the return,
// and keeps a bar that was already disabled from being enabled here.
void MenuKit::stepAsideOnce()
{
    // Both the commands' shortcuts and the top menus' Alt letters belong to
    // the menu bar: with it disabled for this one key they match nothing, so
    // the window's own key is not ambiguous. It comes back before it is drawn.
    if (!m_bar->isEnabled()) return;
    m_bar->setUpdatesEnabled(false);
    m_bar->setEnabled(false);
    // The queued call runs once control is back in the event loop, after the present key has been
    // matched. The bar may be gone by then, hence the QPointer.
    QMetaObject::invokeMethod(this, [bar = QPointer<QMenuBar>(m_bar)] {
        if (!bar) return;
        bar->setEnabled(true);
        bar->setUpdatesEnabled(true);
    }, Qt::QueuedConnection);
}

// Takes the menu's shortcuts off the window's actions for good, judged by the commands enabled at
// the time of the call. An action with F5 and Ctrl+R keeps Ctrl+R when the menu uses F5. An action
// listed twice does no harm: the second pass finds nothing left to drop.
void MenuKit::yieldShortcutsOf(QWidget *window) const
{
    if (!window) return;
    QList<QAction *> actions = window->actions();
    actions += window->findChildren<QAction *>();
    // The frame's own keys give way; the window inside keeps its own (they
    // are its own while it is in front, see the event filter).
    const auto *sub = qobject_cast<QMdiSubWindow *>(window);
    const QWidget *content = sub ? sub->widget() : nullptr;
    for (QAction *a : std::as_const(actions)) {
        if (content) {
            const auto *owner = qobject_cast<QWidget *>(a->parent());
            if (a->parent() == content || (owner && content->isAncestorOf(owner))) continue;
        }
        QList<QKeySequence> kept;
        const QList<QKeySequence> shortcuts = a->shortcuts();
        for (const QKeySequence &k : shortcuts)
            if (!isMenuShortcut(k)) kept << k;
        if (kept.size() != shortcuts.size()) a->setShortcuts(kept);
    }
}

// For a menu key the override is swallowed but left ignored: the focused box cannot claim the key,
// and Qt goes on to match shortcuts. Take Alt+F with a top menu "&File": if the window in front
// has a button "&Find", the bar steps aside and the button gets the key; if not, Alt+F is no
// command shortcut, and the event passes on untouched.
bool MenuKit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && typesAltLetter(watched, static_cast<QKeyEvent *>(event))) return true;
    if (event->type() != QEvent::ShortcutOverride || !m_bar) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Keys typed in another top-level window, such as a dialog, are left to that window.
    if (!widget || widget->window() != m_bar->window()) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    if (!isMenuKey(pressed)) return false;
    // A control that claims the key asks for it itself (and may let it go).
    if (widget->property(kOwnKeys).toStringList().contains(pressed.toString(QKeySequence::PortableText))) return false;
    QWidget *inFront = nullptr;
    // The nearest MDI frame above the widget tells which window is in front. With the focus
    // outside any frame inFront stays null, and the menu keeps its shortcuts.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            inFront = sub->widget();
            break;
        }
    if (inFront && windowAnswers(inFront, widget, pressed)) stepAsideOnce();
    else if (!isMenuShortcut(pressed)) return false;
    // Not taken by the box: the shortcut goes to the menu, or to the window's own.
    event->ignore();
    return true;
}

bool MenuKit::isHighlighted(const QAction *action)
{
    return action && action->property(kHighlight).toBool();
}

MenuKit::Kind MenuKit::kindOf(const QAction *action, bool topLevel)
{
    if (action->isSeparator()) return Kind::Separator;
    if (action->menu()) return topLevel ? Kind::TopMenu : Kind::Submenu;
    return Kind::Command;
}

// Bold is set but not taken back, while the highlight property is written either way. KitMenu
// reads that property through isHighlighted() when it draws the item.
void MenuKit::applyLook(QAction *action, Look look) const
{
    if (look.bold) {
        QFont f = action->font();
        f.setBold(true);
        action->setFont(f);
    }
    action->setProperty(kHighlight, look.highlight);
}

QMenu *MenuKit::addTopMenu(const QString &key, const QString &caption, Look look)
{
    auto *menu = new KitMenu(caption, m_bar);
    menu->setObjectName(key);
    // walk() reads keys from the actions, so findItem() and findMenu() depend on the name set on
    // the menu's action.
    menu->menuAction()->setObjectName(key);
    applyLook(menu->menuAction(), look);
    // The menu bar draws its titles in its own font, not the action's.
    if (look.bold) {
        // The font belongs to the whole bar, so one bold top menu turns its other titles bold as
        // well.
        QFont f = m_bar->font();
        f.setBold(true);
        m_bar->setFont(f);
    }
    m_bar->addMenu(menu);
    return menu;
}

QMenu *MenuKit::addSubmenu(QMenu *parent, const QString &key, const QString &caption, Look look)
{
    auto *menu = new KitMenu(caption, parent);
    menu->setObjectName(key);
    menu->menuAction()->setObjectName(key);
    applyLook(menu->menuAction(), look);
    parent->addMenu(menu);
    return menu;
}

QAction *MenuKit::addCommand(QMenu *parent, const QString &key, const QString &caption, const QString &shortcut,
                             Look look)
{
    QAction *a = parent->addAction(caption);
    a->setObjectName(key);
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
    applyLook(a, look);
    // One click per item, whether it came from the mouse, the keyboard or a shortcut.
    connect(a, &QAction::triggered, this, [this, a] { emit menuClicked(a->objectName(), a); });
    return a;
}

QAction *MenuKit::addSeparator(QMenu *parent, const QString &key)
{
    QAction *a = parent->addSeparator();
    a->setObjectName(key);
    return a;
}

QAction *MenuKit::addButton(const QString &key, const QString &caption, const QString &description,
                            const QString &toolTip)
{
    QAction *a = m_toolBar->addAction(caption);
    a->setObjectName(key);
    a->setToolTip(toolTip);
    a->setStatusTip(description);
    a->setWhatsThis(description);
    // The tool button takes the key as well, so it can be found as a widget by the same name as
    // its action.
    if (QWidget *w = m_toolBar->widgetForAction(a)) w->setObjectName(key);
    connect(a, &QAction::triggered, this, [this, a] { emit buttonClicked(a->objectName(), a); });
    return a;
}

// Appends each item before the contents of its submenu, so the list follows the order on screen.
// Window-list entries are skipped, and so take no part in look-ups or shortcut tests.
void MenuKit::walkMenu(const QMenu *menu, int depth, int levels, QList<Item> &out) const
{
    if (depth >= levels) return;
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        if (isWindowListItem(a)) continue;
        Item item;
        item.kind = kindOf(a, false);
        item.key = a->objectName();
        item.caption = a->isSeparator() ? QString() : a->text();
        item.shortcut = a->shortcut().toString(QKeySequence::PortableText);
        item.depth = depth;
        item.action = a;
        out.append(item);
        if (a->menu()) walkMenu(a->menu(), depth + 1, levels, out);
    }
}

// The levels include the bar itself: walk(1) gives the top entries at depth 0, walk(2) adds their
// direct items at depth 1. The items point at the live actions, so use the list before the menus
// change.
QList<MenuKit::Item> MenuKit::walk(int levels) const
{
    QList<Item> out;
    if (!m_bar || levels < 1) return out;
    const QList<QAction *> tops = m_bar->actions();
    for (QAction *a : tops) {
        Item item;
        item.kind = kindOf(a, true);
        item.key = a->objectName();
        item.caption = a->isSeparator() ? QString() : a->text();
        item.shortcut = a->shortcut().toString(QKeySequence::PortableText);
        item.depth = 0;
        item.action = a;
        out.append(item);
        if (a->menu()) walkMenu(a->menu(), 1, levels, out);
    }
    return out;
}

QList<QAction *> MenuKit::buttons() const
{
    return m_toolBar ? m_toolBar->actions() : QList<QAction *>{};
}

// The first match in menu order wins when a key occurs twice; null when there is none.
QAction *MenuKit::findItem(const QString &key) const
{
    for (const Item &item : walk())
        if (item.key == key) return item.action;
    return nullptr;
}

QMenu *MenuKit::findMenu(const QString &key) const
{
    for (const Item &item : walk())
        if (item.key == key && item.action->menu()) return item.action->menu();
    return nullptr;
}

QAction *MenuKit::findButton(const QString &key) const
{
    for (QAction *a : buttons())
        if (a->objectName() == key) return a;
    return nullptr;
}

// Looks at the direct items of the submenu and removes the first with the key; false when the
// submenu or the item is not found.
bool MenuKit::removeItem(const QString &submenuKey, const QString &itemKey)
{
    QMenu *menu = findMenu(submenuKey);
    if (!menu) return false;
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        if (a->objectName() != itemKey) continue;
        menu->removeAction(a);
        // A removed command must not answer its shortcut any more.
        a->setShortcut(QKeySequence());
        // removeAction() merely detaches the action. One the menu owns, as addCommand() makes
        // them, is deleted later, so that this can be called from the action's own triggered
        // signal. A nested submenu's action belongs to that submenu and lives on.
        if (a->parent() == menu) a->deleteLater();
        return true;
    }
    return false;
}
