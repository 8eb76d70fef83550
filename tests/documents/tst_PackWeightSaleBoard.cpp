// The wholesale counter's board driven as its clerk drives it: sales in
// packs, loose pieces and by weight to a customer on account and to the
// walk-in customer, saved, edited and deleted by keys, with their stock and
// vouchers; the walk-in customer's sales alone wait for the day's closing;
// the customer's balance read however the customer was chosen and kept with
// the sale; the customer's number pricing the lines; every print style.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard6.h"
#include "ledger/Cls_Sales2.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/frm_ReportViewer.h"
#include "platform/report/ReportView.h"

#include "tests/reportlib/ReportFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }
Money amount(const char *sql, const QVariantList &p = {}) { return Money::fromVariant(db().scalar(QString::fromLatin1(sql), p)); }

using PostingBooks::balanced;

QLineEdit *box(DocumentEntryScreen *w, const char *control) { return w->lineBox(QString::fromLatin1(control)); }

} // namespace

class tst_PackWeightSaleBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void salesOnAccountAndAcrossTheCounterByKeyboard();
    void lineChecksAndTheCustomersNumber();
    void updateWithoutTheRightToAddSavesNoNewSale();
    void anEarlierDaysSaleIsEditedOnlyAsTheSettingsAllow_data();
    void anEarlierDaysSaleIsEditedOnlyAsTheSettingsAllow();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void previewOpensAtTheBoardsZoom();
    void openedByTheNetCashSaleCommand();
    void cashierSignsOnInTheTitleStrip();

private:
    // Types a product's line: its code, the rate of a kilogram (empty: none), packs and loose pieces.
    void typeLine(DocumentEntryScreen *w, const char *code, const char *rateKg, const char *packs, const char *loose);

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_rice = 0, m_chicken = 0, m_sugar = 0, m_customer = 0;
};

void tst_PackWeightSaleBoard::initTestCase()
{
    AppWindows::registerAll();
    ScreenPrints::printToFiles();
}

void tst_PackWeightSaleBoard::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        // A bag of twelve sold by the bag and the piece; a crate of one by
        // its kilograms; a pack of six that is never sold loose.
        m_rice = SaleBooks::product("300000000017", "RICE SELLA BAG", {"100", "8", "120", "10.5"}, "12");
        m_chicken = SaleBooks::product("300000000024", "CHICKEN CRATE", {"380", "380", "400", "400"}, "1");
        m_sugar = SaleBooks::product("300000000031", "SUGAR PACK", {"130", "0", "150", "0"}, "6");
        db().exec("UPDATE gen_ProductsInfo SET Weight = 2.5 WHERE ProductID = ?", {m_chicken});
        SaleBooks::opening(m_rice, "120");
        m_customer = SaleBooks::customer();
        giveRights(QLatin1Char('Q'));
    });
}

void tst_PackWeightSaleBoard::typeLine(DocumentEntryScreen *w, const char *code, const char *rateKg, const char *packs,
                                       const char *loose)
{
    QCOMPARE(focus(), w->txt_ProductCode);
    type(QString::fromLatin1(code));
    enter();
    QCOMPARE(focus(), box(w, "txt_RateKg"));
    type(QString::fromLatin1(rateKg));
    enter();
    QCOMPARE(focus(), box(w, "txt_PackQty"));
    type(QString::fromLatin1(packs));
    enter();
    type(QString::fromLatin1(loose));
    enter();
    QCOMPARE(focus(), box(w, "txt_PackRate"));
    enter();   // the amount is not typed here: the line joins the grid
}

