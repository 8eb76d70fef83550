// The working-day sale board driven as the cashier drives it: opened from the
// net cash sale command, the day's sales only, a sale rung up by keys with a
// typed discount, then edited and deleted, with the books checked after each;
// the back-date rule, a posting that fails, and every print style to PDF.

#include "PostingBooks.h"
#include "tests/reportlib/ReportFixtures.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard3.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
Money money(const char *sql, const QVariantList &p = {}) { return Money::fromVariant(db().scalar(QString::fromLatin1(sql), p)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

} // namespace

using namespace ScreenKeys;

class tst_WorkingDayBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void openedByTheNetCashSaleCommand();
    void listHoldsTheDaysCashSalesOfTheSession();
    void daySaleByKeyboard();
    void editAndDeleteByKeyboard();
    void postingFailureLeavesNothing();
    void backDateRule_data();
    void backDateRule();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();

private:
    // A cash sale of the working date in the current session, two lines.
    qint64 todaysSale(qint64 number);

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_ors = 0, m_brufen = 0;
};

void tst_WorkingDayBoard::initTestCase()
{
    AppWindows::registerAll();
    ScreenPrints::printToFiles();
}

void tst_WorkingDayBoard::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        // Cost 40 (35 at the second level), sold at 50 (45 to level A).
        m_ors = SaleBooks::product("100000000031", "ORS SACHET", {"40", "35", "50", "45"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        SaleBooks::opening(m_ors, "40");
        giveRights(QLatin1Char('Q'));
    });
}

qint64 tst_WorkingDayBoard::todaysSale(qint64 number)
{
    const qint64 sale = PostingBooks::document("SALES", number, AppConfig::values().WorkingDate,
                                               {"185.50", "10", "195.50", "5.50", "190"}, 1, 1);
    PostingBooks::line(sale, m_ors, "2", "50");
    PostingBooks::line(sale, m_brufen, "1", "85.50");
    return sale;
}

void tst_WorkingDayBoard::openedByTheNetCashSaleCommand()
{
    AppConfig::mutableValues().DefaultNetSalesVoucher = QStringLiteral("Style-3");
    const QString name = CommandTable::windowFor(CommandTable::menuCommand(QStringLiteral("mnuNetCashSale")), AppConfig::values());
    QCOMPARE(name, QStringLiteral("frm_SalesBoard3"));
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    QVERIFY(qobject_cast<frm_SalesBoard3 *>(w.get()));
    QCOMPARE(w->windowTitle(), QStringLiteral(" NET CASH SALE (3)"));
}

// Yesterday's cash sale, another party's sale and a sale of another session
// are all outside: the navigator never reaches them, nor does their number.
void tst_WorkingDayBoard::listHoldsTheDaysCashSalesOfTheSession()
{
    const QDate today = AppConfig::values().WorkingDate;
    const qint64 customer = SaleBooks::customer();
    PostingBooks::line(PostingBooks::document("SALES", 1, today.addDays(-1), {"50"}, 1, 1), m_ors, "1", "50");
    PostingBooks::line(PostingBooks::document("SALES", 2, today, {"50"}, customer, 1), m_ors, "1", "50");
    PostingBooks::line(PostingBooks::document("SALES", 3, today, {"50"}, 1, 2), m_ors, "1", "50");
    const qint64 first = todaysSale(4);
    const qint64 second = todaysSale(5);
    auto w = open<frm_SalesBoard3>();
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
    QCOMPARE(w->navigator().CurrentKey, second);
    // The shop's default style, not the counter's slip.
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-1"));
    w->cmd_First->click();
    QCOMPARE(w->navigator().CurrentKey, first);
    w->cmd_Previous->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("You are at the First Record..."));
    for (const char *outside : {"1", "2", "3"}) {
        w->txt_VNo->setFocus();
        retype(QString::fromLatin1(outside));
        w->cmd_GO->click();
        QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
        QCOMPARE(w->navigator().CurrentKey, first);
    }
    w->txt_VNo->setFocus();
    retype(QStringLiteral("5"));
    enter();   // on to the go-to button
    enter();
    QCOMPARE(w->navigator().CurrentKey, second);
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
}

