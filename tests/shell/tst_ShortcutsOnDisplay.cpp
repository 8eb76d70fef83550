// On a real X display a text box takes Ctrl+E for itself (end of line) and a
// work-area frame has a Ctrl+W close of its own; the menu's shortcuts must
// still reach their commands from anywhere in the main window.
#include "TestBooks.h"
#include "core/SystemDates.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
const QStringList kWindows = {QStringLiteral("frm_HirearichalChartofAccounts"), QStringLiteral("frm_RegionInfo")};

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
}

void tst_ShortcutsOnDisplay::cleanupTestCase()
{
    for (const QString &name : kWindows) WindowRegistry::instance().remove(name);
    LoginManager::instance().reset();
}

void tst_ShortcutsOnDisplay::shortcutsReachTheirCommandsFromAnyWindow()
{
    AppConfig::resetToUnloaded();
    ScriptedMessages messages;
    frm_Main main;
    main.setBackupRoutine([](const QString &) { return true; });
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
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

QTEST_MAIN(tst_ShortcutsOnDisplay)
#include "tst_ShortcutsOnDisplay.moc"
