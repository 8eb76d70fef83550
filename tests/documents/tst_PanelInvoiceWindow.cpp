// The panel invoice driven as the pharmacy's clerk drives it: keys only,
// from the organisation's number recalling the employee to the bill with its
// invoice discount saved, edited and deleted, the stock ledger checked after
// each step and never a voucher; the discount's limits; the finder's kind;
// every print style to PDF.

#include "PostingBooks.h"
#include "tests/reportlib/ReportFixtures.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard2_PN.h"
#include "documents/windows/frm_SearchWindowSystem.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

// Dereferences the current connection without a test, so it may be called only once init() has put
// a connection in place.
DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
// Runs a query for one value and reads it as an integer; the tests use it for COUNT(*) checks.
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

// Adds one entry to the shared area table and returns its key. The region tells the kinds apart:
// init() uses 2 for the designation, 3 for the relation and 4 for the station, and the bills store
// the returned keys in DesgID, RelatID and StatID.
qint64 area(const char *title, int region)
{
    return db().insertReturning("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES (?, ?, 1, 0)",
                                {QString::fromLatin1(title), region}, "AreaID");
}

// Finds a field by its object name at any depth below the window. A name that is not there gives
// null, so a misspelt one fails at the caller's first use of the pointer.
QLineEdit *box(DocumentEntryScreen *w, const char *name) { return w->findChild<QLineEdit *>(QString::fromLatin1(name)); }
DataBoundList *list(DocumentEntryScreen *w, const char *name)
{
    return w->findChild<DataBoundList *>(QString::fromLatin1(name));
}

// The stock ledger of a document as "product out amount" rows, in product order.
QStringList stockRows(qint64 salesID)
{
    QStringList out;
    // The order is fixed so that the list can be compared entry by entry with lineRows(). Both
    // print amounts through plainNumber(), so the same value stored with different trailing zeros
    // still compares equal.
    QSqlQuery q = db().exec("SELECT ProductID, StockOut, OutAmount, Type FROM data_StockInfo WHERE VoucherID = ?"
                            " ORDER BY ProductID, StockOut",
                            {salesID});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(q.value(0).toString(), DocumentRules::plainNumber(Money::fromVariant(q.value(1))),
                        DocumentRules::plainNumber(Money::fromVariant(q.value(2))), q.value(3).toString().trimmed());
    return out;
}

// The same document's lines, as its stock rows should read.
// The button pressed from the keyboard, as Tab and Space reach it.
void press(QPushButton *b)
{
    // keyClick() would reach the button without the focus, but moving it first makes the field
    // being left go through its focus-out handling, as it does for a clerk.
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
}

// Builds from the sales lines the strings stockRows() should give, with SALES as the fixed last
// word because the ledger rows carry that type. Two pens at 617 read as the product's key followed
// by "2 1234 SALES". Comparing the two lists catches a missing, doubled or stale stock row.
QStringList lineRows(qint64 salesID)
{
    QStringList out;
    QSqlQuery q = db().exec("SELECT ProductID, Quantity, Amount FROM data_SalesDetail WHERE SalesID = ? ORDER BY ProductID, Quantity",
                            {salesID});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 SALES")
                   .arg(q.value(0).toString(), DocumentRules::plainNumber(Money::fromVariant(q.value(1))),
                        DocumentRules::plainNumber(Money::fromVariant(q.value(2))));
    return out;
}

} // namespace

using namespace ScreenKeys;

// Qt runs init() before each test function and again before each data row, so no test sees bills
// left by another. Within one test the steps build on each other and cannot be reordered freely.
class tst_PanelInvoiceWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void panelInvoiceByKeyboard();
    void invoiceDiscountLimits_data();
    void invoiceDiscountLimits();
    void discountFollowsTheLines();
    void recallLooksOnlyAtPanelBills();
    void finderListsPanelBills();
    void backDatedBillKeepsEditLosesDelete();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void windowInTheWorkArea();