void tst_PackWeightSaleBoard::salesOnAccountAndAcrossTheCounterByKeyboard()
{
    // The day's closing posts the walk-in customer's sales; the others post as they are saved.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    auto w = open<frm_SalesBoard6>();
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" NET CASH SALE (6)"));
    QCOMPARE(w->cbo_PrintStyle->count(), 9);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 1"));
    // The walk-in customer stands chosen; the clerk names the customer on account by his code.
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    QCOMPARE(focus(), w->dbc_Party);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->txt_PartyCode);
    retype(QStringLiteral("120002"));
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY HOSPITAL"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("0"));
    enter();
    QCOMPARE(focus(), w->txt_ArmyNo);
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    enter();
    enter();

    // Two bags and five pieces at 120 a bag and 10.50 a piece.
    typeLine(w.get(), "300000000017", "", "2", "5");
    QCOMPARE(w->lines()->rowCount(), 1);
    // A crate of 2.5 kg at 180.40 a kilogram.
    QCOMPARE(focus(), w->txt_ProductCode);
    type("300000000024");
    QCOMPARE(box(w.get(), "txt_Weight")->text(), QStringLiteral("2.5"));
    enter();
    type("180.4");
    QCOMPARE(box(w.get(), "txt_PackRate")->text(), QStringLiteral("451"));
    enter();
    type("1");
    enter();
    enter();
    enter();
    // Sugar has no price of a piece: three whole packs are sold at the pack's.
    typeLine(w.get(), "300000000031", "", "3", "");
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->lines()->rowCount(), 3);
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("3"));
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("1193.5"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("1193.5"));
    // On account the cash is what was paid, not the bill.
    QCOMPARE(w->txt_CashPaid->text(), QString());
    w->txt_CashPaid->setFocus();
    type("200");
    screenshot(w.get(), QStringLiteral("frm_SalesBoard6-new"));
    w->resize(1920, 1080);
    screenshot(w.get(), QStringLiteral("frm_SalesBoard6-new-1920"));
    w->resize(1366, 768);
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // The next customer is ready at once: the walk-in customer again.
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));

    const qint64 onAccount = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 1").toLongLong();
    QCOMPARE(rows("SELECT PartyID FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), int(m_customer));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), 0);
    QCOMPARE(amount("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), m("200"));
    QCOMPARE(amount("SELECT PrvBalance FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), Money());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND ArmyNo IS NULL AND CustomerName = 'Dear Customer'",
                  {onAccount}), 1);
    // Each line as sold: pieces in all, the piece's and the pack's rates, what
    // a piece was charged (292.50 over 29) and cost, as the quantity counts pieces.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ? AND Quantity = 29"
                  " AND UnitRate = 10.5 AND Amount = 292.5 AND PackQty = 2 AND LoseQty = 5 AND PackRate = 120"
                  " AND RateChoice = 'C' AND DiscRate = 10.0862 AND CostRate = 8", {onAccount, m_rice}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ? AND Quantity = 1"
                  " AND Weight = 2.5 AND RateKg = 180.4 AND PackRate = 451 AND Amount = 451", {onAccount, m_chicken}), 1);
    // A product that prices no piece: the pack's prices shared among its six.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ? AND Quantity = 18"
                  " AND UnitRate = 0 AND Amount = 450 AND DiscRate = 25 AND CostRate = 21.6667", {onAccount, m_sugar}), 1);
    // One stock row out a line, in pieces, at the cost and the amount of the line.
    QCOMPARE(SaleBooks::stock(m_rice), m("91"));
    QCOMPARE(SaleBooks::stock(m_chicken), m("-1"));
    QCOMPARE(SaleBooks::stock(m_sugar), m("-18"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES' AND ProductID = ?"
                  " AND UnitCost = 8 AND OutAmount = 292.5", {onAccount, m_rice}), 1);
    // Posted at the save although the counter's sales wait for the closing.
    const qint64 sv = PostingBooks::accountVoucher(onAccount);
    QVERIFY(sv != 0);
    QVERIFY2(balanced(PostingBooks::lines(sv)), qPrintable(PostingBooks::lines(sv).join(QLatin1Char('|'))));
    QVERIFY(!PostingBooks::lines(sv).filter(QStringLiteral("120002 Dr 1193.5000")).isEmpty());
    QVERIFY(!PostingBooks::lines(PostingBooks::cashVoucher(onAccount)).filter(QStringLiteral("120002 Cr 200.0000")).isEmpty());

    // Across the counter: a bag to the walk-in customer, the cash following the bill.
    QCOMPARE(focus(), w->dbc_Party);
    w->txt_ProductCode->setFocus();
    typeLine(w.get(), "300000000017", "", "1", "");
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("120"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("120"));
    w->txt_CashPaid->setFocus();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 acrossCounter = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 2").toLongLong();
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {acrossCounter}), 1);
    QCOMPARE(PostingBooks::accountVoucher(acrossCounter), qint64(0));

    // The customer chosen by his code shows what he owes now, and the sale keeps it.
    QCOMPARE(w->mode(), DocumentMode::New);
    w->txt_PartyCode->setFocus();
    retype(QStringLiteral("120002"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("993.5"));
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    // The board shows the sale it saved last, and that sale's customer's balance.
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, acrossCounter);
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    w->cmd_Previous->click();
    QCOMPARE(w->navigator().CurrentKey, onAccount);
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("993.5"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard6-browse"));

    // Edit: the sugar pulled back by the keyboard is not lost by a save; four packs now.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(2, 2));   // by title: chicken, rice, sugar
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(box(w.get(), "txt_PackQty")->text(), QStringLiteral("3"));
    w->cmd_New->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("First Add or Clear the above entry...."));
    QCOMPARE(w->mode(), DocumentMode::Edit);
    box(w.get(), "txt_PackQty")->setFocus();
    retype(QStringLiteral("4"));
    QCOMPARE(box(w.get(), "txt_Amount")->text(), QStringLiteral("600"));
    enter();
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 3);
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), 1);
    QCOMPARE(SaleBooks::stock(m_sugar), m("-24"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {onAccount}), 3);
    QCOMPARE(amount("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), m("1343.5"));
    // The balance taken at the sale stays the sale's.
    QCOMPARE(amount("SELECT PrvBalance FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), Money());
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::accountVoucher(onAccount))));
    QVERIFY(!PostingBooks::lines(PostingBooks::accountVoucher(onAccount)).filter(QStringLiteral("120002 Dr 1343.5000")).isEmpty());

    // A second sale on account keeps what he owed before it.
    QCOMPARE(w->mode(), DocumentMode::New);
    w->txt_PartyCode->setFocus();
    retype(QStringLiteral("120002"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("1143.5"));
    w->txt_ProductCode->setFocus();
    typeLine(w.get(), "300000000017", "", "1", "");
    w->cmd_New->click();
    const qint64 second = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 3").toLongLong();
    QCOMPARE(amount("SELECT PrvBalance FROM data_SalesInfo WHERE SalesID = ?", {second}), m("1143.5"));

    // Delete the first: its lines, stock rows and vouchers go.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->click();
    QVERIFY(w->showKey(onAccount));
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Delete->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {onAccount}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {onAccount}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {onAccount}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?", {sv}), 0);

    // The day's closing posts the walk-in customer's sale, and only it.
    Cls_Sales2 day;
    QVERIFY(PostingBooks::save([&] { return day.Add_SalesAccountVoucher(AppConfig::values().WorkingDate); }));
    const qint64 closing = PostingBooks::accountVoucher(acrossCounter);
    QVERIFY(closing != 0);
    QVERIFY(balanced(PostingBooks::lines(closing)));
    QVERIFY(!PostingBooks::lines(closing).filter(QStringLiteral("120001 Dr 120.0000")).isEmpty());
    QVERIFY(PostingBooks::accountVoucher(second) != closing);
}

void tst_PackWeightSaleBoard::lineChecksAndTheCustomersNumber()
{
    auto w = open<frm_SalesBoard6>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    // Loose pieces of what has no price of a piece are refused, and the line stays.
    typeLine(w.get(), "300000000031", "", "1", "2");
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Rate is Missing"));
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(focus(), box(w.get(), "txt_LoseQty"));
    QCOMPARE(box(w.get(), "txt_Quantity")->text(), QStringLiteral("8"));
    // Nothing sold: refused before the rates.
    w->cmd_ClearEntry->click();
    w->txt_ProductCode->setFocus();
    typeLine(w.get(), "300000000017", "", "", "");
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Quantity is Missing"));
    QCOMPARE(focus(), box(w.get(), "txt_PackQty"));
    w->cmd_ClearEntry->click();

    // The shop's own number prices at its level: the level's cost goes with the
    // line, the bill charges the pack's and the piece's sale prices, and the
    // line keeps what a piece was charged (130.50 over 13).
    w->txt_ArmyNo->setFocus();
    type("123456");
    enter();
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-6"));
    w->txt_ProductCode->setFocus();
    typeLine(w.get(), "300000000017", "", "1", "1");
    QCOMPARE(w->lines()->rowCount(), 1);
    const DocumentLine l = w->lines()->line(0).line;
    QCOMPARE(l.RateChoice, QStringLiteral("P"));
    QCOMPARE(l.DiscRate, m("10.0385"));
    QCOMPARE(l.CostRate, m("8"));
    QCOMPARE(l.Amount, m("130.5"));
    // Another number would price the bill anew: asked first, No keeps the lines.
    m_messages.answer(QMessageBox::No);
    w->txt_ArmyNo->setFocus();
    QTest::keyClick(focus(), Qt::Key_End);
    type("7");
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_ArmyNo->text(), QStringLiteral("123456"));
    m_messages.answer(QMessageBox::Yes);
    type("7");
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("0"));
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-7"));

    // An amount typed where the settings allow it gives the rates back.
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->click();
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    type("300000000017");
    enter();
    enter();
    enter();
    type("3");   // three loose pieces
    enter();
    QCOMPARE(focus(), box(w.get(), "txt_PackRate"));
    enter();
    QCOMPARE(focus(), box(w.get(), "txt_Amount"));
    retype(QStringLiteral("100"));
    QCOMPARE(box(w.get(), "txt_PackRate")->text(), QStringLiteral("400"));
    QCOMPARE(box(w.get(), "txt_LoseRate")->text(), QStringLiteral("33.3333"));
    QCOMPARE(box(w.get(), "txt_Quantity")->text(), QStringLiteral("3"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("100"));
}

