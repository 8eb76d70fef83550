// The simple purchase return driven as the clerk drives it: goods sent back
// to a supplier by keys alone, out of stock, the purchase undone in the books
// and the cash taken back, edited and deleted; a return made from the
// purchase the goods came in on, whose lines pass the checks (the stock's
// too) a typed line passes; the rate a chosen product proposes; the question
// before the shelf runs short; a return of the pack screen edited here
// keeping what it stored; a refused posting that leaves nothing; every print
// style; the return command opening the screen.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/DocumentsWindows.h"
#include "documents/windows/frm_PurchaseReturnStyle1.h"
#include "platform/login/TextScrambler.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ScreenKeys;

namespace {

// Looks up the current connection on each call instead of keeping it, so it follows the books that
// init() has just put in place. It dereferences without a check and must not be called before a
// connection exists.
DbConnection &db() { return *DbConnection::current(); }
// Expected figures go through the same Money type as the stored ones, so m("37") matches a stock
// of 37 whatever number of decimals the database gives back.
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
// Returns the first value of the query as an int, not a number of rows: it serves COUNT(*) as well
// as voucher numbers and the Paid mark. A NULL converts to 0, and decimals need money() instead.
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }
// The counterpart of rows() for amounts, rates and quantities: a cost of 33.333 keeps its decimals
// here, where toInt() would lose them.
Money money(const char *sql, const QVariantList &p = {}) { return Money::fromVariant(db().scalar(QString::fromLatin1(sql), p)); }

// Entry boxes are found by name, and the result is used without a check, so a name has to match
// the screen's own exactly.
QLineEdit *box(DocumentEntryScreen *w, const char *name) { return w->lineBox(QString::fromLatin1(name)); }

} // namespace

// Each test function, and each row of its data, starts on books rebuilt by init(), so none depends
// on what another stored. The tests send keys to whatever holds the focus and compare the focus on
// the way. An answer to a question has to be queued before the key that raises it.
class tst_PurchaseReturnWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void returnOfAPurchaseByKeyboard();
    // Qt Test runs a slot ending in _data first, as the table for the slot of the same name, and
    // then calls that slot once per row with init() before each.
    void proposedRate_data();
    void proposedRate();
    void beyondStockAsks_data();
    void beyondStockAsks();
    void editedFromThePackScreenKeepsItsColumns();
    void refusedPostingLeavesNothing();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void openedByTheReturnCommand();

private:
    // The QCOMPAREs inside return from this helper alone when they fail. The test is marked as
    // failed, but the caller carries on with its next step.
    void typeLine(DocumentEntryScreen *w, const char *code, const char *qty);

    // Owns the connection of the running test. There is no cleanup(), so the books live until the
    // next init() or until the test object goes.
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    // Keys of the rows init() stores, filled anew each time because every set of books is created
    // from nothing.
    qint64 m_panadol = 0, m_brufen = 0, m_biscuit = 0, m_supplier = 0, m_other = 0, m_purchase = 0;
};

// Runs once for the whole class. The registration lets openedByTheReturnCommand() create the
// window by its name, and the print setting gives everyPrintStyleToPdf() a file to measure.
void tst_PurchaseReturnWindows::initTestCase()
{
    registerDocumentsWindows(WindowRegistry::instance());
    ScreenPrints::printToFiles();
}