private:
    // A bill of the organisation number 4471, for a recall and a print.
    qint64 earlierBill(QDate date = QDate(), qint64 number = 1);
    // Owns the connection the tests work on; init() replaces it for each test.
    std::unique_ptr<DbConnection> m_db;
    // Holds the answers given ahead to the program's questions and the texts of the messages
    // shown, so a test can prove both what was asked and that nothing was.
    ScriptedMessages m_messages;
    // Keys of the seeded records, filled again by init() because each test gets its own books.
    qint64 m_panadol = 0, m_insulin = 0, m_customer = 0;
    qint64 m_clerk = 0, m_son = 0, m_wife = 0, m_lahore = 0, m_serving = 0;
    QString m_pdfDir;
};

void tst_PanelInvoiceWindow::initTestCase()
{
    m_pdfDir = ScreenPrints::printToFiles();
}

void tst_PanelInvoiceWindow::init()
{
    // Texts pile up until cleared, and several tests compare the whole joined list, so leftovers
    // from the test before would fail them.
    m_messages.clear();
    // Releases the old connection before the next is made. The assignment below alone would build
    // the new one first and drop the old one afterwards.
    m_db.reset();
    // The expected figures further down rest on these fixtures. The third price of each product is
    // the one a panel bill charges, 120 and 617, and the openings of 40 and 10 are what the stock
    // checks count down from. SERVING is looked up and not inserted, so the fresh books must
    // already hold it.
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        AppConfig::mutableValues().DefaultPurchasePrintStyle = QStringLiteral("Style-1");
        AppConfig::mutableValues().ContactName = QStringLiteral("Ph. 042-111-222");
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"});
        m_insulin = SaleBooks::product("300000000017", "INSULIN PEN 3ML", {"500", "480", "617", "600"});
        SaleBooks::opening(m_panadol, "40");
        SaleBooks::opening(m_insulin, "10");
        m_customer = SaleBooks::customer();
        m_clerk = area("CLERK", 2);
        m_son = area("SON", 3);
        m_wife = area("WIFE", 3);
        m_lahore = area("LAHORE", 4);
        m_serving = db().scalar("SELECT AreaID FROM gen_AreaInfo WHERE RegionID = 5 AND AreaTitle = 'SERVING'").toLongLong();
        giveRights(QLatin1Char('Q'));
    });
}

qint64 tst_PanelInvoiceWindow::earlierBill(QDate date, qint64 number)
{
    // A caller who gives no date gets a bill of the working date, which is also what keeps its
    // Delete button enabled.
    if (!date.isValid()) date = AppConfig::values().WorkingDate;
    // The gross and net of 240 are the one line below, 2 at 120. Keep header, line and stock row
    // in step when changing any of them.
    const qint64 bill = PostingBooks::document("PANEL", number, date, {"240", "0", "240", "0", "0"}, m_customer, 1);
    PostingBooks::line(bill, m_panadol, "2", "120");
    db().exec("UPDATE data_SalesInfo SET BillNo = '4471', CardNo = 'C-88', EmpName = 'MR. TARIQ', CustomerName = 'MASTER ALI',"
              " DesgID = ?, RelatID = ?, StatID = ?, RetID = ?, ArmyNo = 'S-12', Paid = 1 WHERE SalesID = ?",
              {m_clerk, m_son, m_lahore, m_serving, bill});
    // The stock row is written by hand to mirror the line, 2 out for 240. The keyboard test
    // compares the two at its end, and its panadol stock of 35 counts these 2 as already gone.
    db().exec("INSERT INTO data_StockInfo (StockDate, SessionID, ProductID, StockIn, StockOut, UnitCost, InAmount, OutAmount,"
              " VoucherID, Type) VALUES (?, 1, ?, 0, 2, 120, 0, 240, ?, 'SALES')",
              {date, m_panadol, bill});
    return bill;
}

