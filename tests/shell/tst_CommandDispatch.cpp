/*
 * Operates a real main window through its menu, tool bar, shortcuts and dispatcher, and checks
 * which window opens and which message appears. Login, session and settings row are made once for
 * the whole run. Before each test, init registers a counting factory under every known window name
 * and then builds a new frm_Main, so a command can be followed from its key through table, rights
 * and settings to the factory that runs. The counts in m_loads, openedWindow and the recorded
 * messages are the evidence. Settings and the stored tool-bar option are cleared each time because
 * they would otherwise carry over.
 */
#include "TestBooks.h"
#include "core/SystemDates.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsStore.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandTable.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Every window name the command table can open, so that a click can be seen
// to reach the right one.
QStringList allWindowNames()
{
    QStringList names;
    // A row that names no window holds an empty string and not a null pointer; looking at the
    // first character relies on that.
    for (const CommandTable::MenuRow &row : CommandTable::menu())
        if (*row.window) names << QString::fromLatin1(row.window);
    for (const CommandTable::ButtonRow &row : CommandTable::toolBar())
        if (*row.window) names << QString::fromLatin1(row.window);
    // Adds names by hand for windows that are chosen while the program runs, such as
    // frm_SalesBoard4 for the setting Style-4. A new variant has to be added here too if the table
    // does not name it, or init will register no factory for it.
    names << QStringList{"frm_SalesBoard", "frm_SalesBoard2", "frm_SalesBoard3", "frm_SalesBoard4", "frm_SalesBoard5",
                         "frm_SalesBoard6", "frm_PurchaseStyle1", "frm_PurchaseStyle2", "frm_PurchaseStyle3",
                         "frm_PurchaseStyle4", "frm_Product", "frm_ProductA", "frm_ProductB", "frm_PurchaseReturnStyle1",
                         "frm_PurchaseReturnStyleB", "frm_SalesReturnStyle1", "frm_SalesReturnStyleB", "frm_StockIssueStyle1",
                         "frm_rpt_AccountLedgerOverAllReport", "frm_rpt_DailyTransactionsReport",
                         "frm_rpt_ProductIssueReceiveReport", "frm_About"};
    // A window can be reached from the menu as well as from the tool bar. Without this step its
    // name would be registered twice in init and removed twice in cleanup.
    names.removeDuplicates();
    return names;
}

} // namespace

class tst_CommandDispatch : public QObject
{
    Q_OBJECT
private slots:
    // The TestCase pair runs once around the whole class. init and cleanup run around each test
    // function and, where there is a data table, around each of its rows, so every row starts with
    // a new main window.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void menuIsBuiltFromTheTable();
    void menuItemsAsTheShopKnowsThem_data();
    void menuItemsAsTheShopKnowsThem();
    void toolBarButtons();
    void variantSettingsChooseTheWindow_data();
    void variantSettingsChooseTheWindow();
    void keysOpenTheirWindow_data();
    void keysOpenTheirWindow();
    void keysAreComparedExactly();
    void unregisteredWindowSaysSo();
    void secondClickBringsTheWindowForward();
    void commandWithoutRightsOpensNothing();
    void realMenuAndShortcutsDispatch();
    void windowMenuCommands();
    void securityCommandsShowTheComponentsWindows();
    void toolBarFailureIsReported();
    void screenshotWithMenuOpen();

private:
    // The result is null while no window of that name is open, which is what the negative checks
    // rely on.
    QWidget *opened(const QString &name) const { return m_main->openedWindow(name); }

    // Owned here and destroyed by cleanup before the message recorder, so the window can still
    // report something while it closes.
    std::unique_ptr<frm_Main> m_main;
    std::unique_ptr<ScriptedMessages> m_messages;
    // How often each window's factory has run in the current test. Bringing an open window forward
    // does not add to it, which is how a second load is told from a second click.
    QHash<QString, int> m_loads;
    // The names init registered, kept so that cleanup takes the same ones out of the registry,
    // which is shared by all tests.
    QStringList m_registered;
};

void tst_CommandDispatch::initTestCase()
{
    // This day is a Tuesday, as the version notice in windowMenuCommands spells it, and it lies
    // inside the session inserted below, July 2026 to June 2027.
    SystemDates::pinToday(QDate(2026, 12, 15));
    LoginManager &login = LoginManager::instance();
    // The order matters: the connection settings and the prepare hook are handed over before
    // ConnectServer, and the administrator is created on the open connection before the first
    // logIn.
    login.setConnectionSettings(TestDb::freshSettings());
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    LoginStore::createAdministrator(*login.OpenConnection(), QStringLiteral("pw"));
    QVERIFY(login.logIn(QStringLiteral("1"), QStringLiteral("pw")));
    // A session exists, so the first activation opens no session window.
    DbConnection::current()->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                                  "VALUES (1, '2026 - 2027', ?, ?, 1)", {QDate(2026, 7, 1), QDate(2027, 6, 30)});
    // Back-date changes allowed: the menu stays whole at the first activation.
    DbConnection::current()->exec("INSERT INTO gen_AppConfig (ModifyBackDateVouchers) VALUES (1)");
}

void tst_CommandDispatch::cleanupTestCase()
{
    // The login manager is a single instance for the whole program, so the run has to give its
    // login back.
    LoginManager::instance().reset();
    SystemDates::pinToday(QDate());
}

