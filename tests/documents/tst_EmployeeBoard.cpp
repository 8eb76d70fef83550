// The employee sale board driven as its cashier drives it: keys only, from
// the employee's number to the next sale, quantities changed in the grid, an
// earlier sale's lines copied, an edit and a delete; the books checked after
// each step, the stock rows against the lines.

#include "PostingBooks.h"
#include "tests/reportlib/ReportFixtures.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard4.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/GridCellEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

constexpr int QtyColumn = 5;

// The sale's lines and its stock rows, side by side: one out row per line of
// the line's product, quantity and amount, and nothing else.
QString linesAndStock(qint64 salesID)
{
    QStringList out;
    QSqlQuery l = db().exec("SELECT ProductID, Quantity, Amount FROM data_SalesDetail WHERE SalesID = ? ORDER BY ProductID",
                            {salesID});
    while (l.next())
        out << QStringLiteral("%1 %2 %3").arg(l.value(0).toLongLong()).arg(DocumentRules::plainNumber(Money::fromVariant(l.value(1))),
                                                                           DocumentRules::plainNumber(Money::fromVariant(l.value(2))));
    out << QStringLiteral("|");
    QSqlQuery s = db().exec("SELECT ProductID, StockOut, OutAmount FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'"
                            " ORDER BY ProductID",
                            {salesID});
    while (s.next())
        out << QStringLiteral("%1 %2 %3").arg(s.value(0).toLongLong()).arg(DocumentRules::plainNumber(Money::fromVariant(s.value(1))),
                                                                           DocumentRules::plainNumber(Money::fromVariant(s.value(2))));
    return out.join(QLatin1Char(' '));
}

} // namespace

using namespace ScreenKeys;

class tst_EmployeeBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void saleWithQuantitiesChangedInTheGrid();
    void copiedSaleEditedAndDeleted();
    void copyTakesOneSaleOfTheSession_data();
    void copyTakesOneSaleOfTheSession();
    void saleOfNothingRefused();
    void typedAmountGivesTheRate_data();
    void typedAmountGivesTheRate();
    void discountBeforeAnyLine();
    void aSaleOnAccountByKeys_data();
    void aSaleOnAccountByKeys();
    void rightsOnTheButtons_data();
    void rightsOnTheButtons();
    void olderSalesLocked_data();
    void olderSalesLocked();
    void numberBoxReachesThirtyDays();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();

private:
    // The keys of one line: code, Enter, quantity, Enter, then Enter on the rate adds it.
    void typeLine(const char *code, const char *quantity, const char *rate = nullptr);
    // The board open, New pressed, and the keys on to the product code.
    std::unique_ptr<frm_SalesBoard4> startSale();
    // From the grid's first line, the editor over its quantity.
    bool openQuantityCell(frm_SalesBoard4 *w);
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0, m_brufen = 0, m_customer = 0;
    QString m_pdfDir;
};

void tst_EmployeeBoard::initTestCase()
{
    AppWindows::registerAll();
    m_pdfDir = ScreenPrints::printToFiles();
}

void tst_EmployeeBoard::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        SaleBooks::opening(m_panadol, "40");
        m_customer = SaleBooks::customer();
        giveRights(QLatin1Char('Q'));
    });
    AppConfig::mutableValues().AllowAmountChangeInNetSale = false;
    AppConfig::mutableValues().ModifyBackDateVouchers = false;
}

void tst_EmployeeBoard::typeLine(const char *code, const char *quantity, const char *rate)
{
    type(QString::fromLatin1(code));
    enter();
    type(QString::fromLatin1(quantity));
    enter();
    if (rate) type(QString::fromLatin1(rate));
    enter();
}

std::unique_ptr<frm_SalesBoard4> tst_EmployeeBoard::startSale()
{
    auto w = open<frm_SalesBoard4>();
    if (!w || !Waits::until([&w] { return focus() == w->cmd_New; }, "New to take the keyboard")) return nullptr;
    enter();
    if (!tabTo(w->txt_ProductCode)) return nullptr;
    return w;
}

