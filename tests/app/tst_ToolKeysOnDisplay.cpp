// The tool windows, the settings, the sticker sheets, the report menus and
// the shelf count, worked by keys alone in the main window on a real display
// with a window manager, over a pharmacy's books with two days of trade:
// Enter on a button that has the keyboard presses it; a choice the selection
// box completed as it was typed is taken on Enter; the backup name's box
// lets Tab through and says how it is changed; the sticker window takes a
// maker's thirteen-digit code; the bills-paid grid is seen after Show Data;
// the keys a clerk looks for are there, once each; the order plan opens on
// its last rows and stays in the middle; the shelf count's road by default;
// every grid of typed cells takes a figure typed on it at once, Enter and
// Tab store it and move on, and Esc in an open cell keeps what it had.
//
// RB_SHOTS_DIR=<folder> keeps a picture of the screen at each window.
#include "MainWindowOnDisplay.h"
#include "ReportFixtures.h"
#include "ShopBooks.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentEntryScreen.h"
#include "documents/windows/DocumentLinesModel.h"
#include "ledger/StockQueries.h"
#include "platform/login/GroupsDialog.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/picklist/PickListWindow.h"
#include "platform/picklist/PickSearch.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/ToolWindow.h"
#include "shell/frm_Main.h"
#include "accounts/windows/FrmDailyClosing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

QString nameOf(const QWidget *w) { return w ? w->objectName() : QStringLiteral("(nothing)"); }
QWidget *focused() { return QApplication::focusWidget(); }
// Each key to what has the keyboard as it comes, as a keyboard types.
void typeByKeys(const QString &text)
{
    for (const QChar c : text) QTest::keyClicks(focused(), QString(c));
}
// A figure as a cell shows it ("1,250.00", "12"), or the text itself.
QString plain(QString text)
{
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? QString::number(v) : text;
}
// A list box or its line edit: the box.
QWidget *owner(QWidget *w)
{
    if (w && qobject_cast<QComboBox *>(w->parentWidget())) return w->parentWidget();
    return w;
}

// The Alt letters of what the window shows and lets the keyboard reach: its
// buttons, tick boxes and the labels that lead to a box.
QMultiHash<QChar, QString> letters(QWidget *window)
{
    QMultiHash<QChar, QString> held;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window->window()) continue;
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy() && l->buddy()->isEnabled()) text = l->text();
        const QKeySequence k = QKeySequence::mnemonic(text);
        if (k.isEmpty()) continue;
        held.insert(QChar(k[0].key()).toUpper(), nameOf(w) + QLatin1Char('=') + text);
    }
    return held;
}

QStringList shared(const QMultiHash<QChar, QString> &held)
{
    QStringList twice;
    for (const QChar c : held.uniqueKeys())
        if (held.count(c) > 1) twice << QString(c) + QLatin1Char(':') + QStringList(held.values(c)).join(QLatin1Char(','));
    return twice;
}

// Counts every pick list that comes up while it lives, and closes it by Esc.
class PickListsSeen
{
public:
    PickListsSeen()
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            PickListWindow *list = PickSearch::shared().window();
            if (!list || !list->isVisible()) {
                if (list) list->setProperty("seen", false);
                return;
            }
            if (!list->property("seen").toBool()) {
                list->setProperty("seen", true);
                ++m_count;
            }
            // Once it has the keyboard; again at each turn until it is gone.
            if (list->isActiveWindow()) QTest::keyClick(list->searchBox(), Qt::Key_Escape);
        });
        m_poll.start(20);
    }
    int count() const { return m_count; }

private:
    QTimer m_poll;
    int m_count = 0;
};

} // namespace

class tst_ToolKeysOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void enterPressesTheButtonThatHasTheKeyboard();
    void aCompletedChoiceIsTakenOnEnter();
    void theBackupNameLetsTabThrough();
    void enterPassesTheAccountButtons();
    void theTransferButtonsFollowTheInvoiceType();
    void everyToolWindowClosesOnEsc_data();
    void everyToolWindowClosesOnEsc();
    void aFinishedWordIsTakenInTheToolBoxes_data();
    void aFinishedWordIsTakenInTheToolBoxes();
    void theDailyClosingOpensOnTheWorkingDate();
    void theStickerCodeTakesAMakersCode();
    void theBillsPaidGridIsSeen();
    void everyReportMenuItemHasALetterOfItsOwn();
    void theOrderPlanOpensOnItsLastRowsInTheMiddle_data();
    void theOrderPlanOpensOnItsLastRowsInTheMiddle();
    void aShelfCountChangesItsLoadedLineToTheCount();
    void aWeighedStockShowsItsPartOfAPack();
    void aTypedCellKeepsEveryKey_data();
    void aTypedCellKeepsEveryKey();

private:
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString &text);
    QWidget *open(const QString &windowName);
    void shoot(const QString &name);
    QString shown() const { return m_messages.texts().join(QStringLiteral(" | ")); }

    ScriptedMessages m_messages;
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<frm_Main> m_main;
    QString m_shots;
};