void tst_CommandDispatch::init()
{
    // variantSettingsChooseTheWindow writes straight into the loaded record; without a reset those
    // values could reach the next test.
    AppConfig::resetToUnloaded();
    // The option is stored outside the main window and windowMenuCommands changes it, while the
    // tests count on a tool bar that starts hidden.
    UserOptions::remove(QStringLiteral("ShowMyToolBar"));
    m_messages = std::make_unique<ScriptedMessages>();
    m_loads.clear();
    // The list is built before the loop, so that cleanup removes exactly what was registered even
    // if a test replaces or removes a factory.
    m_registered = allWindowNames();
    for (const QString &name : m_registered)
        WindowRegistry::instance().add(name, [this, name](QWidget *parent) {
            // The count goes up when the factory is called, not when a window is shown. The lambda
            // outlives this loop, so it holds its own copy of the name; it also uses the test
            // object and is therefore taken out again in cleanup.
            ++m_loads[name];
            auto *w = new QWidget(parent);
            w->resize(300, 200);
            return w;
        });
    // Recorder and factories are in place by now, so whatever the window does while it starts is
    // already caught.
    m_main = std::make_unique<frm_Main>();
    // Called directly, so the start-up work is done even in tests that never show the window.
    m_main->runFirstActivation();
    // The record was unloaded a moment ago, so this flag shows that the first activation has read
    // the row written in initTestCase. The complete menu that the tests look for depends on it.
    QVERIFY(AppConfig::values().ModifyBackDateVouchers);
}

void tst_CommandDispatch::cleanup()
{
    // The window goes first, while the recorder and the factories it may still use exist.
    m_main.reset();
    m_messages.reset();
    // unregisteredWindowSaysSo has already removed one of these names itself, so remove is also
    // called for a name that is gone.
    for (const QString &name : m_registered) WindowRegistry::instance().remove(name);
}

void tst_CommandDispatch::menuIsBuiltFromTheTable()
{
    // With back-date changes allowed the menu is whole: one item per row, in order.
    const QList<MenuKit::Item> items = m_main->menuKit()->walk();
    const QList<CommandTable::MenuRow> &rows = CommandTable::menu();
    // A difference in length ends the test here, before the loop below reads both lists with the
    // same index.
    QCOMPARE(items.size(), rows.size());
    // The fixed number notices a row lost from the table itself. Menu and table would then shrink
    // together, and the comparison above would still hold.
    QCOMPARE(rows.size(), 174);
    // The repairs the Window menu opens stand under Utilities too, under the same right.
    QCOMPARE(CommandTable::menuCommand("mnuDailySalesInformation").rightsKey, QStringLiteral("mnuwinArrange"));
    QCOMPARE(CommandTable::menuCommand("mnuInventoryVouchersPatch").rightsKey, QStringLiteral("mnuWinNew"));
    for (int i = 0; i < rows.size(); ++i) {
        const CommandTable::MenuRow &row = rows.at(i);
        const MenuKit::Item &item = items.at(i);
        // Rows are counted from 1 in the message, so index 0 is reported as row 1, followed by its
        // key.
        const QString where = QStringLiteral("row %1 (%2)").arg(i + 1).arg(QLatin1String(row.key));
        QVERIFY2(item.key == QLatin1String(row.key), qPrintable(where));
        QVERIFY2(item.caption == QLatin1String(row.caption), qPrintable(where));
        QVERIFY2(item.shortcut == QLatin1String(row.shortcut), qPrintable(where));
        QVERIFY2(item.depth == row.depth, qPrintable(where));
        // The kit and the table each have their own enum for the kind of item. They are compared
        // by number, so the two must list their kinds in the same order.
        QVERIFY2(int(item.kind) == int(row.kind), qPrintable(where));
        QVERIFY2(item.action->font().bold() == row.bold, qPrintable(where));
        QVERIFY2(MenuKit::isHighlighted(item.action) == row.highlight, qPrintable(where));
    }
}

