// The counter sale board, the credit sales invoice and the purchase invoice
// by weight driven as a cashier and a clerk drive them: keys only, from
// opening the window to the next document, with the books checked
// afterwards; the refusals that keep the screen as typed; the finder's
// choice; every print style to PDF.

#include "PostingBooks.h"
#include "tests/reportlib/ReportFixtures.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_PurchaseStyle2.h"
#include "documents/windows/frm_SalesBoard.h"
#include "documents/windows/frm_SalesStyle1.h"
#include "documents/windows/frm_SearchWindowSystem.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/LockWaitNotice.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QSqlQuery>
#include <QTest>

namespace {

// The connection is dereferenced with no null check, so one must be current before this is called;
// init() builds the books ahead of each test.
DbConnection &db() { return *DbConnection::current(); }
// Expected figures go in as decimal text rather than as doubles, so 445.5 or 20.8333 is compared
// as the exact figure written in the test.
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
// Serves counts and single whole-number columns such as Paid alike. QVariant::toInt gives 0 for
// NULL, so an expected 0 does not tell a stored 0 from an empty column.
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

// A line of six boxes the program does not have: a remark, a colour that
// must be named, quantity, rate, a discount per cent and the amount left.
LineLayout sixBoxes()
{
    LineLayout l;
    // Every caption and control name goes through this one conversion. The control name is also
    // the key by which the rules below read and write the box, so the two spellings must match.
    const auto box = [](const char *control, const char *caption, LineValue value, LineFieldKind kind) {
        return lineField(QString::fromLatin1(control), QString::fromLatin1(caption), value, kind);
    };
    // The colour and the discount per cent have LineValue::None: neither box is tied to a value of
    // the document line. The colour reaches the line through settle, the per cent only through the
    // amount worked out from it.
    LineField disc = box("txt_Disc", "Disc %", LineValue::None, LineFieldKind::Number);
    // The discount is the last box the clerk can type in, so Enter here has to add the line; the
    // amount after it is computed and never takes the focus.
    disc.enter = LineEnter::AddLine;
    LineField amount = box("txt_Amount", "Amount", LineValue::Amount, LineFieldKind::Number);
    amount.access = LineAccess::Computed;
    // The order of this list is the order in which Enter walks the boxes: remarks, colour,
    // quantity, rate, discount.
    l.fields = {box("txt_DetailRemarks", "Remarks", LineValue::Remarks, LineFieldKind::Text),
                box("txt_Colour", "Colour", LineValue::None, LineFieldKind::Text),
                box("txt_Quantity", "Qty", LineValue::Quantity, LineFieldKind::Number),
                box("txt_rate", "Rate", LineValue::UnitRate, LineFieldKind::Number), disc, amount};
    // Only the grid's columns are borrowed from the quantity and rate layout. The entry boxes and
    // the columns are declared apart, so a box such as the colour needs no column of its own.
    l.columns = LineLayout::QtyRate().columns;
    const auto figure = [](LineEntry &e, const QString &) {
        // Quantity 4 at 120 is 480 gross; 10 per cent of it is 48, so the amount is 432. It is
        // rounded to two places once, at the end, after the discount has come off.
        const Money gross = e.figure("txt_Quantity").times(e.figure("txt_rate"));
        e.setFigure("txt_Amount", (gross - gross.percent(e.figure("txt_Disc"))).rounded(2));
    };
    // Works out what a newly picked product puts in the line. The rate is written first and the
    // amount worked out after it, because figure reads the rate box. figure is captured by value,
    // since the layout outlives this function.
    l.propose = [figure](LineEntry &e, const LineContext &c) {
        // Prices are asked for only when a product is chosen. With no product, or a product
        // without prices, the rate becomes zero instead of keeping the rate of the product before.
        const auto prices = e.productChosen ? c.prices() : std::nullopt;
        e.setFigure("txt_rate", prices ? prices->SalePrice : Money());
        figure(e, QString());
    };
    l.figure = figure;
    // The first refusal wins, so the order is product, quantity, colour. The refusal carries the
    // name of the control, which is where the focus lands afterwards.
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (auto r = LineChecks::quantity(e, "txt_Quantity", false)) return r;
        // Trimmed before the test, so a colour box holding only spaces counts as empty.
        if (e.text("txt_Colour").trimmed().isEmpty())
            return LineRefusal{Refusal("Colour is Missing", QString(), Refusal::Icon::Information, "txt_Colour"), false};
        return std::nullopt;
    };
    // Puts the colour in front of the remark, since the line has no value for it: " RED" typed
    // with the remark "gift" is stored as "RED gift".
    l.settle = [](const LineEntry &e, DocumentLine &d) { d.Remarks = e.text("txt_Colour").trimmed() + ' ' + d.Remarks; };
    // Copies the rate into DiscRate as a mark that can be read back from the stored row: a rate of
    // 120 leaves 120 there, which shows that the layout's own keep rule ran.
    l.keep = [](DocumentLine &d) { d.DiscRate = d.UnitRate; };
    return l;
}

// The credit sales invoice with nothing but its line layout exchanged. Whatever works in this
// window beyond the line therefore comes from the common entry screen and the invoice's
// declaration.
class SixBoxInvoice : public DocumentEntryScreen
{
public:
    SixBoxInvoice() : DocumentEntryScreen(declared()) {}
    // Static because it runs to supply the base class's argument, before any part of the object
    // exists; it must not touch members.
    static DocumentKind declared()
    {
        // A local copy of the kind, so exchanging its lines leaves the declaration that the real
        // invoice window uses as it was.
        DocumentKind k = DocumentKind::creditSalesInvoice();
        k.lines = sixBoxes();
        return k;
    }
};

} // namespace

using namespace ScreenKeys;

// Qt Test runs each private slot as a test, with init() before every one and before every data
// row; a slot ending in _data supplies the rows for the slot of the same name. Since the books are
// rebuilt each time, tests can count on voucher numbers starting at 1 and on the opening stock,
// whatever ran before.
class tst_SaleWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void counterSaleByKeyboard();
    void counterReferencePricesAndAsksBeforeClearing();
    void anAmountBelowTheLevelsDiscountIsRefused();
    void counterEscapeLeadsToReceived();
    void creditInvoiceByKeyboard();
    void amountAgreesWithTheLine();
    void oneMoneyRuleForTheCashAndTheLinesAmount_data();
    void oneMoneyRuleForTheCashAndTheLinesAmount();
    void typedFiguresStandAsTyped();
    void theNextLineShowsItsPreset();
    void layoutOfSixBoxesByKeyboard();
    void postingFailureKeepsTheScreen();
    void aSaveHeldUpByAnotherWorkstationKeepsTheEntry();
    void rightsOnTheButtons_data();
    void rightsOnTheButtons();
    void windowNeedsItsBooks();
    void finderChoiceOutsideTheList();
    void namesCodesAndFiguresReadWhole();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void windowsInTheWorkArea();
    void purchaseByWeightByKeyboard();
    void purchaseByWeightLineRefusals();
    void purchaseByWeightBackDateRule_data();
    void purchaseByWeightBackDateRule();
    void purchaseByWeightPrintStyles_data();
    void purchaseByWeightPrintStyles();

private:
    // Owns the connection to the books of the running test. The windows a test opens work on these
    // books, so they must be gone before init() replaces them.
    std::unique_ptr<DbConnection> m_db;
    // Stands in for the message boxes: it keeps the texts shown and gives the answer set
    // beforehand, so a question never stops a test to wait for a person.
    ScriptedMessages m_messages;
    // Keys of the rows init() creates. They are assigned anew for every test and mean nothing in
    // the books of another one.
    qint64 m_panadol = 0, m_brufen = 0, m_customer = 0, m_supplier = 0, m_wheat = 0;
    QString m_pdfDir;
};

// Runs once, ahead of the first init(). Registering the windows and sending prints to files are
// settings for the whole process, while the books are made again for each test.
void tst_SaleWindows::initTestCase()
{
    AppWindows::registerAll();
    m_pdfDir = ScreenPrints::printToFiles();
}

void tst_SaleWindows::init()
{
    // Otherwise a message left by the test before could satisfy a lastText() check, or spoil a
    // check that nothing was said.
    m_messages.clear();
    // The old connection is closed first. Assigning straight over it would build the new books
    // while the old connection was still open, because the right side is evaluated before the old
    // object is destroyed.
    m_db.reset();
    // Of the four prices, the third is what the counter charges plainly (120 and 85.50) and the
    // first is what a customer's reference brings it down to (95 and 60). Only PANADOL gets an
    // opening stock, 40; BRUFEN starts at nothing, which lets a test see its stock go below zero.
    // The wheat has no prices, so any rate proposed for it must come from elsewhere.
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        SaleBooks::opening(m_panadol, "40");
        m_customer = SaleBooks::customer();
        m_supplier = PostingBooks::supplier();
        m_wheat = SaleBooks::product("200000000017", "WHEAT (SACK)", {"0", "0", "0", "0"});
        giveRights(QLatin1Char('Q'));
    });
}

