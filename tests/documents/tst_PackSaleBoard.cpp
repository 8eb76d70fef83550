// The counter sale board in packs and loose pieces driven as the cashier
// drives it: a sale of cartons and loose pieces typed by keys alone, to the
// walk-in customer and to a customer on account, into stock and vouchers,
// edited and deleted; the day's closing that posts only the walk-in
// customer's held-back sales; the customer's balance before and after the
// bill; the lines a new reference or a line taken out would lose; the rights
// on Update + Print; every print style; the net cash sale command; the
// pack rate that leads on to the amount where the amount is typed; the stock
// beside the product counted as each screen's lines count it.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/DocumentRules.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard5.h"
#include "documents/windows/frm_SalesBoard6.h"
#include "ledger/Cls_Sales2.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"

#include "tests/reportlib/PrintedFigures.h"
#include "tests/reportlib/ReportFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

using PostingBooks::balanced;

QLineEdit *box(DocumentEntryScreen *w, const char *control) { return w->lineBox(QString::fromLatin1(control)); }

// One line by keys from the product code: packs, loose pieces, the pack rate it brings, then Add.
void typeLine(const char *code, const char *packs, const char *loose)
{
    type(QString::fromLatin1(code));
    enter();
    type(QString::fromLatin1(packs));
    enter();
    type(QString::fromLatin1(loose));
    enter();
    enter();   // the pack rate as the product brings it; the next stop is Add
    enter();
}

} // namespace

class tst_PackSaleBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void saleByKeyboard_data();
    void saleByKeyboard();
    void heldBackSaleFollowsItsParty();
    void cashReceivedIsNeverAboveTheBill_data();
    void cashReceivedIsNeverAboveTheBill();
    void balanceOfTheChosenParty();
    void linesAreNeverLostUnasked();
    void updatePrintIsNoInsertWithoutAddNew();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void openedByTheNetCashSaleCommand();
    void packRateLeadsToTheAmount_data();
    void packRateLeadsToTheAmount();
    void stockBesideTheProductCountsAsTheLinesDo_data();
    void stockBesideTheProductCountsAsTheLinesDo();

private:
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_biscuit = 0, m_tea = 0, m_customer = 0;
};

void tst_PackSaleBoard::initTestCase()
{
    AppWindows::registerAll();
    ScreenPrints::printToFiles();
}

void tst_PackSaleBoard::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        // A carton of twelve biscuits at 120, a box of six teas at 150 whose
        // loose price was never set: the tea goes in whole boxes.
        m_biscuit = SaleBooks::product("300000000017", "BISCUIT CARTON", {"96", "8", "120", "10"}, "12");
        m_tea = SaleBooks::product("300000000024", "TEA BOX", {"120", "20", "150", "0"}, "6");
        SaleBooks::opening(m_biscuit, "100");
        SaleBooks::opening(m_tea, "60");
        m_customer = SaleBooks::customer();
        giveRights(QLatin1Char('Q'));
    });
}

void tst_PackSaleBoard::saleByKeyboard_data()
{
    QTest::addColumn<bool>("onAccount");
    QTest::addColumn<bool>("deferred");
    QTest::newRow("walk-in customer") << false << false;
    QTest::newRow("customer on account") << true << false;
    QTest::newRow("walk-in customer, held for the closing") << false << true;
    QTest::newRow("customer on account, posted though the closing holds sales") << true << true;
}

