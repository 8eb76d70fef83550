// What the document screens keep from being lost or misplaced, driven by
// keys on a real X display with a window manager, every message box a real
// one answered as the clerk answers it:
// - a pending bill pulled into a patient sale ends with the sale only while
//   the sale holds its goods, and the clerk is asked when it holds a part;
// - a return takes its sale over only when asked, stays in the lines, and
//   needs no sale number at all;
// - nothing is saved while the entry strip still holds a product;
// - a board left open over the day's closing never saves into the closed day.

#include "DisplayKeys.h"
#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "documents/DocumentSaver.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/frm_PurchaseReturnStyle1.h"
#include "documents/windows/frm_SalesBoard.h"
#include "documents/windows/frm_SalesBoard2.h"
#include "documents/windows/frm_SalesBoard2_P.h"
#include "documents/windows/frm_SalesBoard3.h"
#include "documents/windows/frm_SalesBoard4.h"
#include "documents/windows/frm_SalesReturnStyle1.h"
#include "documents/windows/frm_SalesStyle1.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/UserOptions.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace DisplayKeys;
using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

void alt(Qt::Key key) { QTest::keyClick(focus(), key, Qt::AltModifier); }

using Opener = std::function<std::unique_ptr<DocumentEntryScreen>()>;

template <typename W>
Opener opener()
{
    return []() -> std::unique_ptr<DocumentEntryScreen> { return open<W>(); };
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class tst_EntryGuardsOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pendingBillEndsOnlyWithItsGoods_data();
    void pendingBillEndsOnlyWithItsGoods();
    void returnTakesItsTemplateWhenAsked_data();
    void returnTakesItsTemplateWhenAsked();
    void noSaveWhileTheStripHoldsAProduct_data();
    void noSaveWhileTheStripHoldsAProduct();
    void aBoardLeftOpenOverTheDaysClosingNeverSavesIntoIt_data();
    void aBoardLeftOpenOverTheDaysClosingNeverSavesIntoIt();
    void moneyIsTypedInPaisa();

private:
    // Bill 1 of the session: five syrups and two strips, out of stock at once.
    qint64 pendingBill();
    // The product typed into the entry strip by its code, its quantity typed after it.
    void typeLine(DocumentEntryScreen *w, const char *code, const char *quantity);
    // The line of that product taken back out of the grid by Enter and cleared away.
    void removeLine(DocumentEntryScreen *w, qint64 product);

    std::unique_ptr<DbConnection> m_db;
    qint64 m_panadol = 0, m_brufen = 0, m_disprin = 0, m_supplier = 0;
};

void tst_EntryGuardsOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ReportRun::setPrintersInUse(false);
    UserOptions::setValue(QStringLiteral("PrintFolder"), TestDb::scratchDir() + QStringLiteral("/prints"));
}

void tst_EntryGuardsOnDisplay::init()
{
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"40", "35", "50", "45"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        m_disprin = SaleBooks::product("100000000031", "DISPRIN 300MG", {"8", "7", "10", "9"});
        for (qint64 p : {m_panadol, m_brufen, m_disprin}) SaleBooks::opening(p, "100");
        SaleBooks::customer();
        m_supplier = PostingBooks::supplier();
        giveRightsOnKeys({QStringLiteral("mnuNetCashSale"), QStringLiteral("mnuInvSales"), QStringLiteral("mnuPendingInvoice"),
                          QStringLiteral("mnuInv_SRVoucher"), QStringLiteral("mnuInv_PReturnVoucher")},
                         QLatin1Char('Q'));
    });
}

qint64 tst_EntryGuardsOnDisplay::pendingBill()
{
    const auto line = [](qint64 product, const char *qty, const char *rate) {
        return SaleBooks::counterLine(product, m(qty), DocumentRules::LevelPrice{QStringLiteral("C"), m(rate), m(rate), m(rate)})
            .line;
    };
    InventoryDocument d;
    d.SalesDate = AppConfig::values().WorkingDate;
    d.SessionID = 1;
    d.BusinessUnitID = 1;
    d.StoreID = 1;
    d.PartyID = 1;
    d.lines = {line(m_brufen, "5", "85.50"), line(m_panadol, "2", "50")};
    d.TotalAmount = m("527.5");
    d.GrossAmount = m("527.5");
    d.CustomerName = QStringLiteral("BILAL AHMED");
    d.headerColumns = {{QStringLiteral("ArmyNo"), QStringLiteral("P-501")}, {QStringLiteral("OPD"), 0}};
    DocumentSaver saver(DocumentSaver::pendingBill());
    return saver.save(d).ok ? d.SalesID : 0;
}

