// The books side of the sale and purchase screens: numbers, the available
// stock, the lists and find by number, the checks before a save, and the
// save, update and delete road with its stock rows, vouchers and a
// purchase's price write-back (or, by weight, its kilograms), on both
// databases.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/DocumentDayCounts.h"
#include "documents/DocumentRecords.h"
#include "documents/PendingTransfer.h"
#include "documents/PulledPendingBill.h"
#include "documents/TakenOverSale.h"
#include "ledger/Cls_Sales2.h"
#include "ledger/StockQueries.h"
#include "platform/db/StatementObserver.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/RecordNavigator.h"
#include "shell/ScalarLookups.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }

ShownLine qtyRate(qint64 product, const char *qty, const char *rate)
{
    ShownLine s;
    s.line.ProductID = product;
    s.line.Quantity = m(qty);
    s.line.UnitRate = m(rate);
    s.line.Amount = LineArithmetic::lineAmount(s.line.Quantity, s.line.UnitRate);
    return s;
}

ShownLine counterLine(qint64 product, const char *qty, const DocumentRules::LevelPrice &p)
{
    return SaleBooks::counterLine(product, m(qty), p);
}

// A purchase line: quantity, purchase rate, sale rate, batch and expiry.
ShownLine batchLine(qint64 product, const char *qty, const char *rate, const char *saleRate, const QDate &expiry,
                    const char *batch = "GEN")
{
    ShownLine s = qtyRate(product, qty, rate);
    s.line.SaleRate = m(saleRate);
    s.line.ExpDate = expiry;
    s.line.Batch = QString::fromLatin1(batch);
    return s;
}

// A line bought by weight: units of so many kilograms at a rate per kilogram.
ShownLine byWeight(qint64 product, const char *qty, const char *kg, const char *rate)
{
    ShownLine s;
    s.line.ProductID = product;
    s.line.Quantity = m(qty);
    s.line.Weight = m(kg);
    s.line.UnitRate = m(rate);
    s.line.Amount = LineArithmetic::weightLineAmount(s.line.Quantity, *s.line.Weight, s.line.UnitRate);
    return s;
}

using SaleBooks::entry;

int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

// Where the list counted by the days the books keep moves otherwise than the
// same list counted row by row (count, bounds, neighbours, places), from the
// newest back and on again, at either end and at each key given; empty
// where it never does.
QString countedMovesDiffer(const DocumentRecords &records, const QList<qint64> &keys, const char *when)
{
    const BoundStatement counted = records.listStatement(1);
    if (!counted.counts) return QStringLiteral("%1: the list is not counted by its days").arg(QLatin1String(when));
    BoundStatement rowByRow = counted;
    rowByRow.counts.reset();
    NavigationState a, b;
    QString fault;
    const auto move = [&](qint64 mode) {
        if (!fault.isEmpty()) return;
        const NavigationResult ra = NavigateRecord(counted, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), a, mode);
        const NavigationResult rb = NavigateRecord(rowByRow, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), b, mode);
        if (ra.stop != rb.stop || a.ListCount != b.ListCount || a.TableCount != b.TableCount || a.MinKey != b.MinKey
            || a.MaxKey != b.MaxKey || a.CurrentKey != b.CurrentKey || a.Position != b.Position)
            fault = QStringLiteral("%1, move %2 from %3: counted %4 of %5 (%6..%7), row by row %8 of %9 (%10..%11)")
                        .arg(QLatin1String(when)).arg(mode).arg(b.CurrentKey)
                        .arg(a.Position).arg(a.ListCount).arg(a.MinKey).arg(a.MaxKey)
                        .arg(b.Position).arg(b.ListCount).arg(b.MinKey).arg(b.MaxKey);
    };
    move(Newest);
    for (int i = 0; i < 12; ++i) move(Previous);
    for (int i = 0; i < 12; ++i) move(Next);
    move(First);
    move(Last);
    for (const qint64 key : keys) move(key);
    return fault;
}

} // namespace

class tst_DocumentRecords : public QObject
{
    Q_OBJECT
    // A pending bill of the customer on the working date, not yet saved.
    InventoryDocument pendingBill(const QList<DocumentLine> &lines, const Money &total) const
    {
        InventoryDocument bill;
        bill.SalesDate = AppConfig::values().WorkingDate;
        bill.SessionID = 1;
        bill.BusinessUnitID = 1;
        bill.StoreID = 1;
        bill.PartyID = m_customer;
        bill.lines = lines;
        bill.TotalAmount = bill.GrossAmount = total;
        return bill;
    }

private slots:
    void init();
    void numbersRunPerSessionAndSeries();
    void numberIsTakenWhenTheSaveRuns();
    void remarksNameTheNumberStored_data();
    void remarksNameTheNumberStored();
    void transferredBillsRemarksNameTheSale();
    void transferredBillsLinesAreCarriedAsStored();
    void availableStockCountsTheScreenAndTheEditedDocument();
    void boardListsThirtyDaysOfTheCashParty();
    void theBoardsListIsCountedByItsDays();
    void theDaysKeepTheirFirstAndLastSales();
    void aSaleWritesItsLinesAtOnce();
    void saleAfterSaleCompilesNoStatementAgain();
    void invoiceFindsOnlyOtherParties();
    void aTypedCodeIsAnsweredInOneStatement();
    void listConditionOfTheKind();
    void checksBeforeASave_data();
    void checksBeforeASave();
    void aRefusedDateIsCaptionedAsItsScreenSays_data();
    void aRefusedDateIsCaptionedAsItsScreenSays();
    void counterSaleWritesStockAndVouchers();
    void aBoardAddingUpItsDiscountEditsOnlyWhatItKeeps();
    void aSaleLeavesStockAtItsCost_data();
    void aSaleLeavesStockAtItsCost();
    void invoicePaidFollowsTheCash();
    void editCutsLinesAndTheirStockRows();
    void deferredCounterSalesFollowTheirVouchers();
    void redatedCounterSaleLeavesItsDay();
    void saleGivenAPartyLeavesTheWalkInsDay();
    void saleOfPartOfAPendingBillTakesItsGoodsOff();
    void aPartSoldLeavesTheBillTheLineNotTaken();
    void aReturnGivesBackNoMoreThanItsSaleSold_data();
    void aReturnGivesBackNoMoreThanItsSaleSold();
    void everyReturnedLineGoesBackOnTheShelfAtItsRate_data();
    void everyReturnedLineGoesBackOnTheShelfAtItsRate();
    void aReturnTakenOverRefundsNoMoreCashThanItsSaleTook_data();
    void aReturnTakenOverRefundsNoMoreCashThanItsSaleTook();
    void postingFailureLeavesNothing();
    void deleteRemovesEverything();
    void panelBillKeepsWhatWasTyped_data();
    void panelBillKeepsWhatWasTyped();
    void purchaseStocksPricesAndPosts();
    void purchaseEditAndDeleteKeepWrittenPrices();
    void aPackBoughtAndSoldKeepsItsCostAndPrices();
    void purchaseByWeightCountsKilograms();
    void purchasePostingFailureLeavesPricesAlone_data();
    void purchasePostingFailureLeavesPricesAlone();
    void purchasePrintRows();
    void purchaseByWeightKeepsKilograms();
    void purchaseByWeightProposesTheNewestRate();
    void purchaseByWeightWithoutPurchaseAccount();

private:
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0, m_brufen = 0, m_customer = 0;
};

void tst_DocumentRecords::init()
{
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP", {"60", "55", "85.50", "80"});
        SaleBooks::opening(m_panadol, "10");
        m_customer = SaleBooks::customer();
    });
}

void tst_DocumentRecords::numbersRunPerSessionAndSeries()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    QCOMPARE(board.NextDocumentNo(1), qint64(1));
    PostingBooks::document("SALES", 11, {2026, 3, 9}, {"0"}, 1, 1);
    PostingBooks::document("PURCHASE", 40, {2026, 3, 9}, {"0"}, 1, 1);
    PostingBooks::document("SALES", 3, {2026, 3, 9}, {"0"}, 1, 2);
    QCOMPARE(board.NextDocumentNo(1), qint64(12));
    QCOMPARE(board.NextDocumentNo(2), qint64(4));
    // No session chosen: the highest number of every session and type.
    QCOMPARE(board.NextDocumentNo(QVariant()), qint64(41));
}

void tst_DocumentRecords::numberIsTakenWhenTheSaveRuns()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    PostingBooks::document("SALES", 11, {2026, 3, 9}, {"0"}, 1, 1);
    DocumentDraft e = entry(board.kind(), 1, {qtyRate(m_brufen, "1", "85.50")});
    e.number = DocumentRules::DocumentNumber::of(board.NextDocumentNo(1));
    QCOMPARE(QString::number(e.number.number), QStringLiteral("12"));
    // Another workstation saves number 12 meanwhile.
    PostingBooks::document("SALES", 12, {2026, 3, 10}, {"0"}, m_customer, 1);
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    QCOMPARE(o.number, qint64(13));
    QCOMPARE(board.findByNumber(13, 1), o.salesID);
    // The next New proposes 14 from the number the save took, asking the
    // books nothing; once: after it the books are asked again.
    int asked = 0;
    StatementObserver::set([&asked](const QString &, const QVariantList &) { ++asked; });
    const qint64 proposed = board.NextDocumentNo(1);
    StatementObserver::set({});
    QCOMPARE(proposed, qint64(14));
    QCOMPARE(asked, 0);
    PostingBooks::document("SALES", 14, {2026, 3, 10}, {"0"}, m_customer, 1);
    QCOMPARE(board.NextDocumentNo(1), qint64(15));
    // Another session's New asks its own series.
    QCOMPARE(board.InsertDocument(e, 7).number, qint64(15));
    QCOMPARE(board.NextDocumentNo(2), qint64(1));
    QCOMPARE(board.NextDocumentNo(1), qint64(16));
}

void tst_DocumentRecords::remarksNameTheNumberStored_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("counter board") << "counter";
    QTest::newRow("credit invoice") << "invoice";
    QTest::newRow("patient board") << "patient";
    QTest::newRow("pack and weight board") << "packWeight";
}

// New proposed "SV.No. 12"; another workstation stored 12 meanwhile. The sale
// is stored as 13 and its remarks, and its voucher's lines, say so: no two
// sales read "SV.No. 12", whichever screen saved them.
void tst_DocumentRecords::remarksNameTheNumberStored()
{
    QFETCH(QString, screen);
    const DocumentKind kind = screen == "counter"   ? DocumentKind::counterSaleBoard()
                              : screen == "invoice" ? DocumentKind::creditSalesInvoice()
                              : screen == "patient" ? DocumentKind::patientSaleBoard()
                                                    : DocumentKind::packWeightSaleBoard();
    DocumentRecords board(kind);
    PostingBooks::document("SALES", 11, {2026, 3, 9}, {"0"}, 1, 1);
    DocumentDraft e = entry(board.kind(), m_customer, {qtyRate(m_brufen, "1", "85.50")});
    e.number = DocumentRules::DocumentNumber::of(board.NextDocumentNo(1));
    QCOMPARE(QString::number(e.number.number), QStringLiteral("12"));
    e.remarks = QStringLiteral("SV.No. 12");
    PostingBooks::document("SALES", 12, {2026, 3, 10}, {"0"}, m_customer, 1, QStringLiteral("SV.No. 12"));
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    QCOMPARE(o.number, qint64(13));
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}).toString(), QStringLiteral("SV.No. 13"));
    const qint64 v = PostingBooks::accountVoucher(o.salesID);
    QVERIFY(v > 0);
    QVERIFY2(PostingBooks::lines(v).first().endsWith(QStringLiteral(" SV.No. 13")), qPrintable(PostingBooks::lines(v).join('\n')));
    // Remarks of the clerk's own are kept as typed.
    e.remarks = QStringLiteral("SV.No. 12 PAID BY CARD");
    e.number = DocumentRules::DocumentNumber::of(12);
    const DocumentRecords::Outcome own = board.InsertDocument(e, 7);
    QVERIFY(own.ok);
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {own.salesID}).toString(),
             QStringLiteral("SV.No. 12 PAID BY CARD"));
}

