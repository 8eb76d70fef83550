// The purchase invoices in packs and loose pieces driven as the clerk drives
// them: a supplier's bill typed by keys alone into stock, vouchers and the
// products' prices, edited and deleted; a line taken out of the grid that a
// save will not drop; a refused posting that leaves the books and the prices
// as they were; the discount and the cash held to the bill; every print
// style; the purchase command choosing among the four purchase screens.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_PurchaseStyle3.h"
#include "documents/windows/frm_PurchaseStyle4.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/FormToolkit.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include "tests/reportlib/ReportFixtures.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

std::unique_ptr<DocumentEntryScreen> openScreen(bool byWeight)
{
    if (byWeight) return open<frm_PurchaseStyle4>();
    return open<frm_PurchaseStyle3>();
}

// A purchase screen (or the return in packs) by its window name, loaded.
std::unique_ptr<DocumentEntryScreen> openScreen(const QString &window)
{
    giveRightsOnKeys({QStringLiteral("mnuInvPurchase"), QStringLiteral("mnuInv_PReturnVoucher")}, QLatin1Char('Q'));
    return shown(std::unique_ptr<DocumentEntryScreen>(qobject_cast<DocumentEntryScreen *>(WindowRegistry::instance().create(window))));
}

using PostingBooks::balanced;

} // namespace

class tst_PackPurchaseWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void billInPiecesByKeyboard();
    void billByWeightByKeyboard();
    void refusedPostingLeavesNothing_data();
    void refusedPostingLeavesNothing();
    void discountAndCashKeepToTheBill();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void openedByThePurchaseCommand_data();
    void openedByThePurchaseCommand();
    void entryLineFitsItsWindow_data();
    void entryLineFitsItsWindow();
    void escapeClearsTheLineThenLeadsToTheExpense_data();
    void escapeClearsTheLineThenLeadsToTheExpense();
    void partyCodeReadsAsItsAccountNumber_data();
    void partyCodeReadsAsItsAccountNumber();

private:
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_biscuit = 0, m_tea = 0, m_rice = 0, m_supplier = 0;
};

void tst_PackPurchaseWindows::initTestCase()
{
    AppWindows::registerAll();
    ScreenPrints::printToFiles();
}

void tst_PackPurchaseWindows::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        AppConfig::mutableValues().DefaultPurchasePrintStyle = QStringLiteral("Style-3");
        // A carton of twelve, a box of ten, a sack of 25 kg: each bought and sold by the pack and the piece.
        m_biscuit = SaleBooks::product("100000000017", "BISCUIT CARTON", {"240", "20", "290", "24.5"}, "12");
        m_tea = SaleBooks::product("100000000024", "TEA BOX", {"500", "50", "600", "60"}, "10");
        m_rice = SaleBooks::product("100000000031", "RICE SACK 25KG", {"1000", "1000", "1100", "1100"}, "1");
        db().exec("UPDATE gen_ProductsInfo SET Weight = 25 WHERE ProductID = ?", {m_rice});
        m_supplier = PostingBooks::supplier();
        giveRights(QLatin1Char('Q'));
    });
}

