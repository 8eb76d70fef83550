// The stock ledger's rows and what the screens ask of them: a row is an
// in-row or an out-row exactly as written, a document's rows go with the
// document (also when its lines are gone already), and the stock on hand is
// the opening plus the movements before the day asked for.

#include "PostingBooks.h"
#include "ledger/StockLedger.h"
#include "ledger/StockQueries.h"

#include <QSqlQuery>
#include <QTest>

using namespace PostingBooks;

// Tests write movements with AddStockEntry and documents with the PostingBooks helpers, then
// compare what the query functions return or what rows() reads back. The stock functions are given
// no connection, so fresh() must have run before any of them is called.
class tst_StockLedger : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rowOnTheSideOfItsDirection_data();
    void rowOnTheSideOfItsDirection();
    void dayWithoutWorkingDayRow();
    void documentRowsGoByKeyAndType_data();
    void documentRowsGoByKeyAndType();
    void stockAtTheStartOfTheDay();
    void packText_data();
    void packText();
    void productWithoutOpeningOrMovement();
    void productTheViewDoesNotKnow();
    void stockValue();
    void averageRate_data();
    void averageRate();
    void averageRateFromAnEarlierSession();
    void lastRateKgAndDocumentByNumber();

private:
    QStringList rows(qint64 documentID);
    std::unique_ptr<DbConnection> m_db;
    // Set by init() before each test and data row. It has 12 units to a pack, which the pack texts
    // below depend on.
    qint64 m_product = 0;
};

void tst_StockLedger::initTestCase()
{
    m_db = fresh();
}

// Stock rows, balances and documents are cleared, but products stay. The product code is cut to 12
// characters, so only the first five letters of the test's name count: stockAtTheStartOfTheDay and
// stockValue both give 1000000stock. The helper product() therefore gets the same code more than
// once, as it also does for each data row of one test.
void tst_StockLedger::init()
{
    RB_VERIFY_NO_THROW({
        m_db->exec(QStringLiteral("DELETE FROM data_StockInfo"));
        m_db->exec(QStringLiteral("DELETE FROM StockBalances"));
        m_db->exec(QStringLiteral("DELETE FROM data_SalesDetail"));
        m_db->exec(QStringLiteral("DELETE FROM data_SalesInfo"));
        m_product = product(QStringLiteral("1000000%1").arg(QTest::currentTestFunction()).left(12), "4.5", "12");
    });
}

// Turns each stock row of a document into one line of text: type, quantity in, quantity out, unit
// cost, amount in, amount out and the working-day key. The rows come in key order and from all
// sessions, since the query filters by document only.
QStringList tst_StockLedger::rows(qint64 documentID)
{
    QStringList out;
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT Type, StockIn, StockOut, UnitCost, InAmount, OutAmount, DailyBalancesID"
                                            " FROM data_StockInfo WHERE VoucherID = ? ORDER BY StockInfoID"),
                             {documentID});
    while (q.next()) {
        QStringList r{q.value(0).toString()};
        // These five columns are shown with two decimals, so 12.5 reads "12.50"; the type and the
        // working-day key are taken as they are.
        for (int i = 1; i <= 5; ++i) r << Money::fromVariant(q.value(i)).toString(2);
        r << q.value(6).toString();
        out << r.join(QLatin1Char(' '));
    }
    return out;
}

void tst_StockLedger::rowOnTheSideOfItsDirection_data()
{
    QTest::addColumn<bool>("in");
    QTest::addColumn<QString>("row");
    QTest::newRow("out") << false << "SALES 0.00 5.00 12.50 0.00 62.50 3";
    QTest::newRow("in") << true << "SALES 5.00 0.00 12.50 62.50 0.00 3";
}

void tst_StockLedger::rowOnTheSideOfItsDirection()
{
    QFETCH(bool, in);
    QFETCH(QString, row);
    RB_VERIFY_NO_THROW(AddStockEntry(QDate(2026, 3, 10), 1, 3, m_product, in, Money::fromWhole(5),
                                     Money::parse(QStringLiteral("12.5")), Money::parse(QStringLiteral("62.5")), 77,
                                     QStringLiteral("SALES")));
    QCOMPARE(rows(77), QStringList{row});
}

// A key of 0 must be stored as 0, and the row written all the same, not refused.
void tst_StockLedger::dayWithoutWorkingDayRow()
{
    // The screens pass the working-day key of the date; a day never opened has none.
    RB_VERIFY_NO_THROW(AddStockEntry(QDate(2026, 3, 10), 1, 0, m_product, true, Money::fromWhole(1), Money(), Money(), 78,
                                     QStringLiteral("PURCHASE")));
    QCOMPARE(rows(78), QStringList{"PURCHASE 1.00 0.00 0.00 0.00 0.00 0"});
}

