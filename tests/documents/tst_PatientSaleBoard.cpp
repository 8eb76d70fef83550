// The patient sale board driven as the pharmacy's cashier drives it: keys
// only, from the net cash sale command to the next patient, with the books
// checked afterwards; a pending bill pulled in and ended by the sale; the
// worked figures of the line and the bill; older sales kept to Edit; every
// print style to PDF, the patient's slips read row by row.

#include "PostingBooks.h"
#include "tests/reportlib/ReportFixtures.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard2.h"
#include "platform/report/ReportPrintCapture.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }
QString text(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toString(); }

} // namespace

using namespace ScreenKeys;

class tst_PatientSaleBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void commandOpensTheBoard();
    void patientSaleByKeyboard();
    void lineAndBillFigures();
    void pendingBillPulledIntoSale();
    void pendingBillIntoEditedSaleThenDelete();
    void postingFailureLeavesNothing();
    void olderSaleKeepsEditLosesDelete_data();
    void olderSaleKeepsEditLosesDelete();
    void takenOverBillNamesTheSalesNumber();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();

private:
    // A pending bill of the session saved as the pending windows save one:
    // two boxes of PANADOL at 50 and a BRUFEN at 85.50, stock taken out.
    qint64 pendingBill(int sessionID = 1);
    DocumentSaver::Result pendingSave(InventoryDocument &d);

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0, m_brufen = 0, m_customer = 0;
    QString m_pdfDir;
};

void tst_PatientSaleBoard::initTestCase()
{
    AppWindows::registerAll();
    m_pdfDir = ScreenPrints::printToFiles();
}

void tst_PatientSaleBoard::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        // UnitPrice, UnitPrice2, SalePrice, SalePrice2.
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"40", "35", "50", "45"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        SaleBooks::opening(m_panadol, "40");
        SaleBooks::opening(m_brufen, "10");
        m_customer = SaleBooks::customer();
        giveRights(QLatin1Char('Q'));
    });
}

DocumentSaver::Result tst_PatientSaleBoard::pendingSave(InventoryDocument &d)
{
    DocumentSaver saver(DocumentSaver::pendingBill());
    return saver.save(d);
}

qint64 tst_PatientSaleBoard::pendingBill(int sessionID)
{
    const auto line = [](qint64 product, const char *qty, const char *rate, const char *remark) {
        ShownLine s = SaleBooks::counterLine(product, m(qty),
                                             DocumentRules::LevelPrice{QStringLiteral("A"), m(rate), m(rate), m("30")});
        s.line.Remarks = QString::fromLatin1(remark);
        return s.line;
    };
    InventoryDocument d;
    d.SalesDate = AppConfig::values().WorkingDate;
    d.SessionID = sessionID;
    d.BusinessUnitID = 1;
    d.StoreID = 1;
    d.PartyID = 1;
    d.lines = {line(m_panadol, "2", "50", "BED 4"), line(m_brufen, "1", "85.50", "")};
    d.TotalAmount = m("185.5");
    d.Expense = m("10");
    d.GrossAmount = m("195.5");
    d.SpecialDiscount = m("5.5");
    d.CashReceived = m("20");
    d.Remarks = QStringLiteral("WARD 3");
    d.CustomerName = QStringLiteral("BILAL AHMED");
    d.headerColumns = {{QStringLiteral("ArmyNo"), QStringLiteral("P-501")}, {QStringLiteral("OPD"), 1}};
    const DocumentSaver::Result r = pendingSave(d);
    return r.ok ? d.SalesID : 0;
}

void tst_PatientSaleBoard::commandOpensTheBoard()
{
    SettingsRecord s = AppConfig::values();
    s.DefaultNetSalesVoucher = QStringLiteral("Style-2");
    const QString name = CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuNetCashSale")), s);
    QCOMPARE(name, QStringLiteral("frm_SalesBoard2"));
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(qobject_cast<frm_SalesBoard2 *>(w.get()));
    QCOMPARE(w->windowTitle(), QStringLiteral(" NET CASH SALE (2)"));
}