void tst_PackSaleBoard::saleByKeyboard()
{
    QFETCH(bool, onAccount);
    QFETCH(bool, deferred);
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = deferred;
    auto w = open<frm_SalesBoard5>();
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" NET CASH SALE (5)"));
    QCOMPARE(w->cbo_PrintStyle->count(), 9);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 1"));
    // The walk-in customer is preset; the cashier starts on the products.
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    QVERIFY(w->txt_PartyCode->isEnabled());
    QCOMPARE(focus(), w->txt_ProductCode);
    if (onAccount) {
        w->txt_PartyCode->setFocus();
        retype(QStringLiteral("120002"));
        QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY HOSPITAL"));
        // The customer's number follows the party.
        enter();
        QCOMPARE(focus(), w->txt_ArmyNo);
        w->txt_ProductCode->setFocus();
    }

    // Two cartons and five biscuits at 120 a carton, so 10 a biscuit.
    type("300000000017");
    QCOMPARE(box(w.get(), "txt_PSize")->text(), QStringLiteral("12"));
    QCOMPARE(box(w.get(), "txt_PackRate")->text(), QStringLiteral("120"));
    enter();
    QCOMPARE(focus(), box(w.get(), "txt_PackQty"));
    type("2");
    enter();
    type("5");
    QCOMPARE(box(w.get(), "txt_Quantity")->text(), QStringLiteral("29"));
    QCOMPARE(box(w.get(), "txt_LoseRate")->text(), QStringLiteral("10"));
    QCOMPARE(box(w.get(), "txt_Amount")->text(), QStringLiteral("290"));
    enter();
    QCOMPARE(focus(), box(w.get(), "txt_PackRate"));
    enter();
    QCOMPARE(focus(), w->cmd_AddEntry);
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    // Three boxes of tea: whole packs need no loose price.
    typeLine("300000000024", "3", "");
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("740"));
    // Esc from the lines leads to the cash received; the walk-in customer pays the bill.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_CashPaid);
    if (onAccount) type("200");
    QCOMPARE(w->txt_CashPaid->text(), onAccount ? QStringLiteral("200") : QStringLiteral("740"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard5-new"));
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));

    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 1").toLongLong();
    QCOMPARE(rows("SELECT PartyID FROM data_SalesInfo WHERE SalesID = ?", {sale}), onAccount ? int(m_customer) : 1);
    // Paid only when the cash covers the bill.
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {sale}), onAccount ? 0 : 1);
    QCOMPARE(Money::fromVariant(db().scalar("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {sale})),
             onAccount ? m("200") : m("740"));
    QSqlQuery l = db().exec("SELECT PackQty, LoseQty, PackRate, UnitRate, Quantity, Amount, CostRate, RateChoice"
                            " FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?", {sale, m_biscuit});
    QVERIFY(l.next());
    QStringList stored;
    for (int i = 0; i < 7; ++i) stored << DocumentRules::plainNumber(Money::fromVariant(l.value(i)));
    stored << l.value(7).toString().trimmed();
    QCOMPARE(stored.join(QLatin1Char(' ')), QStringLiteral("2 5 120 10 29 290 8 C"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {sale}), 2);
    QCOMPARE(Money::fromVariant(db().scalar("SELECT OutAmount FROM data_StockInfo WHERE VoucherID = ? AND ProductID = ?",
                                            {sale, m_biscuit})),
             m("290"));
    QCOMPARE(SaleBooks::stock(m_biscuit), m("71"));
    QCOMPARE(SaleBooks::stock(m_tea), m("42"));
    // Held back only when the walk-in customer's sales wait for the closing.
    const bool heldBack = deferred && !onAccount;
    QCOMPARE(PostingBooks::accountVoucher(sale) == 0, heldBack);
    if (heldBack) {
        Cls_Sales2 day;
        QVERIFY(PostingBooks::save([&] { return day.Add_SalesAccountVoucher(AppConfig::values().WorkingDate); }));
    }
    const qint64 account = PostingBooks::accountVoucher(sale);
    QVERIFY(account > 0);
    QVERIFY2(balanced(PostingBooks::lines(account)), qPrintable(PostingBooks::lines(account).join(QLatin1Char('|'))));
    if (!heldBack) {
        const QString party = onAccount ? QStringLiteral("120002") : QStringLiteral("120001");
        QVERIFY(PostingBooks::lines(account).contains(party + QStringLiteral(" Dr 740.0000 SV.No. 1")));
        QVERIFY(balanced(PostingBooks::lines(PostingBooks::cashVoucher(sale))));
    }

    // Back to the sale saved, then Edit: the tea taken out by the keyboard, four boxes now.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->click();
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, sale);
    QCOMPARE(w->Grid->model()->index(0, 5).data().toString(), QStringLiteral("12"));
    QCOMPARE(w->Grid->model()->index(0, 7).data().toString(), QStringLiteral("5"));
    QCOMPARE(focus(), w->cmd_New);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->cmd_Edit);
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(1, 2));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), box(w.get(), "txt_PackQty"));
    retype(QStringLiteral("4"));
    QCOMPARE(box(w.get(), "txt_Amount")->text(), QStringLiteral("600"));
    enter();
    enter();
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("890"));
    m_messages.clear();
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_CashPaid);
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {sale}), 1);
    QCOMPARE(SaleBooks::stock(m_tea), m("36"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {sale}), 2);
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::accountVoucher(sale))));
    if (!heldBack) {
        const QString party = onAccount ? QStringLiteral("120002") : QStringLiteral("120001");
        QVERIFY(PostingBooks::lines(PostingBooks::accountVoucher(sale)).contains(party + QStringLiteral(" Dr 890.0000 SV.No. 1")));
    }

    // Delete: the sale, its stock and its vouchers go.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->click();
    QCOMPARE(focus(), w->cmd_New);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->cmd_Delete);
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'SALES'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM VoucherDetails"), 0);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
}