// The order of the purchases matters. Number 15 is stored first but carries the latest date, the
// working date, while 16 and 17 are stored after it and dated nine and five days earlier. Newest
// by storage and newest by date therefore differ, which proposedRate() relies on. The openings of
// 40 strips and 10 syrups are the base of every stock figure below; the purchases stored here do
// not add to them.
void tst_PurchaseReturnWindows::init()
{
    m_messages.clear();
    // Released before the new books are made. The assignment below would otherwise build the new
    // connection first and destroy the old one afterwards, with both alive in between.
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        AppConfig::mutableValues().CheckStockQtyInSales = true;
        AppConfig::mutableValues().DefaultPurchasePrintStyle = QStringLiteral("Style-2");
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "9", "120", "100"}, "10");
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        m_biscuit = SaleBooks::product("100000000031", "BISCUIT CARTON", {"240", "20", "290", "24.5"}, "12");
        SaleBooks::opening(m_panadol, "40");
        SaleBooks::opening(m_brufen, "10");
        m_supplier = PostingBooks::supplier();
        m_other = db().insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID,"
                                                      " AccountNo, ShowIn) VALUES ('210002', 'AL-NOOR DISTRIBUTORS', 2, ?, 1)"),
                                       {qint64(PostingBooks::Supplier)}, QStringLiteral("PartyID"));
        // Purchase 15 from City Traders: three strips at a third of a hundred,
        // the amount as charged, and twelve syrups, more than are left; 50 paid.
        const QDate working = AppConfig::values().WorkingDate;
        m_purchase = PostingBooks::document("PURCHASE", 15, working, {"759.99", "0", "759.99", "0", "50"}, m_supplier, 1,
                                            QStringLiteral("PV.No. 15"));
        PostingBooks::line(m_purchase, m_panadol, "3", "33.333");
        PostingBooks::line(m_purchase, m_brufen, "12", "55");
        db().exec("UPDATE data_SalesDetail SET Amount = 99.99 WHERE SalesID = ? AND ProductID = ?", {m_purchase, m_panadol});
        db().exec("UPDATE data_SalesInfo SET CustomerName = 'MR. RAFIQ' WHERE SalesID = ?", {m_purchase});
        // Stored after it though dated before: the newest syrup from each supplier.
        const qint64 older = PostingBooks::document("PURCHASE", 16, working.addDays(-9), {"52.5", "0", "52.5", "0", "0"},
                                                    m_supplier);
        PostingBooks::line(older, m_brufen, "1", "52.5");
        const qint64 other = PostingBooks::document("PURCHASE", 17, working.addDays(-5), {"58", "0", "58", "0", "0"}, m_other);
        PostingBooks::line(other, m_brufen, "1", "58");
        giveRightsOn(QStringLiteral("mnuInv_PReturnVoucher"));
    });
}

// Code, Enter, no remark, the quantity, Enter: the rate box holds what is proposed.
void tst_PurchaseReturnWindows::typeLine(DocumentEntryScreen *w, const char *code, const char *qty)
{
    // Keys go to the focused widget, so the focus is set first and compared after each Enter that
    // should move it. A code that is not accepted then shows up here, not as a quantity typed into
    // the wrong box.
    w->txt_ProductCode->setFocus();
    type(QString::fromLatin1(code));
    enter();
    QCOMPARE(focus(), box(w, "txt_DetailRemarks"));
    enter();
    type(QString::fromLatin1(qty));
    // Enter on the quantity only moves on to the rate. The line is not in the grid yet: the caller
    // can read the proposed rate, and one more Enter adds the line.
    enter();
    QCOMPARE(focus(), box(w, "txt_rate"));
}