void tst_PackWeightSaleBoard::updateWithoutTheRightToAddSavesNoNewSale()
{
    giveRights(QLatin1Char('J'));   // EDIT and PRINT, not ADD NEW
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"120", "0", "120", "0", "120"}, 1, 1);
    PostingBooks::line(sale, m_rice, "12", "10");
    db().exec("UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 0, PackRate = 120, Amount = 120 WHERE SalesID = ?", {sale});
    auto w = open<frm_SalesBoard6>();
    QVERIFY(w);
    QVERIFY(!w->cmd_New->isEnabled());
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(w->cmd_Print->text(), QStringLiteral("Update + &Print"));
    w->cmd_Print->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    // Updated and printed; no new sale is started for a user who may not add one.
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE ModifyDateTime IS NOT NULL"), 1);
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 0);
    w->cmd_Print->click();
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 1);
}

void tst_PackWeightSaleBoard::anEarlierDaysSaleIsEditedOnlyAsTheSettingsAllow_data()
{
    QTest::addColumn<bool>("modifyBackDate");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("changeable");
    QTest::newRow("settings keep earlier days") << false << false << false;
    QTest::newRow("settings allow them") << true << false << true;
    QTest::newRow("allowed, but marked read-only") << true << true << false;
}

void tst_PackWeightSaleBoard::anEarlierDaysSaleIsEditedOnlyAsTheSettingsAllow()
{
    QFETCH(bool, modifyBackDate);
    QFETCH(bool, readOnly);
    QFETCH(bool, changeable);
    AppConfig::mutableValues().ModifyBackDateVouchers = modifyBackDate;
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate.addDays(-1),
                                               {"120", "0", "120", "0", "120"}, 1, 1);
    PostingBooks::line(sale, m_rice, "12", "10");
    db().exec("UPDATE data_SalesInfo SET ReadOnly = ? WHERE SalesID = ?", {readOnly ? 1 : 0, sale});
    auto w = open<frm_SalesBoard6>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, sale);
    QCOMPARE(w->cmd_Edit->isEnabled(), changeable);
    QCOMPARE(w->cmd_Delete->isEnabled(), changeable);
}