// The worked example: at the set customer reference the rate 50 stays, the
// level price is 40 and two make a line of 100 with 20 given at the level;
// expense 10 and a typed discount of 5 make the bill 110 gross and 105 net.
void tst_WorkingDayBoard::daySaleByKeyboard()
{
    auto w = open<frm_SalesBoard3>();
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    QVERIFY(!w->cmd_Edit->isEnabled());
    QVERIFY(!w->cmd_Search->isEnabled());
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    // A new sale is the working day's and keeps it.
    QVERIFY(!w->dtp_Date->isEnabled());
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 1"));
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120001"));
    QCOMPARE(focus(), w->txt_ProductCode);
    QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("txt_CashierName")));

    w->txt_ArmyNo->setFocus();
    type("123456");
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-6"));
    type("MR. KHAN");
    w->txt_ProductCode->setFocus();
    type("100000000031");
    enter();
    type("2");
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("50"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_DiscRate"))->text(), QStringLiteral("40"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_DiscAmount"))->text(), QStringLiteral("20"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    // The level's saving is the line's; the bill's discount is what the cashier types.
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("100"));
    QCOMPARE(w->txt_SpecicalDisc->text(), QString());
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("100"));
    w->txt_Expense->setFocus();
    type("10");
    QCOMPARE(w->txt_GrossAmount->text(), QStringLiteral("110"));
    w->txt_SpecicalDisc->setFocus();
    type("5");
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("105"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("105"));
    // Esc from a box of the bill leads to Received.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_Received);
    type("200");
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("95"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard3-new"));
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty()) {
        Waits::settled();   // the display catches up with the keys
        w->screen()->grabWindow(0).save(dir + QStringLiteral("/frm_SalesBoard3-screen-%1x%2.png")
                                                  .arg(w->screen()->size().width())
                                                  .arg(w->screen()->size().height()));
    }
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->cmd_New);
    enter();   // Save
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));

    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 1").toLongLong();
    QSqlQuery h = db().exec("SELECT SalesDate, TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived, Received,"
                            " Paid, ArmyNo, CustomerName FROM data_SalesInfo WHERE SalesID = ?", {sale});
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toDate(), AppConfig::values().WorkingDate);
    QCOMPARE(Money::fromVariant(h.value(1)), m("100"));
    QCOMPARE(Money::fromVariant(h.value(2)), m("10"));
    QCOMPARE(Money::fromVariant(h.value(3)), m("110"));
    QCOMPARE(Money::fromVariant(h.value(4)), m("5"));
    QCOMPARE(Money::fromVariant(h.value(5)), m("105"));
    QCOMPARE(Money::fromVariant(h.value(6)), m("200"));
    QCOMPARE(h.value(7).toInt(), 1);
    QCOMPARE(h.value(8).toString(), QStringLiteral("123456"));
    QCOMPARE(h.value(9).toString(), QStringLiteral("MR. KHAN"));
    // The line keeps its level's letter and the rate it charged, no discount.
    QSqlQuery d = db().exec("SELECT UnitRate, Amount, DiscRate, DiscAmount, CostRate, RateChoice FROM data_SalesDetail"
                            " WHERE SalesID = ?", {sale});
    QVERIFY(d.next());
    QCOMPARE(Money::fromVariant(d.value(0)), m("50"));
    QCOMPARE(Money::fromVariant(d.value(1)), m("100"));
    QCOMPARE(Money::fromVariant(d.value(2)), m("50"));
    QCOMPARE(Money::fromVariant(d.value(3)), Money());
    QCOMPARE(Money::fromVariant(d.value(4)), m("40"));
    QCOMPARE(d.value(5).toString(), QStringLiteral("P"));
    // Out of stock once, at what the goods cost, the line's amount beside it.
    QCOMPARE(SaleBooks::stock(m_ors), m("38"));
    QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {sale}), m("40"));
    QCOMPARE(money("SELECT OutAmount FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {sale}), m("100"));
    QCOMPARE(PostingBooks::voucherNo(PostingBooks::accountVoucher(sale)), QStringLiteral("SV-1"));
    QVERIFY(PostingBooks::cashVoucher(sale) != 0);

    // An empty sale is refused with the entry kept, also by Save + Print.
    w->cmd_Print->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry, Empty Detail Of Voucher Not Allowed...."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(focus(), w->txt_ProductCode);
    QVERIFY(!w->chk_AutoPrint->isChecked());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 1);
}

