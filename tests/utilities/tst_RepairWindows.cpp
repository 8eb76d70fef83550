/*
 * Opens the maintenance windows by name and works them with real key presses and clicks, then
 * reads the outcome from the widgets, from the scripted message boxes and from the tables. Each
 * test gets fresh books, a logged-in book keeper and an empty message script from init(), and
 * cleanup() takes them down in the reverse order. Answers to questions have to be queued in
 * m_messages before the click that raises them. Windows outlive their closing here, because open()
 * hands their ownership to the test, so the tests can still read a progress bar or the visibility
 * afterwards. Tests that change data mostly end with clean(), which runs the books checker over
 * the whole database.
 */
#include "ShopBooks.h"

#include "app/AppWindows.h"
#include "core/Money.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/picklist/PickSearch.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/RightsGate.h"
#include "utilities/BooksChecker.h"
#include "utilities/windows/FormGraphics.h"
#include "utilities/windows/MaintenanceWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

// The repair windows driven as a user drives them, over the pharmacy's books
// with a day of trade on 09-Mar-2026 and on the working date 10-Mar-2026.
class tst_RepairWindows : public QObject
{
    Q_OBJECT
private slots:
    // Registration is done once for the whole run, before open() first asks the WindowRegistry for
    // a window by its name.
    void initTestCase() { AppWindows::registerAll(); }
    void init();
    void cleanup();
    void everyWindowOpensWithItsLook_data();
    void everyWindowOpensWithItsLook();
    void anEmptyBooksWindowSaysWhatIsMissingAndCloses();
    void aUserWithoutTheRightCannotRun();
    void returningToTheWindowKeepsWhatWasTyped();
    void unlockRefusesABackwardRangeAndSaysWhenNothingChanged();
    void dateChangeMovesTheDayAndCloses();
    void partyTransferMovesTheTypedPartysInvoices();
    void dailySalesStoresALossDayOnlyWhenAsked();
    void repostingShowsItsProgressAndCloses();
    void codeBoxesJumpWithEnter_data();
    void codeBoxesJumpWithEnter();
    void partyListPicksOnEnterAndMovesOn();

private:
    // Gives null when the name yields no MaintenanceWindow. The caller owns what it gets and may
    // go on reading it after the window has closed.
    std::unique_ptr<MaintenanceWindow> open(const QString &name);
    void clean();
    void logInWithLetter(const QString &menuKey, QChar letter);
    int count(const QString &sql, const QVariantList &params = {});

    // Both are made anew by init() for each test. The messages are released before the books, as
    // cleanup() does by hand.
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<ScriptedMessages> m_messages;
};

namespace {
const QDate kYesterday(2026, 3, 9);
const QDate kToday(2026, 3, 10);

// Looks a control up by object name and type together, so a control of the right name but another
// class counts as missing too. The result is then null, and the warning puts the name into the
// test log.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}
} // namespace

// The books come first, because the login writes its rights into them and takes its connection
// settings from them. The empty menu key equals none of the keys, so the book keeper gets the
// letter Q for every command.
void tst_RepairWindows::init()
{
    m_db = ShopBooks::withTwoDaysOfTrade(12);
    logInWithLetter(QString(), QChar('Q'));
    m_messages = std::make_unique<ScriptedMessages>();
}

// The login goes first, while the books it was connected to still exist, and the books go last.
void tst_RepairWindows::cleanup()
{
    LoginManager::instance().reset();
    m_messages.reset();
    m_db.reset();
}

// The window is shown and made active before it is handed out, since the tests check keyboard
// focus and type into boxes. The wait also ends when the window has closed, because a window may
// close itself on opening, as the one over books without a session does.
std::unique_ptr<MaintenanceWindow> tst_RepairWindows::open(const QString &name)
{
    auto *w = qobject_cast<MaintenanceWindow *>(WindowRegistry::instance().create(name));
    if (!w) return nullptr;
    // The unique_ptr returned below owns the window. Were Qt to delete it on closing as well, it
    // would be deleted twice, and tests that read isVisible() or the progress bar after the run
    // would read freed memory.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::setActiveWindow(w);
    if (!Waits::activeOrClosed(w)) qWarning("window did not become active");
    return std::unique_ptr<MaintenanceWindow>(w);
}

