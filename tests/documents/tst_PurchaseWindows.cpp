// The purchase invoice with batch and expiry driven as the clerk drives it:
// a supplier's bill typed by keys alone into stock, prices and vouchers; the
// line checks and the line's arithmetic; a refused posting that keeps the
// screen; the buttons every shown bill sets afresh; Esc; every print style.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_PurchaseStyle1.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "tests/reportlib/ReportFixtures.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ScreenKeys;

namespace {

// Dereferenced without a check, so a connection must be current by then; the tests call this after
// init() has built the books.
DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
// Reads a single number from SQL, here the COUNT(*) queries that show what a posting left in the
// tables.
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

// A line typed from the code box: code, Enter, the expiry as it stands,
// batch, quantity, purchase rate, sale rate; the last Enter adds it.
void typeLine(const char *code, const char *batch, const char *qty, const char *rate, const char *saleRate)
{
    // The focus must already be in the code box. Where a box holds an offered value, retype()
    // replaces it; plain type() serves the quantity, which starts empty, and the batch, whose
    // "GEN" is selected and so is overwritten.
    type(QString::fromLatin1(code));
    enter();   // to the expiry month
    enter();   // the batch, "GEN" selected
    // An empty batch means typing nothing, so the line goes in under the offered "GEN".
    // purchaseByKeyboard reads that batch back from the table for the syrup.
    if (*batch) type(QString::fromLatin1(batch));
    enter();
    type(QString::fromLatin1(qty));
    enter();
    retype(QString::fromLatin1(rate));
    enter();   // the amount box is closed: on to the sale rate
    retype(QString::fromLatin1(saleRate));
    // Adding the line clears the entry and brings the focus back to the code box, which is why
    // calls can follow one another with no focus move between them.
    enter();
}

} // namespace

// Drives the purchase window through real key presses and clicks, then reads the result from the
// screen, the scripted messages and the database. Qt Test runs init() before each test function
// and again before each data row, so a test starts on new books with new product ids. Tests share
// the message script and the ids, but no bill: one that needs a stored bill writes it itself or
// saves it through the window.
class tst_PurchaseWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void purchaseByKeyboard();
    void lineChecks_data();
    void lineChecks();
    void lineArithmetic();
    void pullBackKeepsTheMonth();
    void postingFailureKeepsTheScreen();
    void everyShownBillSetsEditAndDelete();
    void escapeLeadsToTheTaxes();
    void pastedNumbersPassTheRulesOfTyping_data();
    void pastedNumbersPassTheRulesOfTyping();
    void typedMoneyStopsAtPaisa_data();
    void typedMoneyStopsAtPaisa();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void emptyPrintStyleTakesTheDefault();
    void openedByThePurchaseCommand();

private:
    std::unique_ptr<DbConnection> m_db;
    // Stands in for the message boxes. A reply has to be given before the click or key that raises
    // the question, and the texts shown are kept for checking afterwards.
    ScriptedMessages m_messages;
    // Row ids in the books of the current test; init() assigns them anew, so they mean nothing
    // across tests.
    qint64 m_panadol = 0, m_brufen = 0, m_strips = 0, m_supplier = 0;
};

// Runs once, ahead of the first init(). The registration is what lets openedByThePurchaseCommand
// create the window by name, and printing to files is what gives lastPrintFile() something to
// check.
void tst_PurchaseWindows::initTestCase()
{
    AppWindows::registerAll();
    ScreenPrints::printToFiles();
}

void tst_PurchaseWindows::init()
{
    m_messages.clear();
    // The old connection goes before the new one is opened. Plain assignment would build the new
    // books first and drop the old connection afterwards, leaving both alive for a moment.
    m_db.reset();
    // The four prices are purchase and sale, each as pack then piece: PANADOL is 950/95 to buy and
    // 1200/120 to sell. It alone gets opening stock, 40, so later stock figures for the syrup and
    // the strips come from the bill itself.
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        AppConfig::mutableValues().DefaultPurchasePrintStyle = QStringLiteral("Style-2");
        // Prices of a pack of ten, and of one piece.
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"950", "95", "1200", "120"}, "10");
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "60", "85.50", "85.50"});
        m_strips = SaleBooks::product("100000000031", "ZINC STRIPS", {"0.25", "0.25", "0.40", "0.40"});
        SaleBooks::opening(m_panadol, "40");
        SaleBooks::customer();
        m_supplier = PostingBooks::supplier();
        giveRights(QLatin1Char('Q'));
    });
}