// Follows two whole sales through the board. The first ends with Save + Print and cash handed
// over, the second with a plain Save and no cash typed; the books are checked after the first and
// the count of paid sales after both.
void tst_SaleWindows::counterSaleByKeyboard()
{
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    // No sale to show: its locked party boxes name no one.
    QCOMPARE(w->txt_PartyCode->text(), QString());
    QCOMPARE(w->dbc_Party->currentText(), QString());
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("Dear Customer"));
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-7"));
    QVERIFY(!w->cmd_Edit->isEnabled());
    // The focus arrives through the event loop once the window is active, so it is waited for
    // rather than read at once.
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Save"));
    QCOMPARE(w->cmd_Print->text(), QStringLiteral("Save + &Print"));
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 1"));
    // The board fills in the cash party by itself, which is why a counter sale can start directly
    // at the product code.
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    QCOMPARE(focus(), w->txt_ProductCode);
    // The keys are sent straight to the box and do not move the focus, so the product code typed
    // next still lands in the product box. The spaces around the name are there to show that it is
    // carried over untrimmed.
    QTest::keyClicks(w->txt_CashierName, " ASIF ");   // carried from sale to sale

    type("100000000017");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    // The stock in the unit the lines count in: 40, not "4 - 0" packs of ten.
    QCOMPARE(w->lbl_StockQty->text(), QStringLiteral("40"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Quantity")));
    type("3");   // the preset 1 is selected, so typing replaces it
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("360"));
    // With the amount box closed, quantity is the last stop of the line, so this Enter adds it.
    // Where the settings open the amount box, the same Enter only moves on to it.
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("1"));
    type("100000000024");
    enter();
    enter();   // quantity 1
    QCOMPARE(w->lines()->rowCount(), 2);
    // This figure is the number of lines, not the sum of quantities: 3 and 1 were sold, and it
    // shows 2.
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("2"));
    // 3 at 120 is 360, and one BRUFEN at 85.50 makes 445.50, shown without the closing zero.
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("445.5"));
    // Esc from the lines leads to Received; the change shows as typed.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_Received);
    type("500");
    // 500 handed over less the bill of 445.50.
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("54.5"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard-new"));
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    enter();   // Save + Print
    // Comparing the joined texts with an empty string, instead of testing a count, makes a failure
    // print the messages that came up.
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // The next sale is ready, and the one saved went to the printer.
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->txt_CashierName->text(), QStringLiteral(" ASIF "));
    QVERIFY(!w->chk_AutoPrint->isChecked());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 0);
    // The next customer starts with no change due.
    QCOMPARE(w->lbl_Balance->text(), QString());
    QCOMPARE(w->txt_Received->text(), QString());

    // Looked up by its voucher number, because the window has already gone on to sale 2 and no
    // longer holds the saved one.
    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 1").toLongLong();
    // Two columns keep two facts: CashReceived is what the bill took, 445.50, and Received is the
    // 500 handed over. The change is the difference between them.
    QCOMPARE(Money::fromVariant(db().scalar("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {sale})), m("445.5"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT Received FROM data_SalesInfo WHERE SalesID = ?", {sale})), m("500"));
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    // The sale of a product without stock is let through and takes it from 0 to -1.
    QCOMPARE(SaleBooks::stock(m_brufen), m("-1"));
    QCOMPARE(PostingBooks::voucherNo(PostingBooks::accountVoucher(sale)), QStringLiteral("SV-1"));
    QCOMPARE(PostingBooks::lines(PostingBooks::cashVoucher(sale)).size(), 2);

    // A plain Save of the next sale (back from Save + Print to Save), and the board starts another.
    type("100000000024");
    enter();
    enter();
    QTest::keyClick(focus(), Qt::Key_Escape);
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    // Enter from Received leads to Save + Print, so a cashier who wants no slip steps back one
    // button to Save.
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    // The second sale counts as paid in full although no cash was typed for it.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Paid = 1"), 2);
}

// At the customer's level two of PANADOL are 240 less 50; typed over as
// 40 the line would charge -10, hidden on the bill by a BRUFEN charged 60
// beside it. Add refuses it and the line stays to be mended; 50 typed is
// taken and charges nothing.
void tst_SaleWindows::anAmountBelowTheLevelsDiscountIsRefused()
{
    // Without this setting the amount box cannot be typed in, and no amount below the discount
    // could come about at the board.
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    // The setting belongs to the whole process, and a failed check leaves the function early. The
    // guard puts it back on either way out.
    const auto closed = qScopeGuard([] { AppConfig::mutableValues().AllowAmountChangeInNetSale = false; });
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    w->cmd_New->click();
    // The reference has to be in place before the products are entered, since it decides the price
    // level the lines are charged at.
    w->txt_ArmyNo->setFocus();
    type("123456");
    w->txt_ProductCode->setFocus();
    type("100000000024");
    enter();
    enter();
    // With the amount box open a line takes three Enters: from the code, from the quantity and
    // from the amount.
    enter();   // the amount, then Add
    QTRY_COMPARE(w->lines()->rowCount(), 1);
    w->txt_ProductCode->setFocus();
    type("100000000017");
    enter();
    retype(QStringLiteral("2"));
    QLineEdit *amount = w->lineBox(QStringLiteral("txt_Amount"));
    // The box shows the amount before the discount: 2 at 120. The level price of 95 gives 25 off
    // each, 50 in all, and that is taken off separately.
    QCOMPARE(amount->text(), QStringLiteral("240"));
    amount->setFocus();
    retype(QStringLiteral("40"));
    // Cleared so that the text read next can only come from this Enter.
    m_messages.clear();
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Discount Can't be Greater than Line Amount..."));
    QCOMPARE(w->lines()->rowCount(), 1);
    // The focus stays in the amount with 40 still in it, so the cashier can type over the figure
    // without entering the line again.
    QCOMPARE(focus(), amount);
    QCOMPARE(amount->text(), QStringLiteral("40"));
    // 50 less the discount of 50 comes to 0, the lowest the line may charge, so the limit itself
    // is accepted.
    retype(QStringLiteral("50"));
    enter();
    QTRY_COMPARE(w->lines()->rowCount(), 2);
    // BRUFEN is charged its level price of 60 and the PANADOL line adds 0.
    QCOMPARE(w->draft().shownNet, Money::parse(QStringLiteral("60")));
}

// Goes through what a customer's reference changes on the board (prices, print style, the lines
// already entered) and then the question about a repeated product and the way a line returns from
// the grid.
void tst_SaleWindows::counterReferencePricesAndAsksBeforeClearing()
{
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_ArmyNo->setFocus();
    type("123456");
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    // The reference moves the print style from the usual Style-7 to Style-6, the slip that shows
    // the level price.
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-6"));
    w->txt_ProductCode->setFocus();
    type("100000000017");
    enter();
    type("2");
    enter();
    // SalePrice 120, UnitPrice 95, two: amount 240, discount 50, the bill 190.
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("240"));
    QCOMPARE(w->txt_SpecicalDisc->text(), QStringLiteral("50"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("190"));
    QCOMPARE(w->lines()->line(0).line.RateChoice, QStringLiteral("P"));
    // A new reference would clear the lines: asked first, No keeps them.
    m_messages.answer(QMessageBox::No);
    w->txt_ArmyNo->setFocus();
    type("7");
    QCOMPARE(w->lines()->rowCount(), 1);
    // No undoes the key as well as sparing the lines, so the reference shown still belongs to the
    // prices in the grid.
    QCOMPARE(w->txt_ArmyNo->text(), QStringLiteral("123456"));
    m_messages.answer(QMessageBox::Yes);
    type("7");
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("0"));
    // The changed reference no longer stands for the customer's level, so the usual style comes
    // back along with the empty grid.
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-7"));
    // The same product twice is asked about; No keeps one line.
    w->txt_ProductCode->setFocus();
    type("100000000024");
    enter();
    enter();
    m_messages.answer(QMessageBox::No);
    type("100000000024");
    enter();
    enter();
    // The question comes when the line is added, not when the code is typed. No leaves one BRUFEN
    // in the grid and the refused one in the entry boxes.
    QCOMPARE(w->lines()->rowCount(), 1);
    QVERIFY(m_messages.lastText().contains(QStringLiteral("Do You Want To Add This Product Again...")));
    // A line pulled back by a click comes back with its stored prices.
    QTest::keyClick(focus(), Qt::Key_Escape);   // the refused line is cleared
    QCOMPARE(w->dbc_Product->currentText(), QString());
    // The point is worked out from the cell's own rectangle and sent to the viewport, because
    // visualRect gives viewport coordinates; the grid widget's own would be off by its headers.
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, w->Grid->visualRect(w->lines()->index(0, 1)).center());
    // Pulling a line back moves it instead of copying it: it leaves the grid, and the net falls to
    // 0 until it is added again.
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->txt_ProductCode->text(), QStringLiteral("100000000024"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("85.5"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("0"));
}