// A pending bill's remarks "SV.No. 1" named the bill: the sale it becomes
// names the number the sale is stored under, in its remarks and its voucher.
void tst_DocumentRecords::transferredBillsRemarksNameTheSale()
{
    InventoryDocument bill = pendingBill({qtyRate(m_panadol, "2", "120").line}, m("240"));
    bill.Remarks = QStringLiteral("SV.No. 1");
    DocumentSaver bills(DocumentSaver::pendingBill());
    QVERIFY(bills.save(bill).ok);
    QCOMPARE(bill.SalesVNo, qint64(1));
    PostingBooks::document("SALES", 1, {2026, 3, 10}, {"0"}, m_customer, 1, QStringLiteral("SV.No. 1"));
    InventoryDocument sale;
    const DocumentSaver::Result r = PendingTransfer::transfer(bill.SalesID, 7, &sale);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(sale.SalesVNo, qint64(2));
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {sale.SalesID}).toString(), QStringLiteral("SV.No. 2"));
    const qint64 v = PostingBooks::accountVoucher(sale.SalesID);
    QVERIFY(v > 0);
    QVERIFY2(PostingBooks::lines(v).first().endsWith(QStringLiteral(" SV.No. 2")), qPrintable(PostingBooks::lines(v).join('\n')));
}

// A pending bill's lines become the sale's as the books keep them: a remark
// with its spaces, one never typed left empty (null), the batch and expiry
// of the strip sold.
void tst_DocumentRecords::transferredBillsLinesAreCarriedAsStored()
{
    DocumentLine strips = qtyRate(m_panadol, "2", "120").line;
    strips.Remarks = QStringLiteral(" 2 STRIPS ");
    strips.Batch = QStringLiteral("B-2291");
    strips.ExpDate = QDate(2027, 8, 31);
    InventoryDocument bill = pendingBill({strips, qtyRate(m_brufen, "1", "85.50").line}, m("325.50"));
    DocumentSaver bills(DocumentSaver::pendingBill());
    QVERIFY(bills.save(bill).ok);
    const QString columns = QStringLiteral("SELECT ProductID, Quantity, UnitRate, Amount, Remarks, RateChoice, Batch, ExpDate,"
                                           " Remarks IS NULL, RateChoice IS NULL FROM data_SalesDetail WHERE SalesID = ?"
                                           " ORDER BY SalesDetailID");
    const auto rows = [&](qint64 salesID) {
        QStringList out;
        QSqlQuery q = db().exec(columns, {salesID});
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 10; ++i) row << (i >= 1 && i <= 3 ? Money::fromVariant(q.value(i)).toString(4) : q.value(i).toString());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList asBilled = rows(bill.SalesID);
    QCOMPARE(asBilled.size(), 2);
    InventoryDocument sale;
    const DocumentSaver::Result r = PendingTransfer::transfer(bill.SalesID, 7, &sale);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(rows(sale.SalesID), asBilled);
}

void tst_DocumentRecords::availableStockCountsTheScreenAndTheEditedDocument()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    const DocumentRecords::Outcome o = invoice.InsertDocument(entry(invoice.kind(), m_customer, {qtyRate(m_panadol, "4", "120")}), 7);
    QVERIFY(o.ok);
    QCOMPARE(SaleBooks::stock(m_panadol), m("6"));
    // New: the ledger's 6, less what the screen already holds of the product.
    QCOMPARE(invoice.GetAvailableStock(1, m_panadol, 0, Money()), m("6"));
    QCOMPARE(invoice.GetAvailableStock(1, m_panadol, 0, m("2.5")), m("3.5"));
    // Edit: the stored line goes back, the lines on the screen come off.
    QCOMPARE(invoice.GetAvailableStock(1, m_panadol, o.salesID, Money()), m("10"));
    QCOMPARE(invoice.GetAvailableStock(1, m_panadol, o.salesID, m("4")), m("6"));
    QCOMPARE(invoice.GetAvailableStock(1, m_brufen, o.salesID, Money()), Money());
}

void tst_DocumentRecords::boardListsThirtyDaysOfTheCashParty()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const QDate working = AppConfig::values().WorkingDate;
    const qint64 thirty = PostingBooks::document("SALES", 1, working.addDays(-30), {"0"}, 1, 1);
    PostingBooks::document("SALES", 2, working.addDays(-31), {"0"}, 1, 1);
    PostingBooks::document("SALES", 3, working, {"0"}, m_customer, 1);
    const qint64 today = PostingBooks::document("SALES", 4, working, {"0"}, 1, 1);
    const BoundStatement list = board.listStatement(1);
    QVERIFY(board.isListed(list, thirty));
    QVERIFY(board.isListed(list, today));
    QCOMPARE(rows(("SELECT COUNT(*) FROM (" + list.sql + ") x").toUtf8().constData(), list.params), 2);
    QCOMPARE(board.findByNumber(1, 1), thirty);
    QCOMPARE(board.findByNumber(2, 1), qint64(0));
    QCOMPARE(board.findByNumber(3, 1), qint64(0));   // a credit sale
    QCOMPARE(board.findByNumber(4, QVariant()), qint64(0));   // no session: nothing found
    // No session chosen: the list takes every session.
    PostingBooks::document("SALES", 5, working, {"0"}, 1, 2);
    const BoundStatement all = board.listStatement(QVariant());
    QCOMPARE(rows(("SELECT COUNT(*) FROM (" + all.sql + ") x").toUtf8().constData(), all.params), 3);
}

// The counter's list, counted by the documents the books count per day,
// moves exactly as the same list counted row by row: its count, bounds,
// neighbours and places, with sales entered back-dated (keys out of the
// order of their days), re-dated out of the window, moved to another party
// or kind, and deleted; and the kept counts stay those of the documents.
void tst_DocumentRecords::theBoardsListIsCountedByItsDays()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const QDate w = AppConfig::values().WorkingDate;
    QList<qint64> cash;
    int number = 1;
    for (const int daysBack : {3, 0, 1, 0, 31, 3, 30, 0, 2})
        cash << PostingBooks::document("SALES", number++, w.addDays(-daysBack), {"0"}, 1, 1);
    PostingBooks::document("SALES", number++, w, {"0"}, m_customer, 1);
    PostingBooks::document("SALES", number++, w, {"0"}, 1, 2);
    PostingBooks::document("SRETURN", number++, w, {"0"}, 1, 1);

    const auto sameMoves = [&](DocumentRecords &records, const char *when) {
        const QString fault = countedMovesDiffer(records, cash, when);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    };
    RB_VERIFY_NO_THROW({
        sameMoves(board, "as entered");
        db().exec("UPDATE data_SalesInfo SET SalesDate = ? WHERE SalesID = ?", {w.addDays(-40), cash[3]});
        db().exec("UPDATE data_SalesInfo SET SalesDate = ? WHERE SalesID = ?", {w, cash[4]});
        db().exec("UPDATE data_SalesInfo SET PartyID = ? WHERE SalesID = ?", {m_customer, cash[1]});
        db().exec("UPDATE data_SalesInfo SET Type = 'SRETURN' WHERE SalesID = ?", {cash[8]});
        db().exec("UPDATE data_SalesInfo SET Remarks = 'seen' WHERE SalesID = ?", {cash[0]});
        db().exec("DELETE FROM data_SalesInfo WHERE SalesID IN (?, ?)", {cash[5], cash[7]});
        sameMoves(board, "moved and deleted");
        QCOMPARE(rows(DocumentDayCounts::differences().toUtf8().constData()), 0);
        QCOMPARE(rows("SELECT SUM(Documents) FROM DocumentDayCounts"), rows("SELECT COUNT(*) FROM data_SalesInfo"));
        db().exec("DELETE FROM data_SalesInfo");
        sameMoves(board, "nothing listed");
        QCOMPARE(rows("SELECT COUNT(*) FROM DocumentDayCounts WHERE Documents <> 0"), 0);
    });
}

// Whatever the books do to the documents, one at a time or many in one
// statement (entered back-dated, re-dated, moved to another party or kind,
// deleted), each day keeps the count and the first and last keys of its own
// documents, and the counter's list moves as the same list counted row by
// row. The steps come from a seed, printed; RB_TEST_SEED repeats a run.
void tst_DocumentRecords::theDaysKeepTheirFirstAndLastSales()
{
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                  : QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const QDate w = AppConfig::values().WorkingDate;
    const QList<qint64> parties{1, 1, 1, m_customer};
    const QStringList types{QStringLiteral("SALES"), QStringLiteral("SALES"), QStringLiteral("SRETURN")};
    QList<qint64> keys;
    int number = 1;
    const auto anyKey = [&] { return keys.at(random.bounded(int(keys.size()))); };
    RB_VERIFY_NO_THROW({
        for (int step = 1; step <= 120; ++step) {
            const int what = keys.size() < 4 ? 0 : random.bounded(7);
            const QDate day = w.addDays(-random.bounded(34));
            const QString type = types.at(random.bounded(int(types.size())));
            const qint64 party = parties.at(random.bounded(int(parties.size())));
            if (what <= 1) {
                keys << PostingBooks::document(type, number++, day, {"0"}, party, 1);
            } else if (what == 2) {
                // Three of a day in one statement.
                db().exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID)"
                                         " VALUES (?, ?, ?, 1, 1, ?), (?, ?, ?, 1, 1, ?), (?, ?, ?, 1, 1, ?)"),
                          {type, number, day, party, type, number + 1, day, party, type, number + 2, day, party});
                number += 3;
                QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo >= ? ORDER BY SalesID"),
                                        {number - 3});
                while (q.next()) keys << q.value(0).toLongLong();
            } else if (what == 3) {
                db().exec(QStringLiteral("UPDATE data_SalesInfo SET SalesDate = ? WHERE SalesID = ?"), {day, anyKey()});
            } else if (what == 4) {
                db().exec(QStringLiteral("UPDATE data_SalesInfo SET PartyID = ?, Type = ? WHERE SalesID = ?"), {party, type, anyKey()});
            } else {
                // One, or the first and last of the books' keys at once.
                const qint64 a = anyKey();
                const qint64 b = what == 6 ? keys.first() : a;
                db().exec(QStringLiteral("DELETE FROM data_SalesInfo WHERE SalesID IN (?, ?)"), {a, b});
                keys.removeAll(a);
                keys.removeAll(b);
            }
            if (step % 20 != 0) continue;
            const QString differ = db().scalar(QStringLiteral("SELECT COUNT(*) FROM (") + DocumentDayCounts::differences()
                                               + QStringLiteral(") x")).toString();
            QVERIFY2(differ == QLatin1String("0"), qPrintable(QStringLiteral("seed %1, step %2: %3 days differ").arg(seed).arg(step).arg(differ)));
            const QString fault = countedMovesDiffer(board, keys.mid(0, 10), "after the steps");
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2: %3").arg(seed).arg(step).arg(fault)));
        }
    });
}

// However many lines a sale holds, its save asks the books the same
// statements: its lines go in at once and their stock rows at once (at most
// 32 rows a statement), each in the lines' order, and a column no line
// fills is left empty as one line at a time left it.
void tst_DocumentRecords::aSaleWritesItsLinesAtOnce()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const DocumentRules::LevelPrice panadol = DocumentRules::priceAtLevel(*board.productPrices(m_panadol), QStringLiteral("C"));
    const DocumentRules::LevelPrice brufen = DocumentRules::priceAtLevel(*board.productPrices(m_brufen), QStringLiteral("A"));
    QHash<int, int> asked;
    QHash<int, qint64> saved;
    for (const int lines : {1, 20, 32, 33, 70}) {
        QList<ShownLine> l;
        for (int i = 0; i < lines; ++i) l << SaleBooks::counterLine(i % 3 ? m_panadol : m_brufen, Money::fromWhole(i + 1), i % 3 ? panadol : brufen);
        DocumentDraft e = entry(board.kind(), 1, l);
        e.cash = m("10");
        int n = 0;
        StatementObserver::set([&n](const QString &, const QVariantList &) { ++n; });
        const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
        StatementObserver::set({});
        QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
        asked.insert(lines, n);
        saved.insert(lines, o.salesID);
    }
    QCOMPARE(asked.value(20), asked.value(1));
    QCOMPARE(asked.value(32), asked.value(1));
    QCOMPARE(asked.value(33), asked.value(1) + 2);
    QCOMPARE(asked.value(70), asked.value(1) + 4);
    RB_VERIFY_NO_THROW({
        const qint64 id = saved.value(70);
        QSqlQuery d = db().exec(QStringLiteral("SELECT ProductID, Quantity, RateChoice FROM data_SalesDetail WHERE SalesID = ?"
                                               " ORDER BY SalesDetailID"),
                                {id});
        QSqlQuery s = db().exec(QStringLiteral("SELECT ProductID, StockOut, OutAmount FROM data_StockInfo WHERE VoucherID = ?"
                                               " AND Type = 'SALES' ORDER BY StockInfoID"),
                                {id});
        int i = 0;
        for (; d.next(); ++i) {
            QVERIFY(s.next());
            const qint64 product = i % 3 ? m_panadol : m_brufen;
            QCOMPARE(d.value(0).toLongLong(), product);
            QCOMPARE(Money::fromVariant(d.value(1)), Money::fromWhole(i + 1));
            QCOMPARE(d.value(2).toString(), i % 3 ? QStringLiteral("C") : QStringLiteral("A"));
            QCOMPARE(s.value(0).toLongLong(), product);
            QCOMPARE(Money::fromVariant(s.value(1)), Money::fromWhole(i + 1));
        }
        QCOMPARE(i, 70);
        QVERIFY(!s.next());
        QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND PackQty IS NULL AND Batch IS NULL"
                      " AND ExpDate IS NULL AND Weight IS NULL", {id}), 70);
    });
}