void tst_EntryGuardsOnDisplay::typeLine(DocumentEntryScreen *w, const char *code, const char *quantity)
{
    if (!w->isActiveWindow()) QVERIFY(backInFront(w));
    w->txt_ProductCode->setFocus();
    retype(QString::fromLatin1(code));
    enter();
    QLineEdit *qty = w->lineBox(QStringLiteral("txt_Quantity"));
    QVERIFY(qty);
    qty->setFocus();
    retype(QString::fromLatin1(quantity));
}

void tst_EntryGuardsOnDisplay::removeLine(DocumentEntryScreen *w, qint64 product)
{
    const int row = w->lines()->rowOf(product);
    QVERIFY(row >= 0);
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(row, 1));
    enter();
    QCOMPARE(w->lines()->rowOf(product), -1);
    // Along the strip to its Clear button, and Space on it.
    QVERIFY(tabTo(w->cmd_ClearEntry, 12));
    QTest::keyClick(focus(), Qt::Key_Space);
    QVERIFY(!w->dbc_Product->hasChoice());
}

void tst_EntryGuardsOnDisplay::pendingBillEndsOnlyWithItsGoods_data()
{
    QTest::addColumn<bool>("notFoundFirst");      // a number of no bill typed after the pull
    QTest::addColumn<QStringList>("removed");     // the bill's lines taken off
    QTest::addColumn<bool>("disprinAdded");
    QTest::addColumn<int>("answer");              // to the question, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("billLines");           // what the bill keeps after the save; 0: it ended
    const QStringList both{QStringLiteral("brufen"), QStringLiteral("panadol")};
    QTest::newRow("every line kept") << false << QStringList() << false << int(Qt::Key_N) << false << 0;
    // The sale takes the syrup off the bill whatever is answered.
    QTest::newRow("half taken off, answered No") << false << QStringList{QStringLiteral("panadol")} << false
                                                 << int(Qt::Key_N) << true << 1;
    QTest::newRow("half taken off, answered Yes") << false << QStringList{QStringLiteral("panadol")} << false
                                                  << int(Qt::Key_Y) << true << 0;
    QTest::newRow("half taken off, answered Cancel") << false << QStringList{QStringLiteral("panadol")} << false
                                                     << int(Qt::Key_Escape) << true << 2;
    QTest::newRow("every line taken off, another sale") << false << both << true << int(Qt::Key_N) << false << 2;
    QTest::newRow("a number not found, then another sale") << true << both << true << int(Qt::Key_N) << false << 2;
}