bool tst_EmployeeBoard::openQuantityCell(frm_SalesBoard4 *w)
{
    if (!tabTo(w->Grid)) return false;
    QTest::keyClick(w->Grid, Qt::Key_Home);
    for (int i = 0; i < 8 && w->Grid->currentIndex().column() != QtyColumn; ++i) QTest::keyClick(w->Grid, Qt::Key_Right);
    if (w->Grid->currentIndex().column() != QtyColumn) return false;
    enter();
    return focus() && focus()->objectName() == QLatin1String("txt_Grid");
}

void tst_EmployeeBoard::saleWithQuantitiesChangedInTheGrid()
{
    auto w = open<frm_SalesBoard4>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" NET CASH SALE (4)"));
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-1"));   // the setting's
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(focus(), w->dtp_Date);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    // No sale shown before: the party list's first party is billed, open to change.
    QVERIFY(w->dbc_Party->hasChoice());
    QVERIFY(w->txt_PartyCode->isEnabled());
    enter();
    QCOMPARE(focus(), w->txt_PartyCode);
    retype(QStringLiteral("120002"));
    QCOMPARE(w->dbc_Party->boundKey().toLongLong(), m_customer);
    enter();
    QCOMPARE(focus(), w->txt_ArmyNo);
    type("E-7");
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    retype(QStringLiteral("ZAHID"));
    enter();
    enter();   // the remarks as proposed
    QCOMPARE(focus(), w->txt_ProductCode);

    // The employee's level letter travels with the line; the list price is
    // charged, and so is the line's value at its discount rate.
    typeLine("100000000017", "2");
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.Amount, m("240"));
    QCOMPARE(w->lines()->line(0).line.RateChoice, QStringLiteral("A"));
    QCOMPARE(w->lines()->line(0).line.DiscRate, m("120"));
    QCOMPARE(w->lines()->line(0).line.DiscAmount, m("240"));   // 2 at the 120 charged
    typeLine("100000000024", "1", "90");   // a rate the cashier typed
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("330"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("330"));   // a named party's cash follows the bill too

    // Another employee's number keeps the lines and the print style.
    w->txt_ArmyNo->setFocus();
    Waits::settled();
    QTest::keyClick(w->txt_ArmyNo, Qt::Key_End);
    QTest::keyClick(w->txt_ArmyNo, Qt::Key_8);
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-1"));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());

    // The quantities, changed in their cells: Enter goes down the column, and off its end to Save.
    w->txt_ProductCode->setFocus();
    QVERIFY(openQuantityCell(w.get()));
    type("3");
    enter();
    QCOMPARE(w->Grid->currentIndex().row(), 1);
    QCOMPARE(focus()->objectName(), QStringLiteral("txt_Grid"));
    type("+-x");   // figures only
    QCOMPARE(qobject_cast<QLineEdit *>(focus())->text(), QStringLiteral("1"));
    enter();
    QCOMPARE(focus(), w->cmd_New);
    QCOMPARE(w->lines()->line(0).line.Quantity, m("3"));
    QCOMPARE(w->lines()->line(0).line.Amount, m("360"));
    QCOMPARE(w->lines()->line(0).line.DiscAmount, m("360"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("450"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("450"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard4-new"));
    enter();   // Save
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(w->dbc_Party->boundKey().toLongLong(), m_customer);   // the party stays for the next sale

    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 1").toLongLong();
    QSqlQuery h = db().exec("SELECT PartyID, ArmyNo, CustomerName, TotalAmount, CashReceived, Paid FROM data_SalesInfo"
                            " WHERE SalesID = ?", {sale});
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toLongLong(), m_customer);
    QCOMPARE(h.value(1).toString(), QStringLiteral("E-78"));
    QCOMPARE(h.value(2).toString(), QStringLiteral("ZAHID"));
    QCOMPARE(Money::fromVariant(h.value(3)), m("450"));
    QCOMPARE(Money::fromVariant(h.value(4)), m("450"));
    QCOMPARE(h.value(5).toInt(), 1);
    QCOMPARE(linesAndStock(sale), QStringLiteral("%1 3 360 %2 1 90 | %1 3 360 %2 1 90").arg(m_panadol).arg(m_brufen));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND DiscAmount = 360 AND DiscRate = 120", {sale}), 1);
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    QVERIFY(PostingBooks::accountVoucher(sale) != 0);
}

void tst_EmployeeBoard::copiedSaleEditedAndDeleted()
{
    auto w = startSale();
    QVERIFY(w);
    typeLine("100000000017", "2");
    typeLine("100000000024", "1");
    QVERIFY(tabTo(w->cmd_New));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 first = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 1").toLongLong();

    // The next sale starts from the first one's lines: the copy box at the
    // end of the order, its number, and the button after it.
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(focus(), w->dtp_Date);
    auto *copyBox = w->findChild<QLineEdit *>(QStringLiteral("txt_PVNo"));
    auto *copyButton = w->findChild<QPushButton *>(QStringLiteral("Cmd_Pending"));
    QVERIFY(copyBox && copyButton);
    QVERIFY(tabTo(copyBox));
    type("1");
    enter();
    QCOMPARE(focus(), copyButton);
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("325.5"));
    QVERIFY(tabTo(w->cmd_New));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 copy = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 2").toLongLong();
    QCOMPARE(linesAndStock(copy), linesAndStock(first));

    // Back to the copy just saved, and edited: the syrup's quantity set to
    // nothing in the grid leaves it out of the books.
    QVERIFY(tabTo(w->cmd_Close));
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->navigator().CurrentKey, copy);
    // In Browse the grid is only read.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, QtyColumn));
    enter();
    QVERIFY(focus() == nullptr || focus()->objectName() != QLatin1String("txt_Grid"));
    QVERIFY(tabTo(w->cmd_Edit));
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QVERIFY(openQuantityCell(w.get()));
    const int syrup = w->lines()->line(0).line.ProductID == m_brufen ? 0 : 1;
    if (syrup == 1) enter();   // past the tablets, unchanged
    type("0");
    enter();
    if (syrup == 0) enter();
    QCOMPARE(focus(), w->cmd_New);
    QCOMPARE(w->lines()->rowCount(), 2);   // still on the screen, counted
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("240"));
    m_messages.clear();
    enter();   // Update
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);   // "&Update" stays on the sale
    QCOMPARE(w->navigator().CurrentKey, copy);
    QCOMPARE(linesAndStock(copy), QStringLiteral("%1 2 240 | %1 2 240").arg(m_panadol));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {copy})), m("240"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND ModifyDateTime IS NOT NULL", {copy}), 1);

    // Delete: the sale, its stock and its vouchers go; the one before is shown.
    const qint64 voucher = PostingBooks::accountVoucher(copy);
    QVERIFY(voucher != 0);
    QVERIFY(tabTo(w->cmd_Delete));
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {copy}), 0);
    QCOMPARE(linesAndStock(copy), QStringLiteral("|"));
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?", {voucher}), 0);
    QCOMPARE(w->navigator().CurrentKey, first);
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));
}