void tst_PatientSaleBoard::patientSaleByKeyboard()
{
    // The patient came before: the name is recalled from the last sale of the number.
    const qint64 earlier = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"0", "0", "0", "0", "0"});
    db().exec("UPDATE data_SalesInfo SET ArmyNo = 'P-77', CustomerName = 'ASLAM KHAN' WHERE SalesID = ?", {earlier});
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    auto *type = qobject_cast<QComboBox *>(w->headerControl(QStringLiteral("Cbo_OPD")));
    auto *twice = qobject_cast<QCheckBox *>(w->headerControl(QStringLiteral("Chk_DoublePrint")));
    QVERIFY(type && twice && w->txt_PVNo);
    // A sale of another board keeps no treatment: it shows as an out-patient's.
    QCOMPARE(type->currentText(), QStringLiteral("OPD"));
    QVERIFY(!w->txt_PVNo->isEnabled());
    w->cmd_New->setFocus();
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 2"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("Dear Customer"));
    // The party of the sale shown before is kept for the next patient, and
    // the keyboard waits in the party box.
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    QCOMPARE(focus(), w->dbc_Party);
    // Enter there goes to the medicine; the patient's boxes follow the party's code.
    enter();
    QCOMPARE(focus(), w->txt_ProductCode);
    w->txt_PartyCode->setFocus();
    enter();
    QCOMPARE(focus(), type);
    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(type->currentText(), QStringLiteral("In Door"));
    enter();
    QCOMPARE(focus(), w->txt_ArmyNo);
    ScreenKeys::type("P-77");
    enter();
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("ASLAM KHAN"));
    QCOMPARE(focus(), w->txt_CustomerName);
    enter();
    enter();   // remarks
    QCOMPARE(focus(), w->txt_ProductCode);
    ScreenKeys::type("100000000017");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Quantity")));
    ScreenKeys::type("2");
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_rate")));
    // Any other PT-ID prices at "A": the list price charged, the second sale price as the level.
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("50"));
    enter();   // the amount is not typed here: Enter in the rate adds the line
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.RateChoice, QStringLiteral("A"));
    // The line keeps the rate it charged: nothing of the level comes off it.
    QCOMPARE(w->lines()->line(0).line.DiscRate, m("50"));
    QCOMPARE(w->lines()->line(0).line.DiscAmount, Money());
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("100"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("100"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("0"));
    // Esc with no line typed leads to the discount; Enter there to Save + Print.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    ScreenKeys::type("4");
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    twice->setChecked(true);
    screenshot(w.get(), QStringLiteral("frm_SalesBoard2-new"));
    DocumentPrinting::setPdfFolder(QString());
    ReportPrintCapture prints;
    w->cbo_PrintStyle->setCurrentText(QStringLiteral("Style-5"));
    enter();
    DocumentPrinting::setPdfFolder(m_pdfDir);
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // Two copies of the patient's slip, and the next patient is ready.
    QCOMPARE(prints.count(), 2);
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    QVERIFY(!w->chk_AutoPrint->isChecked());
    QVERIFY(twice->isChecked());

    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 2").toLongLong();
    QCOMPARE(rows("SELECT OPD FROM data_SalesInfo WHERE SalesID = ?", {sale}), 1);
    QCOMPARE(text("SELECT ArmyNo FROM data_SalesInfo WHERE SalesID = ?", {sale}), QStringLiteral("P-77"));
    QCOMPARE(text("SELECT CustomerName FROM data_SalesInfo WHERE SalesID = ?", {sale}), QStringLiteral("ASLAM KHAN"));
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {sale}), 1);
    QCOMPARE(Money::fromVariant(db().scalar("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {sale})), m("96"));
    // The goods leave at their cost to the shop (UnitPrice 40), the line's amount beside it.
    QSqlQuery st = db().exec("SELECT StockOut, UnitCost, OutAmount FROM data_StockInfo WHERE VoucherID = ?", {sale});
    QVERIFY(st.next());
    QCOMPARE(Money::fromVariant(st.value(0)), m("2"));
    QCOMPARE(Money::fromVariant(st.value(1)), m("40"));
    QCOMPARE(Money::fromVariant(st.value(2)), m("100"));
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));
    QCOMPARE(PostingBooks::voucherNo(PostingBooks::accountVoucher(sale)), QStringLiteral("SV-2"));

    // A patient without a number, both boxes blank: NULL, an out-patient, not paid in full.
    w->txt_CustomerName->setFocus();
    retype("   ");
    w->txt_ProductCode->setFocus();
    ScreenKeys::type("100000000024");
    enter();
    enter();
    enter();
    w->txt_CashPaid->setFocus();
    retype("50");
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("35.5"));
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 second = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 3").toLongLong();
    QVERIFY(db().scalar("SELECT ArmyNo FROM data_SalesInfo WHERE SalesID = ?", {second}).isNull());
    QVERIFY(db().scalar("SELECT CustomerName FROM data_SalesInfo WHERE SalesID = ?", {second}).isNull());
    QCOMPARE(rows("SELECT OPD FROM data_SalesInfo WHERE SalesID = ?", {second}), 0);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {second}), 0);
}