// One bill followfrom the empty books to an edit: three lines typed, the footer, the save, then
// stock, prices and both vouchers read back. The second half reopens the same bill, drops a line
// and checks what the update takes back and what it leaves.
void tst_PurchaseWindows::purchaseByKeyboard()
{
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Purchase Invoice (1)"));
    QCOMPARE(w->lbl_Caption->text(), QStringLiteral("Purchase Invoice"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    QCOMPARE(w->cbo_PrintStyle->count(), 3);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-2"));
    // With no bill in the books there is nothing to edit, print or search for, so these buttons
    // start closed.
    QVERIFY(!w->cmd_Edit->isEnabled() && !w->cmd_Print->isEnabled() && !w->cmd_Search->isEnabled());
    // The focus may arrive only after the window has handled its pending events, so this check
    // retries for a while instead of looking once.
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("PV.No. 1"));
    // The bill being typed is already counted here, though nothing is saved yet: 0/0 became 1/1 on
    // New.
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QVERIFY(!w->dbc_Party->hasChoice());
    QCOMPARE(w->lineBox(QStringLiteral("txt_Batch"))->text(), QStringLiteral("GEN"));
    QCOMPARE(qobject_cast<DateBox *>(w->lineControl(QStringLiteral("dtp_ExpDate")))->text(), QStringLiteral("Mar-2027"));
    QCOMPARE(focus(), w->txt_PartyCode);
    type("210001");
    // Checked before Enter: the party is found from the typed code alone.
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY TRADERS"));
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    type("MR. RAZA");
    enter();
    enter();   // the remarks stay "PV.No. 1"
    QCOMPARE(focus(), w->txt_ProductCode);

    // A pack of ten: bought at 950 (its price of last time, typed over), sold at 1200 (its level-A 120 typed over).
    type("100000000017");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    // The stock in the unit the lines count in: 40, not "4 - 0" packs of ten.
    QCOMPARE(w->lbl_StockQty->text(), QStringLiteral("40"));
    enter();
    QCOMPARE(focus(), qobject_cast<DateBox *>(w->lineControl(QStringLiteral("dtp_ExpDate"))));
    QTest::keyClick(focus(), Qt::Key_Up);   // a month later
    // Read from the box and not written as a fixed date, because the same value is compared three
    // more times: with the next line's offer, with the grid text and with the stored date.
    const QDate expiry = qobject_cast<DateBox *>(w->lineControl(QStringLiteral("dtp_ExpDate")))->value();
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Batch")));
    type("B-77");
    enter();
    type("2");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PurRate")));
    QCOMPARE(w->lineBox(QStringLiteral("txt_PurRate"))->text(), QStringLiteral("950"));
    // The amount follows the quantity as soon as it is typed: 2 at the offered 950 gives 1900,
    // before the rate box is left.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("1900"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_SaleRate")));
    QCOMPARE(w->lineBox(QStringLiteral("txt_SaleRate"))->text(), QStringLiteral("120"));
    retype(QStringLiteral("1200"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    QCOMPARE(w->lineBox(QStringLiteral("txt_Batch"))->text(), QStringLiteral("GEN"));
    QCOMPARE(qobject_cast<DateBox *>(w->lineControl(QStringLiteral("dtp_ExpDate")))->value(), expiry);   // the next line keeps the month
    typeLine("100000000024", "", "3", "62", "88");
    // Half a strip at 0.25: 0.125, the half to the even 0.12.
    typeLine("100000000031", "Z1", "0.5", "0.25", "0.4");
    QCOMPARE(w->lines()->rowCount(), 3);
    // The quantities are 2, 3 and 0.5, which add up to 5.5; the 3 shown here agrees with the
    // number of lines instead.
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("3"));
    // 2 x 950 = 1900, 3 x 62 = 186 and the rounded 0.12 make 2086.12. The lines are rounded before
    // they are added.
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("2086.12"));
    // Column 4 of the grid holds the expiry as month and year, column 8 the amount of the line.
    QCOMPARE(w->Grid->model()->index(0, 4).data().toString(), expiry.toString(QStringLiteral("MMM-yyyy")));
    QCOMPARE(w->Grid->model()->index(2, 8).data().toString(), QStringLiteral("0.12"));
    // Esc with the line empty leads to the taxes; the expense and both taxes go on the gross.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_SaleTax);
    type("20");
    enter();
    type("5");
    enter();
    QCOMPARE(focus(), w->txt_Expense);
    type("10");
    // 2086.12 + 20 + 5 + 10 = 2121.12, worked out while the expense is still being typed.
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("2121.12"));
    enter();
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    type("21.12");
    // The discount comes off after the taxes and the expense: 2121.12 - 21.12 = 2100.
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("2100"));
    enter();
    QCOMPARE(focus(), w->txt_CashPaid);
    type("500");
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle1-new"));
    QVERIFY(enterToSave(w.get()));
    // Joined into one string so that a failure prints the messages that came up, not just their
    // number.
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QCOMPARE(w->lines()->rowCount(), 3);
    QCOMPARE(w->txt_SaleTax->text(), QStringLiteral("20"));
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle1-browse"));

    // The goods are in stock, the prices are the bill's, the books balance.
    const qint64 bill = w->navigator().CurrentKey;
    // 40 + 2 = 42: the quantity goes into stock as typed, not multiplied by the ten pieces of the
    // pack.
    QCOMPARE(SaleBooks::stock(m_panadol), m("42"));
    QCOMPARE(SaleBooks::stock(m_strips), m("0.5"));
    // The bill's rate is written to both the pack and the piece price, so the old 95 and 120
    // become 950 and 1200.
    QCOMPARE(SaleBooks::prices(m_panadol), QStringLiteral("950 950 1200 1200 0"));
    QCOMPARE(SaleBooks::prices(m_brufen), QStringLiteral("62 62 88 88 0"));
    // The expiry is stored as the first day of its month, whatever day the date box held.
    QCOMPARE(db().scalar("SELECT ExpDate FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?", {bill, m_panadol}).toDate(),
             QDate(expiry.year(), expiry.month(), 1));
    QCOMPARE(db().scalar("SELECT Batch FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?", {bill, m_brufen}).toString(),
             QStringLiteral("GEN"));
    QCOMPARE(db().scalar("SELECT CustomerName FROM data_SalesInfo WHERE SalesID = ?", {bill}).toString(),
             QStringLiteral("MR. RAZA"));
    // Debits of 2086.12, 10, 20 and 5 come to 2121.12, matched by credits of 21.12 for the
    // discount and 2100 for the supplier. Goods, expense and each tax have their own account.
    QCOMPARE(PostingBooks::lines(PostingBooks::accountVoucher(bill)),
             QStringList({"500001 Dr 2086.1200 PV.No. 1", "500002 Dr 10.0000 PV.No. 1", "500003 Dr 20.0000 PV.No. 1",
                          "500004 Dr 5.0000 PV.No. 1", "400005 Cr 21.1200 PV.No. 1", "210001 Cr 2100.0000 PV.No. 1"}));
    // The 500 paid is a voucher of its own that lowers what is owed to the supplier; the account
    // voucher still credits the full 2100.
    QCOMPARE(PostingBooks::lines(PostingBooks::cashVoucher(bill)),
             QStringList({"210001 Dr 500.0000 PV.No. 1", "110001 Cr 500.0000 PV.No. 1"}));

    // Edit by keys: the syrup pulled back by a click and dropped; the update needs no new number.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(focus(), w->txt_ProductCode);
    // Row 0 is the syrup although it was typed second: the saved bill does not come back in the
    // order of entry.
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, w->Grid->visualRect(w->lines()->index(0, 2)).center());
    QCOMPARE(w->txt_ProductCode->text(), QStringLiteral("100000000024"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_SaleRate"))->text(), QStringLiteral("88"));
    // Pulling a line back takes it out of the grid, so clearing the entry now drops it from the
    // bill.
    w->cmd_ClearEntry->click();
    QCOMPARE(w->lineBox(QStringLiteral("txt_Batch"))->text(), QStringLiteral("GEN"));
    // While a bill is open the New button saves it; here that is the update.
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    // Checks that the update replaced the stored lines: the dropped syrup is gone and the other
    // two are not doubled.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), 2);
    // The 3 bought are taken out of stock again, but the next check shows that the prices set by
    // the first save stay at 62 and 88.
    QCOMPARE(SaleBooks::stock(m_brufen), Money());
    QCOMPARE(SaleBooks::prices(m_brufen), QStringLiteral("62 62 88 88 0"));
}

// "broken" names the one thing wrong with the line, "message" the refusal expected, and "focus"
// the object name of the box the clerk is sent to. An empty message means the line must be
// accepted. The leading blank in the first message is part of the text.
void tst_PurchaseWindows::lineChecks_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no product") << "product" << " Product Title is Missing" << "dbc_Product";
    QTest::newRow("no quantity") << "qty" << "Product Quantity is Missing" << "txt_Quantity";
    QTest::newRow("no purchase rate") << "rate" << "Product Purchase Rate is Missing" << "txt_PurRate";
    QTest::newRow("no sale rate") << "sale" << "Product Sale Rate A is Missing" << "txt_SaleRate";
    QTest::newRow("a batch of blanks") << "batch" << "Product Batch No is Missing" << "txt_Batch";
    QTest::newRow("the same product twice") << "twice" << "This Product has Been Already Entered..." << "dbc_Product";
    QTest::newRow("twice, duplicates allowed") << "allowed" << "" << "txt_ProductCode";
}