void tst_PackPurchaseWindows::billInPiecesByKeyboard()
{
    auto w = openScreen(false);
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Purchase Invoice (3)"));
    QCOMPARE(w->cbo_PrintStyle->count(), 3);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-3"));
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lineBox(QStringLiteral("txt_PSize"))->text(), QStringLiteral("1"));
    QCOMPARE(focus(), w->txt_PartyCode);
    type("210001");
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY TRADERS"));
    enter();
    QCOMPARE(focus(), w->txt_Remarks);
    enter();
    QCOMPARE(focus(), w->txt_ProductCode);

    // Three cartons and five biscuits at 250 a carton; sold at 300 a carton, so 25 a biscuit.
    type("100000000017");
    QCOMPARE(w->lineBox(QStringLiteral("txt_PSize"))->text(), QStringLiteral("12"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_PackRate"))->text(), QStringLiteral("240"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PackQty")));
    type("3");
    enter();
    type("5");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PackRate")));
    retype(QStringLiteral("250"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_SRateA")));
    retype(QStringLiteral("300"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_QTY"))->text(), QStringLiteral("41"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_LoseRate"))->text(), QStringLiteral("20.8333"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_SRateC"))->text(), QStringLiteral("25"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("854.17"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_SRateC")));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    // A box of tea and four loose packets at the prices it brings; Enter in Pack Rate adds it.
    type("100000000024");
    enter();
    type("1");
    enter();
    type("4");
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->Grid->model()->index(1, 7).data().toString(), QStringLiteral("14"));
    QCOMPARE(w->Grid->model()->index(1, 10).data().toString(), QStringLiteral("700"));
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("1554.17"));
    w->txt_Expense->setFocus();
    type("10");
    enter();
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    type("14.17");
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("1550"));
    // Tab reaches the cash paid as Enter does.
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->txt_CashPaid);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    enter();
    QCOMPARE(focus(), w->txt_CashPaid);
    type("1000");
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle3-new"));
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->lines()->rowCount(), 2);
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle3-browse"));

    // The pieces are in stock at the rate of a piece, the products' prices
    // are the bill's, the vouchers balance, and the bill is not paid.
    const qint64 bill = w->navigator().CurrentKey;
    QCOMPARE(SaleBooks::stock(m_biscuit), m("41"));
    QCOMPARE(SaleBooks::stock(m_tea), m("14"));
    QCOMPARE(db().scalar("SELECT UnitCost FROM data_StockInfo WHERE ProductID = ?", {m_biscuit}).toString().left(7),
             QStringLiteral("20.8333"));
    QCOMPARE(SaleBooks::prices(m_biscuit), QStringLiteral("250 20.8333 300 25 0"));
    QCOMPARE(SaleBooks::prices(m_tea), QStringLiteral("500 50 600 60 0"));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {bill}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND Weight = 1 AND RateKg IS NULL", {bill}), 2);
    const qint64 account = PostingBooks::accountVoucher(bill), cash = PostingBooks::cashVoucher(bill);
    const QStringList purchase = PostingBooks::lines(account);
    QVERIFY2(balanced(purchase), qPrintable(purchase.join(QLatin1Char('|'))));
    QVERIFY(purchase.contains(QStringLiteral("210001 Cr 1550.0000 PV.No. 1")));
    QCOMPARE(PostingBooks::lines(cash), QStringList({"210001 Dr 1000.0000 PV.No. 1", "110001 Cr 1000.0000 PV.No. 1"}));

    // Edit: the tea taken out of the grid by the keyboard; a save then would
    // lose it, so it is refused until the line is back.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(1, 2));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lineBox(QStringLiteral("txt_LoseQty"))->text(), QStringLiteral("4"));
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("854.17"));
    w->cmd_New->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("First Add or Clear the above entry...."));
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), 2);
    // Six loose packets now, and the whole bill paid.
    w->lineBox(QStringLiteral("txt_LoseQty"))->setFocus();
    retype(QStringLiteral("6"));
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("1650"));
    w->txt_CashPaid->setFocus();
    retype(QStringLiteral("1650"));
    m_messages.clear();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(SaleBooks::stock(m_tea), m("16"));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {bill}), 1);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {bill}), 1);
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::accountVoucher(bill))));
    QVERIFY(PostingBooks::lines(PostingBooks::accountVoucher(bill)).contains(QStringLiteral("210001 Cr 1650.0000 PV.No. 1")));

    // Delete: the bill, its stock and its vouchers go; the prices stay.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Delete->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(PostingBooks::lines(account), QStringList());
    QCOMPARE(PostingBooks::lines(cash), QStringList());
    QCOMPARE(SaleBooks::prices(m_biscuit), QStringLiteral("250 20.8333 300 25 0"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
}

void tst_PackPurchaseWindows::billByWeightByKeyboard()
{
    // The supplier's rice of last time, at 40 a kilogram.
    const qint64 earlier = PostingBooks::document("PURCHASE", 1, AppConfig::values().WorkingDate.addDays(-2),
                                                  {"1000", "0", "1000", "0", "0"}, m_supplier, 1);
    PostingBooks::line(earlier, m_rice, "1", "1000");
    db().exec("UPDATE data_SalesDetail SET RateKg = 40, Weight = 25 WHERE SalesID = ?", {earlier});
    auto w = openScreen(true);
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Purchase Invoice (4)"));
    QVERIFY(!w->lineBox(QStringLiteral("txt_LoseRate"))->isVisible());
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("210001");
    enter();
    enter();
    QCOMPARE(focus(), w->txt_ProductCode);
    type("100000000031");
    QCOMPARE(w->lineBox(QStringLiteral("txt_Weight"))->text(), QStringLiteral("25"));
    QCOMPARE(qobject_cast<QLabel *>(w->lineControl(QStringLiteral("lbl_Rate")))->text(), QStringLiteral("40"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_RateKg")));
    type("41.5");
    QCOMPARE(w->lineBox(QStringLiteral("txt_PackRate"))->text(), QStringLiteral("1037.5"));
    enter();
    type("2");
    enter();
    enter();   // no loose sacks
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PackRate")));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_SRateA")));
    retype(QStringLiteral("1150"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_SRateC"))->text(), QStringLiteral("1150"));
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("2075"));
    w->txt_CashPaid->setFocus();
    type("2075");
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle4-new"));
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    screenshot(w.get(), QStringLiteral("frm_PurchaseStyle4-browse"));
    const qint64 bill = w->navigator().CurrentKey;
    QCOMPARE(SaleBooks::stock(m_rice), m("2"));
    // A sack of one piece: the pack and the piece are bought and sold alike.
    QCOMPARE(SaleBooks::prices(m_rice), QStringLiteral("1037.5 1037.5 1150 1150 0"));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {bill}), 1);
    QCOMPARE(Money::fromVariant(db().scalar("SELECT RateKg FROM data_SalesDetail WHERE SalesID = ?", {bill})), m("41.5"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT Weight FROM data_SalesDetail WHERE SalesID = ?", {bill})), m("25"));
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::accountVoucher(bill))));
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::cashVoucher(bill))));

    // Edit keeps the number; delete shows the bill before it.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {bill}), 2);
    QCOMPARE(SaleBooks::stock(m_rice), m("2"));
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Delete->click();
    QCOMPARE(w->navigator().CurrentKey, earlier);
    QCOMPARE(SaleBooks::stock(m_rice), Money());
}