// A failed QVERIFY2 leaves only this helper: the test is marked as failed, but the caller goes on
// with its next line. The report of the violations becomes the failure text.
void tst_RepairWindows::clean()
{
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

// A null result turns into 0 through toInt(), so a query that finds nothing reads as a count of
// none.
int tst_RepairWindows::count(const QString &sql, const QVariantList &params)
{
    return m_db->scalar(sql, params).toInt();
}

void tst_RepairWindows::logInWithLetter(const QString &menuKey, QChar letter)
{
    // A book keeper with every right of the repair commands ("Q"), but the one given.
    const QStringList keys{"mnuModifyBackDateVouchers", "mnuTransDateChange", "mnuTransferPartyInvoices", "mnuTransferProdcutData",
                           "mnuTransferAccData", "mnuwinArrange", "mnuWinNew"};
    // init() has already filled the table once when a test logs in again with another letter.
    // Emptying it first keeps the fixed ObjectIds, 1 to 7, from being inserted twice.
    m_db->exec("DELETE FROM sec_RightsObjects");
    // The letters are matched to the rows by position: the letter at index i belongs to ObjectId i
    // + 1. For "mnuTransDateChange" and N the string becomes QNQQQQQ. The order of the keys must
    // therefore stay the same for the rows and the letters, which the single loop ensures.
    QString letters;
    for (int i = 0; i < keys.size(); ++i) {
        m_db->exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {i + 1, ScrambleText(keys.at(i), 40), ScrambleText("Form", 15), ScrambleText(keys.at(i), 40), ScrambleText("NA", 20)});
        letters += keys.at(i) == menuKey ? letter : QChar('Q');
    }
    // The employee and, further down, the login are added only when absent, so a second call
    // within a test works over the same books.
    if (!m_db->exists("SELECT 1 FROM Employees WHERE EmployeeCode = 31"))
        m_db->exec("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (31, 'BOOK KEEPER')");
    LoginManager &login = LoginManager::instance();
    login.reset();
    // The settings must point at this test's books before ConnectServer() uses them. The rights
    // are stored before logIn(), so that they already stand in the books when the user comes in.
    login.setConnectionSettings(m_db->settings());
    QVERIFY(login.ConnectServer());
    if (!login.OpenConnection()->exists("SELECT 1 FROM LoginInfo WHERE EmployeeCode = 31"))
        LoginStore::addUser(*login.OpenConnection(), 31, QStringLiteral("ledger"));
    RightsStore::setUserLetters(*login.OpenConnection(), 31, letters);
    QVERIFY(login.logIn(QStringLiteral("31"), QStringLiteral("ledger")));
}

// The captions are compared exactly, so their leading blanks and odd spellings are part of what is
// checked. The + binds tighter than <<, so a run of blanks and the text after it make one value of
// the row and not two.
void tst_RepairWindows::everyWindowOpensWithItsLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("sessions");   // -1: no session list
    QTest::newRow("back-date unlock") << "frm_InventoryDateChange" << QString(22, ' ') + "Modify Back Date Inventory Transactions"
                                      << "Back Date Modification" << "&Inventory Date" << "Modify Back Date Inventory Transactions..." << -1;
    QTest::newRow("date change") << "frm_AccountDateChange" << " Change Transactions Date" << "Change Transactions Date"
                                 << "&Change Date" << "Change Transactions Date..." << -1;
    QTest::newRow("party transfer") << "frm_PartyTransferData" << " Transfer Party Invoices" << "Transfer Party Invoices"
                                    << "&Transfer Data" << "Parties Data Shift..." << 1;
    QTest::newRow("product transfer") << "frm_ProductTransferData" << " Transfer Products Data" << "Transfer Products Data"
                                      << "&Transfer Data" << "Accounts Data Shift..." << 1;
    QTest::newRow("account transfer") << "frm_AccountTransferData" << " Transfer Account Data" << "Transfer Account Data"
                                      << "&Transfer Data" << "Accounts Data Shift..." << 1;
    QTest::newRow("daily sales") << "frm_DailySalesUpdation" << "  Daily Sales Information" << "Daily Sales Information"
                                 << "&Update Data" << "Daily Sales Information Updation..." << 1;
    QTest::newRow("summary rebuild") << "frm_AccountsPostingInventroyPatch"
                                     << QString(42, ' ') + "Inventory Accounts Voucher Posting Patch" << "Inventory Vouchers Patch"
                                     << "&Start" << "Accounts Data Shift..." << 2;
    QTest::newRow("re-posting") << "frm_AccountsPostingInventroyPatchA" << "Inventory Accounts Voucher Posting Patch"
                                << "Inventory Vouchers Patch" << "&Start" << "Accounts Data Shift..." << 1;
}

