#include "frm_Main.h"

#include "FocusLook.h"
#include "LockWaitNotice.h"
#include "EnterPressesButtons.h"
#include "TextBoxRules.h"

#include "AppConfig.h"
#include "CenterInMdi.h"
#include "CommandDispatcher.h"
#include "CommandTable.h"
#include "RightsObjectBuilder.h"
#include "ScalarLookups.h"
#include "TemporaryFiles.h"
#include "core/SystemDates.h"
#include "platform/db/DbConnection.h"
#include "platform/login/LoginManager.h"
#include "platform/login/RightsStore.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/UserOptions.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSqlQuery>
#include <QStatusBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#ifndef RAVENBOOK_VERSION
#define RAVENBOOK_VERSION "1.0.0"
#endif

namespace {
frm_Main *g_instance = nullptr;
const char *kCredit = "Ravenbook - accounts and inventory";
const char *kContact = "support: your Ravenbook dealer";

bool ProgramFileExists(const QString &name)
{
    const QFileInfo fi(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    return fi.exists() && fi.isFile() && fi.size() > 0;
}
} // namespace

frm_Main::frm_Main(QWidget *parent)
    : QMainWindow(parent)
{
    g_instance = this;
    // Every text box of every window the program opens keeps the text rules.
    TextBoxRules::install();
    // Enter on a button that has the keyboard presses it.
    EnterPressesButtons::install();
    // The box that has the keyboard is seen on every window.
    FocusLook::install();
    // A save that waits for another workstation's says so.
    LockWaitNotice::install();
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(QStringLiteral(" Ledgerwick Accounts & Inventory Management System"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    // A window that closes hands the front to the one that was in front
    // before it (the trial balance the chart was opened over), not to the
    // next one opened.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdi);
    menuBar()->setObjectName(QStringLiteral("SmartMenu"));

    m_toolbar = addToolBar(QStringLiteral("Tools"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->hide();
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildMenu();

    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    m_panel1 = new QLabel(QString::fromLatin1(kCredit), this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel2 = new QLabel(SystemDates::statusBarText(SystemDates::today()), this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    statusBar()->addWidget(m_panel1, 1);
    statusBar()->addPermanentWidget(m_panel2);

    if (ProgramFileExists(QStringLiteral("main.jpg"))) {
        const QPixmap picture(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("main.jpg")));
        if (!picture.isNull()) m_mdi->setBackground(QBrush(picture));
    } else {
        m_mdi->setBackground(QBrush(QColor(0x2b, 0x4a, 0x6b)));
    }
    restoreUsersSize();
    // The window in front has the keyboard: after another one closes, after
    // the Window menu or a preview, and whenever the focus was lost or left
    // for a window behind it.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { keepKeysInFront(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        QMdiSubWindow *front = m_mdi->currentSubWindow();
        const bool behind = front && (now == m_mdi || m_mdi->isAncestorOf(now)) && now != front && !front->isAncestorOf(now);
        if (!now || (behind && QApplication::mouseButtons() == Qt::NoButton))
            keepKeysInFront();
    });
}

void frm_Main::restoreUsersSize()
{
    // The size the user left the window in; the first time, the whole work
    // area of the screen, so that the entry windows are seen whole.
    const QByteArray saved = QByteArray::fromBase64(UserOptions::value(QStringLiteral("MainWindowGeometry")).toLatin1());
    if (!saved.isEmpty() && restoreGeometry(saved)) return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frm_Main::rememberUsersSize()
{
    UserOptions::setValue(QStringLiteral("MainWindowGeometry"), QString::fromLatin1(saveGeometry().toBase64()));
}

void frm_Main::keepKeysInFront()
{
    if (m_keysQueued) return;
    m_keysQueued = true;
    // Once the work area has settled (a closing window gone, a menu shut).
    QTimer::singleShot(0, this, [this] {
        m_keysQueued = false;
        if (!isActiveWindow() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
        QMdiSubWindow *front = m_mdi->currentSubWindow();
        if (!front || !front->isVisible() || front->isMinimized()) return;
        QWidget *now = QApplication::focusWidget();
        if (now && (front->isAncestorOf(now) || now == front)) return;
        // The menu bar or the tool bar may have it while the user works them.
        if (now && !m_mdi->isAncestorOf(now) && now != m_mdi) return;
        QWidget *content = front->widget();
        QWidget *last = content ? content->focusWidget() : nullptr;
        const auto takes = [front](QWidget *w) {
            return w && front->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
        };
        if (!takes(last)) {
            last = nullptr;
            // The first control of the window in its tab order.
            for (QWidget *w = content ? content->nextInFocusChain() : nullptr; w && w != content; w = w->nextInFocusChain())
                if (takes(w)) {
                    last = w;
                    break;
                }
        }
        if (last) last->setFocus(Qt::OtherFocusReason);
        else front->setFocus(Qt::OtherFocusReason);
    });
}

frm_Main::~frm_Main()
{
    if (g_instance == this) g_instance = nullptr;
}

frm_Main *frm_Main::instance()
{
    return g_instance;
}

QLabel *frm_Main::statusPanel(int index) const
{
    return index == 1 ? m_panel1 : m_panel2;
}

QString frm_Main::versionText()
{
    // Plain whole numbers joined by points: major.minor.revision.
    const QStringList parts = QString::fromLatin1(RAVENBOOK_VERSION).split(QLatin1Char('.'));
    QStringList out;
    for (int i = 0; i < 3; ++i) out << QString::number(i < parts.size() ? parts.at(i).toInt() : 0);
    return out.join(QLatin1Char('.'));
}

QString frm_Main::creditText()
{
    return QString::fromLatin1(kCredit);
}

void frm_Main::buildMenu()
{
    m_kit = new MenuKit(menuBar(), m_toolbar, this);
    m_dispatcher = new CommandDispatcher(this);
    using CommandTable::Kind;
    // The rows stand in menu order; a row of depth d belongs to the last heading of depth d - 1.
    QList<QMenu *> open;
    for (const CommandTable::MenuRow &row : CommandTable::menu()) {
        const QString key = QString::fromLatin1(row.key);
        const QString caption = QString::fromLatin1(row.caption);
        const MenuKit::Look look{row.bold, row.highlight};
        open.resize(row.depth);
        QMenu *parent = row.depth > 0 ? open.at(row.depth - 1) : nullptr;
        switch (row.kind) {
        case Kind::TopMenu:
            open.append(m_kit->addTopMenu(key, caption, look));
            break;
        case Kind::Submenu:
            open.append(m_kit->addSubmenu(parent, key, caption, look));
            break;
        case Kind::Command:
            if (QAction *item = m_kit->addCommand(parent, key, caption, QString::fromLatin1(row.shortcut), look);
                item && CommandTable::isEveryUsers(CommandTable::menuCommand(key).action))
                item->setProperty(RightsStore::kEveryUsersRight, true);
            break;
        case Kind::Separator:
            m_kit->addSeparator(parent, key);
            break;
        }
    }
    for (const CommandTable::ButtonRow &row : CommandTable::toolBar())
        m_kit->addButton(QString::fromLatin1(row.key), QString::fromLatin1(row.caption),
                         QString::fromLatin1(row.description), QString::fromLatin1(row.toolTip));
    connect(m_kit, &MenuKit::menuClicked, m_dispatcher, &CommandDispatcher::DispatchMenuCommand);
    // The Window menu ends with the list of the open windows, as of the moment it opens.
    if (QMenu *windowMenu = m_kit->findMenu(QStringLiteral("mnuwin")))
        connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { fillWindowList(windowMenu); });
    // Windows put into the work area by other roads give up the menu's shortcuts as well.
    connect(m_mdi, &QMdiArea::subWindowActivated, m_kit, [this](QMdiSubWindow *sub) { m_kit->yieldShortcutsOf(sub); });
    connect(m_kit, &MenuKit::buttonClicked, m_dispatcher, &CommandDispatcher::DispatchToolbarCommand);
}

QString frm_Main::captionFor(int employeeCode)
{
    QString name;
    try {
        if (DbConnection::current()) name = GetEmployeeName(employeeCode);
    } catch (const DbError &) {
    }
    return name + QStringLiteral(" * ") + versionText() + QStringLiteral(" * ")
           + LoginManager::instance().CaptionText() + QStringLiteral(" * ") + QString::fromLatin1(kContact)
           + QStringLiteral(" * ");
}

void frm_Main::setBackupRoutine(std::function<bool(const QString &)> backup)
{
    m_backup = std::move(backup);
}

QWidget *frm_Main::openedWindow(const QString &windowName) const
{
    const auto it = m_open.constFind(windowName);
    return it == m_open.constEnd() ? nullptr : it->data();
}

QWidget *frm_Main::openWindow(const QString &windowName, bool topLevel)
{
    if (QWidget *open = openedWindow(windowName)) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget())) {
            m_mdi->setActiveSubWindow(sub);
            sub->raise();
        } else {
            open->raise();
            open->activateWindow();
        }
        return open;
    }
    QWidget *w = WindowRegistry::instance().create(windowName, nullptr);
    if (!w) return nullptr;
    m_open.insert(windowName, w);
    if (topLevel) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        CenterInMdi(w, nullptr);
    } else {
        QMdiSubWindow *sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        m_kit->yieldShortcutsOf(sub);
        sub->installEventFilter(this);
        // A window that closes itself (its Ok or Cancel) takes its frame with it.
        connect(w, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The frame takes the window's own size plus its title bar and borders.
        const QSize content = w->sizeHint().expandedTo(w->size());
        const QSize frame = (sub->sizeHint() - w->sizeHint()).expandedTo(QSize(0, 0));
        sub->resize((content + frame).boundedTo(m_mdi->viewport()->size()));
        w->show();
        CenterInMdi(w, this);
        stepAsideFromWindowsBelow(sub);
    }
    return w;
}

void frm_Main::stepAsideFromWindowsBelow(QMdiSubWindow *sub)
{
    // Two windows of one size would be centred on the very same spot, the new
    // one hiding the other entirely: it moves down and right by a title bar
    // until it covers no window's corner exactly.
    const int step = qMax(16, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
    for (int tries = 0; tries < 20; ++tries) {
        bool covers = false;
        for (QMdiSubWindow *other : m_mdi->subWindowList())
            if (other != sub && other->isVisible() && other->pos() == sub->pos()) covers = true;
        if (!covers) return;
        sub->move(sub->pos() + QPoint(step, step));
    }
}

void frm_Main::fillWindowList(QMenu *menu)
{
    for (QAction *a : menu->actions())
        if (MenuKit::isWindowListItem(a)) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    MenuKit::markAsWindowListItem(menu->addSeparator());
    int n = 0;
    for (QMdiSubWindow *sub : windows) {
        const QString title = sub->windowTitle().trimmed().isEmpty() && sub->widget()
                                  ? sub->widget()->windowTitle().trimmed()
                                  : sub->windowTitle().trimmed();
        ++n;
        QAction *a = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title) : QStringLiteral("%1 %2").arg(n).arg(title));
        MenuKit::markAsWindowListItem(a);
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->currentSubWindow());
        QPointer<QMdiSubWindow> target = sub;
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            m_mdi->setActiveSubWindow(target);
        });
    }
}