// Rows written for document 50 (and a neighbour, document 51, that must stay).
void tst_StockLedger::documentRowsGoByKeyAndType_data()
{
    // Each entry gives a type and a side, split at the colon. The type does not fix the side: the
    // journal rows below have ISSUE as an in-row and RECEIVE as an out-row.
    QTest::addColumn<QStringList>("written");   // type:in|out, for document 50
    QTest::addColumn<bool>("linesGone");
    QTest::addColumn<QString>("deleteType");
    QTest::addColumn<QStringList>("left");
    // Both rows have the same document, product and type; one delete must take them both.
    QTest::newRow("a sale's rows, the same product on two lines")
        << QStringList{"SALES:out", "SALES:out"} << false << "SALES" << QStringList{};
    QTest::newRow("a sale whose lines are gone leaves no orphan")
        << QStringList{"SALES:out", "SALES:out"} << true << "SALES" << QStringList{};
    // SRETURN is not covered by SALES, so the in-row of 2 units stays, with working-day key 1.
    QTest::newRow("a sale keeps rows of another type")
        << QStringList{"SALES:out", "SRETURN:in"} << false << "SALES" << QStringList{"SRETURN 2.00 0.00 0.00 0.00 0.00 1"};
    QTest::newRow("the pending bill's own type removes nothing")
        << QStringList{"SALES:out"} << false << "PENDING" << QStringList{"SALES 0.00 2.00 0.00 0.00 0.00 1"};
    // The type RECEIVE alone must also take the ISSUE row of the same document.
    QTest::newRow("journal update removes in- and out-rows")
        << QStringList{"ISSUE:in", "RECEIVE:out"} << false << "RECEIVE" << QStringList{};
    // Here the types come as a list separated by a comma, and the document's lines are gone before
    // the delete.
    QTest::newRow("journal delete removes in- and out-rows")
        << QStringList{"ISSUE:in", "RECEIVE:out"} << true << "RECEIVE,ISSUE" << QStringList{};
    QTest::newRow("stock issue window") << QStringList{"ISSUE:out"} << false << "ISSUE" << QStringList{};
}

// Rows are deleted by document, session and type together. A neighbouring document and a row with
// the same key in session 2 must both survive. Since rows() reads all sessions, the session 2 row,
// written last, comes after the expected ones; mid() cuts it off, and the counts by session then
// check that nothing else is left or lost.
void tst_StockLedger::documentRowsGoByKeyAndType()
{
    QFETCH(QStringList, written);
    QFETCH(bool, linesGone);
    QFETCH(QString, deleteType);
    QFETCH(QStringList, left);
    RB_VERIFY_NO_THROW({
        const qint64 doc = document(QStringLiteral("SALES"), 1, QDate(2026, 3, 10), {});
        const qint64 neighbour = document(QStringLiteral("SALES"), 2, QDate(2026, 3, 10), {});
        for (const QString &w : written) {
            // Each stock row gets a matching document line, so that the linesGone case has lines
            // to remove before the stock rows are deleted.
            line(doc, m_product, "2", "0");
            // The part after the colon picks the side, the part before it is stored as the type.
            AddStockEntry(QDate(2026, 3, 10), 1, 1, m_product, w.endsWith(QLatin1String(":in")), Money::fromWhole(2),
                          Money(), Money(), doc, w.section(QLatin1Char(':'), 0, 0));
        }
        AddStockEntry(QDate(2026, 3, 10), 1, 1, m_product, false, Money::fromWhole(9), Money(), Money(), neighbour,
                      QStringLiteral("SALES"));
        // The same key in another session belongs to another session's books.
        AddStockEntry(QDate(2027, 3, 10), 2, 1, m_product, false, Money::fromWhole(1), Money(), Money(), doc,
                      written.first().section(QLatin1Char(':'), 0, 0));
        if (linesGone) m_db->exec(QStringLiteral("DELETE FROM data_SalesDetail WHERE SalesID = ?"), {doc});
        DeleteStockEntries(doc, 1, deleteType);
        QCOMPARE(rows(doc).mid(0, left.size()), left);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND SessionID = 1"), {doc}),
                 int(left.size()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND SessionID = 2"), {doc}), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?"), {neighbour}), 1);
    });
}