// Goes through one window of the table: texts, session list, background picture and closing. No
// message may have appeared by then, so opening a window over sound books has to be silent.
void tst_RepairWindows::everyWindowOpensWithItsLook()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(QString, action);
    QFETCH(QString, status);
    QFETCH(int, sessions);
    auto w = open(name);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(child<QLabel>(w.get(), "lbl_Caption")->text(), heading);
    QCOMPARE(w->actionButton()->text(), action);
    QVERIFY(w->actionButton()->isEnabled());
    QCOMPARE(w->closeButton()->text(), QStringLiteral("&Close"));
    QCOMPARE(w->statusBar()->currentMessage(), status);
    // The current session only, chosen; the rebuild lists every session.
    if (sessions < 0) {
        QVERIFY(!w->sessionList());
    } else {
        // The number of entries tells the windows apart, while the chosen key is session 1 in each
        // window that has a list, also where two sessions are offered.
        QCOMPARE(w->sessionList()->count(), sessions);
        QCOMPARE(w->sessionList()->boundKey().toInt(), 1);
    }
    QVERIFY(m_messages->shown().isEmpty());
    // The picture of the resources stands behind the boxes.
    QVERIFY(!FormGraphics::picture().isNull());
    // One pixel near the corner, away from the boxes, is compared with the same pixel of the
    // picture stretched to the window's size. The differences of red, green and blue are added and
    // may reach 24, since the two ways of scaling need not agree exactly: 8 + 8 + 8 passes, 9 + 8
    // + 8 does not.
    const QColor painted = w->grab().toImage().pixelColor(2, 2);
    const QColor picture = FormGraphics::picture().toImage().scaled(w->size()).pixelColor(2, 2);
    QVERIFY2(qAbs(painted.red() - picture.red()) + qAbs(painted.green() - picture.green()) + qAbs(painted.blue() - picture.blue()) <= 24,
             qPrintable(painted.name() + QLatin1Char(' ') + picture.name()));
    // Without this a picture whose corner is close to the plain window colour would pass the
    // comparison above even if nothing had been painted.
    QVERIFY(painted != w->palette().color(QPalette::Window));
    // A picture of each window for whoever looks them over.
    if (const QString folder = qEnvironmentVariable("RB_WINDOW_PICTURES"); !folder.isEmpty())
        QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

// The session rows are removed after init() has logged in, so only the opening of the window meets
// the empty table. QTRY_VERIFY keeps the event loop running while it waits, which allows for a
// closing that comes after open() has returned.
void tst_RepairWindows::anEmptyBooksWindowSaysWhatIsMissingAndCloses()
{
    m_db->exec("DELETE FROM SessionInfo");
    auto w = open("frm_PartyTransferData");
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(m_messages->texts(), QStringList{"No Accounting Session is Strarted. Please First Strart A New Session."});
    // The date windows need accounts only.
    auto dates = open("frm_AccountDateChange");
    QVERIFY(dates->isVisible());
}

// Logs in a second time with N for this one command, then tries both the button and the run
// itself.
void tst_RepairWindows::aUserWithoutTheRightCannotRun()
{
    logInWithLetter("mnuTransDateChange", QChar('N'));
    auto w = open("frm_AccountDateChange");
    QVERIFY(!w->actionButton()->isEnabled());
    // Whatever road leads to the run, it is refused, and nothing moves.
    const int yesterday = count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?", {kYesterday});
    // A Yes stands ready although no question is expected. If the run got past the rights check
    // and asked, it would be told to go on, and the changed count below would give it away.
    m_messages->answer(QMessageBox::Yes);
    // Called directly, because a disabled button takes no click and the refusal inside the run
    // would otherwise not be reached.
    w->start();
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->lastText(), RightsGate::refusalText(RightsGate::Edit));
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?", {kYesterday}), yesterday);
    QVERIFY(w->isVisible());
}