// One continuous session, where each part needs the state left by the one before: recall, new
// bill, save, cancel, edit, update, delete. Two seeded bills share the number 4471 but differ in
// the patient, which lets the test tell which of them a recall used.
void tst_PanelInvoiceWindow::panelInvoiceByKeyboard()
{
    const qint64 earlier = earlierBill();
    // The wife came since, on a bill of her own.
    const qint64 wifeBill = PostingBooks::document("PANEL", 2, AppConfig::values().WorkingDate, {"0"}, m_customer, 1);
    db().exec("UPDATE data_SalesInfo SET BillNo = '4471', RelatID = ?, CustomerName = 'MRS. TARIQ', EmpName = 'MR. TARIQ',"
              " CardNo = 'C-88', DesgID = ?, StatID = ?, RetID = ? WHERE SalesID = ?",
              {m_wife, m_clerk, m_lahore, m_serving, wifeBill});
    // Counted after the seeding, so that only what the window itself does can change the figure.
    const qint64 vouchersBefore = rows("SELECT COUNT(*) FROM Voucher");

    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Panel Sales Invoice (2)"));
    // The window opens on the last of the two seeded bills.
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-1"));
    // The focus arrives once the event loop has run, so this check waits for it. The keys that
    // follow go to whatever has the focus.
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    // The next number after the seeded bills 1 and 2.
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 3"));
    // The organisation of the bill shown last, and its employee's standing, stay; the names start afresh.
    QCOMPARE(w->dbc_Party->boundKey().toLongLong(), m_customer);
    QCOMPARE(list(w.get(), "dbc_Retire")->boundKey().toLongLong(), m_serving);
    QVERIFY(!list(w.get(), "dbc_Desg")->hasChoice());
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("Mr."));
    QCOMPARE(box(w.get(), "txt_EmpName")->text(), QStringLiteral("Mr."));
    QCOMPARE(focus(), box(w.get(), "txt_SNo"));
    enter();   // no S.No: the list price level
    // Who the employee is comes before the patient.
    QCOMPARE(focus(), box(w.get(), "txt_KVNo"));
    type("4471");
    enter();
    // The newest bill of that number speaks: the wife's.
    QCOMPARE(focus(), box(w.get(), "txt_EmpName"));
    QCOMPARE(box(w.get(), "txt_CardNo")->text(), QStringLiteral("C-88"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("MRS. TARIQ"));
    QCOMPARE(list(w.get(), "dbc_Relation")->boundKey().toLongLong(), m_wife);
    QCOMPARE(list(w.get(), "dbc_Desg")->boundKey().toLongLong(), m_clerk);
    enter();   // the employee as recalled
    QCOMPARE(focus(), w->txt_CustomerName);
    enter();   // and his patient
    QCOMPARE(focus(), list(w.get(), "dbc_Desg"));
    enter();
    QCOMPARE(focus(), list(w.get(), "dbc_Relation"));
    // Choosing the son brings back the son's name from his own last bill.
    QTest::keyClick(focus(), Qt::Key_Up);
    // The son stands directly above the wife in the list, so one Up reaches him from the recalled
    // choice.
    QCOMPARE(list(w.get(), "dbc_Relation")->boundKey().toLongLong(), m_son);
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("MASTER ALI"));
    enter();
    // Four Enters lead from the relation through the remaining particulars to the product code. A
    // field added to or taken out of that path changes the count.
    enter();
    enter();
    enter();   // the remarks as proposed
    QCOMPARE(focus(), w->txt_ProductCode);

    type("300000000017");
    enter();
    type("2");
    // 2 pens at 617 make 1234, shown before the line is entered.
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("1234"));
    enter();   // to the rate, which the clerk may change
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_rate")));
    enter();
    // The Enter on the rate is what puts the line into the grid; the one on the quantity only
    // moved on.
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("1234"));
    // Esc leads from the lines to the discount; its percent stands before it.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    box(w.get(), "txt_InvDiscPercent")->setFocus();
    type("6.5");
    // 6.5 % of 1234 is 80.21, and 1234 less 80.21 leaves 1153.79. With no cash entered yet the
    // balance equals the net.
    QCOMPARE(w->txt_SpecicalDisc->text(), QStringLiteral("80.21"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("1153.79"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("1153.79"));
    w->txt_CashPaid->setFocus();
    type("1000");
    // The cash comes off the net: 1153.79 less 1000.
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("153.79"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard2_PN-new"));
    QVERIFY(enterToSave(w.get()));
    // A plain save asks nothing and reports nothing.
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // The next patient is ready, of the same organisation.
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("4"));
    QCOMPARE(w->dbc_Party->boundKey().toLongLong(), m_customer);
    // The organisation carries over to the next bill but the discount does not, so one patient's
    // percent cannot slip onto another's bill.
    QCOMPARE(box(w.get(), "txt_InvDiscPercent")->text(), QString());

    // Found by kind and number, because the window has already moved on to bill 4 and no longer
    // stands on this one.
    const qint64 bill = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE Type = 'PANEL' AND SalesVNo = 3").toLongLong();
    QVERIFY(bill > 0);
    QSqlQuery h = db().exec("SELECT GrossAmount, InvDiscPercent, SpecialDiscount, CashReceived, BillNo, CardNo, EmpName,"
                            " CustomerName, DesgID, RelatID, StatID, RetID, Paid, AccountVoucherID, CashVoucherID, PartyID"
                            " FROM data_SalesInfo WHERE SalesID = ?",
                            {bill});
    QVERIFY(h.next());
    QCOMPARE(Money::fromVariant(h.value(0)), m("1234"));
    QCOMPARE(Money::fromVariant(h.value(1)), m("6.5"));
    QCOMPARE(Money::fromVariant(h.value(2)), m("80.21"));
    QCOMPARE(Money::fromVariant(h.value(3)), m("1000"));
    QCOMPARE(h.value(4).toString(), QStringLiteral("4471"));
    QCOMPARE(h.value(5).toString(), QStringLiteral("C-88"));
    QCOMPARE(h.value(6).toString(), QStringLiteral("MR. TARIQ"));
    QCOMPARE(h.value(7).toString(), QStringLiteral("MASTER ALI"));
    QCOMPARE(h.value(8).toLongLong(), m_clerk);
    QCOMPARE(h.value(9).toLongLong(), m_son);
    QCOMPARE(h.value(10).toLongLong(), m_lahore);
    QCOMPARE(h.value(11).toLongLong(), m_serving);
    QCOMPARE(h.value(12).toInt(), 1);
    // Both voucher links stay empty although cash was taken: the bill moves stock but posts
    // nothing to the accounts.
    QVERIFY(h.value(13).isNull() && h.value(14).isNull());
    QCOMPARE(h.value(15).toLongLong(), m_customer);
    QCOMPARE(stockRows(bill), lineRows(bill));
    // Two empty lists would also compare equal, so the size proves that a stock row was written at
    // all.
    QCOMPARE(stockRows(bill).size(), 1);
    // 10 at opening less the 2 sold.
    QCOMPARE(SaleBooks::stock(m_insulin), m("8"));

    // Cancel the next one and edit the bill: another line, the percent applied afresh.
    m_messages.answer(QMessageBox::Yes);
    // The answer has to be queued before the key, since the question comes up while the press is
    // still being handled.
    press(w->cmd_Close);
    QCOMPARE(w->mode(), DocumentMode::Browse);
    // Cancelling the new bill returns to the one just saved, which the edit below relies on.
    QCOMPARE(w->navigator().CurrentKey, bill);
    m_messages.answer(QMessageBox::Yes);
    press(w->cmd_Edit);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(focus(), w->txt_ProductCode);
    type("100000000017");
    enter();
    type("3");
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    // 1234 for the pens and 360 for 3 panadol at 120. The kept 6.5 % is worked out again on the
    // new gross, giving 103.61, so the net is 1490.39 and the balance 490.39 after the 1000
    // already paid.
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("1594"));
    QCOMPARE(w->txt_SpecicalDisc->text(), QStringLiteral("103.61"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("1490.39"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("490.39"));
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Update"));
    press(w->cmd_New);
    // The list runs from the start of the test, so these two questions, in this order, are all
    // that was asked so far.
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QStringLiteral("Cancel the Current Voucher???|Are you sure you want to Edit this Record..."));
    // "&Update" stays on the bill.
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, bill);
    QCOMPARE(Money::fromVariant(db().scalar("SELECT SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?", {bill})), m("103.61"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT InvDiscPercent FROM data_SalesInfo WHERE SalesID = ?", {bill})), m("6.5"));
    // The edit must leave exactly one stock row for each line; rows of the first save kept beside
    // the new ones would show up here.
    QCOMPARE(stockRows(bill), lineRows(bill));
    QCOMPARE(stockRows(bill).size(), 2);
    // 40 at opening, less 2 on the earlier bill and 3 on this one.
    QCOMPARE(SaleBooks::stock(m_panadol), m("35"));

    // Delete: the bill, its lines and its stock rows go.
    m_messages.answer(QMessageBox::Yes);
    press(w->cmd_Delete);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {bill}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), 0);
    QCOMPARE(stockRows(bill), QStringList());
    // The 2 pens are back, so the opening quantity stands again.
    QCOMPARE(SaleBooks::stock(m_insulin), m("10"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
    // The other bill's stock is untouched by the delete.
    QCOMPARE(stockRows(earlier), lineRows(earlier));
    // Not one voucher was written, changed or removed.
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher"), vouchersBefore);
}

// Each row types one value into one of the two discount boxes and gives what percent, amount and
// net must then read. An empty expected text means that the box itself is empty, which differs
// from a shown 0.
void tst_PanelInvoiceWindow::invoiceDiscountLimits_data()
{
    QTest::addColumn<QString>("quantity");   // of the 1,234 pen; empty: no line
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("net");
    QTest::newRow("6.5 % of 1,234") << "2" << "txt_InvDiscPercent" << "6.5" << "6.5" << "80.21" << "1153.79";
    // A percent over 100 is cut to 100, so the discount never exceeds the gross and the net stops
    // at 0.
    QTest::newRow("150 % is 100") << "2" << "txt_InvDiscPercent" << "150" << "100" << "1234" << "0";
    QTest::newRow("0 % gives nothing") << "2" << "txt_InvDiscPercent" << "0" << "0" << "" << "1234";
    // The same ceiling from the other side: 2000 against a gross of 1234 is cut to 1234 and shows
    // as 100 %.
    QTest::newRow("amount above the gross") << "2" << "txt_InvDiscAmount" << "2000" << "100" << "1234" << "0";
    // 100 of 1234 is 8.103 %, which rounds to 8.1. The typed amount stays at 100 and is not worked
    // back from the rounded percent, which would give 99.95.
    QTest::newRow("amount as a percent") << "2" << "txt_InvDiscAmount" << "100" << "8.1" << "100" << "1134";
    // No lines, no gross: nothing to divide by and nothing to give away.
    QTest::newRow("amount on no gross") << "" << "txt_InvDiscAmount" << "5" << "" << "0" << "0";
    QTest::newRow("percent on no gross") << "" << "txt_InvDiscPercent" << "10" << "10" << "0" << "0";
}

void tst_PanelInvoiceWindow::invoiceDiscountLimits()
{
    QFETCH(QString, quantity);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    // Without a quantity no line is entered and the gross stays at zero, as the last two rows
    // need.
    if (!quantity.isEmpty()) {
        w->txt_ProductCode->setFocus();
        type("300000000017");
        enter();
        type(quantity);
        enter();
        enter();
        QCOMPARE(w->lines()->rowCount(), 1);
    }
    // The fetched column named box hides the helper of the same name, so the helper is called with
    // its scope written out.
    QLineEdit *b = ::box(w.get(), qPrintable(box));
    b->setFocus();
    type(typed);
    QTEST(::box(w.get(), "txt_InvDiscPercent")->text(), "percent");
    QTEST(w->txt_SpecicalDisc->text(), "amount");
    QTEST(w->txt_NetAmount->text(), "net");
    // Neither the net nor the balance may fall below zero, whatever was typed.
    QVERIFY(!w->txt_NetAmount->text().startsWith(QLatin1Char('-')));
    QVERIFY(!w->lbl_Balance->text().startsWith(QLatin1Char('-')));
}

// The discount box typed in last decides which figure is kept and which is worked out when the
// lines change.
void tst_PanelInvoiceWindow::discountFollowsTheLines()
{
    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    // Enters one line by keys: the code, then the quantity, then one Enter to reach the rate and
    // one to accept it.
    const auto addLine = [&](const char *code, const char *qty) {
        w->txt_ProductCode->setFocus();
        type(QString::fromLatin1(code));
        enter();
        type(QString::fromLatin1(qty));
        enter();
        enter();
    };
    addLine("300000000017", "2");
    // A typed amount leads: it stays, and the percent follows the new gross.
    w->txt_SpecicalDisc->setFocus();
    type("100");
    addLine("100000000017", "3");
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("1594"));
    QCOMPARE(w->txt_SpecicalDisc->text(), QStringLiteral("100"));
    // 100 of the new gross 1594 is 6.273 %, shown as 6.27.
    QCOMPARE(box(w.get(), "txt_InvDiscPercent")->text(), QStringLiteral("6.27"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("1494"));
    // A typed percent leads: the amount follows the lines, taken out or put in.
    box(w.get(), "txt_InvDiscPercent")->setFocus();
    retype("10");
    QCOMPARE(w->txt_SpecicalDisc->text(), QStringLiteral("159.4"));
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 1));
    enter();   // pulls the first line (by title: the pen) back
    QCOMPARE(w->lines()->rowCount(), 1);
    // Taking the pens out leaves the 360 of panadol, and 10 % of that is 36.
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("360"));
    QCOMPARE(w->txt_SpecicalDisc->text(), QStringLiteral("36"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("324"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("324"));
}

void tst_PanelInvoiceWindow::recallLooksOnlyAtPanelBills()
{
    earlierBill();
    // A supplier's bill of the same number, entered since.
    const qint64 purchase = PostingBooks::document("PURCHASE", 1, AppConfig::values().WorkingDate, {"0"}, m_customer, 1);
    // The purchase carries the same number and is newer than the panel bill, so a recall that did
    // not look at the kind would bring back SUPPLIER.
    db().exec("UPDATE data_SalesInfo SET BillNo = '4471', CardNo = 'SUPPLIER', EmpName = 'SUPPLIER', CustomerName = 'SUPPLIER'"
              " WHERE SalesID = ?",
              {purchase});
    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QLineEdit *kv = box(w.get(), "txt_KVNo");
    // A blank number recalls nothing and still moves on.
    kv->setFocus();
    type("  ");
    enter();
    QCOMPARE(focus(), box(w.get(), "txt_EmpName"));
    QCOMPARE(box(w.get(), "txt_CardNo")->text(), QString());
    // The earlier Enter moved the focus on, so it is put back before the number is typed again.
    kv->setFocus();
    retype("4471");
    enter();
    QCOMPARE(box(w.get(), "txt_CardNo")->text(), QStringLiteral("C-88"));
    QCOMPARE(box(w.get(), "txt_EmpName")->text(), QStringLiteral("MR. TARIQ"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("MASTER ALI"));
    // The employee's name typed on a new bill is the patient's, keystroke by keystroke.
    retype("MR. USMAN");
    // The Enter on the number left the focus in the employee's name, so that is where the text was
    // typed; the patient's name followed without being touched.
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("MR. USMAN"));
    // A number no panel bill carries leaves what was typed.
    kv->setFocus();
    retype("9999");
    enter();
    QCOMPARE(box(w.get(), "txt_EmpName")->text(), QStringLiteral("MR. USMAN"));
}

void tst_PanelInvoiceWindow::finderListsPanelBills()
{
    const qint64 bill = earlierBill();
    // A counter sale beside the panel bill, so that the single row expected in the finder proves
    // the filter by kind.
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"120"}, 1, 1);
    PostingBooks::line(sale, m_panadol, "1", "120");
    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    w->cmd_Search->click();
    frm_SearchWindowSystem *f = w->finder();
    QVERIFY(f);
    QCOMPARE(f->gSelectedSearchWindow, int(DocumentSearchKind::PanelInvoices));
    QTRY_COMPARE(f->txt_VNo->text(), QStringLiteral("SV-"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Search Window - Panel Invoices"));
    f->cmd_Show->click();
    QCOMPARE(f->Grid->rowCount(), 1);
    // Return acts on the current row, so a cell has to be chosen first.
    f->Grid->setCurrentCell(0, 1);
    QTest::keyClick(f->Grid, Qt::Key_Return);
    // The choice is carried out through the event loop; the test waits until the invoice can be
    // used again before reading its position.
    QTRY_VERIFY(w->isEnabled());
    w->activateWindow();
    QTRY_COMPARE(w->navigator().CurrentKey, bill);
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // The counter sale's number is no panel bill's.
    w->txt_VNo->setText(QStringLiteral("1"));
    // The sale and the panel bill both carry the number 1, so going to 1 must stay within the
    // panel kind and remain on this bill.
    w->cmd_GO->click();
    QCOMPARE(w->navigator().CurrentKey, bill);
}

// A bill three days before the working date may still be edited but not deleted; one of the
// working date allows both.
void tst_PanelInvoiceWindow::backDatedBillKeepsEditLosesDelete()
{
    const QDate working = AppConfig::values().WorkingDate;
    const qint64 older = earlierBill(working.addDays(-3));
    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, older);
    QVERIFY(w->cmd_Edit->isEnabled());
    QVERIFY(!w->cmd_Delete->isEnabled());
    // Entered while the window is open, so the window is closed and opened again to stand on it.
    const qint64 today = earlierBill(QDate(), 2);
    w->close();
    w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, today);
    QVERIFY(w->cmd_Edit->isEnabled());
    QVERIFY(w->cmd_Delete->isEnabled());
}