void tst_CommandDispatch::menuItemsAsTheShopKnowsThem_data()
{
    // These expectations are written out by hand on purpose. menuIsBuiltFromTheTable takes its
    // expected values from the table and would accept a wrong text there; these rows would not.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // An empty parent means that the item is a heading on the menu bar itself.
    QTest::addColumn<QString>("parentKey");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("highlight");
    QTest::newRow("general") << "mnu_General" << "&General" << "" << "" << true << false;
    QTest::newRow("chart of accounts") << "mnuAccCOA" << "Chart of Accounts" << "Ctrl+E" << "mnu_General" << true << true;
    QTest::newRow("products heading") << "mnuProductsInfo" << "Products Information" << "" << "mnu_General" << true << true;
    QTest::newRow("product editor") << "mnuGeneralProducts" << "Products Information" << "Ctrl+I" << "mnuProductsInfo" << true << true;
    QTest::newRow("stock opening") << "mnuInvStockOpening" << "Stock Opening Balances" << "Ctrl+O" << "mnu_General" << false << false;
    QTest::newRow("shut down") << "mnu_General_ShutDown" << "Shut Down" << "Ctrl+W" << "mnu_General" << false << false;
    QTest::newRow("purchase return") << "mnuInv_PReturnVoucher" << "Purchase Return Voucher" << "Shift+F7" << "mnuInvSystem" << false << false;
    QTest::newRow("net cash sale") << "mnuNetCashSale" << "NET CASH SALE" << "Ctrl+N" << "mnuInvSystem" << true << true;
    QTest::newRow("stock in out") << "mnuStockInVoucher" << "Stock In / Stock Out Voucher" << "Alt+J" << "mnuInvSystem" << false << false;
    QTest::newRow("pending OT") << "mnuPendingInvoiceOT" << "Pending Sale Invoice (OT)" << "Alt+F9" << "mnuInvSystem" << false << false;
    QTest::newRow("panel") << "mnuPanelInvoice" << "Panel Sale Invoice" << "Shift+F9" << "mnuInvSystem" << false << false;
    QTest::newRow("bank journal") << "mnuBankJV" << "Bank Journal Voucher" << "Ctrl+Shift+J" << "mnuAccounts" << false << false;
    // Captions are compared to the letter, with the ampersand that marks the access key and with
    // blanks at either end, so tidying a caption in the table fails here.
    QTest::newRow("ledger, trailing blank") << "mnuRptAcc_AccLedgerPartyWise" << "Accounts &Ledger Report " << "" << "mnuAccountsRpts" << true << true;
    QTest::newRow("reports, blanks") << "mnuMiscReport" << " Re&ports " << "" << "" << true << false;
    QTest::newRow("sector comparison") << "mnuSectorWiseAnalysisReport" << "Sector Wise &Monthly Comparision Report" << "" << "mnuMiscPartyWiseReports" << true << true;
    QTest::newRow("daily backup") << "mnuUtilBackupDatabase" << "Daily Backup" << "Ctrl+B" << "mnuToolsBackUp" << true << true;
    QTest::newRow("rates") << "mnuProductRatesInfo" << "Product Code Rates Updations" << "Ctrl+Shift+R" << "mnuSystemAdvOptions" << true << true;
    QTest::newRow("last purchase") << "mnuProductLastPurchase" << "Product Last Purchase Rate" << "Alt+Q" << "mnuSystemAdvOptions" << false << false;
    QTest::newRow("bar codes") << "mnuProductBarCodePrint" << "Product Bar Code Printing" << "Alt+B" << "mnuSystemAdvOptions" << true << true;
    QTest::newRow("back date") << "mnuModifyBackDateVouchers" << "Modify Back Date Vouchers" << "" << "mnuSystemTransferoptions" << true << true;
    // Bold and highlight are separate marks: the menu-bar headings above are bold without
    // highlight, and this item is highlighted without being bold.
    QTest::newRow("printer, colour only") << "mnuSelectDefaultPrinter" << "Select Default Printer" << "" << "mnuwin" << false << true;
    QTest::newRow("tool bar") << "mnuShowToolBar" << "Show Tool Bar" << "" << "mnuwin" << true << true;
}

void tst_CommandDispatch::menuItemsAsTheShopKnowsThem()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, parentKey);
    QFETCH(bool, bold);
    QFETCH(bool, highlight);
    const QList<MenuKit::Item> items = m_main->menuKit()->walk();
    int at = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).key == key) at = i;
    // Stops here when the key is not in the menu, before -1 is used as an index.
    QVERIFY(at >= 0);
    const MenuKit::Item &item = items.at(at);
    QCOMPARE(item.caption, caption);
    QCOMPARE(item.shortcut, shortcut);
    QCOMPARE(item.action->font().bold(), bold);
    QCOMPARE(MenuKit::isHighlighted(item.action), highlight);
    // The heading it stands under is the nearest item one level up.
    QString under;
    // Goes back from the item until one stands exactly one level higher. For mnuGeneralProducts
    // that is mnuProductsInfo, and items of the same or a deeper level in between are passed over.
    // An item at depth 0 never enters the loop, which leaves the parent empty.
    for (int i = at - 1; i >= 0 && item.depth > 0; --i)
        if (items.at(i).depth == item.depth - 1) {
            under = items.at(i).key;
            break;
        }
    QCOMPARE(under, parentKey);
}

void tst_CommandDispatch::toolBarButtons()
{
    const QList<QAction *> buttons = m_main->menuKit()->buttons();
    QStringList keys, captions;
    for (QAction *b : buttons) {
        keys << b->objectName();
        captions << b->text();
    }
    // Comparing whole lists fixes the order and the number of buttons as well as their keys.
    QCOMPARE(keys, QStringList({"COA", "AP", "AR", "PI", "CP", "CR", "JV", "PV", "SV", "NCS", "CBR", "ACR", "DL", "PL",
                                "PWBDR", "SWS", "PWL", "BDB", "DP"}));
    QCOMPARE(captions, QStringList({"COA", "Supp.", "Cust.", "Item", "Paymt", "Recpt", "JV", "PURC.", "P-Sale", "NCS", "CBR",
                                    "Ledgr", "Party", "Sumry", "Detail", "Sector", "Stock", "Backup", "Printer"}));
    // Positions count from 0, so 8 is SV, 15 is SWS and 2 is AR. The list comparison above has
    // already made sure that these positions exist.
    QCOMPARE(buttons.at(8)->toolTip(), QStringLiteral("Sales Voucher ( F8 )"));
    QCOMPARE(buttons.at(15)->toolTip(), QStringLiteral("Sector Wise Summraize Report"));
    QCOMPARE(buttons.at(2)->statusTip(), QStringLiteral("Account Receivables"));
    QVERIFY(!m_main->toolBar()->isVisible());
}