// Dates and code are changed away from what the window opened with, another window is activated,
// and the first is activated again. A window that filled its boxes on each activation would lose
// what was typed, and the last four comparisons would show it.
void tst_RepairWindows::returningToTheWindowKeepsWhatWasTyped()
{
    auto w = open("frm_ProductTransferData");
    auto *from = child<DateBox>(w.get(), "dtp_From");
    auto *to = child<DateBox>(w.get(), "dtp_To");
    QCOMPARE(from->value(), QDate(2026, 3, 1));
    QCOMPARE(to->value(), kToday);
    auto *code = child<QLineEdit>(w.get(), "txt_AccountNo");
    code->setFocus();
    QTest::keyClicks(code, "100000000024");
    QCOMPARE(child<DataBoundList>(w.get(), "dbc_AccountTitle")->currentText(), QStringLiteral("BRUFEN SYRUP 120ML"));
    // The From date typed after the To date carries the To date with it.
    to->setValue(QDate(2026, 3, 5));
    from->setDate(kYesterday);
    QCOMPARE(to->value(), kYesterday);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // The other window must really have become active before the first one is called back.
    // Otherwise the first might not lose activation at all, and the test would prove nothing.
    QVERIFY(Waits::active(&other));
    QApplication::setActiveWindow(w.get());
    QVERIFY(Waits::active(w.get()));
    QCOMPARE(from->value(), kYesterday);
    QCOMPARE(to->value(), kYesterday);
    QCOMPARE(code->text(), QStringLiteral("100000000024"));
    QCOMPARE(child<DataBoundList>(w.get(), "dbc_AccountTitle")->currentText(), QStringLiteral("BRUFEN SYRUP 120ML"));
}

void tst_RepairWindows::unlockRefusesABackwardRangeAndSaysWhenNothingChanged()
{
    auto w = open("frm_InventoryDateChange");
    auto *from = child<DateBox>(w.get(), "dtp_From");
    auto *to = child<DateBox>(w.get(), "dtp_To");
    QCOMPARE(from->value(), kYesterday);
    QCOMPARE(to->value(), kYesterday);
    // From stays on 9 March, so the range now runs backwards. The run has to stop with a message,
    // put the focus on the From box, and leave yesterday without a single unlocked document.
    to->setValue(QDate(2026, 3, 5));
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("From Date Must Not Be After The To Date. So! Please Enter a Valid Date."));
    QVERIFY(from->hasFocus());
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0 AND SalesDate = ?", {kYesterday}), 0);

    to->setValue(kYesterday);
    // The refusal is cleared away so that the size and the first text below count only this run:
    // first the question, then the closing message.
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(m_messages->shown().size(), 2);
    QVERIFY(m_messages->shown().first().text.startsWith("Are You Sure..... You Want to Update The Inventory Transaction Of "));
    QVERIFY(m_messages->lastText().startsWith(" Now You Can Modify The Inventory Transactions Given Critera....."));
    QVERIFY(m_messages->lastText().contains("09-Mar-2026"));
    QVERIFY(!w->isVisible());
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly <> 0"), 0);

    // Once more over the same day: nothing is left to unlock, and the window says so and stays.
    auto again = open("frm_InventoryDateChange");
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(again->actionButton(), Qt::LeftButton);
    QVERIFY(m_messages->lastText().startsWith(" No Locked Inventory Transaction Found"));
    QVERIFY(again->isVisible());
    clean();
}