bool frm_Main::eventFilter(QObject *watched, QEvent *event)
{
    // When the frame becomes active again (after a message box, say), only the
    // window in front hears of it: one behind that took the focus on activation
    // would jump forward over the window the user was working in.
    if (event->type() == QEvent::WindowActivate) {
        auto *sub = qobject_cast<QMdiSubWindow *>(watched);
        if (sub && sub->mdiArea() == m_mdi && sub != m_mdi->currentSubWindow()) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frm_Main::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_firstActivationDone) {
        const bool handled = QMainWindow::event(event);
        runFirstActivation();
        return handled;
    }
    // Back from a message or a dialog (a window's own question as it closed):
    // the window in front takes the keyboard, which nothing had while the
    // dialog was up.
    if (event->type() == QEvent::WindowActivate) {
        const bool handled = QMainWindow::event(event);
        keepKeysInFront();
        return handled;
    }
    return QMainWindow::event(event);
}

void frm_Main::runFirstActivation()
{
    if (m_firstActivationDone) return;
    // Set at once: the session window opened below activates the frame again.
    m_firstActivationDone = true;
    try {
        AppConfig::LoadAppConfig();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The settings could not be loaded: %1").arg(e.message()));
    }
    // New books: the rights objects come from the whole menu, before it is trimmed.
    try {
        if (DbConnection *db = DbConnection::current()) RightsObjectBuilder::seedIfEmpty(*db, m_kit->walk());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The rights objects could not be created: %1").arg(e.message()));
    }
    ApplyBackDateMenuRule();
    setWindowTitle(captionFor(LoginManager::instance().CurrentEmployeeCode()));
    setToolBarShown(UserOptions::value(QStringLiteral("ShowMyToolBar"), QStringLiteral("0")).toInt() != 0);
    QCoreApplication::processEvents();
    bool noSession = false;
    try {
        noSession = !DbConnection::current()->exists(QStringLiteral("SELECT 1 FROM SessionInfo"));
    } catch (const DbError &) {
    }
    if (noSession) openWindow(QStringLiteral("FrmSessionClosing"), true);
}

