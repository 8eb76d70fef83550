// Everything a user can press in the main window, pressed once, on a real
// display with a window manager, over a pharmacy's books with two days of
// trade: every menu item, every tool-bar button and every menu shortcut.
// A window command brings its window to the front with the keyboard inside
// it, showing its first record or its criteria, and Esc (or its close
// command) closes it without a word; a window that will not open on these
// books says why. The commands that open no window do what the menu says of
// them. Then a user without any right presses the same: nothing opens, and
// each press says so.
//
// RB_SHOTS_DIR=<folder> keeps a picture of the screen with each window open.
#include "ShopBooks.h"
#include "MainWindowOnDisplay.h"
#include "ReportFixtures.h"
#include "app/AppWindows.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "platform/login/LoginDialog.h"
#include "shell/frm_Main.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using CommandTable::Action;

namespace {

const QString kNoRight = QStringLiteral("You have no right to open this window.");
const QString kAdminOnly = QStringLiteral("Only the administrator can manage users, groups and their rights.");
constexpr int kClerk = 31;
// Windows with nothing to show from the books: the backup is one button, and
// these books keep no company profile yet.
const QStringList kNoDataShown = {QStringLiteral("frm_BackUpDB"), QStringLiteral("frmCompanyInfo")};

enum class Route { Menu, ToolBar, Shortcut };

// What a command that opens no window of the program must do.
enum class Deed {
    Window,          // opens the window the command table names
    LogOffAndOn,     // the log-in window, modal; the same user logs in again
    AsksToExit,      // "Are You Sure ..." answered No: the program stays
    Arranges,        // cascade or tile the open windows
    VersionThenWindow,
    ModalDialog,     // a window of the log-in component or the printer dialog, shown modally
    AboutWindow,     // the about window, outside the work area
    TogglesToolBar,
};

Deed deedOf(Action action)
{
    switch (action) {
    case Action::LogOff: return Deed::LogOffAndOn;
    case Action::ShutDown: return Deed::AsksToExit;
    case Action::Cascade:
    case Action::TileHorizontal:
    case Action::TileVertical: return Deed::Arranges;
    case Action::VersionThenPatch: return Deed::VersionThenWindow;
    case Action::ChangePassword:
    case Action::GroupsWindow:
    case Action::UsersWindow:
    case Action::SelectPrinter: return Deed::ModalDialog;
    case Action::About: return Deed::AboutWindow;
    case Action::ShowToolBar: return Deed::TogglesToolBar;
    default: return Deed::Window;
    }
}

// The commands a user's rights answer for: the windows, and the management
// of users and groups. Logging off, leaving, arranging the windows, one's own
// password and printer and the about window are anyone's.
bool answersToRights(Action action)
{
    return CommandTable::opensWindow(action) || action == Action::GroupsWindow || action == Action::UsersWindow;
}

QString nameOf(const QWidget *w) { return w ? QString::fromLatin1(w->metaObject()->className()) + '/' + w->objectName() : QStringLiteral("(nothing)"); }

// The dialog of the row before gone, the window manager hands the keyboard
// back to the main window, now and then not at all (seen on a loaded
// machine): the user's click on it is stood in for.
bool mainInFront(QWidget *main)
{
    if (QApplication::activeWindow() != main && !QApplication::activeModalWidget()) main->activateWindow();
    return Waits::until([main] { return QApplication::activeWindow() == main; }, "the main window in front again");
}

// Something a user can read in the window: a filled box, a list with rows,
// a choice to make. A window that shows none of these has loaded nothing.
bool showsSomething(const QWidget *window)
{
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        if (box->isVisible() && !box->text().trimmed().isEmpty()) return true;
    for (const QAbstractSpinBox *box : window->findChildren<QAbstractSpinBox *>())
        if (box->isVisible() && !box->text().trimmed().isEmpty()) return true;
    for (const QComboBox *box : window->findChildren<QComboBox *>())
        if (box->isVisible() && box->count() > 0) return true;
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        if (view->isVisible() && view->model() && view->model()->rowCount() > 0) return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Action)

class tst_CommandWalkOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyCommandDoesWhatItSays_data();
    void everyCommandDoesWhatItSays();
    void aUserWithoutRightsOpensNothing_data();
    void aUserWithoutRightsOpensNothing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every command the user can press; for the rights walk only those a right answers for.
    void commands(bool rightsOnly);
    void press(Route route, const QString &key, const QString &shortcut);
    void closeTheModal();
    void logInAs(const QString &user, const QString &password);
    bool allClosed() const;
    QString shown() const { return m_messages.texts().join(QStringLiteral(" | ")); }
    void shoot(const QString &name);