void tst_ToolKeysOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_shots = qEnvironmentVariable("RB_SHOTS_DIR");
    if (!m_shots.isEmpty()) QDir().mkpath(m_shots);
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    m_db = ShopBooks::withTwoDaysOfTrade(2);
    // The parties stand in the GENERAL sector, where the bills-paid window looks for their bills.
    m_db->exec(QStringLiteral("UPDATE gen_PartiesInfo SET AreaID = 1, SectorID = 1"));
    // Twelve credit bills of the hospital still open.
    for (int i = 0; i < 12; ++i)
        m_db->exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, StoreID,"
                                  " PartyID, Remarks, TotalAmount, GrossAmount, CashReceived, Paid)"
                                  " VALUES ('SALES', ?, ?, 1, 1, 1, (SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'),"
                                  " 'CREDIT BILL', 1250.5, 1250.5, 0, 0)"),
                   {900 + i, AppConfig::values().WorkingDate});
    // The backup name the settings come with.
    m_db->exec(QStringLiteral("UPDATE gen_AppConfig SET backUpAlias = '.'"));
    ShopBooks::startWorkstation();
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

void tst_ToolKeysOnDisplay::cleanupTestCase()
{
    if (m_main) {
        for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
        m_messages.answer(QMessageBox::Yes);
        m_main.reset();
    }
    LoginManager::instance().reset();
    m_db.reset();
}

void tst_ToolKeysOnDisplay::cleanup()
{
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
    QCoreApplication::processEvents();
    m_messages.clear();
}

void tst_ToolKeysOnDisplay::press(int key, Qt::KeyboardModifiers mods)
{
    QWidget *where = focused() ? focused() : m_main.get();
    QTest::keyClick(where, Qt::Key(key), mods);
}

void tst_ToolKeysOnDisplay::type(const QString &text) { QTest::keyClicks(focused(), text); }

QWidget *tst_ToolKeysOnDisplay::open(const QString &windowName)
{
    QWidget *w = m_main->openWindow(windowName);
    if (!w) return nullptr;
    if (!Waits::until([w] { return w->isVisible() && w->isAncestorOf(focused()); }, "the window shown with the keyboard inside it")) return nullptr;
    Waits::settled();
    return w;
}

