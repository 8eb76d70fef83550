// On a real X display a text box takes Ctrl+E for itself (end of line) and a
// work-area frame has a Ctrl+W close of its own; the menu's shortcuts must
// still reach their commands from anywhere in the main window. Every top menu
// has an Alt letter of its own, and a key that the window in front answers
// itself (its button's Alt letter, the viewer's Ctrl+P) is that window's.
#include "ActiveOnDisplay.h"
#include "ReportFixtures.h"
#include "TestBooks.h"
#include "platform/report/ReportPrintCapture.h"
#include "platform/report/ReportView.h"
#include "platform/ui/MenuKit.h"
#include "shell/frm_ReportViewer.h"
#include "core/SystemDates.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
const QStringList kWindows = {QStringLiteral("frm_HirearichalChartofAccounts"), QStringLiteral("frm_RegionInfo"),
                              QStringLiteral("frm_BarCodePrint"), QStringLiteral("frm_ProductLastSales"),
                              QStringLiteral("frm_PayablesInfo")};

// What Qt says of a key that two shortcuts claim.
QStringList g_ambiguous;
void noteAmbiguous(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.contains(QLatin1String("Ambiguous"))) g_ambiguous << text;
}

// A settings-like window whose own keys are menu keys too: Alt+B on a
// button, Alt+R on a shortcut of its own, Alt+A on a button.
QWidget *accountsWindow(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    auto *box = new QLineEdit(w);
    box->setObjectName(QStringLiteral("txt_CashAccount"));
    layout->addWidget(box);
    auto *banks = new QPushButton(QStringLiteral("&Banks A/c"), w);
    banks->setObjectName(QStringLiteral("cmd_Banks"));
    layout->addWidget(banks);
    auto *apply = new QPushButton(QStringLiteral("&Apply"), w);
    apply->setObjectName(QStringLiteral("cmd_Apply"));
    layout->addWidget(apply);
    auto *revert = new QShortcut(QKeySequence(QStringLiteral("Alt+R")), w);
    revert->setObjectName(QStringLiteral("sc_Revert"));
    w->resize(320, 160);
    return w;
}

// An entry window with one text box.
QWidget *entryWindow(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    auto *box = new QLineEdit(w);
    box->setObjectName(QStringLiteral("txt_Title"));
    box->setText(QStringLiteral("GENERAL"));
    layout->addWidget(box);
    w->resize(320, 120);
    return w;
}
} // namespace

class tst_ShortcutsOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void shortcutsReachTheirCommandsFromAnyWindow();
    void everyTopMenuHasAnAltLetterOfItsOwn();
    void theWindowInFrontKeepsItsOwnKeys();
    void viewerPrintsAndExportsFromTheKeyboard();
};

void tst_ShortcutsOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    SystemDates::pinToday(QDate(2026, 12, 15));
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    QVERIFY(login.logIn(QStringLiteral("1"), QStringLiteral("pw")));
    DbConnection::current()->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                                  "VALUES (1, '2026 - 2027', ?, ?, 1)", {QDate(2026, 7, 1), QDate(2027, 6, 30)});
    for (const QString &name : kWindows) WindowRegistry::instance().add(name, &entryWindow);
    WindowRegistry::instance().add(QStringLiteral("frm_ApplicationConfiguration"), &accountsWindow);
    ReportFixtures::useBuildLibrary();
}

void tst_ShortcutsOnDisplay::cleanupTestCase()
{
    for (const QString &name : kWindows) WindowRegistry::instance().remove(name);
    WindowRegistry::instance().remove(QStringLiteral("frm_ApplicationConfiguration"));
    LoginManager::instance().reset();
}

void tst_ShortcutsOnDisplay::shortcutsReachTheirCommandsFromAnyWindow()
{
    AppConfig::resetToUnloaded();
    ScriptedMessages messages;
    frm_Main main;
    main.setBackupRoutine([](const QString &) { return true; });
    QVERIFY(Waits::shownActive(&main));
    main.runFirstActivation();

    QWidget *regions = main.openWindow(QStringLiteral("frm_RegionInfo"));
    QVERIFY(regions);
    auto *box = regions->findChild<QLineEdit *>(QStringLiteral("txt_Title"));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    // Ctrl+E typed in a text box opens the chart of accounts; the box keeps its text.
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(main.openedWindow(QStringLiteral("frm_HirearichalChartofAccounts")));
    QCOMPARE(box->text(), QStringLiteral("GENERAL"));

    // Ctrl+W in a child window is Shut Down: it asks, and No keeps everything open.
    QWidget *chart = main.openedWindow(QStringLiteral("frm_HirearichalChartofAccounts"));
    chart->setFocus();
    QSignalSpy ends(&main, &frm_Main::programEnds);
    messages.answer(QMessageBox::No);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : chart, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are You Sure You Want to Exit.....")});
    QCOMPARE(ends.count(), 0);
    QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
}

namespace {
struct ShownMain
{
    ScriptedMessages messages;
    frm_Main main;
    bool shown()
    {
        AppConfig::resetToUnloaded();
        main.setBackupRoutine([](const QString &) { return true; });
        if (!Waits::shownActive(&main)) return false;
        main.runFirstActivation();
        return true;
    }
};
} // namespace