void tst_EntryGuardsOnDisplay::pendingBillEndsOnlyWithItsGoods()
{
    QFETCH(bool, notFoundFirst);
    QFETCH(QStringList, removed);
    QFETCH(bool, disprinAdded);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, billLines);
    const qint64 bill = pendingBill();
    QVERIFY(bill > 0);
    auto w = open<frm_SalesBoard2>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    BoxAnswers answers(notFoundFirst ? QList<Qt::Key>{Qt::Key_Return, Qt::Key(answer)} : QList<Qt::Key>{Qt::Key(answer)});
    w->txt_PVNo->setFocus();
    type(QStringLiteral("1"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    if (notFoundFirst) {
        w->txt_PVNo->setFocus();
        retype(QStringLiteral("7"));
        enter();
        QTRY_COMPARE(answers.joined(), QStringLiteral("Sorry.. Pending Voucher No Not Found..."));
        QVERIFY(backInFront(w.get()));
        QCOMPARE(w->lines()->rowCount(), 2);   // nothing found, nothing lost
        answers.clear();
    } else {
        answers.clear();
        Waits::settled();
    }
    for (const QString &r : std::as_const(removed)) removeLine(w.get(), r == QLatin1String("brufen") ? m_brufen : m_panadol);
    if (disprinAdded) {
        typeLine(w.get(), "100000000031", "1");
        alt(Qt::Key_A);
        QTRY_COMPARE(w->lines()->rowOf(m_disprin), w->lines()->rowCount() - 1);
    }
    const int sales = rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'");
    const bool cancelled = answer == int(Qt::Key_Escape);
    alt(Qt::Key_S);
    if (cancelled) {
        QTRY_COMPARE(answers.texts().size(), 1);
        QVERIFY(backInFront(w.get()));
        // Back to the sale, unsaved, every line of it still there.
        QCOMPARE(w->mode(), DocumentMode::New);
        QCOMPARE(w->lines()->rowCount(), 2 - int(removed.size()) + (disprinAdded ? 1 : 0));
        QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'"), sales);
    } else {
        QTRY_COMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'"), sales + 1);
        QVERIFY(backInFront(w.get()));
    }
    if (asked) {
        QCOMPARE(answers.texts().size(), 1);
        QCOMPARE(answers.texts().first(), QStringLiteral("This Sale holds only a part of Pending Voucher No. 1.\r\n \r\n"
                                                         " Do You Want To Close this Pending Voucher with this Sale..."));
    } else {
        QCOMPARE(answers.joined(), QString());
    }
    // The bill whole, left with what the sale did not take, or gone; its
    // stock rows follow its lines, so its goods leave the shelf once.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {bill}), billLines > 0 ? 1 : 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), billLines);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {bill}), billLines);
    if (billLines == 1)
        QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?", {bill, m_panadol}), 1);
    const Money soldBrufen = cancelled || removed.contains(QStringLiteral("brufen")) ? Money() : m("5");
    QCOMPARE(SaleBooks::stock(m_brufen), m("100") - soldBrufen - (billLines == 2 ? m("5") : Money()));
}

void tst_EntryGuardsOnDisplay::returnTakesItsTemplateWhenAsked_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("templateType");
    QTest::addColumn<QString>("party");     // typed first
    QTest::addColumn<QString>("caption");   // of the template's box
    QTest::addColumn<bool>("fromSupplier"); // the template names the supplier; else the walk-in customer
    QTest::newRow("sales return") << opener<frm_SalesReturnStyle1>() << QStringLiteral("SALES") << QStringLiteral("120002")
                                  << QStringLiteral("Sale No") << false;
    QTest::newRow("purchase return") << opener<frm_PurchaseReturnStyle1>() << QStringLiteral("PURCHASE")
                                     << QStringLiteral("210001") << QStringLiteral("Purchase No") << true;
}

void tst_EntryGuardsOnDisplay::returnTakesItsTemplateWhenAsked()
{
    QFETCH(Opener, open);
    QFETCH(QString, templateType);
    QFETCH(QString, party);
    QFETCH(QString, caption);
    QFETCH(bool, fromSupplier);
    // Document 12 of the other side: two lines, 680 in all, paid.
    const qint64 other = PostingBooks::document(templateType, 12, AppConfig::values().WorkingDate, {"680", "0", "680", "0", "680"},
                                                fromSupplier ? m_supplier : 1);
    PostingBooks::line(other, m_panadol, "8", "50");
    PostingBooks::line(other, m_brufen, "2", "140");
    std::unique_ptr<DocumentEntryScreen> w = open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_PartyCode"));
    type(party);
    enter();
    auto *number = qobject_cast<QLineEdit *>(w->headerControl(QStringLiteral("txt_SVNo")));
    QCOMPARE(focus(), number);
    // Left empty, Enter and Tab both go on: a return needs no document behind it.
    BoxAnswers answers({Qt::Key_N, Qt::Key_Y, Qt::Key_Y});
    enter();
    QVERIFY2(focus() != number, qPrintable(nameOf(focus())));
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), number);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QVERIFY2(focus() != number, qPrintable(nameOf(focus())));
    Waits::settled();
    QCOMPARE(answers.joined(), QString());
    // Typed: asked first, the party being there; No leaves the return as it was.
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), number);
    type(QStringLiteral("12"));
    enter();
    const QString question = QStringLiteral("Taking %1 12 will replace the entered Products and Party.\r\n \r\n"
                                            " Do You Want To Continue...").arg(caption);
    QTRY_COMPARE(answers.joined(), question);
    QVERIFY(backInFront(w.get()));
    QCOMPARE(w->txt_PartyCode->text(), party);
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(focus(), number);
    // Yes: the document's lines and party, and the clerk stays in the lines.
    enter();
    QTRY_COMPARE(w->lines()->rowCount(), 2);
    QVERIFY(backInFront(w.get()));
    QCOMPARE(w->txt_PartyCode->text(), fromSupplier ? QStringLiteral("210001") : QStringLiteral("120001"));
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_ProductCode"));
    screenshot(w.get(), w->objectName() + QStringLiteral("-template-taken"));
    // The next Enter saves nothing.
    enter();
    Waits::settled();
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type IN ('SRETURN', 'PRETURN')"), 0);
    QCOMPARE(w->mode(), DocumentMode::New);
    // The same number again: asked again, and taken once, no line doubled.
    number->setFocus();
    retype(QStringLiteral("12"));
    enter();
    QTRY_COMPARE(answers.texts().size(), 3);   // No, Yes, and now Yes again
    QCOMPARE(answers.texts().last(), question);
    QVERIFY(backInFront(w.get()));
    QCOMPARE(w->lines()->rowCount(), 2);
}