// A typed product code is answered by one statement: the product, its
// prices and its stock, each as the single look-ups answer it (a pack
// product's stock in packs, a product with no stock row, a code of none).
// A code shorter or longer than every product's code asks nothing; the
// first code typed reads the lengths in use beside it.
void tst_DocumentRecords::aTypedCodeIsAnsweredInOneStatement()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const QDate working = AppConfig::values().WorkingDate;
    RB_VERIFY_NO_THROW({
        const qint64 syrup = SaleBooks::product("100000000031", "ORS SACHET", {"10", "9", "12", "11"}, "12");
        SaleBooks::opening(syrup, "29");
        const DocumentRules::ProductPrices prices = *board.productPrices(m_panadol);
        const DocumentRecords::Outcome o =
            board.InsertDocument(entry(board.kind(), 1, {counterLine(m_panadol, "3", DocumentRules::priceAtLevel(prices, QStringLiteral("P")))}), 7);
        QVERIFY(o.ok);
    });
    bool first = true;
    for (const char *typed : {"100000000017", "100000000024", "100000000031", "10000000001", "1000000000170", "1", "",
                              "100000000099"}) {
        const QString code = QString::fromLatin1(typed);
        int statements = 0;
        StatementObserver::set([&statements](const QString &, const QVariantList &) { ++statements; });
        DocumentRecords::TypedProduct t;
        RB_VERIFY_NO_THROW(t = board.typedProduct(code, 1));
        StatementObserver::set({});
        QCOMPARE(statements, (code.size() == 12 ? 1 : 0) + (first ? 1 : 0));
        first = false;
        const int id = GetProductID(code);
        QCOMPARE(t.productID, qint64(id));
        if (id == 0) continue;
        const std::optional<DocumentRules::ProductPrices> prices = board.productPrices(id);
        QCOMPARE(t.prices.has_value(), prices.has_value());
        QCOMPARE(t.prices->SalePrice, prices->SalePrice);
        QCOMPARE(t.prices->Scale, prices->Scale);
        const QVariant units = GetStockQty(1, id, working, true, false);
        QCOMPARE(t.stock(false).isValid(), units.isValid());
        QCOMPARE(Money::fromVariant(t.stock(false)), Money::fromVariant(units));
        QCOMPARE(t.stock(true).toString(), GetStockQty(1, id, working, true, true).toString());
    }
    QCOMPARE(Money::fromVariant(board.typedProduct(QStringLiteral("100000000017"), 1).stock(false)), m("7"));
    QCOMPARE(board.typedProduct(QStringLiteral("100000000031"), 1).stock(true).toString(), QStringLiteral("2 - 5"));
    // Codes of several lengths, and of letters beyond plain ASCII, counted
    // as the books count them.
    qint64 shortCode = 0, lettered = 0;
    RB_VERIFY_NO_THROW({
        shortCode = SaleBooks::product("777", "GAUZE ROLL", {"1", "1", "1", "1"});
        lettered = SaleBooks::product("ÇAY-5", "HERBAL TEA", {"1", "1", "1", "1"});
    });
    DocumentRecords later(DocumentKind::counterSaleBoard());
    QCOMPARE(later.typedProduct(QStringLiteral("777"), 1).productID, shortCode);
    QCOMPARE(later.typedProduct(QStringLiteral("ÇAY-5"), 1).productID, lettered);
    QCOMPARE(later.typedProduct(QStringLiteral("77"), 1).productID, qint64(0));
    QCOMPARE(later.typedProduct(QStringLiteral("100000000017"), 1).productID, qint64(GetProductID(QStringLiteral("100000000017"))));
}

// The counter saves sale after sale: from the second on, every statement of
// the save, its posting and its numbers (the sale's, the cash receipt's) is
// one the connection already holds prepared, and SQLite runs it as
// compiled: a statement whose plan hangs on the value bound (a number series
// read beside the vouchers' partial indexes) would be compiled afresh at
// every save.
void tst_DocumentRecords::saleAfterSaleCompilesNoStatementAgain()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const DocumentRules::LevelPrice panadol = DocumentRules::priceAtLevel(*board.productPrices(m_panadol), QStringLiteral("C"));
    const auto sell = [&](int pieces) {
        DocumentDraft e = entry(board.kind(), 1, {SaleBooks::counterLine(m_panadol, Money::fromWhole(pieces), panadol)});
        e.cash = Money::fromWhole(100);
        const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
        QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    };
    // What SQLite has compiled again of the statements the connection holds.
    const auto compiledAgain = [] {
        return db().dialect().isSqlite() ? db().scalar(QStringLiteral("SELECT COALESCE(SUM(reprep), 0) FROM sqlite_stmt")).toLongLong()
                                         : 0;
    };
    sell(1);
    const qint64 recompiled = compiledAgain();
    const quint64 prepared = db().preparations();
    for (int pieces = 2; pieces <= 4; ++pieces) sell(pieces);
    QCOMPARE(db().preparations(), prepared);
    QCOMPARE(compiledAgain(), recompiled);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) = 'CR-'"), 4);
}

void tst_DocumentRecords::invoiceFindsOnlyOtherParties()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    const qint64 old = PostingBooks::document("SALES", 1, {2026, 1, 2}, {"0"}, m_customer, 1);
    PostingBooks::document("SALES", 2, {2026, 3, 10}, {"0"}, 1, 1);
    QCOMPARE(invoice.findByNumber(1, 1), old);
    QCOMPARE(invoice.findByNumber(2, 1), qint64(0));
    QVERIFY(!invoice.isListed(invoice.listStatement(1), old + 1));
}

// A kind's own condition narrows its list and what its number box finds:
// the in-door patients' bills apart from the out-patients'.
void tst_DocumentRecords::listConditionOfTheKind()
{
    DocumentKind inDoor = DocumentKind::creditSalesInvoice();
    inDoor.listCondition = QStringLiteral("OPD = ?");
    inDoor.listValues = {1};
    DocumentRecords ward(inDoor);
    const qint64 outPatient = PostingBooks::document("SALES", 1, {2026, 3, 10}, {"0"}, m_customer, 1);
    const qint64 patient = PostingBooks::document("SALES", 2, {2026, 3, 10}, {"0"}, m_customer, 1);
    db().exec("UPDATE data_SalesInfo SET OPD = 1 WHERE SalesID = ?", {patient});
    const BoundStatement list = ward.listStatement(1);
    QVERIFY(ward.isListed(list, patient));
    QVERIFY(!ward.isListed(list, outPatient));
    QCOMPARE(ward.findByNumber(2, 1), patient);
    QCOMPARE(ward.findByNumber(1, 1), qint64(0));
}

void tst_DocumentRecords::checksBeforeASave_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("session") << "session" << "Please Select The Session" << "dbc_Session";
    QTest::newRow("business unit") << "unit" << "Please Select The Business Unit" << "dbc_BusinessUnit";
    QTest::newRow("party") << "party" << "Please Select The Party..." << "dbc_Party";
    QTest::newRow("a day after the working date") << "late" << "Entry Date Can't Greater then Current Date..." << "dtp_Date";
    QTest::newRow("before the first working day") << "early" << "Entry Date Can't Less Than Current Session Start Date..."
                                                  << "dtp_Date";
    QTest::newRow("number") << "number" << "Invalid or Missing V.No." << "txt_ProductCode";
    QTest::newRow("no lines, after the rest passed") << "lines" << "Sorry, Empty Detail Of Voucher Not Allowed...."
                                                     << "txt_ProductCode";
    QTest::newRow("discount above the gross") << "discount" << "Discount Can't be Greater than Gross Amount..."
                                              << "txt_SpecicalDisc";
    QTest::newRow("all well") << "" << "" << "";
}

void tst_DocumentRecords::checksBeforeASave()
{
    QFETCH(QString, broken);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    DocumentDraft e = entry(invoice.kind(), m_customer, {qtyRate(m_panadol, "2", "120")});
    if (broken == QLatin1String("session")) e.sessionID = QVariant();
    if (broken == QLatin1String("unit")) e.businessUnitID = QVariant();
    if (broken == QLatin1String("party")) e.partyID = QVariant();
    if (broken == QLatin1String("late")) e.date = AppConfig::values().WorkingDate.addDays(1);
    if (broken == QLatin1String("early")) e.date = AppConfig::values().FirstDailyDate.addDays(-1);
    if (broken == QLatin1String("number")) e.number = DocumentRules::DocumentNumber::of(0);
    if (broken == QLatin1String("lines")) e.lines.clear();
    if (broken == QLatin1String("discount")) e.discount = m("240.01");
    const std::optional<Refusal> r = invoice.ValidateDocument(e);
    if (message.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->text, message);
    QCOMPARE(r->focus, focus);
}

void tst_DocumentRecords::aRefusedDateIsCaptionedAsItsScreenSays_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("late");
    QTest::addColumn<QString>("caption");
    QTest::newRow("invoice, after the working date") << 0 << true << "Date Missing";
    QTest::newRow("purchase in packs, after the working date") << 1 << true << "VoucherDate Missing";
    QTest::newRow("purchase in packs, before the first day") << 1 << false << "VoucherDate Missing";
    QTest::newRow("return in packs, after the working date") << 2 << true << "VoucherDate Missing";
}

void tst_DocumentRecords::aRefusedDateIsCaptionedAsItsScreenSays()
{
    QFETCH(int, screen);
    QFETCH(bool, late);
    QFETCH(QString, caption);
    DocumentRecords records(screen == 0   ? DocumentKind::creditSalesInvoice()
                            : screen == 1 ? DocumentKind::purchaseInPacks()
                                          : DocumentKind::purchaseReturnInPacks());
    DocumentDraft e = entry(records.kind(), m_customer, {qtyRate(m_panadol, "2", "120")});
    e.date = late ? AppConfig::values().WorkingDate.addDays(1) : AppConfig::values().FirstDailyDate.addDays(-1);
    const std::optional<Refusal> r = records.ValidateDocument(e);
    QVERIFY(r);
    QCOMPARE(r->caption, caption);
    QCOMPARE(r->focus, QStringLiteral("dtp_Date"));
}

// The counter board adds its discount up from its lines. A walk-in sale of
// 875 with 25 off the bill, made on the working-day board, would lose its 25
// in an edit there: the board refuses it and its own board edits it. A bill
// whose discount is its lines' (the counter's own, 75.50 at level P; the
// working-day board's with none) opens on either.
void tst_DocumentRecords::aBoardAddingUpItsDiscountEditsOnlyWhatItKeeps()
{
    DocumentRecords counter(DocumentKind::counterSaleBoard());
    DocumentRecords dayBoard(DocumentKind::workingDaySaleBoard());
    const QVariant cash = AppConfig::values().CashPartyID;
    DocumentDraft own = entry(counter.kind(), cash, {counterLine(m_panadol, "2", DocumentRules::priceAtLevel(*counter.productPrices(m_panadol), QStringLiteral("P"))),
                                                     counterLine(m_brufen, "1", DocumentRules::priceAtLevel(*counter.productPrices(m_brufen), QStringLiteral("P")))});
    own.cash = m("250");
    const DocumentRecords::Outcome counterBill = counter.InsertDocument(own, 7);
    QVERIFY2(counterBill.ok, qPrintable(counterBill.messages.join(u'|')));
    DocumentDraft packs = entry(dayBoard.kind(), cash, {qtyRate(m_panadol, "7", "125")});
    packs.discount = m("25");
    packs.cash = m("850");
    const DocumentRecords::Outcome discounted = dayBoard.InsertDocument(packs, 7);
    QVERIFY2(discounted.ok, qPrintable(discounted.messages.join(u'|')));
    packs.discount = Money();
    packs.cash = m("875");
    const DocumentRecords::Outcome plain = dayBoard.InsertDocument(packs, 7);
    QVERIFY2(plain.ok, qPrintable(plain.messages.join(u'|')));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?", {discounted.salesID})), m("25"));

    const std::optional<Refusal> refused = counter.editRefusal(discounted.salesID);
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("This Bill has a Discount of its Own, Given on Another Board. Please Edit it There..."));
    QCOMPARE(dayBoard.editRefusal(discounted.salesID).has_value(), false);
    QCOMPARE(counter.editRefusal(counterBill.salesID).has_value(), false);
    QCOMPARE(counter.editRefusal(plain.salesID).has_value(), false);
    QCOMPARE(dayBoard.editRefusal(counterBill.salesID).has_value(), false);
}