void tst_PurchaseWindows::lineChecks()
{
    QFETCH(QString, broken);
    QFETCH(QString, message);
    // This local hides the focus() helper for the rest of the function, hence the qualified
    // ScreenKeys::focus() further down.
    QFETCH(QString, focus);
    // Assigned for every row, true or false, so the rows do not lean on whatever value the setting
    // held before.
    AppConfig::mutableValues().AllowDuplicateInSystemVouchers = broken == QLatin1String("allowed");
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    // Both duplicate rows need the syrup in the grid first; the line typed next is then its second
    // entry.
    if (broken == QLatin1String("twice") || broken == QLatin1String("allowed")) typeLine("100000000024", "", "1", "60", "85");
    QCOMPARE(w->lines()->rowCount(), broken == QLatin1String("twice") || broken == QLatin1String("allowed") ? 1 : 0);
    if (broken != QLatin1String("product")) {
        type("100000000024");
        enter();
    } else {
        // With no code typed, the focus is put by hand where Enter would have led from the code
        // box, so the Enters that follow reach the same boxes in every row.
        qobject_cast<DateBox *>(w->lineControl(QStringLiteral("dtp_ExpDate")))->setFocus();
    }
    enter();   // to the batch
    // Blanks replace "GEN", so the box is not empty as text and yet must count as having no batch.
    if (broken == QLatin1String("batch")) retype(QStringLiteral("   "));
    enter();
    if (broken != QLatin1String("qty")) type("2");
    enter();
    retype(broken == QLatin1String("rate") ? QStringLiteral("0") : QStringLiteral("61"));
    enter();
    retype(broken == QLatin1String("sale") ? QStringLiteral("0") : QStringLiteral("86"));
    // Count and messages are taken just before the last Enter, so that what follows can be put
    // down to that one key.
    const int before = int(w->lines()->rowCount());
    m_messages.clear();
    enter();
    QCOMPARE(m_messages.lastText(), message);
    QWidget *f = ScreenKeys::focus();
    // In an editable combo box the inner line edit has the focus, not the combo itself. Stepping
    // up to the parent gives the name the data rows use, such as dbc_Product.
    if (qobject_cast<QComboBox *>(f->parentWidget())) f = f->parentWidget();
    QCOMPARE(f->objectName(), focus);
    QCOMPARE(int(w->lines()->rowCount()), message.isEmpty() ? before + 1 : before);
}