void tst_PackSaleBoard::cashReceivedIsNeverAboveTheBill_data()
{
    QTest::addColumn<bool>("onAccount");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("received");
    QTest::newRow("walk-in customer, 800 on a bill of 740") << false << "800" << "740";
    QTest::newRow("walk-in customer, 500 on a bill of 740") << false << "500" << "500";
    QTest::newRow("customer on account, 800 on a bill of 740") << true << "800" << "740";
    QTest::newRow("customer on account, 500 on a bill of 740") << true << "500" << "500";
}

void tst_PackSaleBoard::cashReceivedIsNeverAboveTheBill()
{
    // The cash received is what the bill takes: typed above the Net Bill it
    // is cut back to the bill, the caret at its end; below it, it stays as
    // typed, whoever the customer, and is kept so.
    QFETCH(bool, onAccount);
    QFETCH(QString, typed);
    QFETCH(QString, received);
    auto w = open<frm_SalesBoard5>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    if (onAccount) {
        w->txt_PartyCode->setFocus();
        retype(QStringLiteral("120002"));
        QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY HOSPITAL"));
        w->txt_ProductCode->setFocus();
    }
    typeLine("300000000017", "2", "5");
    typeLine("300000000024", "3", "");
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("740"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_CashPaid);
    type(typed);
    QCOMPARE(w->txt_CashPaid->text(), received);
    QCOMPARE(w->txt_CashPaid->cursorPosition(), int(received.size()));
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(Money::fromVariant(db().scalar("SELECT CashReceived FROM data_SalesInfo WHERE SalesVNo = 1")), Money::parse(received));
}

void tst_PackSaleBoard::heldBackSaleFollowsItsParty()
{
    // A walk-in sale waiting for the closing, then put on a customer's
    // account: the closing would never post it, so the update does; back on
    // the walk-in customer, its own vouchers are kept in step.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    DocumentRecords board(DocumentKind::packLooseSaleBoard());
    DocumentDraft e(board.kind());
    e.sessionID = 1;
    e.businessUnitID = 1;
    e.partyID = 1;
    e.date = AppConfig::values().WorkingDate;
    e.number = DocumentRules::DocumentNumber::of(1);
    e.remarks = QStringLiteral("SV.No. 1");
    ShownLine line;
    line.line.ProductID = m_biscuit;
    line.line.PackQty = m("2");
    line.line.LoseQty = m("5");
    line.line.PackRate = m("120");
    line.line.UnitRate = m("10");
    line.line.Quantity = m("29");
    line.line.Amount = m("290");
    line.line.CostRate = m("8");
    e.lines = {line};
    e.cash = m("290");
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QCOMPARE(PostingBooks::accountVoucher(o.salesID), qint64(0));
    e.partyID = m_customer;
    e.cash = m("100");
    QVERIFY(board.UpdateDocument(o.salesID, e, 7).ok);
    const qint64 sv = PostingBooks::accountVoucher(o.salesID);
    QVERIFY(sv > 0);
    QVERIFY(PostingBooks::lines(sv).contains(QStringLiteral("120002 Dr 290.0000 SV.No. 1")));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 0);
    e.partyID = 1;
    e.cash = m("290");
    QVERIFY(board.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(PostingBooks::accountVoucher(o.salesID), sv);
    QVERIFY(PostingBooks::lines(sv).contains(QStringLiteral("120001 Dr 290.0000 SV.No. 1")));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 1);
}

