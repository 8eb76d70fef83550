// The purchase return in packs and loose pieces driven as the clerk drives
// it: goods sent back to a supplier by keys alone, out of stock, the purchase
// undone in the books and the cash the supplier pays back, edited and
// deleted; a line beyond the stock asks first; another product over typed
// counts prices the line anew; a product with no sale price is returned
// without one; a return of the simple screen edited here keeping what it
// stored; a refused posting that leaves nothing; every print style.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "documents/DocumentRules.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/DocumentsWindows.h"
#include "documents/windows/frm_PurchaseReturnStyleB.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include "tests/reportlib/PrintedFigures.h"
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

using PostingBooks::balanced;

QString box(DocumentEntryScreen *w, const char *control) { return w->lineBox(QString::fromLatin1(control))->text(); }

} // namespace

class tst_PackPurchaseReturnWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void returnByKeyboard();
    void simpleReturnEditedHereKeepsItsColumns();
    void refusedPostingLeavesNothing();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void openedByTheReturnCommand();

private:
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_biscuit = 0, m_tea = 0, m_soap = 0, m_supplier = 0;
};

void tst_PackPurchaseReturnWindows::initTestCase()
{
    registerDocumentsWindows(WindowRegistry::instance());
    ScreenPrints::printToFiles();
}

void tst_PackPurchaseReturnWindows::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        AppConfig::mutableValues().DefaultPurchasePrintStyle = QStringLiteral("Style-1");
        AppConfig::mutableValues().CheckStockQtyInSales = true;
        // A carton of twelve and a box of ten, bought and sold by the pack
        // and the piece; soap by the dozen, bought and never sold on.
        m_biscuit = SaleBooks::product("100000000017", "BISCUIT CARTON", {"240", "20", "290", "24.5"}, "12");
        m_tea = SaleBooks::product("100000000024", "TEA BOX", {"500", "50", "600", "60"}, "10");
        m_soap = SaleBooks::product("100000000031", "LOOSE SOAP", {"60", "5", "0", "0"}, "12");
        SaleBooks::opening(m_biscuit, "30");
        SaleBooks::opening(m_tea, "20");
        m_supplier = PostingBooks::supplier();
        giveRightsOn("mnuInv_PReturnVoucher");
    });
}