void tst_PurchaseWindows::lineArithmetic()
{
    // Lets the clerk type in the amount box, which is otherwise passed over. The order of Enters
    // in typeLine() counts on that box being closed, so this test sets the focus box by box.
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    w->cmd_New->click();
    // Typing in a tax with no lines puts the taxes and the expense alone on the gross.
    w->txt_SaleTax->setFocus();
    type("20");
    w->txt_Expense->setFocus();
    type("2.5");
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("22.5"));
    w->txt_ProductCode->setFocus();
    type("100000000031");
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    type("1.5");
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("0.38"));   // 0.375, the half to the even 8
    // Another product picked after the amount: the amount is the new product's.
    w->txt_ProductCode->setFocus();
    retype(QStringLiteral("100000000024"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_PurRate"))->text(), QStringLiteral("60"));
    // The quantity 1.5 was kept when the product changed: 1.5 x 60 = 90.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("90"));
    // An amount typed over the quantity gives the rate.
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    retype(QStringLiteral("3"));
    w->lineBox(QStringLiteral("txt_Amount"))->setFocus();
    retype(QStringLiteral("10"));
    // 10 / 3 kept to the four places of a rate. The typed amount stays the master and the rate is
    // derived from it.
    QCOMPARE(w->lineBox(QStringLiteral("txt_PurRate"))->text(), QStringLiteral("3.3333"));
    // Without a quantity a typed amount leaves the rate alone.
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    // Empties the quantity, leaving nothing to divide the amount by; the rate must then stay as it
    // was.
    QTest::keyClick(focus(), Qt::Key_Backspace);
    w->lineBox(QStringLiteral("txt_Amount"))->setFocus();
    retype(QStringLiteral("12"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_PurRate"))->text(), QStringLiteral("3.3333"));
    // Enter in the amount box adds the line.
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    type("4");
    w->lineBox(QStringLiteral("txt_Amount"))->setFocus();
    retype(QStringLiteral("12"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    // The typed 12 is what the line stores. With a quantity of 4 it means a rate of 3.
    QCOMPARE(w->lines()->line(0).line.Amount, m("12"));
    // The line joins the tax and expense typed at the start: 12 + 20 + 2.5 = 34.5.
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("34.5"));
    // The key filter of every number box.
    for (QLineEdit *b : {w->lineBox(QStringLiteral("txt_Quantity")), w->lineBox(QStringLiteral("txt_PurRate")), w->lineBox(QStringLiteral("txt_SaleRate")), w->txt_SaleTax, w->txt_AdvTax, w->txt_CashPaid}) {
        b->setFocus();
        // The boxes still hold values from the steps above, which would mix with the typed
        // characters.
        b->clear();
        // Signs, comma, currency sign and blank are dropped one by one, and so is the second
        // point: "1." then "2" then "5" leaves 1.25.
        type("-+,$ 1.2.5");
        QTest::keyClick(b, Qt::Key_U, Qt::AltModifier);   // no shortcut takes it: no letter either
        QCOMPARE(b->text(), QStringLiteral("1.25"));
    }
}

void tst_PurchaseWindows::pullBackKeepsTheMonth()
{
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    w->cmd_New->click();
    // A day in the middle of the month, to show below that only month and year survive: 17 March
    // goes in and 1 March comes back.
    qobject_cast<DateBox *>(w->lineControl(QStringLiteral("dtp_ExpDate")))->setValue({2026, 3, 17});
    w->txt_ProductCode->setFocus();
    typeLine("100000000024", "S-1", "2", "60", "85");
    QCOMPARE(w->Grid->model()->index(0, 4).data().toString(), QStringLiteral("Mar-2026"));
    // Taken while the line is in the grid and used for both clicks: the one that is refused and
    // the one that pulls the line back.
    const QRect cell = w->Grid->visualRect(w->lines()->index(0, 1));
    type("1000");   // a code being typed: the line stays in the grid
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_messages.lastText(), QStringLiteral("First Clear the above entry...."));
    QCOMPARE(w->lines()->rowCount(), 1);
    // The entry boxes must be empty before a line can be pulled into them, or it would overwrite
    // what is being typed.
    w->cmd_ClearEntry->click();
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(qobject_cast<DateBox *>(w->lineControl(QStringLiteral("dtp_ExpDate")))->value(), QDate(2026, 3, 1));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Batch"))->text(), QStringLiteral("S-1"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_SaleRate"))->text(), QStringLiteral("85"));
    // 2 x 60, shown again with the line. With no lines left the totals below read "0" rather than
    // going blank.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("120"));
    for (QLineEdit *b : {w->txt_NetQty, w->txt_TotalAmount, w->txt_GrossAmount, w->txt_NetAmount})
        QCOMPARE(b->text(), QStringLiteral("0"));
}