void tst_ToolKeysOnDisplay::shoot(const QString &name)
{
    if (m_shots.isEmpty()) return;
    Waits::settled();
    QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void tst_ToolKeysOnDisplay::enterPressesTheButtonThatHasTheKeyboard()
{
    // The daily backup: the keyboard waits on Ok, and Enter takes the backup.
    QPointer<QWidget> backup = open(QStringLiteral("frm_BackUpDB"));
    QVERIFY(backup);
    QTRY_COMPARE(nameOf(focused()), QStringLiteral("cmd_Ok"));
    shoot(QStringLiteral("backup"));
    press(Qt::Key_Return);
    QTRY_VERIFY2(m_messages.texts().contains(QStringLiteral("Backup of Accounts Data Base Completed Successfully")),
                 qPrintable(shown()));
    QTRY_VERIFY(!backup);
    m_messages.clear();

    // The bills paid: Enter in the sector box is Show Data; Enter on Close closes.
    QPointer<QWidget> bills = open(QStringLiteral("frm_PartyBillPaid"));
    QVERIFY(bills);
    auto *sector = bills->findChild<QComboBox *>(QStringLiteral("dbc_Sector"));
    auto *grid = bills->findChild<QTableWidget *>(QStringLiteral("Grid"));
    sector->setFocus();
    QTRY_VERIFY(sector->hasFocus() || sector->isAncestorOf(focused()));
    QVERIFY(!grid->isVisible());
    press(Qt::Key_Return);
    QTRY_VERIFY2(grid->isVisible(), qPrintable(shown()));
    for (int i = 0; i < 12 && nameOf(focused()) != QLatin1String("cmd_Close"); ++i) press(Qt::Key_Tab);
    QCOMPARE(nameOf(focused()), QStringLiteral("cmd_Close"));
    press(Qt::Key_Return);
    QTRY_VERIFY(!bills);

    // The party's area and sector, and the product's group: the code, Enter
    // to Transfer Data, and Enter on it runs the transfer, which asks for what is missing.
    for (const auto &[window, code, refusal] :
         {std::tuple{"frm_PartyAreaSectorChange", "120002", "Pleases Select a Valid Area Title..."},
          std::tuple{"frm_ProductGroupChange", "100000000017", ""}}) {
        QPointer<QWidget> w = open(QString::fromLatin1(window));
        QVERIFY2(w, window);
        auto *codeBox = w->findChild<QLineEdit *>(QStringLiteral("txt_PCode"));
        codeBox->setFocus();
        QTRY_VERIFY(codeBox->hasFocus());
        type(QString::fromLatin1(code));
        press(Qt::Key_Return);
        QTRY_COMPARE(nameOf(focused()), QStringLiteral("cmd_Transfer"));
        m_messages.clear();
        m_messages.answer(QMessageBox::No);
        press(Qt::Key_Return);
        QTRY_VERIFY2(!m_messages.texts().isEmpty(), window);
        if (*refusal) QCOMPARE(m_messages.texts().first(), QString::fromLatin1(refusal));
        shoot(QString::fromLatin1(window) + QStringLiteral("-transfer"));
        // Esc or Close leaves it.
        for (int i = 0; i < 20 && nameOf(focused()) != QLatin1String("cmd_Close"); ++i) press(Qt::Key_Tab);
        QCOMPARE(nameOf(focused()), QStringLiteral("cmd_Close"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!w);
    }
}

void tst_ToolKeysOnDisplay::aCompletedChoiceIsTakenOnEnter()
{
    m_db->exec(QStringLiteral("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('STRIP', 1, 1), ('BOTTLE', 1, 1)"));
    const qint64 tablets = m_db->insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (1, 'TABLETS', 0)"), {},
        QStringLiteral("GroupID"));
    m_db->exec(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (1, 'PAIN', ?, 0)"),
               {tablets});
    QWidget *w = open(QStringLiteral("frm_Product"));
    QVERIFY2(w, qPrintable(shown()));
    press(Qt::Key_N, Qt::AltModifier);
    auto *unit = w->findChild<DataBoundList *>(QStringLiteral("dbc_Unit"));
    QVERIFY(unit);
    QTRY_VERIFY2(unit->isEnabled(), qPrintable(shown()));
    PickListsSeen picks;
    // "S" shows "STRIP - 1" finished by the box: Enter takes it and moves on.
    unit->setFocus();
    QTRY_VERIFY(unit->isAncestorOf(focused()) || focused() == unit);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("S"));
    QCOMPARE(unit->currentText(), QStringLiteral("STRIP - 1"));
    press(Qt::Key_Return);
    Waits::settled();
    QCOMPARE(picks.count(), 0);
    QVERIFY(unit->hasChoice());
    QCOMPARE(unit->currentText(), QStringLiteral("STRIP - 1"));
    QVERIFY2(owner(focused()) != unit, qPrintable(nameOf(focused())));
    // What the clerk types next goes into the box Enter led to.
    QWidget *next = owner(focused());
    type(QStringLiteral("12"));
    if (auto *box = qobject_cast<QLineEdit *>(next)) QVERIFY2(box->text().contains(QLatin1String("12")), qPrintable(nameOf(next)));
    // A text that names no row still opens the list.
    unit->setFocus();
    QTRY_VERIFY(unit->isAncestorOf(focused()) || focused() == unit);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("X"));
    press(Qt::Key_Return);
    QTRY_COMPARE(picks.count(), 1);
    QTRY_VERIFY(!PickSearch::shared().window() || !PickSearch::shared().window()->isVisible());
    QTRY_VERIFY(w->isActiveWindow() && w->isAncestorOf(focused()));
    shoot(QStringLiteral("product-unit-typed"));
    m_messages.answer(QMessageBox::Yes);
    press(Qt::Key_C, Qt::AltModifier);
    // The group that chooses the products listed, alike, in Browse.
    auto *group = w->findChild<DataBoundList *>(QStringLiteral("dbc_Group"));
    QTRY_VERIFY(group->isEnabled());
    group->setFocus();
    QTRY_VERIFY(group->isAncestorOf(focused()) || focused() == group);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("T"));
    QCOMPARE(group->currentText(), QStringLiteral("TABLETS"));
    press(Qt::Key_Return);
    QTRY_COMPARE(picks.count(), 1);
    QVERIFY(group->hasChoice());
    QCOMPARE(group->currentText(), QStringLiteral("TABLETS"));
}

void tst_ToolKeysOnDisplay::theBackupNameLetsTabThrough()
{
    QWidget *w = open(QStringLiteral("frm_ApplicationConfiguration"));
    QVERIFY(w);
    auto *alias = w->findChild<QLineEdit *>(QStringLiteral("txt_BackupAlias"));
    QVERIFY(alias);
    QTRY_COMPARE(alias->text(), QStringLiteral("."));
    QCOMPARE(alias->toolTip(), QStringLiteral("Delete clears the name, then type the new one"));
    alias->setFocus();
    QTRY_VERIFY(alias->hasFocus());
    // Coming to it, the clerk is told how it is changed.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Delete clears the name, then type the new one"));
    shoot(QStringLiteral("settings-backup-name"));
    type(QStringLiteral("x"));
    QCOMPARE(alias->text(), QStringLiteral("."));
    press(Qt::Key_Tab);
    QVERIFY2(focused() != alias && w->isAncestorOf(focused()), qPrintable(nameOf(focused())));
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), static_cast<QWidget *>(alias));
    press(Qt::Key_Backtab);
    QVERIFY(focused() != alias);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), static_cast<QWidget *>(alias));
    // Delete clears it; then the new name is typed, and Ok keeps it.
    press(Qt::Key_End);
    press(Qt::Key_Backspace);
    QCOMPARE(alias->text(), QStringLiteral("."));
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    QCOMPARE(alias->text(), QString());
    type(QStringLiteral("SHOP-COUNTER"));
    QCOMPARE(alias->text(), QStringLiteral("SHOP-COUNTER"));
    press(Qt::Key_Tab);
    QVERIFY(focused() != alias);
    press(Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(m_db->scalar(QStringLiteral("SELECT backUpAlias FROM gen_AppConfig")).toString(), QStringLiteral("SHOP-COUNTER"));
    QCOMPARE(AppConfig::values().backUpAlias, QStringLiteral("SHOP-COUNTER"));
    m_db->exec(QStringLiteral("UPDATE gen_AppConfig SET backUpAlias = '.'"));
    AppConfig::resetToUnloaded();
    AppConfig::LoadAppConfig();
}