void tst_EmployeeBoard::copyTakesOneSaleOfTheSession_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("the session's own sale") << "7" << "" << QStringList{"PANADOL 500MG"};
    QTest::newRow("no sale of the number") << "8" << "Sorry.. This Sales Voucher No Not Found..."
                                           << QStringList{"BRUFEN SYRUP 120ML"};
    QTest::newRow("the other session's only") << "9" << "Sorry.. This Sales Voucher No Not Found..."
                                              << QStringList{"BRUFEN SYRUP 120ML"};
    QTest::newRow("no number") << "" << "Invalid or Missing Voucher No..." << QStringList{"BRUFEN SYRUP 120ML"};
}

void tst_EmployeeBoard::copyTakesOneSaleOfTheSession()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QStringList, titles);
    const QDate today = AppConfig::values().WorkingDate;
    const qint64 ours = PostingBooks::document("SALES", 7, today, {"120", "0", "120", "0", "120"}, 1, 1);
    PostingBooks::line(ours, m_panadol, "1", "120");
    const qint64 older = PostingBooks::document("SALES", 7, QDate(2025, 3, 1), {"85.5", "0", "85.5", "0", "85.5"}, 1, 2);
    PostingBooks::line(older, m_brufen, "1", "85.5");
    const qint64 other = PostingBooks::document("SALES", 9, QDate(2025, 3, 1), {"85.5", "0", "85.5", "0", "85.5"}, 1, 2);
    PostingBooks::line(other, m_panadol, "1", "120");
    // A panel invoice of the number is no sale to copy.
    const qint64 panel = PostingBooks::document("PANEL", 8, today, {"120", "0", "120", "0", "120"}, 1, 1);
    PostingBooks::line(panel, m_panadol, "1", "120");

    auto w = startSale();
    QVERIFY(w);
    typeLine("100000000024", "1");
    m_messages.clear();
    auto *copyBox = w->findChild<QLineEdit *>(QStringLiteral("txt_PVNo"));
    copyBox->setFocus();
    type(number);
    w->findChild<QPushButton *>(QStringLiteral("Cmd_Pending"))->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), message);
    QStringList shown;
    for (const ShownLine &l : w->lines()->lines()) shown << l.ProductTitle;
    QCOMPARE(shown, titles);
    if (!message.isEmpty()) QCOMPARE(focus(), copyBox);
}

