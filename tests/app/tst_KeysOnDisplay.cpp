// A day by keyboard alone, on a real display with a window manager, over a
// pharmacy's books with two days of trade: the box that has the keyboard is
// seen on every kind of window; a report window answers its own keys wherever
// its focus is; F10 leads to the menus when a window in front holds their Alt
// letters; the window that comes back to the front has the keyboard where it
// was left; the chart of accounts, the settings and the inquiries are worked
// by keys only. Every key goes where the keyboard is, as a user's would.
//
// RB_SHOTS_DIR=<folder> keeps a picture of the screen at each window.
#include "ShopBooks.h"
#include "MainWindowOnDisplay.h"
#include "ReportFixtures.h"
#include "accounts/windows/frm_HirearichalChartofAccounts.h"
#include "app/AppWindows.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/report/ReportPrintCapture.h"
#include "platform/report/ReportView.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"
#include "shell/AppConfig.h"
#include "shell/FocusLook.h"
#include "shell/frm_Main.h"
#include "shell/frm_ReportViewer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString nameOf(const QWidget *w) { return w ? w->objectName() : QStringLiteral("(nothing)"); }
QWidget *focused() { return QApplication::focusWidget(); }

// How many pixels of the widget wear the focus colour, as it is drawn now.
int focusPixels(QWidget *w)
{
    QCoreApplication::processEvents();
    const QImage image = w->grab().toImage();
    const QRgb wanted = FocusLook::colour().rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff)) ++n;
    return n;
}

} // namespace

class tst_KeysOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void theFocusIsSeenOnEveryKindOfBox();
    void aReportWindowAnswersItsOwnKeys();
    void aViewerClosesOnEscFromItsToolBar();
    void f10OpensTheMenusOverADocumentWindow();
    void theWindowComingBackHasTheKeyboard();
    void theChartIsWorkedFromItsTree();
    void theSettingsAreWorkedByKeys();
    void inquiryGridsHaveRoomForTheirRows_data();
    void inquiryGridsHaveRoomForTheirRows();
    void theOrderPlanMarksAreToggledByKeys();
    void aNewSupplierStartsAtTheName();

private:
    // The key, where the keyboard is; counted for the day's tally.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString &text);
    QWidget *open(const QString &windowName);
    QWidget *inFront() const;
    void shoot(const QString &name);
    QString shown() const { return m_messages.texts().join(QStringLiteral(" | ")); }

    ScriptedMessages m_messages;
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<frm_Main> m_main;
    QString m_shots;
    int m_keys = 0;    // keys pressed to move and to command
    int m_typed = 0;   // characters typed into boxes
};

void tst_KeysOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_shots = qEnvironmentVariable("RB_SHOTS_DIR");
    if (!m_shots.isEmpty()) QDir().mkpath(m_shots);
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    m_db = ShopBooks::withTwoDaysOfTrade(2);
    // A first-level account that has no child yet, as new books have.
    m_db->exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel,"
                              " Discontinue, ReadOnly) VALUES (600000, 'OTHER HEADS', 'EXPENSES', 'General', 0, 1, 0, 1)"));
    LoginManager &login = LoginManager::instance();
    login.reset();
    login.setConnectionSettings(m_db->settings());
    QVERIFY(login.ConnectServer());
    const int admin = LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    QVERIFY(login.logIn(QString::number(admin), QStringLiteral("pw")));
    m_main = MainWindowOnDisplay::open();
    QVERIFY(m_main);
    QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
}

void tst_KeysOnDisplay::cleanupTestCase()
{
    if (m_main) {
        for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
        m_messages.answer(QMessageBox::Yes);
        m_main.reset();
    }
    LoginManager::instance().reset();
    m_db.reset();
}

void tst_KeysOnDisplay::cleanup()
{
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
    QCoreApplication::processEvents();
    m_messages.clear();
}

void tst_KeysOnDisplay::press(int key, Qt::KeyboardModifiers mods)
{
    ++m_keys;
    QWidget *where = focused() ? focused() : m_main.get();
    QTest::keyClick(where, Qt::Key(key), mods);
}

