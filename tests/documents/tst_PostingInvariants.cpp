// Hundreds of saves, edits and deletes of every kind of inventory document,
// from one seed so that a failure repeats. After every step the books must
// hold: every voucher balances, every document's voucher keys name vouchers
// that exist, no stock row outlives its document, and each product's stock is
// its opening plus the movements the test itself has counted.

#include "PostingBooks.h"
#include "accounts/WorkingDays.h"
#include "documents/DocumentSaver.h"
#include "ledger/Cls_PReturn.h"
#include "ledger/Cls_Purchase.h"
#include "ledger/Cls_SReturn.h"
#include "ledger/Cls_Sales.h"
#include "ledger/Cls_Sales2.h"
#include "ledger/StockQueries.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

using namespace PostingBooks;

namespace {

// Puts documents through their savers and checks the books with brokenInvariant(), which reads the
// tables and names the first rule it finds broken. The books are made once in initTestCase() and
// shared by all the tests, so what one test leaves behind is there for the next. Stock is compared
// with m_expected, a count kept apart from the program, so a test that stores, changes or deletes
// a document must book the same movement there. The refusal tests save nothing and therefore count
// nothing.
constexpr quint32 kSeed = 20261215;
// About half the steps save, three in ten edit, one in ten deletes and one in ten closes a day, so
// 300 steps give each branch a fair number of turns.
constexpr int kSteps = 300;
// Documents and closings of the random run fall on this day or one of the four after it. So narrow
// a range makes closings meet days that have sales waiting.
const QDate kFirstDay(2026, 3, 1);

// A document as last stored, with the kind whose saver wrote it. The key in it is needed to update
// or delete the row, and the lines to take its movements back out of the expected stock.
struct Saved
{
    DocumentSaver::Kind kind;
    InventoryDocument doc;
};

} // namespace

// The tests share the database, the random generator and the expected stock, and run in the order
// of their declaration. A test placed between them changes the draws, and so the documents, of
// those that follow.
class tst_PostingInvariants : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void randomSavesUpdatesAndDeletes();
    void refusalComesBackAfterTheRollback_data();
    void refusalComesBackAfterTheRollback();
    void theSavePostsTheDocumentInHand_data();
    void theSavePostsTheDocumentInHand();
    void pendingBillBecomesASale();
    void salesVouchersNeverShareANumber();

private:
    DocumentSaver::Kind randomKind();
    void fill(InventoryDocument &d, const DocumentSaver::Kind &k);
    void count(const Saved &s, int sign);
    QString brokenInvariant();

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    // Seeded once for the whole class, not for each test. Running one function alone therefore
    // draws other documents than that function gets in a full run.
    QRandomGenerator m_random{kSeed};
    QList<qint64> m_products;
    QHash<qint64, Money> m_opening;
    // What each product should have on hand: the opening plus each counted movement. It is worked
    // out from the documents in hand and not read from the database, so that the two can disagree.
    QHash<qint64, Money> m_expected;
    qint64 m_supplier = 0;
};

void tst_PostingInvariants::initTestCase()
{
    m_db = fresh();
    RB_VERIFY_NO_THROW({
        m_supplier = supplier();
        for (int i = 0; i < 8; ++i) {
            // Costs run from 3.25 for the first product to 10.25 for the eighth.
            const QByteArray cost = QByteArray::number(3 + i) + ".25";
            const qint64 p = product(QStringLiteral("1000000001%1").arg(i, 2, 10, QLatin1Char('0')), cost.constData(), "12");
            m_products << p;
            // Openings run from 20 to 55 in steps of 5. They go straight into the balances, as a
            // stock row without a document would break one of the rules checked below.
            const Money opening = Money::fromWhole(20 + 5 * i);
            m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, ?, 0)"),
                       {p, opening.toVariant()});
            m_opening[p] = m_expected[p] = opening;
        }
    });
    // Stays on for all the tests, so the saves here run with the automatic posting of the CGS
    // voucher turned on.
    AppConfig::mutableValues().AutoPostCGSVoucher = true;
}