void tst_CommandDispatch::variantSettingsChooseTheWindow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("toolBar");
    // A row fills in either the text or the number that matters to its command and leaves the
    // other empty or 0.
    QTest::addColumn<QString>("text");   // for the two text settings
    QTest::addColumn<int>("number");     // for the three number settings
    QTest::addColumn<QString>("window"); // empty: nothing opens
    const QString sale = QStringLiteral("mnuNetCashSale");
    QTest::newRow("board Style-1") << sale << false << "Style-1" << 0 << "frm_SalesBoard";
    QTest::newRow("board Style-2") << sale << false << "Style-2" << 0 << "frm_SalesBoard2";
    QTest::newRow("board Style-3") << sale << false << "Style-3" << 0 << "frm_SalesBoard3";
    // The style is matched with its exact case, so "style-3" counts as unknown and leads to the
    // standard board, just as Style-7 and an empty text do.
    QTest::newRow("board style-3 lower case") << sale << false << "style-3" << 0 << "frm_SalesBoard";
    QTest::newRow("board Style-4") << sale << false << "Style-4" << 0 << "frm_SalesBoard4";
    QTest::newRow("board Style-5") << sale << false << "Style-5" << 0 << "frm_SalesBoard5";
    QTest::newRow("board Style-6 button") << "NCS" << true << "Style-6" << 0 << "frm_SalesBoard6";
    QTest::newRow("board Style-7") << sale << false << "Style-7" << 0 << "frm_SalesBoard";
    QTest::newRow("board empty button") << "NCS" << true << "" << 0 << "frm_SalesBoard";
    QTest::newRow("purchase Style-2") << "mnuInvPurchase" << false << "Style-2" << 0 << "frm_PurchaseStyle2";
    QTest::newRow("purchase Style-3 button") << "PV" << true << "Style-3" << 0 << "frm_PurchaseStyle3";
    QTest::newRow("purchase Style-4") << "mnuInvPurchase" << false << "Style-4" << 0 << "frm_PurchaseStyle4";
    // An unknown purchase style also has a window to fall back on, the first one.
    QTest::newRow("purchase Style-5") << "mnuInvPurchase" << false << "Style-5" << 0 << "frm_PurchaseStyle1";
    QTest::newRow("product 0") << "mnuGeneralProducts" << false << "" << 0 << "frm_Product";
    QTest::newRow("product 1 button") << "PI" << true << "" << 1 << "frm_ProductA";
    QTest::newRow("product 2") << "mnuGeneralProducts" << false << "" << 2 << "frm_ProductB";
    // The number settings have no such fallback: a value outside the known ones opens nothing and
    // brings up a message instead.
    QTest::newRow("product 3") << "mnuGeneralProducts" << false << "" << 3 << "";
    QTest::newRow("product 3 button") << "PI" << true << "" << 3 << "";
    QTest::newRow("sales return 0") << "mnuInv_SRVoucher" << false << "" << 0 << "frm_SalesReturnStyle1";
    QTest::newRow("sales return 1") << "mnuInv_SRVoucher" << false << "" << 1 << "frm_SalesReturnStyleB";
    QTest::newRow("sales return 2") << "mnuInv_SRVoucher" << false << "" << 2 << "";
    QTest::newRow("purchase return 0") << "mnuInv_PReturnVoucher" << false << "" << 0 << "frm_PurchaseReturnStyle1";
    QTest::newRow("purchase return 1") << "mnuInv_PReturnVoucher" << false << "" << 1 << "frm_PurchaseReturnStyleB";
    QTest::newRow("purchase return -1") << "mnuInv_PReturnVoucher" << false << "" << -1 << "";
}

void tst_CommandDispatch::variantSettingsChooseTheWindow()
{
    QFETCH(QString, key);
    QFETCH(bool, toolBar);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, window);
    // Changes the loaded record in memory and not the table, so the next init starts again from
    // the stored settings.
    SettingsRecord &s = AppConfig::mutableValues();
    // One text goes into both text settings and one number into all three number settings. The
    // command under test reads its own setting, so a row need not say which one it means.
    s.DefaultNetSalesVoucher = text;
    s.DefaultPurchaseVoucher = text;
    s.DefaultProductForm = qint16(number);
    s.DefaultSReturnVoucher = qint16(number);
    s.DefaultPReturnVoucher = qint16(number);
    // Triggers the action itself, so the connection from menu or button to the dispatcher is
    // tested along with the choice of window.
    if (toolBar) m_main->menuKit()->findButton(key)->trigger();
    else m_main->menuKit()->findItem(key)->trigger();
    // Adds up the factory calls for all names. A total of 1 together with a count of 1 for the
    // expected window rules out that a second window was opened besides it.
    int loads = 0;
    for (int n : m_loads) loads += n;
    if (window.isEmpty()) {
        QCOMPARE(loads, 0);
        // The user is told which setting names no window.
        QCOMPARE(m_messages->shown().size(), 1);
        // The number is looked for with its equals sign: the row with 3 needs " = 3" in the
        // message, the one with -1 needs " = -1".
        QVERIFY2(m_messages->lastText().contains(QStringLiteral(" = %1").arg(number)), qPrintable(m_messages->lastText()));
        // The checks below expect one window and no message, the opposite of this case.
        return;
    }
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(loads, 1);
    QCOMPARE(m_loads.value(window), 1);
    QVERIFY(opened(window));
}