// Before the day the stock is 10 + 5 - 3 = 12. With the fourth argument true the day's own 2 units
// are added, giving 14, and with the fifth true the result is text: 14 at 12 to a pack is "1 - 2".
// The 100 units of session 2 must not show up in any of them.
void tst_StockLedger::stockAtTheStartOfTheDay()
{
    const QDate day(2026, 3, 10);
    RB_VERIFY_NO_THROW({
        m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) VALUES (1, ?, 10)"), {m_product});
        AddStockEntry(day.addDays(-2), 1, 1, m_product, true, Money::fromWhole(5), Money(), Money(), 1, QStringLiteral("PURCHASE"));
        AddStockEntry(day.addDays(-1), 1, 1, m_product, false, Money::fromWhole(3), Money(), Money(), 2, QStringLiteral("SALES"));
        AddStockEntry(day, 1, 1, m_product, true, Money::fromWhole(2), Money(), Money(), 3, QStringLiteral("PURCHASE"));
        // Another session's movements are not this session's stock.
        AddStockEntry(day, 2, 1, m_product, true, Money::fromWhole(100), Money(), Money(), 4, QStringLiteral("PURCHASE"));
        QCOMPARE(GetStockQty(1, m_product, day, false, false).value<Money>(), Money::fromWhole(12));
        QCOMPARE(GetStockQty(1, m_product, day, true, false).value<Money>(), Money::fromWhole(14));
        QCOMPARE(GetStockQty(1, m_product, day, true, true).toString(), QStringLiteral("1 - 2"));
    });
}

// The text is full packs, then loose units. Packs are rounded down, not towards zero, so the loose
// part is not negative even when the quantity is.
void tst_StockLedger::packText_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("text");
    QTest::newRow("29 at 12") << "29" << "12" << "2 - 5";
    QTest::newRow("24 at 12") << "24" << "12" << "2 - 0";
    QTest::newRow("0 at 12") << "0" << "12" << "0 - 0";
    // One pack short and 7 loose units: -12 + 7 = -5.
    QTest::newRow("-5 at 12") << "-5" << "12" << "-1 - 7";
    QTest::newRow("-24 at 12") << "-24" << "12" << "-2 - 0";
    // Less than a full pack of 2, so the whole 1.5 stays loose with its decimals.
    QTest::newRow("1.5 at 2: the loose part with its places") << "1.5" << "2" << "0 - 1.5";
    QTest::newRow("2.5 at 2") << "2.5" << "2" << "1 - 0.5";
    QTest::newRow("47.5 kg at 1 to a pack keeps its half kilogram") << "47.5" << "1" << "47 - 0.5";
    // Rounding down gives -1 pack, and -1 + 0.75 = -0.25.
    QTest::newRow("-0.25 at 1") << "-0.25" << "1" << "-1 - 0.75";
    // A scale of 0 cannot be divided by, so the quantity is written alone, without the dash.
    QTest::newRow("no scale: the loose units alone") << "29" << "0" << "29";
    QTest::newRow("no scale, a part unit") << "2.5" << "0" << "2.5";
}

void tst_StockLedger::packText()
{
    QFETCH(QString, quantity);
    QFETCH(QString, scale);
    QFETCH(QString, text);
    QCOMPARE(FormatPacks(Money::parse(quantity), Money::parse(scale)), text);
}

// A known product with no rows has a stock of zero, as a number or as "0 - 0". That is a valid
// result, unlike the one for an unknown product in the next test.
void tst_StockLedger::productWithoutOpeningOrMovement()
{
    QVariant n, t;
    RB_VERIFY_NO_THROW(n = GetStockQty(1, m_product, QDate(2026, 3, 10), false, false));
    RB_VERIFY_NO_THROW(t = GetStockQty(1, m_product, QDate(2026, 3, 10), false, true));
    QCOMPARE(n.value<Money>(), Money());
    QCOMPARE(t.toString(), QStringLiteral("0 - 0"));
}

// With no product and no balance row the result is an invalid QVariant, so a caller can tell it
// from a stock of zero. Once a balance row exists, its figures are returned. The quantity is asked
// for as text here, yet it is read as the plain number 7.
void tst_StockLedger::productTheViewDoesNotKnow()
{
    RB_VERIFY_NO_THROW({
        QVERIFY(!GetStockQty(1, 999999, QDate(2026, 3, 10), true, false).isValid());
        m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, 999999, 7, 70)"));
        QCOMPARE(GetStockQty(1, 999999, QDate(2026, 3, 10), true, true).value<Money>(), Money::fromWhole(7));
        QCOMPARE(GetStockValue(1, 999999, QDate(2026, 3, 10), true).value<Money>(), Money::fromWhole(70));
    });
}