// Escape works in two steps, first emptying what is being typed and then leaving the lines. The
// way out of an unsaved sale is checked next, by closing the window and by the button.
void tst_SaleWindows::counterEscapeLeadsToReceived()
{
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    w->cmd_New->click();
    type("1000");   // a code being typed
    QTest::keyClick(focus(), Qt::Key_Escape);
    // The first Escape only clears the unfinished code and keeps the focus; it takes an empty
    // entry line for Escape to lead on to Received.
    QCOMPARE(w->txt_ProductCode->text(), QString());
    QCOMPARE(focus(), w->txt_ProductCode);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_Received);
    // Closing the window in New is refused; the Cancel button asks.
    w->close();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    QVERIFY(w->isVisible());
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->setFocus();
    // A focused button is pressed by Space. The answer was set beforehand, because the question is
    // asked and answered while this key is being handled.
    QTest::keyClick(w->cmd_Close, Qt::Key_Space);
    QCOMPARE(m_messages.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->cmd_Print->text(), QStringLiteral("&Print"));
    // These books hold no sale yet, so after the cancel there is nothing on show that could be
    // printed.
    QVERIFY(!w->cmd_Print->isEnabled());
}

// Takes one invoice from opening to an update. On the way it checks which parties are offered, how
// a line's amount is rounded, the limits on discount and cash, and how the cash decides whether
// the invoice counts as paid.
void tst_SaleWindows::creditInvoiceByKeyboard()
{
    auto w = open<frm_SalesStyle1>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Sales Invoice"));
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-1"));
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(focus(), w->txt_PartyCode);
    QVERIFY(!w->dbc_Party->hasChoice());
    type("120001");   // the cash party is not offered here
    QVERIFY(!w->dbc_Party->hasChoice());
    // Everything is selected first so that the next code replaces the refused one instead of being
    // typed on behind it.
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("120002");
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY HOSPITAL"));
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    type("DR. SALEEM");
    enter();
    enter();   // remarks
    QCOMPARE(focus(), w->txt_ProductCode);
    type("100000000017");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_DetailRemarks")));
    enter();
    type("3");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_rate")));
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("120"));
    type("0.125");
    // 3 at 0.125 is 0.375, and the amount is kept to the paisa: 0.38.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("0.38"));
    type("");
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("100");
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("300"));
    // A discount larger than the bill is refused at the save, the entry kept.
    w->txt_SpecicalDisc->setFocus();
    type("301");
    // 300 less 301. The net is shown below zero while the clerk types, since the discount may
    // still be unfinished; only the save refuses it.
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("-1"));
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.lastText(), QStringLiteral("Discount Can't be Greater than Gross Amount..."));
    QCOMPARE(w->mode(), DocumentMode::New);
    // The refusal puts the focus on the discount, the figure that has to change, and leaves the
    // window in New with the line still there.
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("50");
    w->txt_CashPaid->setFocus();
    type("300");   // capped at the net amount while typed
    // The net is 300 less 50, so 300 typed as cash is cut to 250.
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("250"));
    // A net that falls below it afterwards leaves the clerk's figure as typed.
    w->txt_SpecicalDisc->setFocus();
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("100");
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("200"));
    // The cap works only while the cash itself is typed. The net is now 200 and the 250 stays
    // until the clerk changes it.
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("250"));
    w->txt_CashPaid->setFocus();
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("200");
    screenshot(w.get(), QStringLiteral("frm_SalesStyle1-new"));
    // The discount refusal is still recorded from before; without clearing, the check after the
    // save would find it.
    m_messages.clear();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    const qint64 sale = w->navigator().CurrentKey;
    // The net is 200 and the cash 200, so the invoice is marked as paid. The update below lowers
    // the cash to 150 and the mark must go.
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {sale}), 1);
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    QCOMPARE(PostingBooks::lines(PostingBooks::accountVoucher(sale)).size(), 3);
    // The cash is credited to the customer's account, with the preset remarks of the invoice as
    // the text of the entry.
    QCOMPARE(PostingBooks::lines(PostingBooks::cashVoucher(sale)).first(), QStringLiteral("120002 Cr 200.0000 SV.No. 1"));
    // Edit, and the update is the EDIT right's.
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Update"));
    QVERIFY(!w->cmd_Print->isEnabled());
    w->txt_CashPaid->setFocus();
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("150");
    w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::Browse);
    // 150 against a net of 200 leaves 50 owing. Paid is therefore worked out again on an update
    // and does not keep its first value.
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {sale}), 0);
    screenshot(w.get(), QStringLiteral("frm_SalesStyle1-browse"));
}

// A layout the program does not have is built, typed, checked and stored
// from its declaration alone, by keys.
void tst_SaleWindows::layoutOfSixBoxesByKeyboard()
{
    auto w = open<SixBoxInvoice>();
    QVERIFY(w);
    QVERIFY(w->lineControl("txt_Colour"));
    // Declared as computed, so the box takes no typing; what it shows comes from the layout's
    // figure rule.
    QVERIFY(!w->lineBox("txt_Amount")->isEnabled());
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("120002");
    enter();
    enter();   // customer name
    enter();   // remarks
    QCOMPARE(focus(), w->txt_ProductCode);
    type("100000000017");
    enter();
    QCOMPARE(focus(), w->lineBox("txt_DetailRemarks"));
    type("gift");
    enter();
    QCOMPARE(focus(), w->lineBox("txt_Colour"));
    // Enter passes the empty colour without complaint. A line is checked as a whole when it is
    // added, not box by box.
    enter();
    QCOMPARE(focus(), w->lineBox("txt_Quantity"));
    type("4");
    enter();
    QCOMPARE(w->lineBox("txt_rate")->text(), QStringLiteral("120"));
    // 4 at the proposed 120, the discount box still being empty.
    QCOMPARE(w->lineBox("txt_Amount")->text(), QStringLiteral("480"));
    enter();
    QCOMPARE(focus(), w->lineBox("txt_Disc"));
    type("10");
    QCOMPARE(w->lineBox("txt_Amount")->text(), QStringLiteral("432"));
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Colour is Missing"));
    QCOMPARE(w->lines()->rowCount(), 0);
    // The quantity, rate and discount typed before the refusal stay, so only the colour has to be
    // filled in.
    QCOMPARE(focus(), w->lineBox("txt_Colour"));
    type(" RED");
    for (int i = 0; i < 3; ++i) enter();   // quantity, rate, discount
    QCOMPARE(focus(), w->lineBox("txt_Disc"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    // The colour box is emptied for the next line too, although it is tied to no value of the
    // line.
    QCOMPARE(w->lineBox("txt_Colour")->text(), QString());
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("432"));
    w->txt_CashPaid->setFocus();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    // No condition is needed: the books were made for this test, so the line saved here is the
    // only sales line, and the last check proves that no second one follows.
    QSqlQuery q = db().exec("SELECT Remarks, Quantity, Amount, DiscRate FROM data_SalesDetail");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("RED gift"));
    QCOMPARE(Money::fromVariant(q.value(1)), m("4"));
    QCOMPARE(Money::fromVariant(q.value(2)), m("432"));
    QCOMPARE(Money::fromVariant(q.value(3)), m("120"));   // kept by the layout's own rule
    QVERIFY(!q.next());
}