void tst_PackWeightSaleBoard::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("rateField");
    QTest::newRow("Style-1") << "Style-1" << "rpt_PV_Style1_Report" << "UnitRate";
    QTest::newRow("Style-2") << "Style-2" << "rpt_PV_Style2_Report" << "UnitRate";
    QTest::newRow("Style-3") << "Style-3" << "rpt_PV_Style1A_Report" << "UnitRate";
    QTest::newRow("Style-4") << "Style-4" << "rpt_PV_Style2A_Report" << "UnitRate";
    QTest::newRow("Style-5") << "Style-5" << "rpt_SaleSlipF" << "UnitRate";
    QTest::newRow("Style-6") << "Style-6" << "rpt_SaleSlipA" << "UnitRate";
    QTest::newRow("Style-7") << "Style-7" << "rpt_SaleSlipB" << "UnitRate";
    QTest::newRow("Style-8") << "Style-8" << "rpt_SV_Style1_Report" << "UnitRate";
    QTest::newRow("Style-9") << "Style-9" << "rpt_SaleSlipG" << "PackRate";
}

void tst_PackWeightSaleBoard::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    QFETCH(QString, templateName);
    QFETCH(QString, rateField);
    // A sale of real shape on account: two bags and five pieces, a crate by weight.
    const qint64 sale = PostingBooks::document("SALES", 1057, AppConfig::values().WorkingDate,
                                               {"743.5", "10", "753.5", "3.5", "500"}, m_customer, 1);
    PostingBooks::line(sale, m_rice, "29", "10.5");
    PostingBooks::line(sale, m_chicken, "1", "400");
    db().exec("UPDATE data_SalesDetail SET PackQty = 2, LoseQty = 5, PackRate = 120, Amount = 292.5, DiscRate = 120,"
              " CostRate = 100, RateChoice = 'C' WHERE SalesID = ? AND ProductID = ?", {sale, m_rice});
    db().exec("UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 0, PackRate = 451, Amount = 451, Weight = 2.5,"
              " RateKg = 180.4, DiscRate = 400, CostRate = 380, RateChoice = 'C' WHERE SalesID = ? AND ProductID = ?",
              {sale, m_chicken});
    db().exec("UPDATE data_SalesInfo SET Remarks = 'SV.No. 1057', EmployeeID = 7, PrvBalance = 1520.75, Received = 500"
              " WHERE SalesID = ?", {sale});
    auto w = open<frm_SalesBoard6>();
    QVERIFY(w);
    QCOMPARE(w->lines()->rowCount(), 2);
    w->cbo_PrintStyle->setCurrentText(style);
    DocumentPrinting::Request req;
    req.kind = &w->kind();
    req.style = style;
    req.salesID = sale;
    req.date = w->dtp_Date->value();
    req.partyID = m_customer;
    const ReportPtr rpt = DocumentPrinting::report(req, w.get());
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), templateName);
    QCOMPARE(rpt->title(), QStringLiteral("SALES INVOICE"));
    QCOMPARE(rpt->rowCount(), 2);
    const QStringList fields = rpt->fieldNames();
    const int rate = int(fields.indexOf(rateField));
    QVERIFY2(rate >= 0, qPrintable(fields.join(QLatin1Char(','))));
    // The row of the rice, whichever order the style prints in.
    const int title = int(fields.indexOf(QStringLiteral("ProductTitle")));
    const int rice = rpt->value(0, title).toString() == QLatin1String("RICE SELLA BAG") ? 0 : 1;
    if (style == QLatin1String("Style-9")) {
        // The slip counts pieces too: its rate is a piece's as charged, beside the balance.
        QCOMPARE(Money::fromVariant(rpt->value(rice, rate)), m("10.0862"));
        QCOMPARE(Money::fromVariant(rpt->value(rice, int(fields.indexOf(QStringLiteral("PrvBalance"))))), m("1520.75"));
    } else if (style == QLatin1String("Style-8")) {
        // How it was sold reads whole beside the pieces it came to.
        QCOMPARE(rpt->value(rice, int(fields.indexOf(QStringLiteral("UnitTitle")))).toString(), QStringLiteral("2 + 5"));
        QCOMPARE(Money::fromVariant(rpt->value(rice, int(fields.indexOf(QStringLiteral("Quantity"))))), m("29"));
        QCOMPARE(Money::fromVariant(rpt->value(rice, rate)), m("10.0862"));
    } else {
        // A piece at what it was charged: 29 pieces come to the line's 292.50.
        QCOMPARE(Money::fromVariant(rpt->value(rice, rate)), m("10.0862"));
    }
    // No previous balance is added to the bill by the invoice's fourth formula.
    QCOMPARE(rpt->formula(4).toString(), style == QLatin1String("Style-2") || style == QLatin1String("Style-5")
                                             ? QStringLiteral("0") : QString());
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
}