void tst_EmployeeBoard::saleOfNothingRefused()
{
    auto w = startSale();
    QVERIFY(w);
    typeLine("100000000024", "1");
    QVERIFY(openQuantityCell(w.get()));
    type("0");
    enter();
    QCOMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry, Empty Detail Of Voucher Not Allowed...."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
}

void tst_EmployeeBoard::typedAmountGivesTheRate_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");   // typed
    QTest::addColumn<QString>("rate");     // shown from it
    QTest::addColumn<QString>("kept");     // quantity x rate
    // The rate to four places, as rates are kept: the quantity at it gives the amount back.
    QTest::newRow("100 for 3") << "3" << "100" << "33.3333" << "100";
    QTest::newRow("1,000 for 90") << "90" << "1000" << "11.1111" << "1000";
    QTest::newRow("100 for 7") << "7" << "100" << "14.2857" << "100";
    QTest::newRow("a rate that gives it back") << "4" << "50" << "12.5" << "50";
}

// An amount typed over the quantity only gives the rate: the line charges
// the quantity at that rate, in the grid, in the books and shown again.
void tst_EmployeeBoard::typedAmountGivesTheRate()
{
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(QString, kept);
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    auto w = startSale();
    QVERIFY(w);
    type("100000000017");
    enter();
    type(quantity);
    enter();
    enter();   // the rate as proposed, on to the amount
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Amount")));
    type(amount);
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), rate);
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_NetAmount->text(), kept);
    QVERIFY(tabTo(w->cmd_New));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const qint64 sale = db().scalar("SELECT MAX(SalesID) FROM data_SalesInfo").toLongLong();
    QCOMPARE(linesAndStock(sale), QStringLiteral("%1 %2 %3 | %1 %2 %3").arg(m_panadol).arg(quantity, kept));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT UnitRate FROM data_SalesDetail WHERE SalesID = ?", {sale})), m(qPrintable(rate)));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?", {sale})), m(qPrintable(kept)));
    // Shown again, the line keeps what it charged.
    QVERIFY(tabTo(w->cmd_Close));
    m_messages.answer(QMessageBox::Yes);
    enter();
    QCOMPARE(w->lines()->line(0).line.Amount, m(qPrintable(kept)));
    QCOMPARE(w->txt_NetAmount->text(), kept);
}

void tst_EmployeeBoard::aSaleOnAccountByKeys_data()
{
    QTest::addColumn<QString>("cash");
    QTest::addColumn<int>("paid");
    QTest::newRow("nothing taken: on the employee's account") << "0" << 0;
    QTest::newRow("part taken") << "100" << 0;
    QTest::newRow("the bill taken") << "285" << 1;
}