void tst_DocumentRecords::counterSaleWritesStockAndVouchers()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const DocumentRules::ProductPrices prices = *board.productPrices(m_panadol);
    DocumentDraft e = entry(board.kind(), 1, {counterLine(m_panadol, "2", DocumentRules::priceAtLevel(prices, QStringLiteral("P"))),
                                counterLine(m_brufen, "1", DocumentRules::priceAtLevel(*board.productPrices(m_brufen),
                                                                                       QStringLiteral("P")))});
    e.headerValues.insert(QStringLiteral("txt_ArmyNo"), QStringLiteral("123456"));
    e.customerName = QStringLiteral("   ");
    e.remarks = QStringLiteral("SV.No. 1\r\nat the counter");
    e.cash = m("250");   // the net bill: 240 - 50 + 85.5 - 25.5
    e.received = m("300");
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    QSqlQuery h = db().exec(QStringLiteral("SELECT TotalAmount, GrossAmount, SpecialDiscount, CashReceived, Received, ArmyNo,"
                                           " CustomerName, Remarks, Paid, EmployeeID, LoginID, Type FROM data_SalesInfo"
                                           " WHERE SalesID = ?"),
                            {o.salesID});
    QVERIFY(h.next());
    QCOMPARE(Money::fromVariant(h.value(0)), m("325.5"));
    QCOMPARE(Money::fromVariant(h.value(1)), m("325.5"));
    QCOMPARE(Money::fromVariant(h.value(2)), m("75.5"));
    QCOMPARE(Money::fromVariant(h.value(3)), m("250"));
    QCOMPARE(Money::fromVariant(h.value(4)), m("300"));
    QCOMPARE(h.value(5).toString(), QStringLiteral("123456"));
    QVERIFY(h.value(6).isNull());
    QCOMPARE(h.value(7).toString(), QStringLiteral("SV.No. 1at the counter"));
    QCOMPARE(h.value(8).toInt(), 1);
    QCOMPARE(h.value(9).toInt(), 7);
    QCOMPARE(h.value(10).toInt(), 7);
    QCOMPARE(h.value(11).toString(), QStringLiteral("SALES"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND RateChoice = 'P' AND CostRate > 0", {o.salesID}), 2);
    QCOMPARE(SaleBooks::stock(m_panadol), m("8"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("-1"));
    const qint64 sv = PostingBooks::accountVoucher(o.salesID), cr = PostingBooks::cashVoucher(o.salesID);
    QVERIFY(sv > 0 && cr > 0);
    QCOMPARE(PostingBooks::voucherNo(sv), QStringLiteral("SV-1"));
    // The lines come back as they were stored, by product title on the board.
    const QList<ShownLine> back = board.storedLines(o.salesID);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0).ProductTitle, QStringLiteral("BRUFEN SYRUP"));
    QCOMPARE(back.at(1).line.DiscAmount, m("50"));
    QCOMPARE(back.at(1).ProductCode, QStringLiteral("100000000017"));
}

void tst_DocumentRecords::aSaleLeavesStockAtItsCost_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("toCustomer");
    QTest::addColumn<QString>("unitCost");
    // PANADOL costs 95.00 at the counter's levels and 90.00 for one unit.
    QTest::newRow("counter sale board") << 0 << false << "95";
    QTest::newRow("employee board") << 1 << false << "95";
    QTest::newRow("panel invoice") << 2 << true << "95";
    QTest::newRow("pack-and-loose board") << 3 << false << "95";
    // The invoice's line carries no cost: the goods leave at what one unit costs.
    QTest::newRow("credit sales invoice") << 4 << true << "90";
}

// Whatever screen sells the goods, they leave the stock ledger at what they
// cost the shop, never at the rate the customer paid (120.00).
void tst_DocumentRecords::aSaleLeavesStockAtItsCost()
{
    QFETCH(int, board);
    QFETCH(bool, toCustomer);
    QFETCH(QString, unitCost);
    const auto kindOf = [](int b) {
        switch (b) {
        case 0: return DocumentKind::counterSaleBoard();
        case 1: return DocumentKind::employeeSaleBoard();
        case 2: return DocumentKind::panelInvoice();
        case 3: return DocumentKind::packLooseSaleBoard();
        default: return DocumentKind::creditSalesInvoice();
        }
    };
    DocumentRecords records(kindOf(board));
    ShownLine line = counterLine(m_panadol, "2", DocumentRules::priceAtLevel(*records.productPrices(m_panadol), QStringLiteral("C")));
    QCOMPARE(line.line.CostRate, m("95"));
    line.line.LoseQty = line.line.Quantity;
    line.line.PackQty = m("0");
    line.line.PackRate = line.line.UnitRate;
    DocumentDraft e = entry(records.kind(), toCustomer ? m_customer : 1, {line});
    e.cash = toCustomer ? Money() : line.line.Amount - line.line.DiscAmount;
    const DocumentRecords::Outcome o = records.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    QSqlQuery st = db().exec(QStringLiteral("SELECT UnitCost, StockOut, OutAmount FROM data_StockInfo WHERE VoucherID = ?"), {o.salesID});
    QVERIFY(st.next());
    QCOMPARE(Money::fromVariant(st.value(0)), Money::parse(unitCost));
    QCOMPARE(Money::fromVariant(st.value(1)), m("2"));
    QVERIFY(!st.next());
}

void tst_DocumentRecords::invoicePaidFollowsTheCash()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    DocumentDraft e = entry(invoice.kind(), m_customer, {qtyRate(m_panadol, "5", "100")});
    e.cash = m("500");
    const DocumentRecords::Outcome o = invoice.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 1);
    QVERIFY(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND Received IS NULL AND ArmyNo IS NULL", {o.salesID}));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND DiscRate = UnitRate AND DiscAmount = Amount",
                  {o.salesID}),
             1);
    const qint64 cash = PostingBooks::cashVoucher(o.salesID);
    e.cash = m("200");
    QVERIFY(invoice.UpdateDocument(o.salesID, e, 9).ok);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 0);
    QCOMPARE(rows("SELECT ModifyID FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 9);
    QVERIFY(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND ModifyHostName IS NOT NULL", {o.salesID}));
    QCOMPARE(PostingBooks::cashVoucher(o.salesID), cash);
    QCOMPARE(PostingBooks::lines(cash).first(), QStringLiteral("120002 Cr 200.0000 SV.No. 1"));
}

void tst_DocumentRecords::editCutsLinesAndTheirStockRows()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    const qint64 third = SaleBooks::product("100000000031", "ZINC TABLETS", {"10", "9", "15", "14"});
    DocumentDraft e = entry(invoice.kind(), m_customer, {qtyRate(m_panadol, "1", "120"), qtyRate(m_brufen, "1", "85.5"), qtyRate(third, "2", "15")});
    const DocumentRecords::Outcome o = invoice.InsertDocument(e, 7);
    QVERIFY(o.ok);
    // The store is set elsewhere; the screen does not show it and an edit keeps it.
    db().exec("UPDATE data_SalesInfo SET StoreID = 1 WHERE SalesID = ?", {o.salesID});
    e.lines = {qtyRate(third, "3", "15")};
    e.number = DocumentRules::DocumentNumber::of(o.number);
    QVERIFY(invoice.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(rows("SELECT StoreID FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {o.salesID}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {o.salesID}), 1);
    QCOMPARE(SaleBooks::stock(m_panadol), m("10"));
    QCOMPARE(SaleBooks::stock(third), m("-3"));
}

void tst_DocumentRecords::deferredCounterSalesFollowTheirVouchers()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    DocumentDraft e = entry(board.kind(), 1, {qtyRate(m_brufen, "2", "85.5")});
    e.cash = m("171");
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QCOMPARE(PostingBooks::accountVoucher(o.salesID), qint64(0));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {o.salesID}), 1);
    // Updated while deferred and unposted: still no voucher.
    QVERIFY(board.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(PostingBooks::accountVoucher(o.salesID), qint64(0));
    // Posted on its own before the setting was set: an edit re-posts it and a delete removes it.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = false;
    QVERIFY(board.UpdateDocument(o.salesID, e, 7).ok);
    const qint64 sv = PostingBooks::accountVoucher(o.salesID);
    QVERIFY(sv > 0);
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    e.lines = {qtyRate(m_brufen, "1", "85.5")};
    e.cash = m("85.5");
    QVERIFY(board.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(PostingBooks::accountVoucher(o.salesID), sv);
    QCOMPARE(PostingBooks::lines(sv).first(), QStringLiteral("400001 Cr 85.5000 SV.No. 1"));
    QVERIFY(board.DeleteDocument(o.salesID).ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?", {sv}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM VoucherDetails"), 0);
}

// Two counter sales posted with their day; one re-dated in Edit takes its
// revenue out of that day's voucher, whatever the counter does now.
void tst_DocumentRecords::redatedCounterSaleLeavesItsDay()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    const QDate today = AppConfig::values().WorkingDate;
    DocumentDraft e = entry(board.kind(), 1, {qtyRate(m_brufen, "2", "85.5")});
    e.cash = m("171");
    const DocumentRecords::Outcome kept = board.InsertDocument(e, 7);
    const DocumentRecords::Outcome moved = board.InsertDocument(e, 7);
    QVERIFY(kept.ok && moved.ok);
    Cls_Sales2 day;
    QVERIFY(PostingBooks::save([&] { return day.Add_SalesAccountVoucher(today); }));
    const qint64 sv = PostingBooks::accountVoucher(kept.salesID);
    QCOMPARE(PostingBooks::accountVoucher(moved.salesID), sv);

    // Kept for the closing: it waits for the closing of the day it now bears.
    e.date = today.addDays(-1);
    e.number = DocumentRules::DocumentNumber::of(moved.number);
    QVERIFY(board.UpdateDocument(moved.salesID, e, 7).ok);
    QCOMPARE(PostingBooks::accountVoucher(moved.salesID), qint64(0));
    QCOMPARE(PostingBooks::lines(sv).first(), QStringLiteral("400001 Cr 171.0000 Auto Net Cash Sales Voucher as on 10-Mar-2026"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND StockDate = ?", {moved.salesID, e.date}), 1);

    // While the counter posts as it sells, the last sale of the day moved to
    // a day without vouchers takes the day's voucher away and is posted on its own.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = false;
    e.number = DocumentRules::DocumentNumber::of(kept.number);
    QVERIFY(board.UpdateDocument(kept.salesID, e, 7).ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?", {sv}), 0);
    QCOMPARE(PostingBooks::voucherNo(PostingBooks::accountVoucher(kept.salesID)), QStringLiteral("SV-%1").arg(kept.number));
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher v INNER JOIN data_SalesInfo s ON s.AccountVoucherID = v.VoucherID"
                  " WHERE s.SalesID = ? AND v.VoucherDate = ?", {kept.salesID, e.date}), 1);
}

// Two walk-in sales posted with their day, one paid and one owed; the owed
// one given to a customer in Edit books on the customer's own account under a
// voucher of its own, and the day's vouchers hold only what stays the walk-in's.
void tst_DocumentRecords::saleGivenAPartyLeavesTheWalkInsDay()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    const QDate today = AppConfig::values().WorkingDate;
    DocumentDraft paid = entry(board.kind(), 1, {qtyRate(m_brufen, "1", "100")});
    paid.cash = m("100");
    const DocumentRecords::Outcome first = board.InsertDocument(paid, 7);
    DocumentDraft owed = entry(board.kind(), 1, {qtyRate(m_brufen, "1", "50")});
    const DocumentRecords::Outcome second = board.InsertDocument(owed, 7);
    QVERIFY(first.ok && second.ok);
    Cls_Sales2 day;
    QVERIFY(PostingBooks::save([&] { return day.Add_SalesAccountVoucher(today); }));
    const qint64 sv = PostingBooks::accountVoucher(first.salesID);
    const qint64 cr = PostingBooks::cashVoucher(first.salesID);
    QCOMPARE(PostingBooks::accountVoucher(second.salesID), sv);
    const auto balance = [](qint64 account) {
        return Money::fromVariant(db().scalar(
            QStringLiteral("SELECT SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END) FROM VoucherDetails WHERE AccountNo = ?"),
            {account}));
    };
    const QString sales = QStringLiteral("SELECT SUM(Amount) FROM VoucherDetails WHERE AccountNo = 400001 AND DrOrCr = 'Cr'");

    owed.partyID = m_customer;
    owed.number = DocumentRules::DocumentNumber::of(second.number);
    QVERIFY(board.UpdateDocument(second.salesID, owed, 7).ok);
    QCOMPARE(PostingBooks::accountVoucher(first.salesID), sv);
    QCOMPARE(PostingBooks::cashVoucher(first.salesID), cr);
    QCOMPARE(PostingBooks::lines(sv).first(), QStringLiteral("400001 Cr 100.0000 Auto Net Cash Sales Voucher as on 10-Mar-2026"));
    const qint64 own = PostingBooks::accountVoucher(second.salesID);
    QVERIFY(own > 0 && own != sv);
    QCOMPARE(PostingBooks::voucherNo(own), QStringLiteral("SV-%1").arg(second.number));
    QCOMPARE(PostingBooks::cashVoucher(second.salesID), qint64(0));
    QCOMPARE(balance(SaleBooks::Customer), m("50"));
    QCOMPARE(balance(PostingBooks::Customer), Money());
    QCOMPARE(Money::fromVariant(db().scalar(sales)), m("150"));

    // The last walk-in sale of the day given a party too: the day's vouchers go with it.
    paid.partyID = m_customer;
    paid.number = DocumentRules::DocumentNumber::of(first.number);
    QVERIFY(board.UpdateDocument(first.salesID, paid, 7).ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE VoucherID IN (?, ?)", {sv, cr}), 0);
    QVERIFY(PostingBooks::accountVoucher(first.salesID) > 0);
    QVERIFY(PostingBooks::cashVoucher(first.salesID) > 0);
    QCOMPARE(balance(SaleBooks::Customer), m("50"));
    QCOMPARE(Money::fromVariant(db().scalar(sales)), m("150"));
    QCOMPARE(balance(PostingBooks::Cash), m("100"));

    // Given back to the walk-in customer, it keeps the voucher of its own: it is posted once.
    owed.partyID = 1;
    QVERIFY(board.UpdateDocument(second.salesID, owed, 7).ok);
    QCOMPARE(PostingBooks::accountVoucher(second.salesID), own);
    QCOMPARE(balance(SaleBooks::Customer), Money());
    QCOMPARE(balance(PostingBooks::Customer) + balance(SaleBooks::Customer), m("50"));
    QCOMPARE(Money::fromVariant(db().scalar(sales)), m("150"));
    QVERIFY(PostingBooks::save([&] { return day.Add_SalesAccountVoucher(today); }));
    QCOMPARE(Money::fromVariant(db().scalar(sales)), m("150"));
}

// A pending bill of five syrups and two strips; a sale of three syrups
// keeps the bill open (the clerk answered No): the bill holds the two syrups
// and the strips the sale did not take, with their stock rows, and no goods
// leave the shelf twice. A second sale of the rest ends the bill.
void tst_DocumentRecords::saleOfPartOfAPendingBillTakesItsGoodsOff()
{
    InventoryDocument bill;
    bill.SalesDate = AppConfig::values().WorkingDate;
    bill.SessionID = 1;
    bill.BusinessUnitID = 1;
    bill.StoreID = 1;
    bill.PartyID = 1;
    bill.Expense = m("10");
    for (const ShownLine &l : {qtyRate(m_brufen, "5", "85.5"), qtyRate(m_panadol, "2", "120")}) bill.lines << l.line;
    bill.TotalAmount = m("667.5");
    bill.GrossAmount = m("677.5");
    DocumentSaver bills(DocumentSaver::pendingBill());
    QVERIFY(bills.save(bill).ok);
    const auto out = [](qint64 product) {
        return Money::fromVariant(db().scalar(QStringLiteral("SELECT SUM(StockOut) FROM data_StockInfo WHERE ProductID = ?"), {product}));
    };
    DocumentRecords board(DocumentKind::patientSaleBoard());
    DocumentDraft e = entry(board.kind(), 1, {qtyRate(m_brufen, "3", "85.5")});
    e.expense = m("10");
    e.pendingSalesID = bill.SalesID;
    e.pendingKeepsRest = true;
    e.pendingLines = bill.lines;
    const DocumentRecords::Outcome first = board.InsertDocument(e, 7);
    QVERIFY2(first.ok, qPrintable(first.messages.join('\n')));
    QCOMPARE(out(m_brufen), m("5"));
    QCOMPARE(out(m_panadol), m("2"));
    QSqlQuery l = db().exec(QStringLiteral("SELECT ProductID, Quantity, Amount FROM data_SalesDetail WHERE SalesID = ? ORDER BY SalesDetailID"),
                            {bill.SalesID});
    QStringList kept;
    while (l.next())
        kept << QStringLiteral("%1 %2 %3").arg(l.value(0).toLongLong() == m_brufen ? "syrup" : "strips",
                                               Money::fromVariant(l.value(1)).toString(0), Money::fromVariant(l.value(2)).toString(2));
    QCOMPARE(kept, (QStringList{"syrup 2 171.00", "strips 2 240.00"}));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {bill.SalesID}), 2);
    // The sale took the bill's expense over with its goods.
    QCOMPARE(Money::fromVariant(db().scalar(QStringLiteral("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?"), {bill.SalesID})),
             m("411"));
    QCOMPARE(Money::fromVariant(db().scalar(QStringLiteral("SELECT GrossAmount FROM data_SalesInfo WHERE SalesID = ?"), {bill.SalesID})),
             m("411"));

    // Another counter pulled the bill in before that sale was saved: the
    // bill is no longer as it was pulled, and its sale is refused whole.
    for (const bool keepsRest : {false, true}) {
        DocumentDraft late = entry(board.kind(), 1, {qtyRate(m_brufen, "5", "85.5")});
        late.pendingSalesID = bill.SalesID;
        late.pendingKeepsRest = keepsRest;
        late.pendingLines = bill.lines;
        const DocumentRecords::Outcome refused = board.InsertDocument(late, 7);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.messages.last(), DocumentSaver::changedSincePulled());
        QCOMPARE(out(m_brufen), m("5"));
        QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {bill.SalesID}), 2);
    }

    // The rest sold too: nothing is left of the bill.
    DocumentDraft rest = entry(board.kind(), 1, {qtyRate(m_brufen, "2", "85.5"), qtyRate(m_panadol, "2", "120")});
    rest.pendingSalesID = bill.SalesID;
    rest.pendingKeepsRest = true;
    for (const ShownLine &l : rest.lines) rest.pendingLines << l.line;
    QVERIFY(board.InsertDocument(rest, 7).ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {bill.SalesID}), 0);
    QCOMPARE(out(m_brufen), m("5"));
    QCOMPARE(out(m_panadol), m("2"));
    // A save taken back at the question writes nothing.
    DocumentDraft withdrawn = entry(board.kind(), 1, {qtyRate(m_brufen, "1", "85.5")});
    withdrawn.withdrawn = true;
    const DocumentRecords::Outcome none = board.InsertDocument(withdrawn, 7);
    QVERIFY(!none.ok);
    QVERIFY(none.messages.isEmpty());
    QCOMPARE(out(m_brufen), m("5"));
}