void tst_EntryGuardsOnDisplay::noSaveWhileTheStripHoldsAProduct_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<bool>("edits");       // Alt+E and Alt+U on the shown document; else Alt+N and Alt+S
    QTest::addColumn<QString>("party");    // typed after New
    QTest::newRow("pending invoice, Update") << opener<frm_SalesBoard2_P>() << true << QString();
    QTest::newRow("counter board, Save") << opener<frm_SalesBoard>() << false << QString();
    QTest::newRow("sales return, Save") << opener<frm_SalesReturnStyle1>() << false << QStringLiteral("120002");
}

void tst_EntryGuardsOnDisplay::noSaveWhileTheStripHoldsAProduct()
{
    QFETCH(Opener, open);
    QFETCH(bool, edits);
    QFETCH(QString, party);
    const qint64 bill = edits ? pendingBill() : 0;
    std::unique_ptr<DocumentEntryScreen> w = open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    BoxAnswers answers;
    if (edits) {
        alt(Qt::Key_E);
        QTRY_COMPARE(w->mode(), DocumentMode::Edit);
        QVERIFY(backInFront(w.get()));
    } else {
        enter();
        QCOMPARE(w->mode(), DocumentMode::New);
        if (!party.isEmpty()) {
            w->txt_PartyCode->setFocus();
            type(party);
        }
    }
    const int lines = w->lines()->rowCount();
    typeLine(w.get(), "100000000031", "3");
    answers.clear();
    const int documents = rows("SELECT COUNT(*) FROM data_SalesInfo");
    alt(edits ? Qt::Key_U : Qt::Key_S);
    QTRY_COMPARE(answers.joined(), QStringLiteral("First Add or Clear the above entry...."));
    QVERIFY(backInFront(w.get()));
    QCOMPARE(w->mode(), edits ? DocumentMode::Edit : DocumentMode::New);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), documents);
    if (edits) QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), 2);
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("DISPRIN 300MG"));
    // Added, the line is kept with the rest.
    alt(Qt::Key_A);
    QTRY_COMPARE(w->lines()->rowCount(), lines + 1);
    answers.clear();
    alt(edits ? Qt::Key_U : Qt::Key_S);
    if (edits) {
        QTRY_COMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill}), 3);
    } else {
        QTRY_COMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), documents + 1);
        QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE ProductID = ?", {m_disprin}), 1);
    }
    QVERIFY(backInFront(w.get()));
}

void tst_EntryGuardsOnDisplay::aBoardLeftOpenOverTheDaysClosingNeverSavesIntoIt_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("party");
    QTest::addColumn<bool>("clockMoved");   // the closing came after midnight: the working date is the next day's
    QTest::addColumn<bool>("takesNewDate"); // saved on the new working date; else refused
    QTest::newRow("working-day board, next morning") << opener<frm_SalesBoard3>() << QString() << true << true;
    QTest::newRow("working-day board, same evening") << opener<frm_SalesBoard3>() << QString() << false << false;
    QTest::newRow("counter board") << opener<frm_SalesBoard>() << QString() << true << false;
    QTest::newRow("patient board") << opener<frm_SalesBoard2>() << QString() << true << false;
    QTest::newRow("pending invoice") << opener<frm_SalesBoard2_P>() << QStringLiteral("120001") << true << false;
    QTest::newRow("credit invoice") << opener<frm_SalesStyle1>() << QStringLiteral("120002") << true << false;
    QTest::newRow("sales return") << opener<frm_SalesReturnStyle1>() << QStringLiteral("120002") << true << false;
}

