// The two sales return screens driven as the clerk drives them: goods taken
// back from a customer by keys alone, back into stock, the sale undone in the
// books and the cash paid back, edited and deleted; a return made from the
// sale it undoes, whose lines pass the checks a typed line passes; a return
// of either screen edited on the other keeping what the other stored; a
// refused posting that leaves nothing; every print style; the return command
// choosing between the two screens; the simple return's light green boxes.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "documents/DocumentRules.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/DocumentsWindows.h"
#include "documents/windows/frm_SalesReturnStyle1.h"
#include "documents/windows/frm_SalesReturnStyleB.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/ScalarLookups.h"

#include "tests/reportlib/ReportFixtures.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }
Money money(const char *sql, const QVariantList &p = {}) { return Money::fromVariant(db().scalar(QString::fromLatin1(sql), p)); }

std::unique_ptr<DocumentEntryScreen> openScreen(bool counter)
{
    if (counter) return open<frm_SalesReturnStyleB>();
    return open<frm_SalesReturnStyle1>();
}

} // namespace

class tst_SalesReturnWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void returnOfASaleByKeyboard();
    void takenOverSaleGivesBackItsShare_data();
    void takenOverSaleGivesBackItsShare();
    void aReturnOfMoreThanWasSoldIsRefused_data();
    void aReturnOfMoreThanWasSoldIsRefused();
    void counterReturnByKeyboard();
    void aSecondLineOfAProductIsAskedOnlyWhereTheSettingsForbidIt_data();
    void aSecondLineOfAProductIsAskedOnlyWhereTheSettingsForbidIt();
    void editedOnTheOtherScreenKeepsItsColumns_data();
    void editedOnTheOtherScreenKeepsItsColumns();
    void refusedPostingLeavesNothing_data();
    void refusedPostingLeavesNothing();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void openedByTheReturnCommand_data();
    void openedByTheReturnCommand();
    void boxesInTheirColour_data();
    void boxesInTheirColour();

private:
    qint64 sale(qint64 number);

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0, m_brufen = 0, m_biscuit = 0, m_customer = 0;
};

void tst_SalesReturnWindows::initTestCase()
{
    registerDocumentsWindows(WindowRegistry::instance());
    ScreenPrints::printToFiles();
}

void tst_SalesReturnWindows::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "9", "120", "100"}, "10");
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        // A carton of twelve: a piece costs the shop 20, a carton sells at 290.
        m_biscuit = SaleBooks::product("100000000031", "BISCUIT CARTON", {"240", "20", "290", "24.5"}, "12");
        db().exec("UPDATE gen_ProductsInfo SET ProductTitle = 'BISCUIT CARTON' WHERE ProductID = ?", {m_biscuit});
        SaleBooks::opening(m_panadol, "40");
        m_customer = SaleBooks::customer();
        giveRightsOn(QStringLiteral("mnuInv_SRVoucher"));
    });
}

// Sale 12 to the customer: three strips at a third of a hundred, the amount
// as charged, and a syrup given free; 50 paid at once.
qint64 tst_SalesReturnWindows::sale(qint64 number)
{
    const qint64 s = PostingBooks::document("SALES", number, AppConfig::values().WorkingDate,
                                            {"99.99", "0", "99.99", "0", "50"}, m_customer, 1, QStringLiteral("SV.No. 12"));
    PostingBooks::line(s, m_panadol, "3", "33.333");
    PostingBooks::line(s, m_brufen, "1", "0");
    db().exec("UPDATE data_SalesDetail SET Amount = 99.99 WHERE SalesID = ? AND ProductID = ?", {s, m_panadol});
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'DR. SALEEM' WHERE SalesID = ?", {s});
    return s;
}