void tst_PackSaleBoard::balanceOfTheChosenParty()
{
    // The customer owes 540 from an earlier bill of 740 with 200 paid.
    const qint64 earlier = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate,
                                                  {"740", "0", "740", "0", "200"}, m_customer, 1);
    PostingBooks::line(earlier, m_tea, "30", "25");
    DocumentSaver poster(DocumentSaver::counterSale());
    QVERIFY(PostingBooks::save([&] { return poster.repost(earlier).ok; }));
    auto w = open<frm_SalesBoard5>();
    QVERIFY(w);
    // The sale shown names the customer, but says nothing of today's balance:
    // both labels stay blank until the clerk works on a bill.
    QCOMPARE(w->lbl_BalanceP->text(), QString());
    QCOMPARE(w->lbl_Balance->text(), QString());
    w->cmd_New->click();
    QCOMPARE(w->lbl_BalanceP->text(), QStringLiteral("0"));
    w->txt_PartyCode->setFocus();
    retype(QStringLiteral("120002"));
    QCOMPARE(w->lbl_BalanceP->text(), QStringLiteral("540"));
    w->txt_ProductCode->setFocus();
    typeLine("300000000017", "1", "");
    // With this bill of 120 the customer will owe 660.
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("120"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("660"));
    // The walk-in customer again, chosen by name: that party's balance.
    w->dbc_Party->setFocus();
    retype(db().scalar("SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = 1").toString());
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    QCOMPARE(w->lbl_BalanceP->text(), QStringLiteral("0"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("120"));
}

void tst_PackSaleBoard::linesAreNeverLostUnasked()
{
    auto w = open<frm_SalesBoard5>();
    QVERIFY(w);
    w->cmd_New->click();
    typeLine("300000000017", "1", "2");
    typeLine("300000000024", "2", "");
    QCOMPARE(w->lines()->rowCount(), 2);
    // A new customer reference would empty the grid: asked first, No keeps the lines.
    m_messages.answer(QMessageBox::No);
    w->txt_ArmyNo->setFocus();
    type("7");
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_ArmyNo->text(), QString());
    // A line taken out and left in the boxes: the save refuses rather than drop it.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 2));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_New->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("First Add or Clear the above entry...."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    w->cmd_AddEntry->click();
    QCOMPARE(w->lines()->rowCount(), 2);
    // Yes empties it, and the totals with it.
    m_messages.answer(QMessageBox::Yes);
    w->txt_ArmyNo->setFocus();
    type("7");
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("0"));
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-7"));
}

void tst_PackSaleBoard::updatePrintIsNoInsertWithoutAddNew()
{
    giveRights(QLatin1Char('J'));   // EDIT and PRINT, no ADD NEW
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"120", "0", "120", "0", "120"}, 1, 1);
    PostingBooks::line(sale, m_biscuit, "12", "10");
    auto w = open<frm_SalesBoard5>();
    QVERIFY(w);
    QVERIFY(!w->cmd_New->isEnabled());
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->cmd_Print->text(), QStringLiteral("Update + &Print"));
    w->cmd_Print->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    // The sale is updated and printed; no new one begins, and none is inserted.
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE ModifyDateTime IS NOT NULL"), 1);
}

void tst_PackSaleBoard::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    for (int i = 1; i <= 9; ++i) QTest::newRow(qPrintable(QStringLiteral("Style-%1").arg(i))) << QStringLiteral("Style-%1").arg(i);
}