void tst_WorkingDayBoard::editAndDeleteByKeyboard()
{
    const qint64 first = todaysSale(1);
    const qint64 sale = todaysSale(2);
    auto w = open<frm_SalesBoard3>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, sale);
    QCOMPARE(w->lines()->rowCount(), 2);
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->setFocus();
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Update"));
    QVERIFY(!w->dtp_Date->isEnabled());
    // The syrup's line pulled back and sold as three, the discount retyped.
    QCOMPARE(focus(), w->txt_ProductCode);
    const int syrup = w->lines()->line(0).line.ProductID == m_brufen ? 0 : 1;
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, w->Grid->visualRect(w->lines()->index(syrup, 1)).center());
    QCOMPARE(w->txt_ProductCode->text(), QStringLiteral("100000000024"));
    w->lineBox(QStringLiteral("txt_Quantity"))->setFocus();
    retype(QStringLiteral("3"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("256.5"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("356.5"));
    w->txt_SpecicalDisc->setFocus();
    retype(QStringLiteral("6.5"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("360"));
    w->cmd_New->setFocus();
    QTest::keyClick(w->cmd_New, Qt::Key_Space);   // Update
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    // A stored update leaves the board on the next sale.
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    QCOMPARE(money("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {sale}), m("356.5"));
    QCOMPARE(money("SELECT SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?", {sale}), m("6.5"));
    QCOMPARE(money("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {sale}), m("360"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND ModifyDateTime IS NOT NULL", {sale}), 1);
    // One stock row a line as it now stands.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {sale}), 2);
    QCOMPARE(money("SELECT StockOut FROM data_StockInfo WHERE VoucherID = ? AND ProductID = ?", {sale, m_brufen}), m("3"));
    QCOMPARE(PostingBooks::lines(PostingBooks::cashVoucher(sale)).size(), 2);

    // Back to Browse, and the sale deleted with its stock and its vouchers.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->setFocus();
    QTest::keyClick(w->cmd_Close, Qt::Key_Space);
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, sale);
    const qint64 voucher = PostingBooks::accountVoucher(sale);
    QVERIFY(voucher != 0);
    w->cmd_Delete->setFocus();
    QTest::keyClick(w->cmd_Delete, Qt::Key_Space);
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(w->navigator().CurrentKey, first);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {sale}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {sale}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {sale}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?", {voucher}), 0);
}

void tst_WorkingDayBoard::postingFailureLeavesNothing()
{
    AppConfig::mutableValues().SalesAccount = 0;
    auto w = open<frm_SalesBoard3>();
    QVERIFY(w);
    w->cmd_New->click();
    type("100000000031");
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    w->cmd_Print->click();   // Save + Print
    QCOMPARE(m_messages.lastText(), QStringLiteral("Error Found Posting Sales Account Voucher Transaction...."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QVERIFY(!w->chk_AutoPrint->isChecked());
    QCOMPARE(w->lastPrintFile(), QString());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher"), 0);
}

void tst_WorkingDayBoard::backDateRule_data()
{
    QTest::addColumn<bool>("backDateAllowed");
    QTest::addColumn<int>("readOnly");
    QTest::addColumn<bool>("mayChange");
    QTest::newRow("older sales may not change") << false << 0 << false;
    QTest::newRow("allowed, the sale unlocked") << true << 0 << true;
    QTest::newRow("allowed, the sale locked") << true << 1 << false;
}

// The day moves on while the board stays open: its list still holds the
// earlier day's sales, and Edit goes with Delete under the back-date rule.
void tst_WorkingDayBoard::backDateRule()
{
    QFETCH(bool, backDateAllowed);
    QFETCH(int, readOnly);
    QFETCH(bool, mayChange);
    SettingsRecord &s = AppConfig::mutableValues();
    s.ModifyBackDateVouchers = backDateAllowed;
    const qint64 sale = todaysSale(1);
    db().exec("UPDATE data_SalesInfo SET ReadOnly = ? WHERE SalesID = ?", {readOnly, sale});
    auto w = open<frm_SalesBoard3>();
    QVERIFY(w);
    // On its own day the rights alone decide.
    QVERIFY(w->cmd_Edit->isEnabled());
    QVERIFY(w->cmd_Delete->isEnabled());
    s.WorkingDate = s.WorkingDate.addDays(1);
    w->cmd_First->click();
    QCOMPARE(w->navigator().CurrentKey, sale);
    QCOMPARE(w->cmd_Edit->isEnabled(), mayChange);
    QCOMPARE(w->cmd_Delete->isEnabled(), mayChange);
    s.WorkingDate = s.WorkingDate.addDays(-1);
}

void tst_WorkingDayBoard::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("rows");   // the rows the style's statement gives the sale below
    QTest::newRow("Style-1") << "Style-1" << 3;
    QTest::newRow("Style-2") << "Style-2" << 3;
    QTest::newRow("Style-3") << "Style-3" << 3;
    QTest::newRow("Style-4") << "Style-4" << 3;
    QTest::newRow("Style-5 one row a line") << "Style-5" << 3;
    QTest::newRow("Style-6 one row a product and rate") << "Style-6" << 2;
    QTest::newRow("Style-7") << "Style-7" << 2;
    QTest::newRow("Style-8") << "Style-8" << 3;
    QTest::newRow("Style-9") << "Style-9" << 3;
}

void tst_WorkingDayBoard::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    QFETCH(int, rows);
    // A sale of real shape: a product sold twice at one rate, a reference, paisa.
    const qint64 sale = todaysSale(1057);
    PostingBooks::line(sale, m_ors, "1", "50");
    PostingBooks::setAmounts(sale, {"235.50", "10", "245.50", "5.50", "240"});
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'MR. KHAN', ArmyNo = '123456', Received = 250, EmployeeID = 7"
              " WHERE SalesID = ?", {sale});
    db().exec("UPDATE data_SalesDetail SET DiscRate = UnitRate - 10, RateChoice = 'P' WHERE SalesID = ?", {sale});
    auto w = open<frm_SalesBoard3>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
    const DocumentPrinting::Style printed = DocumentPrinting::styleFor(DocumentKind::workingDaySaleBoard(), style);
    const BoundStatement q = printed.statement({sale});
    QSqlQuery r = db().exec(q.sql, q.params);
    int count = 0;
    while (r.next()) {
        ++count;
        // The slips print the rate charged, not the level's price.
        if (style == QLatin1String("Style-6") && r.value(6).toString() == QLatin1String("ORS SACHET"))
            QCOMPARE(Money::fromVariant(r.value(8)), m("50"));
    }
    QCOMPARE(count, rows);
    QCOMPARE(printed.zeroFormula4, style == QLatin1String("Style-2") || style == QLatin1String("Style-5"));
    if (style == QLatin1String("Style-5")) QCOMPARE(printed.templateName, QStringLiteral("rpt_SaleSlipF"));
}

QTEST_MAIN(tst_WorkingDayBoard)
#include "tst_WorkingDayBoard.moc"