void tst_SalesReturnWindows::returnOfASaleByKeyboard()
{
    const qint64 sold = sale(12);
    auto w = openScreen(false);
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Sales Return Invoice"));
    QCOMPARE(w->cbo_PrintStyle->count(), 9);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SRV.No. 1"));
    QCOMPARE(focus(), w->txt_PartyCode);
    QVERIFY(!w->dbc_Party->hasChoice());

    // The sale's number, and Enter: its header and lines are the return's to trim.
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->headerControl(QStringLiteral("txt_SVNo")));
    type("13");
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
    QCOMPARE(w->lines()->rowCount(), 0);
    retype(QStringLiteral("12"));
    m_messages.clear();
    enter();
    // The free syrup fails the check a typed line fails, and is left behind.
    QCOMPARE(m_messages.lastText(),
             QStringLiteral("These Lines are not Taken :\r\nBRUFEN SYRUP 120ML : Product Rate is Missing"));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(cell(w.get(), 0, "Amount"), QStringLiteral("99.99"));
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY HOSPITAL"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("DR. SALEEM"));
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("3"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("99.99"));
    // What is returned is paid back, up to the 50 the sale took in cash.
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("50"));
    // The clerk is left in the lines to look the return over; Save is reached by Tab.
    QCOMPARE(focus(), w->txt_ProductCode);
    QVERIFY(tabTo(w->cmd_New));
    screenshot(w.get(), QStringLiteral("frm_SalesReturnStyle1-new"));
    m_messages.clear();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    screenshot(w.get(), QStringLiteral("frm_SalesReturnStyle1-browse"));

    // The strips are back on the shelf at the rate charged; the sale is undone
    // in the books and the 50 paid back; the sale itself is untouched.
    const qint64 ret = w->navigator().CurrentKey;
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ? AND Type = 'SRETURN'", {ret}), 1);
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {ret}).toString(), QStringLiteral("SV.No. 12"));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {ret}), 0);
    QCOMPARE(SaleBooks::stock(m_panadol), m("43"));
    QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SRETURN'", {ret}), m("33.333"));
    QCOMPARE(money("SELECT InAmount FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SRETURN'", {ret}), m("99.99"));
    const qint64 account = PostingBooks::accountVoucher(ret), cash = PostingBooks::cashVoucher(ret);
    QCOMPARE(PostingBooks::voucherNo(account).left(3), QStringLiteral("SR-"));
    QVERIFY2(PostingBooks::balanced(account), qPrintable(PostingBooks::lines(account).join(QLatin1Char('|'))));
    QVERIFY(PostingBooks::lines(account).contains(QStringLiteral("120002 Cr 99.9900 SV.No. 12")));
    QCOMPARE(PostingBooks::lines(cash), QStringList({"120002 Dr 50.0000 SV.No. 12", "110001 Cr 50.0000 SV.No. 12"}));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {sold}), 2);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'"), 1);

    // Edit: a syrup typed as a line of its own, and all the cash paid back.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(focus(), w->txt_ProductCode);
    type("100000000024");
    enter();
    enter();   // no remark
    type("2");
    enter();
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("85.5"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("270.99"));
    w->txt_CashPaid->setFocus();
    retype(QStringLiteral("270.99"));
    m_messages.clear();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, ret);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(SaleBooks::stock(m_brufen), m("2"));
    QCOMPARE(money("SELECT Amount FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?", {ret, m_panadol}), m("99.99"));
    QVERIFY(PostingBooks::balanced(PostingBooks::accountVoucher(ret)));
    QVERIFY(PostingBooks::lines(PostingBooks::accountVoucher(ret)).contains(QStringLiteral("120002 Cr 270.9900 SV.No. 12")));
    QVERIFY(PostingBooks::balanced(PostingBooks::cashVoucher(ret)));

    // Delete: the return, its stock and its vouchers go; the sale stays.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Delete, Qt::Key_Space);
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SRETURN'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'SRETURN'"), 0);
    QCOMPARE(PostingBooks::lines(account), QStringList());
    QCOMPARE(PostingBooks::lines(cash), QStringList());
    QCOMPARE(SaleBooks::stock(m_panadol), m("40"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {sold}), 2);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
}