void tst_PackPurchaseWindows::refusedPostingLeavesNothing_data()
{
    QTest::addColumn<bool>("byWeight");
    QTest::newRow("in pieces") << false;
    QTest::newRow("by weight") << true;
}

void tst_PackPurchaseWindows::refusedPostingLeavesNothing()
{
    QFETCH(bool, byWeight);
    AppConfig::mutableValues().PurchaseAccount = 0;
    auto w = openScreen(byWeight);
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("210001");
    w->txt_ProductCode->setFocus();
    type("100000000024");
    w->lineBox(QStringLiteral("txt_PackQty"))->setFocus();
    type("2");
    w->lineBox(QStringLiteral("txt_PackRate"))->setFocus();
    retype(QStringLiteral("520"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().mid(m_messages.texts().size() - 2),
             QStringList({"Purchase Account is missing in Configuration...",
                          "Error Found Posting Purchase Account Voucher Transaction...."}));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(SaleBooks::prices(m_tea), QStringLiteral("500 50 600 60 0"));
    // Meanwhile another workstation stores purchase 1. Put right, the same
    // bill saves under the next number, taken at the save, and sets the prices.
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    PostingBooks::document("PURCHASE", 1, AppConfig::values().WorkingDate, {"0", "0", "0", "0", "0"}, m_supplier, 1);
    PostingBooks::resetSettings();
    AppConfig::mutableValues().FirstDailyDate = QDate(2026, 3, 1);
    w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {w->navigator().CurrentKey}), 2);
    QCOMPARE(SaleBooks::prices(m_tea), QStringLiteral("520 52 600 60 0"));
}