// An employee's sale of 285 (3 at a typed 95) on CITY HOSPITAL's account,
// keys only: Tab from the lines reaches "Cash Rec.", the cash taken is
// typed, Enter leads to "Save + Print"; the sale keeps the cash typed, is
// paid only when it covers the bill, and books a cash receipt of that cash
// alone.
void tst_EmployeeBoard::aSaleOnAccountByKeys()
{
    QFETCH(QString, cash);
    QFETCH(int, paid);
    auto w = startSale();
    QVERIFY(w);
    w->txt_PartyCode->setFocus();
    retype(QStringLiteral("120002"));
    QCOMPARE(w->dbc_Party->boundKey().toLongLong(), m_customer);
    QVERIFY(tabTo(w->txt_ProductCode));
    typeLine("100000000017", "3", "95");
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("285"));
    QVERIFY(tabTo(w->Grid));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->txt_CashPaid);
    retype(cash);
    screenshot(w.get(), QStringLiteral("frm_SalesBoard4-cash-on-account"));
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    QVERIFY(tabTo(w->cmd_New));
    enter();   // Save
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QSqlQuery h = db().exec("SELECT CashReceived, Paid, CashVoucherID FROM data_SalesInfo WHERE SalesVNo = 1");
    QVERIFY(h.next());
    QCOMPARE(Money::fromVariant(h.value(0)), Money::parse(cash));
    QCOMPARE(h.value(1).toInt(), paid);
    QCOMPARE(h.value(2).isNull(), cash == QLatin1String("0"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT COALESCE(SUM(Amount), 0) FROM VoucherDetails WHERE AccountNo = ? AND DrOrCr = 'Dr'",
                                            {AppConfig::values().Cash})),
             Money::parse(cash));
}

void tst_EmployeeBoard::discountBeforeAnyLine()
{
    auto w = startSale();
    QVERIFY(w);
    // Esc with an empty line leads to the discount.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    type("10");
    // The net is the gross less the discount, lines or none; no cash is taken below nothing.
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("-10"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("0"));
    w->txt_ProductCode->setFocus();
    typeLine("100000000017", "1");
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("110"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("110"));
    QVERIFY(tabTo(w->cmd_New));
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(Money::fromVariant(db().scalar("SELECT SpecialDiscount FROM data_SalesInfo")), m("10"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT CashReceived FROM data_SalesInfo")), m("110"));
}

void tst_EmployeeBoard::rightsOnTheButtons_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<bool>("addNew");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("print");
    QTest::newRow("NOTHING") << QChar('N') << false << false << false;
    QTest::newRow("everything") << QChar('Q') << true << true << true;
    QTest::newRow("EDIT without ADD NEW") << QChar('J') << false << true << true;
    QTest::newRow("ADD NEW without PRINT") << QChar('F') << true << true << false;
}

void tst_EmployeeBoard::rightsOnTheButtons()
{
    QFETCH(QChar, letter);
    QFETCH(bool, addNew);
    QFETCH(bool, edit);
    QFETCH(bool, print);
    giveRights(letter);
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate, {"120", "0", "120", "0", "120"},
                                               m_customer, 1);
    PostingBooks::line(sale, m_panadol, "1", "120");
    auto w = open<frm_SalesBoard4>();
    QVERIFY(w);
    QCOMPARE(w->cmd_New->isEnabled(), addNew);
    QCOMPARE(w->cmd_Edit->isEnabled(), edit);
    QCOMPARE(w->cmd_Print->isEnabled(), print);
    if (!edit) return;
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    // "&Update" is the EDIT right's, "Update + &Print" the PRINT right's too.
    QVERIFY(w->cmd_New->isEnabled());
    QCOMPARE(w->cmd_Print->isEnabled(), print);
}

void tst_EmployeeBoard::olderSalesLocked_data()
{
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<bool>("backDatesAllowed");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("open");
    QTest::newRow("the working date's") << 0 << false << false << true;
    QTest::newRow("yesterday's") << 1 << false << false << false;
    QTest::newRow("yesterday's, back dates allowed") << 1 << true << false << true;
    QTest::newRow("yesterday's, read only") << 1 << true << true << false;
}