    ScriptedMessages m_messages;
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<frm_Main> m_main;
    QTimer m_modalWatch;
    QStringList m_modals;          // the modal windows met, by class
    QPointer<QWidget> m_answered;  // the modal window answered last, while it shows
    int m_admin = 0;
    QString m_user;
    QString m_password = QStringLiteral("pw");
    QString m_shots;
};

void tst_CommandWalkOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_shots = qEnvironmentVariable("RB_SHOTS_DIR");
    if (!m_shots.isEmpty()) QDir().mkpath(m_shots);
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    m_db = ShopBooks::withTwoDaysOfTrade(2);
    // Every command of the menu stays on it, the back-date repair too.
    m_db->exec(QStringLiteral("UPDATE gen_AppConfig SET ModifyBackDateVouchers = 1"));
    m_db->exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, 'NEW CLERK')"), {kClerk});
    ShopBooks::addProductGroundwork(*m_db);

    LoginManager &login = LoginManager::instance();
    login.reset();
    login.setConnectionSettings(m_db->settings());
    QVERIFY(login.ConnectServer());
    m_admin = LoginStore::createAdministrator(*login.OpenConnection(), m_password);
    QVERIFY(m_admin > 0);
    m_user = QString::number(m_admin);
    // A clerk given no right at all yet.
    LoginStore::addUser(*login.OpenConnection(), kClerk, QStringLiteral("clerk"));
    QVERIFY(login.logIn(m_user, m_password));

    // A modal window (the log-in, a printer dialog) waits in its own event
    // loop: the watch answers it there.
    m_modalWatch.setInterval(25);
    connect(&m_modalWatch, &QTimer::timeout, this, &tst_CommandWalkOnDisplay::closeTheModal);
    m_modalWatch.start();

    m_main = MainWindowOnDisplay::open();
    QVERIFY(m_main);
    QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
}

void tst_CommandWalkOnDisplay::cleanupTestCase()
{
    m_modalWatch.stop();
    if (m_main) {
        m_main->mdiArea()->closeAllSubWindows();
        m_messages.answer(QMessageBox::Yes);
        m_main.reset();
    }
    LoginManager::instance().reset();
    m_db.reset();
}

bool tst_CommandWalkOnDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == m_answered) m_answered = nullptr;
    return QObject::eventFilter(watched, event);
}

void tst_CommandWalkOnDisplay::cleanup()
{
    // A row that failed leaves nothing open for the next one.
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
    if (QWidget *about = m_main->openedWindow(QStringLiteral("frm_About"))) delete about;
    m_messages.clear();
}

void tst_CommandWalkOnDisplay::closeTheModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    // One answer to each showing; a window shown again (the log-in) is answered again.
    if (modal == m_answered) return;
    m_answered = modal;
    modal->installEventFilter(this);
    m_modals << QString::fromLatin1(modal->metaObject()->className());
    if (auto *login = qobject_cast<LoginDialog *>(modal)) {
        // Typed as the user types it, Enter to log in.
        login->userBox()->setFocus();
        login->userBox()->clear();
        QTest::keyClicks(login->userBox(), m_user);
        login->passwordBox()->clear();
        QTest::keyClicks(login->passwordBox(), m_password);
        QTest::keyClick(login->passwordBox(), Qt::Key_Return);
        return;
    }
    // Closed as a user closes it: Esc, the key every window and dialog answers.
    QWidget *target = modal->focusWidget() ? modal->focusWidget() : modal;
    QTest::keyClick(target, Qt::Key_Escape);
    // A dialog that ignores Esc is closed, so the walk goes on and fails on it.
    QPointer<QWidget> guard = modal;
    QTimer::singleShot(1500, this, [this, guard] {
        if (guard && guard->isVisible()) {
            m_modals << QStringLiteral("(Esc did not close %1)").arg(nameOf(guard));
            guard->close();
        }
    });
}

void tst_CommandWalkOnDisplay::logInAs(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
}

bool tst_CommandWalkOnDisplay::allClosed() const
{
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
        if (sub->isVisible()) return false;
    return !m_main->openedWindow(QStringLiteral("frm_About"));
}

void tst_CommandWalkOnDisplay::commands(bool rightsOnly)
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("window");   // as the settings of the moment choose it
    const SettingsRecord &s = AppConfig::values();
    for (const CommandTable::MenuRow &row : CommandTable::menu()) {
        if (row.kind != CommandTable::Kind::Command) continue;
        const QString key = QString::fromLatin1(row.key);
        const CommandTable::Command command = CommandTable::menuCommand(key);
        const QString window = CommandTable::windowFor(command, s);
        if (rightsOnly && !answersToRights(command.action)) continue;
        QTest::addRow("menu %s", row.key) << Route::Menu << key << QString() << command.action << window;
        if (*row.shortcut)
            QTest::addRow("key %s %s", row.shortcut, row.key)
                << Route::Shortcut << key << QString::fromLatin1(row.shortcut) << command.action << window;
    }
    for (const CommandTable::ButtonRow &row : CommandTable::toolBar()) {
        const QString key = QString::fromLatin1(row.key);
        const CommandTable::Command command = CommandTable::toolBarCommand(key);
        if (rightsOnly && !answersToRights(command.action)) continue;
        QTest::addRow("button %s", row.key) << Route::ToolBar << key << QString() << command.action
                                            << CommandTable::windowFor(command, s);
    }
}