// The amount a line stores always agrees with its quantity and rate: another
// product picked after the quantity, or an amount typed on the board.
void tst_SaleWindows::amountAgreesWithTheLine()
{
    {
        // This window lives only in the inner block, so it is gone before the setting changes and
        // the board opens.
        auto w = open<frm_SalesStyle1>();
        QVERIFY(w);
        w->cmd_New->click();
        w->txt_ProductCode->setFocus();
        type("100000000017");
        w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
        type("2");
        QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("240"));
        w->txt_ProductCode->setFocus();
        type("100000000024");
        QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("85.5"));
        // The quantity of 2 outlasts the change of product. The rate is proposed again and the
        // amount follows: 2 at 85.50 is 171 in place of 240.
        QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("171"));
    }
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    auto b = open<frm_SalesBoard>();
    QVERIFY(b);
    b->cmd_New->click();
    type("100000000017");
    enter();
    type("2");
    enter();   // the amount box is open: Enter moves on to it
    QCOMPARE(focus(), b->lineBox(QStringLiteral("txt_Amount")));
    type("250");
    // Typing an amount works backwards to the rate: 250 for 2 is 125, more than the list price of
    // 120.
    QCOMPARE(b->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("125"));
    enter();
    QCOMPARE(b->lines()->rowCount(), 1);
    const DocumentLine l = b->lines()->line(0).line;
    QCOMPARE(l.Amount, m("250"));
    QCOMPARE(l.UnitRate, m("125"));
    // What was typed is charged: the level gave nothing off, and the line gives nothing off now.
    QCOMPARE(l.DiscAmount, Money());
    QCOMPARE(b->txt_NetAmount->text(), QStringLiteral("250"));
    // 7,500 typed over 360 at 85.50: the rate 20.8333, and 7,500 charged.
    type("100000000024");
    enter();
    type("360");
    enter();
    type("7500");
    // 7,500 divided by 360 does not come out even and is kept to four places. 360 times 20.8333 is
    // only 7,499.988, so the typed amount has to be stored as it is; worked out again from the
    // rate it would change.
    QCOMPARE(b->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("20.8333"));
    enter();
    QCOMPARE(b->txt_NetAmount->text(), QStringLiteral("7750"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), b->txt_Received);
    type("8000");
    enter();
    QCOMPARE(focus(), b->cmd_Print);
    screenshot(b.get(), QStringLiteral("frm_SalesBoard-amount-typed"));
    enter();   // Save + Print
    // Sorted by key from the top, the first row is the sale just saved.
    QSqlQuery h = db().exec("SELECT TotalAmount, SpecialDiscount, CashReceived FROM data_SalesInfo ORDER BY SalesID DESC LIMIT 1");
    QVERIFY(h.next());
    // The three totals are compared as one list, so a failure shows all of them together. The cash
    // received is the bill of 7,750, not the 8,000 handed over.
    QCOMPARE(QStringList({DocumentRules::plainNumber(Money::fromVariant(h.value(0))), DocumentRules::plainNumber(Money::fromVariant(h.value(1))),
                          DocumentRules::plainNumber(Money::fromVariant(h.value(2)))}),
             QStringList({"7750", "0", "7750"}));
    // DiscRate follows the rate that came from the typed amount, so no difference is left between
    // them that would print as a discount.
    QCOMPARE(Money::fromVariant(db().scalar("SELECT DiscRate FROM data_SalesDetail WHERE Quantity = 360")), m("20.8333"));
    QVERIFY(QFileInfo(b->lastPrintFile()).size() > 1000);
    qInfo("printed %s", qPrintable(b->lastPrintFile()));
}

// The cash the customer hands over and a line's amount are both money:
// the same keys get in (paisa, no sign, no separator) and the same figure
// is read from what got in, the cash into the draft and the amount into
// the line, so a rule of money boxes holds the counter's boxes alike.
void tst_SaleWindows::oneMoneyRuleForTheCashAndTheLinesAmount_data()
{
    // Each row gives the keys pressed, the text that must be in the box afterwards and the figure
    // read from that text. One row serves both boxes.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("figure");
    QTest::newRow("paisa") << "250.75" << "250.75" << "250.75";
    // Handed over for a bill above 999.99: seven characters, its paisa kept.
    QTest::newRow("the cash for a bill of four figures") << "1250.75" << "1250.75" << "1250.75";
    // The third decimal does not get in, so the figure ends in .99; nothing is rounded up to the
    // next whole number.
    QTest::newRow("the widest amount the books keep") << "99999999999.999" << "99999999999.99" << "99999999999.99";
    // The 5 is refused as a key, which gives 12.34, where rounding the full figure would have
    // given 12.35.
    QTest::newRow("a third place is refused") << "12.345" << "12.34" << "12.34";
    QTest::newRow("separators and signs are refused") << "1,2-+$5" << "125" << "125";
    // Only the second point is dropped. The 5 behind it is still accepted as the second decimal,
    // so 7.5.5 becomes 7.55.
    QTest::newRow("a second point is refused") << "7.5.5" << "7.55" << "7.55";
    // The point is refused because no digit stands before it, and the 5 that follows is then a
    // whole number.
    QTest::newRow("a lone point starts no number") << ".5" << "5" << "5";
}

// Types the same keys first into the amount and then into Received, comparing the text on the
// screen and the figure in the draft each time. The draft matters because the sale is saved from
// it and not from the boxes.
void tst_SaleWindows::oneMoneyRuleForTheCashAndTheLinesAmount()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, figure);
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    const auto closed = qScopeGuard([] { AppConfig::mutableValues().AllowAmountChangeInNetSale = false; });
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("100000000017");
    enter();
    QLineEdit *amount = w->lineBox(QStringLiteral("txt_Amount"));
    QVERIFY(amount->isEnabled());
    // A product has been chosen, so the box already holds an amount; it is selected so that the
    // keys replace it.
    amount->selectAll();
    QTest::keyClicks(amount, keys);
    QCOMPARE(amount->text(), shown);
    const LineLayout &lines = w->kind().lines;
    // Reads the text by the layout's own definition of the field, and the next check reads the
    // draft. The two must agree, or the screen would show one figure and the line keep another.
    QCOMPARE(readField(*lines.field(QStringLiteral("txt_Amount")), amount->text()), Money::parse(figure));
    QCOMPARE(w->draft().entry.figure(QStringLiteral("txt_Amount")), Money::parse(figure));

    w->txt_Received->setFocus();
    w->txt_Received->selectAll();
    QTest::keyClicks(w->txt_Received, keys);
    QCOMPARE(w->txt_Received->text(), shown);
    QCOMPARE(w->draft().received, Money::parse(figure));
    // The name of the data row goes into the picture's file name, with its spaces turned into
    // hyphens.
    screenshot(w.get(), QStringLiteral("counter-cash-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
}

// The line follows the clerk's keys while they stand as typed: "12." is
// 12 and stays "12."; a box emptied stays blank, not "0", and the line holds
// no figure there; the amount follows each.
void tst_SaleWindows::typedFiguresStandAsTyped()
{
    auto w = open<frm_SalesStyle1>();
    QVERIFY(w);
    w->cmd_New->click();
    type("120002");
    w->txt_ProductCode->setFocus();
    type("100000000024");
    enter();
    enter();
    QLineEdit *qty = w->lineBox(QStringLiteral("txt_Quantity"));
    QLineEdit *rate = w->lineBox(QStringLiteral("txt_rate"));
    QLineEdit *amount = w->lineBox(QStringLiteral("txt_Amount"));
    QCOMPARE(focus(), qty);
    QCOMPARE(rate->text(), QStringLiteral("85.5"));
    type("12.");
    const LineEntry &line = w->draft().entry;
    // The quantity reads as 12 in spite of the point at its end: 12 at 85.50 is 1,026. Working out
    // the amount must not write the quantity back, or the point would vanish before the clerk
    // could type the decimals.
    QCOMPARE(QStringList({qty->text(), rate->text(), amount->text()}), QStringList({"12.", "85.5", "1026"}));
    QCOMPARE(line.figure(QStringLiteral("txt_Quantity")), Money::fromWhole(12));
    // Three strokes take away the point, the 2 and the 1, which leaves the box empty.
    QTest::keyClick(qty, Qt::Key_Backspace);
    QTest::keyClick(qty, Qt::Key_Backspace);
    QTest::keyClick(qty, Qt::Key_Backspace);
    QCOMPARE(QStringList({qty->text(), rate->text(), amount->text()}), QStringList({"", "85.5", "0"}));
    // Blank and zero are different states of a figure. The amount becomes 0, but the line must
    // still know that no quantity was entered.
    QVERIFY(w->draft().entry.figureOf(QStringLiteral("txt_Quantity")).isBlank());
    type("3");
    rate->setFocus();
    rate->selectAll();
    QTest::keyClick(rate, Qt::Key_Backspace);
    QCOMPARE(QStringList({qty->text(), rate->text(), amount->text()}), QStringList({"3", "", "0"}));
    QVERIFY(w->draft().entry.figureOf(QStringLiteral("txt_rate")).isBlank());
    type("2.50");
    // 3 at 2.50. The rate keeps its closing zero as typed, while the amount is worked out and so
    // appears as 7.5.
    QCOMPARE(QStringList({qty->text(), rate->text(), amount->text()}), QStringList({"3", "2.50", "7.5"}));
    // The line kept is read from the figures: the rate typed as 2.50 is 2.5.
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.UnitRate, Money::parse(QStringLiteral("2.5")));
    QCOMPARE(w->lines()->line(0).line.Amount, Money::parse(QStringLiteral("7.5")));
}

// The clerk's "1." stands while the line is typed; the line joined, the
// next one starts from its preset as the board shows it: "1".
void tst_SaleWindows::theNextLineShowsItsPreset()
{
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("100000000017");
    enter();
    QLineEdit *qty = w->lineBox(QStringLiteral("txt_Quantity"));
    QCOMPARE(focus(), qty);
    // The preset looks the same as the figure typed, so only the point shows whether the box still
    // holds the old text after the line has joined.
    type("1.");
    QCOMPARE(qty->text(), QStringLiteral("1."));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("120"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.Quantity, Money::fromWhole(1));
    QCOMPARE(qty->text(), QStringLiteral("1"));
}