void tst_PackPurchaseWindows::discountAndCashKeepToTheBill()
{
    // A supplier of a short code, typed with leading zeros.
    db().exec("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, ShowIn) VALUES ('12', 'HILL MILLS', 2, 1)");
    auto w = openScreen(false);
    QVERIFY(w);
    w->cmd_New->click();
    QCOMPARE(focus(), w->txt_PartyCode);
    type("0012");
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("HILL MILLS"));
    w->txt_ProductCode->setFocus();
    type("100000000024");
    enter();
    type("1");
    enter();
    enter();
    enter();
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("500"));
    // Cash above the bill is cut back to it as it is typed.
    w->txt_CashPaid->setFocus();
    type("2000");
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("500"));
    // A discount above the gross makes no bill: the save is refused and nothing is written.
    w->txt_SpecicalDisc->setFocus();
    type("600");
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("-100"));
    // The cash typed is the clerk's: a net that drops afterwards leaves it.
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("500"));
    w->cmd_New->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Discount Can't be Greater than Gross Amount..."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
}

void tst_PackPurchaseWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<bool>("byWeight");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("templateName");
    QTest::newRow("Style-1") << false << "Style-1" << "rpt_PV_Style1_Report";
    QTest::newRow("Style-2") << false << "Style-2" << "rpt_PV_Style2_Report";
    QTest::newRow("Style-3") << false << "Style-3" << "rpt_SV_Style1_Report";
    QTest::newRow("Style-3 by weight") << true << "Style-3" << "rpt_SV_Style1_Report";
}

void tst_PackPurchaseWindows::everyPrintStyleToPdf()
{
    QFETCH(bool, byWeight);
    QFETCH(QString, style);
    QFETCH(QString, templateName);
    // A bill of real shape: six-digit party code, twelve-digit products, paisa.
    const qint64 bill = PostingBooks::document("PURCHASE", 1057, {2010, 3, 5},
                                               {"1554.17", "10", "1564.17", "14.17", "1000"}, m_supplier, 1);
    PostingBooks::line(bill, m_biscuit, "41", "20.8333");
    PostingBooks::line(bill, m_tea, "14", "50");
    db().exec("UPDATE data_SalesDetail SET PackQty = 3, LoseQty = 5, PackRate = 250, Amount = 854.17, Weight = 1"
              " WHERE SalesID = ? AND ProductID = ?", {bill, m_biscuit});
    db().exec("UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 4, PackRate = 500, Amount = 700, Weight = 1"
              " WHERE SalesID = ? AND ProductID = ?", {bill, m_tea});
    db().exec("UPDATE data_SalesInfo SET Remarks = 'PV.No. 1057 Bill 4471', EmployeeID = 7 WHERE SalesID = ?", {bill});
    auto w = openScreen(byWeight);
    QVERIFY(w);
    QCOMPARE(w->lines()->rowCount(), 2);
    // A stored line shows its product's pack size and sale prices of today.
    QCOMPARE(w->Grid->model()->index(0, 4).data().toString(), QStringLiteral("12"));
    w->cbo_PrintStyle->setCurrentText(style);
    DocumentPrinting::Request req;
    req.kind = &w->kind();
    req.style = style;
    req.salesID = bill;
    req.date = w->dtp_Date->value();
    req.partyID = m_supplier;
    const ReportPtr rpt = DocumentPrinting::report(req, w.get());
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), templateName);
    QCOMPARE(rpt->title(), QStringLiteral("PURCHASE INVOICE"));
    QCOMPARE(rpt->formula(2).toString(), QStringLiteral(" As On Date : 05-Mar-2010"));
    QCOMPARE(rpt->rowCount(), 2);
    const QStringList fields = rpt->fieldNames();
    const int quantity = int(fields.indexOf(QStringLiteral("Quantity"))), rate = int(fields.indexOf(QStringLiteral("UnitRate")));
    if (style == QLatin1String("Style-3")) {
        // The pieces bought at the line's own rate, which gives its 854.17
        // back (not 854.17 over 41 rounded, 20.8334), so that the bill is its
        // 1,554.17; the packs and pieces by the product.
        QCOMPARE(Money::fromVariant(rpt->value(0, quantity)), m("41"));
        QCOMPARE(Money::fromVariant(rpt->value(0, rate)), m("20.8333"));
        QCOMPARE(Money::fromVariant(rpt->value(1, quantity)), m("14"));
        QCOMPARE(Money::fromVariant(rpt->value(1, rate)), m("50"));
        QVERIFY2(rpt->value(0, int(fields.indexOf(QStringLiteral("ProductTitle")))).toString().endsWith(QLatin1String("(3 + 5)")),
                 qPrintable(rpt->value(0, int(fields.indexOf(QStringLiteral("ProductTitle")))).toString()));
        QCOMPARE(rpt->formula(4).toString(), QString());
    } else {
        QCOMPARE(Money::fromVariant(rpt->value(0, quantity)), m("41"));
        QCOMPARE(Money::fromVariant(rpt->value(0, rate)), m("20.8333"));
        QCOMPARE(rpt->value(0, int(fields.indexOf(QStringLiteral("PartyCode")))).toString(), QStringLiteral("210001"));
        // No previous balance is added to what the bill asks to be paid.
        QCOMPARE(rpt->formula(4).toString(), style == QLatin1String("Style-2") ? QStringLiteral("0") : QString());
    }
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
}