void tst_PackSaleBoard::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    // A sale of real shape to the customer on account: cartons and pieces, paisa.
    const qint64 sale = PostingBooks::document("SALES", 1057, AppConfig::values().WorkingDate,
                                               {"740.50", "10.25", "750.75", "0.75", "500"}, m_customer, 1);
    PostingBooks::line(sale, m_biscuit, "29", "10.0172");
    PostingBooks::line(sale, m_tea, "18", "25");
    // The slip of one row a line: the biscuits sold on two lines at one rate.
    if (style == QLatin1String("Style-5")) PostingBooks::line(sale, m_biscuit, "29", "10.0172");
    db().exec("UPDATE data_SalesDetail SET PackQty = 2, LoseQty = 5, PackRate = 120.2, Amount = 290.5, RateChoice = 'C'"
              " WHERE SalesID = ? AND ProductID = ?", {sale, m_biscuit});
    db().exec("UPDATE data_SalesDetail SET PackQty = 3, LoseQty = 0, PackRate = 150, Amount = 450, RateChoice = 'C'"
              " WHERE SalesID = ? AND ProductID = ?", {sale, m_tea});
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'MR. KHAN', ArmyNo = 'A-17', Received = 500 WHERE SalesID = ?", {sale});
    // The customer came into the session owing 1,839.50.
    db().exec("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) SELECT 1, AccountNo, 1839.5 FROM gen_PartiesInfo"
              " WHERE PartyID = ?", {m_customer});
    DocumentSaver poster(DocumentSaver::counterSale());
    QVERIFY(PostingBooks::save([&] { return poster.repost(sale).ok; }));
    auto w = open<frm_SalesBoard5>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
    const auto rowsOf = [sale](PrintStatement statement) {
        const BoundStatement q = statement({sale});
        QSqlQuery r = db().exec(q.sql, q.params);
        QList<QVariantList> out;
        while (r.next()) {
            QVariantList row;
            for (int i = 0; i < r.record().count(); ++i) row << r.value(i);
            out << row;
        }
        return out;
    };
    if (style == QLatin1String("Style-8")) {
        // Two packs and five pieces read as such; the pieces at what each was
        // charged come to the line's amount, as the slip works it out.
        const QList<QVariantList> r = rowsOf(PrintStatements::packsPlusLoose);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).at(6).toString(), QStringLiteral("BISCUIT CARTON (2 + 5)"));
        QCOMPARE(r.at(1).at(6).toString(), QStringLiteral("TEA BOX (3 + 0)"));
        QCOMPARE(Money::fromVariant(r.at(0).at(8)).times(Money::fromVariant(r.at(0).at(9))).rounded(2), m("290.5"));
        QCOMPARE(Money::fromVariant(r.at(1).at(8)).times(Money::fromVariant(r.at(1).at(9))).rounded(2), m("450"));
    } else if (style == QLatin1String("Style-5")) {
        // Every line prints as its own row, in the order of the titles.
        const QList<QVariantList> r = rowsOf(w->kind().printStyle(style).statement);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(0).at(6).toString(), QStringLiteral("BISCUIT CARTON"));
        QCOMPARE(r.at(1).at(6).toString(), QStringLiteral("BISCUIT CARTON"));
        QCOMPARE(Money::fromVariant(r.at(0).at(7)), m("29"));
    } else if (style == QLatin1String("Style-6")) {
        // The price slip prints what each piece was charged.
        const QList<QVariantList> r = rowsOf(PrintStatements::chargedSlip);
        QCOMPARE(Money::fromVariant(r.at(0).at(8)), m("10.0172"));
    } else if (style == QLatin1String("Style-9")) {
        // The customer's day: the bill's two lines carry its debit once, the cash voucher its credit.
        const QList<QVariantList> r = rowsOf(PrintStatements::partyLedgerSlip);
        QCOMPARE(r.size(), 3);
        Money debit, credit;
        for (const QVariantList &row : r) {
            debit += Money::fromVariant(row.at(6));
            credit += Money::fromVariant(row.at(7));
        }
        QCOMPARE(debit, m("750"));
        QCOMPARE(credit, m("500"));
        // The slip opens at what the customer owed before the sale, as the ledger window does.
        DocumentPrinting::Request req;
        req.kind = &w->kind();
        req.style = style;
        req.salesID = sale;
        req.date = AppConfig::values().WorkingDate;
        req.partyID = m_customer;
        const ReportPtr rpt = DocumentPrinting::report(req, w.get());
        QVERIFY(rpt);
        QVERIFY(rpt->formula(4).isNull());
        // Every figure to the paisa: the opening, the day's bill and cash, the balance.
        ReportLayout layout(rpt);
        const LaidOutPage page = layout.page(0);
        QCOMPARE(page.column(QStringLiteral("opening")), QStringList{QStringLiteral("1,839.50 Dr")});
        QCOMPARE(page.column(QStringLiteral("total:Debit")).value(0), QStringLiteral("750.00"));
        QCOMPARE(page.column(QStringLiteral("total:Credit")).value(0), QStringLiteral("500.00"));
        QCOMPARE(page.column(QStringLiteral("Balance")).value(r.size() - 1), QStringLiteral("2,089.50 Dr"));
        const QString paper = PrintedFigures::paperText(w->lastPrintFile());
        QVERIFY2(paper.contains(QStringLiteral("1,839.50 Dr")) && paper.contains(QStringLiteral("2,089.50 Dr")), qPrintable(paper));
    }
}

void tst_PackSaleBoard::openedByTheNetCashSaleCommand()
{
    AppConfig::mutableValues().DefaultNetSalesVoucher = QStringLiteral("Style-5");
    const QString name = CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuNetCashSale")), AppConfig::values());
    QCOMPARE(name, QStringLiteral("frm_SalesBoard5"));
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), "frm_SalesBoard5");
}