// bounded(9) gives 0 to 8, and 8 falls to the default, so purchases come up twice as often as any
// other case. The stock journal makes a second draw for its direction.
DocumentSaver::Kind tst_PostingInvariants::randomKind()
{
    switch (m_random.bounded(9)) {
    case 0: return DocumentSaver::salesInvoice();
    case 1: return DocumentSaver::counterSale();
    case 2: return DocumentSaver::purchase();
    case 3: return DocumentSaver::salesReturn();
    case 4: return DocumentSaver::purchaseReturn();
    case 5: return DocumentSaver::stockIssue();
    case 6: return DocumentSaver::stockJournal(m_random.bounded(2) ? QStringLiteral("ISSUE") : QStringLiteral("RECEIVE"));
    case 7: return DocumentSaver::pendingBill();
    default: return DocumentSaver::purchase();
    }
}

// Lines at rates with paisa, an expense and a discount now and then, cash
// up to the bill: the amounts a screen would store.
void tst_PostingInvariants::fill(InventoryDocument &d, const DocumentSaver::Kind &k)
{
    // Kinds that post nothing get no expense, discount or cash. Their draws are skipped too, since
    // the conditions stop at the first false, so the random sequence depends on the kinds drawn
    // before.
    const bool trade = k.posting != DocumentSaver::Posting::None;
    d.SalesDate = kFirstDay.addDays(m_random.bounded(5));
    d.SessionID = 1;
    d.BusinessUnitID = 1 + m_random.bounded(2);
    d.StoreID = 1;
    // Purchases and purchase returns go to the supplier that was set up at the start; every other
    // kind uses party 1.
    d.PartyID = (k.type == QLatin1String("PURCHASE") || k.type == QLatin1String("PRETURN")) ? m_supplier : 1;
    // An edit passes in the document that is already stored, and without this the new lines would
    // be added to the old ones.
    d.lines.clear();
    Money total;
    const int n = 1 + m_random.bounded(5);
    for (int i = 0; i < n; ++i) {
        DocumentLine l;
        l.ProductID = m_products.at(m_random.bounded(m_products.size()));
        l.Quantity = Money::fromWhole(1 + m_random.bounded(6));
        // In the journal the sign carries the direction, so about half of its lines are turned
        // negative. Amounts follow the sign, and such a document can have a total below zero.
        if (k.stock == DocumentSaver::Stock::BySign && m_random.bounded(2)) l.Quantity = -l.Quantity;
        // Money counts in ten-thousandths, so 100 units are one paisa: 100 x 500 = 50,000 units is
        // 5.00, and 100 x 5,499 is 54.99.
        l.UnitRate = Money::fromUnits(100 * (500 + m_random.bounded(5000)));   // 5.00 to 54.99
        l.Amount = l.Quantity.times(l.UnitRate);
        total += l.Amount;
        d.lines << l;
    }
    d.TotalAmount = total;
    d.Expense = trade && m_random.bounded(3) == 0 ? Money::parse(QStringLiteral("12.50")) : Money();
    d.GrossAmount = d.TotalAmount + d.Expense;
    d.SpecialDiscount = trade && m_random.bounded(3) == 0 ? Money::fromUnits(100 * m_random.bounded(500)) : Money();
    // A discount above the bill is refused by the posting, which has a test of its own. The
    // largest discount drawn is 4.99 and the lowest rate 5.00, so this matters for bills once
    // either range is changed.
    if (d.SpecialDiscount > d.GrossAmount) d.SpecialDiscount = Money();
    const Money net = d.GrossAmount - d.SpecialDiscount;
    // Cash is all, half or a third of the net amount, rounded to paisa: of 100.00 a third is
    // stored as 33.33. About half of the trade documents get none.
    d.CashReceived = trade && m_random.bounded(2) ? net.dividedBy(Money::fromWhole(1 + m_random.bounded(3))).rounded(2) : Money();
    d.Remarks = m_random.bounded(2) ? QString() : QStringLiteral(" step remark ");
}