void tst_EntryGuardsOnDisplay::aBoardLeftOpenOverTheDaysClosingNeverSavesIntoIt()
{
    QFETCH(Opener, open);
    QFETCH(QString, party);
    QFETCH(bool, clockMoved);
    QFETCH(bool, takesNewDate);
    const QDate closed = AppConfig::values().WorkingDate, next = closed.addDays(1);
    std::unique_ptr<DocumentEntryScreen> w = open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->dtp_Date->value(), closed);
    if (!party.isEmpty()) {
        w->txt_PartyCode->setFocus();
        retype(party);
    }
    typeLine(w.get(), "100000000017", "2");
    alt(Qt::Key_A);
    QTRY_COMPARE(w->lines()->rowCount(), 1);

    // Another window closes the day meanwhile, as the closing writes it, and
    // the settings load again.
    db().exec("UPDATE DailyBalances SET CurrentDate = 0 WHERE DailyDate = ?", {closed});
    const qint64 nextDay = db().insertReturning(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId)"
                                                               " VALUES (?, 1, 1)"),
                                                {next}, QStringLiteral("DailyBalancesID"));
    db().exec("UPDATE data_SalesInfo SET ReadOnly = 1 WHERE SalesDate <= ?", {closed});
    if (clockMoved) {
        AppConfig::mutableValues().WorkingDate = next;
        AppConfig::mutableValues().CurrentDailyBalancesID = nextDay;
    }

    BoxAnswers answers;
    const int documents = rows("SELECT COUNT(*) FROM data_SalesInfo");
    alt(Qt::Key_S);
    if (takesNewDate) {
        QTRY_COMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), documents + 1);
        QVERIFY(backInFront(w.get()));
        QCOMPARE(answers.joined(), QString());
        QCOMPARE(db().scalar("SELECT SalesDate FROM data_SalesInfo ORDER BY SalesID DESC LIMIT 1").toDate(), next);
        return;
    }
    QTRY_VERIFY(!answers.texts().isEmpty());
    QVERIFY(backInFront(w.get()));
    QCOMPARE(answers.joined(), QStringLiteral("The Working Date 10-Mar-2026 has been Closed. Please Enter this Document"
                                              " on the Current Working Date 11-Mar-2026..."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), documents);
    screenshot(w.get(), w->objectName() + QStringLiteral("-day-closed"));
}

QTEST_MAIN(tst_EntryGuardsOnDisplay)
// On the employee board, by keyboard: a third place of paisa typed or
// pasted into the expense goes nowhere; an amount typed over a quantity gives
// the rate, and the line charges the quantity at that rate (1,000 for 90 is
// 11.11 a piece, 999.90), on the screen and in the books.
void tst_EntryGuardsOnDisplay::moneyIsTypedInPaisa()
{
    AppConfig::mutableValues().AllowAmountChangeInNetSale = true;
    auto w = open<frm_SalesBoard4>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    w->txt_ProductCode->setFocus();
    type(QStringLiteral("100000000017"));
    enter();
    type(QStringLiteral("90"));
    enter();
    enter();   // the rate as proposed, on to the amount
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Amount")));
    type(QStringLiteral("1000"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("11.1111"));
    enter();
    QTRY_COMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.Amount, m("1000"));
    w->txt_Expense->setFocus();
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("10.125"));
    QCOMPARE(w->txt_Expense->text(), QStringLiteral("10.12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("10.125"));
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->txt_Expense->text(), QStringLiteral("10.12"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("1010.12"));
    alt(Qt::Key_S);
    QTRY_COMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'"), 1);
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT Amount FROM data_SalesDetail")), m("1000"));
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT UnitRate FROM data_SalesDetail")), m("11.1111"));
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT Expense FROM data_SalesInfo")), m("10.12"));
    AppConfig::mutableValues().AllowAmountChangeInNetSale = false;
}

#include "tst_EntryGuardsOnDisplay.moc"