void tst_PurchaseWindows::postingFailureKeepsTheScreen()
{
    // An account number of 0 counts as not configured, so the posting is refused partway through
    // the save.
    AppConfig::mutableValues().PurchaseAccount = 0;
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    w->cmd_New->click();
    type("210001");
    w->txt_ProductCode->setFocus();
    typeLine("100000000017", "", "2", "990", "1250");
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_New->click();
    // Two messages in order: the cause first, then the step of the posting that failed.
    QCOMPARE(m_messages.texts().mid(m_messages.texts().size() - 2),
             QStringList({"Purchase Account is missing in Configuration...",
                          "Error Found Posting Purchase Account Voucher Transaction...."}));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    // Neither the bill, nor its stock rows, nor the new prices may remain from the refused save,
    // while the screen keeps the line for another try.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(SaleBooks::prices(m_panadol), QStringLiteral("950 95 1200 120 0"));
    // Put right, the same bill saves.
    PostingBooks::resetSettings();
    AppConfig::mutableValues().FirstDailyDate = QDate(2026, 3, 1);
    w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::Browse);
    // The second save uses the bill still on the screen, nothing retyped, and now the 990 and 1250
    // reach the prices.
    QCOMPARE(SaleBooks::prices(m_panadol), QStringLiteral("990 990 1250 1250 0"));
}