// Print without Auto Print shows the sale in a viewer, on a wide screen at
// this board's 120 per cent.
void tst_PackWeightSaleBoard::previewOpensAtTheBoardsZoom()
{
    const qint64 sale = PostingBooks::document("SALES", 1058, AppConfig::values().WorkingDate,
                                               {"292.5", "0", "292.5", "0", "292.5"}, m_customer, 1);
    PostingBooks::line(sale, m_rice, "29", "10.0862");
    auto w = open<frm_SalesBoard6>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, sale);
    w->chk_AutoPrint->setChecked(false);
    const QString folder = ScreenPrints::printToFiles();
    DocumentPrinting::setPdfFolder(QString());
    w->PrintDocument();
    DocumentPrinting::setPdfFolder(folder);
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    frm_ReportViewer *viewer = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(top)) viewer = v;
    QVERIFY(viewer);
    std::unique_ptr<frm_ReportViewer> closing(viewer);
    QCOMPARE(viewer->CRViewer->zoom(), ReportRun::previewZoom(120));
}

void tst_PackWeightSaleBoard::openedByTheNetCashSaleCommand()
{
    AppConfig::mutableValues().DefaultNetSalesVoucher = QStringLiteral("Style-6");
    const QString name = CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuNetCashSale")), AppConfig::values());
    QCOMPARE(name, QStringLiteral("frm_SalesBoard6"));
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), "frm_SalesBoard6");
}