// A save that fails while posting must undo everything it wrote and leave the entry as it was, so
// the clerk can try again.
void tst_SaleWindows::postingFailureKeepsTheScreen()
{
    // Without a sales account the voucher cannot be posted. The failure therefore comes from the
    // posting, not from a check of what the clerk typed.
    AppConfig::mutableValues().SalesAccount = 0;
    auto w = open<frm_SalesStyle1>();
    QVERIFY(w);
    w->cmd_New->click();
    type("120002");
    w->txt_ProductCode->setFocus();
    type("100000000024");
    enter();
    enter();
    type("2");
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_New->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Error Found Posting Sales Account Voucher Transaction...."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    // The invoice keeps its number 1. With no row in the sales or the stock table, the next
    // attempt starts from the same state as this one.
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
}

// Another workstation holds the sales table (on PostgreSQL a table lock, on
// SQLite its write lock) for longer than a statement may wait. Within a
// second and a half the cashier sees the busy cursor and the notice; then
// the save gives up in the program's words, the sale stays on the screen,
// and once the other is done it saves as typed.
void tst_SaleWindows::aSaveHeldUpByAnotherWorkstationKeepsTheEntry()
{
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("100000000017");
    enter();
    type("3");
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);

    // A second connection with the same settings plays the other workstation: a lock taken on it
    // holds up the window's own connection.
    DbConnection other;
    QVERIFY(other.open(m_db->settings()));
    // Three seconds leave room for the notice, which is due by 1.5 seconds, to appear before the
    // statement gives up.
    m_db->setCommandTimeout(3);
    QElapsedTimer clock;
    qint64 toldAt = -1;
    bool busyCursor = false;
    // Wraps the program's own notice instead of replacing it: the real one is called first, and
    // then the moment it first showed and the cursor at that moment are noted.
    DbConnection::setWaitNotice({[&](qint64 waitedMs) {
                                     LockWaitNotice::waiting(waitedMs);
                                     if (toldAt >= 0 || !LockWaitNotice::shown()) return;
                                     toldAt = clock.elapsed();
                                     // overrideCursor() is null when no cursor is set, so it is
                                     // tested before its shape is read.
                                     const QCursor *cursor = QGuiApplication::overrideCursor();
                                     busyCursor = cursor && cursor->shape() == Qt::WaitCursor;
                                 },
                                 &LockWaitNotice::over});
    // The notice holds references to locals of this test, so it has to be taken off before they
    // go. This guard is declared after them and is therefore destroyed before them, on a failed
    // check as well.
    const auto restore = qScopeGuard([this] {
        DbConnection::setWaitNotice({});
        m_db->setCommandTimeout(30);
    });
    {
        // The block sets how long the lock lasts. The click returns only when the save has given
        // up, and the other side's transaction ends after that, with the closing brace.
        TransactionGuard held(other);
        if (TestDb::isPostgres()) other.exec("LOCK TABLE data_SalesInfo IN EXCLUSIVE MODE");
        clock.start();
        w->cmd_New->click();
    }
    QVERIFY2(toldAt >= 1000 && toldAt <= 1500, qPrintable(QStringLiteral("told after %1 ms").arg(toldAt)));
    QVERIFY(busyCursor);
    // The busy cursor has to be taken off when the wait ends; an override left behind would stay
    // over the whole program.
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(m_messages.lastText(), DbConnection::busyText());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);

    // The same button with nothing typed again: one sale is stored and 3 leave the stock of 40, so
    // the failed attempt took nothing.
    w->cmd_New->click();
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 1);
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
}

void tst_SaleWindows::rightsOnTheButtons_data()
{
    // Each letter stands for one set of rights. The flags say which of the three buttons it must
    // open while a sale is on show.
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<bool>("addNew");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("print");
    QTest::newRow("NOTHING") << QChar('N') << false << false << false;
    QTest::newRow("everything") << QChar('Q') << true << true << true;
    QTest::newRow("EDIT without ADD NEW") << QChar('J') << false << true << true;
    QTest::newRow("ADD NEW without PRINT") << QChar('F') << true << true << false;
}

void tst_SaleWindows::rightsOnTheButtons()
{
    QFETCH(QChar, letter);
    QFETCH(bool, addNew);
    QFETCH(bool, edit);
    QFETCH(bool, print);
    giveRights(letter);
    // With no sale in the books Edit and Print would be closed for want of a record, and the
    // rights could not be seen at work.
    PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"120", "0", "120", "0", "120"}, 1, 1);
    PostingBooks::line(db().scalar("SELECT MAX(SalesID) FROM data_SalesInfo").toLongLong(), m_panadol, "1", "120");
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    QCOMPARE(w->cmd_New->isEnabled(), addNew);
    QCOMPARE(w->cmd_Edit->isEnabled(), edit);
    QCOMPARE(w->cmd_Print->isEnabled(), print);
    // Moving between the documents needs none of the three rights and stays open even with
    // NOTHING.
    QVERIFY(w->cmd_First->isEnabled());
    if (!edit) return;
    w->cmd_Edit->click();
    // The update is the EDIT right's; the board's Save + Print needs PRINT.
    QVERIFY(w->cmd_New->isEnabled());
    QCOMPARE(w->cmd_Print->isEnabled(), print);
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    // After an update the board goes on to a new sale, but only for a user who may add one;
    // otherwise it returns to browsing.
    QCOMPARE(w->mode(), addNew ? DocumentMode::New : DocumentMode::Browse);
    // The save marks the row as modified, which proves that the update reached the books even
    // though nothing on the sale had changed.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE ModifyDateTime IS NOT NULL"), 1);
}

void tst_SaleWindows::windowNeedsItsBooks()
{
    db().exec("DELETE FROM Employees");
    // Built directly, since this window is expected to close itself instead of staying open.
    auto w = std::make_unique<frm_SalesStyle1>();
    // The unique_ptr owns the window. If closing it deleted it as well, the same object would be
    // destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(m_messages.lastText(), QStringLiteral("No Salesman is Defined. Please First Make At least One Salesman."));
}

// The finder lists sales that the board itself does not. The test checks its filters first, then
// what happens when a sale outside the board's list is chosen.
void tst_SaleWindows::finderChoiceOutsideTheList()
{
    const QDate today = AppConfig::values().WorkingDate;
    const qint64 cash = PostingBooks::document("SALES", 1, today, {"85.5"}, 1, 1);
    PostingBooks::line(cash, m_brufen, "1", "85.5");
    const qint64 credit = PostingBooks::document("SALES", 2, today, {"120"}, m_customer, 1);
    PostingBooks::line(credit, m_panadol, "1", "120");
    PostingBooks::document("SALES", 3, today, {"85.5"}, 1, 1);
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    // Of the three sales, 1 and 3 belong to the cash party and make up the board's list; 2 is the
    // credit customer's.
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
    w->cmd_Search->click();
    frm_SearchWindowSystem *f = w->finder();
    QVERIFY(f);
    // The window is disabled as long as its finder is open, and being enabled again is the sign
    // that the finder has finished.
    QTRY_VERIFY(!w->isEnabled());
    QTRY_COMPARE(f->txt_VNo->text(), QStringLiteral("SV-"));
    f->cmd_Show->click();
    // Kind 7: the working day's sales of every party.
    QCOMPARE(f->Grid->rowCount(), 3);
    // A salesman's sales, found by the employee code the documents keep.
    db().exec("UPDATE data_SalesInfo SET EmployeeID = 7 WHERE SalesID = ?", {credit});
    const QVariant asif = db().scalar("SELECT EmployeeID FROM Employees WHERE EmployeeCode = 7");
    // The code and the key of this salesman must differ, or a search that compared the wrong one
    // of the two would still find the sale.
    QVERIFY(asif.toInt() != 7);
    f->dbc_Employee->setBoundKey(asif);
    f->cmd_Show->click();
    QCOMPARE(f->Grid->rowCount(), 1);
    QCOMPARE(f->Grid->item(0, 2)->text(), QStringLiteral("2"));
    // An empty key takes the salesman filter off, and all three sales are listed again.
    f->dbc_Employee->setBoundKey(QVariant());
    f->cmd_Show->click();
    QCOMPARE(f->Grid->rowCount(), 3);
    screenshot(f, QStringLiteral("frm_SearchWindowSystem"));
    // The second row is the credit customer's sale, the one the board has no place for.
    f->Grid->setCurrentCell(1, 1);
    QTest::keyClick(f->Grid, Qt::Key_Return);
    QTRY_VERIFY(w->isEnabled());
    w->activateWindow();
    QTRY_COMPARE(m_messages.lastText(), QStringLiteral("This Voucher is not in the List of this Window..."));
    // The refused choice leaves the sale shown before it, the latest one, in place.
    QCOMPARE(w->navigator().CurrentKey, db().scalar("SELECT MAX(SalesID) FROM data_SalesInfo").toLongLong());
    QVERIFY(w->navigator().hasRecord());
    // A choice in the list is shown with its place.
    QVERIFY(w->showKey(cash));
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/2"));
    QCOMPARE(w->lines()->rowCount(), 1);
}