// The same window is run twice, first with No and then with Yes. The counts taken beforehand make
// the result exact: if 12 documents stood on yesterday and 10 on today, today must hold 22
// afterwards.
void tst_RepairWindows::dateChangeMovesTheDayAndCloses()
{
    auto w = open("frm_AccountDateChange");
    QVERIFY(child<QRadioButton>(w.get(), "Opt_Both")->isChecked());
    QCOMPARE(child<DateBox>(w.get(), "dtp_From")->value(), kYesterday);
    QCOMPARE(child<DateBox>(w.get(), "dtp_To")->value(), kToday);
    const int moving = count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?", {kYesterday});
    const int staying = count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?", {kToday});
    // After No the count of today is unchanged and the window is still there for the second click.
    m_messages->answer(QMessageBox::No);
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?", {kToday}), staying);
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QVERIFY2(m_messages->lastText().endsWith(" Has Been Successfully Changed........ "), qPrintable(m_messages->lastText()));
    QVERIFY(!w->isVisible());
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?", {kToday}), staying + moving);
    QCOMPARE(count("SELECT COUNT(*) FROM data_StockInfo WHERE StockDate = ?", {kYesterday}), 0);
    clean();
}

void tst_RepairWindows::partyTransferMovesTheTypedPartysInvoices()
{
    // The second customer gets an account and a party record of its own before the window opens,
    // so that its lists already hold the party. This is the fourth party the list is expected to
    // count.
    m_db->exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, ReadOnly,"
               " Discontinue, ThroughSystemOnly) VALUES (120003, 'GENERAL STORE', 'ASSESTS', 'Detail', 120000, 3, 0, 0, 1)");
    const qint64 general = m_db->insertReturning("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo, ShowIn,"
                                                 " Discontinue) VALUES ('120003', 'GENERAL STORE', 1, 120003, 0, 0)", {}, "PartyID");
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const int invoices = count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = ?", {hospital});
    QVERIFY(invoices > 0);
    auto w = open("frm_PartyTransferData");
    QCOMPARE(child<QComboBox>(w.get(), "Cbo_Type")->currentText(), QStringLiteral("SALES"));
    QCOMPARE(child<DataBoundList>(w.get(), "dbc_PartyTitle")->count(), 4);   // the cash party, the hospital, the supplier, the store
    // With no party chosen the run stops at the missing From party and asks nothing, so no answer
    // has to be queued for it.
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Pleases Select A Valid Party Title From To Transfer Transactions."));

    auto *fromCode = child<QLineEdit>(w.get(), "txt_PartyID");
    fromCode->setFocus();
    // The code is typed key by key, as the title list has to follow the code box. The list's bound
    // key is the PartyID, not the code that was typed.
    QTest::keyClicks(fromCode, "120002");
    QCOMPARE(child<DataBoundList>(w.get(), "dbc_PartyTitle")->boundKey().toLongLong(), hospital);
    auto *toCode = child<QLineEdit>(w.get(), "txt_PartyIDTo");
    toCode->setFocus();
    QTest::keyClicks(toCode, "120003");
    QCOMPARE(child<DataBoundList>(w.get(), "dbc_PartyTitleTo")->currentText(), QStringLiteral("GENERAL STORE"));
    QTest::keyClicks(child<QLineEdit>(w.get(), "txt_VNo"), "1");
    QTest::keyClicks(child<QLineEdit>(w.get(), "txt_VNoTo"), "9999");
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(m_messages->shown().size(), 2);
    QVERIFY(m_messages->shown().first().text.contains(" To Party   [ 120003  -  GENERAL STORE ] "));
    QCOMPARE(m_messages->shown().last().caption, QStringLiteral("Transfer Data Confirmation"));
    QVERIFY(!w->isVisible());
    // The window is closed by now but not deleted, so its bar can still be read. It must have run
    // to its end.
    QCOMPARE(w->progressBar()->value(), w->progressBar()->maximum());
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = ?", {general}), invoices);
    // The first count takes the lines still on account 120002, the second only those from vouchers
    // not numbered SV-. They are equal only when no sales voucher books on the old party's account
    // any more, while its other vouchers stay where they were.
    QCOMPARE(count("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 120002"),
             count("SELECT COUNT(*) FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID WHERE d.AccountNo = 120002"
                   " AND v.VoucherNo NOT LIKE 'SV-%'"));
    clean();
}