// A bill of the same syrup at two rates (four at 85.50, then two at 80);
// the patient takes the two at 80 and three of the four: the bill keeps
// the one at 85.50 it did not give, never one at 80.
void tst_DocumentRecords::aPartSoldLeavesTheBillTheLineNotTaken()
{
    InventoryDocument bill = pendingBill({qtyRate(m_brufen, "4", "85.5").line, qtyRate(m_brufen, "2", "80").line}, m("502"));
    QVERIFY(DocumentSaver(DocumentSaver::pendingBill()).save(bill).ok);
    DocumentRecords board(DocumentKind::patientSaleBoard());
    DocumentDraft e = entry(board.kind(), m_customer, {qtyRate(m_brufen, "2", "80"), qtyRate(m_brufen, "3", "85.5")});
    PulledPendingBill pulled;
    pulled.pull(bill.SalesID, bill.SalesVNo, bill.lines);
    pulled.settle(e, PulledPendingBill::Answer::No);
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join('\n')));
    QSqlQuery l = db().exec(QStringLiteral("SELECT Quantity, UnitRate, Amount FROM data_SalesDetail WHERE SalesID = ?"), {bill.SalesID});
    QStringList kept;
    while (l.next())
        kept << QStringLiteral("%1 at %2 = %3").arg(Money::fromVariant(l.value(0)).toString(0), Money::fromVariant(l.value(1)).toString(2),
                                                     Money::fromVariant(l.value(2)).toString(2));
    QCOMPARE(kept, QStringList{"1 at 85.50 = 85.50"});
    QCOMPARE(Money::fromVariant(db().scalar(QStringLiteral("SELECT TotalAmount FROM data_SalesInfo WHERE SalesID = ?"), {bill.SalesID})),
             m("85.5"));
    // The goods left the shelf once: six, the sale's five and the bill's one.
    QCOMPARE(Money::fromVariant(db().scalar(QStringLiteral("SELECT SUM(StockOut) FROM data_StockInfo WHERE ProductID = ?"), {m_brufen})),
             m("6"));
}

void tst_DocumentRecords::aReturnGivesBackNoMoreThanItsSaleSold_data()
{
    QTest::addColumn<bool>("purchase");      // a purchase return, else a sales return
    QTest::addColumn<QString>("named");      // the number typed beside the party
    QTest::addColumn<QStringList>("lines");  // "strips 3": product and quantity
    QTest::addColumn<QString>("refusal");
    // Sale 12 sold the strips in two lines (2 and 1) and two syrups; purchase 12 bought ten strips.
    const QStringList whole{"strips 2", "strips 1", "syrup 2"};
    QTest::newRow("every line") << false << "12" << whole << "";
    QTest::newRow("a part") << false << "12" << QStringList{"strips 1.5"} << "";
    QTest::newRow("one strip more") << false << "12" << QStringList{"strips 4", "syrup 2"}
                                    << "Return Qty 4 of PANADOL 500MG is More than the Sold Qty 3 of Sale No 12...";
    QTest::newRow("a paisa of a strip more") << false << "12" << QStringList{"strips 3.01"}
                                             << "Return Qty 3.01 of PANADOL 500MG is More than the Sold Qty 3 of Sale No 12...";
    // Two lines of one product come back together.
    QTest::newRow("two lines over") << false << "12" << QStringList{"syrup 2", "strips 2", "strips 2"}
                                    << "Return Qty 4 of PANADOL 500MG is More than the Sold Qty 3 of Sale No 12...";
    QTest::newRow("the second product over") << false << "12" << QStringList{"strips 3", "syrup 3"}
                                             << "Return Qty 3 of BRUFEN SYRUP is More than the Sold Qty 2 of Sale No 12...";
    // Goods the customer brings back beside the sale's, and returns that name no sale of the books.
    QTest::newRow("a product the sale did not sell") << false << "12" << QStringList{"biscuit 5"} << "";
    QTest::newRow("a sale the books do not hold") << false << "13" << QStringList{"strips 9"} << "";
    QTest::newRow("no sale named") << false << "" << QStringList{"strips 9"} << "";
    QTest::newRow("a purchase return") << true << "12" << QStringList{"strips 10"} << "";
    QTest::newRow("a purchase return of more than bought") << true << "12" << QStringList{"strips 11"}
        << "Return Qty 11 of PANADOL 500MG is More than the Purchased Qty 10 of Purchase No 12...";
}

// A return taken over from a sale, or typed with the sale's number beside
// the party, pays back and shelves at most what that sale sold of each
// product: a refusal before anything is written.
void tst_DocumentRecords::aReturnGivesBackNoMoreThanItsSaleSold()
{
    QFETCH(bool, purchase);
    QFETCH(QString, named);
    QFETCH(QStringList, lines);
    QFETCH(QString, refusal);
    const qint64 biscuit = SaleBooks::product("100000000031", "BISCUIT CARTON", {"240", "20", "290", "24.5"});
    const QDate today = AppConfig::values().WorkingDate;
    const qint64 sale = PostingBooks::document("SALES", 12, today, {"531", "0", "531", "0", "0"}, m_customer, 1, QStringLiteral("SV.No. 12"));
    PostingBooks::line(sale, m_panadol, "2", "120");
    PostingBooks::line(sale, m_panadol, "1", "120");
    PostingBooks::line(sale, m_brufen, "2", "85.5");
    const qint64 bought = PostingBooks::document("PURCHASE", 12, today, {"950", "0", "950", "0", "0"}, m_customer, 1,
                                                 QStringLiteral("PV.No. 12"));
    PostingBooks::line(bought, m_panadol, "10", "95");
    const QHash<QString, qint64> product{{"strips", m_panadol}, {"syrup", m_brufen}, {"biscuit", biscuit}};
    QList<ShownLine> shown;
    for (const QString &l : lines) {
        ShownLine s = qtyRate(product.value(l.section(' ', 0, 0)), l.section(' ', 1).toLatin1().constData(), "50");
        s.ProductTitle = db().scalar(QStringLiteral("SELECT ProductTitle FROM gen_ProductsInfo WHERE ProductID = ?"), {s.line.ProductID}).toString();
        shown << s;
    }
    DocumentRecords returns(purchase ? DocumentKind::purchaseReturn() : DocumentKind::salesReturn());
    DocumentDraft e = entry(returns.kind(), m_customer, shown);
    e.headerValues.insert(QStringLiteral("txt_SVNo"), named);
    const std::optional<Refusal> r = returns.ValidateDocument(e);
    QCOMPARE(r ? r->text : QString(), refusal);
    if (r) QCOMPARE(r->focus, QStringLiteral("txt_ProductCode"));
}