// The worked figures: the PT-ID's price level, the line's arithmetic to the
// cent, the bill's expense and discount, and the question before a new PT-ID
// clears the lines.
void tst_PatientSaleBoard::lineAndBillFigures()
{
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    QVERIFY(!w->cmd_Search->isEnabled());
    w->cmd_New->click();
    w->txt_PartyCode->setFocus();
    ScreenKeys::type("120001");
    w->txt_ArmyNo->setFocus();
    ScreenKeys::type("123456");   // the setting DefaultArmyNo
    w->txt_ProductCode->setFocus();
    ScreenKeys::type("100000000017");
    enter();
    ScreenKeys::type("2");
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("50"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_DiscRate"))->text(), QStringLiteral("40"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_DiscAmount"))->text(), QStringLiteral("20"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_CostRate"))->text(), QStringLiteral("40"));
    enter();
    // Rate 3.333 on three: 10; the level's saving stays on the line.
    retype("3.333");
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    retype("3");
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("10"));
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    retype("100");
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    retype("1");
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.RateChoice, QStringLiteral("P"));
    // Expense 10 and discount 5 on 100: gross 110, the bill 105, paid in cash.
    w->txt_Expense->setFocus();
    ScreenKeys::type("10");
    w->txt_SpecicalDisc->setFocus();
    ScreenKeys::type("5");
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("100"));
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("110"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("105"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("105"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("0"));
    // A new PT-ID would clear the lines: asked, No keeps them.
    m_messages.answer(QMessageBox::No);
    w->txt_ArmyNo->setFocus();
    ScreenKeys::type("9");
    QCOMPARE(m_messages.lastText(),
             QStringLiteral("Changing the PT-ID will remove the entered products. Do You Want To Continue..."));
    QCOMPARE(w->txt_ArmyNo->text(), QStringLiteral("123456"));
    QCOMPARE(w->lines()->rowCount(), 1);
    // The print style is the clerk's, whatever the PT-ID.
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-1"));
    // Amount 10 typed on three: the rate 3.33.
    w->txt_ProductCode->setFocus();
    ScreenKeys::type("100000000024");
    enter();
    retype("3");
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    w->lineBox(QStringLiteral("txt_Amount"))->setEnabled(true);
    w->lineBox(QStringLiteral("txt_Amount"))->setFocus();
    retype("10");
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("3.3333"));
    AppConfig::mutableValues().AllowAmountChangeInNetSale = false;
}