// Adds (sign 1) or takes back (sign -1) the document's movements in the test's own count.
void tst_PostingInvariants::count(const Saved &s, int sign)
{
    for (const DocumentLine &l : s.doc.lines) {
        Money moved = l.Quantity;   // in: purchases, sales returns, the journal by sign
        if (s.kind.stock == DocumentSaver::Stock::Out) moved = -moved;
        m_expected[l.ProductID] += moved.timesWhole(sign);
    }
}

// Checks the vouchers first, then the links between documents, vouchers and stock, and last the
// stock on hand. It returns an empty string when all hold, otherwise a sentence naming the
// voucher, document or product at fault, which the caller puts beside its step or seed.
QString tst_PostingInvariants::brokenInvariant()
{
    // Sums come back as the database adds them (SQLite in binary
    // fractions); they are compared as money, to the ten-thousandth.
    QSqlQuery q = m_db->exec(QStringLiteral(
        "SELECT v.VoucherNo, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END),"
        " SUM(CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END)"
        " FROM Voucher v INNER JOIN VoucherDetails d ON d.VoucherID = v.VoucherID GROUP BY v.VoucherID, v.VoucherNo"));
    while (q.next())
        if (Money::fromVariant(q.value(1)) != Money::fromVariant(q.value(2)))
            return QStringLiteral("voucher %1 does not balance: Dr %2, Cr %3")
                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    // A null key is allowed, as it means a document with nothing posted, such as a counter sale
    // waiting for the closing. A key that is set must lead to a voucher.
    q = m_db->exec(QStringLiteral("SELECT s.SalesID FROM data_SalesInfo s WHERE"
                                  " (s.AccountVoucherID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Voucher v WHERE v.VoucherID = s.AccountVoucherID))"
                                  " OR (s.CashVoucherID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Voucher v WHERE v.VoucherID = s.CashVoucherID))"));
    if (q.next()) return QStringLiteral("document %1 names a voucher that is gone").arg(q.value(0).toString());
    // The same link seen from the other side: a voucher marked read-only must be named by some
    // document. Deleting a document and leaving its voucher would show up here.
    q = m_db->exec(QStringLiteral("SELECT v.VoucherNo FROM Voucher v WHERE v.ReadOnly = 1"
                                  " AND NOT EXISTS (SELECT 1 FROM data_SalesInfo s WHERE s.AccountVoucherID = v.VoucherID"
                                  " OR s.CashVoucherID = v.VoucherID)"));
    if (q.next()) return QStringLiteral("voucher %1 outlived its document").arg(q.value(0).toString());
    q = m_db->exec(QStringLiteral("SELECT st.VoucherID FROM data_StockInfo st WHERE NOT EXISTS"
                                  " (SELECT 1 FROM data_SalesInfo s WHERE s.SalesID = st.VoucherID)"));
    if (q.next()) return QStringLiteral("stock row of document %1 outlived it").arg(q.value(0).toString());
    // The sum on the program's side comes from GetStockQty(), so a wrong stock row and a wrong
    // stock query would both be caught here.
    for (qint64 p : std::as_const(m_products)) {
        const Money onHand = GetStockQty(1, p, QDate(), true, false).value<Money>();
        if (onHand != m_expected.value(p))
            return QStringLiteral("product %1 has %2 on hand, opening and movements give %3")
                .arg(p).arg(onHand.toString(4), m_expected.value(p).toString(4));
    }
    return QString();
}