void tst_EmployeeBoard::olderSalesLocked()
{
    QFETCH(int, daysBack);
    QFETCH(bool, backDatesAllowed);
    QFETCH(bool, readOnly);
    QFETCH(bool, open);
    AppConfig::mutableValues().ModifyBackDateVouchers = backDatesAllowed;
    const qint64 sale = PostingBooks::document("SALES", 1, AppConfig::values().WorkingDate.addDays(-daysBack),
                                               {"120", "0", "120", "0", "120"}, m_customer, 1);
    PostingBooks::line(sale, m_panadol, "1", "120");
    db().exec("UPDATE data_SalesInfo SET ReadOnly = ? WHERE SalesID = ?", {readOnly ? 1 : 0, sale});
    auto w = ScreenKeys::open<frm_SalesBoard4>();
    QVERIFY(w);
    QCOMPARE(w->navigator().CurrentKey, sale);
    QCOMPARE(w->cmd_Edit->isEnabled(), open);
    QCOMPARE(w->cmd_Delete->isEnabled(), open);
    QVERIFY(w->cmd_Print->isEnabled());
}

void tst_EmployeeBoard::numberBoxReachesThirtyDays()
{
    const QDate today = AppConfig::values().WorkingDate;
    const qint64 thirty = PostingBooks::document("SALES", 3, today.addDays(-30), {"0", "0", "0", "0", "0"}, 1, 1);
    PostingBooks::document("SALES", 4, today.addDays(-31), {"0", "0", "0", "0", "0"}, 1, 1);
    const qint64 newest = PostingBooks::document("SALES", 5, today, {"0", "0", "0", "0", "0"}, m_customer, 1);
    auto w = open<frm_SalesBoard4>();
    QVERIFY(w);
    // Every sale of the session is listed, of every party and date.
    QCOMPARE(w->navigator().ListCount, 3);
    QCOMPARE(w->navigator().CurrentKey, newest);
    w->txt_VNo->setFocus();
    retype(QStringLiteral("3"));
    w->cmd_GO->click();
    QCOMPARE(w->navigator().CurrentKey, thirty);
    w->txt_VNo->setFocus();
    retype(QStringLiteral("4"));
    w->cmd_GO->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
    QCOMPARE(w->navigator().CurrentKey, thirty);
}

void tst_EmployeeBoard::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("report");
    const char *reports[] = {"rpt_PV_Style1_Report", "rpt_PV_Style2_Report", "rpt_PV_Style1A_Report",
                             "rpt_PV_Style2A_Report", "rpt_SaleSlipF", "rpt_SaleSlipA", "rpt_SaleSlipB",
                             "rpt_SV_Style1_Report", "rpt_PV_Style2_Report"};
    for (int i = 1; i <= 9; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Style-%1").arg(i)))
            << QStringLiteral("Style-%1").arg(i) << QString::fromLatin1(reports[i - 1]);
}

void tst_EmployeeBoard::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    QFETCH(QString, report);
    QCOMPARE(DocumentPrinting::styleFor(DocumentKind::employeeSaleBoard(), style).templateName, report);
    // A style the list does not know prints the last one's report.
    QCOMPARE(DocumentPrinting::styleFor(DocumentKind::employeeSaleBoard(), QStringLiteral("Style-X")).templateName,
             QStringLiteral("rpt_PV_Style2_Report"));
    // A sale of real shape: six-digit party code, twelve-digit products, paisa.
    const qint64 sale = PostingBooks::document("SALES", 1057, AppConfig::values().WorkingDate,
                                               {"445.50", "10.25", "455.75", "25.50", "430.25"}, m_customer, 1);
    PostingBooks::line(sale, m_panadol, "3", "120");
    PostingBooks::line(sale, m_brufen, "1", "85.50");
    db().exec("UPDATE data_SalesInfo SET CustomerName = 'ZAHID IQBAL', ArmyNo = 'E-1042', Received = 500, EmployeeID = 7"
              " WHERE SalesID = ?", {sale});
    db().exec("UPDATE data_SalesDetail SET DiscRate = UnitRate - 5, RateChoice = 'A' WHERE SalesID = ?", {sale});
    auto w = open<frm_SalesBoard4>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
    screenshot(w.get(), QStringLiteral("frm_SalesBoard4-browse"));
}

QTEST_MAIN(tst_EmployeeBoard)
#include "tst_EmployeeBoard.moc"