void tst_ToolKeysOnDisplay::enterPassesTheAccountButtons()
{
    QPointer<QWidget> w = open(QStringLiteral("frm_ApplicationConfiguration"));
    QVERIFY(w);
    const QStringList boxes{QStringLiteral("txt_CashAccount"), QStringLiteral("txt_PurchaseAccount"),
                            QStringLiteral("txt_PurchaseExpenseAccount"), QStringLiteral("txt_PurchaseDiscountAccount")};
    QStringList was;
    for (const QString &name : boxes) was << w->findChild<QLineEdit *>(name)->text();
    // Each box gets the number the next one had: a number typed onto a button would be lost.
    QStringList typed = was.mid(1) << QStringLiteral("310001");
    QVERIFY(typed != was);
    press(Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(nameOf(focused()), boxes.first());
    // Tab reaches the box's button; Shift+Tab comes back.
    press(Qt::Key_Tab);
    QCOMPARE(nameOf(focused()), QStringLiteral("cmd_CashAccount"));
    press(Qt::Key_Backtab);
    QCOMPARE(nameOf(focused()), boxes.first());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QCOMPARE(nameOf(focused()), boxes.at(i));
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        type(typed.at(i));
        press(Qt::Key_Return);
    }
    shoot(QStringLiteral("settings-accounts-by-enter"));
    for (qsizetype i = 0; i < boxes.size(); ++i) QCOMPARE(w->findChild<QLineEdit *>(boxes.at(i))->text(), typed.at(i));
    // Enter on a button reached by Tab moves on as well.
    press(Qt::Key_Tab);
    QVERIFY2(nameOf(focused()).startsWith(QLatin1String("Cmd_"), Qt::CaseInsensitive), qPrintable(nameOf(focused())));
    press(Qt::Key_Return);
    QVERIFY2(nameOf(focused()).startsWith(QLatin1String("txt_")), qPrintable(nameOf(focused())));
    QVERIFY(!PickSearch::shared().window() || !PickSearch::shared().window()->isVisible());
    m_messages.answer(QMessageBox::No);
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!w);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Cash FROM gen_AppConfig")).toString(), was.first());
}

void tst_ToolKeysOnDisplay::theTransferButtonsFollowTheInvoiceType()
{
    QPointer<QWidget> w = open(QStringLiteral("frm_PartyTransferData"));
    QVERIFY2(w, qPrintable(shown()));
    auto *type = w->findChild<QComboBox *>(QStringLiteral("Cbo_Type"));
    type->setFocus();
    QTRY_VERIFY(type->hasFocus());
    press(Qt::Key_Tab);
    QCOMPARE(nameOf(focused()), QStringLiteral("cmd_Transfer"));
    press(Qt::Key_Tab);
    QCOMPARE(nameOf(focused()), QStringLiteral("cmd_Close"));
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), static_cast<QWidget *>(type));
    // Enter on the type moves on to Transfer Data.
    press(Qt::Key_Return);
    QCOMPARE(nameOf(focused()), QStringLiteral("cmd_Transfer"));
    shoot(QStringLiteral("party-transfer-buttons"));
}

void tst_ToolKeysOnDisplay::everyToolWindowClosesOnEsc_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"frm_PartyAreaSectorChange", "frm_PartyBillPaid", "frm_PartyOpening", "frm_UpdatePartyInfo",
                             "frm_ProductRatesInfo", "frm_ProductRatesInfo2", "frm_BarCodePrint", "frm_ProductGroupChange",
                             "frm_ProductLastSales", "frm_ProductLastPurchase", "frm_ProductOrderInfo"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Esc closes every tool window, wherever its keyboard is, and each has a
// Close button (Alt+C) beside.
void tst_ToolKeysOnDisplay::everyToolWindowClosesOnEsc()
{
    QFETCH(QString, window);
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(shown()));
    QVERIFY(qobject_cast<ToolWindow *>(w.data()));
    auto *close = w->findChild<QPushButton *>(QStringLiteral("cmd_Close"));
    QVERIFY(close && close->isVisible());
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    shoot(window + QStringLiteral("-open"));
    press(Qt::Key_Escape);
    QTRY_VERIFY2(!w, qPrintable(nameOf(focused())));
    w = open(window);
    QVERIFY(w);
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!w);
}

void tst_ToolKeysOnDisplay::aFinishedWordIsTakenInTheToolBoxes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("movesOn");   // else Enter is the window's Show Data
    QTest::newRow("area of the shift") << "frm_PartyAreaSectorChange" << "dbc_Area" << true;
    QTest::newRow("sector of the shift") << "frm_PartyAreaSectorChange" << "dbc_Sector" << true;
    QTest::newRow("group of the shift") << "frm_ProductGroupChange" << "dbc_Group" << true;
    QTest::newRow("party of the bills paid") << "frm_PartyBillPaid" << "dbc_Party" << false;
}