// Each step saves, edits, deletes or closes, and the books are checked before the next step. A
// failure thus names the step that caused it, and the fixed seed brings the same step back when
// the whole class is run.
void tst_PostingInvariants::randomSavesUpdatesAndDeletes()
{
    QList<Saved> saved;
    int saves = 0, updates = 0, deletes = 0, closings = 0;
    for (int step = 0; step < kSteps; ++step) {
        // 0 to 4 saves, 5 to 7 edits, 8 deletes and 9 closes a day. While nothing is stored the
        // step has to be a save, as an edit or a delete would have no document to pick.
        const int what = saved.isEmpty() ? 0 : m_random.bounded(10);
        // Counter sales wait for the day's closing on some days.
        AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = m_random.bounded(2);
        if (what < 5) {
            Saved s{randomKind(), {}};
            fill(s.doc, s.kind);
            DocumentSaver saver(s.kind);
            const auto r = saver.save(s.doc);
            QVERIFY2(r.ok, qPrintable(QStringLiteral("step %1: %2 %3").arg(step).arg(r.message, r.reason)));
            // Counted after the save has succeeded, and put in the list after that, because the
            // copy kept must hold the key that the save wrote into the document.
            count(s, +1);
            saved << s;
            ++saves;
        } else if (what < 8) {
            // A reference, so the edited contents replace the old ones in the list and a later
            // edit or delete takes back the right lines.
            Saved &s = saved[m_random.bounded(saved.size())];
            // Must come before fill(), which throws away the old lines: their movements could not
            // be taken out of the count afterwards.
            count(s, -1);
            // The update has to find the same row under the same number, so key, number and type
            // are held while the document gets its new contents.
            const qint64 id = s.doc.SalesID, no = s.doc.SalesVNo;
            const QString type = s.doc.Type;
            fill(s.doc, s.kind);
            s.doc.SalesID = id;
            s.doc.SalesVNo = no;
            s.doc.Type = type;
            DocumentSaver saver(s.kind);
            const auto r = saver.update(s.doc);
            QVERIFY2(r.ok, qPrintable(QStringLiteral("step %1: %2 %3").arg(step).arg(r.message, r.reason)));
            count(s, +1);
            ++updates;
        } else if (what < 9) {
            const int i = m_random.bounded(saved.size());
            DocumentSaver saver(saved.at(i).kind);
            const auto r = saver.remove(saved.at(i).doc.SalesID);
            QVERIFY2(r.ok, qPrintable(QStringLiteral("step %1: %2 %3").arg(step).arg(r.message, r.reason)));
            // The list entry is still needed for its lines, so it is counted back first and
            // removed after.
            count(saved.at(i), -1);
            saved.removeAt(i);
            ++deletes;
        } else {
            // A day's closing posts the counter sales that waited for it.
            Cls_Sales2 day;
            // The closing is committed only when it reports success; on a refusal the test returns
            // before the commit. It moves no stock, so nothing is counted for it.
            TransactionGuard tx(*m_db);
            QVERIFY2(day.Add_SalesAccountVoucher(kFirstDay.addDays(m_random.bounded(5))), qPrintable(day.failureReason()));
            tx.commit();
            ++closings;
        }
        const QString broken = brokenInvariant();
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(broken)));
    }
    // Guards the test itself: had a branch not been drawn, the run would pass without having tried
    // it.
    QVERIFY(saves > 0 && updates > 0 && deletes > 0 && closings > 0);
    // The savers hand their messages back in the result, so no box may have been raised during the
    // whole run.
    QCOMPARE(m_messages.shown().size(), 0);
}

// A sales invoice the posting refuses: no box while the save holds the
// books; the saver hands the window the posting's reason and then the
// screen's message, and nothing of the bill is kept.
void tst_PostingInvariants::refusalComesBackAfterTheRollback_data()
{
    // The reason is compared as a part of the first message, so the text around it may change
    // without breaking the test.
    QTest::addColumn<bool>("noSalesAccount");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no sales account in the settings") << true << "Sales Account is missing in Configuration...";
    QTest::newRow("a discount above the bill") << false << "the voucher would not balance";
}

