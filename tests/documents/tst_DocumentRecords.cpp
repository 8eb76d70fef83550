// The books side of the two sale screens: numbers, the available stock, the
// lists and find by number, the checks before a save, and the save, update
// and delete road with its stock rows and vouchers, on both databases.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "documents/DocumentRecords.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"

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
    ShownLine s;
    s.line.ProductID = product;
    s.line.Quantity = m(qty);
    s.line.UnitRate = p.UnitRate;
    s.line.DiscRate = p.DiscRate;
    s.line.CostRate = p.CostRate;
    s.line.RateChoice = p.RateChoice;
    s.line.Amount = LineArithmetic::lineAmount(s.line.Quantity, p.UnitRate);
    s.line.DiscAmount = LineArithmetic::lineDiscount(s.line.Amount, p.DiscRate, s.line.Quantity);
    return s;
}

DocumentEntry entry(qint64 party, QList<ShownLine> lines)
{
    DocumentEntry e;
    e.SessionID = 1;
    e.BusinessUnitID = 1;
    e.PartyID = party;
    e.SalesDate = AppConfig::values().WorkingDate;
    e.VNoText = QStringLiteral("1");
    e.Remarks = QStringLiteral("SV.No. 1");
    e.lines = std::move(lines);
    return e;
}

int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

} // namespace

class tst_DocumentRecords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void numbersRunPerSessionAndSeries();
    void numberIsTakenWhenTheSaveRuns();
    void availableStockCountsTheScreenAndTheEditedDocument();
    void boardListsThirtyDaysOfTheCashParty();
    void invoiceFindsOnlyOtherParties();
    void checksBeforeASave_data();
    void checksBeforeASave();
    void counterSaleWritesStockAndVouchers();
    void invoicePaidFollowsTheCash();
    void editCutsLinesAndTheirStockRows();
    void deferredCounterSalesFollowTheirVouchers();
    void postingFailureLeavesNothing();
    void deleteRemovesEverything();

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
    DocumentEntry e = entry(1, {qtyRate(m_brufen, "1", "85.50")});
    e.VNoText = QString::number(board.NextDocumentNo(1));
    QCOMPARE(e.VNoText, QStringLiteral("12"));
    // Another workstation saves number 12 meanwhile.
    PostingBooks::document("SALES", 12, {2026, 3, 10}, {"0"}, m_customer, 1);
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(QLatin1Char('\n'))));
    QCOMPARE(o.number, qint64(13));
    QCOMPARE(board.findByNumber(13, 1), o.salesID);
}

void tst_DocumentRecords::availableStockCountsTheScreenAndTheEditedDocument()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    const DocumentRecords::Outcome o = invoice.InsertDocument(entry(m_customer, {qtyRate(m_panadol, "4", "120")}), 7);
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

void tst_DocumentRecords::invoiceFindsOnlyOtherParties()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    const qint64 old = PostingBooks::document("SALES", 1, {2026, 1, 2}, {"0"}, m_customer, 1);
    PostingBooks::document("SALES", 2, {2026, 3, 10}, {"0"}, 1, 1);
    QCOMPARE(invoice.findByNumber(1, 1), old);
    QCOMPARE(invoice.findByNumber(2, 1), qint64(0));
    QVERIFY(!invoice.isListed(invoice.listStatement(1), old + 1));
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
    DocumentEntry e = entry(m_customer, {qtyRate(m_panadol, "2", "120")});
    if (broken == QLatin1String("session")) e.SessionID = QVariant();
    if (broken == QLatin1String("unit")) e.BusinessUnitID = QVariant();
    if (broken == QLatin1String("party")) e.PartyID = QVariant();
    if (broken == QLatin1String("late")) e.SalesDate = AppConfig::values().WorkingDate.addDays(1);
    if (broken == QLatin1String("early")) e.SalesDate = AppConfig::values().FirstDailyDate.addDays(-1);
    if (broken == QLatin1String("number")) e.VNoText = QStringLiteral("0");
    if (broken == QLatin1String("lines")) e.lines.clear();
    if (broken == QLatin1String("discount")) e.TypedDiscount = m("240.01");
    const std::optional<Refusal> r = invoice.ValidateDocument(e);
    if (message.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->text, message);
    QCOMPARE(r->focus, focus);
}