void tst_PackPurchaseReturnWindows::returnByKeyboard()
{
    auto w = open<frm_PurchaseReturnStyleB>();
    QVERIFY(w);
    w->resize(1366, 768);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Purchase Return Invoice (B)"));
    QCOMPARE(w->cbo_PrintStyle->count(), 3);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("PR.V.No. 1"));
    QCOMPARE(focus(), w->txt_PartyCode);
    type("210001");
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY TRADERS"));
    enter();
    QCOMPARE(focus(), w->txt_Remarks);
    enter();
    QCOMPARE(focus(), w->txt_ProductCode);

    // A carton and two biscuits at what a carton was bought at; Enter in the pack rate sends them back.
    type("100000000017");
    QCOMPARE(box(w.get(), "txt_PSize"), QStringLiteral("12"));
    QCOMPARE(box(w.get(), "txt_PackRate"), QStringLiteral("240"));
    QCOMPARE(box(w.get(), "txt_SRateA"), QStringLiteral("24.5"));
    QCOMPARE(box(w.get(), "txt_SRateC"), QStringLiteral("290"));
    QCOMPARE(w->lbl_StockQty->text().isEmpty(), false);
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PackQty")));
    type("1");
    enter();
    type("2");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_PackRate")));
    QCOMPARE(box(w.get(), "txt_QTY"), QStringLiteral("14"));
    QCOMPARE(box(w.get(), "txt_LoseRate"), QStringLiteral("20"));
    QCOMPARE(box(w.get(), "txt_Amount"), QStringLiteral("280"));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    QCOMPARE(box(w.get(), "txt_PSize"), QStringLiteral("1"));
    QVERIFY(w->lbl_StockQty->text().isEmpty());

    // A box of tea and four packets; a sale rate emptied is asked for, and
    // level C follows what is typed for level A.
    type("100000000024");
    enter();
    type("1");
    enter();
    type("4");
    QCOMPARE(box(w.get(), "txt_Amount"), QStringLiteral("700"));
    w->lineBox(QStringLiteral("txt_SRateA"))->setFocus();
    retype(QStringLiteral("0"));
    QCOMPARE(box(w.get(), "txt_SRateC"), QStringLiteral("0"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_SRateC")));
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Sale Rate A is Missing"));
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_SRateA")));
    retype(QStringLiteral("12"));
    QCOMPARE(box(w.get(), "txt_SRateC"), QStringLiteral("12"));

    // Soap chosen over the tea's counts: the line is the soap's at once, 60
    // a dozen, 5 a piece, four pieces and a dozen for 80. It has no sale
    // price and none is asked for; there is none in stock, so the clerk is
    // asked, and No keeps it off the return.
    w->txt_ProductCode->setFocus();
    retype(QStringLiteral("100000000031"));
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("LOOSE SOAP"));
    QCOMPARE(box(w.get(), "txt_PackRate"), QStringLiteral("60"));
    QCOMPARE(box(w.get(), "txt_QTY"), QStringLiteral("16"));
    QCOMPARE(box(w.get(), "txt_LoseRate"), QStringLiteral("5"));
    QCOMPARE(box(w.get(), "txt_Amount"), QStringLiteral("80"));
    QCOMPARE(box(w.get(), "txt_SRateA"), QStringLiteral("0"));
    w->lineBox(QStringLiteral("txt_PackRate"))->setFocus();
    m_messages.clear();
    m_messages.answer(QMessageBox::No);
    enter();
    QCOMPARE(m_messages.texts(), QStringList({"There is InSufficent Stock Qty For This Product [ LOOSE SOAP ] \r\n"
                                              " Do You Want To Stock Out This Product in Negative Stock..."}));
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->dbc_Product);
    w->lineBox(QStringLiteral("txt_PackRate"))->setFocus();
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(cell(w.get(), 1, "Amount"), QStringLiteral("80"));
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("30"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("360"));
    w->txt_CashPaid->setFocus();
    type("100");
    screenshot(w.get(), QStringLiteral("frm_PurchaseReturnStyleB-new"));
    m_messages.clear();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QCOMPARE(cell(w.get(), 0, "Rate A"), QStringLiteral("24.5"));
    QCOMPARE(cell(w.get(), 0, "Rate C"), QStringLiteral("290"));
    screenshot(w.get(), QStringLiteral("frm_PurchaseReturnStyleB-browse"));

    // Out of stock at a piece's rate bought; stored in packs and pieces,
    // weighing 1; no price touched; the purchase undone and the cash taken back.
    const qint64 ret = w->navigator().CurrentKey;
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND Type = 'PRETURN' AND SalesVNo = 1", {ret}), 1);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {ret}), 0);
    QCOMPARE(SaleBooks::stock(m_biscuit), m("16"));
    QCOMPARE(SaleBooks::stock(m_soap), m("-16"));
    QCOMPARE(money("SELECT StockOut FROM data_StockInfo WHERE VoucherID = ? AND ProductID = ? AND Type = 'PRETURN'", {ret, m_biscuit}),
             m("14"));
    QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ? AND ProductID = ?", {ret, m_biscuit}), m("20"));
    QCOMPARE(money("SELECT OutAmount FROM data_StockInfo WHERE VoucherID = ? AND ProductID = ?", {ret, m_biscuit}), m("280"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ? AND PackQty = 1 AND LoseQty = 2"
                  " AND PackRate = 240 AND UnitRate = 20 AND Quantity = 14 AND Amount = 280 AND Weight = 1", {ret, m_biscuit}),
             1);
    QCOMPARE(SaleBooks::prices(m_biscuit), QStringLiteral("240 20 290 24.5 0"));
    QCOMPARE(SaleBooks::prices(m_soap), QStringLiteral("60 5 0 0 0"));
    const qint64 account = PostingBooks::accountVoucher(ret), cash = PostingBooks::cashVoucher(ret);
    QCOMPARE(PostingBooks::voucherNo(account), QStringLiteral("PR-1"));
    QVERIFY2(balanced(PostingBooks::lines(account)), qPrintable(PostingBooks::lines(account).join(QLatin1Char('|'))));
    QVERIFY(PostingBooks::lines(account).contains(QStringLiteral("210001 Dr 360.0000 PR.V.No. 1")));
    QCOMPARE(PostingBooks::voucherNo(cash).left(3), QStringLiteral("CR-"));
    QCOMPARE(PostingBooks::lines(cash), QStringList({"210001 Cr 100.0000 PR.V.No. 1", "110001 Dr 100.0000 PR.V.No. 1"}));

    // Edit: five biscuits, not two. What this return already took is given
    // back to the stock before the line is tested, so nothing is asked.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(focus(), w->txt_ProductCode);
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 2));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(box(w.get(), "txt_LoseQty"), QStringLiteral("2"));
    w->lineBox(QStringLiteral("txt_LoseQty"))->setFocus();
    retype(QStringLiteral("5"));
    enter();
    m_messages.clear();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("420"));
    w->txt_CashPaid->setFocus();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, ret);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {ret}), 1);
    QCOMPARE(SaleBooks::stock(m_biscuit), m("13"));
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::accountVoucher(ret))));
    QVERIFY(PostingBooks::lines(PostingBooks::accountVoucher(ret)).contains(QStringLiteral("210001 Dr 420.0000 PR.V.No. 1")));
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::cashVoucher(ret))));

    // Delete: the return, its stock and its vouchers go.
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Delete, Qt::Key_Space);
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'PRETURN'"), 0);
    QCOMPARE(PostingBooks::lines(account), QStringList());
    QCOMPARE(PostingBooks::lines(cash), QStringList());
    QCOMPARE(SaleBooks::stock(m_biscuit), m("30"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
}

void tst_PackPurchaseReturnWindows::simpleReturnEditedHereKeepsItsColumns()
{
    // A return the simple screen stored: three pieces at a third of a
    // hundred, charged 99.99, with a level, a cost and a weight of its own.
    const qint64 ret = PostingBooks::document("PRETURN", 1, AppConfig::values().WorkingDate,
                                              {"99.99", "0", "99.99", "0", "0"}, m_supplier, 1, QStringLiteral("PR.V.No. 1"));
    PostingBooks::line(ret, m_tea, "3", "33.333");
    db().exec("UPDATE data_SalesDetail SET Amount = 99.99, RateChoice = 'A', CostRate = 31, DiscRate = 2, Weight = 3"
              " WHERE SalesID = ?", {ret});
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'MR. ASLAM', BillNo = '4471' WHERE SalesID = ?", {ret});
    auto w = open<frm_PurchaseReturnStyleB>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, ret);
    QCOMPARE(cell(w.get(), 0, "Amount"), QStringLiteral("99.99"));
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("99.99"));
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->cmd_New->setFocus();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QStringLiteral("Are you sure you want to Edit this Record..."));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND Quantity = 3 AND UnitRate = 33.333"
                  " AND Amount = 99.99 AND RateChoice = 'A' AND CostRate = 31 AND DiscRate = 2 AND Weight = 3"
                  " AND PackQty IS NULL AND LoseQty IS NULL AND PackRate IS NULL", {ret}),
             1);
    QCOMPARE(money("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {ret}), m("99.99"));
    QCOMPARE(db().scalar("SELECT CustomerName FROM data_SalesInfo WHERE SalesID = ?", {ret}).toString(), QStringLiteral("MR. ASLAM"));
    QCOMPARE(db().scalar("SELECT BillNo FROM data_SalesInfo WHERE SalesID = ?", {ret}).toString(), QStringLiteral("4471"));
    QCOMPARE(SaleBooks::stock(m_tea), m("17"));
    QVERIFY(balanced(PostingBooks::lines(PostingBooks::accountVoucher(ret))));
}

void tst_PackPurchaseReturnWindows::refusedPostingLeavesNothing()
{
    AppConfig::mutableValues().SalesAccount = 0;
    auto w = open<frm_PurchaseReturnStyleB>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type("210001");
    enter();
    enter();
    type("100000000024");
    enter();
    type("2");
    w->lineBox(QStringLiteral("txt_PackRate"))->setFocus();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().mid(m_messages.texts().size() - 2),
             QStringList({"Sales Account is missing in Configuration...",
                          "Error Found Posting Purchase Return Account Voucher Transaction...."}));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'PRETURN'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM VoucherDetails"), 0);
    // Meanwhile another workstation stores return 1. Put right, this one is
    // stored as 2, its remarks naming the number it got, and it is the one shown.
    const qint64 other = PostingBooks::document("PRETURN", 1, AppConfig::values().WorkingDate,
                                                {"0", "0", "0", "0", "0"}, m_supplier, 1, QStringLiteral("PR.V.No. 1"));
    PostingBooks::resetSettings();
    AppConfig::mutableValues().FirstDailyDate = QDate(2026, 3, 1);
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 mine = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesID <> ?", {other}).toLongLong();
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {mine}), 2);
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {mine}).toString(), QStringLiteral("PR.V.No. 2"));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, mine);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(SaleBooks::stock(m_tea), m("0"));
}