void tst_DocumentRecords::everyReturnedLineGoesBackOnTheShelfAtItsRate_data()
{
    QTest::addColumn<bool>("atCounter");
    QTest::addColumn<QStringList>("costs");   // the stock rows' unit cost, line by line
    // The simple return: at the line's rate, whatever cost a line carries.
    QTest::newRow("simple return") << false << QStringList{"85.5", "120"};
    // The counter's return: at the cost of a piece each line carries.
    QTest::newRow("counter return") << true << QStringList{"55", "90"};
}

// A return of two lines: one taken over from the sale, carrying the sale's
// cost rate, one typed (or pulled back and added again), carrying the cost
// its screen proposes. Every stock row follows one rule of its screen.
void tst_DocumentRecords::everyReturnedLineGoesBackOnTheShelfAtItsRate()
{
    QFETCH(bool, atCounter);
    QFETCH(QStringList, costs);
    DocumentRecords returns(atCounter ? DocumentKind::salesReturnAtCounter() : DocumentKind::salesReturn());
    ShownLine taken = qtyRate(m_brufen, "1", "85.5");
    taken.line.CostRate = m("55");   // the sale's
    ShownLine typed = qtyRate(m_panadol, "1", "120");
    if (atCounter) typed.line.CostRate = m("90");   // the counter proposes a piece's cost
    const DocumentRecords::Outcome o = returns.InsertDocument(entry(returns.kind(), m_customer, {taken, typed}), 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join('\n')));
    QSqlQuery q = db().exec(QStringLiteral("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ? ORDER BY StockInfoID"), {o.salesID});
    QStringList stored;
    while (q.next()) stored << DocumentRules::plainNumber(Money::fromVariant(q.value(0)));
    QCOMPARE(stored, costs);
}

void tst_DocumentRecords::aReturnTakenOverRefundsNoMoreCashThanItsSaleTook_data()
{
    QTest::addColumn<bool>("walkIn");
    QTest::addColumn<QString>("paid");      // of the sale's 749.55
    QTest::addColumn<QString>("change");    // what the clerk does to the lines taken over
    QTest::addColumn<QString>("refund");    // the return's net
    QTest::addColumn<QString>("cash");      // paid back across the counter
    QTest::newRow("walk-in, part paid, every line") << true << "500" << "" << "749.55" << "500";
    QTest::newRow("walk-in, part paid, a line pulled back and put back") << true << "500" << "put back" << "749.55" << "500";
    QTest::newRow("walk-in, part paid, the syrup cut to one") << true << "500" << "lowered" << "575.52" << "500";
    QTest::newRow("walk-in, part paid, the syrup alone") << true << "500" << "syrup alone" << "261.05" << "261.05";
    QTest::newRow("walk-in, paid in full, a line pulled back and put back") << true << "749.55" << "put back" << "749.55" << "749.55";
    QTest::newRow("walk-in, paid in full, the syrup cut to one") << true << "749.55" << "lowered" << "575.52" << "575.52";
    QTest::newRow("customer, part paid, a line pulled back and put back") << false << "500" << "put back" << "749.55" << "500";
}

// The staff's sale of 749.55 (strips and syrup, an expense of 25.40, 12.35
// off) paid in part, the rest on the party's account, taken over by a
// return: the cash paid back follows the refund, but never above what the
// sale took, through a line pulled back and put back or a quantity cut;
// the rest of the refund clears the account. Every line given back leaves
// the cash book and the party's account as they stood before the sale.
void tst_DocumentRecords::aReturnTakenOverRefundsNoMoreCashThanItsSaleTook()
{
    QFETCH(bool, walkIn);
    QFETCH(QString, paid);
    QFETCH(QString, change);
    const QVariant party = walkIn ? AppConfig::values().CashPartyID : QVariant(m_customer);
    const qint64 account = walkIn ? PostingBooks::Customer : SaleBooks::Customer;
    const auto balance = [](qint64 no) {
        return Money::fromVariant(db().scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount"
                                                             " ELSE -Amount END), 0) FROM VoucherDetails WHERE AccountNo = ?"),
                                              {no}));
    };
    const Money cashBefore = balance(PostingBooks::Cash), partyBefore = balance(account);

    DocumentRecords staff(DocumentKind::employeeSaleBoard());
    const auto at = [&staff](qint64 product, const char *qty) {
        return counterLine(product, qty, DocumentRules::priceAtLevel(*staff.productPrices(product), QStringLiteral("C")));
    };
    DocumentDraft sale = entry(staff.kind(), party, {at(m_panadol, "4"), at(m_brufen, "3")});
    sale.expense = m("25.40");
    sale.discount = m("12.35");
    sale.cash = Money::parse(paid);
    const DocumentRecords::Outcome sold = staff.InsertDocument(sale, 7);
    QVERIFY2(sold.ok, qPrintable(sold.messages.join(u'|')));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT GrossAmount - SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?",
                                            {sold.salesID})),
             m("749.55"));

    DocumentRecords returns(DocumentKind::salesReturn());
    const std::optional<TemplateDocument> found = returns.templateDocument(sold.number, 1);
    QVERIFY(found);
    TakenOverSale taken(*found);
    DocumentDraft d = entry(returns.kind(), party, {});
    d.cashParty = walkIn;
    taken.takeInto(d);
    // The screen's moves: the totals figured afresh, the charges and cash
    // that follow the returned lines, then the cash as the net moved it.
    const auto figured = [&d, &taken] {
        const LineArithmetic::DocumentTotals t = d.totals();
        d.setFigure(QStringLiteral("txt_TotalAmount"), t.total);
        d.setFigure(QStringLiteral("txt_GrossAmount"), t.gross);
        d.setFigure(QStringLiteral("txt_NetAmount"), t.net);
        taken.follow(d);
        d.netMoved();
    };
    d.lines = found->lines;
    figured();
    const int syrup = d.lines.at(0).line.ProductID == m_brufen ? 0 : 1;
    if (change == QLatin1String("put back")) {
        const ShownLine out = d.lines.takeAt(syrup);
        figured();
        d.lines << out;
        figured();
    } else if (change == QLatin1String("lowered")) {
        ShownLine &l = d.lines[syrup];
        l.line.Quantity = m("1");
        l.line.Amount = LineArithmetic::lineAmount(l.line.Quantity, l.line.UnitRate);
        figured();
    } else if (change == QLatin1String("syrup alone")) {
        d.lines.removeAt(1 - syrup);
        figured();
    }
    QTEST(DocumentRules::plainNumber(d.shownNet), "refund");
    QTEST(DocumentRules::plainNumber(d.cash), "cash");

    d.headerValues.insert(QStringLiteral("txt_SVNo"), QString::number(sold.number));
    const DocumentRecords::Outcome back = returns.InsertDocument(d, 7);
    QVERIFY2(back.ok, qPrintable(back.messages.join(u'|')));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {back.salesID})), d.cash);
    if (d.shownNet == m("749.55")) {
        QCOMPARE(balance(PostingBooks::Cash).toString(4), cashBefore.toString(4));
        QCOMPARE(balance(account).toString(4), partyBefore.toString(4));
    }
}

void tst_DocumentRecords::postingFailureLeavesNothing()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    AppConfig::mutableValues().SalesAccount = 0;
    const qsizetype shown = m_messages.shown().size();
    const DocumentRecords::Outcome o = invoice.InsertDocument(entry(invoice.kind(), m_customer, {qtyRate(m_panadol, "1", "120")}), 7);
    QVERIFY(!o.ok);
    // Nothing is shown while the save holds the books: the posting class's
    // message and the screen's come back for the window to show.
    QCOMPARE(m_messages.shown().size(), shown);
    QCOMPARE(o.messages, QStringList({QStringLiteral("Sales Account is missing in Configuration..."),
                                      QStringLiteral("Error Found Posting Sales Account Voucher Transaction....")}));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), 0);
    QCOMPARE(invoice.NextDocumentNo(1), qint64(1));
}

void tst_DocumentRecords::panelBillKeepsWhatWasTyped_data()
{
    QTest::addColumn<QStringList>("typed");     // S.No, KV.No, card, employee, patient, percent
    QTest::addColumn<QStringList>("stored");    // ArmyNo, BillNo, CardNo, EmpName, CustomerName, InvDiscPercent
    QTest::addColumn<QStringList>("voucher");   // what the short voucher prints as the party's code and name
    QTest::newRow("every box blank") << QStringList{"", "", "", "", "", ""} << QStringList{"", "", "", "", "", "0"}
                                     << QStringList{"", ""};
    QTest::newRow("as typed") << QStringList{"S-12", "4471", "C-88", "MR. TARIQ", "MASTER ALI", "6.5"}
                              << QStringList{"S-12", "4471", "C-88", "MR. TARIQ", "MASTER ALI", "6.5"}
                              << QStringList{"S-12", "MASTER ALI"};
}

// A panel bill keeps a blank box blank, never nothing at all, so that its
// short voucher prints a blank there and not the organisation's own code
// and name; on an edit as on the first save.
void tst_DocumentRecords::panelBillKeepsWhatWasTyped()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, voucher);
    DocumentRecords panel(DocumentKind::panelInvoice());
    DocumentDraft e = entry(panel.kind(), m_customer, {qtyRate(m_panadol, "2", "120")});
    const QStringList boxes = {"txt_SNo", "txt_KVNo", "txt_CardNo", "txt_EmpName"};
    for (int i = 0; i < boxes.size(); ++i) e.headerValues.insert(boxes.at(i), typed.at(i));
    e.customerName = typed.at(4);
    e.headerValues.insert(QStringLiteral("txt_InvDiscPercent"), typed.at(5));
    if (!typed.at(5).isEmpty()) e.discount = m("15.6");
    const DocumentRecords::Outcome saved = panel.InsertDocument(e, 7);
    QVERIFY2(saved.ok, qPrintable(saved.messages.join(QLatin1Char('\n'))));
    for (int pass = 0; pass < 2; ++pass) {
        QSqlQuery h = db().exec(QStringLiteral("SELECT ArmyNo, BillNo, CardNo, EmpName, CustomerName, InvDiscPercent, DesgID"
                                               " FROM data_SalesInfo WHERE SalesID = ?"),
                                {saved.salesID});
        QVERIFY(h.next());
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(!h.value(i).isNull(), qPrintable(h.record().fieldName(i)));
            QCOMPARE(h.value(i).toString(), stored.at(i));
        }
        QCOMPARE(Money::fromVariant(h.value(5)), m(qPrintable(stored.at(5))));
        // A list with nothing chosen names no row.
        QVERIFY(h.value(6).isNull());
        const BoundStatement q = PrintStatements::shortInvoice({saved.salesID});
        QSqlQuery printed = db().exec(q.sql, q.params);
        QVERIFY(printed.next());
        QCOMPARE(printed.value(0).toString(), voucher.at(0));
        QCOMPARE(printed.value(1).toString(), voucher.at(1));
        // The bill edited and stored again keeps the same.
        e.number = DocumentRules::DocumentNumber::of(saved.number);
        const DocumentRecords::Outcome updated = panel.UpdateDocument(saved.salesID, e, 7);
        QVERIFY2(updated.ok, qPrintable(updated.messages.join(QLatin1Char('\n'))));
    }
}

void tst_DocumentRecords::deleteRemovesEverything()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    DocumentDraft e = entry(invoice.kind(), m_customer, {qtyRate(m_panadol, "1", "120")});
    e.cash = m("50");
    const DocumentRecords::Outcome o = invoice.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QVERIFY(invoice.DeleteDocument(o.salesID).ok);
    for (const char *t : {"data_SalesInfo", "data_SalesDetail", "data_StockInfo", "Voucher", "VoucherDetails"})
        QCOMPARE(rows((QByteArray("SELECT COUNT(*) FROM ") + t).constData()), 0);
}