void tst_PanelInvoiceWindow::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("companyName");
    // The nine styles run without the company's name; the two rows after them cover the name being
    // shown and a style that is not known.
    for (int i = 1; i <= 9; ++i) QTest::newRow(qPrintable(QStringLiteral("Style-%1").arg(i))) << QStringLiteral("Style-%1").arg(i) << false;
    QTest::newRow("Style-2 with the company") << "Style-2" << true;
    QTest::newRow("a style no list holds") << "Style-X" << false;
}

void tst_PanelInvoiceWindow::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    QFETCH(bool, companyName);
    const qint64 bill = earlierBill();
    PostingBooks::line(bill, m_insulin, "1", "617");
    // 240 and 617 make 857, and 6.5 % of that is 55.705, rounded to 55.71. The station is cleared
    // below to try an empty particular in print.
    PostingBooks::setAmounts(bill, {"857", "0", "857", "55.71", "500"});
    db().exec("UPDATE data_SalesInfo SET InvDiscPercent = 6.5, StatID = NULL WHERE SalesID = ?", {bill});
    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    w->findChild<QCheckBox *>(QStringLiteral("Chk_Hide"))->setChecked(companyName);
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // A file this small would hold no real page, so the size tells a written report from an empty
    // one.
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);

    // The request is built by hand with the row's own style, so the unknown style reaches the
    // report whatever the window's list made of it.
    DocumentPrinting::Request req;
    req.kind = &w->kind();
    req.style = style;
    req.salesID = bill;
    req.date = AppConfig::values().WorkingDate;
    req.companyNameShown = companyName;
    ReportPtr rpt = DocumentPrinting::report(req, w.get());
    QVERIFY(rpt);
    QCOMPARE(rpt->formula(1).toString(), companyName ? QStringLiteral("RAVEN PHARMACY") : QString());
    // Only Style-2 without the company's name prints the contact line here; every other row, the
    // unknown style included, prints the address.
    QCOMPARE(rpt->formula(3).toString(), style == QLatin1String("Style-2") && !companyName
                                             ? QStringLiteral("Ph. 042-111-222")
                                             : QStringLiteral("12 Market Road, Old Town"));
    if (style == QLatin1String("Style-1")) {
        // The panel particulars stand in the bill's party, unit and remarks; an empty station prints empty.
        const BoundStatement q = PrintStatements::panelBill({bill});
        QSqlQuery r = db().exec(q.sql, q.params);
        QVERIFY(r.next());
        QCOMPARE(r.value("BusinessUnitTitle").toString(), QStringLiteral("Emp: MR. TARIQ"));
        QCOMPARE(r.value("PartyTitle").toString(), QStringLiteral("S# S-12, KV# 4471, PT: MASTER ALI"));
        QCOMPARE(r.value("Remarks").toString(), QStringLiteral("C# C-88, Desg: CLERK, ST: , R/S: SERVING"));
        // The bill has two lines, so the query must give two rows and no third.
        QVERIFY(r.next());
        QVERIFY(!r.next());
    }
}