void tst_PackSaleBoard::packRateLeadsToTheAmount_data()
{
    QTest::addColumn<bool>("wholesale");     // the board in packs and by weight, else in packs and loose pieces
    QTest::addColumn<bool>("amountTyped");   // AllowAmountChangeInNetSale
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("packRate");   // what Pack Rate holds after the key
    QTest::addColumn<bool>("inAmount");      // the cashier goes on in Amount
    QTest::newRow("loose board, amount typed: a figure") << false << true << "5" << "5" << true;
    QTest::newRow("loose board, amount typed: a point") << false << true << "." << "." << true;
    QTest::newRow("loose board, amount typed: a sign refused") << false << true << "-" << "120" << false;
    QTest::newRow("loose board, amount fixed") << false << false << "5" << "5" << false;
    QTest::newRow("wholesale board, amount typed: a figure") << true << true << "5" << "5" << true;
    QTest::newRow("wholesale board, amount typed: a sign refused") << true << true << "-" << "120" << false;
    QTest::newRow("wholesale board, amount fixed") << true << false << "5" << "5" << false;
}

void tst_PackSaleBoard::packRateLeadsToTheAmount()
{
    QFETCH(bool, wholesale);
    QFETCH(bool, amountTyped);
    QFETCH(QString, key);
    QFETCH(QString, packRate);
    QFETCH(bool, inAmount);
    AppConfig::mutableValues().AllowAmountChangeInNetSale = amountTyped;
    std::unique_ptr<DocumentEntryScreen> w;
    if (wholesale) w = open<frm_SalesBoard6>();
    else w = open<frm_SalesBoard5>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    type("300000000017");
    box(w.get(), "txt_PackQty")->setFocus();
    type("2");
    QLineEdit *rate = box(w.get(), "txt_PackRate");
    QLineEdit *amount = box(w.get(), "txt_Amount");
    rate->setFocus();
    QCOMPARE(rate->text(), QStringLiteral("120"));
    type(key);
    QCOMPARE(rate->text(), packRate);
    QCOMPARE(focus(), static_cast<QWidget *>(inAmount ? amount : rate));
    // The key the pack rate took figured the line as it does without the rule: two packs at 5.
    QCOMPARE(amount->text(), key == QLatin1String("5") ? QStringLiteral("10") : key == QLatin1String(".") ? QStringLiteral("0")
                                                                                                          : QStringLiteral("240"));
    if (!inAmount) return;
    // The cashier goes on with what the line comes to, and Enter adds it.
    retype(QStringLiteral("70"));
    QCOMPARE(rate->text(), QStringLiteral("35"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.Amount, m("70"));
    QCOMPARE(w->lines()->line(0).line.PackRate, m("35"));
}

void tst_PackSaleBoard::stockBesideTheProductCountsAsTheLinesDo_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("stock");
    // A hundred biscuits in cartons of twelve.
    QTest::newRow("pack-and-loose board") << "frm_SalesBoard5" << "8 - 4";
    QTest::newRow("wholesale board") << "frm_SalesBoard6" << "8 - 4";
    QTest::newRow("counter-style return") << "frm_SalesReturnStyleB" << "8 - 4";
    QTest::newRow("purchase in packs") << "frm_PurchaseStyle3" << "8 - 4";
    QTest::newRow("purchase in packs by weight") << "frm_PurchaseStyle4" << "8 - 4";
    // The screens of quantity and rate count the product's own unit.
    QTest::newRow("counter board") << "frm_SalesBoard" << "100";
    QTest::newRow("simple return") << "frm_SalesReturnStyle1" << "100";
}

void tst_PackSaleBoard::stockBesideTheProductCountsAsTheLinesDo()
{
    QFETCH(QString, window);
    QFETCH(QString, stock);
    giveRightsOnKeys({QStringLiteral("mnuNetCashSale"), QStringLiteral("mnuInvPurchase"), QStringLiteral("mnuInv_SRVoucher")},
                     QLatin1Char('Q'));
    std::unique_ptr<QWidget> made(WindowRegistry::instance().create(window));
    auto *w = qobject_cast<DocumentEntryScreen *>(made.get());
    QVERIFY(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    QVERIFY(Waits::active(w));
    QVERIFY(Waits::until([w] { return w->isLoaded(); }, "the board to load"));
    w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::New);
    w->txt_ProductCode->setFocus();
    type("300000000017");
    QCOMPARE(w->lbl_StockQty->text(), stock);
    // Chosen from the list, the same.
    w->cmd_ClearEntry->click();
    w->dbc_Product->setBoundKey(m_biscuit);
    QVERIFY(w->dbc_Product->hasChoice());
    w->dbc_Product->choose(w->dbc_Product->chosenRow());
    QCOMPARE(w->lbl_StockQty->text(), stock);
}

QTEST_MAIN(tst_PackSaleBoard)
#include "tst_PackSaleBoard.moc"