void tst_PackPurchaseWindows::openedByThePurchaseCommand_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("window");
    QTest::newRow("Style-3") << "Style-3" << "frm_PurchaseStyle3";
    QTest::newRow("Style-4") << "Style-4" << "frm_PurchaseStyle4";
}

void tst_PackPurchaseWindows::openedByThePurchaseCommand()
{
    QFETCH(QString, setting);
    QFETCH(QString, window);
    AppConfig::mutableValues().DefaultPurchaseVoucher = setting;
    const QString name = CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuInvPurchase")), AppConfig::values());
    QCOMPARE(name, window);
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), window.toLatin1());
}

void tst_PackPurchaseWindows::entryLineFitsItsWindow_data()
{
    QTest::addColumn<bool>("byWeight");
    QTest::addColumn<bool>("wholeScreen");   // widened to a 1366 x 768 screen, else as it opens on one
    QTest::newRow("in packs, as it opens") << false << false;
    QTest::newRow("in packs, the whole screen") << false << true;
    QTest::newRow("by weight, as it opens") << true << false;
    QTest::newRow("by weight, the whole screen") << true << true;
}

void tst_PackPurchaseWindows::entryLineFitsItsWindow()
{
    QFETCH(bool, byWeight);
    QFETCH(bool, wholeScreen);
    SaleBooks::opening(m_biscuit, "1234");
    auto w = openScreen(byWeight);
    QVERIFY(w);
    // The work area takes a window at its own size or what it asks for, within the screen.
    const QSize size = wholeScreen ? QSize(1366, 768) : w->sizeHint().expandedTo(w->size()).boundedTo(QSize(1366, 768));
    w->resize(size);
    QVERIFY(Waits::until([&] { return w->size() == size; }, "the screen to take its size"));
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    type("100000000017");
    QCOMPARE(w->lbl_StockQty->text(), QStringLiteral("102 - 10"));
    w->layout()->activate();
    Waits::settled();
    const auto at = [&w](QWidget *c) { return QRect(c->mapTo(w.get(), QPoint()), c->size()); };
    QLabel *title = nullptr, *stockCaption = nullptr;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->buddy() == w->dbc_Product) title = l;
        if (l->text() == QLatin1String("Stock Available :")) stockCaption = l;
    }
    QVERIFY(title && stockCaption);
    const QRect product = at(w->dbc_Product), caption = at(title), stockText = at(stockCaption), stock = at(w->lbl_StockQty);
    const QString where = QStringLiteral("window %1, product %2..%3, caption ..%4, stock %5..%6, figure %7..%8 (wants %9)")
                              .arg(w->width()).arg(product.left()).arg(product.right()).arg(caption.right())
                              .arg(stockText.left()).arg(stockText.right()).arg(stock.left()).arg(stock.right())
                              .arg(w->lbl_StockQty->sizeHint().width());
    // The captions and the stock stand side by side over the product, none over another.
    QVERIFY2(caption.right() < stockText.left(), qPrintable(where));
    QVERIFY2(stockText.right() < stock.left(), qPrintable(where));
    QVERIFY2(stock.width() >= w->lbl_StockQty->sizeHint().width(), qPrintable(where));
    QVERIFY2(stock.right() <= product.right() + 2, qPrintable(where));
    // A product's title reads in its box: as wide as the grid's column of titles.
    QVERIFY2(product.width() >= TwipsToPixels(3540, w.get()), qPrintable(where));
    // Every box of the line keeps to its own place.
    QWidget *left = w->dbc_Product;
    for (const LineField &f : w->kind().lines.fields) {
        QWidget *b = w->lineControl(f.control);
        if (!b || !b->isVisible()) continue;
        QVERIFY2(at(left).right() < at(b).left(), qPrintable(f.control + QLatin1Char(' ') + where));
        left = b;
    }
    QVERIFY(at(left).right() < at(w->cmd_AddEntry).left());
    QVERIFY(at(w->cmd_ClearEntry).right() <= w->width());
    screenshot(w.get(), QStringLiteral("%1-entry-%2").arg(w->objectName()).arg(w->width()));
}