// The first letters of a row: the box finishes the word, Enter takes the
// row and moves on, and leaving keeps it.
void tst_ToolKeysOnDisplay::aFinishedWordIsTakenInTheToolBoxes()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(bool, movesOn);
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(shown()));
    auto *list = w->findChild<QComboBox *>(box);
    QVERIFY(list);
    QTRY_VERIFY(list->count() > 0);
    const QString row = list->itemText(list->count() - 1);
    QVERIFY(row.size() >= 3);
    list->setFocus();
    QTRY_VERIFY(list->hasFocus() || list->isAncestorOf(focused()));
    PickListsSeen picks;
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    type(row.left(3).toLower());
    QVERIFY2(row.startsWith(list->currentText(), Qt::CaseInsensitive) || list->currentText().startsWith(row.left(3), Qt::CaseInsensitive),
             qPrintable(list->currentText()));
    const QString finished = list->currentText();
    QVERIFY2(ToolWindow::chosenKey(list).isValid(), qPrintable(finished));
    press(Qt::Key_Return);
    Waits::settled();
    QCOMPARE(picks.count(), 0);
    if (movesOn) QVERIFY2(owner(focused()) != list, qPrintable(nameOf(focused())));
    QCOMPARE(list->currentText().toUpper(), finished.toUpper());
    QVERIFY(ToolWindow::chosenKey(list).isValid());
    // Left, the box keeps the row.
    list->setFocus();
    QTRY_VERIFY(list->hasFocus() || list->isAncestorOf(focused()));
    press(Qt::Key_Tab);
    QVERIFY(owner(focused()) != list);
    QCOMPARE(list->currentText().toUpper(), finished.toUpper());
    shoot(window + QLatin1Char('-') + box + QStringLiteral("-taken"));
}

void tst_ToolKeysOnDisplay::theDailyClosingOpensOnTheWorkingDate()
{
    QAction *daily = m_main->menuKit()->findItem(QStringLiteral("mnuUtil_Daily"));
    QVERIFY(daily);
    QCOMPARE(daily->text().remove(QLatin1Char('&')), QStringLiteral("Daily Date Closing"));
    daily->trigger();
    FrmDailyClosing *day = nullptr;
    QTRY_VERIFY((day = qobject_cast<FrmDailyClosing *>(m_main->openedWindow(QStringLiteral("FrmDailyClosing")))) && day->isAncestorOf(focused()));
    QPointer<QWidget> guard = day;
    QCOMPARE(day->DTPDateFrom->date(), AppConfig::values().WorkingDate);
    QCOMPARE(nameOf(focused()), QStringLiteral("CmdOk"));
    shoot(QStringLiteral("daily-closing-one-day"));
    // The range is a choice inside.
    press(Qt::Key_R, Qt::AltModifier);
    QWidget *range = nullptr;
    QTRY_VERIFY((range = m_main->openedWindow(QStringLiteral("frmDateClosingMulti"))) && range->isAncestorOf(focused()));
    QTRY_VERIFY(!guard);
    shoot(QStringLiteral("daily-closing-range"));
    press(Qt::Key_Escape);
}

void tst_ToolKeysOnDisplay::theStickerCodeTakesAMakersCode()
{
    m_db->exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, SalePrice, SalePrice2, Discontinue)"
                              " VALUES ('8964000123457', 'SURF EXCEL 1KG', 450, 450, 0)"));
    QWidget *w = open(QStringLiteral("frm_BarCodePrint"));
    QVERIFY2(w, qPrintable(shown()));
    auto *code = w->findChild<QLineEdit *>(QStringLiteral("txt_Code"));
    auto *product = w->findChild<QComboBox *>(QStringLiteral("dbc_Product"));
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    type(QStringLiteral("8964000123457"));
    QCOMPARE(code->text(), QStringLiteral("8964000123457"));
    QTRY_COMPARE(product->currentText(), QStringLiteral("SURF EXCEL 1KG"));
    // Letters and signs stay out.
    type(QStringLiteral("a-"));
    QCOMPARE(code->text(), QStringLiteral("8964000123457"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(QStringLiteral("3"));
    press(Qt::Key_Return);
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("Grid"));
    QTRY_COMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("8964000123457"));
    shoot(QStringLiteral("stickers-ean13"));
}

void tst_ToolKeysOnDisplay::theBillsPaidGridIsSeen()
{
    QWidget *w = open(QStringLiteral("frm_PartyBillPaid"));
    QVERIFY(w);
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("Grid"));
    auto *party = w->findChild<QComboBox *>(QStringLiteral("dbc_Party"));
    auto *change = w->findChild<QCheckBox *>(QStringLiteral("Chk_ChangeBillStatus"));
    shoot(QStringLiteral("bills-paid-opened"));
    // The party box and the tick box beside it stand apart.
    QVERIFY2(!party->geometry().intersects(change->geometry()),
             qPrintable(QStringLiteral("party %1, tick box %2").arg(QVariant(party->geometry()).toString(), QVariant(change->geometry()).toString())));
    press(Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY2(grid->isVisible() && grid->rowCount() > 0, qPrintable(shown()));
    QCoreApplication::processEvents();
    QVERIFY(!party->geometry().intersects(change->geometry()));
    // Rows to be seen, every column side by side, inside the work area of a 1366 x 768 screen.
    const int rowsSeen = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    QVERIFY2(rowsSeen >= qMin(grid->rowCount(), 8), qPrintable(QStringLiteral("%1 rows seen of %2").arg(rowsSeen).arg(grid->rowCount())));
    QVERIFY2(grid->viewport()->width() >= grid->horizontalHeader()->length(),
             qPrintable(QStringLiteral("%1 of %2 px").arg(grid->viewport()->width()).arg(grid->horizontalHeader()->length())));
    QVERIFY(grid->visualItemRect(grid->item(0, 4)).isValid());
    QMdiSubWindow *sub = m_main->mdiArea()->currentSubWindow();
    QVERIFY2(m_main->mdiArea()->viewport()->rect().contains(sub->geometry()),
             qPrintable(QVariant(sub->geometry()).toString()));
    shoot(QStringLiteral("bills-paid-shown"));
}