// One return is carried through its whole life on the same books: made from purchase 15, edited,
// then deleted. Each stage starts from what the one before left, so the steps cannot be reordered
// or run alone.
void tst_PurchaseReturnWindows::returnOfAPurchaseByKeyboard()
{
    auto w = open<frm_PurchaseReturnStyle1>();
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Purchase Return Invoice"));
    QCOMPARE(w->cbo_PrintStyle->count(), 4);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-2"));
    // Retried because the focus arrives through the event loop after the window is shown. The
    // Enter that follows would otherwise go nowhere useful.
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("PRV.No. 1"));
    QCOMPARE(focus(), w->txt_PartyCode);

    // The purchase's number, and Enter: its header and lines are the return's
    // to trim. The syrups would take the shelf below nothing: asked, and left.
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->headerControl(QStringLiteral("txt_SVNo")));
    type("1x5");   // the number's box takes a number's keys alone
    QCOMPARE(qobject_cast<QLineEdit *>(focus())->text(), QStringLiteral("15"));
    // Queued before Enter because the question comes up while that key is still being handled. No
    // refuses the syrups: 12 were bought and 10 are on the shelf.
    m_messages.answer(QMessageBox::No);
    enter();
    QCOMPARE(m_messages.texts(),
             QStringList({"There is InSufficent Stock Qty For This Product [ BRUFEN SYRUP 120ML ] \r\n"
                          " Do You Want To Stock Out This Product in Negative Stock...",
                          "These Lines are not Taken :\r\nBRUFEN SYRUP 120ML : InSufficent Stock Qty"}));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    // The amount is taken over from the purchase and not worked out again: 3 x 33.333 is 99.999,
    // which would round to 100.00.
    QCOMPARE(cell(w.get(), 0, "Amount"), QStringLiteral("99.99"));
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY TRADERS"));
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("210001"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("MR. RAFIQ"));
    // Loading purchase 15 leaves the return its own number, although the party, the customer name,
    // the remarks and the cash come from the purchase.
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    // The net quantity counts lines, not pieces: one line of three strips gives 1, and the edit
    // below gives 2 for three strips and four syrups.
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("99.99"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("50"));
    // The clerk is left in the lines to look the return over; Save is reached by Tab.
    QCOMPARE(focus(), w->txt_ProductCode);
    // The same button starts a document while browsing and stores it while a new or edited one is
    // open.
    QVERIFY(tabTo(w->cmd_New));
    screenshot(w.get(), QStringLiteral("frm_PurchaseReturnStyle1-new"));
    m_messages.clear();
    enter();
    // The texts are joined into one string so that a failure prints the unexpected message itself.
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));

    // The strips leave the shelf at the rate charged; the purchase is undone
    // in the books and the 50 taken back; the purchase itself is untouched.
    const qint64 ret = w->navigator().CurrentKey;
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ? AND Type = 'PRETURN'", {ret}), 1);
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {ret}).toString(), QStringLiteral("PV.No. 15"));
    // Not marked as paid yet, since 50 of 99.99 came back. The edit below raises the cash to the
    // full 309.99 and the mark turns to 1.
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {ret}), 0);
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    // The stock row holds the unit cost and the amount separately: 3 x 33.333 would give 99.999,
    // while the amount taken out is the 99.99 charged.
    QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ? AND Type = 'PRETURN'", {ret}), m("33.333"));
    QCOMPARE(money("SELECT OutAmount FROM data_StockInfo WHERE VoucherID = ? AND Type = 'PRETURN'", {ret}), m("99.99"));
    // Both keys are kept so that the end of the test can show that these vouchers have no lines
    // left. After the edit the vouchers are looked up again from the return, so the checks there
    // do not depend on the keys staying the same.
    const qint64 account = PostingBooks::accountVoucher(ret), cash = PostingBooks::cashVoucher(ret);
    QCOMPARE(PostingBooks::voucherNo(account).left(3), QStringLiteral("PR-"));
    QVERIFY2(PostingBooks::balanced(account), qPrintable(PostingBooks::lines(account).join(QLatin1Char('|'))));
    // The supplier is debited with the goods sent back, which lowers what is owed. The cash
    // voucher runs the other way: the supplier credited and the cash account debited with the 50
    // returned.
    QVERIFY(PostingBooks::lines(account).contains(QStringLiteral("210001 Dr 99.9900 PV.No. 15")));
    QCOMPARE(PostingBooks::lines(cash), QStringList({"210001 Cr 50.0000 PV.No. 15", "110001 Dr 50.0000 PV.No. 15"}));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {m_purchase}), 2);
    screenshot(w.get(), QStringLiteral("frm_PurchaseReturnStyle1-browse"));

    // Edit: four syrups typed, at what City Traders charged last, and all the cash taken back.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(focus(), w->txt_ProductCode);
    typeLine(w.get(), "100000000024", "4");
    // Purchase 16 was stored after 15, so its 52.5 is proposed and not the 55 of purchase 15. Four
    // syrups then make 4 x 52.5 = 210, and with the strips' 99.99 the net is 309.99.
    QCOMPARE(box(w.get(), "txt_rate")->text(), QStringLiteral("52.5"));
    QCOMPARE(box(w.get(), "txt_Amount")->text(), QStringLiteral("210"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("309.99"));
    w->txt_CashPaid->setFocus();
    retype(QStringLiteral("309.99"));
    m_messages.clear();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, ret);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(SaleBooks::stock(m_brufen), m("6"));
    // Still 37 and not 34: the update replaces the stock the return took out before instead of
    // taking the three strips out a second time.
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    QCOMPARE(money("SELECT Amount FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?", {ret, m_panadol}), m("99.99"));
    QVERIFY(PostingBooks::balanced(PostingBooks::accountVoucher(ret)));
    QVERIFY(PostingBooks::lines(PostingBooks::accountVoucher(ret)).contains(QStringLiteral("210001 Dr 309.9900 PV.No. 15")));
    QCOMPARE(PostingBooks::lines(PostingBooks::cashVoucher(ret)),
             QStringList({"210001 Cr 309.9900 PV.No. 15", "110001 Dr 309.9900 PV.No. 15"}));

    // Delete: the return, its stock and its vouchers go; the purchase stays.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Delete, Qt::Key_Space);
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'PRETURN'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'PRETURN'"), 0);
    QCOMPARE(PostingBooks::lines(account), QStringList());
    QCOMPARE(PostingBooks::lines(cash), QStringList());
    // With the return gone, the shelf is back at the opening figures: 37 + 3 strips and 6 + 4
    // syrups.
    QCOMPARE(SaleBooks::stock(m_panadol), m("40"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("10"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {m_purchase}), 2);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
}