void tst_DocumentRecords::counterSaleWritesStockAndVouchers()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const DocumentRules::ProductPrices prices = *board.productPrices(m_panadol);
    DocumentEntry e = entry(1, {counterLine(m_panadol, "2", DocumentRules::priceAtLevel(prices, QStringLiteral("P"))),
                                counterLine(m_brufen, "1", DocumentRules::priceAtLevel(*board.productPrices(m_brufen),
                                                                                       QStringLiteral("P")))});
    e.ArmyNo = QStringLiteral("123456");
    e.CustomerName = QStringLiteral("   ");
    e.Remarks = QStringLiteral("SV.No. 1\r\nat the counter");
    e.CashReceived = m("250");   // the net bill: 240 - 50 + 85.5 - 25.5
    e.Received = m("300");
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

void tst_DocumentRecords::invoicePaidFollowsTheCash()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    DocumentEntry e = entry(m_customer, {qtyRate(m_panadol, "5", "100")});
    e.CashReceived = m("500");
    const DocumentRecords::Outcome o = invoice.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QCOMPARE(rows("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {o.salesID}), 1);
    QVERIFY(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND Received IS NULL AND ArmyNo IS NULL", {o.salesID}));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ? AND DiscRate = UnitRate AND DiscAmount = Amount",
                  {o.salesID}),
             1);
    const qint64 cash = PostingBooks::cashVoucher(o.salesID);
    e.CashReceived = m("200");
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
    DocumentEntry e = entry(m_customer, {qtyRate(m_panadol, "1", "120"), qtyRate(m_brufen, "1", "85.5"), qtyRate(third, "2", "15")});
    const DocumentRecords::Outcome o = invoice.InsertDocument(e, 7);
    QVERIFY(o.ok);
    e.lines = {qtyRate(third, "3", "15")};
    e.VNoText = QString::number(o.number);
    QVERIFY(invoice.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {o.salesID}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {o.salesID}), 1);
    QCOMPARE(SaleBooks::stock(m_panadol), m("10"));
    QCOMPARE(SaleBooks::stock(third), m("-3"));
}

void tst_DocumentRecords::deferredCounterSalesFollowTheirVouchers()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    DocumentEntry e = entry(1, {qtyRate(m_brufen, "2", "85.5")});
    e.CashReceived = m("171");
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
    e.CashReceived = m("85.5");
    QVERIFY(board.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(PostingBooks::accountVoucher(o.salesID), sv);
    QCOMPARE(PostingBooks::lines(sv).first(), QStringLiteral("400001 Cr 85.5000 SV.No. 1"));
    QVERIFY(board.DeleteDocument(o.salesID).ok);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?", {sv}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM VoucherDetails"), 0);
}

void tst_DocumentRecords::postingFailureLeavesNothing()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    AppConfig::mutableValues().SalesAccount = 0;
    const qsizetype shown = m_messages.shown().size();
    const DocumentRecords::Outcome o = invoice.InsertDocument(entry(m_customer, {qtyRate(m_panadol, "1", "120")}), 7);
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

void tst_DocumentRecords::deleteRemovesEverything()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    DocumentEntry e = entry(m_customer, {qtyRate(m_panadol, "1", "120")});
    e.CashReceived = m("50");
    const DocumentRecords::Outcome o = invoice.InsertDocument(e, 7);
    QVERIFY(o.ok);
    QVERIFY(invoice.DeleteDocument(o.salesID).ok);
    for (const char *t : {"data_SalesInfo", "data_SalesDetail", "data_StockInfo", "Voucher", "VoucherDetails"})
        QCOMPARE(rows((QByteArray("SELECT COUNT(*) FROM ") + t).constData()), 0);
}

QTEST_GUILESS_MAIN(tst_DocumentRecords)
#include "tst_DocumentRecords.moc"