void tst_ToolKeysOnDisplay::everyReportMenuItemHasALetterOfItsOwn()
{
    // Every item of the report menus has a letter of its own in its menu.
    for (const char *top : {"mnuAccountsRpts", "mnuMiscReport"}) {
        QList<QMenu *> menus{m_main->menuKit()->findMenu(QString::fromLatin1(top))};
        for (int i = 0; i < menus.size(); ++i) {
            QMultiHash<QChar, QString> held;
            for (QAction *a : menus.at(i)->actions()) {
                if (a->isSeparator()) continue;
                if (a->menu()) menus << a->menu();
                const QKeySequence k = QKeySequence::mnemonic(a->text());
                QVERIFY2(!k.isEmpty(), qPrintable(a->text()));
                held.insert(QChar(k[0].key()).toUpper(), a->text());
            }
            QVERIFY2(shared(held).isEmpty(), qPrintable(shared(held).join(QLatin1Char(' '))));
        }
    }
    // The trial balance by Alt+O, T; Esc closes it while nothing is typed in it.
    press(Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_T);
    QWidget *trial = nullptr;
    QTRY_VERIFY((trial = m_main->openedWindow(QStringLiteral("frm_rpt_TrialBalanceReport"))) && trial->isAncestorOf(focused()));
    QPointer<QWidget> guard = trial;
    shoot(QStringLiteral("trial-balance-by-letter"));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    // A criterion typed into is kept: Esc leaves the window open, Alt+C closes it.
    trial = open(QStringLiteral("frm_rpt_TrialBalanceReport"));
    QVERIFY(trial);
    guard = trial;
    QLineEdit *typedInto = nullptr;
    for (QLineEdit *box : trial->findChildren<QLineEdit *>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly()) {
            typedInto = box;
            break;
        }
    QVERIFY(typedInto);
    typedInto->setFocus();
    QTRY_VERIFY(typedInto->hasFocus());
    type(QStringLiteral("2"));
    press(Qt::Key_Escape);
    Waits::settled();
    QVERIFY(guard);
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!guard);

    // The patient board: "Pending # :" has a letter, and no letter stands twice on the board.
    auto *board = qobject_cast<DocumentEntryScreen *>(open(QStringLiteral("frm_SalesBoard2")));
    QVERIFY(board);
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(board->mode(), DocumentMode::New);
    QLabel *pending = nullptr;
    for (QLabel *l : board->findChildren<QLabel *>())
        if (l->buddy() && l->buddy()->objectName() == QLatin1String("txt_PVNo")) pending = l;
    QVERIFY(pending);
    const QKeySequence pendingKey = QKeySequence::mnemonic(pending->text());
    QVERIFY2(!pendingKey.isEmpty(), qPrintable(pending->text()));
    QVERIFY2(shared(letters(board)).isEmpty(), qPrintable(shared(letters(board)).join(QLatin1Char(' '))));
    press(pendingKey[0].key() & ~Qt::KeyboardModifierMask, Qt::AltModifier);
    QTRY_COMPARE(nameOf(focused()), QStringLiteral("txt_PVNo"));
    shoot(QStringLiteral("patient-board-pending-key"));
    m_messages.answer(QMessageBox::Yes);
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(board->mode(), DocumentMode::Browse);

    // The groups' rights window: New Group and Allow Nothing apart.
    GroupsDialog groups(m_main.get());
    groups.show();
    QVERIFY(Waits::exposed(&groups));
    QVERIFY2(shared(letters(&groups)).isEmpty(), qPrintable(shared(letters(&groups)).join(QLatin1Char(' '))));
    groups.close();
}

void tst_ToolKeysOnDisplay::theOrderPlanOpensOnItsLastRowsInTheMiddle_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("ten products, all in view") << 10;
    QTest::newRow("23 products, one more than the grid's 22 rows") << 23;
}

