#pragma once
// The frame every window of the program opens in: the menu, the tool bar,
// the status bar with the day's date, and the work area. On its first
// activation it loads the settings, trims the menu, names the user in its
// caption and, on books without an accounting session, opens the session
// window so that the first session can be made.

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <functional>

class CommandDispatcher;
class MenuKit;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QToolBar;

class frm_Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit frm_Main(QWidget *parent = nullptr);
    ~frm_Main() override;

    // The one main window of the run (nullptr before it exists).
    static frm_Main *instance();

    QMdiArea *mdiArea() const { return m_mdi; }
    QToolBar *toolBar() const { return m_toolbar; }
    // The menu and tool bar with the program's keys, built from the command table.
    MenuKit *menuKit() const { return m_kit; }
    CommandDispatcher *dispatcher() const { return m_dispatcher; }
    QLabel *statusPanel(int index) const;   // 1 or 2
    bool firstActivationDone() const { return m_firstActivationDone; }

    // Opens the registered window once (inside the work area, or top level),
    // bringing an open one forward instead of loading it again. nullptr when
    // no window is registered under the name.
    QWidget *openWindow(const QString &windowName, bool topLevel = false);
    QWidget *openedWindow(const QString &windowName) const;

    // The database backup run at every normal exit (wired by the program).
    void setBackupRoutine(std::function<bool(const QString &databaseName)> backup);

    // The main caption for an employee: name * version * component text * contact *.
    static QString captionFor(int employeeCode);
    static QString versionText();
    static QString creditText();

    void runFirstActivation();
    void ApplyBackDateMenuRule();
    void LogOff();
    void ShutDown();
    // The system ends the program: each open window goes as it stands, an
    // entry being typed is dropped unsaved, and the steps of Shut Down run
    // without its questions and without the backup, which asks and takes the
    // time a shut-down does not give. Called outside every event loop.
    void endForTheSystem();
    void setToolBarShown(bool shown);
    // The Window menu's tool-bar command: show or hide it and remember the choice.
    void toggleToolBar();
    // The printer chosen here is used by every later print (a per-user option).
    void SelectDefaultPrinter();
    static QString defaultPrinterName();
    // Horizontal: the windows one above the other; vertical: side by side.
    void tileChildWindows(Qt::Orientation orientation);

signals:
    // The program is to end now (the exit steps, when due, have run).
    void programEnds();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void exitSteps();
    // False when an open window refused to close.
    bool closeChildWindows();
    void stepAsideFromWindowsBelow(QMdiSubWindow *sub);
    void restoreUsersSize();
    void rememberUsersSize();
    void keepKeysInFront();
public:
    // The open windows at the end of the Window menu (filled when it opens).
    void fillWindowList(QMenu *menu);
private:
    void buildMenu();

    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolbar = nullptr;
    MenuKit *m_kit = nullptr;
    CommandDispatcher *m_dispatcher = nullptr;
    QLabel *m_panel1 = nullptr;
    QLabel *m_panel2 = nullptr;
    bool m_firstActivationDone = false;
    bool m_shuttingDown = false;
    bool m_keysQueued = false;
    QHash<QString, QPointer<QWidget>> m_open;
    std::function<bool(const QString &)> m_backup;
};