void frm_Main::setToolBarShown(bool shown)
{
    m_toolbar->setVisible(shown);
}

void frm_Main::toggleToolBar()
{
    const bool show = !m_toolbar->isVisible();
    setToolBarShown(show);
    UserOptions::setValue(QStringLiteral("ShowMyToolBar"), show ? QStringLiteral("1") : QStringLiteral("0"));
}

QString frm_Main::defaultPrinterName()
{
    return ReportRun::printOutPrinterName();
}

void frm_Main::SelectDefaultPrinter()
{
    QPrinter printer;
    if (!defaultPrinterName().isEmpty()) printer.setPrinterName(defaultPrinterName());
    QPrintDialog dialog(&printer, this);
    // Cancel changes nothing and reports nothing. The choice is the user's own
    // and holds for every later print, in this run and the next.
    if (dialog.exec() == QDialog::Accepted) ReportRun::setChosenPrinter(printer.printerName());
}

void frm_Main::tileChildWindows(Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (w->isVisible() && !w->isMinimized()) windows.append(w);
    if (windows.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows.at(i);
        if (w->isMaximized()) w->showNormal();
        if (orientation == Qt::Horizontal) {
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), h);
        } else {
            const int wd = area.width() / n;
            w->setGeometry(i * wd, 0, wd, area.height());
        }
    }
}