void tst_PostingInvariants::refusalComesBackAfterTheRollback()
{
    QFETCH(bool, noSalesAccount);
    QFETCH(QString, reason);
    m_messages.clear();
    const qint64 salesAccount = AppConfig::values().SalesAccount;
    if (noSalesAccount) AppConfig::mutableValues().SalesAccount = 0;
    // Documents of the random run are still in the books, so the count is compared with the one
    // before the save and not with zero.
    const QVariant before = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo"));
    Saved s{DocumentSaver::salesInvoice(), {}};
    fill(s.doc, s.kind);
    // A discount 50 above the gross leaves a net of -50: a bill of 100 would carry a discount of
    // 150.
    if (!noSalesAccount) s.doc.SpecialDiscount = s.doc.GrossAmount + Money::fromWhole(50);
    DocumentSaver saver(s.kind);
    const auto r = saver.save(s.doc);
    // Put back before any check can end the function, or each sale after this test would be
    // refused as well.
    AppConfig::mutableValues().SalesAccount = salesAccount;
    QVERIFY(!r.ok);
    QCOMPARE(m_messages.shown().size(), 0);
    // By the time the caller sees the refusal the transaction must be over, so that a message box
    // would not keep the tables locked while it waits for the user.
    QVERIFY(!m_db->inTransaction());
    const QStringList shown = r.messages();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.first().contains(reason), qPrintable(shown.first()));
    QCOMPARE(shown.last(), QStringLiteral("Error Found Posting Sales Account Voucher Transaction...."));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo")).toInt(), before.toInt());
    QCOMPARE(brokenInvariant(), QString());
}

// A pending bill brought into a sale: the bill and its stock rows go and the
// sale comes, in one transaction. A sale the posting refuses, or a bill that
// is no longer there, leaves the books as they were.
void tst_PostingInvariants::pendingBillBecomesASale()
{
    Saved bill{DocumentSaver::pendingBill(), {}};
    fill(bill.doc, bill.kind);
    DocumentSaver bills(bill.kind);
    QVERIFY(bills.save(bill.doc).ok);
    count(bill, 1);
    const auto documents = [this] { return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo")).toInt(); };
    const int before = documents();

    Saved sale{DocumentSaver::salesInvoice(), bill.doc};
    // The sale starts as a copy of the bill. Key and number are cleared so that it is saved as a
    // new document and does not go under those of the bill.
    sale.doc.SalesID = 0;
    sale.doc.SalesVNo = 0;
    DocumentSaver sales(sale.kind);
    const qint64 salesAccount = AppConfig::values().SalesAccount;
    AppConfig::mutableValues().SalesAccount = 0;
    DocumentSaver::Result r = sales.saveInPlaceOf(bills, bill.doc.SalesID, sale.doc);
    AppConfig::mutableValues().SalesAccount = salesAccount;
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("Error Found Posting Sales Account Voucher Transaction...."));
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(documents(), before);
    // The refused sale must bring the bill back under its old key, still as a pending one.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {bill.doc.SalesID}).toString(),
             QStringLiteral("PENDING"));
    QCOMPARE(brokenInvariant(), QString());

    // The same sale object is used again, so the refusal must have left it fit for a second try.
    r = sales.saveInPlaceOf(bills, bill.doc.SalesID, sale.doc);
    QVERIFY2(r.ok, qPrintable(r.message + QLatin1Char(' ') + r.reason));
    // Bill and sale have the same lines, so these two cancel out: the goods had left the shelf
    // with the bill, and the sale takes over that movement.
    count(bill, -1);
    count(sale, 1);
    QVERIFY(sale.doc.SalesID > 0 && sale.doc.SalesID != bill.doc.SalesID);
    QCOMPARE(documents(), before);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {bill.doc.SalesID}).toInt(), 0);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?"), {bill.doc.SalesID}).toInt(), 0);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {sale.doc.SalesID}).toString(),
             QStringLiteral("SALES"));
    QCOMPARE(brokenInvariant(), QString());

    // The bill is gone now: a second sale in its place is refused, nothing saved.
    InventoryDocument again = bill.doc;
    // Cleared for the same reason as above. The key must still be 0 after the refusal, so the
    // caller cannot take the document for a saved one.
    again.SalesID = 0;
    again.SalesVNo = 0;
    r = sales.saveInPlaceOf(bills, bill.doc.SalesID, again);
    QVERIFY(!r.ok);
    QCOMPARE(again.SalesID, qint64(0));
    QCOMPARE(documents(), before);
    QCOMPARE(brokenInvariant(), QString());
}