// Edit follows the right; Delete the right and the date, on every bill shown,
// whatever the bill shown before it allowed.
void tst_PurchaseWindows::everyShownBillSetsEditAndDelete()
{
    // The working date of the configuration, not the computer's clock, so the result does not
    // depend on the day the test is run.
    const QDate today = AppConfig::values().WorkingDate;
    // Three days back is too old for deleting under the rights given in init(), while editing
    // stays allowed; the second bill, dated today, may be deleted.
    const qint64 old = PostingBooks::document("PURCHASE", 1, today.addDays(-3), {"60"}, m_supplier, 1);
    PostingBooks::line(old, m_brufen, "1", "60");
    const qint64 fresh = PostingBooks::document("PURCHASE", 2, today, {"60"}, m_supplier, 1);
    PostingBooks::line(fresh, m_brufen, "1", "60");
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    // The window opens on the last bill.
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
    QVERIFY(w->cmd_Delete->isEnabled());
    // Going back and then forward makes Delete change both ways, so a button state carried over
    // from the bill shown before would be caught.
    w->cmd_Previous->click();
    QCOMPARE(w->navigator().CurrentKey, old);
    QVERIFY(w->cmd_Edit->isEnabled());
    QVERIFY(!w->cmd_Delete->isEnabled());
    w->cmd_Next->click();
    QCOMPARE(w->navigator().CurrentKey, fresh);
    QVERIFY(w->cmd_Delete->isEnabled());
    // Go by number, and the delete of the newest shows the one before.
    w->txt_VNo->setFocus();
    // No bill has the number 7. The failed search leaves the newest bill current, as the delete
    // that follows removes that one.
    retype(QStringLiteral("7"));
    w->cmd_GO->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
    // Given ahead of the click, because the question is asked and answered inside it.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Delete->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(w->navigator().CurrentKey, old);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 1);
}

// The same key means different things by place and state: with a line half typed it clears the
// line, with an empty line it moves to the taxes, and on the Close button it asks whether to
// cancel the bill.
void tst_PurchaseWindows::escapeLeadsToTheTaxes()
{
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    type("100000000024");
    QTest::keyClick(focus(), Qt::Key_Escape);   // the line being typed is cleared
    QCOMPARE(w->txt_ProductCode->text(), QString());
    QCOMPARE(focus(), w->txt_ProductCode);
    QCOMPARE(w->mode(), DocumentMode::New);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_SaleTax);
    // Closing the window with a bill open is refused: a message is shown and the window stays.
    w->close();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    QVERIFY(w->isVisible());
    w->cmd_Close->setFocus();
    // No leaves the bill open in New mode; the Yes given next ends it and returns to Browse.
    m_messages.answer(QMessageBox::No);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(m_messages.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    QCOMPARE(w->mode(), DocumentMode::New);
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->cmd_Close->text(), QStringLiteral("&Close"));
}

// "taken" tells whether the paste replaces the box's text or is refused whole. Typing differs
// here: a typed comma is dropped and the digits go on, whereas a pasted "1,234.50" is turned away
// altogether.
void tst_PurchaseWindows::pastedNumbersPassTheRulesOfTyping_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("taken");
    QTest::newRow("expense with a thousands separator") << "txt_Expense" << "1,234.50" << false;
    QTest::newRow("expense, a whole amount") << "txt_Expense" << "1234.50" << true;
    QTest::newRow("expense beyond the books") << "txt_Expense" << "100000000000" << false;
    QTest::newRow("cash paid, negative") << "txt_CashPaid" << "-100" << false;
    QTest::newRow("cash paid, an exponent") << "txt_CashPaid" << "1e309" << false;
    // The number in front must not be taken alone: the box may not end up with 12.
    QTest::newRow("quantity with letters after it") << "txt_Quantity" << "12 bx" << false;
    // Money is in paisa, a rate to four places.
    QTest::newRow("expense to a third place") << "txt_Expense" << "10.125" << false;
    QTest::newRow("expense in paisa") << "txt_Expense" << "10.12" << true;
    QTest::newRow("cash paid to a third place") << "txt_CashPaid" << "5.005" << false;
    QTest::newRow("discount to a third place") << "txt_SpecicalDisc" << "0.125" << false;
    QTest::newRow("a rate to four places") << "txt_PurRate" << "13.6367" << true;
    QTest::newRow("a rate to five places") << "txt_PurRate" << "13.63671" << false;
}