// A 40-letter party name, a 6-digit code and the board's worked-out figures
// read whole and clearly: no box or column cuts them, nothing is grey on grey.
void tst_SaleWindows::namesCodesAndFiguresReadWhole()
{
    // The name is 40 letters long, and its measured width is the least every box and column below
    // has to offer.
    const QString name = QStringLiteral("MEHRAN MEDICAL STORE AND GENERAL TRADERS");
    db().exec("UPDATE gen_PartiesInfo SET PartyTitle = ? WHERE PartyID = ?", {name, m_customer});
    const qint64 credit = PostingBooks::document("SALES", 2, AppConfig::values().WorkingDate, {"120"}, m_customer, 1);
    PostingBooks::line(credit, m_panadol, "1", "120");

    auto board = open<frm_SalesBoard>();
    QVERIFY(board);
    for (QLineEdit *figure : {board->txt_NetAmount, board->txt_GrossAmount, board->txt_TotalAmount, board->txt_NetQty}) {
        QVERIFY(!figure->isEnabled());
        const QPalette &p = figure->palette();
        // The worked-out boxes are disabled, and Qt normally greys disabled text. Equal colours in
        // both states keep the totals as clear as the boxes that can be typed in.
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base));
    }
    // The entry line reads a 12-digit code and a 40-letter title whole.
    const auto entryLineReadsWhole = [&name](DocumentEntryScreen *w) {
        // Inside this lambda m is the font's measure and hides the Money helper of that name. The
        // result of the wait is dropped on purpose, because the check after it reports the width
        // that was reached.
        const QFontMetrics m(w->dbc_Product->font());
        (void)Waits::until([&] { return w->dbc_Product->lineEdit()->width() >= m.horizontalAdvance(name); }, "the entry line to widen to its text");
        QVERIFY2(w->dbc_Product->lineEdit()->width() >= m.horizontalAdvance(name),
                 qPrintable(QStringLiteral("%1 in %2").arg(w->dbc_Product->lineEdit()->width()).arg(w->metaObject()->className())));
        QVERIFY2(w->txt_ProductCode->width() >= m.horizontalAdvance(QStringLiteral("896400012345")),
                 qPrintable(QString::number(w->txt_ProductCode->width())));
    };
    entryLineReadsWhole(board.get());
    board.reset();

    auto invoice = open<frm_SalesStyle1>();
    QVERIFY(invoice);
    entryLineReadsWhole(invoice.get());
    invoice->cmd_Search->click();
    frm_SearchWindowSystem *f = invoice->finder();
    QVERIFY(f);
    QTRY_COMPARE(f->txt_VNo->text(), QStringLiteral("SV-"));
    f->cmd_Show->click();
    QCOMPARE(f->Grid->rowCount(), 1);
    screenshot(f, QStringLiteral("frm_SearchWindowSystem-names"));
    const QFontMetrics metrics(f->font());
    // Any six digits will do as a sample here; only their width in the finder's font counts.
    for (QLineEdit *code : {f->txt_PartyCode, f->txt_EmployeeCode})
        QVERIFY2(code->width() >= metrics.horizontalAdvance(QStringLiteral("210007")), qPrintable(code->objectName()));
    for (DataBoundList *list : {f->dbc_Party, f->dbc_Employee})
        QVERIFY2(list->lineEdit()->width() >= metrics.horizontalAdvance(name),
                 qPrintable(QStringLiteral("%1 %2").arg(list->objectName()).arg(list->lineEdit()->width())));
    QCOMPARE(f->Grid->item(0, 5)->text(), name);
    QVERIFY2(f->Grid->columnWidth(5) >= metrics.horizontalAdvance(name), qPrintable(QString::number(f->Grid->columnWidth(5))));
    f->Cmd_Cancel->click();
    QTRY_VERIFY(invoice->isEnabled());
}

void tst_SaleWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<bool>("board");
    QTest::addColumn<QString>("style");
    // Nine styles for each of the two windows, so eighteen rows. Every style is tried in both
    // because each window is a different kind of document.
    for (int i = 1; i <= 9; ++i) {
        const QString s = QStringLiteral("Style-%1").arg(i);
        QTest::newRow(qPrintable(QStringLiteral("board ") + s)) << true << s;
        QTest::newRow(qPrintable(QStringLiteral("invoice ") + s)) << false << s;
    }
}

void tst_SaleWindows::everyPrintStyleToPdf()
{
    QFETCH(bool, board);
    QFETCH(QString, style);
    // A sale of real shape: six-digit party code, twelve-digit products, paisa.
    const qint64 party = board ? 1 : m_customer;
    // The totals agree with the lines below: 360 and 85.50 make 445.50, 10.25 added gives 455.75,
    // and 25.50 off leaves 430.25.
    const qint64 sale = PostingBooks::document("SALES", 1057, AppConfig::values().WorkingDate,
                                               {"445.50", "10.25", "455.75", "25.50", "430.25"}, party, 1);
    PostingBooks::line(sale, m_panadol, "3", "120");
    PostingBooks::line(sale, m_brufen, "1", "85.50");
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'MR. KHAN', ArmyNo = 'A-17', Received = 500, EmployeeID = 7"
              " WHERE SalesID = ?", {sale});
    // Puts a level price into the lines that matches none in the price list, so a slip that read
    // today's price would show a different figure.
    db().exec("UPDATE data_SalesDetail SET DiscRate = UnitRate - 5, RateChoice = 'A' WHERE SalesID = ?", {sale});
    std::unique_ptr<DocumentEntryScreen> w;
    if (board) w = open<frm_SalesBoard>();
    else w = open<frm_SalesStyle1>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    // The box exists only where the window has a cashier, so the pointer is tested before it is
    // used.
    w->txt_CashierName ? w->txt_CashierName->setText(QStringLiteral("ASIF")) : void();
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
    // The slip of the level price prints what the line charged, not today's price.
    if (board && style == QLatin1String("Style-6")) {
        const BoundStatement q = PrintStatements::listPriceSlip({sale});
        QSqlQuery r = db().exec(q.sql, q.params);
        QVERIFY(r.next());
        // 85.50 less 5 is 80.5, the charged price of the BRUFEN line, which comes first; the price
        // list has 60 for it at this level.
        QCOMPARE(Money::fromVariant(r.value(8)), m("80.5"));
    }
}