// The window inside a work area of the screen's size, as the program shows
// it: the whole window inside the area, every caption whole, and a picture.
void tst_PanelInvoiceWindow::windowInTheWorkArea()
{
    earlierBill();
    QMainWindow main;
    for (const char *menu : {"&File", "&General", "&Inventory", "&Accounts", "&Reports", "&Utilities", "&Window", "&Help"})
        main.menuBar()->addMenu(QString::fromLatin1(menu));
    main.addToolBar(QStringLiteral("tools"))->addAction(QStringLiteral("Sale"));
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.statusBar()->showMessage(QStringLiteral("Ready"));
    main.showMaximized();
    QVERIFY(Waits::exposed(&main));
    // The work area's subwindow takes the window over and belongs in turn to the main window, so
    // nothing here deletes it.
    auto *w = new frm_SalesBoard2_PN;
    QMdiSubWindow *sub = area->addSubWindow(w);
    // Takes the larger of the wanted and the present size, adds the frame, and cuts the result to
    // the work area. A wanted 1200x600, a present 1100x650 and a frame of 10x30 make 1210x680,
    // which an area of 1300x640 cuts to 1210x640.
    sub->resize((w->sizeHint().expandedTo(w->size()) + (sub->sizeHint() - w->sizeHint()).expandedTo(QSize(0, 0)))
                    .boundedTo(area->viewport()->size()));
    sub->show();
    // Centred after the resize, because the position depends on the final size. The lower bound of
    // 0 keeps the top left corner inside the area.
    sub->move(qMax(0, (area->viewport()->width() - sub->width()) / 2), qMax(0, (area->viewport()->height() - sub->height()) / 2));
    area->setActiveSubWindow(sub);
    // Loading ends only after the window is shown, and New must not be pressed before that.
    QVERIFY(Waits::until([w] { return w->isLoaded(); }, "the invoice to load"));
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    type("300000000017");
    enter();
    type("2");
    enter();
    enter();
    box(w, "txt_InvDiscPercent")->setFocus();
    type("6.5");
    Waits::settled();
    const QString size = QStringLiteral("%1x%2").arg(main.screen()->size().width()).arg(main.screen()->size().height());
    const QSize viewport = area->viewport()->size();
    // On a smaller screen the window may not fit, so the layout checks are skipped there while the
    // keys and the cancel are still tried.
    if (viewport.width() >= 1300 && viewport.height() >= 640) {
        QVERIFY2(QRect(QPoint(0, 0), viewport).contains(sub->geometry()), qPrintable(size));
        // A button narrower than its minimum hint would cut off its caption.
        for (QPushButton *b : w->findChildren<QPushButton *>())
            QVERIFY2(b->width() >= b->minimumSizeHint().width(), qPrintable(b->objectName()));
    }
    // Pictures are taken only when the environment names a directory; an ordinary run writes none.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        main.screen()->grabWindow(0).save(dir + QStringLiteral("/panel-") + size + QStringLiteral(".png"));
    // The bill begun above is unsaved, so closing it asks first; the answer is queued before the
    // key.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->setFocus();
    QTest::keyClick(w->cmd_Close, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Browse);
    Waits::settled();
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        main.screen()->grabWindow(0).save(dir + QStringLiteral("/panel-browse-") + size + QStringLiteral(".png"));
    sub->close();
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_PanelInvoiceWindow)
#include "tst_PanelInvoiceWindow.moc"