// A session of counter sales kept for the day's closing, from a printed seed:
// each day rings its sales, some to a customer of their own; sales of posted
// days are moved to a customer, re-dated, deleted; every day is closed, and
// now and then an earlier closing is undone (its vouchers dropped, as a
// revert drops them) and made again. No two sales vouchers of the session
// ever carry one number.
void tst_PostingInvariants::salesVouchersNeverShareANumber()
{
    // Without RB_SEED each run draws a new session from the clock, cut to 32 bits. The printed
    // seed repeats a failing one, so the test has a generator of its own that does not depend on
    // the tests before it.
    const quint32 seed = qEnvironmentVariableIsSet("RB_SEED") ? quint32(qEnvironmentVariableIntValue("RB_SEED"))
                                                              : quint32(QDateTime::currentMSecsSinceEpoch());
    qInfo("seed %u (RB_SEED=%u repeats it)", seed, seed);
    QRandomGenerator random(seed);
    constexpr int kDays = 40, kSalesADay = 50;   // 2,000 sales: every road many times over
    // From 1 June for 40 days, which is clear of the March days of the other tests, so each
    // closing here finds the days made by this test.
    const QDate first(2026, 6, 1);
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    const qint64 walkIn = AppConfig::values().CashPartyID;
    DocumentSaver counter(DocumentSaver::counterSale());
    QList<InventoryDocument> sales;
    // Returns the first number found on more than one voucher of a session, or an empty string.
    // The session is part of the group because the same number may be used again in another one.
    const auto shared = [this] {
        QSqlQuery q = m_db->exec(QStringLiteral("SELECT SessionID, VoucherNo, COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'"
                                                " GROUP BY SessionID, VoucherNo HAVING COUNT(*) > 1"));
        return q.next() ? QStringLiteral("%1 in session %2, %3 times").arg(q.value(1).toString(), q.value(0).toString(), q.value(2).toString())
                        : QString();
    };
    // Gives back the reason when the closing is refused and an empty string when it is done. The
    // early return leaves the guard without a commit.
    const auto close = [this](const QDate &day) {
        Cls_Sales2 closing;
        TransactionGuard tx(*m_db);
        if (!closing.Add_SalesAccountVoucher(day)) return closing.failureReason();
        tx.commit();
        return QString();
    };
    int moved = 0, redated = 0, removed = 0, reverted = 0;
    for (int d = 0; d < kDays; ++d) {
        const QDate day = first.addDays(d);
        for (int i = 0; i < kSalesADay; ++i) {
            InventoryDocument sale;
            sale.SalesDate = day;
            sale.SessionID = 1;
            sale.BusinessUnitID = 1 + random.bounded(2);
            sale.StoreID = 1;
            // One sale in ten goes to a party other than the walk-in customer. Such sales mix with
            // those waiting for the closing, so numbers are asked for along different roads on one
            // day.
            sale.PartyID = random.bounded(10) ? walkIn : m_supplier;
            DocumentLine l;
            l.ProductID = m_products.at(random.bounded(m_products.size()));
            l.Quantity = Money::fromWhole(1);
            l.UnitRate = l.Amount = l.DiscRate = Money::fromWhole(5 + random.bounded(50));
            sale.lines << l;
            sale.TotalAmount = sale.GrossAmount = sale.CashReceived = l.Amount;
            const auto r = counter.save(sale);
            QVERIFY2(r.ok, qPrintable(r.message + QLatin1Char(' ') + r.reason));
            m_expected[l.ProductID] -= l.Quantity;
            sales << sale;
        }
        // Sales of the days already posted, changed as a repair or an edit changes them.
        for (int i = 0; i < 6 && d > 0; ++i) {
            // The last 50 entries are the sales of the current day, so leaving them out keeps to
            // earlier days. On day 1 the list holds 100 sales and the first pick is from 0 to 49.
            const int k = random.bounded(sales.size() - kSalesADay);
            InventoryDocument &sale = sales[k];
            DocumentSaver::Result r;
            switch (random.bounded(3)) {
            case 0:
                sale.PartyID = sale.PartyID == walkIn ? m_supplier : walkIn;
                r = counter.update(sale);
                ++moved;
                break;
            case 1:
                // Any day from the first to the current one. A sale moved to the current day then
                // meets the closing that follows this loop.
                sale.SalesDate = first.addDays(random.bounded(d + 1));
                r = counter.update(sale);
                ++redated;
                break;
            default:
                r = counter.remove(sale.SalesID);
                // The count must be put right before removeAt(), because sale refers into the list
                // and would no longer point at this entry.
                m_expected[sale.lines.first().ProductID] += sale.lines.first().Quantity;
                sales.removeAt(k);
                ++removed;
                break;
            }
            QVERIFY2(r.ok, qPrintable(r.message + QLatin1Char(' ') + r.reason));
            // Checked after every single change and not only at the end of the day, so that the
            // message comes close to the step that gave a number twice.
            const QString twice = shared();
            QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("seed %1, day %2: %3").arg(seed).arg(d).arg(twice)));
        }
        QString refused = close(day);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        if (d > 0 && random.bounded(4) == 0) {
            // An earlier closing undone: its days' sales wait again, and are posted again.
            const QDate back = first.addDays(random.bounded(d));
            // Closings from an earlier day up to the current one are undone together. The vouchers
            // are listed once, before the loop starts to delete them.
            for (qint64 v : WorkingDays::closingVouchers(back, day)) {
                // The sales let go of the voucher first, which makes them wait for a closing
                // again. Its lines go next and the voucher last, so no row is left naming
                // something already deleted.
                m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = NULL, CashVoucherID = NULL"
                                          " WHERE AccountVoucherID = ? OR CashVoucherID = ?"), {v, v});
                m_db->exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {v});
                m_db->exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {v});
            }
            refused = close(day);
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
            ++reverted;
        }
        const QString twice = shared();
        QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("seed %1, day %2: %3").arg(seed).arg(d).arg(twice)));
    }
    qInfo("%lld sales; %d moved, %d re-dated, %d deleted, %d closings undone", qint64(sales.size()), moved, redated, removed,
          reverted);
    // The session is random, so the run counts as a test only if each kind of change came up at
    // least once.
    QVERIFY(moved > 0 && redated > 0 && removed > 0 && reverted > 0);
    QCOMPARE(brokenInvariant(), QString());
}