void tst_CommandDispatch::keysOpenTheirWindow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<QString>("window");
    // Every command of the menu and the tool bar that opens one fixed window.
    for (const CommandTable::MenuRow &row : CommandTable::menu())
        if (row.action == CommandTable::Action::OpenWindow)
            QTest::newRow(row.key) << QString::fromLatin1(row.key) << false << QString::fromLatin1(row.window);
    // The prefix keeps the names of button rows apart from those of menu rows in the test output.
    for (const CommandTable::ButtonRow &row : CommandTable::toolBar())
        if (row.action == CommandTable::Action::OpenWindow)
            QTest::addRow("button %s", row.key) << QString::fromLatin1(row.key) << true << QString::fromLatin1(row.window);
    // Spot rows as the shop knows them, and the keys no item carries.
    QTest::newRow("sales voucher menu") << "mnuInvSales" << false << "frm_SalesStyle1";
    // The rows made from the table only show that the dispatcher obeys the table. These name the
    // window by hand and so notice a wrong entry in it, for instance if this button opened the
    // same window as mnuInvSales.
    QTest::newRow("P-Sale button") << "SV" << true << "frm_SalesBoard2_P";
    QTest::newRow("arrange icons") << "mnuwinArrange" << false << "frm_DailySalesUpdation";
    QTest::newRow("cash payment") << "mnuAccCPV" << false << "frm_CashPaymentVoucher";
    QTest::newRow("receivables button") << "AR" << true << "frm_PartiesInfo";
    QTest::newRow("stock out") << "mnuStockOutVoucher" << false << "frm_StockIssueStyle1";
    QTest::newRow("cash in hand") << "mnuRptAcc_CashInHand" << false << "frm_rpt_AccountLedgerOverAllReport";
    QTest::newRow("transaction book") << "mnuRptAcc_TransactionBook" << false << "frm_rpt_DailyTransactionsReport";
    QTest::newRow("issue receive") << "mnuProductWiseDailyIssueReceive" << false << "frm_rpt_ProductIssueReceiveReport";
    QTest::newRow("party sale rec") << "mnumiscPartyWiseSaleRec" << false << "frm_rpt_PartyWiseSalRecReport";
    QTest::newRow("current balance") << "mnuAccReportPartyWiseCurrentBalance" << false << "frm_rpt_PartyWiseEndingBalanceReport";
    QTest::newRow("company") << "mnuUtil_Company" << false << "frmCompanyInfo";
    QTest::newRow("update inv") << "mnuUtilUpdateInvTransactions" << false << "frm_InventoryDateChange";
}

void tst_CommandDispatch::keysOpenTheirWindow()
{
    QFETCH(QString, key);
    QFETCH(bool, toolBar);
    QFETCH(QString, window);
    // Goes to the dispatcher by key and not through an action, because some of the keys in the
    // data belong to no menu item.
    if (toolBar) m_main->dispatcher()->DispatchToolbarCommand(key);
    else m_main->dispatcher()->DispatchMenuCommand(key);
    // A window that was never made has no entry in the hash, and value() then gives 0.
    QCOMPARE(m_loads.value(window), 1);
    QWidget *w = opened(window);
    // Must hold before the next check asks the window for its parent. The work area wraps each
    // window it takes in a QMdiSubWindow, so that parent type proves where the window stands.
    QVERIFY(w);
    // Inside the work area.
    QVERIFY(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
}

void tst_CommandDispatch::keysAreComparedExactly()
{
    CommandDispatcher *d = m_main->dispatcher();
    // Different case, a blank before or after, a tool-bar key sent to the menu, and keys of
    // headings: none of them may be trimmed, folded or passed on to a window.
    for (const char *key : {"MNUACCCPV", "mnuacccpv", " mnuAccCPV", "mnuAccCPV ", "NCS", "mnuProductsInfo",
                            "mnuGeneralline0", "mnu_General"})
        d->DispatchMenuCommand(QString::fromLatin1(key));
    // The tool bar knows only its own keys.
    for (const char *key : {"mnuAccCPV", "ncs", "SalesVoucher"}) d->DispatchToolbarCommand(QString::fromLatin1(key));
    // An unknown key is passed over in silence, unlike a known key whose window is not registered;
    // that one brings up a message.
    QVERIFY(m_loads.isEmpty());
    QVERIFY(m_messages->shown().isEmpty());
}

void tst_CommandDispatch::unregisteredWindowSaysSo()
{
    // Takes away the factory that init has just added. The command stays in the table, so the key
    // is still known and only the window is not to be found.
    WindowRegistry::instance().remove(QStringLiteral("frm_CashPaymentVoucher"));
    m_main->menuKit()->findItem(QStringLiteral("mnuAccCPV"))->trigger();
    // The button for the same window takes the other way into the dispatcher and has to end in the
    // same message.
    m_main->dispatcher()->DispatchToolbarCommand(QStringLiteral("CP"));
    QVERIFY(!opened(QStringLiteral("frm_CashPaymentVoucher")));
    // Nothing may stay behind in the work area either, such as an empty frame for the window that
    // could not be made.
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    // Neither press is a dead item: each says the window is not there.
    QCOMPARE(m_messages->texts(), QStringList(2, QStringLiteral("This window is not part of this version of the program.")));
}

void tst_CommandDispatch::secondClickBringsTheWindowForward()
{
    m_main->show();
    MenuKit *kit = m_main->menuKit();
    kit->findItem(QStringLiteral("mnuAccCPV"))->trigger();
    // Kept so that the later check compares the very same object and not just a window of the same
    // name.
    QWidget *first = opened(QStringLiteral("frm_CashPaymentVoucher"));
    // Another window has to lie on top first, or coming forward could not be seen.
    kit->findItem(QStringLiteral("mnuAccCRV"))->trigger();
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), opened(QStringLiteral("frm_CashReceiptVoucher")));
    // The menu item and the tool-bar button of the same window: still one window, loaded once.
    kit->findItem(QStringLiteral("mnuAccCPV"))->trigger();
    kit->findButton(QStringLiteral("CP"))->trigger();
    QCOMPARE(m_loads.value(QStringLiteral("frm_CashPaymentVoucher")), 1);
    QCOMPARE(opened(QStringLiteral("frm_CashPaymentVoucher")), first);
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), first);
    // Four presses in all, but two windows: payment and receipt.
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
}