// A paste (Ctrl+V) is held to the rules of typed keys: the box takes the
// number whole, or keeps what it held.
void tst_PurchaseWindows::pastedNumbersPassTheRulesOfTyping()
{
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(bool, taken);
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    // Enter goes to whatever has the focus, so the test waits for the New button; a bill must be
    // open before the boxes can be typed in.
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    auto *target = w->findChild<QLineEdit *>(box);
    // A closed box would ignore the keys and keep its text, and the rows expecting a refusal would
    // then pass for the wrong reason.
    QVERIFY(target && target->isEnabled());
    target->setFocus();
    QCOMPARE(focus(), target);
    type("7");
    // Read back from the box instead of assuming "7", so the check does not depend on what the box
    // showed before.
    const QString held = target->text();
    QGuiApplication::clipboard()->setText(pasted);
    // Everything is selected first, so an accepted paste replaces the held number and is not
    // joined to it.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), taken ? pasted : held);
}

void tst_PurchaseWindows::typedMoneyStopsAtPaisa_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("expense") << "txt_Expense" << "10.125" << "10.12";
    QTest::newRow("sales tax") << "txt_SaleTax" << "1500.505" << "1500.50";
    // This row tells cutting from rounding: 2.255 rounded, half up or half to even, would be 2.26,
    // but the last key is simply ignored and 2.25 stays. The rate row does the same with 13.63675.
    QTest::newRow("discount") << "txt_SpecicalDisc" << "2.255" << "2.25";
    QTest::newRow("a rate keeps four places") << "txt_PurRate" << "13.63675" << "13.6367";
}

// A third place of paisa typed into a box of money goes nowhere; a rate
// takes its four places in full.
void tst_PurchaseWindows::typedMoneyStopsAtPaisa()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    auto *target = w->findChild<QLineEdit *>(box);
    QVERIFY(target && target->isEnabled());
    target->setFocus();
    QCOMPARE(focus(), target);
    // Typing then replaces what the box offered. No Enter follows, so the limit is seen at work on
    // the keys themselves.
    target->selectAll();
    type(typed);
    QCOMPARE(target->text(), shown);
}

void tst_PurchaseWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("templateName");
    QTest::newRow("Style-1") << "Style-1" << "rpt_PV_Style1_Report";
    QTest::newRow("Style-2") << "Style-2" << "rpt_PV_Style2_Report";
    QTest::newRow("Style-3") << "Style-3" << "rpt_SV_Style1_Report";
    // An empty template name marks the row where no report may be produced. Style-4 is not among
    // the three styles the window lists.
    QTest::newRow("a style of the other purchase screens") << "Style-4" << "";
}