void tst_PurchaseReturnWindows::proposedRate_data()
{
    QTest::addColumn<QString>("partyCode");
    QTest::addColumn<QString>("productCode");
    QTest::addColumn<QString>("rate");
    // The line stored last wins over the one dated last.
    QTest::newRow("the chosen supplier's newest") << "210001" << "100000000024" << "52.5";
    // With no party chosen, purchase 17 of the other supplier counts too. It was stored last, so
    // its 58 wins over the 55 dated later.
    QTest::newRow("any supplier's newest") << "" << "100000000024" << "58";
    // Without an earlier purchase line the proposal is 0. None of the prices the product was
    // created with steps in.
    QTest::newRow("never bought") << "210001" << "100000000031" << "0";
}

void tst_PurchaseReturnWindows::proposedRate()
{
    QFETCH(QString, partyCode);
    QFETCH(QString, productCode);
    QFETCH(QString, rate);
    auto w = open<frm_PurchaseReturnStyle1>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type(partyCode);
    // The party is chosen while its code is being typed, with no Enter needed. With an empty code
    // nothing is typed and no party is chosen.
    QCOMPARE(w->dbc_Party->hasChoice(), !partyCode.isEmpty());
    // The temporary byte array lives until the end of the whole call, so the pointer stays valid
    // inside typeLine().
    typeLine(w.get(), productCode.toLatin1().constData(), "2");
    QCOMPARE(box(w.get(), "txt_rate")->text(), rate);
}

// The rows sit on both sides of the limit: 40 strips are exactly what the shelf holds and pass
// unasked, while 40.5 raises the question. With the check switched off even 500 pass.
void tst_PurchaseReturnWindows::beyondStockAsks_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("added");
    // NoButton stands for a row in which no question is expected, so no answer is queued. The
    // values are held as int to match the type of the column.
    const int none = QMessageBox::NoButton, yes = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("all there is") << true << false << "40" << none << false << true;
    QTest::newRow("beyond, yes") << true << false << "40.5" << yes << true << true;
    QTest::newRow("beyond, no") << true << false << "40.5" << no << true << false;
    QTest::newRow("not checked") << false << false << "500" << none << false << true;
    // The return being edited gives back what it took out.
    QTest::newRow("edited, its own given back") << true << true << "40" << none << false << true;
    QTest::newRow("edited, beyond") << true << true << "40.5" << no << true << false;
}