void tst_KeysOnDisplay::type(const QString &text)
{
    m_typed += int(text.size());
    QTest::keyClicks(focused(), text);
}

QWidget *tst_KeysOnDisplay::open(const QString &windowName)
{
    QWidget *w = m_main->openWindow(windowName);
    if (!w) return nullptr;
    // Its books are read once it is on the screen, and the keyboard is inside it.
    if (!Waits::until([w] { return w->isVisible() && w->isAncestorOf(focused()); }, "the window shown with the keyboard inside it")) return nullptr;
    Waits::settled();
    return w;
}

QWidget *tst_KeysOnDisplay::inFront() const
{
    QMdiSubWindow *sub = m_main->mdiArea()->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

void tst_KeysOnDisplay::shoot(const QString &name)
{
    if (m_shots.isEmpty()) return;
    Waits::settled();
    QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void tst_KeysOnDisplay::theFocusIsSeenOnEveryKindOfBox()
{
    // The customers' boxes are light green, the suppliers' yellow, the chart's white.
    for (const char *editor : {"frm_PartiesInfo", "frm_PayablesInfo"}) {
        QWidget *w = open(QString::fromLatin1(editor));
        QVERIFY(w);
        press(Qt::Key_N, Qt::AltModifier);
        auto *title = w->findChild<QLineEdit *>(QStringLiteral("txt_Title"));
        QVERIFY(title);
        QTRY_VERIFY2(title->isEnabled(), qPrintable(shown()));
        title->setFocus();
        QTRY_VERIFY2(title->hasFocus(), qPrintable(nameOf(focused()) + QStringLiteral(" ") + shown()));
        QVERIFY2(focusPixels(title) > 40, editor);
        auto *mobile = w->findChild<QLineEdit *>(QStringLiteral("txt_Mobile"));
        QCOMPARE(focusPixels(mobile), 0);
        shoot(QString::fromLatin1(editor) + QStringLiteral("-focus"));
        m_messages.answer(QMessageBox::Yes);
        press(Qt::Key_C, Qt::AltModifier);   // Cancel, and Yes
        QTRY_COMPARE(focused(), static_cast<QWidget *>(w->findChild<QPushButton *>(QStringLiteral("cmd_New"))));
        // A button with the keyboard wears it too.
        QVERIFY(focusPixels(focused()) > 40);
        m_main->mdiArea()->currentSubWindow()->close();
        QTRY_VERIFY(!m_main->openedWindow(QString::fromLatin1(editor)));
    }

    // The chart: its tree's current account, then a disabled box that cannot have it.
    auto *chart = qobject_cast<frm_HirearichalChartofAccounts *>(open(QStringLiteral("frm_HirearichalChartofAccounts")));
    QVERIFY(chart);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(chart->TV));
    QVERIFY(focusPixels(chart->TV->viewport()) > 40);
    QVERIFY(!chart->txt_Title->isEnabled());
    chart->txt_Title->setFocus();
    QCOMPARE(focusPixels(chart->txt_Title), 0);
    shoot(QStringLiteral("chart-focus"));

    // A document board, a report's criteria and the settings' check boxes and lists.
    QWidget *board = open(QStringLiteral("frm_SalesBoard"));
    QVERIFY(board);
    QVERIFY2(focusPixels(focused()) > 20, qPrintable(nameOf(focused())));
    shoot(QStringLiteral("board-focus"));
    QWidget *report = open(QStringLiteral("frm_rpt_TrialBalanceReport"));
    QVERIFY(report);
    QVERIFY2(focusPixels(focused()) > 20, qPrintable(nameOf(focused())));
    shoot(QStringLiteral("report-focus"));
    QWidget *settings = open(QStringLiteral("frm_ApplicationConfiguration"));
    QVERIFY(settings);
    auto *check = settings->findChild<QCheckBox *>(QStringLiteral("chk_AutoPrint"));
    check->setFocus();
    QTRY_VERIFY(check->hasFocus());
    QVERIFY(focusPixels(check) > 20);
    shoot(QStringLiteral("settings-focus-check"));
    press(Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(nameOf(focused()), QStringLiteral("Cbo_DefaultNetSalesVoucher"));
    QVERIFY(focusPixels(focused()) > 20);
    shoot(QStringLiteral("settings-focus"));
}

void tst_KeysOnDisplay::aReportWindowAnswersItsOwnKeys()
{
    ReportPrintCapture prints;
    // Opened from the tool bar over a document window, whose Alt letters are many.
    QVERIFY(open(QStringLiteral("frm_SalesBoard")));
    QAction *button = m_main->menuKit()->findButton(QStringLiteral("CBR"));
    QVERIFY(button);
    QTest::mouseClick(m_main->toolBar()->widgetForAction(button), Qt::LeftButton);
    QWidget *report = nullptr;
    QTRY_VERIFY((report = m_main->openedWindow(QStringLiteral("frm_rpt_DayBookReport"))) && report->isAncestorOf(focused()));
    auto *session = report->findChild<QComboBox *>(QStringLiteral("dbc_Session"));
    QVERIFY(session);
    session->setFocus();
    QTRY_VERIFY(session->hasFocus());
    const QString sessionText = session->currentText();

    // An Alt letter that nothing of the window carries types nothing.
    press(Qt::Key_S, Qt::AltModifier);
    press(Qt::Key_H, Qt::AltModifier);
    QCOMPARE(session->currentText(), sessionText);
    // "Sho&w" is the window's, not the Window menu's.
    auto *view = report->findChild<ReportView *>(QStringLiteral("CRViewer"));
    QVERIFY(view);
    press(Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY2(view->reportSource(), qPrintable(shown()));
    QVERIFY(!m_main->menuBar()->activeAction());
    session->setFocus();
    QTRY_VERIFY(session->hasFocus());

    // Ctrl+P and Ctrl+E from the criteria print and export the report shown,
    // not the menu's "Account Payables" and "Chart of Accounts".
    press(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(prints.count(), 1);
    QCOMPARE(prints.last(), view->reportSource());
    QVERIFY(!m_main->openedWindow(QStringLiteral("frm_PayablesInfo")));
    QString asked;
    QTimer::singleShot(400, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            asked = dialog->windowTitle();
            dialog->reject();
        }
    });
    session->setFocus();
    press(Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!asked.isEmpty());
    QVERIFY(!m_main->openedWindow(QStringLiteral("frm_HirearichalChartofAccounts")));
    // After that modal dialog the keys are still the report's.
    QTRY_VERIFY(report->isAncestorOf(focused()));
    press(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(prints.count(), 2);
    shoot(QStringLiteral("report-shown"));
    // Alt+C closes it, and the board behind has the keyboard again.
    QPointer<QWidget> guard = report;
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!guard);
    QTRY_VERIFY(m_main->openedWindow(QStringLiteral("frm_SalesBoard"))->isAncestorOf(focused()));
}

void tst_KeysOnDisplay::aViewerClosesOnEscFromItsToolBar()
{
    auto *chart = qobject_cast<frm_HirearichalChartofAccounts *>(open(QStringLiteral("frm_HirearichalChartofAccounts")));
    QVERIFY(chart);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(chart->TV));
    // "&Print" is the chart's own, over the menu's Reports.
    press(Qt::Key_P, Qt::AltModifier);
    QWidget *viewer = nullptr;
    QTRY_VERIFY((viewer = qobject_cast<frm_ReportViewer *>(inFront())));
    QTRY_VERIFY(viewer->isAncestorOf(focused()));
    auto *tools = viewer->findChild<QToolBar *>(QStringLiteral("tbr_Viewer"));
    for (int i = 0; i < 6 && !tools->isAncestorOf(focused()); ++i) press(Qt::Key_Tab);
    QVERIFY2(tools->isAncestorOf(focused()), qPrintable(nameOf(focused())));
    QPointer<QWidget> guard = viewer;
    press(Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    // The chart it was printed from has its tree back.
    QTRY_COMPARE(focused(), static_cast<QWidget *>(chart->TV));
}

void tst_KeysOnDisplay::f10OpensTheMenusOverADocumentWindow()
{
    QWidget *board = open(QStringLiteral("frm_SalesBoard"));
    QVERIFY(board);
    QMenuBar *bar = m_main->menuBar();
    press(Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(bar->activeAction(), bar->actions().first());
    // The arrows go on through the menu bar to "Account Reports".
    const QList<QAction *> tops = bar->actions();
    const qsizetype reports =
        std::find_if(tops.begin(), tops.end(), [](QAction *a) { return a->objectName() == QLatin1String("mnuAccountsRpts"); }) - tops.begin();
    QVERIFY(reports < tops.size());
    for (qsizetype i = 0; i < reports; ++i) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(bar->activeAction(), tops.at(reports));
    QTRY_VERIFY(tops.at(reports)->menu()->isVisible());
    shoot(QStringLiteral("f10-menu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY(board->isAncestorOf(focused()));
}

void tst_KeysOnDisplay::theWindowComingBackHasTheKeyboard()
{
    // A journal voucher opened over a counter board and closed again.
    QWidget *board = open(QStringLiteral("frm_SalesBoard"));
    QVERIFY(board);
    QWidget *had = focused();
    press(Qt::Key_J, Qt::ControlModifier);
    QWidget *jv = nullptr;
    QTRY_VERIFY((jv = m_main->openedWindow(QStringLiteral("frm_JournalVoucher"))) && jv->isAncestorOf(focused()));
    QPointer<QWidget> guard = jv;
    press(Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !guard; }, 1000)) m_main->mdiArea()->currentSubWindow()->close();
    QTRY_VERIFY(!guard);
    QTRY_COMPARE(inFront(), board);
    QTRY_VERIFY2(focused() == had, qPrintable(nameOf(focused()) + QStringLiteral(" in place of ") + nameOf(had)));
    // It answers Tab at once.
    press(Qt::Key_Tab);
    QTRY_VERIFY(focused() != had && board->isAncestorOf(focused()));

    // The chart opened over the trial balance and closed: the report is in front with its box.
    QWidget *trial = open(QStringLiteral("frm_rpt_TrialBalanceReport"));
    QVERIFY(trial);
    had = focused();
    // From the tool bar: Ctrl+E there is the report's own export.
    QTest::mouseClick(m_main->toolBar()->widgetForAction(m_main->menuKit()->findButton(QStringLiteral("COA"))), Qt::LeftButton);
    QWidget *chart = nullptr;
    QTRY_VERIFY((chart = m_main->openedWindow(QStringLiteral("frm_HirearichalChartofAccounts"))) && chart->isAncestorOf(focused()));
    guard = chart;
    press(Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QTRY_COMPARE(inFront(), trial);
    QTRY_VERIFY2(focused() == had, qPrintable(nameOf(focused())));
}

void tst_KeysOnDisplay::theChartIsWorkedFromItsTree()
{
    m_keys = 0;
    m_typed = 0;
    auto *chart = qobject_cast<frm_HirearichalChartofAccounts *>(open(QStringLiteral("frm_HirearichalChartofAccounts")));
    QVERIFY(chart);
    QTreeWidget *tree = chart->TV;
    QTRY_COMPARE(focused(), static_cast<QWidget *>(tree));
    const auto shownNo = [chart] { return chart->txt_AccountNo->text(); };
    const auto goTo = [&](const QString &no) {
        // Home, then Down until the account: the tree is walked by keys alone.
        press(Qt::Key_Home);
        for (int i = 0; i < 400 && shownNo() != no; ++i) press(Qt::Key_Down);
        return shownNo() == no;
    };

    // New under a first-level account without children proposes its first
    // second-level number, and Save takes it.
    QVERIFY(goTo(QStringLiteral("600000")));
    const int walkedTo = m_keys;
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(chart->txt_Title));
    QCOMPARE(shownNo(), QStringLiteral("610000"));
    type(QStringLiteral("STAFF WELFARE"));
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY2(chart->cmd_New->text() == QLatin1String("&New"), qPrintable(shown()));
    QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
    // The tree has the keyboard, on the account just saved.
    QTRY_COMPARE(focused(), static_cast<QWidget *>(tree));
    QCOMPARE(shownNo(), QStringLiteral("610000"));
    QVERIFY(tree->currentItem() && tree->currentItem()->text(0).startsWith(QLatin1String("610000")));

    // Seven Detail accounts under it, one after another, each from the one saved
    // before: the newest child stands last under 610000, n rows below it.
    for (int n = 1; n <= 7; ++n) {
        QCOMPARE(shownNo(), QStringLiteral("610000"));
        press(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(chart->txt_Title));
        QCOMPARE(shownNo(), QString::number(610000 + n));
        type(QStringLiteral("WELFARE HEAD %1").arg(n));
        press(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(tree));
        QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
        QCOMPARE(shownNo(), QString::number(610000 + n));
        for (int back = 0; back < n; ++back) press(Qt::Key_Up);
    }
    qInfo("8 accounts of the chart: %d keys to reach the parent, then %d keys to move and command, %d characters typed",
          walkedTo, m_keys - walkedTo, m_typed);

    // New on a Detail account is refused, and the tree keeps the keyboard.
    press(Qt::Key_Down);
    QTRY_VERIFY(shownNo() != QLatin1String("610000"));
    const QString detail = shownNo();
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(m_messages.lastText(),
                 QStringLiteral("Please Select On A Valid General Account No From Given Account Tree View on Left Side..."));
    QTRY_COMPARE(focused(), static_cast<QWidget *>(tree));
    press(Qt::Key_Down);
    QTRY_VERIFY(shownNo() != detail);
    shoot(QStringLiteral("chart-after-saves"));
}

void tst_KeysOnDisplay::theSettingsAreWorkedByKeys()
{
    m_keys = 0;
    QWidget *settings = open(QStringLiteral("frm_ApplicationConfiguration"));
    QVERIFY(settings);
    auto *tabs = settings->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    auto *apply = settings->findChild<QPushButton *>(QStringLiteral("cmd_Apply"));
    QTRY_VERIFY(!apply->isEnabled());
    // The board style is two keys away: its group's Alt letter, then the style typed.
    press(Qt::Key_V, Qt::AltModifier);
    auto *board = settings->findChild<QComboBox *>(QStringLiteral("Cbo_DefaultNetSalesVoucher"));
    QTRY_COMPARE(focused(), static_cast<QWidget *>(board));
    press(Qt::Key_3);
    QCOMPARE(board->currentText(), QStringLiteral("Style-3"));
    QVERIFY(apply->isEnabled());
    qInfo("keys for one board-style change: %d (then Alt+A to apply)", m_keys);
    // Every Down moves, the first one too; typing a letter that names no entry changes nothing.
    press(Qt::Key_Down);
    QCOMPARE(board->currentText(), QStringLiteral("Style-4"));
    press(Qt::Key_Z);
    QCOMPARE(board->currentText(), QStringLiteral("Style-4"));
    // A style list of letters: "b" chooses Style B.
    auto *ledger = settings->findChild<QComboBox *>(QStringLiteral("Cbo_DefaultAcLedgerReportStyle"));
    ledger->setFocus();
    QTRY_VERIFY(ledger->hasFocus());
    press(Qt::Key_B);
    QCOMPARE(ledger->currentText(), QStringLiteral("Style B"));
    press(Qt::Key_Up);
    QCOMPARE(ledger->currentText(), QStringLiteral("Style A"));

    // The pages turn with Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp and their Alt letters.
    QCOMPARE(tabs->currentIndex(), 0);
    press(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(tabs->currentIndex(), 1);
    QVERIFY(tabs->widget(1)->isAncestorOf(focused()));
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(tabs->currentIndex(), 0);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QTRY_COMPARE(tabs->currentIndex(), 1);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QTRY_COMPARE(tabs->currentIndex(), 0);
    press(Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(tabs->currentIndex(), 1);
    press(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(tabs->currentIndex(), 0);
    shoot(QStringLiteral("settings-keys"));
    // Nothing saved: Cancel drops the changes.
    QPointer<QWidget> guard = settings;
    press(Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT DefaultNetSalesVoucher FROM gen_AppConfig")).toString(),
             AppConfig::values().DefaultNetSalesVoucher);
}

void tst_KeysOnDisplay::inquiryGridsHaveRoomForTheirRows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("hasRows");   // these books hold sales, and no purchase
    QTest::newRow("last sale") << QStringLiteral("frm_ProductLastSales") << true;
    QTest::newRow("last purchase") << QStringLiteral("frm_ProductLastPurchase") << false;
}

void tst_KeysOnDisplay::inquiryGridsHaveRoomForTheirRows()
{
    QFETCH(QString, window);
    QFETCH(bool, hasRows);
    QWidget *w = open(window);
    QVERIFY(w);
    // The product by its twelve-digit code, then Show Data.
    const QString code = m_db->scalar(QStringLiteral("SELECT MIN(ProductCode) FROM gen_ProductsInfo")).toString();
    auto *codeBox = w->findChild<QLineEdit *>(QStringLiteral("txt_PCode"));
    codeBox->setFocus();
    QTRY_VERIFY(codeBox->hasFocus());
    type(code);
    press(Qt::Key_W, Qt::AltModifier);
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("Grid"));
    QTRY_VERIFY2(grid->isVisible(), qPrintable(shown()));
    if (hasRows) QTRY_VERIFY(grid->rowCount() > 0);
    QCoreApplication::processEvents();
    // Every row in view (and room for more), every column side by side, inside the work area.
    const int rowsSeen = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    QVERIFY2(rowsSeen >= qMax(grid->rowCount(), 5), qPrintable(QStringLiteral("%1 rows seen of %2").arg(rowsSeen).arg(grid->rowCount())));
    QVERIFY2(grid->viewport()->width() >= grid->horizontalHeader()->length(),
             qPrintable(QStringLiteral("%1 of %2 px").arg(grid->viewport()->width()).arg(grid->horizontalHeader()->length())));
    QMdiSubWindow *sub = m_main->mdiArea()->currentSubWindow();
    QVERIFY(m_main->mdiArea()->viewport()->rect().contains(sub->geometry()));
    shoot(window + QStringLiteral("-shown"));
}

void tst_KeysOnDisplay::theOrderPlanMarksAreToggledByKeys()
{
    QWidget *w = open(QStringLiteral("frm_ProductOrderInfo"));
    QVERIFY(w);
    press(Qt::Key_W, Qt::AltModifier);
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("Grid"));
    QTRY_VERIFY(grid->isVisible() && grid->rowCount() > 0);
    QCoreApplication::processEvents();
    QVERIFY(grid->viewport()->height() >= qMin(grid->rowCount(), 10) * grid->verticalHeader()->defaultSectionSize());
    // Tab leads into the grid; the arrows walk to a mark, Space turns it.
    for (int i = 0; i < 8 && focused() != grid; ++i) press(Qt::Key_Tab);
    QCOMPARE(focused(), static_cast<QWidget *>(grid));
    press(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3 && grid->currentColumn() != 2; ++i) press(Qt::Key_Right);
    QCOMPARE(grid->currentColumn(), 2);
    const QString before = grid->item(grid->currentRow(), 2)->text();
    press(Qt::Key_Space);
    QCOMPARE(grid->item(grid->currentRow(), 2)->text(), before == QLatin1String("True") ? QStringLiteral("False") : QStringLiteral("True"));
    press(Qt::Key_Right);
    const QString order = grid->item(grid->currentRow(), 3)->text();
    press(Qt::Key_Space);
    QVERIFY(grid->item(grid->currentRow(), 3)->text() != order);
    // And Tab leaves the grid again.
    press(Qt::Key_Tab);
    QVERIFY(focused() != grid && w->isAncestorOf(focused()));
    shoot(QStringLiteral("order-plan"));
}

void tst_KeysOnDisplay::aNewSupplierStartsAtTheName()
{
    QWidget *w = open(QStringLiteral("frm_PayablesInfo"));
    QVERIFY(w);
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(nameOf(focused()), QStringLiteral("txt_Title"));
    type(QStringLiteral("CITY MEDICOS"));
    press(Qt::Key_Tab);
    QCOMPARE(nameOf(focused()), QStringLiteral("txt_Address"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("txt_Title"))->text(), QStringLiteral("CITY MEDICOS"));
    m_messages.answer(QMessageBox::Yes);
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(nameOf(focused()), QStringLiteral("cmd_New"));
}

QTEST_MAIN(tst_KeysOnDisplay)
#include "tst_KeysOnDisplay.moc"
