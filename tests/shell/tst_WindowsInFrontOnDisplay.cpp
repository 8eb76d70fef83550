// The main window on a real X display, with a window manager as on a desktop.
// Whichever road brings a window to the front (another one closed, the Window
// menu, a preview closed), that window has the keyboard, on the control it
// last had, and its Alt keys are its own. The main window opens over the
// screen's work area and comes back at the size the user left it.
#include "TestBooks.h"
#include "MainWindowOnDisplay.h"
#include "ReportFixtures.h"
#include "core/SystemDates.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/frm_Main.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
const QStringList kWindows = {QStringLiteral("frm_HirearichalChartofAccounts"), QStringLiteral("frm_RegionInfo"),
                               QStringLiteral("frm_AreaInfo")};

QLineEdit *titleOf(QWidget *w) { return w->findChild<QLineEdit *>(QStringLiteral("txt_Title")); }

// An entry window of two text boxes and a button with an Alt key, which counts its presses.
QWidget *entryWindow(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    for (const char *name : {"txt_Code", "txt_Title"}) {
        auto *box = new QLineEdit(w);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
    }
    titleOf(w)->setText(QStringLiteral("GENERAL"));
    auto *go = new QPushButton(QStringLiteral("&Keep"), w);
    go->setObjectName(QStringLiteral("cmd_Keep"));
    QObject::connect(go, &QPushButton::clicked, w, [w] { w->setProperty("presses", w->property("presses").toInt() + 1); });
    layout->addWidget(go);
    w->resize(360, 160);
    return w;
}

int pressesOf(QWidget *w) { return w->property("presses").toInt(); }
QString nameOf(QWidget *w) { return w ? w->objectName() : QStringLiteral("(nothing)"); }

// Alt+K typed where the keyboard is.
void altK() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier); }
} // namespace

class tst_WindowsInFrontOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theWindowInFrontHasTheKeys();
    void opensOverTheWorkAreaAndKeepsTheUsersSize();

private:
    std::unique_ptr<frm_Main> openMain();
    ScriptedMessages m_messages;
};

void tst_WindowsInFrontOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    SystemDates::pinToday(QDate(2026, 12, 15));
    ReportFixtures::useBuildLibrary();
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    QVERIFY(login.logIn(QStringLiteral("1"), QStringLiteral("pw")));
    DbConnection::current()->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                                  "VALUES (1, '2026 - 2027', ?, ?, 1)", {QDate(2026, 7, 1), QDate(2027, 6, 30)});
    for (const QString &name : kWindows) WindowRegistry::instance().add(name, &entryWindow);
}

void tst_WindowsInFrontOnDisplay::cleanupTestCase()
{
    for (const QString &name : kWindows) WindowRegistry::instance().remove(name);
    LoginManager::instance().reset();
}


std::unique_ptr<frm_Main> tst_WindowsInFrontOnDisplay::openMain()
{
    AppConfig::resetToUnloaded();
    m_messages.clear();
    return MainWindowOnDisplay::shown();
}

void tst_WindowsInFrontOnDisplay::theWindowInFrontHasTheKeys()
{
    UserOptions::remove(QStringLiteral("MainWindowGeometry"));
    std::unique_ptr<frm_Main> main = openMain();
    QVERIFY(main);
    QWidget *regions = main->openWindow(QStringLiteral("frm_RegionInfo"));
    titleOf(regions)->setFocus();
    QTRY_VERIFY(titleOf(regions)->hasFocus());

    // Another window opened over it and closed again: the regions have the keys back.
    QWidget *areas = main->openWindow(QStringLiteral("frm_AreaInfo"));
    QTRY_VERIFY(areas->isAncestorOf(QApplication::focusWidget()));
    main->mdiArea()->currentSubWindow()->close();
    QTRY_VERIFY2(titleOf(regions)->hasFocus(), qPrintable(nameOf(QApplication::focusWidget())));
    altK();
    QTRY_COMPARE(pressesOf(regions), 1);

    // Chosen from the Window menu while another is in front.
    areas = main->openWindow(QStringLiteral("frm_AreaInfo"));
    titleOf(areas)->setFocus();
    QTRY_VERIFY(titleOf(areas)->hasFocus());
    QMenu *windowMenu = main->menuKit()->findMenu(QStringLiteral("mnuwin"));
    QVERIFY(windowMenu);
    main->menuBar()->setActiveAction(windowMenu->menuAction());
    QTRY_VERIFY(windowMenu->isVisible());
    QTest::keyClick(windowMenu, Qt::Key_1);   // the first window opened: the regions
    QTRY_VERIFY(!windowMenu->isVisible());
    QTRY_COMPARE(main->mdiArea()->currentSubWindow()->widget(), regions);
    QTRY_VERIFY2(titleOf(regions)->hasFocus(), qPrintable(nameOf(QApplication::focusWidget())));
    altK();
    QTRY_COMPARE(pressesOf(regions), 2);
    QCOMPARE(pressesOf(areas), 0);

    // A preview opened from it and closed by Esc.
    frm_ReportViewer *viewer = frm_ReportViewer::preview(ReportFixtures::accountLedger(), regions);
    QVERIFY(viewer);
    QTRY_VERIFY(viewer->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == viewer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(main->mdiArea()->currentSubWindow() && main->mdiArea()->currentSubWindow()->widget() == regions);
    QTRY_VERIFY2(titleOf(regions)->hasFocus(), qPrintable(nameOf(QApplication::focusWidget())));
    altK();
    QTRY_COMPARE(pressesOf(regions), 3);
    QCOMPARE(pressesOf(areas), 0);
}

void tst_WindowsInFrontOnDisplay::opensOverTheWorkAreaAndKeepsTheUsersSize()
{
    UserOptions::remove(QStringLiteral("MainWindowGeometry"));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    {
        std::unique_ptr<frm_Main> main = openMain();
        QVERIFY(main);
        // The first time: the whole work area, so that the entry windows are seen whole.
        QTRY_VERIFY(main->isMaximized());
        QTRY_VERIFY2(main->frameGeometry().width() >= work.width() - 2, qPrintable(QString::number(main->frameGeometry().width())));
        // The user makes it smaller and leaves.
        main->showNormal();
        QTRY_VERIFY(!main->isMaximized());
        main->resize(900, 600);
        QTRY_COMPARE(main->size(), QSize(900, 600));
        m_messages.answer(QMessageBox::Yes);
        main->close();
        QCOMPARE(m_messages.lastText(), QStringLiteral("Are You Sure You Want To Exit....."));
    }
    std::unique_ptr<frm_Main> again = openMain();
    QVERIFY(again);
    QVERIFY(!again->isMaximized());
    QTRY_COMPARE(again->size(), QSize(900, 600));
}

QTEST_MAIN(tst_WindowsInFrontOnDisplay)
#include "tst_WindowsInFrontOnDisplay.moc"