void tst_ToolKeysOnDisplay::theOrderPlanOpensOnItsLastRowsInTheMiddle()
{
    QFETCH(int, rows);
    const int have = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockBalances WHERE SessionID = 1")).toInt();
    for (int i = have; i < rows; ++i) {
        const QVariant id = m_db->insertReturning(
            QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, Discontinue) VALUES (?, ?, 0)"),
            {QStringLiteral("2000000000%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("ZINC SYRUP %1").arg(i, 2, 10, QLatin1Char('0'))},
            QStringLiteral("ProductID"));
        m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, 5, 0)"), {id});
    }
    QWidget *w = open(QStringLiteral("frm_ProductOrderInfo"));
    QVERIFY(w);
    press(Qt::Key_W, Qt::AltModifier);
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("Grid"));
    QTRY_VERIFY(grid->isVisible() && grid->rowCount() > 0);
    QCOMPARE(grid->rowCount(), rows);
    QCoreApplication::processEvents();
    if (rows <= 22) {
        // Every row whole in view, the last one too.
        shoot(QStringLiteral("order-plan-%1").arg(rows));
        const QRect last = grid->visualItemRect(grid->item(rows - 1, 1));
        QVERIFY2(grid->rowAt(0) == 0 && last.isValid() && last.bottom() <= grid->viewport()->height(),
                 qPrintable(QStringLiteral("last row %1 in a viewport of %2").arg(QVariant(last).toString()).arg(grid->viewport()->height())));
        return;
    }
    // The second row stands at the top.
    QTRY_COMPARE(grid->rowAt(0), 1);
    // Grown to show its grid, the window stands in the middle of the work area.
    QMdiSubWindow *sub = m_main->mdiArea()->currentSubWindow();
    const QRect area = m_main->mdiArea()->viewport()->rect();
    QVERIFY(area.contains(sub->geometry()));
    QVERIFY2(qAbs(sub->geometry().center().x() - area.center().x()) <= 2,
             qPrintable(QStringLiteral("window %1 in %2").arg(QVariant(sub->geometry()).toString(), QVariant(area).toString())));
    shoot(QStringLiteral("order-plan-23"));
}

void tst_ToolKeysOnDisplay::aShelfCountChangesItsLoadedLineToTheCount()
{
    // The settings as they come: a product stands once on a voucher.
    QVERIFY(!AppConfig::values().AllowDuplicateInSystemVouchers);
    const qint64 group = m_db->insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (9, 'SHELF 4', 0)"), {},
        QStringLiteral("GroupID"));
    const qint64 panadol = m_db->scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = '100000000017'")).toLongLong();
    m_db->exec(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ? WHERE ProductID = ?"), {group, panadol});
    const auto onHand = [&] {
        return Money::fromVariant(GetStockQty(1, panadol, AppConfig::values().WorkingDate, true, false));
    };
    const Money before = onHand();
    QVERIFY(before > Money::fromWhole(10));

    auto *w = qobject_cast<DocumentEntryScreen *>(open(QStringLiteral("frm_StockReceiveStyle1")));
    QVERIFY(w);
    QTRY_COMPARE(nameOf(focused()), QStringLiteral("cmd_New"));
    press(Qt::Key_Return);
    QTRY_COMPARE(w->mode(), DocumentMode::New);
    QTRY_COMPARE(nameOf(owner(focused())), QStringLiteral("dbc_Group"));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("SHELF 4"));
    press(Qt::Key_Return);   // to the category
    press(Qt::Key_Return);   // to Load
    QCOMPARE(nameOf(focused()), QStringLiteral("Cmd_Load"));
    press(Qt::Key_Return);
    QTRY_COMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.Quantity, Money() - before);
    // 12 counted on the shelf: Enter on the line, its quantity changed to the
    // count less what the books hold, and Enter adds it again.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 1));
    press(Qt::Key_Return);
    QTRY_COMPARE(nameOf(focused()), QStringLiteral("txt_Quantity"));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    type(DocumentRules::plainNumber(Money::fromWhole(12) - before));
    for (int i = 0; i < 4 && w->lines()->rowCount() == 0; ++i) press(Qt::Key_Return);
    QCOMPARE(w->lines()->rowCount(), 1);
    QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(w->mode(), DocumentMode::Browse);
    QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
    QCOMPARE(onHand(), Money::fromWhole(12));
    shoot(QStringLiteral("shelf-count"));
}

// Sugar kept by the kilogram, one to a pack: 47.5 kg on hand shows as 47
// packs and half a kilogram, never "47 - 0".
void tst_ToolKeysOnDisplay::aWeighedStockShowsItsPartOfAPack()
{
    const qint64 kg = m_db->insertReturning(
        QStringLiteral("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('KG', 1, 1)"), {}, QStringLiteral("UnitId"));
    const qint64 sugar = m_db->insertReturning(
        QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitID, SalePrice, SalePrice2, Discontinue)"
                       " VALUES ('100000000901', 'SUGAR LOOSE', ?, 180, 180, 0)"),
        {kg}, QStringLiteral("ProductID"));
    m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, 47.5, 0)"), {sugar});
    auto *w = qobject_cast<DocumentEntryScreen *>(open(QStringLiteral("frm_PurchaseStyle4")));
    QVERIFY2(w, qPrintable(shown()));
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(w->mode(), DocumentMode::New);
    w->txt_ProductCode->setFocus();
    QTRY_VERIFY(w->txt_ProductCode->hasFocus());
    type(QStringLiteral("100000000901"));
    QTRY_COMPARE(w->lbl_StockQty->text(), QStringLiteral("47 - 0.5"));
    shoot(QStringLiteral("weighed-stock"));
    m_messages.answer(QMessageBox::Yes);
    press(Qt::Key_C, Qt::AltModifier);
}