void tst_CommandWalkOnDisplay::press(Route route, const QString &key, const QString &shortcut)
{
    switch (route) {
    case Route::Menu: {
        QAction *item = m_main->menuKit()->findItem(key);
        QVERIFY2(item, qPrintable(key));
        QVERIFY(item->isEnabled());
        item->trigger();
        return;
    }
    case Route::ToolBar: {
        QAction *button = m_main->menuKit()->findButton(key);
        QVERIFY2(button, qPrintable(key));
        QWidget *widget = m_main->toolBar()->widgetForAction(button);
        QVERIFY(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        return;
    }
    case Route::Shortcut: {
        QWidget *where = QApplication::focusWidget() ? QApplication::focusWidget() : m_main.get();
        QTest::keySequence(where, QKeySequence(shortcut));
        return;
    }
    }
}

void tst_CommandWalkOnDisplay::shoot(const QString &name)
{
    if (m_shots.isEmpty()) return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void tst_CommandWalkOnDisplay::everyCommandDoesWhatItSays_data() { commands(false); }

void tst_CommandWalkOnDisplay::everyCommandDoesWhatItSays()
{
    QFETCH(Route, route);
    QFETCH(QString, key);
    QFETCH(QString, shortcut);
    QFETCH(Action, action);
    QFETCH(QString, window);
    QVERIFY(allClosed());
    QVERIFY(mainInFront(m_main.get()));
    m_messages.clear();
    m_modals.clear();
    const Deed deed = deedOf(action);
    QMdiArea *mdi = m_main->mdiArea();

    switch (deed) {
    case Deed::Window:
    case Deed::VersionThenWindow: {
        QVERIFY2(!window.isEmpty(), "the settings of these books name a window for every command");
        press(route, key, shortcut);
        QWidget *w = nullptr;
        // Opened and settled with the keyboard inside it, or refused with a word.
        const bool settled = Waits::until([&] {
            w = m_main->openedWindow(window);
            if (deed == Deed::Window && !m_messages.shown().isEmpty()) return true;
            return w && w->isVisible() && (w->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w);
        }, "the window to open with the keyboard inside it, or a word of refusal");
        if (deed == Deed::VersionThenWindow) {
            QCOMPARE(m_messages.shown().size(), 1);
            QVERIFY2(m_messages.lastText().contains(QLatin1String("Product Version : ")), qPrintable(shown()));
            m_messages.clear();
        }
        if (!m_messages.shown().isEmpty()) {
            // Not on these books: it says why and leaves nothing open behind.
            qInfo("%s refuses: %s", qPrintable(window), qPrintable(shown()));
            QTRY_VERIFY2(!m_main->openedWindow(window), qPrintable(window));
            QTRY_VERIFY(allClosed());
            break;
        }
        QVERIFY2(settled, qPrintable(QStringLiteral("%1: nothing opened, nothing said; the keyboard is on %2")
                                         .arg(window, nameOf(QApplication::focusWidget()))));
        // Its books are read once it is on the screen: what that has queued runs first.
        QCoreApplication::processEvents();
        QPointer<QWidget> guard = w;
        QVERIFY2(guard && m_messages.shown().isEmpty(), qPrintable(window + QStringLiteral(" closed: ") + shown()));
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY2(sub, "a window of the work area");
        QCOMPARE(mdi->currentSubWindow(), sub);
        QCOMPARE(QApplication::activeWindow(), m_main.get());
        // A window taller or wider than the work area is cut off: told, for the pictures to show.
        if (!mdi->viewport()->rect().contains(sub->geometry()))
            qWarning("%s reaches out of the work area: %dx%d in %dx%d", qPrintable(window), sub->width(), sub->height(),
                     mdi->viewport()->width(), mdi->viewport()->height());
        if (!kNoDataShown.contains(window))
            QTRY_VERIFY2(showsSomething(w), qPrintable(window + QStringLiteral(" shows nothing")));
        shoot(window);
        QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return !guard; }, 500)) {
            // Its close command, then: the frame's close box, which runs the window's own closing rules.
            qInfo("%s: closed by its close command, Esc does not close it", qPrintable(window));
            sub->close();
            QTRY_VERIFY(!guard);
        }
        QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
        break;
    }
    case Deed::LogOffAndOn:
        press(route, key, shortcut);
        QTRY_COMPARE(m_modals.size(), 1);
        QVERIFY(!LoginManager::instance().LoginCancelled());
        QTRY_COMPARE(LoginManager::instance().CurrentEmployeeCode(), m_admin);
        QCOMPARE(m_main->windowTitle(), frm_Main::captionFor(m_admin));
        QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
        break;
    case Deed::AsksToExit:
        m_messages.answer(QMessageBox::No);
        press(route, key, shortcut);
        QTRY_COMPARE(m_messages.lastText(), QStringLiteral("Are You Sure You Want to Exit....."));
        QCOMPARE(m_messages.shown().size(), 1);
        QVERIFY(m_main->isVisible());
        break;
    case Deed::Arranges: {
        QWidget *first = m_main->openWindow(QStringLiteral("frm_RegionInfo"));
        QWidget *second = m_main->openWindow(QStringLiteral("frm_AreaInfo"));
        QVERIFY(first && second);
        QMdiSubWindow *a = qobject_cast<QMdiSubWindow *>(first->parentWidget());
        QMdiSubWindow *b = qobject_cast<QMdiSubWindow *>(second->parentWidget());
        QTRY_VERIFY(second->isAncestorOf(QApplication::focusWidget()));
        press(route, key, shortcut);
        const QRect area = mdi->viewport()->rect();
        if (action == Action::TileHorizontal)
            QTRY_VERIFY(a->width() == area.width() && b->width() == area.width() && a->y() != b->y());
        else if (action == Action::TileVertical)
            QTRY_VERIFY(a->height() == area.height() && b->height() == area.height() && a->x() != b->x());
        else
            QTRY_VERIFY(a->pos() != b->pos() && a->pos().x() < b->pos().x());
        QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
        mdi->closeAllSubWindows();
        QTRY_VERIFY(allClosed());
        break;
    }
    case Deed::ModalDialog:
        press(route, key, shortcut);
        QTRY_COMPARE(m_modals.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(!m_modals.first().startsWith('('), qPrintable(m_modals.join(' ')));
        QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
        break;
    case Deed::AboutWindow: {
        press(route, key, shortcut);
        QWidget *about = nullptr;
        QTRY_VERIFY((about = m_main->openedWindow(QStringLiteral("frm_About"))) && about->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), about);
        shoot(QStringLiteral("frm_About"));
        QPointer<QWidget> guard = about;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : about, Qt::Key_Escape);
        QTRY_VERIFY2(!guard || !guard->isVisible(), "Esc closes the about window");
        QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
        break;
    }
    case Deed::TogglesToolBar: {
        const bool before = m_main->toolBar()->isVisible();
        press(route, key, shortcut);
        QTRY_COMPARE(m_main->toolBar()->isVisible(), !before);
        QCOMPARE(UserOptions::value(QStringLiteral("ShowMyToolBar")), before ? QStringLiteral("0") : QStringLiteral("1"));
        // Shown again for the buttons' turn.
        m_main->setToolBarShown(true);
        break;
    }
    }
    QTRY_VERIFY(allClosed());
    QVERIFY2(m_modals.isEmpty() || deed == Deed::LogOffAndOn || deed == Deed::ModalDialog, qPrintable(m_modals.join(' ')));
}