void tst_SalesReturnWindows::takenOverSaleGivesBackItsShare_data()
{
    QTest::addColumn<QString>("discount");   // of the sale of 2000: strips of 180 and syrups of 1820
    QTest::addColumn<QString>("expense");    // the sale's
    QTest::addColumn<bool>("syrupsKept");    // both lines returned, else the strips alone
    QTest::addColumn<QString>("returnedExpense");
    QTest::addColumn<QString>("returned");   // the return's discount
    QTest::addColumn<QString>("net");        // and its net
    QTest::addColumn<QString>("cash");       // paid back: the net, up to the 500 the sale took
    QTest::newRow("one line of two") << "60" << "0" << false << "0" << "5.4" << "174.6" << "174.6";
    QTest::newRow("every line") << "60" << "0" << true << "0" << "60" << "1940" << "500";
    QTest::newRow("a sale without discount") << "0" << "0" << false << "0" << "0" << "180" << "180";
    // 180 of 2000 returned: 4.50 of the expense of 50, never the whole 50.
    QTest::newRow("one line of a sale with expense") << "60" << "50" << false << "4.5" << "5.4" << "179.1" << "179.1";
    QTest::newRow("every line of a sale with expense") << "60" << "50" << true << "50" << "60" << "1990" << "500";
}

// Sale 20 to the customer: its discount, its expense and the cash it took
// are the whole sale's; a return of some of its lines gives back the
// discount and the expense in their share and pays back what it comes to,
// up to what the sale took in cash, under the sale's remarks.
void tst_SalesReturnWindows::takenOverSaleGivesBackItsShare()
{
    QFETCH(QString, discount);
    QFETCH(QString, expense);
    QFETCH(bool, syrupsKept);
    QFETCH(QString, returnedExpense);
    QFETCH(QString, returned);
    QFETCH(QString, net);
    QFETCH(QString, cash);
    const QByteArray d = discount.toLatin1(), e = expense.toLatin1();
    const QByteArray gross = (m("2000") + m(e.constData())).toString(2).toLatin1();
    const qint64 s = PostingBooks::document("SALES", 20, AppConfig::values().WorkingDate,
                                            {"2000", e.constData(), gross.constData(), d.constData(), "500"}, m_customer, 1,
                                            QStringLiteral("SV.No. 20"));
    PostingBooks::line(s, m_panadol, "2", "90");
    PostingBooks::line(s, m_brufen, "2", "910");
    auto w = openScreen(false);
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    w->headerControl(QStringLiteral("txt_SVNo"))->setFocus();
    type("20");
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->lines()->rowCount(), 2);
    if (!syrupsKept) {
        // The syrups pulled back and cleared: they stay with the customer.
        const QPoint syrups = w->Grid->visualRect(w->lines()->index(1, 1)).center();
        QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, syrups);
        QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {}, syrups);
        w->cmd_ClearEntry->click();
        QCOMPARE(w->lines()->rowCount(), 1);
    }
    QCOMPARE(w->txt_Expense->text(), returnedExpense);
    QCOMPARE(w->txt_SpecicalDisc->text(), returned);
    QCOMPARE(w->txt_NetAmount->text(), net);
    QCOMPARE(w->txt_CashPaid->text(), cash);
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 20"));
    QVERIFY(tabTo(w->cmd_New));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    const qint64 ret = w->navigator().CurrentKey;
    QCOMPARE(money("SELECT Expense FROM data_SalesInfo WHERE SalesID = ?", {ret}), m(returnedExpense.toLatin1().constData()));
    QCOMPARE(money("SELECT SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?", {ret}), m(returned.toLatin1().constData()));
    QCOMPARE(money("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {ret}), m(cash.toLatin1().constData()));
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {ret}).toString(), QStringLiteral("SV.No. 20"));
    QVERIFY(PostingBooks::balanced(PostingBooks::accountVoucher(ret)));
    // The sale is as it was.
    QCOMPARE(money("SELECT SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?", {s}), m(d.constData()));
    QCOMPARE(money("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {s}), m("500"));
}

void tst_SalesReturnWindows::aReturnOfMoreThanWasSoldIsRefused_data()
{
    QTest::addColumn<bool>("takenOver");   // the sale taken over by Enter, else only its number typed
    QTest::newRow("taken over, a line brought up") << true;
    QTest::newRow("typed beside the sale's number") << false;
}

// Sale 12 sold three strips: a return naming it that gives back four is
// refused in the clerk's words after nothing was written, and the return
// stays on the screen to be put right; three are taken.
void tst_SalesReturnWindows::aReturnOfMoreThanWasSoldIsRefused()
{
    QFETCH(bool, takenOver);
    sale(12);
    auto w = openScreen(false);
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QLineEdit *quantity = w->lineBox(QStringLiteral("txt_Quantity"));
    const auto line = [&](const char *count) {
        w->txt_ProductCode->setFocus();
        type("100000000017");
        enter();
        enter();   // no remark
        QCOMPARE(focus(), quantity);
        retype(QString::fromLatin1(count));
        enter();
        enter();   // at the rate proposed
    };
    w->headerControl(QStringLiteral("txt_SVNo"))->setFocus();
    type("12");
    if (takenOver) {
        enter();
        QCOMPARE(w->lines()->rowCount(), 1);
        // The strips brought up into the strip and one more typed.
        w->Grid->setFocus();
        w->Grid->setCurrentIndex(w->lines()->index(0, 1));
        QTest::keyClick(w->Grid, Qt::Key_Return);
        QCOMPARE(w->lines()->rowCount(), 0);
        quantity->setFocus();
        retype(QStringLiteral("4"));
        enter();
        enter();
    } else {
        w->txt_PartyCode->setFocus();
        type(GetPartyCode(int(m_customer)));
        line("4");
    }
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(cell(w.get(), 0, "Qty"), QStringLiteral("4"));
    const QString stock = SaleBooks::stock(m_panadol).toString(4);
    m_messages.clear();
    QVERIFY(tabTo(w->cmd_New));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')),
             QStringLiteral("Return Qty 4 of PANADOL 500MG is More than the Sold Qty 3 of Sale No 12..."));
    screenshot(w.get(), QStringLiteral("frm_SalesReturnStyle1-more-than-sold"));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SRETURN'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher"), 0);
    QCOMPARE(SaleBooks::stock(m_panadol).toString(4), stock);
    // Put right: the three sold come back.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 1));
    QTest::keyClick(w->Grid, Qt::Key_Return);
    quantity->setFocus();
    retype(QStringLiteral("3"));
    enter();
    enter();
    m_messages.clear();
    QVERIFY(tabTo(w->cmd_New));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SRETURN'"), 1);
    QCOMPARE(SaleBooks::stock(m_panadol), Money::parse(stock) + m("3"));
}