// A supplier's bill of three lines: a pack of ten bought at 950 and sold at
// 1200, a syrup, and half a strip at 0.25 (0.125, kept as 0.12); expense 10,
// sales tax 20 and advance tax 5 on the gross.
void tst_DocumentRecords::purchaseStocksPricesAndPosts()
{
    DocumentRecords purchase(DocumentKind::purchaseInvoice());
    const qint64 supplier = PostingBooks::supplier();
    const qint64 strips = SaleBooks::product("100000000048", "ZINC STRIPS", {"0", "0", "0", "0"}, "10");
    db().exec("UPDATE gen_ProductsInfo SET DisplayInOrder = 1");
    db().exec("UPDATE gen_ProductsInfo SET UnitID = (SELECT UnitId FROM gen_Units) WHERE ProductID = ?", {m_panadol});
    DocumentDraft e = entry(purchase.kind(), supplier, {batchLine(m_panadol, "2", "950", "1200", {2027, 3, 17}, "  B-77 "),
                                       batchLine(m_brufen, "3", "60", "85.5", {2027, 1, 1}),
                                       batchLine(strips, "0.5", "0.25", "0.4", {2026, 12, 31})});
    e.expense = m("10");
    e.saleTax = m("20");
    e.advTax = m("5");
    e.discount = m("7.5");
    e.cash = m("100");
    e.customerName = QStringLiteral(" MR. RAZA");
    e.remarks = QStringLiteral("PV.No. 1");
    QCOMPARE(e.lines.at(2).line.Amount, m("0.12"));
    const DocumentRecords::Outcome o = purchase.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    QSqlQuery h = db().exec("SELECT Type, TotalAmount, Expense, SaleTax, AdvTax, GrossAmount, SpecialDiscount, CashReceived,"
                            " CustomerName, Paid FROM data_SalesInfo WHERE SalesID = ?", {o.salesID});
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toString(), QStringLiteral("PURCHASE"));
    QCOMPARE(Money::fromVariant(h.value(1)), m("2080.12"));
    QCOMPARE(Money::fromVariant(h.value(5)), m("2115.12"));
    QCOMPARE(Money::fromVariant(h.value(6)), m("7.5"));
    QCOMPARE(h.value(8).toString(), QStringLiteral(" MR. RAZA"));
    QCOMPARE(h.value(9).toInt(), 0);
    // Each line in stock at its purchase rate, the expiry kept to its month.
    QCOMPARE(SaleBooks::stock(m_panadol), m("12"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'PURCHASE' AND StockOut = 0"
                  " AND UnitCost = 60 AND InAmount = 180 AND StockIn = 3", {o.salesID}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND Weight = 1", {o.salesID}), 3);
    QSqlQuery l = db().exec("SELECT ExpDate, Batch FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?", {o.salesID, m_panadol});
    QVERIFY(l.next());
    QCOMPARE(l.value(0).toDate(), QDate(2027, 3, 1));
    QCOMPARE(l.value(1).toString(), QStringLiteral("B-77"));
    // The rates become the products' prices, both levels alike, whatever the unit's scale.
    QCOMPARE(SaleBooks::prices(m_panadol), QStringLiteral("950 950 1200 1200 0"));
    QCOMPARE(SaleBooks::prices(m_brufen), QStringLiteral("60 60 85.5 85.5 0"));
    QCOMPARE(SaleBooks::prices(strips), QStringLiteral("0.25 0.25 0.4 0.4 0"));
    // The purchase voucher balances, the cash paid goes out in a payment.
    const qint64 pv = PostingBooks::accountVoucher(o.salesID), cp = PostingBooks::cashVoucher(o.salesID);
    QCOMPARE(PostingBooks::voucherNo(pv), QStringLiteral("PV-1"));
    QCOMPARE(PostingBooks::lines(pv),
             QStringList({"500001 Dr 2080.1200 PV.No. 1", "500002 Dr 10.0000 PV.No. 1", "500003 Dr 20.0000 PV.No. 1",
                          "500004 Dr 5.0000 PV.No. 1", "400005 Cr 7.5000 PV.No. 1", "210001 Cr 2107.6200 PV.No. 1"}));
    QCOMPARE(PostingBooks::lines(cp), QStringList({"210001 Dr 100.0000 PV.No. 1", "110001 Cr 100.0000 PV.No. 1"}));
    QCOMPARE(rows("SELECT COUNT(*) FROM (SELECT VoucherID FROM VoucherDetails GROUP BY VoucherID HAVING"
                  " SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END) <> 0) x"), 0);
    // Shown again: by title, each with its product's sale price of today.
    const QList<ShownLine> back = purchase.storedLines(o.salesID);
    QCOMPARE(back.size(), 3);
    QCOMPARE(back.at(0).ProductTitle, QStringLiteral("BRUFEN SYRUP"));
    QCOMPARE(back.at(0).line.SaleRate, std::optional<Money>(m("85.5")));
    QCOMPARE(back.at(1).line.ExpDate, QDate(2027, 3, 1));
}

void tst_DocumentRecords::purchaseEditAndDeleteKeepWrittenPrices()
{
    DocumentRecords purchase(DocumentKind::purchaseInvoice());
    const qint64 supplier = PostingBooks::supplier();
    AppConfig::mutableValues().AllowDuplicateInSystemVouchers = true;
    // One product twice: the later line's rates stand.
    DocumentDraft e = entry(purchase.kind(), supplier, {batchLine(m_panadol, "1", "90", "110", {2027, 3, 1}),
                                       batchLine(m_panadol, "1", "92", "115", {2027, 4, 1}),
                                       batchLine(m_brufen, "2", "58", "82", {2027, 3, 1})});
    e.cash = m("298");
    const DocumentRecords::Outcome o = purchase.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 1);
    QCOMPARE(SaleBooks::prices(m_panadol), QStringLiteral("92 92 115 115 0"));
    // The syrup leaves the bill: its stock row goes, its prices stay as written.
    e.lines = {batchLine(m_panadol, "4", "91", "112", {2027, 3, 1})};
    e.number = DocumentRules::DocumentNumber::of(o.number);
    e.cash = Money();
    QVERIFY(purchase.UpdateDocument(o.salesID, e, 9).ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {o.salesID}), 1);
    QCOMPARE(SaleBooks::stock(m_brufen), Money());
    QCOMPARE(SaleBooks::stock(m_panadol), m("14"));
    QCOMPARE(SaleBooks::prices(m_brufen), QStringLiteral("58 58 82 82 0"));
    QCOMPARE(SaleBooks::prices(m_panadol), QStringLiteral("91 91 112 112 0"));
    QCOMPARE(PostingBooks::cashVoucher(o.salesID), qint64(0));
    QCOMPARE(rows("SELECT EmployeeID FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 7);
    QCOMPARE(rows("SELECT ModifyID FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 9);
    QCOMPARE(rows("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 1);
    QVERIFY(purchase.DeleteDocument(o.salesID).ok);
    for (const char *t : {"data_SalesInfo", "data_SalesDetail", "data_StockInfo", "Voucher", "VoucherDetails"})
        QCOMPARE(rows((QByteArray("SELECT COUNT(*) FROM ") + t).constData()), 0);
    QCOMPARE(SaleBooks::prices(m_panadol), QStringLiteral("91 91 112 112 0"));
}

// A box of twelve strips is bought and sold by the box: one box bought at
// 120.00 to sell at 150.00 costs 120.00 when it is sold, and every price level
// asks the box's price, not a strip's.
void tst_DocumentRecords::aPackBoughtAndSoldKeepsItsCostAndPrices()
{
    AppConfig::mutableValues().AutoPostCGSVoucher = true;
    const qint64 box = SaleBooks::product("100000000055", "AUGMENTIN BOX", {"0", "0", "0", "0"}, "12");
    DocumentRecords purchase(DocumentKind::purchaseInvoice());
    DocumentDraft bought = entry(purchase.kind(), PostingBooks::supplier(), {batchLine(box, "1", "120", "150", {2027, 6, 1})});
    bought.remarks = QStringLiteral("PV.No. 1");
    const DocumentRecords::Outcome p = purchase.InsertDocument(bought, 7);
    QVERIFY2(p.ok, qPrintable(p.messages.join(QLatin1Char('\n'))));
    QCOMPARE(SaleBooks::prices(box), QStringLiteral("120 120 150 150 0"));
    QCOMPARE(SaleBooks::stock(box), m("1"));

    DocumentRecords board(DocumentKind::counterSaleBoard());
    const DocumentRules::ProductPrices prices = *board.productPrices(box);
    // Level by level: the rate charged, and the cost the line carries.
    const QList<std::tuple<const char *, const char *, const char *>> levels = {
        {"C", "150", "150"}, {"A", "150", "150"}, {"P", "150", "120"}, {"U", "150", "120"}};
    for (const auto &[level, rate, discRate] : levels) {
        const DocumentRules::LevelPrice at = DocumentRules::priceAtLevel(prices, QString::fromLatin1(level));
        QCOMPARE(at.UnitRate, m(rate));
        QCOMPARE(at.DiscRate, m(discRate));
        QCOMPARE(at.CostRate, m("120"));
    }
    // A customer reference that is none of the settings' asks level A.
    DocumentDraft sold = entry(board.kind(), 1, {counterLine(box, "1", DocumentRules::priceAtLevel(prices, QStringLiteral("A")))});
    sold.headerValues.insert(QStringLiteral("txt_ArmyNo"), QStringLiteral("777777"));
    sold.cash = m("150");
    const DocumentRecords::Outcome s = board.InsertDocument(sold, 7);
    QVERIFY2(s.ok, qPrintable(s.messages.join(QLatin1Char('\n'))));
    QCOMPARE(SaleBooks::stock(box), Money());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND Amount = 150 AND DiscAmount = 0 AND CostRate = 120",
                  {s.salesID}),
             1);
    // The cost of goods sold is the box's 120.00.
    const QStringList lines = PostingBooks::lines(PostingBooks::accountVoucher(s.salesID));
    QVERIFY2(lines.contains(QStringLiteral("500001 Cr 120.0000 SV.No. 1")), qPrintable(lines.join(QLatin1Char('\n'))));
}

// Ten bags of 40 kg at 25.5 a kilogram: 10200, and 400 kg into stock. A new
// bill takes its products off the planning list; an edit leaves the list alone.
void tst_DocumentRecords::purchaseByWeightCountsKilograms()
{
    DocumentKind byWeight = DocumentKind::purchaseInvoice();
    byWeight.saving = DocumentSaver::purchaseByWeight();
    byWeight.lines = LineLayout::WeightQtyRate();
    DocumentRecords purchase(byWeight);
    const qint64 supplier = PostingBooks::supplier();
    db().exec("UPDATE gen_ProductsInfo SET DisplayInOrder = 1");
    ShownLine wheat;
    wheat.line.ProductID = m_brufen;
    wheat.line.Quantity = m("10");
    wheat.line.Weight = m("40");
    wheat.line.UnitRate = m("25.5");
    wheat.line.Amount = wheat.line.Quantity.times(*wheat.line.Weight).times(wheat.line.UnitRate).rounded(2);
    QCOMPARE(wheat.line.Amount, m("10200"));
    DocumentDraft e = entry(purchase.kind(), supplier, {wheat});
    const DocumentRecords::Outcome o = purchase.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND StockIn = 400 AND UnitCost = 25.5"
                  " AND InAmount = 10200", {o.salesID}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND Weight = 40 AND Quantity = 10", {o.salesID}), 1);
    QCOMPARE(SaleBooks::prices(m_brufen), QStringLiteral("60 55 85.5 80 0"));
    db().exec("UPDATE gen_ProductsInfo SET DisplayInOrder = 1");
    e.number = DocumentRules::DocumentNumber::of(o.number);
    QVERIFY(purchase.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(SaleBooks::prices(m_brufen), QStringLiteral("60 55 85.5 80 1"));
    QCOMPARE(PostingBooks::lines(PostingBooks::accountVoucher(o.salesID)).first(), QStringLiteral("500001 Dr 10200.0000 SV.No. 1"));
}

void tst_DocumentRecords::purchasePostingFailureLeavesPricesAlone_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("save") << "save"
                          << QStringList{"Purchase Account is missing in Configuration...",
                                         "Error Found Posting Purchase Account Voucher Transaction...."};
    QTest::newRow("update") << "update"
                            << QStringList{"Purchase Account is missing in Configuration...",
                                           "Error Found Updating Purchase Account Voucher Transaction...."};
    QTest::newRow("update, sales tax") << "tax"
                                       << QStringList{"Purchase Sale Tax Account is missing in Configuration...",
                                                      "Error Found Updating Purchase Account Voucher Transaction...."};
}

void tst_DocumentRecords::purchasePostingFailureLeavesPricesAlone()
{
    QFETCH(QString, step);
    QFETCH(QStringList, messages);
    DocumentRecords purchase(DocumentKind::purchaseInvoice());
    DocumentDraft e = entry(purchase.kind(), PostingBooks::supplier(), {batchLine(m_panadol, "2", "90", "110", {2027, 3, 1})});
    qint64 saved = 0;
    if (step != QLatin1String("save")) {
        const DocumentRecords::Outcome first = purchase.InsertDocument(e, 7);
        QVERIFY(first.ok);
        saved = first.salesID;
        e.number = DocumentRules::DocumentNumber::of(first.number);
    }
    const QString before = SaleBooks::prices(m_panadol);
    const int stockRows = rows("SELECT COUNT(*) FROM data_StockInfo");
    const QStringList voucherLines = PostingBooks::lines(PostingBooks::accountVoucher(saved));
    if (step == QLatin1String("tax")) {
        AppConfig::mutableValues().PurchaseSTAxAccount = 0;
        e.saleTax = m("12.5");
    } else {
        AppConfig::mutableValues().PurchaseAccount = 0;
    }
    e.lines = {batchLine(m_panadol, "5", "99", "130", {2027, 3, 1})};
    const qsizetype shown = m_messages.shown().size();
    const DocumentRecords::Outcome o = saved ? purchase.UpdateDocument(saved, e, 7) : purchase.InsertDocument(e, 7);
    QVERIFY(!o.ok);
    QCOMPARE(m_messages.shown().size(), shown);
    QCOMPARE(o.messages, messages);
    QCOMPARE(SaleBooks::prices(m_panadol), before);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo"), stockRows);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), saved ? 1 : 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE Quantity = 5"), 0);
    QCOMPARE(PostingBooks::lines(PostingBooks::accountVoucher(saved)), voucherLines);
}

// The invoice styles' rows come in the templates' field order; the expense
// prints with both taxes; the cash party's bill names its contact person.
void tst_DocumentRecords::purchasePrintRows()
{
    DocumentRecords purchase(DocumentKind::purchaseInvoice());
    DocumentDraft e = entry(purchase.kind(), 1, {batchLine(m_panadol, "2", "90", "110", {2027, 3, 1}, "B-9")});
    e.expense = m("10");
    e.saleTax = m("20");
    e.advTax = m("5");
    e.customerName = QStringLiteral("MR. RAZA");
    const DocumentRecords::Outcome o = purchase.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    const DocumentKind kind = DocumentKind::purchaseInvoice();
    const DocumentPrinting::Style style2 = DocumentPrinting::styleFor(kind, QStringLiteral("Style-2"));
    QCOMPARE(style2.templateName, QStringLiteral("rpt_PV_Style2_Report"));
    QVERIFY(style2.zeroFormula4);
    QCOMPARE(DocumentPrinting::styleFor(kind, QStringLiteral("Style-3")).templateName, QStringLiteral("rpt_SV_Style1_Report"));
    QCOMPARE(DocumentPrinting::styleFor(kind, QStringLiteral("Style-4")).templateName, QString());
    const BoundStatement q = style2.statement({o.salesID});
    QSqlQuery r = db().exec(q.sql, q.params);
    QVERIFY(r.next());
    QStringList names;
    for (int i = 0; i < 23; ++i) names << r.record().fieldName(i).toLower();
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("sessiontitle businessunittitle partycode partytitle employeename salesvno salesdate billdate billno"
                            " remarks totalamount expense grossamount cashreceived specialdiscount productcode producttitle"
                            " unittitle quantity unitrate detailremarks scale amount"));
    QCOMPARE(r.value(3).toString(), QStringLiteral("MR. RAZA"));
    QCOMPARE(r.value(4).toString(), QStringLiteral("ASIF"));
    QCOMPARE(Money::fromVariant(r.value(11)), m("35"));
    QCOMPARE(r.value(15).toString(), QStringLiteral("100000000017"));
    QVERIFY(r.value(17).isNull());   // a product without a unit prints no unit, and keeps its line
    QVERIFY(!r.next());
    // Another party's bill prints the party on the invoice, the contact person on the item list.
    db().exec("UPDATE data_SalesInfo SET PartyID = ?", {m_customer});
    r = db().exec(q.sql, q.params);
    QVERIFY(r.next());
    QCOMPARE(r.value(3).toString(), QStringLiteral("CITY HOSPITAL"));
    const BoundStatement items = PrintStatements::shortInvoice({o.salesID});
    r = db().exec(items.sql, items.params);
    QVERIFY(r.next());
    QCOMPARE(r.value(1).toString(), QStringLiteral("MR. RAZA"));
}