// The screens inside a work area of the screen's size, as the program shows
// them: the whole window inside the area, and a picture of the screen.
void tst_SaleWindows::windowsInTheWorkArea()
{
    // Gives the invoice window a document to show and its finder a row to list; the board is
    // filled by keys instead.
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"445.5"}, m_customer, 1);
    PostingBooks::line(sale, m_panadol, "3", "120");
    PostingBooks::line(sale, m_brufen, "1", "85.50");
    QMainWindow main;
    for (const char *menu : {"&File", "&General", "&Inventory", "&Accounts", "&Reports", "&Utilities", "&Window", "&Help"})
        main.menuBar()->addMenu(QString::fromLatin1(menu));
    QToolBar *tools = main.addToolBar(QStringLiteral("tools"));
    for (const char *t : {"Sale", "Invoice", "Purchase", "Voucher", "Reports", "Exit"}) tools->addAction(QString::fromLatin1(t));
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.statusBar()->showMessage(QStringLiteral("Ready"));
    main.showMaximized();
    QVERIFY(Waits::exposed(&main));
    const QString size = QStringLiteral("%1x%2").arg(main.screen()->size().width()).arg(main.screen()->size().height());
    auto place = [&](DocumentEntryScreen *w) {
        QMdiSubWindow *sub = area->addSubWindow(w);
        // The size is the larger of what the window prefers and what it has, plus what the frame
        // adds around it, cut to the work area. The frame's share is held at zero or above, so it
        // can never make the window smaller.
        sub->resize((w->sizeHint().expandedTo(w->size()) + (sub->sizeHint() - w->sizeHint()).expandedTo(QSize(0, 0)))
                        .boundedTo(area->viewport()->size()));
        sub->show();
        // Centred, but never placed at a negative position, which would push the title bar out of
        // reach.
        sub->move(qMax(0, (area->viewport()->width() - sub->width()) / 2), qMax(0, (area->viewport()->height() - sub->height()) / 2));
        area->setActiveSubWindow(sub);
        return sub;
    };
    // Created with new and without an owner here, because the sub-window of the work area takes it
    // over.
    auto *board = new frm_SalesBoard;
    QMdiSubWindow *boardFrame = place(board);
    // The window finishes loading through the event loop after it is shown, and its buttons may be
    // used only from then on.
    QVERIFY(Waits::until([board] { return board->isLoaded(); }, "the board to load"));
    board->cmd_New->click();
    type("100000000017");
    enter();
    type("3");
    enter();
    // The second code is left without Enter, so the picture shows a line in progress. This is also
    // why two Escapes are needed further down.
    type("100000000024");
    Waits::settled();
    // Nothing of the window lies outside the work area, and every button shows its whole caption.
    const QSize viewport = area->viewport()->size();
    // The fit is asked only of a work area of at least 1300 by 640; on smaller screens the window
    // is cut to the area, and only the pictures are of use.
    if (viewport.width() >= 1300 && viewport.height() >= 640) {
        QVERIFY2(QRect(QPoint(0, 0), viewport).contains(boardFrame->geometry()), qPrintable(size));
        for (QPushButton *b : board->findChildren<QPushButton *>())
            QVERIFY2(b->width() >= b->minimumSizeHint().width(), qPrintable(b->objectName()));
    }
    // Pictures are taken only when the environment names a folder for them, so an ordinary run
    // writes none.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        main.screen()->grabWindow(0).save(dir + QStringLiteral("/board-") + size + QStringLiteral(".png"));
    QTest::keyClick(focus(), Qt::Key_Escape);   // the line being typed
    QTest::keyClick(focus(), Qt::Key_Escape);   // to Received
    board->cmd_Close->setFocus();
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(board->cmd_Close, Qt::Key_Space);   // Cancel
    QCOMPARE(board->mode(), DocumentMode::Browse);
    boardFrame->close();

    auto *invoice = new frm_SalesStyle1;
    QMdiSubWindow *invoiceFrame = place(invoice);
    QVERIFY(Waits::until([invoice] { return invoice->isLoaded(); }, "the invoice to load"));
    if (viewport.width() >= 1300 && viewport.height() >= 640)
        QVERIFY2(QRect(QPoint(0, 0), viewport).contains(invoiceFrame->geometry()), qPrintable(size));
    Waits::settled();
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        main.screen()->grabWindow(0).save(dir + QStringLiteral("/invoice-") + size + QStringLiteral(".png"));
    invoice->cmd_Search->click();
    // The finder is created by the click and shown afterwards, so both its existence and its being
    // visible are waited for.
    QTRY_VERIFY(invoice->finder() && invoice->finder()->isVisible());
    Waits::settled();
    invoice->finder()->cmd_Show->click();
    Waits::settled();
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        main.screen()->grabWindow(0).save(dir + QStringLiteral("/finder-") + size + QStringLiteral(".png"));
    invoice->finder()->Cmd_Cancel->click();
    QTRY_VERIFY(invoice->isEnabled());
}

// A clerk enters a purchase of wheat in sacks from the supplier, keys only:
// 10 sacks of 40 kg at 25.50 a kilogram, 5,000 paid at once.
void tst_SaleWindows::purchaseByWeightByKeyboard()
{
    // The window reads its preset style when it opens, so the setting has to come first.
    AppConfig::mutableValues().DefaultPurchasePrintStyle = QStringLiteral("Style-2");
    // The wheat last stood at 24 on a sale.
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"24"}, m_customer, 1);
    // The wheat has no price of its own, so the 24 proposed later can come only from this earlier
    // line.
    PostingBooks::line(sale, m_wheat, "1", "24");
    // Every product is given a 1 beforehand, so the 0 found on the wheat after the save must have
    // been written by the save.
    db().exec("UPDATE gen_ProductsInfo SET DisplayInOrder = 1");
    auto w = open<frm_PurchaseStyle2>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Purchase Invoice (2)"));
    QCOMPARE(w->lbl_Caption->text(), QStringLiteral("Purchase Invoice"));
    QCOMPARE(w->cbo_PrintStyle->count(), 5);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-2"));
    QVERIFY(!w->txt_CustomerName->isVisible());
    QCOMPARE(w->lines()->columnCount(), 8);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));   // the sale is not listed
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("PV.No. 1"));
    QCOMPARE(focus(), w->txt_PartyCode);
    type("210001");
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY TRADERS"));
    enter();
    QCOMPARE(focus(), w->txt_Remarks);
    enter();
    QCOMPARE(focus(), w->txt_ProductCode);
    type("200000000017");
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("24"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_DetailRemarks")));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Weight")));
    type("40");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Quantity")));
    type("10");
    // Weight times quantity times rate: 40 kg by 10 sacks by the proposed 24.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("9600"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_rate")));
    type("25.5");   // the proposal is selected: typing replaces it
    // 400 kg at 25.50. The rate is for a kilogram, not for a sack.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("10200"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    QCOMPARE(w->lineBox(QStringLiteral("txt_Weight"))->text(), QString());
    // As long as the clerk has typed no remarks, the line added writes them: product, weight,
    // quantity and rate take the place of the preset PV.No. 1.
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("WHEAT (SACK) - 40 Kg * 10 @ Rate 25.5"));
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("10200"));
    // The remarks typed follow into the next line's remarks.
    w->txt_Remarks->setFocus();
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("  TRUCK 7 ");
    // The spaces stay in the document's own remarks but are trimmed on the way into the line's.
    QCOMPARE(w->lineBox(QStringLiteral("txt_DetailRemarks"))->text(), QStringLiteral("TRUCK 7"));
    // The line pulled back and put back as it was leaves the clerk's remarks.
    const QPoint sack = w->Grid->visualRect(w->lines()->index(0, 1)).center();
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, sack);
    // A real double click reaches a widget as a click followed by the double click, so both are
    // sent in that order.
    QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {}, sack);
    QCOMPARE(w->lines()->rowCount(), 0);
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    // The line joins a second time, but remarks typed by the clerk are not written over by the
    // text made from a line.
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("  TRUCK 7 "));
    w->txt_CashPaid->setFocus();
    type("5000");
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle2-new"));
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    const qint64 purchase = w->navigator().CurrentKey;
    // Stock is counted in kilograms: 10 sacks of 40 make 400, not 10.
    QCOMPARE(SaleBooks::stock(m_wheat), m("400"));
    QCOMPARE(rows("SELECT DisplayInOrder FROM gen_ProductsInfo WHERE ProductID = ?", {m_wheat}), 0);
    // The purchase is posted in full to the supplier, 10,200, with the trimmed remarks as its
    // text. The 5,000 paid at once goes into a voucher of its own.
    QCOMPARE(PostingBooks::lines(PostingBooks::accountVoucher(purchase)),
             QStringList({QStringLiteral("500001 Dr 10200.0000 TRUCK 7"), QStringLiteral("210001 Cr 10200.0000 TRUCK 7")}));
    QCOMPARE(PostingBooks::lines(PostingBooks::cashVoucher(purchase)).size(), 2);
    QCOMPARE(w->lines()->line(0).line.Weight.value_or(Money()), m("40"));
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle2-browse"));
    // The finder lists purchases only: the sale of the wheat is not among them.
    w->cmd_Search->click();
    QTRY_VERIFY(w->finder() && w->finder()->isVisible());
    QTRY_COMPARE(w->finder()->txt_VNo->text(), QStringLiteral("PV-"));
    w->finder()->cmd_Show->click();
    QCOMPARE(w->finder()->Grid->rowCount(), 1);
    w->finder()->Cmd_Cancel->click();
    QTRY_VERIFY(w->isEnabled());
    w->activateWindow();
    // Closing the finder gives the focus back only when this window is active again, and the keys
    // that follow depend on it.
    QVERIFY(Waits::active(w.get()));

    // Edited: another product picked after the figures were typed gets its
    // own rate, and the amount follows it.
    const qint64 earlier = PostingBooks::document("SALES", 2, AppConfig::values().WorkingDate, {"0"}, m_customer, 1);
    // Puts PANADOL on a line at 120, because this window proposes the rate a product last stood
    // at.
    PostingBooks::line(earlier, m_panadol, "1", "120");
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(focus(), w->txt_ProductCode);
    type("200000000017");
    w->lineBox(QStringLiteral("txt_Weight"))->setFocus();
    type("2");
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    type("3");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    type("10");
    // 2 kg by 3 by 10. The low rate of 10 makes it plain afterwards whether the new product's rate
    // replaced it.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("60"));
    w->txt_ProductCode->setFocus();
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type("100000000017");
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("120"));
    // Weight and quantity stay as typed, 2 by 3, and only the rate changes, to 120.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("720"));
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->lines()->line(1).line.Amount, m("720"));
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(SaleBooks::stock(m_panadol), m("46"));   // 40 opening and 3 sacks of 2 kg
    // The first line's 10,200 and the new line's 720, so the update stores the sum of both lines.
    QCOMPARE(Money::fromVariant(db().scalar("SELECT GrossAmount FROM data_SalesInfo WHERE SalesID = ?", {purchase})),
             m("10920"));
}