void frm_Main::ApplyBackDateMenuRule()
{
    if (AppConfig::values().ModifyBackDateVouchers) return;
    // Once gone, the items stay gone for the run; a second call finds nothing to take.
    const QList<QMenu *> submenus = menuBar()->findChildren<QMenu *>(QStringLiteral("mnuSystemTransferoptions"));
    for (QMenu *submenu : submenus) {
        for (const char *key : {"mnuBackDateVouchersLine", "mnuModifyBackDateVouchers"}) {
            const QList<QAction *> actions = submenu->actions();
            for (QAction *a : actions) {
                if (a->objectName() == QLatin1String(key)) {
                    submenu->removeAction(a);
                    a->setShortcut(QKeySequence());
                    a->deleteLater();
                    break;
                }
            }
        }
    }
}

void frm_Main::LogOff()
{
    // A window keeps the rights and the employee code of the user who opened
    // it: none is handed on to the next user. Each closes by its own rules; an
    // entry still being typed stops the log-off, and the user stays logged in.
    if (!closeChildWindows()) return;
    LoginManager &login = LoginManager::instance();
    if (!login.ConnectServer()) {
        MessageService::instance().show(this, QStringLiteral("Connection Cann't Established with the DB Server\n%1").arg(login.lastError()), {},
                                        MessageService::Icon::None, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    login.ReLogin = true;
    if (QDialog *form = login.LoginForm()) form->exec();
    setWindowTitle(captionFor(login.CurrentEmployeeCode()));
    if (login.LoginCancelled()) {
        // A cancelled repeated log-in ends the program at once, without the exit steps.
        rememberUsersSize();
        m_shuttingDown = true;
        emit programEnds();
        return;
    }
    // The log-in window stands apart from the frame: when it closes, the
    // keyboard comes back to the frame, as after any window that closes,
    // whatever the window manager chose to bring to the front meanwhile.
    raise();
    activateWindow();
    try {
        AppConfig::LoadAppConfig();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The settings could not be loaded: %1").arg(e.message()));
    }
    ApplyBackDateMenuRule();
}

void frm_Main::exitSteps()
{
    TemporaryFiles::RemoveTemporaryFiles();
    if (m_backup && DbConnection::current()) m_backup(DbConnection::current()->databaseName());
}

bool frm_Main::closeChildWindows()
{
    // Each open window closes by its own rules; one with an entry still being
    // typed refuses, and the exit stops there rather than lose the entry.
    m_mdi->closeAllSubWindows();
    return m_mdi->subWindowList().isEmpty();
}

void frm_Main::ShutDown()
{
    if (!MessageService::instance().askYesNo(this, QStringLiteral("Are You Sure You Want to Exit....."),
                                             QStringLiteral("Exit Confirmation"), QMessageBox::No))
        return;
    // Asked first, so that No leaves every window as it was; an entry still
    // being typed then stops the shut-down, as it stops closing the frame.
    if (!closeChildWindows()) return;
    rememberUsersSize();
    exitSteps();
    m_shuttingDown = true;
    emit programEnds();
}

void frm_Main::endForTheSystem()
{
    m_shuttingDown = true;
    const QList<QMdiSubWindow *> open = m_mdi->subWindowList();
    for (QMdiSubWindow *w : open) delete w;
    rememberUsersSize();
    TemporaryFiles::RemoveTemporaryFiles();
}

void frm_Main::closeEvent(QCloseEvent *event)
{
    if (m_shuttingDown) {
        event->accept();
        return;
    }
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    if (!MessageService::instance().askYesNo(this, QStringLiteral("Are You Sure You Want To Exit....."),
                                             QStringLiteral("Exit Confirmation"), QMessageBox::No)) {
        event->ignore();
        return;
    }
    rememberUsersSize();
    exitSteps();
    m_shuttingDown = true;
    event->accept();
    emit programEnds();
}