void tst_PostingInvariants::theSavePostsTheDocumentInHand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("remark");
    QTest::addColumn<bool>("edit");
    // Names follow the order of the kinds in the test function, which gets just the index. With
    // five kinds, two remarks and two edit settings there are 20 rows, such as "purchase, remark,
    // edited".
    const char *names[] = {"sale", "purchase", "sales return", "purchase return", "counter sale"};
    for (int k = 0; k < 5; ++k)
        for (int edit = 0; edit < 2; ++edit) {
            QTest::addRow("%s, no remark%s", names[k], edit ? ", edited" : "") << k << false << bool(edit);
            QTest::addRow("%s, remark%s", names[k], edit ? ", edited" : "") << k << true << bool(edit);
        }
}

// What the save hands its posting is what the books hold: posting the stored
// document again by its key writes the same lines. And the save never reads
// its own document back to post it.
void tst_PostingInvariants::theSavePostsTheDocumentInHand()
{
    QFETCH(int, kind);
    QFETCH(bool, remark);
    QFETCH(bool, edit);
    const DocumentSaver::Kind kinds[] = {DocumentSaver::salesInvoice(), DocumentSaver::purchase(),
                                         DocumentSaver::salesReturn(), DocumentSaver::purchaseReturn(),
                                         DocumentSaver::counterSale()};
    // A counter sale left for the day's closing would have no voucher yet, and there would be
    // nothing to compare.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = false;
    Saved s{kinds[kind], {}};
    auto shape = [&](const QString &typed) {
        fill(s.doc, s.kind);
        s.doc.Remarks = remark ? typed : QString();
        if (kind == 1) {
            // Purchases also carry the two taxes. They add 17.35 + 2.10 = 19.45 to the gross,
            // which must grow with them or the voucher would not balance.
            s.doc.SaleTax = Money::parse(QStringLiteral("17.35"));
            s.doc.AdvTax = Money::parse(QStringLiteral("2.10"));
            s.doc.GrossAmount += s.doc.SaleTax + s.doc.AdvTax;
        }
        // Half of the net is paid, in place of the random cash from fill(), so that every document
        // has both a part on account and a part in cash to post.
        s.doc.CashReceived = (s.doc.GrossAmount - s.doc.SpecialDiscount).dividedBy(Money::fromWhole(2)).rounded(2);
    };
    shape(QStringLiteral(" typed remark "));
    DocumentSaver saver(s.kind);
    QStringList statements;
    auto watch = [&] { StatementObserver::set([&](const QString &sql, const QVariantList &) { statements << sql; }); };
    watch();
    DocumentSaver::Result r = saver.save(s.doc);
    if (r.ok && edit) {
        shape(QStringLiteral("edited remark"));
        // For an edited row the statements of the first save are dropped, so what is examined
        // below belongs to the update alone.
        statements.clear();
        watch();
        r = saver.update(s.doc);
    }
    // Taken off before the first check, because the observer holds a reference to the local list
    // and must not outlive this function. It also keeps the test's own queries out of the record.
    StatementObserver::set({});
    QVERIFY2(r.ok, qPrintable(r.messages().join(QLatin1Char(' '))));
    // Counted once, with the contents last saved. The lines from before an edit were not counted,
    // so there is nothing to take back.
    count(s, 1);

    const QString written = edit ? QStringLiteral("UPDATE data_SalesInfo SET Type") : QStringLiteral("INSERT INTO data_SalesInfo");
    // The search starts from the statement that writes the header, since an update may read the
    // old document before it. Only a read after the writing would mean that the save fetched its
    // own document to post it.
    qsizetype header = 0;
    while (header < statements.size() && !statements.at(header).startsWith(written)) ++header;
    QVERIFY(header < statements.size());
    // The header as a posting reads it by key, with the party's account.
    for (qsizetype i = header + 1; i < statements.size(); ++i)
        QVERIFY2(!statements.at(i).contains(QLatin1String("FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo")), qPrintable(statements.at(i)));

    // Account, side, amount and remark are compared, but not the keys, so a posting that replaces
    // its voucher rows still matches as long as their order and contents are the same.
    auto lines = [&] {
        QStringList out;
        QSqlQuery q = m_db->exec(QStringLiteral("SELECT d.AccountNo, d.DrOrCr, d.Amount, d.Remarks FROM data_SalesInfo s"
                                                " INNER JOIN VoucherDetails d ON d.VoucherID IN (s.AccountVoucherID, s.CashVoucherID)"
                                                " WHERE s.SalesID = ? ORDER BY d.VoucherID, d.VoucherDetailID"),
                                 {s.doc.SalesID});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                     Money::fromVariant(q.value(2)).toString(2), q.value(3).toString());
        return out;
    };
    const QStringList inHand = lines();
    // At least two lines for the account voucher and two for the cash. With fewer, two equal but
    // incomplete lists could pass the comparison.
    QVERIFY(inHand.size() >= 4);
    bool reposted = false;
    RB_VERIFY_NO_THROW({
        TransactionGuard tx(*m_db);
        switch (kind) {
        case 1: reposted = Cls_Purchase().Update_PurchaseAccountVoucher(s.doc.SalesID); break;
        case 2: reposted = Cls_SReturn().Update_SReturnAccountVoucher(s.doc.SalesID); break;
        case 3: reposted = Cls_PReturn().Update_PReturnAccountVoucher(s.doc.SalesID); break;
        // Serves both the sales invoice and the counter sale, kinds 0 and 4, which are posted
        // again through the same class.
        default: reposted = Cls_Sales().Update_SalesAccountVoucher(s.doc.SalesID); break;
        }
        tx.commit();
    });
    QVERIFY(reposted);
    // The second posting must leave the same lines in the same order, neither doubled nor changed
    // in amount or remark.
    QCOMPARE(lines(), inHand);
    QCOMPARE(brokenInvariant(), QString());
}

// No window is opened here, so an application object without a GUI is enough and the tests can run
// without a display.
QTEST_GUILESS_MAIN(tst_PostingInvariants)
#include "tst_PostingInvariants.moc"