void tst_PackPurchaseWindows::escapeClearsTheLineThenLeadsToTheExpense_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("purchase in packs") << "frm_PurchaseStyle3";
    QTest::newRow("purchase in packs by weight") << "frm_PurchaseStyle4";
    QTest::newRow("purchase return in packs") << "frm_PurchaseReturnStyleB";
}

void tst_PackPurchaseWindows::escapeClearsTheLineThenLeadsToTheExpense()
{
    QFETCH(QString, window);
    SaleBooks::opening(m_biscuit, "100");
    auto w = openScreen(window);
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_ProductCode->setFocus();
    type("100000000017");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("BISCUIT CARTON"));
    // The first Esc empties the line and stays on it; the next leads to the expense; nothing is asked.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(w->txt_ProductCode->text(), QString());
    QVERIFY(!w->dbc_Product->hasChoice());
    QCOMPARE(focus(), w->txt_ProductCode);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_Expense);
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // Close itself asks before the bill goes.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->setFocus();
    w->cmd_Close->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    QCOMPARE(w->mode(), DocumentMode::Browse);
}

void tst_PackPurchaseWindows::partyCodeReadsAsItsAccountNumber_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("erased");   // Backspaces after the keys
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("supplier");
    QTest::newRow("leading zeros") << "frm_PurchaseStyle3" << "0012" << 0 << "12" << "HILL MILLS";
    QTest::newRow("leading zeros, by weight") << "frm_PurchaseStyle4" << "0012" << 0 << "12" << "HILL MILLS";
    // The point names no account: the code reads 12 and finds its supplier.
    QTest::newRow("a point after the code") << "frm_PurchaseStyle3" << "12." << 0 << "12" << "HILL MILLS";
    QTest::newRow("zeros alone") << "frm_PurchaseStyle4" << "000" << 0 << "0" << "";
    QTest::newRow("typed away") << "frm_PurchaseStyle3" << "0012" << 2 << "" << "";
    // The return in packs finds the supplier as typed and leaves the keys as they are.
    QTest::newRow("the return keeps the keys") << "frm_PurchaseReturnStyleB" << "0012" << 0 << "0012" << "HILL MILLS";
}

void tst_PackPurchaseWindows::partyCodeReadsAsItsAccountNumber()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(int, erased);
    QFETCH(QString, shown);
    QFETCH(QString, supplier);
    db().exec("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, ShowIn) VALUES ('12', 'HILL MILLS', 2, 1)");
    auto w = openScreen(window);
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_PartyCode->setFocus();
    retype(typed);
    for (int i = 0; i < erased; ++i) QTest::keyClick(focus(), Qt::Key_Backspace);
    QCOMPARE(w->txt_PartyCode->text(), shown);
    QCOMPARE(w->dbc_Party->hasChoice() ? w->dbc_Party->currentText() : QString(), supplier);
    // Enter goes on as the choice says: to the remarks, or to the list to choose by name.
    enter();
    QCOMPARE(focus(), supplier.isEmpty() ? static_cast<QWidget *>(w->dbc_Party) : static_cast<QWidget *>(w->txt_Remarks));
}

QTEST_MAIN(tst_PackPurchaseWindows)
#include "tst_PackPurchaseWindows.moc"