// The value adds up the stored amounts: 45 + 22.75 = 67.75 before the day, and 67.75 - 30.10 =
// 37.65 with the day included. The unit costs are passed as zero, so a value worked out from
// quantity and unit cost would fail.
void tst_StockLedger::stockValue()
{
    const QDate day(2026, 3, 10);
    RB_VERIFY_NO_THROW({
        m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, 10, 45)"),
                   {m_product});
        AddStockEntry(day.addDays(-1), 1, 1, m_product, true, Money::fromWhole(5), Money(), Money::parse(QStringLiteral("22.75")), 1,
                      QStringLiteral("PURCHASE"));
        AddStockEntry(day, 1, 1, m_product, false, Money::fromWhole(3), Money(), Money::parse(QStringLiteral("30.10")), 2,
                      QStringLiteral("SALES"));
        QCOMPARE(GetStockValue(1, m_product, day, false).value<Money>(), Money::parse(QStringLiteral("67.75")));
        QCOMPARE(GetStockValue(1, m_product, day, true).value<Money>(), Money::parse(QStringLiteral("37.65")));
    });
}

void tst_StockLedger::averageRate_data()
{
    QTest::addColumn<QString>("openingQty");   // empty: no opening row
    QTest::addColumn<QString>("openingValue");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QString>("average");
    QTest::newRow("opening and lines") << "10" << "1000" << QStringList{"110", "130"} << "110";
    QTest::newRow("no opening stock") << "0" << "0" << QStringList{"110", "130"} << "120";
    // An opening row of zero must not lead to a division by zero; the rate is 0.
    QTest::newRow("an empty opening row and no line") << "0" << "0" << QStringList{} << "0";
    // 100 / 3 is rounded to two decimals.
    QTest::newRow("opening only, rounded to the paisa") << "3" << "100" << QStringList{} << "33.33";
}

// The purchase rates are averaged over separate documents, not over the lines of one.
void tst_StockLedger::averageRate()
{
    QFETCH(QString, openingQty);
    QFETCH(QString, openingValue);
    QFETCH(QStringList, rates);
    QFETCH(QString, average);
    RB_VERIFY_NO_THROW({
        m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, ?, ?)"),
                   {m_product, openingQty, openingValue});
        int number = 0;
        for (const QString &r : rates) {
            // The number counts up so that each rate sits in a document of its own, with a
            // quantity of 1.
            const qint64 doc = document(QStringLiteral("PURCHASE"), ++number, QDate(2026, 3, 1), {});
            const QByteArray rate = r.toLatin1();
            line(doc, m_product, "1", rate.constData());
        }
        QCOMPARE(GetAverageRate(1, m_product).value<Money>(), Money::parse(average));
    });
}

// Session 2 has no opening and no purchases. With none in an earlier session either, the result is
// invalid, not zero; after a purchase in session 1 its rate of 42.5 is used. The first check
// depends on init() having cleared the purchase lines of earlier tests.
void tst_StockLedger::averageRateFromAnEarlierSession()
{
    RB_VERIFY_NO_THROW({
        QVERIFY(!GetAverageRate(2, m_product).isValid());
        const qint64 doc = document(QStringLiteral("PURCHASE"), 1, QDate(2026, 3, 1), {});
        line(doc, m_product, "1", "42.5");
        QCOMPARE(GetAverageRate(2, m_product).value<Money>(), Money::parse(QStringLiteral("42.5")));
    });
}

// Document 6 is the later of the two, so its 135.5 is the last rate. UnitRate is 1 on both lines,
// which shows that the answer comes from RateKg. When nothing matches, the rate is a zero Money
// and the document key is 0, so callers get a plain value to test and no exception.
void tst_StockLedger::lastRateKgAndDocumentByNumber()
{
    // The lines are inserted directly because RateKg must be set, and the calls to line() pass
    // only a quantity and a rate.
    RB_VERIFY_NO_THROW({
        const qint64 first = document(QStringLiteral("SALES"), 5, QDate(2026, 3, 1), {});
        const qint64 latest = document(QStringLiteral("SALES"), 6, QDate(2026, 3, 2), {});
        for (auto [doc, rate] : {std::pair{first, "120"}, std::pair{latest, "135.5"}})
            m_db->exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, RateKg)"
                                      " VALUES (?, ?, 1, 1, ?)"), {doc, m_product, rate});
        QCOMPARE(GetLastRateKg(1, m_product, QStringLiteral("SALES"), 1), Money::parse(QStringLiteral("135.5")));
        QCOMPARE(GetLastRateKg(1, m_product, QStringLiteral("PURCHASE"), 1), Money());
        QCOMPARE(GetLastRateKg(1, m_product, QStringLiteral("SALES"), 2), Money());
        QCOMPARE(GetSalesID(6, 1, QStringLiteral("SALES")), latest);
        QCOMPARE(GetSalesID(6, 2, QStringLiteral("SALES")), qint64(0));
        QCOMPARE(GetSalesID(7, 1, QStringLiteral("SALES")), qint64(0));
    });
}

// Needs only a core application, as the tests open no windows.
QTEST_GUILESS_MAIN(tst_StockLedger)
#include "tst_StockLedger.moc"