// WHEAT in sacks: 10 units of 40 kg at 25.50 a kilogram from the supplier,
// 5,000 paid at once; a second line of 0.5 kg at 0.25.
//   PV-1  purchases Dr 10,200.12   supplier Cr 10,200.12
//   CP-1  supplier  Dr  5,000.00   cash     Cr  5,000.00
//   stock in: 400 kg at 25.50 = 10,200.00, and 0.5 kg
void tst_DocumentRecords::purchaseByWeightKeepsKilograms()
{
    DocumentRecords purchases(DocumentKind::purchaseByWeight());
    const qint64 supplier = PostingBooks::supplier();
    const qint64 wheat = SaleBooks::product("200000000017", "WHEAT (SACK)", {"0", "0", "0", "0"});
    db().exec("UPDATE gen_ProductsInfo SET DisplayInOrder = 1");
    // Sales of the session do not count in the purchase series.
    PostingBooks::document("SALES", 7, {2026, 3, 9}, {"0"}, 1, 1);
    QCOMPARE(purchases.NextDocumentNo(1), qint64(1));
    DocumentDraft e = entry(purchases.kind(), supplier, {byWeight(wheat, "10", "40", "25.5"), byWeight(m_brufen, "1", "0.5", "0.25")});
    QCOMPARE(e.lines.at(0).line.Amount, m("10200"));
    QCOMPARE(e.lines.at(1).line.Amount, m("0.12"));
    e.remarks = QStringLiteral("WHEAT (SACK) - 40 Kg * 10 @ Rate 25.5");
    e.cash = m("5000");
    const DocumentRecords::Outcome o = purchases.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    QCOMPARE(o.number, qint64(1));
    QSqlQuery d = db().exec(QStringLiteral("SELECT Weight, Quantity, UnitRate, Amount, DiscRate, DiscAmount FROM data_SalesDetail"
                                           " WHERE SalesID = ? AND ProductID = ?"),
                            {o.salesID, wheat});
    QVERIFY(d.next());
    QCOMPARE(Money::fromVariant(d.value(0)), m("40"));
    QCOMPARE(Money::fromVariant(d.value(1)), m("10"));
    QCOMPARE(Money::fromVariant(d.value(2)), m("25.5"));
    QCOMPARE(Money::fromVariant(d.value(3)), m("10200"));
    QCOMPARE(Money::fromVariant(d.value(4)), Money());
    QCOMPARE(Money::fromVariant(d.value(5)), Money());
    QSqlQuery st = db().exec(QStringLiteral("SELECT StockIn, UnitCost, InAmount, Type FROM data_StockInfo"
                                            " WHERE VoucherID = ? AND ProductID = ?"),
                             {o.salesID, wheat});
    QVERIFY(st.next());
    QCOMPARE(Money::fromVariant(st.value(0)), m("400"));
    QCOMPARE(Money::fromVariant(st.value(1)), m("25.5"));
    QCOMPARE(Money::fromVariant(st.value(2)), m("10200"));
    QCOMPARE(st.value(3).toString(), QStringLiteral("PURCHASE"));
    QCOMPARE(SaleBooks::stock(wheat), m("400"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("0.5"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND Type = 'PURCHASE' AND Paid = 0"
                  " AND CustomerName IS NULL AND SaleTax = 0 AND AdvTax = 0", {o.salesID}),
             1);
    // Bought: both products leave the purchase plan; the others keep their mark.
    QCOMPARE(rows("SELECT COUNT(*) FROM gen_ProductsInfo WHERE DisplayInOrder = 1"), 1);
    const qint64 pv = PostingBooks::accountVoucher(o.salesID), cp = PostingBooks::cashVoucher(o.salesID);
    QCOMPARE(PostingBooks::voucherNo(pv), QStringLiteral("PV-1"));
    QCOMPARE(PostingBooks::lines(pv), QStringList({QStringLiteral("500001 Dr 10200.1200 WHEAT (SACK) - 40 Kg * 10 @ Rate 25.5"),
                                                   QStringLiteral("210001 Cr 10200.1200 WHEAT (SACK) - 40 Kg * 10 @ Rate 25.5")}));
    QCOMPARE(PostingBooks::lines(cp).size(), 2);
    QVERIFY(PostingBooks::lines(cp).first().startsWith(QStringLiteral("210001 Dr 5000.0000")));

    // Edited: the second line goes, with its stock row; the plan marks stay as they are.
    db().exec("UPDATE gen_ProductsInfo SET DisplayInOrder = 1");
    e.lines = {byWeight(wheat, "12", "40", "25.5")};
    e.number = DocumentRules::DocumentNumber::of(1);
    e.cash = Money();
    e.remarks = QString(150, QLatin1Char('W'));   // the remarks box takes 150 characters
    const DocumentRecords::Outcome u = purchases.UpdateDocument(o.salesID, e, 9);
    QVERIFY2(u.ok, qPrintable(u.messages.join(QLatin1Char('\n'))));
    QCOMPARE(db().scalar("SELECT Remarks FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}).toString(), e.remarks);
    QCOMPARE(SaleBooks::stock(wheat), m("480"));
    QCOMPARE(SaleBooks::stock(m_brufen), Money());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {o.salesID}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM gen_ProductsInfo WHERE DisplayInOrder = 1"), 3);
    QCOMPARE(rows("SELECT EmployeeID FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 7);
    QCOMPARE(rows("SELECT ModifyID FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 9);
    QCOMPARE(PostingBooks::cashVoucher(o.salesID), qint64(0));
    QVERIFY(purchases.DeleteDocument(o.salesID).ok);
    for (const char *t : {"data_StockInfo", "Voucher", "VoucherDetails"})
        QCOMPARE(rows((QByteArray("SELECT COUNT(*) FROM ") + t).constData()), 0);
}

// The rate offered is the newest line's of any document type: the key
// decides, not the date.
void tst_DocumentRecords::purchaseByWeightProposesTheNewestRate()
{
    DocumentRecords purchases(DocumentKind::purchaseByWeight());
    QCOMPARE(purchases.lastLineRate(m_brufen), Money());
    const qint64 purchase = PostingBooks::document("PURCHASE", 1, {2026, 3, 10}, {"0"}, 1, 1);
    PostingBooks::line(purchase, m_brufen, "1", "25");
    const qint64 sale = PostingBooks::document("SALES", 1, {2026, 3, 2}, {"0"}, 1, 1);
    PostingBooks::line(sale, m_brufen, "1", "30");
    QCOMPARE(purchases.lastLineRate(m_brufen), m("30"));
    // Find by number: purchases only, of any party.
    QCOMPARE(purchases.findByNumber(1, 1), purchase);
    PostingBooks::document("SALES", 2, {2026, 3, 10}, {"0"}, m_customer, 1);
    QCOMPARE(purchases.findByNumber(2, 1), qint64(0));
}

void tst_DocumentRecords::purchaseByWeightWithoutPurchaseAccount()
{
    DocumentRecords purchases(DocumentKind::purchaseByWeight());
    AppConfig::mutableValues().PurchaseAccount = 0;
    db().exec("UPDATE gen_ProductsInfo SET DisplayInOrder = 1");
    const DocumentRecords::Outcome o =
        purchases.InsertDocument(entry(purchases.kind(), PostingBooks::supplier(), {byWeight(m_brufen, "10", "40", "25.5")}), 7);
    QVERIFY(!o.ok);
    QCOMPARE(o.messages, QStringList({QStringLiteral("Purchase Account is missing in Configuration..."),
                                      QStringLiteral("Error Found Posting Purchase Account Voucher Transaction....")}));
    for (const char *t : {"data_SalesInfo", "data_SalesDetail", "data_StockInfo", "Voucher", "VoucherDetails"})
        QCOMPARE(rows((QByteArray("SELECT COUNT(*) FROM ") + t).constData()), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM gen_ProductsInfo WHERE DisplayInOrder = 1"), 2);
}

QTEST_GUILESS_MAIN(tst_DocumentRecords)
#include "tst_DocumentRecords.moc"