void tst_ToolKeysOnDisplay::aTypedCellKeepsEveryKey_data()
{
    QTest::addColumn<QString>("window");
    // How the grid is made ready for typing: "edit" (Alt+E, and Yes to its
    // question), "show" (Alt+W loads the rows, which are typed into at once),
    // "sector" (the first sector chosen, then "edit").
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("column");   // the first cell typed into, on the first row
    QTest::newRow("stock openings") << "frm_StockOpening" << "edit" << 3;
    QTest::newRow("account openings") << "frm_AccountsOpening" << "edit" << 3;
    QTest::newRow("product rates") << "frm_ProductRatesInfo" << "show" << 6;
    QTest::newRow("party openings") << "frm_PartyOpening" << "sector" << 4;
    QTest::newRow("party contacts") << "frm_UpdatePartyInfo" << "sector" << 3;
}

void tst_ToolKeysOnDisplay::aTypedCellKeepsEveryKey()
{
    QFETCH(QString, window);
    QFETCH(QString, start);
    QFETCH(int, column);
    if (window == QLatin1String("frm_StockOpening")) {
        // The products in one group's category, whose grids list them (the
        // rates open on the group last by title).
        const qint64 group = m_db->insertReturning(
            QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (7, 'VITAMINS', 0)"), {},
            QStringLiteral("GroupID"));
        const qint64 category = m_db->insertReturning(
            QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (7, 'COUGH', ?, 0)"),
            {group}, QStringLiteral("CategoryID"));
        m_db->exec(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ?"), {group, category});
    }
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(shown()));
    auto *grid = w->findChild<QAbstractItemView *>(QStringLiteral("Grid"));
    auto *editor = w->findChild<QLineEdit *>(QStringLiteral("txt_Grid"));
    QVERIFY(grid && editor);
    if (window == QLatin1String("frm_StockOpening")) {
        auto *groups = w->findChild<QComboBox *>(QStringLiteral("dbc_Group"));
        QTRY_VERIFY(groups->findText(QStringLiteral("VITAMINS")) >= 0);
        groups->setCurrentIndex(groups->findText(QStringLiteral("VITAMINS")));
    }
    if (start == QLatin1String("sector")) {
        auto *sector = w->findChild<QComboBox *>(QStringLiteral("dbc_Sector"));
        QTRY_VERIFY(sector->count() > 0);
        ToolWindow::choose(sector, sector->itemData(0));
    }
    if (start == QLatin1String("show")) {
        press(Qt::Key_W, Qt::AltModifier);
    } else {
        // Edit on the record the grid stands on.
        QTRY_VERIFY2(grid->model()->rowCount() > 1, qPrintable(shown()));
        grid->setCurrentIndex(grid->model()->index(0, column));
        m_messages.answer(QMessageBox::Yes);
        press(Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY2(m_messages.texts().contains(QStringLiteral("Are you sure you want to Edit this Record...")),
                     qPrintable(shown()));
    }
    QTRY_VERIFY2(grid->model()->rowCount() > 1, qPrintable(shown()));
    const auto cell = [grid](const QModelIndex &at) { return plain(at.data(Qt::DisplayRole).toString()); };

    // A figure typed on a cell not open goes into it, the first key too.
    grid->setCurrentIndex(grid->model()->index(0, column));
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    typeByKeys(QStringLiteral("12"));
    QVERIFY2(editor->isVisible(), qPrintable(nameOf(focused())));
    QCOMPARE(editor->text(), QStringLiteral("12"));
    // Enter stores it and the next cell is open for the next figure.
    const QModelIndex first = grid->model()->index(0, column);
    press(Qt::Key_Return);
    QCOMPARE(cell(first), QStringLiteral("12"));
    QTRY_VERIFY(editor->isVisible() && editor->hasFocus());
    const QModelIndex second = grid->currentIndex();
    QVERIFY(second != first);
    typeByKeys(QStringLiteral("34"));
    // Tab as Enter.
    press(Qt::Key_Tab);
    QCOMPARE(cell(second), QStringLiteral("34"));
    QTRY_VERIFY2(editor->isVisible() && editor->hasFocus(), qPrintable(nameOf(focused())));
    const QModelIndex third = grid->currentIndex();
    QVERIFY(third != second);
    shoot(window + QStringLiteral("-typed"));
    // Esc in the open cell: the cell keeps what it had.
    const QString had = cell(third);
    typeByKeys(QStringLiteral("99"));
    m_messages.answer(QMessageBox::No);   // where Esc in a cell asks to cancel the entry, the entry stays
    press(Qt::Key_Escape);
    QTRY_VERIFY(!editor->isVisible());
    QCOMPARE(cell(third), had);
    QCOMPARE(cell(first), QStringLiteral("12"));
    QCOMPARE(cell(second), QStringLiteral("34"));
    // Enter on a cell not open opens it as it stands.
    QTRY_VERIFY2(grid->hasFocus(), qPrintable(nameOf(focused())));
    grid->setCurrentIndex(first);
    press(Qt::Key_Return);
    QTRY_VERIFY(editor->isVisible() && editor->hasFocus());
    QCOMPARE(plain(editor->text()), QStringLiteral("12"));
}

QTEST_MAIN(tst_ToolKeysOnDisplay)
#include "tst_ToolKeysOnDisplay.moc"