void tst_CommandWalkOnDisplay::aUserWithoutRightsOpensNothing_data() { commands(true); }

void tst_CommandWalkOnDisplay::aUserWithoutRightsOpensNothing()
{
    QFETCH(Route, route);
    QFETCH(QString, key);
    QFETCH(QString, shortcut);
    QFETCH(Action, action);
    LoginManager &login = LoginManager::instance();
    if (login.CurrentEmployeeCode() != kClerk) {
        // The clerk takes the workstation over through the menu's own log-off.
        logInAs(QString::number(kClerk), QStringLiteral("clerk"));
        m_modals.clear();
        m_main->menuKit()->findItem(QStringLiteral("mnuGeneral_Logoff"))->trigger();
        QTRY_COMPARE(login.CurrentEmployeeCode(), kClerk);
        QVERIFY(!login.currentUserIsAdministrator());
    }
    const bool managesUsers = action == Action::GroupsWindow || action == Action::UsersWindow;
    QVERIFY(allClosed());
    QVERIFY(mainInFront(m_main.get()));
    m_messages.clear();
    m_modals.clear();
    press(route, key, shortcut);
    QTRY_COMPARE(m_messages.shown().size(), 1);
    QCOMPARE(m_messages.lastText(), managesUsers ? kAdminOnly : kNoRight);
    QVERIFY(allClosed());
    QVERIFY2(m_modals.isEmpty(), qPrintable(m_modals.join(' ')));
}

QTEST_MAIN(tst_CommandWalkOnDisplay)
#include "tst_CommandWalkOnDisplay.moc"