void tst_PatientSaleBoard::pendingBillPulledIntoSale()
{
    const qint64 bill = pendingBill();
    QVERIFY(bill > 0);
    const qint64 otherSession = PostingBooks::document("PENDING", 2, AppConfig::values().WorkingDate,
                                                       {"10", "0", "10", "0", "0"}, 1, 2);
    PostingBooks::line(otherSession, m_brufen, "1", "10");
    const QString number = text("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {bill});
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_PartyCode->setFocus();
    ScreenKeys::type("120001");
    w->txt_ProductCode->setFocus();
    ScreenKeys::type("100000000024");
    enter();
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    // No number, a number of no pending bill here, one of another session's:
    // told, and the lines typed stay.
    w->txt_PVNo->setFocus();
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Invalid Pending Voucher No..."));
    QCOMPARE(focus(), w->txt_PVNo);
    for (const char *typed : {"77", "2"}) {
        retype(QString::fromLatin1(typed));
        enter();
        QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry.. Pending Voucher No Not Found..."));
        QCOMPARE(w->lines()->rowCount(), 1);
    }
    // The bill's header and lines, at the rates it charged; twice over, no line doubled.
    for (int pull = 0; pull < 2; ++pull) {
        retype(number);
        enter();
        QCOMPARE(w->lines()->rowCount(), 2);
    }
    QCOMPARE(w->txt_ArmyNo->text(), QStringLiteral("P-501"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("BILAL AHMED"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("WARD 3"));
    auto *type = qobject_cast<QComboBox *>(w->headerControl(QStringLiteral("Cbo_OPD")));
    QCOMPARE(type->currentText(), QStringLiteral("OPD"));   // the treatment is the board's choice
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QStringList remarks;
    for (int i = 0; i < 2; ++i) remarks << w->lines()->line(i).line.Remarks;
    remarks.sort();
    QCOMPARE(remarks, (QStringList{QString(), QStringLiteral("BED 4")}));
    // 185.50 + 10 - 5.50: the walk-in patient pays the bill.
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("190"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("190"));
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("0"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard2-pending"));
    m_messages.clear();
    w->cmd_New->setFocus();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    // The bill ended with the sale: its rows are gone, the goods left once.
    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE Type = 'SALES'").toLongLong();
    QVERIFY(sale > 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {bill}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {bill}), 0);
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("9"));
    QCOMPARE(rows("SELECT SessionID FROM data_SalesInfo WHERE SalesID = ?", {sale}), 1);
    QCOMPARE(db().scalar("SELECT SalesDate FROM data_SalesInfo WHERE SalesID = ?", {sale}).toDate(),
             AppConfig::values().WorkingDate);
    QVERIFY(PostingBooks::accountVoucher(sale) > 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {otherSession}), 1);
    // The next patient starts with no pending number.
    QCOMPARE(w->txt_PVNo->text(), QString());
}

void tst_PatientSaleBoard::pendingBillIntoEditedSaleThenDelete()
{
    const qint64 sale = PostingBooks::document("SALES", 4, AppConfig::values().WorkingDate, {"50", "0", "50", "0", "50"});
    PostingBooks::line(sale, m_panadol, "1", "50");
    const qint64 bill = pendingBill();
    const QString number = text("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {bill});
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    w->cmd_Edit->setFocus();
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QVERIFY(w->txt_PVNo->isEnabled());
    w->txt_PVNo->setFocus();
    ScreenKeys::type(number);
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    m_messages.clear();
    w->cmd_New->click();   // "&Update"
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // A plain update leaves the updated sale shown, under its own number.
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("4"));
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'PENDING'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {sale}), 2);
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));
    QCOMPARE(rows("SELECT ModifyID FROM data_SalesInfo WHERE SalesID = ?", {sale}), 0);
    QVERIFY(!db().scalar("SELECT ModifyID FROM data_SalesInfo WHERE SalesID = ?", {sale}).isNull());
    screenshot(w.get(), QStringLiteral("frm_SalesBoard2-browse"));
    // Delete: the sale, its stock rows and its voucher go; the board shows none.
    w->cmd_Delete->setFocus();
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(SaleBooks::stock(m_panadol), m("40"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
}

void tst_PatientSaleBoard::postingFailureLeavesNothing()
{
    const qint64 bill = pendingBill();
    const QString number = text("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {bill});
    AppConfig::mutableValues().SalesAccount = 0;
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_PartyCode->setFocus();
    ScreenKeys::type("120001");
    w->txt_PVNo->setFocus();
    ScreenKeys::type(number);
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    w->cmd_New->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Error Found Posting Sales Account Voucher Transaction...."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 2);
    // The pending bill is as it was, and no sale is in the books.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), 2);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {bill}), 2);
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));
    // Meanwhile the bill was sold at another counter: this sale is refused, not made twice.
    DocumentSaver(DocumentSaver::pendingBill()).remove(bill);
    PostingBooks::resetSettings();
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QStringLiteral("Sorry.. Pending Voucher No Not Found..."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
}

void tst_PatientSaleBoard::olderSaleKeepsEditLosesDelete_data()
{
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("backDatesAllowed");
    QTest::addColumn<bool>("canDelete");
    QTest::newRow("today") << 0 << false << false << true;
    QTest::newRow("today, read-only") << 0 << true << false << true;
    QTest::newRow("yesterday") << 1 << false << false << false;
    QTest::newRow("yesterday, back dates allowed") << 1 << false << true << true;
    QTest::newRow("yesterday, allowed but read-only") << 1 << true << true << false;
}

// The pharmacy corrects an older patient's bill by the EDIT right; only
// Delete follows the back-date rule.
void tst_PatientSaleBoard::olderSaleKeepsEditLosesDelete()
{
    QFETCH(int, daysBack);
    QFETCH(bool, readOnly);
    QFETCH(bool, backDatesAllowed);
    QFETCH(bool, canDelete);
    AppConfig::mutableValues().ModifyBackDateVouchers = backDatesAllowed;
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate.addDays(-daysBack),
                                               {"50", "0", "50", "0", "50"});
    PostingBooks::line(sale, m_panadol, "1", "50");
    db().exec("UPDATE data_SalesInfo SET ReadOnly = ? WHERE SalesID = ?", {readOnly ? 1 : 0, sale});
    auto w = ScreenKeys::open<frm_SalesBoard2>();
    QVERIFY(w);
    QVERIFY(w->cmd_Edit->isEnabled());
    QCOMPARE(w->cmd_Delete->isEnabled(), canDelete);
    // Edit opens it, and the update stands.
    w->cmd_Edit->setFocus();
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    w->txt_Remarks->setFocus();
    retype(QStringLiteral("CORRECTED"));
    m_messages.clear();
    w->cmd_New->click();   // "&Update"
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(text("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {sale}), QStringLiteral("CORRECTED"));
    AppConfig::mutableValues().ModifyBackDateVouchers = false;
}

// A bill taken over keeps its own remarks, but its "SV.No. 1" named the bill:
// the sale names its own number, the one it is stored under when another
// counter took the number shown, and so does its voucher.
void tst_PatientSaleBoard::takenOverBillNamesTheSalesNumber()
{
    for (int n = 1; n <= 2; ++n)
        PostingBooks::line(PostingBooks::document("SALES", n, AppConfig::values().WorkingDate, {"50", "0", "50", "0", "50"}),
                           m_panadol, "1", "50");
    const qint64 bill = pendingBill();
    QVERIFY(bill > 0);
    const QString number = text("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {bill});
    db().exec("UPDATE data_SalesInfo SET Remarks = ? WHERE SalesID = ?", {QStringLiteral("SV.No. ") + number, bill});
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    w->cmd_New->click();
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    w->txt_PVNo->setFocus();
    ScreenKeys::type(number);
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 3"));
    // Meanwhile another counter stores sale 3.
    PostingBooks::document("SALES", 3, AppConfig::values().WorkingDate, {"0", "0", "0", "0", "0"});
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE Type = 'SALES' AND SalesVNo = 4").toLongLong();
    QVERIFY(sale > 0);
    QCOMPARE(text("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {sale}), QStringLiteral("SV.No. 4"));
    const qint64 voucher = PostingBooks::accountVoucher(sale);
    QVERIFY(voucher > 0);
    QCOMPARE(text("SELECT Remarks FROM Voucher WHERE VoucherID = ?", {voucher}), QStringLiteral("SV.No. 4"));
}

void tst_PatientSaleBoard::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    for (int i = 1; i <= 9; ++i) QTest::newRow(qPrintable(QStringLiteral("Style-%1").arg(i))) << QStringLiteral("Style-%1").arg(i);
}

void tst_PatientSaleBoard::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    // A patient's sale of real shape: two lines of one product at one rate, paisa, cash short of the bill.
    const qint64 sale = PostingBooks::document("SALES", 1057, AppConfig::values().WorkingDate,
                                               {"335.50", "10.25", "345.75", "25.75", "300"}, 1, 1);
    PostingBooks::line(sale, m_panadol, "3", "50");
    PostingBooks::line(sale, m_panadol, "1", "50");
    PostingBooks::line(sale, m_brufen, "2", "67.75");
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'BILAL AHMED', ArmyNo = 'P-501', OPD = 1, LoginID = 7,"
              " EmployeeID = 7 WHERE SalesID = ?", {sale});
    db().exec("UPDATE data_SalesDetail SET DiscRate = UnitRate - 5, CostRate = 30, RateChoice = 'A' WHERE SalesID = ?", {sale});
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
    if (style == QLatin1String("Style-5")) {
        const BoundStatement q = PrintStatements::patientSlip({sale, QStringLiteral("CASH SALES")});
        QSqlQuery r = db().exec(q.sql, q.params);
        QVERIFY(r.next());   // BRUFEN first, by title
        QCOMPARE(r.value(3).toString(), QStringLiteral("P-501 * BILAL AHMED * CASH SALES"));
        // Entered by ASIF (code 7), never changed.
        QCOMPARE(r.value(14).toString(), QStringLiteral(".\r\nID# ASIF MD# Admin"));
        QVERIFY(r.next());
        QCOMPARE(Money::fromVariant(r.value(7)), m("4"));
        QCOMPARE(Money::fromVariant(r.value(16)), m("200"));
        QVERIFY(!r.next());
        // No name kept: the patient's line is empty; a user with no employee row is "Admin".
        db().exec("UPDATE data_SalesInfo SET CustomerName = NULL, LoginID = 99, ModifyID = 7 WHERE SalesID = ?", {sale});
        r = db().exec(q.sql, q.params);
        QVERIFY(r.next());
        QVERIFY(r.value(3).isNull());
        QCOMPARE(r.value(14).toString(), QStringLiteral(".\r\nID# Admin MD# ASIF"));
    }
    if (style == QLatin1String("Style-7")) {
        const BoundStatement q = PrintStatements::patientGroupedSlip({sale});
        QSqlQuery r = db().exec(q.sql, q.params);
        QVERIFY(r.next());
        // What the patient still owes: 345.75 - 25.75 - 300.
        QCOMPARE(Money::fromVariant(r.value(15)), m("300"));
        QCOMPARE(Money::fromVariant(r.value(16)), m("20"));
    }
}

QTEST_MAIN(tst_PatientSaleBoard)
#include "tst_PatientSaleBoard.moc"