void tst_PackPurchaseReturnWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("templateName");
    QTest::newRow("Style-1") << "Style-1" << "rpt_PV_Style1_Report";
    QTest::newRow("Style-2") << "Style-2" << "rpt_PV_Style2_Report";
    QTest::newRow("Style-3") << "Style-3" << "rpt_SV_Style1_Report";
}

void tst_PackPurchaseReturnWindows::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    QFETCH(QString, templateName);
    // A return of real shape: a carton and two biscuits, and a carton and
    // twenty biscuits, back to the supplier with a little cash paid back.
    const qint64 ret = PostingBooks::document("PRETURN", 1057, {2010, 3, 5}, {"971.1", "12.5", "983.6", "3.6", "460"},
                                              m_supplier, 1, QStringLiteral("PR.V.No. 1057 Bill 4471"));
    PostingBooks::line(ret, m_biscuit, "14", "20");
    PostingBooks::line(ret, m_biscuit, "32", "20");
    db().exec("UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 2, PackRate = 253.33, UnitRate = 21.1108, Amount = 295.55,"
              " Weight = 1 WHERE SalesID = ? AND Quantity = 14", {ret});
    db().exec("UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 20, PackRate = 253.33, UnitRate = 21.1108, Amount = 675.55,"
              " Weight = 1 WHERE SalesID = ? AND Quantity = 32", {ret});
    db().exec("UPDATE data_SalesInfo SET EmployeeID = 7, LoginID = 7 WHERE SalesID = ?", {ret});
    auto w = open<frm_PurchaseReturnStyleB>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, ret);
    w->cbo_PrintStyle->setCurrentText(style);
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
    QCOMPARE(rpt->formula(2).toString(), QStringLiteral(" As On Date : 05-Mar-2010"));
    QCOMPARE(rpt->rowCount(), 2);
    // The invoice prints its fourth formula as the previous balance: a return brings none.
    if (style == QLatin1String("Style-2")) QCOMPARE(rpt->formula(4).toInt(), 0);
    const QStringList fields = rpt->fieldNames();
    const int party = int(fields.indexOf(QStringLiteral("PartyTitle")));
    QCOMPARE(rpt->value(0, party).toString(), QStringLiteral("CITY TRADERS"));
    if (style == QLatin1String("Style-3")) {
        // Packs, a full stop and pieces, as the return note writes them (a
        // carton and two is 1.2, a carton and twenty 1.20), and the pieces at
        // the rate that gives what was charged.
        const int unit = int(fields.indexOf(QStringLiteral("UnitTitle")));
        const int qty = int(fields.indexOf(QStringLiteral("Quantity"))), rate = int(fields.indexOf(QStringLiteral("UnitRate")));
        QStringList shown;
        for (int r = 0; r < rpt->rowCount(); ++r)
            shown << rpt->value(r, unit).toString() + QLatin1Char(' ') +
                         DocumentRules::plainNumber(Money::fromVariant(rpt->value(r, qty))
                                                        .times(Money::fromVariant(rpt->value(r, rate)))
                                                        .rounded(2));
        QCOMPARE(shown, QStringList({"1.2 295.55", "1.20 675.55"}));
    }
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
    if (style == QLatin1String("Style-3")) {
        const QString paper = PrintedFigures::paperText(w->lastPrintFile());
        QVERIFY2(paper.contains(QStringLiteral(" 1.20 ")) && paper.contains(QStringLiteral(" 1.2 ")) && !paper.contains(QStringLiteral(" - ")),
                 qPrintable(paper));
    }
}

void tst_PackPurchaseReturnWindows::openedByTheReturnCommand()
{
    AppConfig::mutableValues().DefaultPReturnVoucher = 1;
    const QString name =
        CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuInv_PReturnVoucher")), AppConfig::values());
    QCOMPARE(name, QStringLiteral("frm_PurchaseReturnStyleB"));
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), "frm_PurchaseReturnStyleB");
}

QTEST_MAIN(tst_PackPurchaseReturnWindows)
#include "tst_PackPurchaseReturnWindows.moc"