void tst_PurchaseReturnWindows::beyondStockAsks()
{
    QFETCH(bool, checked);
    QFETCH(bool, editing);
    QFETCH(QString, qty);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, added);
    AppConfig::mutableValues().CheckStockQtyInSales = checked;
    if (editing) {
        // Return 1: four strips already sent back, 36 left on the shelf.
        const qint64 ret = PostingBooks::document("PRETURN", 1, AppConfig::values().WorkingDate, {"132", "0", "132", "0", "0"},
                                                  m_supplier, 1, QStringLiteral("PRV.No. 1"));
        PostingBooks::line(ret, m_panadol, "4", "33");
        // Takes the four strips off the shelf, 40 - 4 = 36. A line of 40 can then pass only if the
        // return's own four are counted back in.
        db().exec("INSERT INTO data_StockInfo (StockDate, SessionID, ProductID, StockIn, StockOut, UnitCost, VoucherID, Type)"
                  " VALUES (?, 1, ?, 0, 4, 33, ?, 'PRETURN')",
                  {AppConfig::values().WorkingDate, m_panadol, ret});
    }
    auto w = open<frm_PurchaseReturnStyle1>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    if (editing) {
        m_messages.answer(QMessageBox::Yes);
        QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
        QCOMPARE(w->mode(), DocumentMode::Edit);
        // The line brought back to the entry, its quantity changed.
        w->Grid->setFocus();
        // Enter on a grid line moves it back into the entry boxes and out of the grid, hence the
        // count of 0. From there it has to pass the stock check again like a newly typed line.
        w->Grid->setCurrentIndex(w->lines()->index(0, 2));
        enter();
        QCOMPARE(w->lines()->rowCount(), 0);
        box(w.get(), "txt_Quantity")->setFocus();
        retype(qty);
        enter();
    } else {
        enter();
        type("210001");
        typeLine(w.get(), "100000000017", qty.toLatin1().constData());
    }
    // Drops the question asked on entering the edit, so that the comparison below sees only what
    // the last Enter raises. Both branches arrive here with the line complete and the focus on the
    // rate.
    m_messages.clear();
    if (answer != QMessageBox::NoButton) m_messages.answer(QMessageBox::StandardButton(answer));
    enter();
    const QString question = QStringLiteral("There is InSufficent Stock Qty For This Product [ PANADOL 500MG ] \r\n"
                                            " Do You Want To Stock Out This Product in Negative Stock...");
    QCOMPARE(m_messages.texts(), asked ? QStringList{question} : QStringList());
    // A refused line leaves 0 rows in the edited return as well, because its line was lifted out
    // of the grid before the quantity was changed.
    QCOMPARE(w->lines()->rowCount(), added ? 1 : 0);
    if (!added) {
        // Refused: the line stays as typed, the keyboard on the product.
        QCOMPARE(focus(), w->dbc_Product);
        QCOMPARE(box(w.get(), "txt_Quantity")->text(), qty);
    }
}