void tst_SalesReturnWindows::counterReturnByKeyboard()
{
    // Counter sales wait for the day's closing; a return never does.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    auto w = openScreen(true);
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Sales Return Invoice (B)"));
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->cmd_Print->text(), QStringLiteral("Save + &Print"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SRV.No. 1"));
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    QVERIFY(w->dbc_Party->isEnabled());
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("Dear Customer"));
    QCOMPARE(focus(), w->txt_ProductCode);

    // A carton and three biscuits at the carton's price.
    type("100000000031");
    QCOMPARE(w->lineBox(QStringLiteral("txt_PSize"))->text(), QStringLiteral("12"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_PackRate"))->text(), QStringLiteral("290"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PackQty")));
    type("1");
    enter();
    type("3");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PackRate")));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("15"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_LoseRate"))->text(), QStringLiteral("24.1667"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("362.5"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    QCOMPARE(cell(w.get(), 0, "Total Qty"), QStringLiteral("15"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("362.5"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_Received);
    type("400");
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("37.5"));
    screenshot(w.get(), QStringLiteral("frm_SalesReturnStyleB-new"));
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    enter();   // Save + Print
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 0);

    // Stored as the counter keeps it: paid, the packs and the level with the
    // line, the piece's cost as the line's cost and the stock's; posted at once.
    const qint64 ret = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE Type = 'SRETURN' AND SalesVNo = 1").toLongLong();
    QVERIFY(ret > 0);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(money("SELECT Received FROM data_SalesInfo WHERE SalesID = ?", {ret}), m("400"));
    QCOMPARE(money("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {ret}), m("362.5"));
    QCOMPARE(money("SELECT CostRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("20"));
    QCOMPARE(money("SELECT UnitRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("24.1667"));
    QCOMPARE(money("SELECT PackQty FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("1"));
    QCOMPARE(money("SELECT LoseQty FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("3"));
    QCOMPARE(money("SELECT PackRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("290"));
    QCOMPARE(db().scalar("SELECT RateChoice FROM data_SalesDetail WHERE SalesID = ?", {ret}).toString().trimmed(), QStringLiteral("C"));
    QCOMPARE(SaleBooks::stock(m_biscuit), m("15"));
    QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ?", {ret}), m("20"));
    const qint64 account = PostingBooks::accountVoucher(ret), cash = PostingBooks::cashVoucher(ret);
    QVERIFY2(PostingBooks::balanced(account), qPrintable(PostingBooks::lines(account).join(QLatin1Char('|'))));
    QVERIFY(PostingBooks::lines(account).contains(QStringLiteral("120001 Cr 362.5000 SRV.No. 1")));
    QCOMPARE(PostingBooks::lines(cash), QStringList({"120001 Dr 362.5000 SRV.No. 1", "110001 Cr 362.5000 SRV.No. 1"}));

    // Back to the return saved; edit it: five biscuits, not three.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Close, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, ret);
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 2));
    enter();
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("362.5"));
    w->lineBox(QStringLiteral("txt_LoseQty"))->setFocus();
    retype(QStringLiteral("5"));
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("410.83"));
    m_messages.clear();
    w->cmd_New->setFocus();
    enter();   // Update
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(SaleBooks::stock(m_biscuit), m("17"));
    QVERIFY(PostingBooks::balanced(PostingBooks::accountVoucher(ret)));
    QVERIFY(PostingBooks::lines(PostingBooks::accountVoucher(ret)).contains(QStringLiteral("120001 Cr 410.8300 SRV.No. 1")));
    QCOMPARE(PostingBooks::lines(PostingBooks::cashVoucher(ret)).first(), QStringLiteral("120001 Dr 410.8300 SRV.No. 1"));

    // Deleted once the setting has changed again: its vouchers go with it.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = false;
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Close, Qt::Key_Space);
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Delete, Qt::Key_Space);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(PostingBooks::lines(account), QStringList());
    QCOMPARE(PostingBooks::lines(cash), QStringList());
}

void tst_SalesReturnWindows::editedOnTheOtherScreenKeepsItsColumns_data()
{
    QTest::addColumn<bool>("storedAtCounter");
    QTest::newRow("counter return edited on the simple screen") << true;
    QTest::newRow("simple return edited at the counter") << false;
}

void tst_SalesReturnWindows::editedOnTheOtherScreenKeepsItsColumns()
{
    QFETCH(bool, storedAtCounter);
    // What either screen stores: the counter's packs, level and cost; the
    // simple screen's quantity and rate, its amount as charged.
    const qint64 ret = PostingBooks::document("SRETURN", 1, AppConfig::values().WorkingDate,
                                              {"99.99", "0", "99.99", "0", "0"}, m_customer, 1, QStringLiteral("SRV.No. 1"));
    if (storedAtCounter) {
        PostingBooks::line(ret, m_biscuit, "15", "6.666");
        db().exec("UPDATE data_SalesDetail SET Amount = 99.99, PackQty = 1, LoseQty = 3, PackRate = 79.99, RateChoice = 'A',"
                  " CostRate = 20 WHERE SalesID = ?", {ret});
    } else {
        PostingBooks::line(ret, m_panadol, "3", "33.333");
        db().exec("UPDATE data_SalesDetail SET Amount = 99.99 WHERE SalesID = ?", {ret});
    }
    auto w = openScreen(!storedAtCounter);
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, ret);
    QCOMPARE(cell(w.get(), 0, "Amount"), QStringLiteral("99.99"));
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->cmd_New->setFocus();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QStringLiteral("Are you sure you want to Edit this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(money("SELECT Amount FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("99.99"));
    QCOMPARE(money("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {ret}), m("99.99"));
    if (storedAtCounter) {
        QCOMPARE(money("SELECT PackQty FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("1"));
        QCOMPARE(money("SELECT LoseQty FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("3"));
        QCOMPARE(money("SELECT PackRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("79.99"));
        QCOMPARE(money("SELECT CostRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("20"));
        QCOMPARE(db().scalar("SELECT RateChoice FROM data_SalesDetail WHERE SalesID = ?", {ret}).toString().trimmed(),
                 QStringLiteral("A"));
        // The line keeps its cost; its stock row follows the rule of the
        // screen that stored it, as every line of that screen's returns: the line's rate.
        QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ?", {ret}), m("6.666"));
    } else {
        QCOMPARE(money("SELECT UnitRate FROM data_SalesDetail WHERE SalesID = ?", {ret}), m("33.333"));
        QVERIFY(db().scalar("SELECT PackQty FROM data_SalesDetail WHERE SalesID = ?", {ret}).isNull());
        QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ?", {ret}), m("33.333"));
    }
    QVERIFY(PostingBooks::balanced(PostingBooks::accountVoucher(ret)));
}

void tst_SalesReturnWindows::refusedPostingLeavesNothing_data()
{
    QTest::addColumn<bool>("counter");
    QTest::newRow("simple") << false;
    QTest::newRow("counter") << true;
}

void tst_SalesReturnWindows::refusedPostingLeavesNothing()
{
    QFETCH(bool, counter);
    AppConfig::mutableValues().SalesAccount = 0;
    auto w = openScreen(counter);
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    if (!counter) {
        type("120002");
        enter();
    }
    w->txt_ProductCode->setFocus();
    type("100000000017");
    if (counter) {
        w->lineBox(QStringLiteral("txt_PackQty"))->setFocus();
        type("2");
        w->lineBox(QStringLiteral("txt_PackRate"))->setFocus();
    } else {
        w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
        type("2");
        w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    }
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SRV.No. 1"));
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().mid(m_messages.texts().size() - 2),
             QStringList({"Sales Account is missing in Configuration...",
                          "Error Found Posting Sales Return Account Voucher Transaction...."}));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM VoucherDetails"), 0);
    // Meanwhile another workstation stores return 1. Put right, this one is
    // stored as 2, its remarks naming the number it got, and it is the one shown.
    const qint64 other = PostingBooks::document("SRETURN", 1, AppConfig::values().WorkingDate,
                                                {"0", "0", "0", "0", "0"}, m_customer, 1, QStringLiteral("SRV.No. 1"));
    PostingBooks::resetSettings();
    AppConfig::mutableValues().FirstDailyDate = QDate(2026, 3, 1);
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 mine = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesID <> ?", {other}).toLongLong();
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {mine}), 2);
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {mine}).toString(), QStringLiteral("SRV.No. 2"));
    if (!counter) {
        QCOMPARE(w->mode(), DocumentMode::Browse);
        QCOMPARE(w->navigator().CurrentKey, mine);
        QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    } else {
        QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    }
}

void tst_SalesReturnWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<bool>("counter");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("rowCount");
    const QList<std::pair<const char *, const char *>> simple{
        {"Style-1", "rpt_PV_Style1_Report"}, {"Style-2", "rpt_PV_Style2_Report"}, {"Style-3", "rpt_PV_Style1A_Report"},
        {"Style-4", "rpt_PV_Style2A_Report"}, {"Style-5", "rpt_SaleSlipF"},       {"Style-6", "rpt_SV_Style1_Report"},
        {"Style-7", "rpt_PV_Style2_Report"}, {"Style-8", "rpt_PV_Style2_Report"}, {"Style-9", "rpt_PV_Style2_Report"}};
    for (const auto &[style, name] : simple)
        QTest::newRow(qPrintable(QStringLiteral("simple ") + QLatin1String(style))) << false << style << name << 2;
    const QList<std::pair<const char *, const char *>> board{
        {"Style-1", "rpt_PV_Style1_Report"}, {"Style-2", "rpt_PV_Style2_Report"}, {"Style-3", "rpt_PV_Style1A_Report"},
        {"Style-4", "rpt_PV_Style2A_Report"}, {"Style-5", "rpt_SaleSlipF"},       {"Style-6", "rpt_SaleSlipA"},
        {"Style-7", "rpt_SaleSlipB"},        {"Style-8", "rpt_SV_Style1_Report"}, {"Style-9", "rpt_PV_Style2_Report"}};
    for (const auto &[style, name] : board)
        QTest::newRow(qPrintable(QStringLiteral("counter ") + QLatin1String(style))) << true << style << name << 2;
}

void tst_SalesReturnWindows::everyPrintStyleToPdf()
{
    QFETCH(bool, counter);
    QFETCH(QString, style);
    QFETCH(QString, templateName);
    QFETCH(int, rowCount);
    // A return of real shape: a carton and three pieces, and two strips and a
    // carton and thirty pieces, taken back from the cash customer by name.
    const qint64 ret = PostingBooks::document("SRETURN", 1057, {2010, 3, 5}, {"1448.33", "0", "1448.33", "8.33", "1440"},
                                              1, 1, QStringLiteral("SRV.No. 1057 Bill 4471"));
    PostingBooks::line(ret, m_biscuit, "15", "24.1667");
    PostingBooks::line(ret, m_biscuit, "42", "24.1667");
    db().exec("UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 3, PackRate = 290, Amount = 362.5, CostRate = 20, RateChoice = 'C'"
              " WHERE SalesID = ? AND Quantity = 15", {ret});
    db().exec("UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 30, PackRate = 290, Amount = 1015, CostRate = 20, RateChoice = 'C'"
              " WHERE SalesID = ? AND Quantity = 42", {ret});
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'MR. TARIQ', ArmyNo = '778812', Received = 1500, EmployeeID = 7,"
              " LoginID = 7 WHERE SalesID = ?", {ret});
    auto w = openScreen(counter);
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, ret);
    // Both screens offer the nine styles of a sale.
    QStringList offered;
    for (int i = 0; i < w->cbo_PrintStyle->count(); ++i) offered << w->cbo_PrintStyle->itemText(i);
    QCOMPARE(offered, (QStringList{"Style-1", "Style-2", "Style-3", "Style-4", "Style-5", "Style-6", "Style-7", "Style-8", "Style-9"}));
    w->cbo_PrintStyle->setCurrentText(style);
    QCOMPARE(w->cbo_PrintStyle->currentText(), style);
    DocumentPrinting::Request req;
    req.kind = &w->kind();
    req.style = style;
    req.salesID = ret;
    req.date = w->dtp_Date->value();
    req.partyID = 1;
    req.armyNo = QStringLiteral("778812");
    const ReportPtr rpt = DocumentPrinting::report(req, w.get());
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), templateName);
    QCOMPARE(rpt->title(), counter ? QStringLiteral("SALES RETURN INVOICE") : QStringLiteral("Sales Return Bill Invoice"));
    QCOMPARE(rpt->formula(2).toString(), QStringLiteral(" As On Date : 05-Mar-2010"));
    QCOMPARE(rpt->rowCount() >= 1, true);
    Q_UNUSED(rowCount);
    const QStringList fields = rpt->fieldNames();
    if (counter && style == QLatin1String("Style-8")) {
        // Packs and pieces each told (a carton and three is not a carton and
        // thirty), and the pieces at the rate that gives what was charged.
        const int unit = int(fields.indexOf(QStringLiteral("UnitTitle")));
        const int qty = int(fields.indexOf(QStringLiteral("Quantity"))), rate = int(fields.indexOf(QStringLiteral("UnitRate")));
        QStringList shown;
        for (int r = 0; r < rpt->rowCount(); ++r)
            shown << rpt->value(r, unit).toString() + QLatin1Char(' ') +
                         DocumentRules::plainNumber(Money::fromVariant(rpt->value(r, qty))
                                                        .times(Money::fromVariant(rpt->value(r, rate)))
                                                        .rounded(2));
        QCOMPARE(shown, QStringList({"1 - 3 362.5", "1 - 30 1015"}));
    }
    if (style == QLatin1String("Style-6") && counter) {
        // The slip's rate is the rate charged.
        QCOMPARE(Money::fromVariant(rpt->value(0, 8)), m("24.1667"));
    }
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
}

void tst_SalesReturnWindows::openedByTheReturnCommand_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("window");
    QTest::newRow("0") << 0 << "frm_SalesReturnStyle1";
    QTest::newRow("1") << 1 << "frm_SalesReturnStyleB";
}

void tst_SalesReturnWindows::openedByTheReturnCommand()
{
    QFETCH(int, setting);
    QFETCH(QString, window);
    AppConfig::mutableValues().DefaultSReturnVoucher = qint16(setting);
    const QString name = CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuInv_SRVoucher")), AppConfig::values());
    QCOMPARE(name, window);
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), window.toLatin1());
}

void tst_SalesReturnWindows::boxesInTheirColour_data()
{
    QTest::addColumn<bool>("counter");
    QTest::addColumn<QString>("lineBox");
    QTest::addColumn<bool>("green");
    QTest::newRow("simple return") << false << "txt_Quantity" << true;
    QTest::newRow("counter-style return") << true << "txt_PackQty" << false;
}

void tst_SalesReturnWindows::boxesInTheirColour()
{
    QFETCH(bool, counter);
    QFETCH(QString, lineBox);
    QFETCH(bool, green);
    auto w = openScreen(counter);
    QVERIFY(w);
    w->cmd_New->click();
    const QColor lightGreen(192, 255, 192);
    for (QLineEdit *b : {w->txt_ProductCode, w->lineBox(lineBox), w->txt_Expense, w->txt_SpecicalDisc, w->txt_CashPaid}) {
        QVERIFY(b);
        QCOMPARE(b->palette().color(QPalette::Active, QPalette::Base) == lightGreen, green);
    }
    // The figures the screen works out stand in the same colour.
    QCOMPARE(w->txt_NetAmount->palette().color(QPalette::Disabled, QPalette::Base) == lightGreen, green);
    // The simple return's header boxes, lists, grid and print-style box too, open or closed.
    for (QWidget *b : std::initializer_list<QWidget *>{w->txt_Remarks, w->txt_PartyCode, w->dbc_Party, w->dbc_Product, w->Grid,
                                                        w->cbo_PrintStyle}) {
        QVERIFY(b);
        QCOMPARE(b->palette().color(QPalette::Active, QPalette::Base) == lightGreen, green);
        QCOMPARE(b->palette().color(QPalette::Disabled, QPalette::Base) == lightGreen, green);
    }
}

void tst_SalesReturnWindows::aSecondLineOfAProductIsAskedOnlyWhereTheSettingsForbidIt_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("asked while the settings forbid it") << false;
    QTest::newRow("taken unasked where they allow it") << true;
}

// The same carton brought back on a second line: the counter asks first,
// unless the settings let a product stand twice on a voucher.
void tst_SalesReturnWindows::aSecondLineOfAProductIsAskedOnlyWhereTheSettingsForbidIt()
{
    QFETCH(bool, allowed);
    AppConfig::mutableValues().AllowDuplicateInSystemVouchers = allowed;
    auto w = openScreen(true);
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(focus(), w->txt_ProductCode);
    for (int line = 0; line < 2; ++line) {
        if (line == 1 && !allowed) m_messages.answer(QMessageBox::Yes);
        type("100000000031");
        enter();
        type("1");
        enter();
        enter();
        enter();
    }
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')).contains(QStringLiteral("Do You Want To Add This Product Again...")),
             !allowed);
    AppConfig::mutableValues().AllowDuplicateInSystemVouchers = false;
}

QTEST_MAIN(tst_SalesReturnWindows)
#include "tst_SalesReturnWindows.moc"