void tst_ShortcutsOnDisplay::everyTopMenuHasAnAltLetterOfItsOwn()
{
    ShownMain m;
    QVERIFY(m.shown());
    QStringList letters;
    for (QAction *top : m.main.menuBar()->actions()) {
        const QKeySequence alt = QKeySequence::mnemonic(top->text());
        QVERIFY2(!alt.isEmpty(), qPrintable(top->text()));
        QVERIFY2(!letters.contains(alt.toString()), qPrintable(top->text()));
        // Alt+B and Alt+R are commands' shortcuts: no menu takes them.
        QVERIFY2(!m.main.menuKit()->isMenuShortcut(alt), qPrintable(top->text()));
        letters << alt.toString();
    }
    QCOMPARE(letters.size(), 7);

    // Alt+I opens "Inventory" from the work area; Esc closes it again.
    QMenu *inventory = m.main.menuKit()->findMenu(QStringLiteral("mnuInvSystem"));
    QTest::keyClick(m.main.mdiArea(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(inventory->isVisible());
    QTest::keyClick(inventory, Qt::Key_Escape);
    QTRY_VERIFY(!inventory->isVisible());
}

void tst_ShortcutsOnDisplay::theWindowInFrontKeepsItsOwnKeys()
{
    ShownMain m;
    QVERIFY(m.shown());
    g_ambiguous.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&noteAmbiguous);
    QWidget *settings = m.main.openWindow(QStringLiteral("frm_ApplicationConfiguration"));
    QVERIFY(settings);
    auto *box = settings->findChild<QLineEdit *>(QStringLiteral("txt_CashAccount"));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QSignalSpy banks(settings->findChild<QPushButton *>(QStringLiteral("cmd_Banks")), &QPushButton::clicked);
    QSignalSpy apply(settings->findChild<QPushButton *>(QStringLiteral("cmd_Apply")), &QPushButton::clicked);
    QSignalSpy revert(settings->findChild<QShortcut *>(QStringLiteral("sc_Revert")), &QShortcut::activated);

    // The window's own Alt letters, though the menu has Alt+B, Alt+R and Alt+A too.
    QTest::keyClick(box, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(banks.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(revert.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(apply.count(), 1);
    Waits::settled();
    QVERIFY(!m.main.openedWindow(QStringLiteral("frm_BarCodePrint")));
    QVERIFY(!m.main.openedWindow(QStringLiteral("frm_ProductLastSales")));
    QVERIFY(!m.main.menuKit()->findMenu(QStringLiteral("mnuAccounts"))->isVisible());
    // The menu bar is back as it was, drawn and answering.
    QVERIFY(m.main.menuBar()->isEnabled());
    QVERIFY(m.main.menuBar()->updatesEnabled());

    // From a window that has no such key of its own, Alt+B is the menu's.
    QWidget *regions = m.main.openWindow(QStringLiteral("frm_RegionInfo"));
    auto *title = regions->findChild<QLineEdit *>(QStringLiteral("txt_Title"));
    title->setFocus();
    QTRY_VERIFY(title->hasFocus());
    QTest::keyClick(title, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(m.main.openedWindow(QStringLiteral("frm_BarCodePrint")));
    QCOMPARE(banks.count(), 1);
    qInstallMessageHandler(previous);
    QVERIFY2(g_ambiguous.isEmpty(), qPrintable(g_ambiguous.join(QLatin1Char('\n'))));
}

void tst_ShortcutsOnDisplay::viewerPrintsAndExportsFromTheKeyboard()
{
    ShownMain m;
    QVERIFY(m.shown());
    ReportPrintCapture prints;
    frm_ReportViewer *viewer = frm_ReportViewer::preview(ReportFixtures::saleSlip(), m.main.mdiArea(), 100);
    QVERIFY(viewer);
    QTRY_VERIFY(QApplication::focusWidget() && viewer->isAncestorOf(QApplication::focusWidget()));

    // Ctrl+P prints the report in front, not the menu's "Account Payables".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(prints.count(), 1);
    QCOMPARE(prints.last(), viewer->Temp);
    QVERIFY(!m.main.openedWindow(QStringLiteral("frm_PayablesInfo")));

    // Ctrl+E asks where to export to, not the menu's "Chart of Accounts".
    QString asked;
    QTimer::singleShot(300, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            asked = dialog->windowTitle();
            dialog->reject();
        }
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(asked, QStringLiteral("Export to PDF"));
    QVERIFY(!m.main.openedWindow(QStringLiteral("frm_HirearichalChartofAccounts")));
    // The dialog answered, the keyboard is the viewer's again.
    QTRY_VERIFY(QApplication::focusWidget() && viewer->isAncestorOf(QApplication::focusWidget()));

    // The tool bar is reached with Tab; Space on its Print button prints.
    auto *tools = viewer->findChild<QToolBar *>(QStringLiteral("tbr_Viewer"));
    QToolButton *printButton = nullptr;
    for (int i = 0; i < 12 && !printButton; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *b = qobject_cast<QToolButton *>(QApplication::focusWidget());
        if (b && tools->isAncestorOf(b) && b->defaultAction() && b->defaultAction()->objectName() == QLatin1String("act_Print"))
            printButton = b;
    }
    QVERIFY(printButton);
    QTest::keyClick(printButton, Qt::Key_Space);
    QTRY_COMPARE(prints.count(), 2);
}

QTEST_MAIN(tst_ShortcutsOnDisplay)
#include "tst_ShortcutsOnDisplay.moc"