void tst_PurchaseReturnWindows::editedFromThePackScreenKeepsItsColumns()
{
    // What the pack screen stores: packs, loose pieces and the pack rate, the
    // amount as charged; shown and updated here, none of it is lost.
    const qint64 ret = PostingBooks::document("PRETURN", 1, AppConfig::values().WorkingDate, {"99.99", "0", "99.99", "0", "0"},
                                              m_supplier, 1, QStringLiteral("PRV.No. 1"));
    // The figures agree with each other: one pack of 12 and 3 loose pieces make 15, and 15 x 6.666
    // is 99.99.
    PostingBooks::line(ret, m_biscuit, "15", "6.666");
    db().exec("UPDATE data_SalesDetail SET Amount = 99.99, PackQty = 1, LoseQty = 3, PackRate = 79.99, CostRate = 20"
              " WHERE SalesID = ?", {ret});
    auto w = open<frm_PurchaseReturnStyle1>();
    QVERIFY(w);
    // The window opens on the stored return by itself, so Edit can be pressed without searching
    // for it first.
    QCOMPARE(w->navigator().CurrentKey, ret);
    QCOMPARE(cell(w.get(), 0, "Amount"), QStringLiteral("99.99"));
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->cmd_New->setFocus();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QStringLiteral("Are you sure you want to Edit this Record..."));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    // One line after the update shows that the stored line was replaced or changed, not added a
    // second time.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(money("SELECT Amount FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("99.99"));
    QCOMPARE(money("SELECT UnitRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("6.666"));
    QCOMPARE(money("SELECT PackQty FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("1"));
    QCOMPARE(money("SELECT LoseQty FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("3"));
    QCOMPARE(money("SELECT PackRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("79.99"));
    QCOMPARE(money("SELECT CostRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("20"));
    QCOMPARE(money("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {ret}), m("99.99"));
    // The stock goes out in single pieces, the full 15, and not as one pack.
    QCOMPARE(money("SELECT StockOut FROM data_StockInfo WHERE VoucherID = ? AND Type = 'PRETURN'", {ret}), m("15"));
    QVERIFY(PostingBooks::balanced(PostingBooks::accountVoucher(ret)));
}

// A sales account of 0 makes the account voucher fail, and the whole save has to fail with it. The
// same entry is then saved once the setting is back, and a later update is refused in the same
// way.
void tst_PurchaseReturnWindows::refusedPostingLeavesNothing()
{
    AppConfig::mutableValues().SalesAccount = 0;
    auto w = open<frm_PurchaseReturnStyle1>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("210001");
    typeLine(w.get(), "100000000017", "2");
    QCOMPARE(box(w.get(), "txt_rate")->text(), QStringLiteral("33.333"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    // Here there is no charged amount to take over, so it is worked out and rounded: 2 x 33.333 =
    // 66.666, shown as 66.67.
    QCOMPARE(cell(w.get(), 0, "Amount"), QStringLiteral("66.67"));
    w->cmd_New->click();
    // Compares only the last two messages: first the cause, then the posting that failed because
    // of it.
    QCOMPARE(m_messages.texts().mid(m_messages.texts().size() - 2),
             QStringList({"Sales Account is missing in Configuration...",
                          "Error Found Posting Purchase Return Account Voucher Transaction...."}));
    QCOMPARE(w->mode(), DocumentMode::New);
    // The refused entry stays on the screen in New mode, which is what lets the second click below
    // save it without typing it again.
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'PRETURN'"), 0);
    // The whole table can be counted because the opening stock adds no row to it. Any row found
    // here would come from the refused return.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM VoucherDetails"), 0);

    // Meanwhile another workstation stores return 1. Put right, this one is
    // stored as 2, its remarks naming the number it got, and it is the one shown.
    const qint64 other = PostingBooks::document("PRETURN", 1, AppConfig::values().WorkingDate, {"0", "0", "0", "0", "0"},
                                                m_supplier, 1, QStringLiteral("PRV.No. 1"));
    // Brings back a sales account the posting accepts, so the next click can go through.
    PostingBooks::resetSettings();
    AppConfig::mutableValues().FirstDailyDate = QDate(2026, 3, 1);
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // Two returns are stored now, so the one from the other workstation is left out to find this
    // window's own.
    const qint64 mine = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE Type = 'PRETURN' AND SalesID <> ?", {other}).toLongLong();
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {mine}), 2);
    // The remark proposed when the entry was begun carried number 1. It has to follow the number
    // given on saving, or the stored return would name the other one.
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {mine}).toString(), QStringLiteral("PRV.No. 2"));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, mine);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));

    // An update the books refuse leaves the stored return as it was.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    typeLine(w.get(), "100000000024", "1");
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    // Cleared only after the second line is in the grid, so that the failure falls on the save and
    // not on the entry.
    AppConfig::mutableValues().SalesAccount = 0;
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Error Found Updating Purchase Return Account Voucher Transaction...."));
    QCOMPARE(w->mode(), DocumentMode::Edit);
    // The syrup line, its stock and the new total must all be undone together: one line, 10 syrups
    // and 66.67 are the figures from before the edit.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {mine}), 1);
    QCOMPARE(SaleBooks::stock(m_brufen), m("10"));
    QCOMPARE(money("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {mine}), m("66.67"));
    QVERIFY(PostingBooks::balanced(PostingBooks::accountVoucher(mine)));
}

void tst_PurchaseReturnWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("templateName");
    QTest::newRow("Style-1") << "Style-1" << "rpt_PV_Style1_Report";
    QTest::newRow("Style-2") << "Style-2" << "rpt_PV_Style2_Report";
    // The numbers of the styles and the templates do not run in step: Style-3 prints the Style1A
    // layout and Style-4 the Style2A one.
    QTest::newRow("Style-3") << "Style-3" << "rpt_PV_Style1A_Report";
    QTest::newRow("Style-4") << "Style-4" << "rpt_PV_Style2A_Report";
}

void tst_PurchaseReturnWindows::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    QFETCH(QString, templateName);
    // A return of real shape: strips and syrups at rates in paisa, sent back
    // to the supplier of code 210001.
    const qint64 ret = PostingBooks::document("PRETURN", 1057, {2010, 3, 5}, {"1448.31", "12.5", "1460.81", "8.31", "1452.5"},
                                              m_supplier, 1, QStringLiteral("PRV.No. 1057 Bill 4471"));
    PostingBooks::line(ret, m_panadol, "37", "33.33");
    PostingBooks::line(ret, m_brufen, "4.5", "47.8");
    db().exec("UPDATE data_SalesDetail SET Amount = 1233.21, Remarks = 'EXPIRY 03/10' WHERE SalesID = ? AND ProductID = ?",
              {ret, m_panadol});
    db().exec("UPDATE data_SalesDetail SET Amount = 215.1 WHERE SalesID = ? AND ProductID = ?", {ret, m_brufen});
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'MR. RAFIQ', EmployeeID = 7, LoginID = 7 WHERE SalesID = ?", {ret});
    // Has to be set before the window opens on the return of 2010, since the state of its buttons
    // is checked straight after.
    AppConfig::mutableValues().ModifyBackDateVouchers = false;
    auto w = open<frm_PurchaseReturnStyle1>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, ret);
    // An older return may still be corrected, but no longer deleted.
    QVERIFY(w->cmd_Edit->isEnabled());
    QVERIFY(!w->cmd_Delete->isEnabled());
    w->cbo_PrintStyle->setCurrentText(style);
    // The request is filled by hand so that the report's contents can be read. It holds the
    // address of the window's kind, so the window has to outlive it. PrintDocument() further down
    // then takes the window's own way to a file.
    DocumentPrinting::Request req;
    req.kind = &w->kind();
    req.style = style;
    req.salesID = ret;
    req.date = w->dtp_Date->value();
    req.partyID = m_supplier;
    const ReportPtr rpt = DocumentPrinting::report(req, w.get());
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), templateName);
    QCOMPARE(rpt->title(), QStringLiteral("PURCHASE RETURN INVOICE"));
    QCOMPARE(rpt->formula(1).toString(), QStringLiteral("RAVEN PHARMACY"));
    QCOMPARE(rpt->formula(2).toString(), QStringLiteral(" As On Date : 05-Mar-2010"));
    // Only Style-2 is given a value for this formula. For the others it is unset and reads as an
    // empty string.
    QCOMPARE(rpt->formula(4).toString(), style == QLatin1String("Style-2") ? QStringLiteral("0") : QString());
    QCOMPARE(rpt->rowCount(), 2);
    const QStringList fields = rpt->fieldNames();
    // Columns are found by their field name, so the check does not depend on the order in which a
    // layout's data lists them.
    QCOMPARE(rpt->value(0, int(fields.indexOf(QStringLiteral("PartyCode")))).toString(), QStringLiteral("210001"));
    QCOMPARE(rpt->value(0, int(fields.indexOf(QStringLiteral("ProductCode")))).toString(), QStringLiteral("100000000017"));
    // Every layout prints a line as its quantity at its rate: they give what was charged.
    const auto value = [&](int row, const char *field) {
        return Money::fromVariant(rpt->value(row, int(fields.indexOf(QString::fromLatin1(field)))));
    };
    // Rounding to two places comes after the multiplication: 37 x 33.33 = 1233.21 and 4.5 x 47.8 =
    // 215.10, the same as the amounts stored above.
    QCOMPARE(value(0, "Quantity").times(value(0, "UnitRate")).rounded(2), m("1233.21"));
    QCOMPARE(value(1, "Quantity").times(value(1, "UnitRate")).rounded(2), m("215.1"));
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // QFileInfo gives a size of 0 for a file that does not exist, so this catches a missing print
    // as well as a nearly empty one.
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
}

// Follows the way from the menu to the screen: the command is turned into a window name with the
// help of the settings, and the registry creates the window of that name.
void tst_PurchaseReturnWindows::openedByTheReturnCommand()
{
    // The choice of screen depends on this setting, so it is fixed here before windowFor() reads
    // the values.
    AppConfig::mutableValues().DefaultPReturnVoucher = 0;
    const QString name =
        CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuInv_PReturnVoucher")), AppConfig::values());
    QCOMPARE(name, QStringLiteral("frm_PurchaseReturnStyle1"));
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(w);
    // Asks the created object for its class, which shows that the registry made the right window
    // and not merely that the name was found.
    QCOMPARE(w->metaObject()->className(), "frm_PurchaseReturnStyle1");
}

QTEST_MAIN(tst_PurchaseReturnWindows)
#include "tst_PurchaseReturnWindows.moc"