void tst_CommandDispatch::commandWithoutRightsOpensNothing()
{
    DbConnection &db = *DbConnection::current();
    // The database serves the whole run, so the clerk is added only if he is not there yet.
    if (!db.exists("SELECT 1 FROM Employees WHERE EmployeeCode = 31")) {
        db.exec("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (31, 'COUNTER CLERK')");
        LoginStore::addUser(db, 31, QStringLiteral("clerk"));
    }
    // Every right but none on the daily backup.
    QString letters;
    for (const RightsStore::RightsObject &object : RightsStore::objects(db)) {
        // The letters form one string in which the right for object n stands at position n - 1.
        // The string grows to the highest number met so far and new places are filled with full
        // rights. If object 3 came first and object 1 after it, the length would go to 3 and stay
        // there, so the order and any gaps in the numbers do no harm.
        if (letters.size() < object.objectId) letters.resize(object.objectId, RightsStore::kEverything);
        // The line before has made the string at least objectId long, so this position exists.
        // Later growth leaves the letter as it is.
        if (object.key == QLatin1String("mnuUtilBackupDatabase")) letters[object.objectId - 1] = RightsStore::kNothing;
    }
    RightsStore::setUserLetters(db, 31, letters);
    LoginManager &login = LoginManager::instance();
    // The main window was built under the administrator and is not rebuilt, so the refusals below
    // show that rights are looked up when a command is given. init does not renew the login, which
    // is why the administrator has to be logged in again before the test ends.
    QVERIFY(login.logIn(QStringLiteral("31"), QStringLiteral("clerk")));
    m_main->show();
    m_main->dispatcher()->DispatchMenuCommand(QStringLiteral("mnuUtilBackupDatabase"));
    // Only the menu key was taken away from the clerk. The button has a key of its own and must
    // still be refused under the same right.
    m_main->dispatcher()->DispatchToolbarCommand(QStringLiteral("BDB"));
    QVERIFY(!opened(QStringLiteral("frm_BackUpDB")));
    QCOMPARE(m_messages->texts(), QStringList(2, QStringLiteral("You have no right to open this window.")));
    // Shows that the refusal belongs to one command and that the clerk's other rights work.
    m_main->dispatcher()->DispatchMenuCommand(QStringLiteral("mnuAccCOA"));
    QVERIFY(opened(QStringLiteral("frm_HirearichalChartofAccounts")));
    // The administrator's own letters are not asked.
    QVERIFY(login.logIn(QStringLiteral("1"), QStringLiteral("pw")));
    m_main->dispatcher()->DispatchToolbarCommand(QStringLiteral("BDB"));
    QVERIFY(opened(QStringLiteral("frm_BackUpDB")));
    // Still the two refusals of the clerk; opening the window as administrator added no message.
    QCOMPARE(m_messages->shown().size(), 2);
}