// The loss is asked about before the update's own question. A No to the first ends the run with
// nothing stored and the focus back on the sale.
void tst_RepairWindows::dailySalesStoresALossDayOnlyWhenAsked()
{
    auto w = open("frm_DailySalesUpdation");
    auto *saleS = child<QLineEdit>(w.get(), "txt_SalesS");
    auto *costS = child<QLineEdit>(w.get(), "txt_PurchaseS");
    auto *profitS = child<QLineEdit>(w.get(), "txt_ProfitS");
    QVERIFY(child<QLineEdit>(w.get(), "txt_PurchaseB")->hasFocus());
    QVERIFY(saleS->text().toLongLong() > 0);   // the working date's sales, in whole rupees
    QCOMPARE(child<QLineEdit>(w.get(), "txt_SalesB")->text(), QStringLiteral("0"));
    // Typed: a sale of 100 that cost 120.
    saleS->setFocus();
    saleS->selectAll();
    QTest::keyClicks(saleS, "100");
    costS->setFocus();
    costS->selectAll();
    QTest::keyClicks(costS, "120.5");
    QTest::keyClicks(costS, "-");   // no sign is taken
    QCOMPARE(costS->text(), QStringLiteral("120.5"));
    // 100 less 120.5 is -20.5, and the profit box shows the whole figure -20. The cost box keeps
    // its 120.5, which is also what the table holds at the end.
    QCOMPARE(profitS->text(), QStringLiteral("-20"));
    m_messages->answer(QMessageBox::No);
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(saleS->hasFocus());
    QCOMPARE(count("SELECT COUNT(*) FROM data_DailySaleSummary"), 0);
    // The answers are used in the order they are queued, so the one for the loss has to stand
    // before the one for the update.
    m_messages->answer(QMessageBox::Yes);   // store the loss
    m_messages->answer(QMessageBox::Yes);   // the update's own question
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral(" All The Sales Transactions In Given Criteria has been update successfully..."));
    QVERIFY(!w->isVisible());
    // A date is stored as two rows, one for each group. The boxes ending in S go to GroupID 2,
    // where the purchase must arrive with its half rupee.
    QCOMPARE(count("SELECT COUNT(*) FROM data_DailySaleSummary WHERE ProfitDate = ?", {kToday}), 2);
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT Purchase FROM data_DailySaleSummary WHERE GroupID = 2")), Money::parse("120.5"));
}

// From opens on 1 March and the trade begins on the 9th, so the run covers all of it. The bar
// counts sales and sales returns only; purchases are not among the documents of this run.
void tst_RepairWindows::repostingShowsItsProgressAndCloses()
{
    auto w = open("frm_AccountsPostingInventroyPatchA");
    QCOMPARE(child<DateBox>(w.get(), "dtp_From")->value(), QDate(2026, 3, 1));
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->actionButton(), Qt::LeftButton);
    QCOMPARE(m_messages->shown().first().text,
             QStringLiteral("Are You Sure..... You Want to Run Auto Inventroy Transaction Posting Patch....."));
    QCOMPARE(m_messages->lastText(), QStringLiteral(" All The Inventroy Vouchers In Given Criteria Have Been Posted Successfully....."));
    const int documents = count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type IN ('SALES', 'SRETURN')");
    QCOMPARE(w->progressBar()->maximum(), documents);
    QCOMPARE(w->progressBar()->value(), documents);
    QVERIFY(!w->isVisible());
    clean();
}

// Enter in a code box: to its title list while the code names nothing, else
// on, as each window gives it: the party from to the party to, the party to
// to the invoice number; a FROM code found straight to Transfer, a TO code
// to the dates.
void tst_RepairWindows::codeBoxesJumpWithEnter_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("fromBox");
    QTest::addColumn<QString>("toBox");
    QTest::addColumn<QString>("code");       // a code the books hold
    QTest::addColumn<QString>("fromNext");   // where Enter goes from the FROM code found
    QTest::addColumn<QString>("toNext");     // and from the TO code found
    QTest::newRow("party invoices") << "frm_PartyTransferData" << "txt_PartyID" << "txt_PartyIDTo" << "120002" << "txt_PartyIDTo"
                                    << "txt_VNo";
    QTest::newRow("products") << "frm_ProductTransferData" << "txt_AccountNo" << "txt_AccountNoTo" << "100000000017" << "cmd_Transfer"
                              << "dtp_From";
    QTest::newRow("accounts") << "frm_AccountTransferData" << "txt_AccountNo" << "txt_AccountNoTo" << "110001" << "cmd_Transfer"
                              << "dtp_From";
}