void tst_PurchaseWindows::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    QFETCH(QString, templateName);
    // A bill of real shape: six-digit party code, twelve-digit products, paisa;
    // expense 10, sales tax 20 and advance tax 5.
    const qint64 bill = PostingBooks::document("PURCHASE", 1057, {2010, 3, 5},
                                               {"2356.12", "10", "2391.12", "11.12", "2380"}, m_supplier, 1);
    PostingBooks::line(bill, m_panadol, "2", "950.25");
    // 7.5 x 60.75 = 455.625, rounded to 455.62; with 2 x 950.25 = 1900.50 that is the total of
    // 2356.12. Expense and taxes add 35 for a gross of 2391.12, and the discount of 11.12 leaves
    // 2380.
    PostingBooks::line(bill, m_brufen, "7.5", "60.75");
    db().exec("UPDATE data_SalesInfo SET SaleTax = 20, AdvTax = 5, CustomerName = 'MR. RAZA', EmployeeID = 7,"
              " Remarks = 'PV.No. 1057 Bill 4471' WHERE SalesID = ?", {bill});
    db().exec("UPDATE data_SalesDetail SET ExpDate = '2027-03-01', Batch = 'B-77', Weight = 1 WHERE SalesID = ?", {bill});
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    // Added to the list because a style that is not there could not be selected by its text, and
    // PrintDocument() works from this box.
    w->cbo_PrintStyle->addItem(QStringLiteral("Style-4"));
    w->cbo_PrintStyle->setCurrentText(style);
    // The request is filled by hand so that the report's data can be examined before
    // PrintDocument() goes the whole way to a file.
    DocumentPrinting::Request req;
    req.kind = &w->kind();
    req.style = style;
    req.salesID = bill;
    req.date = w->dtp_Date->value();
    req.partyID = m_supplier;
    const ReportPtr rpt = DocumentPrinting::report(req, w.get());
    if (templateName.isEmpty()) {
        QVERIFY(!rpt);
        QCOMPARE(m_messages.lastText(), QStringLiteral("No Report is Defined For The Print Style Style-4..."));
        // Clears the message just checked, then tries the same style through the window: no file
        // may come of it.
        m_messages.clear();
        w->PrintDocument();
        QCOMPARE(w->lastPrintFile(), QString());
        return;
    }
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), templateName);
    QCOMPARE(rpt->title(), QStringLiteral("Purchase Bill Invoice"));
    QCOMPARE(rpt->formula(2).toString(), QStringLiteral(" As On Date : 05-Mar-2010"));
    QCOMPARE(rpt->formula(3).toString(), QStringLiteral("12 Market Road, Old Town"));
    QCOMPARE(rpt->rowCount(), 2);
    // Style-3 is built on another template, so its fields are not looked up by these names; the
    // customer's name in column 1 is checked instead.
    if (style != QLatin1String("Style-3")) {
        // Every field shows what its name says: the expense with both taxes, the unit where the unit goes.
        const QStringList fields = rpt->fieldNames();
        // One field carries all three charges: 10 + 20 + 5 = 35.
        QCOMPARE(rpt->value(0, int(fields.indexOf(QStringLiteral("Expense")))).value<Money>(), m("35"));
        QCOMPARE(rpt->value(0, int(fields.indexOf(QStringLiteral("PartyCode")))).toString(), QStringLiteral("210001"));
        QCOMPARE(rpt->value(0, int(fields.indexOf(QStringLiteral("UnitTitle")))).toString(), QStringLiteral("PACK OF 10"));
        QVERIFY(!rpt->value(0, int(fields.indexOf(QStringLiteral("BillDate")))).isValid());
        QCOMPARE(rpt->value(1, int(fields.indexOf(QStringLiteral("ProductCode")))).toString(), QStringLiteral("100000000024"));
        QCOMPARE(rpt->formula(4).toString(), style == QLatin1String("Style-2") ? QStringLiteral("0") : QString());
    } else {
        QCOMPARE(rpt->value(0, 1).toString(), QStringLiteral("MR. RAZA"));
    }
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // A file that does not exist has size 0, so this catches a print that was never written as
    // well as an almost empty one.
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
}

void tst_PurchaseWindows::emptyPrintStyleTakesTheDefault()
{
    const qint64 bill = PostingBooks::document("PURCHASE", 1058, {2010, 3, 5}, {"1900.50", "0", "1900.50", "0", "0"}, m_supplier, 1);
    PostingBooks::line(bill, m_panadol, "2", "950.25");
    auto w = open<frm_PurchaseStyle1>();
    QVERIFY(w);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-2"));
    // The box emptied: the default purchase print style prints.
    w->cbo_PrintStyle->setCurrentIndex(-1);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QString());
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // The file name ends with the style, without its hyphen, and the bill's key in the table, not
    // its voucher number 1058.
    QVERIFY2(w->lastPrintFile().endsWith(QStringLiteral("Style2-%1.pdf").arg(bill)), qPrintable(w->lastPrintFile()));
    // With no default either, the message says where a style is chosen.
    AppConfig::mutableValues().DefaultPurchasePrintStyle = QString();
    w->PrintDocument();
    // A print that fails also forgets the file of the print before it, so the name never points to
    // an older document.
    QCOMPARE(w->lastPrintFile(), QString());
    QCOMPARE(m_messages.lastText(),
             QStringLiteral("No Report is Defined For The Print Style ...\nChoose one in the \"Print Style :\" box, or set the"
                            " \"Default Purchase Print Style\" in Utilities, Application Configuration."));
}

void tst_PurchaseWindows::openedByThePurchaseCommand()
{
    // The configured style decides which window the menu command opens; Style-1 must lead to this
    // one.
    AppConfig::mutableValues().DefaultPurchaseVoucher = QStringLiteral("Style-1");
    const QString name = CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuInvPurchase")), AppConfig::values());
    QCOMPARE(name, QStringLiteral("frm_PurchaseStyle1"));
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    // The cast gives null for a window of another class and for no window at all, so both fail the
    // check without a crash.
    QVERIFY(qobject_cast<frm_PurchaseStyle1 *>(w.get()));
}

// Supplies main() with the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_PurchaseWindows)
#include "tst_PurchaseWindows.moc"