void tst_PackWeightSaleBoard::cashierSignsOnInTheTitleStrip()
{
    auto w = open<frm_SalesBoard6>();
    QVERIFY(w);
    w->resize(1366, 768);
    QVERIFY(Waits::until([&w] { return w->width() == 1366; }, "the board to take the screen's width"));
    QVERIFY(w->txt_CashierName);
    const auto at = [&w](QWidget *c) { return QRect(c->mapTo(w.get(), QPoint()), c->size()); };
    // Right of the heading, above the header; nothing of it is left in the status bar.
    const QRect heading = at(w->lbl_Caption), cashier = at(w->txt_CashierName);
    QVERIFY2(cashier.left() > heading.right(), qPrintable(QStringLiteral("%1 %2").arg(cashier.left()).arg(heading.right())));
    QVERIFY(cashier.right() <= w->width());
    QVERIFY(cashier.bottom() < at(w->dbc_Session).top());
    QVERIFY(!w->stb_Message->isAncestorOf(w->txt_CashierName));
    for (QLabel *l : w->stb_Message->findChildren<QLabel *>()) QVERIFY(l->text() != QLatin1String("Cashier Name"));
    // "Cashier Name" stands over its box; the heading stays in the middle of the window.
    QLabel *caption = nullptr;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->buddy() == w->txt_CashierName) caption = l;
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Cashier Name"));
    QVERIFY(at(caption).bottom() <= cashier.top());
    QVERIFY(qAbs(heading.center().x() - w->width() / 2) < 40);
    screenshot(w.get(), QStringLiteral("frm_SalesBoard6-title"));

    // The name is typed in any mode and stays from one sale to the next; Tab reaches it last.
    QTRY_COMPARE(focus(), w->cmd_New);
    w->cmd_Close->setFocus();
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->txt_CashierName);
    type("ASIF");
    w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_CashierName->text(), QStringLiteral("ASIF"));
    QVERIFY(w->txt_CashierName->isEnabled());
}

QTEST_MAIN(tst_PackWeightSaleBoard)
#include "tst_PackWeightSaleBoard.moc"