void tst_RepairWindows::codeBoxesJumpWithEnter()
{
    QFETCH(QString, window);
    QFETCH(QString, fromBox);
    QFETCH(QString, toBox);
    QFETCH(QString, code);
    QFETCH(QString, fromNext);
    QFETCH(QString, toNext);
    auto w = open(window);
    QVERIFY(w);
    // The lists are in the same order as boxes and next below, FROM at index 0 and TO at index 1,
    // since the loop uses one index for all three.
    const QStringList titles = window == QLatin1String("frm_PartyTransferData")
                                   ? QStringList{QStringLiteral("dbc_PartyTitle"), QStringLiteral("dbc_PartyTitleTo")}
                                   : QStringList{QStringLiteral("dbc_AccountTitle"), QStringLiteral("dbc_AccountTitleTo")};
    // In a DataBoundList the focus sits on an inner widget, so the name wanted is that of its
    // parent. Without focus the name is empty and the comparison fails instead of the test
    // crashing.
    auto focused = [] {
        QWidget *f = QApplication::focusWidget();
        return f && qobject_cast<DataBoundList *>(f->parentWidget()) ? f->parentWidget()->objectName() : (f ? f->objectName() : QString());
    };
    const QStringList boxes{fromBox, toBox};
    const QStringList next{fromNext, toNext};
    for (int i = 0; i < 2; ++i) {
        auto *box = child<QLineEdit>(w.get(), boxes.at(i));
        box->setFocus();
        // No code in the books is 999999999, so Enter has to lead to the title list of the same
        // side.
        QTest::keyClicks(box, QStringLiteral("999999999"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(focused(), titles.at(i));
        box->setFocus();
        // The code that named nothing is selected and deleted before the good one is typed,
        // because the new keys would otherwise be added to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, code);
        QVERIFY(child<DataBoundList>(w.get(), titles.at(i))->hasChoice());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(focused(), next.at(i));
    }
    // Enter on a found FROM code may land on the Transfer button but must not press it. A run that
    // had started would have shown a message.
    QVERIFY(m_messages->shown().isEmpty());
}

// Enter in an empty party list opens the pick list; the party picked, the
// focus moves on (to the invoice number after the party to). With a party
// chosen, Enter just moves on.
void tst_RepairWindows::partyListPicksOnEnterAndMovesOn()
{
    auto w = open("frm_PartyTransferData");
    auto *to = child<DataBoundList>(w.get(), "dbc_PartyTitleTo");
    // The window's own focus: the pick list just closed may still hold the
    // application's.
    auto focused = [&w] {
        QWidget *f = w->focusWidget();
        return f && qobject_cast<DataBoundList *>(f->parentWidget()) ? f->parentWidget()->objectName() : (f ? f->objectName() : QString());
    };
    QString caption;
    // The key press further down does not come back until the pick list is done with, so the timer
    // has to be set before it and work the list from within. The caption stays empty when no list
    // opened, and that fails the check after the key press.
    QTimer::singleShot(100, [&caption] {
        PickListWindow *list = PickSearch::shared().window();
        if (!list) return;
        caption = list->windowTitle();
        QTest::keyClicks(list->searchBox(), QStringLiteral("CITY"));
        QTest::keyClick(list->searchBox(), Qt::Key_Return);
    });
    to->setFocus();
    QTest::keyClick(to, Qt::Key_Return);
    // Read at once, without waiting, since the list has been opened, searched and closed by the
    // time keyClick() returns.
    QVERIFY(!caption.isEmpty());
    QCOMPARE(to->currentText(), QStringLiteral("CITY HOSPITAL"));
    QCOMPARE(child<QLineEdit>(w.get(), "txt_PartyIDTo")->text(), QStringLiteral("120002"));
    QCOMPARE(focused(), QStringLiteral("txt_VNo"));

    auto *from = child<DataBoundList>(w.get(), "dbc_PartyTitle");
    // With a party already chosen Enter must not open the list again. No timer is waiting this
    // time to answer one.
    from->setBoundKey(to->boundKey());
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("txt_PartyIDTo"));
}

// Widgets need a QApplication, which QTEST_MAIN creates before the tests run.
QTEST_MAIN(tst_RepairWindows)
#include "tst_RepairWindows.moc"