// Tries to add a line with one figure wrong at a time and mends it after each refusal, so every
// message is reached in turn. The repeated product and the rule for pulling a line back follow.
void tst_SaleWindows::purchaseByWeightLineRefusals()
{
    auto w = open<frm_PurchaseStyle2>();
    QVERIFY(w);
    w->cmd_New->click();
    type("210001");
    w->txt_ProductCode->setFocus();
    type("200000000017");
    // A product on no line yet is offered at 0: the rate must be typed.
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("0"));
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    type("10");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    // The rate is 0 here as well, so this also fixes the order: the weight is asked for before the
    // rate.
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Weight is Missing"));
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Weight")));
    type("0");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Weight is Missing"));
    // A weight of 0 counts as none, and the box is emptied. A refused quantity of 0, in contrast,
    // is left standing further down.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Weight"))->text(), QString());
    type("40");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    // With the weight given, the proposed rate of 0 is the next thing in the way; it is not
    // accepted as a price.
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Rate is Missing"));
    QCOMPARE(m_messages.shown().last().caption, QStringLiteral("Missing Informtion"));
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_rate")));
    type("25.5");
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    type("0");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Quantity is Missing"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("0"));   // kept as typed
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Quantity")));
    type("10");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    // The same product again is refused; a second line of it stays out.
    w->txt_ProductCode->setFocus();
    type("200000000017");
    w->lineBox(QStringLiteral("txt_Weight"))->setFocus();
    type("1");
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    type("1");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    type("1");
    enter();
    // Weight, quantity and rate all differ from the first line, so the product alone decides.
    // There is no question to answer here, unlike on the counter board.
    QCOMPARE(m_messages.lastText(), QStringLiteral("This Product has Been Already Entered..."));
    QCOMPARE(w->lines()->rowCount(), 1);
    // A line is pulled back only into an empty entry line; the weight counts.
    w->cmd_ClearEntry->click();
    w->lineBox(QStringLiteral("txt_Weight"))->setFocus();
    // The weight is the only thing typed, and it is enough to make the entry line count as in use.
    // Pulling a line back would otherwise write over it.
    type("5");
    const QPoint cell = w->Grid->visualRect(w->lines()->index(0, 1)).center();
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(m_messages.lastText(), QStringLiteral("First Clear the above entry...."));
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_ClearEntry->click();
    // The same point is used again; it still meets the line, because the refused attempt left the
    // grid as it was.
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->lineBox(QStringLiteral("txt_Weight"))->text(), QStringLiteral("40"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("10"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("25.5"));
    // The line returns with the figures it was stored with, 40 by 10 by 25.5, and the net is 0
    // while it is out of the grid.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("10200"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("0"));
}

void tst_SaleWindows::purchaseByWeightBackDateRule_data()
{
    // An older invoice may be changed only when the setting allows it and the invoice itself is
    // not locked; the three rows cover the one case that passes and each way to fail.
    QTest::addColumn<bool>("backDateAllowed");
    QTest::addColumn<int>("readOnly");
    QTest::addColumn<bool>("olderMayChange");
    QTest::newRow("back-dated changes not allowed") << false << 0 << false;
    QTest::newRow("allowed, the older invoice unlocked") << true << 0 << true;
    QTest::newRow("allowed, the older invoice locked") << true << 1 << false;
}

// An older invoice loses Edit and Delete together; every invoice shown gets
// its buttons afresh, so the working day's invoice after an older one has both.
void tst_SaleWindows::purchaseByWeightBackDateRule()
{
    QFETCH(bool, backDateAllowed);
    QFETCH(int, readOnly);
    QFETCH(bool, olderMayChange);
    AppConfig::mutableValues().ModifyBackDateVouchers = backDateAllowed;
    const QDate today = AppConfig::values().WorkingDate;
    // Three days before the working day, which makes it a back-dated invoice; its number is lower
    // too, so Previous leads to it.
    const qint64 older = PostingBooks::document("PURCHASE", 1, today.addDays(-3), {"100"}, m_supplier, 1);
    PostingBooks::line(older, m_wheat, "1", "100");
    db().exec("UPDATE data_SalesInfo SET ReadOnly = ? WHERE SalesID = ?", {readOnly, older});
    const qint64 todays = PostingBooks::document("PURCHASE", 2, today, {"100"}, m_supplier, 1);
    PostingBooks::line(todays, m_wheat, "1", "100");
    auto w = open<frm_PurchaseStyle2>();
    QVERIFY(w);
    // The second round is the point of the loop: it comes back to today's invoice after the older
    // one has closed the buttons, and finds them open again.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(w->navigator().CurrentKey, todays);
        QVERIFY(w->cmd_Edit->isEnabled());
        QVERIFY(w->cmd_Delete->isEnabled());
        w->cmd_Previous->click();
        QCOMPARE(w->navigator().CurrentKey, older);
        QCOMPARE(w->cmd_Edit->isEnabled(), olderMayChange);
        QCOMPARE(w->cmd_Delete->isEnabled(), olderMayChange);
        w->cmd_Next->click();
    }
}

void tst_SaleWindows::purchaseByWeightPrintStyles_data()
{
    QTest::addColumn<QString>("style");
    for (int i = 1; i <= 5; ++i) QTest::newRow(qPrintable(QStringLiteral("Style-%1").arg(i))) << QStringLiteral("Style-%1").arg(i);
    // The settings may preset a style the window has no report for.
    QTest::newRow("a style without a report") << QStringLiteral("Style-7");
}

void tst_SaleWindows::purchaseByWeightPrintStyles()
{
    QFETCH(QString, style);
    // Set before the window opens, since the style under test reaches the screen as its preset and
    // is never picked from the list.
    AppConfig::mutableValues().DefaultPurchasePrintStyle = style;
    // A purchase of real shape: six-digit party code, twelve-digit products, paisa.
    const qint64 purchase = PostingBooks::document("PURCHASE", 57, AppConfig::values().WorkingDate,
                                                   {"10403.92", "35.25", "10439.17", "10.50", "5000"}, m_supplier, 1,
                                                   QStringLiteral("WHEAT (SACK) - 40 Kg * 10 @ Rate 25.5"));
    db().exec("UPDATE data_SalesInfo SET EmployeeID = 7 WHERE SalesID = ?", {purchase});
    // Inserted directly so that each line has its weight. One line has a remark and the other
    // NULL, so the reports meet both.
    db().exec("INSERT INTO data_SalesDetail (SalesID, ProductID, Weight, Quantity, UnitRate, Amount, Remarks)"
              " VALUES (?, ?, 40, 10, 25.5, 10200, 'TRUCK 7'), (?, ?, 2.5, 3, 27.19, 203.92, NULL)",
              {purchase, m_wheat, purchase, m_panadol});
    auto w = open<frm_PurchaseStyle2>();
    QVERIFY(w);
    QCOMPARE(w->cbo_PrintStyle->currentText(), style);
    w->PrintDocument();
    if (style == QLatin1String("Style-7")) {
        QCOMPARE(m_messages.lastText(), QStringLiteral("No Report is Defined For The Print Style Style-7..."));
        // The refusal comes before any print file is made, so no path is left that could be taken
        // for a finished print.
        QCOMPARE(w->lastPrintFile(), QString());
        return;
    }
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
    // The purchase invoices print the kilograms of a line at the rate of a
    // kilogram; the short invoice its units at the price of one unit: either
    // way the line comes to its amount.
    const bool units = style == QLatin1String("Style-5");
    // The statement is taken from the style itself, so the figures checked are those the report is
    // fed and not those of a query written for the test.
    const DocumentPrinting::Style printed = DocumentPrinting::styleFor(w->kind(), style);
    const BoundStatement q = printed.statement({purchase});
    QSqlQuery r = db().exec(q.sql, q.params);
    QVERIFY(r.next());
    // The first line is 10 sacks of 40 kg at 25.50 a kilogram. By weight that is 400 at 25.5; by
    // unit it is 10 at 1,020, the price of one sack. Both come to 10,200.
    QCOMPARE(Money::fromVariant(r.value(QStringLiteral("Quantity"))), m(units ? "10" : "400"));
    QCOMPARE(Money::fromVariant(r.value(QStringLiteral("UnitRate"))), m(units ? "1020" : "25.5"));
}

// The test class with Q_OBJECT is declared in this .cpp, so the generated moc code has to be
// included after it for its slots to be found.
QTEST_MAIN(tst_SaleWindows)
#include "tst_SaleWindows.moc"