void tst_CommandDispatch::realMenuAndShortcutsDispatch()
{
    m_main->show();
    // Qt delivers shortcuts to the active window, so the key presses below would have no effect
    // before the activation is through.
    QApplication::setActiveWindow(m_main.get());
    QVERIFY(Waits::active(m_main.get()));

    // Shortcuts pressed anywhere in the main window.
    QTest::keyClick(m_main.get(), Qt::Key_F2);
    QVERIFY(opened(QStringLiteral("frm_CashPaymentVoucher")));
    // Sent to the work area and not to the main window, to show that shortcuts also work from a
    // child widget.
    QTest::keyClick(m_main->mdiArea(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(opened(QStringLiteral("frm_JournalVoucherBank")));
    // Shift makes the difference here: the bank journal must open and the ordinary journal must
    // not.
    QVERIFY(!opened(QStringLiteral("frm_JournalVoucher")));
    QTest::keyClick(m_main.get(), Qt::Key_F9, Qt::AltModifier);
    QVERIFY(opened(QStringLiteral("frm_SalesBoard2_PO")));
    QTest::keyClick(m_main.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(opened(QStringLiteral("frm_StockOpening")));

    // The mouse: open "Accounts" on the menu bar, then click "Bank Receipt Voucher".
    QMenuBar *bar = m_main->menuBar();
    QMenu *accounts = m_main->menuKit()->findMenu(QStringLiteral("mnuAccounts"));
    // The bar reports the place of a heading in its own coordinates, which is what mouseClick
    // expects for that widget.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(accounts->menuAction()).center());
    // The menu and what follows from a click may need the event loop, so these checks try again
    // for a while and do not look just once.
    QTRY_VERIFY(accounts->isVisible());
    QAction *bank = m_main->menuKit()->findItem(QStringLiteral("mnuBRVoucher"));
    QTest::mouseClick(accounts, Qt::LeftButton, {}, accounts->actionGeometry(bank).center());
    QTRY_VERIFY(opened(QStringLiteral("frm_BankReceiptVoucher")));
    // Wait until the menu is closed. A click on the heading of a menu that is still open would
    // close it, and the keyboard part below would have no menu to work in.
    QTRY_VERIFY(!accounts->isVisible());

    // The keyboard in an open menu: Down to the second item, Enter.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(accounts->menuAction()).center());
    QTRY_VERIFY(accounts->isVisible());
    // Nothing is selected in a menu opened with the mouse, so the first Down goes to the first
    // item and the second Down to the second.
    QTest::keyClick(accounts, Qt::Key_Down);
    QTest::keyClick(accounts, Qt::Key_Down);
    QTest::keyClick(accounts, Qt::Key_Return);
    QTRY_VERIFY(opened(QStringLiteral("frm_CashReceiptVoucher")));

    // The tool bar's button, clicked.
    m_main->setToolBarShown(true);
    // An action on a tool bar is not a widget; the bar makes a button for it, and that button is
    // what can be clicked. The bar is shown beforehand because a hidden button takes no clicks.
    QWidget *button = m_main->toolBar()->widgetForAction(m_main->menuKit()->findButton(QStringLiteral("PWL")));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(opened(QStringLiteral("frm_rpt_ProductWiseStockReport")));
}

void tst_CommandDispatch::windowMenuCommands()
{
    m_main->show();
    // Gives the work area enough room for two windows side by side or one above the other.
    m_main->resize(1000, 700);
    MenuKit *kit = m_main->menuKit();
    kit->findItem(QStringLiteral("mnuAccCPV"))->trigger();
    kit->findItem(QStringLiteral("mnuAccCRV"))->trigger();
    QMdiArea *mdi = m_main->mdiArea();
    // Taken once and in the order of opening, so 0 is the payment and 1 the receipt. Windows
    // opened later in this test do not change this copy.
    const QList<QMdiSubWindow *> windows = mdi->subWindowList();
    QCOMPARE(windows.size(), 2);

    kit->findItem(QStringLiteral("mnuwinhorizontal"))->trigger();
    // One above the other: each window is as wide as the work area, and the second begins where
    // the first ends.
    QCOMPARE(windows.at(0)->width(), mdi->viewport()->width());
    QCOMPARE(windows.at(1)->y(), windows.at(0)->height());
    kit->findItem(QStringLiteral("mnuwinvertical"))->trigger();
    // Side by side: the same check with height and width exchanged.
    QCOMPARE(windows.at(0)->height(), mdi->viewport()->height());
    QCOMPARE(windows.at(1)->x(), windows.at(0)->width());

    // "Arrange Icons" opens the daily sales window and moves nothing.
    const QRect where = windows.at(0)->geometry();
    kit->findItem(QStringLiteral("mnuwinArrange"))->trigger();
    QVERIFY(opened(QStringLiteral("frm_DailySalesUpdation")));
    QCOMPARE(windows.at(0)->geometry(), where);

    kit->findItem(QStringLiteral("mnwincascade"))->trigger();
    // The first window was still in its tiled place, so a change of its rectangle shows that the
    // cascade took effect.
    QVERIFY(windows.at(0)->geometry() != where);

    // "New Window": the version notice, then the posting patch.
    kit->findItem(QStringLiteral("mnuWinNew"))->trigger();
    // The notice is one text with line breaks. It is taken apart so that the fixed lines can be
    // compared exactly, including the blank at their end, while the other lines are only counted.
    const QStringList lines = m_messages->lastText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(0), QStringLiteral("Ravenbook "));
    // The version is asked from the main window, so a new version number does not break this test.
    QCOMPARE(lines.at(2), QStringLiteral("Product Version : ") + frm_Main::versionText() + QStringLiteral(" "));
    QCOMPARE(lines.at(4), QStringLiteral("Current Date : Tuesday 15-December-2026 "));
    QCOMPARE(m_messages->shown().last().icon, MessageService::Icon::Information);
    QVERIFY(opened(QStringLiteral("frm_AccountsPostingInventroyPatchA")));

    // The tool-bar command shows, hides and remembers.
    kit->findItem(QStringLiteral("mnuShowToolBar"))->trigger();
    // init removed the stored option, so the bar starts hidden and the first press shows it. The
    // choice is stored as the text "1" or "0".
    QVERIFY(m_main->toolBar()->isVisible());
    QCOMPARE(UserOptions::value(QStringLiteral("ShowMyToolBar")), QStringLiteral("1"));
    kit->findItem(QStringLiteral("mnuShowToolBar"))->trigger();
    QVERIFY(!m_main->toolBar()->isVisible());
    QCOMPARE(UserOptions::value(QStringLiteral("ShowMyToolBar")), QStringLiteral("0"));

    // The about window is a window of its own, not inside the work area.
    kit->findItem(QStringLiteral("mnuUtil_frmAbout"))->trigger();
    // True for a window that stands by itself; one inside the work area would be a child of its
    // frame.
    QVERIFY(opened(QStringLiteral("frm_About"))->isWindow());
}

void tst_CommandDispatch::securityCommandsShowTheComponentsWindows()
{
    m_main->show();
    MenuKit *kit = m_main->menuKit();
    kit->findItem(QStringLiteral("mnuAccCPV"))->trigger();
    kit->findItem(QStringLiteral("mnuAccCRV"))->trigger();
    // Puts both windows where a cascade would not leave them, so the rectangle of the second one
    // tells whether a cascade has run.
    m_main->tileChildWindows(Qt::Vertical);
    QMdiSubWindow *second = m_main->mdiArea()->subWindowList().at(1);
    const QRect tiled = second->geometry();

    // Each window is modal: close it as soon as it is up, and note which it was.
    QStringList shownForms;
    // Has to be called before the command, because trigger() does not return while a modal window
    // is open. The timer waits for an event loop to run, and the first to do so is the one of the
    // modal window itself.
    auto closeModal = [&shownForms] {
        QTimer::singleShot(0, [&shownForms] {
            // If no modal window is up, nothing is noted, and the list compared at the end comes
            // out too short.
            if (QWidget *w = QApplication::activeModalWidget()) {
                shownForms << w->objectName();
                // The cast takes for granted that each modal window here is a QDialog. reject()
                // ends it as Cancel would, so the password stays as it was.
                static_cast<QDialog *>(w)->reject();
            }
        });
    };
    closeModal();
    kit->findItem(QStringLiteral("mnuSecurityChangePassword"))->trigger();
    QCOMPARE(second->geometry(), tiled);   // no cascade after the change of password
    closeModal();
    // A second way to the same window, which is why frm_ChangePassword stands twice in the
    // expected list.
    kit->findItem(QStringLiteral("mnuWinPwdChange"))->trigger();
    closeModal();
    kit->findItem(QStringLiteral("mnuSecurityLoginInfo"))->trigger();
    QVERIFY(second->geometry() != tiled);   // cascaded after the users window
    // Tiled once more, because after the users window the rectangle already differs from the tiled
    // one and the next check would pass without a new cascade.
    m_main->tileChildWindows(Qt::Vertical);
    closeModal();
    kit->findItem(QStringLiteral("mnuSecurityGroupsManagement"))->trigger();
    QVERIFY(second->geometry() != tiled);
    QCOMPARE(shownForms, QStringList({"frm_ChangePassword", "frm_ChangePassword", "frm_Users", "frm_Groups"}));
}

void tst_CommandDispatch::toolBarFailureIsReported()
{
    // Takes the place of the factory from init, so that the window fails while it is being made.
    // The return type has to be written out, since a body that only throws would be deduced as
    // void. The name is in m_registered, so cleanup removes this factory as well.
    WindowRegistry::instance().add(QStringLiteral("frm_rpt_DayBookReport"), [](QWidget *) -> QWidget * {
        throw DbError(QStringLiteral("no such table: Voucher"));
    });
    m_main->menuKit()->findButton(QStringLiteral("CBR"))->trigger();
    // The tool bar shows a fixed text for the failure, blank at the front included, while the menu
    // below passes on the text of the error.
    QCOMPARE(m_messages->lastText(), QStringLiteral(" Error Found in Main Form Tool Bar Buttons...."));
    QCOMPARE(m_messages->shown().last().caption, QStringLiteral("Main Tool Bar Error"));
    QCOMPARE(m_messages->shown().last().icon, MessageService::Icon::Information);
    // The menu reports its own failure and the program goes on.
    m_main->menuKit()->findItem(QStringLiteral("mnuRptAcc_CashBook"))->trigger();
    QVERIFY(m_messages->lastText().contains(QLatin1String("no such table: Voucher")));
    // Neither attempt may leave a window behind that counts as open.
    QVERIFY(!opened(QStringLiteral("frm_rpt_DayBookReport")));
}

void tst_CommandDispatch::screenshotWithMenuOpen()
{
    m_main->resize(1000, 640);
    m_main->setToolBarShown(true);
    m_main->show();
    // The window has to be on the screen before the position of its menu bar can be used to place
    // the menu.
    QVERIFY(Waits::exposed(m_main.get()));
    m_main->menuKit()->findItem(QStringLiteral("mnuAccCPV"))->trigger();
    QMenu *general = m_main->menuKit()->findMenu(QStringLiteral("mnu_General"));
    QMenuBar *bar = m_main->menuBar();
    // popup() returns at once, whereas exec() would hold the test until the menu closes. The place
    // is the lower left corner of the heading, turned into screen coordinates.
    general->popup(bar->mapToGlobal(bar->actionGeometry(general->menuAction()).bottomLeft()));
    QTRY_VERIFY(general->isVisible());
    QMenu *products = m_main->menuKit()->findMenu(QStringLiteral("mnuProductsInfo"));
    // Selects the products heading, so the picture shows the menu in use.
    general->setActiveAction(products->menuAction());
    // grab() draws the main window and its children. An open menu is a window of its own and would
    // be missing, so it is taken separately and painted in below.
    QImage frame = m_main->grab().toImage();
    const QImage menu = general->grab().toImage();
    QVERIFY(!menu.isNull());
    {
        // Paint the open drop-down where it stands over the frame.
        QPainter p(&frame);
        // The position of the menu is in screen coordinates and has to be turned into those of the
        // main window. The block around the painter ends it before the picture is saved.
        p.drawImage(m_main->mapFromGlobal(general->pos()), menu);
    }
    // The picture is written beside the test program, whatever the current directory is.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("main-window-menu-open.png"));
    QVERIFY(frame.save(path));
    general->hide();
}

// Unlike the settings test, this one needs the main that creates a QApplication, because it works
// with widgets.
QTEST_MAIN(tst_CommandDispatch)
#include "tst_CommandDispatch.moc"
