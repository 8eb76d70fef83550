// The all products stock report on books with purchases, sales, a return, a
// stock journal, a panel bill and two sessions: every product's opening, in,
// out and closing against figures worked out by hand and against the stock
// the entry screens show (GetStockQty, GetStockValue); the stock filters and
// the re-order lists; each layout's columns; the gross profit net of
// returns; and the expiry allocation, run after run and by two workstations
// at once.

#include "QueryPlan.h"
#include "StockBooks.h"

#include "ledger/StockQueries.h"
#include "reports/ExpiryAllocation.h"
#include "reports/ReportRunner.h"
#include "reports/StockPositionQuery.h"
#include "reports/StockReportStatements.h"
#include "reports/StockReports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace StockBooks;

namespace {

QString figure(const QVariant &v)
{
    QString text = Money::fromVariant(v).toString(2);
    if (text.endsWith(QLatin1String(".00"))) text.chop(3);
    return text;
}

// One product's position as "opening qty/value +in/amount -out/amount =closing qty/value".
QHash<qint64, QString> positions(const ReportCriteria &c)
{
    const BoundStatement s = StockPositionQuery::select(
        c, QStringLiteral("sp.ProductID, sp.OpeningQty, sp.OpeningValue, sp.StockIn, sp.InAmount, sp.StockOut, sp.OutAmount,"
                          " sp.ClosingQty, sp.ClosingValue"),
        StockPositionQuery::StockFilter::None);
    QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
    QHash<qint64, QString> out;
    while (q.next())
        out.insert(q.value(0).toLongLong(), QStringLiteral("%1/%2 +%3/%4 -%5/%6 =%7/%8")
                                                .arg(figure(q.value(1)), figure(q.value(2)), figure(q.value(3)), figure(q.value(4)),
                                                     figure(q.value(5)), figure(q.value(6)), figure(q.value(7)), figure(q.value(8))));
    return out;
}

ReportRows rowsOf(const QString &style, const ReportCriteria &c, DbConnection &db = *DbConnection::current())
{
    const ReportStyle *s = StockReports::productWiseStock().style(style);
    if (!s) qFatal("no such style");
    return ReportRunner::runStatements(db, *s, c);
}

// The rows of a result, each as its columns joined by " | " (amounts to two decimals).
QStringList lines(const ReportRows &rows, const QList<int> &columns, const QList<int> &amounts = {})
{
    QStringList out;
    for (int r = 0; r < rows.main->rowCount(); ++r) {
        QStringList cells;
        for (int c : columns) {
            const QVariant v = rows.main->value(r, c - 1);
            cells << (amounts.contains(c) ? figure(v) : v.toString());
        }
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

QString stockQty(int session, qint64 product, const QDate &date)
{
    return figure(GetStockQty(session, product, date, false, false));
}

QString stockValue(int session, qint64 product, const QDate &date)
{
    return figure(GetStockValue(session, product, date, false));
}

} // namespace

class tst_StockReports : public QObject
{
    Q_OBJECT

private slots:
    // The books are made again only after a test that wrote to them.
    void init()
    {
        if (!m_books || m_wrote) m_books = StockBooks::fresh();
        m_wrote = false;
    }
    void cleanupTestCase() { m_books.reset(); }

    void positionsMatchTheHandFigures_data();
    void positionsMatchTheHandFigures();
    void positionsAgreeWithTheStockOnHand_data();
    void positionsAgreeWithTheStockOnHand();
    void catalogueListedAsItIsSummed();
    void stockFilters_data();
    void stockFilters();
    void valueLayouts_data();
    void valueLayouts();
    void movementLayoutNamesTheCode();
    void productConditions();
    void grossProfitTakesOffReturns_data();
    void grossProfitTakesOffReturns();
    void allocateProductStock_data();
    void allocateProductStock();
    void expiryReportListsThePiecesOfTheRange();
    void expiryIsWorkedOutAfreshForEveryRun();
    void expiryOfTwoWorkstationsAtOnce();
    void expiryReadsOnlyTheLinesItsStockCameIn_data();
    void expiryReadsOnlyTheLinesItsStockCameIn();
    void expiryLinesAsTheWholeListGivesThem();
    void titlesAndCaption();
    void productLedger_data();
    void productLedger();

private:
    std::unique_ptr<DbConnection> m_books;
    bool m_wrote = false;
};

void tst_StockReports::positionsMatchTheHandFigures_data()
{
    QTest::addColumn<ReportCriteria>("criteria");
    QTest::addColumn<QStringList>("expected");   // PANADOL, BRUFEN, SURBEX, ZERODOL

    QTest::newRow("session 2026, 5 to 15 December")
        << criteria({}, {2026, 12, 5}, {2026, 12, 15}, false)
        << QStringList{QStringLiteral("150/380 +2/8 -30/120 =122/268"), QStringLiteral("20/80 +3/12 -5/30 =18/62"),
                       QStringLiteral("10/13 +0/0 -15/18.75 =-5/-5.75"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
    // From on the session's first day: the opening is the session's opening alone.
    QTest::newRow("session 2026 from its first day")
        << criteria({}, {2026, 1, 1}, {2026, 12, 31}, false)
        << QStringList{QStringLiteral("100/250 +52/138 -40/160 =112/228"), QStringLiteral("20/80 +3/12 -7/44 =16/48"),
                       QStringLiteral("0/0 +10/13 -15/18.75 =-5/-5.75"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
    QTest::newRow("From alone is that day")
        << criteria({}, {2026, 12, 5}, {}, false)
        << QStringList{QStringLiteral("150/380 +0/0 -30/120 =120/260"), QStringLiteral("20/80 +0/0 -5/30 =15/50"),
                       QStringLiteral("10/13 +0/0 -0/0 =10/13"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
    // To before From lists no movement, but the opening at From is still
    // every row before it.
    QTest::newRow("To earlier than From")
        << criteria({}, {2026, 12, 15}, {2026, 12, 5}, false)
        << QStringList{QStringLiteral("122/268 +0/0 -0/0 =122/268"), QStringLiteral("18/62 +0/0 -0/0 =18/62"),
                       QStringLiteral("-5/-5.75 +0/0 -0/0 =-5/-5.75"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
    ReportCriteria noDates = criteria({}, {}, {}, false);
    QTest::newRow("no dates: the whole session") << noDates
        << QStringList{QStringLiteral("100/250 +52/138 -40/160 =112/228"), QStringLiteral("20/80 +3/12 -7/44 =16/48"),
                       QStringLiteral("0/0 +10/13 -15/18.75 =-5/-5.75"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
    ReportCriteria next = criteria({}, {2027, 1, 1}, {2027, 1, 31}, false);
    next.sessionID = 2;
    QTest::newRow("session 2027 opens with the carried-forward stock") << next
        << QStringList{QStringLiteral("112/228 +0/0 -12/48 =100/180"), QStringLiteral("16/48 +0/0 -0/0 =16/48"),
                       QStringLiteral("-5/-5.75 +0/0 -0/0 =-5/-5.75"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
    // No session: the first session's opening and every row before From,
    // the 2027 opening (the 2026 closing) not counted a second time.
    ReportCriteria books = criteria({}, {2027, 1, 5}, {2027, 1, 31}, false);
    books.sessionID.reset();
    QTest::newRow("no session: the books as a whole") << books
        << QStringList{QStringLiteral("112/228 +0/0 -12/48 =100/180"), QStringLiteral("16/48 +0/0 -0/0 =16/48"),
                       QStringLiteral("-5/-5.75 +0/0 -0/0 =-5/-5.75"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
    ReportCriteria across = criteria({}, {2026, 12, 15}, {2027, 1, 31}, false);
    across.sessionID.reset();
    QTest::newRow("no session, a range across the two sessions") << across
        << QStringList{QStringLiteral("122/268 +0/0 -22/88 =100/180"), QStringLiteral("18/62 +0/0 -2/14 =16/48"),
                       QStringLiteral("-5/-5.75 +0/0 -0/0 =-5/-5.75"), QStringLiteral("0/0 +0/0 -0/0 =0/0")};
}

void tst_StockReports::positionsMatchTheHandFigures()
{
    QFETCH(ReportCriteria, criteria);
    QFETCH(QStringList, expected);
    QHash<qint64, QString> got;
    RB_VERIFY_NO_THROW(got = positions(criteria));
    QCOMPARE(got.size(), 4);
    const QList<qint64> order{Panadol, Brufen, Surbex, Zerodol};
    for (int i = 0; i < order.size(); ++i) QCOMPARE(got.value(order.at(i)), expected.at(i));
}

void tst_StockReports::positionsAgreeWithTheStockOnHand_data()
{
    QTest::addColumn<int>("session");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("2026 December") << 1 << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    QTest::newRow("2026 one day") << 1 << QDate(2026, 12, 10) << QDate(2026, 12, 10);
    QTest::newRow("2026 after the journal") << 1 << QDate(2026, 12, 13) << QDate(2026, 12, 19);
    QTest::newRow("2027 January") << 2 << QDate(2027, 1, 1) << QDate(2027, 1, 31);
}

// The report's opening is the stock on hand at the start of From, its closing
// the stock on hand at the start of the day after To, quantity and value.
void tst_StockReports::positionsAgreeWithTheStockOnHand()
{
    QFETCH(int, session);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    ReportCriteria c = criteria({}, from, to);
    c.sessionID = session;
    const BoundStatement s = StockPositionQuery::select(
        c, QStringLiteral("sp.ProductID, sp.OpeningQty, sp.OpeningValue, sp.ClosingQty, sp.ClosingValue"),
        StockPositionQuery::StockFilter::None);
    try {
        QList<QVariantList> rows;
        QSqlQuery q = m_books->exec(s.sql, s.params);
        while (q.next()) rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
        QCOMPARE(rows.size(), 4);
        for (const QVariantList &r : std::as_const(rows)) {
            const qint64 p = r.at(0).toLongLong();
            QCOMPARE(figure(r.at(1)), stockQty(session, p, from));
            QCOMPARE(figure(r.at(2)), stockValue(session, p, from));
            QCOMPARE(figure(r.at(3)), stockQty(session, p, to.addDays(1)));
            QCOMPARE(figure(r.at(4)), stockValue(session, p, to.addDays(1)));
        }
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

namespace {

// Where a PostgreSQL plan sorts what it has read of the stock rows.
void sortsOverStock(const QJsonObject &node, bool underSort, QStringList *faults)
{
    const QString type = node.value(QStringLiteral("Node Type")).toString();
    underSort = underSort || type.endsWith(QLatin1String("Sort"));
    if (underSort && node.value(QStringLiteral("Relation Name")).toString().toLower() == QLatin1String("data_stockinfo"))
        faults->append(QStringLiteral("sorts after reading the stock rows"));
    for (const QJsonValue &child : node.value(QStringLiteral("Plans")).toArray()) sortsOverStock(child.toObject(), underSort, faults);
}

} // namespace

// The whole catalogue's stock comes in title order as each product is
// summed: no plan sorts the products after reading their stock rows, where
// the first page would wait for the last product of the shop.
void tst_StockReports::catalogueListedAsItIsSummed()
{
    const BoundStatement s = StockReportStatements::BuildStockValueQuery(criteria(QStringLiteral("Stock Report A"), {2026, 12, 1}, {2026, 12, 31}, false));
    QString plan;
    RB_VERIFY_NO_THROW(plan = QueryPlan::of(*m_books, s.sql, s.params));
    QStringList faults;
    if (TestDb::isPostgres()) {
        for (const QJsonValue &p : QJsonDocument::fromJson(plan.toUtf8()).array())
            sortsOverStock(p.toObject().value(QStringLiteral("Plan")).toObject(), false, &faults);
    } else {
        // SQLite sorts at the end, or sums the stock rows into a table of
        // their own before the first product is listed.
        if (plan.contains(QLatin1String("TEMP B-TREE FOR ORDER BY"))) faults << QStringLiteral("sorts after reading the stock rows");
        if (plan.contains(QLatin1String("MATERIALIZE"))) faults << QStringLiteral("sums the stock rows before listing");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QLatin1Char('\n') + plan));
}

void tst_StockReports::stockFilters_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("stockType");
    QTest::addColumn<QStringList>("titles");
    // Closing stock on 15 December: PANADOL 122 (re-order 50), BRUFEN 18
    // (none), SURBEX -5 (100), ZERODOL 0 (5).
    const QString a = QStringLiteral("Stock Report A");
    QTest::newRow("available: short stock listed, nothing on hand not") << a << QStringLiteral("Available Stock")
                                                                       << QStringList{"BRUFEN", "PANADOL", "SURBEX"};
    QTest::newRow("+Ve") << a << QStringLiteral("+Ve Stock") << QStringList{"BRUFEN", "PANADOL"};
    QTest::newRow("-Ve") << a << QStringLiteral("-Ve Stock") << QStringList{"SURBEX"};
    QTest::newRow("zero") << a << QStringLiteral("Zero Stock") << QStringList{"ZERODOL"};
    for (const QString &style : {QStringLiteral("Indent Stock Report"), QStringLiteral("ReOrder Stock Report")}) {
        QTest::addRow("%s available", qPrintable(style)) << style << QStringLiteral("Available Stock") << QStringList{"SURBEX"};
        QTest::addRow("%s zero", qPrintable(style)) << style << QStringLiteral("Zero Stock") << QStringList{"ZERODOL"};
        // BRUFEN is below every level but has none: never listed.
        QTest::addRow("%s +Ve", qPrintable(style)) << style << QStringLiteral("+Ve Stock") << QStringList{};
    }
}

void tst_StockReports::stockFilters()
{
    QFETCH(QString, style);
    QFETCH(QString, stockType);
    QFETCH(QStringList, titles);
    ReportCriteria c = criteria(style, {2026, 12, 5}, {2026, 12, 15});
    c.values.insert(QStringLiteral("Cbo_Type"), stockType);
    ReportRows rows;
    RB_VERIFY_NO_THROW(rows = rowsOf(style, c));
    QCOMPARE(lines(rows, {2}), titles);
}

void tst_StockReports::valueLayouts_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("panadol");
    // PANADOL 5 to 15 December: 150 on hand (380), +2 (8), -30 (120), 122 left at 2.50.
    QTest::newRow("A at unit cost") << QStringLiteral("Stock Report A") << QStringLiteral("Last Purchase Rate")
                                    << QStringLiteral("100000000001 | PANADOL | TAB | 150 | 305 | 2 | 30 | 0 | 0 | 10");
    QTest::newRow("A at the ledger's amounts") << QStringLiteral("Stock Report A") << QStringLiteral("Avergae Rate")
                                               << QStringLiteral("100000000001 | PANADOL | TAB | 150 | 380 | 2 | 30 | 8 | 120 | 10");
    // D opens at the opening's cost (150 at 2.50) and so closes at 375 + 5 - 75 = 305, 122 at 2.50.
    QTest::newRow("D every value at unit cost") << QStringLiteral("Stock Report D") << QStringLiteral("Avergae Rate")
                                                << QStringLiteral("100000000001 | PANADOL | TAB | 150 | 375 | 2 | 30 | 5 | 75");
    QTest::newRow("re-order adds level and price") << QStringLiteral("ReOrder Stock Report") << QStringLiteral("Avergae Rate")
                                                   << QStringLiteral("100000000001 | PANADOL | TAB | 150 | 380 | 2 | 30 | 8 | 120 | 10 | 200 | 25");
}

void tst_StockReports::valueLayouts()
{
    QFETCH(QString, style);
    QFETCH(QString, rate);
    QFETCH(QString, panadol);
    ReportCriteria c = criteria(style, {2026, 12, 5}, {2026, 12, 15});
    c.values.insert(QStringLiteral("Cbo_Rate"), rate);
    c.values.insert(QStringLiteral("dbc_Product"), qint64(Panadol));
    if (style.startsWith(QLatin1String("ReOrder"))) {
        m_wrote = true;
        // PANADOL's closing stock 122 is under a level of 200.
        m_books->exec(QStringLiteral("UPDATE gen_ProductsInfo SET ReOrder = 200 WHERE ProductID = ?"), {qint64(Panadol)});
    }
    ReportRows rows;
    RB_VERIFY_NO_THROW(rows = rowsOf(style, c));
    const int columns = rows.main->columnCount();
    QList<int> all, amounts;
    for (int i = 1; i <= columns; ++i) {
        all << i;
        if (i >= 4) amounts << i;
    }
    QCOMPARE(lines(rows, all, amounts), QStringList{panadol});
}

void tst_StockReports::movementLayoutNamesTheCode()
{
    ReportRows rows;
    RB_VERIFY_NO_THROW(rows = rowsOf(QStringLiteral("Stock Report B"), criteria(QStringLiteral("Stock Report B"), {2026, 12, 5}, {2026, 12, 15})));
    QCOMPARE(lines(rows, {1, 2, 3, 4, 5, 6}, {4, 5, 6}),
             (QStringList{QStringLiteral("100000000002 | BRUFEN - 100000000002 | TAB | 20 | 3 | 5"),
                          QStringLiteral("100000000001 | PANADOL - 100000000001 | TAB | 150 | 2 | 30"),
                          QStringLiteral("100000000003 | SURBEX - 100000000003 | TAB | 10 | 0 | 15")}));
}

// The group, category, product and brand narrow the products; a product of
// another group is left out while the group is chosen.
void tst_StockReports::productConditions()
{
    m_wrote = true;
    DbConnection &db = *m_books;
    const qint64 other = db.insertReturning(QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (92, 'ZZ COSMETICS', 0)"),
                                            {}, QStringLiteral("GroupID"));
    db.exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, GroupID, UnitPrice2, Discontinue) VALUES ('9', 'ZZ CREAM', ?, 1, 0)"),
            {other});
    const qint64 cream = db.scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = 'ZZ CREAM'")).toLongLong();
    opening(cream, 1, QStringLiteral("4"), QStringLiteral("4"));
    const QString a = QStringLiteral("Stock Report A");
    ReportCriteria c = criteria(a, {2026, 12, 5}, {2026, 12, 15});
    ReportRows rows;
    RB_VERIFY_NO_THROW(rows = rowsOf(a, c));
    QCOMPARE(lines(rows, {2}), (QStringList{"BRUFEN", "PANADOL", "SURBEX"}));
    c.values.remove(QStringLiteral("dbc_Group"));
    RB_VERIFY_NO_THROW(rows = rowsOf(a, c));
    QCOMPARE(lines(rows, {2}), (QStringList{"BRUFEN", "PANADOL", "SURBEX", "ZZ CREAM"}));
    c.values.insert(QStringLiteral("dbc_Brand"), QStringLiteral("GSK"));
    RB_VERIFY_NO_THROW(rows = rowsOf(a, c));
    QCOMPARE(lines(rows, {2}), QStringList{"PANADOL"});
    c.values.remove(QStringLiteral("dbc_Brand"));
    c.values.insert(QStringLiteral("dbc_Category"), db.scalar(QStringLiteral("SELECT CategoryID FROM gen_CategoryInfo WHERE CategoryTitle = 'TABLETS'")));
    RB_VERIFY_NO_THROW(rows = rowsOf(a, c));
    QCOMPARE(lines(rows, {2}), (QStringList{"BRUFEN", "PANADOL", "SURBEX"}));
}

void tst_StockReports::grossProfitTakesOffReturns_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");   // ProductID | title | sold | amount | cost | profit
    const QString all = QStringLiteral("Gross Profit Report");
    // PANADOL sold 30 + 10 for 160, 2 came back (8): 38 for 152 at 2.50.
    QTest::newRow("December, with a return") << all << QDate(2026, 12, 1) << QDate(2026, 12, 31)
        << QStringList{QStringLiteral("2 | BRUFEN | 7 | 44 | 28 | 16"), QStringLiteral("1 | PANADOL | 38 | 152 | 95 | 57")};
    QTest::newRow("a day of a return alone") << all << QDate(2026, 12, 10) << QDate(2026, 12, 10)
        << QStringList{QStringLiteral("1 | PANADOL | -2 | -8 | -5 | -3")};
    QTest::newRow("panel bills only") << QStringLiteral("Gross Profit Panel") << QDate(2026, 12, 1) << QDate(2026, 12, 31)
        << QStringList{QStringLiteral("2 | BRUFEN | 2 | 14 | 8 | 6")};
}

void tst_StockReports::grossProfitTakesOffReturns()
{
    QFETCH(QString, style);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    ReportCriteria c = criteria(style, from, to);
    // The stock type is not read.
    c.values.insert(QStringLiteral("Cbo_Type"), QStringLiteral("Zero Stock"));
    ReportRows rows;
    RB_VERIFY_NO_THROW(rows = rowsOf(style, c));
    QCOMPARE(lines(rows, {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6}), expected);
}

void tst_StockReports::allocateProductStock_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QStringList>("lines");    // newest first: "quantity rate expiry" (expiry "-" none)
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("worked example, three lines") << QStringLiteral("25")
        << QStringList{"10 3 2027-03-31", "8 3 2027-02-28", "20 3 2027-01-31"}
        << QStringList{"10 2027-03-31", "8 2027-02-28", "7 2027-01-31"};
    QTest::newRow("worked example, one line") << QStringLiteral("23") << QStringList{"10 3 2027-03-31"}
        << QStringList{"10 2027-03-31", "10 2027-03-31", "3 2027-03-31"};
    QTest::newRow("less than the newest line") << QStringLiteral("5") << QStringList{"10 3 2027-03-31", "8 3 2027-02-28"}
        << QStringList{"5 2027-03-31"};
    QTest::newRow("exactly the newest line") << QStringLiteral("10") << QStringList{"10 3 2027-03-31", "8 3 2027-02-28"}
        << QStringList{"10 2027-03-31"};
    QTest::newRow("the rest on the oldest of the lines read") << QStringLiteral("9.5") << QStringList{"4 3 2027-03-31", "2 3 2027-02-28"}
        << QStringList{"4 2027-03-31", "2 2027-02-28", "2 2027-02-28", "1.50 2027-02-28"};
    QTest::newRow("a line without expiry") << QStringLiteral("3") << QStringList{"10 3 -"} << QStringList{"3 -"};
    // A line of nothing takes no stock; when it is the last, the rest has no piece.
    QTest::newRow("a line of 0 in between") << QStringLiteral("6") << QStringList{"0 3 2027-03-31", "4 3 2027-02-28"}
        << QStringList{"4 2027-02-28", "2 2027-02-28"};
    QTest::newRow("the last line read is 0") << QStringLiteral("6") << QStringList{"4 3 2027-03-31", "0 3 2027-02-28"}
        << QStringList{"4 2027-03-31"};
    QTest::newRow("the last line read is below 0") << QStringLiteral("6") << QStringList{"-2 3 2027-02-28"} << QStringList{};
    QTest::newRow("no line") << QStringLiteral("6") << QStringList{} << QStringList{};
    QTest::newRow("no stock") << QStringLiteral("0") << QStringList{"4 3 2027-03-31"} << QStringList{};
}

void tst_StockReports::allocateProductStock()
{
    QFETCH(QString, stock);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, pieces);
    QList<ExpiryAllocation::Piece> read;
    for (const QString &l : lines) {
        const QStringList p = l.split(u' ');
        read.append({QDate::fromString(p.at(2), Qt::ISODate), Money::parse(p.at(0)), Money::parse(p.at(1))});
    }
    QStringList got;
    for (const ExpiryAllocation::Piece &p : ExpiryAllocation::AllocateProductStock(read, Money::parse(stock)))
        got << figure(p.quantity.toVariant()) + u' ' + (p.expiry.isValid() ? p.expiry.toString(Qt::ISODate) : QStringLiteral("-"));
    QCOMPARE(got, pieces);
}

namespace {

// AMOXIL bought three times and sold once leaves 25 on hand: the worked
// example's 10 (March), 8 (February) and 7 (January). FLAGYL's only line
// has no expiry date.
void expiryStock()
{
    const qint64 amoxil = product(QStringLiteral("100000000005"), QStringLiteral("AMOXIL"), QStringLiteral("3"));
    const qint64 flagyl = product(QStringLiteral("100000000006"), QStringLiteral("FLAGYL"), QStringLiteral("1"));
    document(QStringLiteral("PURCHASE"), {2026, 11, 1}, {{amoxil, QStringLiteral("20"), QStringLiteral("3.00"), {2027, 1, 31}}});
    document(QStringLiteral("PURCHASE"), {2026, 11, 15}, {{amoxil, QStringLiteral("8"), QStringLiteral("3.10"), {2027, 2, 28}},
                                                          {flagyl, QStringLiteral("4"), QStringLiteral("1.00")}});
    document(QStringLiteral("PURCHASE"), {2026, 12, 1}, {{amoxil, QStringLiteral("10"), QStringLiteral("3.20"), {2027, 3, 31}}});
    document(QStringLiteral("SALES"), {2026, 12, 2}, {{amoxil, QStringLiteral("13"), QStringLiteral("5")}});
}

ReportCriteria expiryCriteria()
{
    ReportCriteria c = criteria(QStringLiteral("Expiry Stock Report "), {2026, 12, 15}, QDate(2026, 12, 15).addDays(180));
    return c;
}


} // namespace

void tst_StockReports::expiryReportListsThePiecesOfTheRange()
{
    m_wrote = true;
    expiryStock();
    ReportRows rows;
    RB_VERIFY_NO_THROW(rows = rowsOf(QStringLiteral("Expiry Stock Report "), expiryCriteria()));
    // PANADOL's 112 on hand go to its one line of 50 (31 March) in pieces
    // of 50; SURBEX (short) and BRUFEN (never bought) have none, FLAGYL's
    // piece has no expiry date and is never listed.
    QCOMPARE(lines(rows, {2, 4, 5, 6, 7, 8, 9, 11, 12}, {4, 5, 6, 7, 8, 9}),
             (QStringList{QStringLiteral("AMOXIL | 7 | 21 | 0 | 0 | 0 | 0 | 2027-01-31 | 2026-08-04"),
                          QStringLiteral("AMOXIL | 8 | 24.80 | 0 | 0 | 0 | 0 | 2027-02-28 | 2026-09-01"),
                          QStringLiteral("AMOXIL | 10 | 32 | 0 | 0 | 0 | 0 | 2027-03-31 | 2026-10-02"),
                          QStringLiteral("PANADOL | 50 | 130 | 0 | 0 | 0 | 0 | 2027-03-31 | 2026-10-02"),
                          QStringLiteral("PANADOL | 50 | 130 | 0 | 0 | 0 | 0 | 2027-03-31 | 2026-10-02"),
                          QStringLiteral("PANADOL | 12 | 31.20 | 0 | 0 | 0 | 0 | 2027-03-31 | 2026-10-02")}));
    QCOMPARE(rows.main->value(0, 0).toString(), QStringLiteral("100000000005"));
    // What expires outside the range is not listed.
    ReportCriteria early = expiryCriteria();
    early.to = QDate(2027, 2, 28);
    RB_VERIFY_NO_THROW(rows = rowsOf(QStringLiteral("Expiry Stock Report "), early));
    QCOMPARE(lines(rows, {2, 4}, {4}), (QStringList{QStringLiteral("AMOXIL | 7"), QStringLiteral("AMOXIL | 8")}));
}

// A run for one product, then one for the whole group on the same From:
// the second lists every product, worked out from its own criteria and the
// stock as it stands now; and nothing of either is left in the books.
void tst_StockReports::expiryIsWorkedOutAfreshForEveryRun()
{
    m_wrote = true;
    expiryStock();
    ReportCriteria one = expiryCriteria();
    one.values.insert(QStringLiteral("dbc_Product"), qint64(Panadol));
    ReportRows rows;
    RB_VERIFY_NO_THROW(rows = rowsOf(QStringLiteral("Expiry Stock Report "), one));
    QCOMPARE(lines(rows, {2}), (QStringList{"PANADOL", "PANADOL", "PANADOL"}));
    // Two more PANADOL sold since: 110 left, the last piece 10.
    document(QStringLiteral("SALES"), {2026, 12, 15}, {{Panadol, QStringLiteral("2"), QStringLiteral("4")}});
    RB_VERIFY_NO_THROW(rows = rowsOf(QStringLiteral("Expiry Stock Report "), expiryCriteria()));
    QCOMPARE(lines(rows, {2, 4}, {4}),
             (QStringList{"AMOXIL | 7", "AMOXIL | 8", "AMOXIL | 10", "PANADOL | 50", "PANADOL | 50", "PANADOL | 10"}));
    QVERIFY(!m_books->tableExists(QStringLiteral("data_Temp")) || m_books->scalar(QStringLiteral("SELECT COUNT(*) FROM data_Temp")).toInt() == 0);
}

// Two workstations, each on its own connection, run the expiry report at the
// same moment for different products: each gets its own whole result.
void tst_StockReports::expiryOfTwoWorkstationsAtOnce()
{
    m_wrote = true;
    expiryStock();
    const ConnectionSettings settings = m_books->settings();
    const qint64 amoxil = m_books->scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = 'AMOXIL'")).toLongLong();
    QStringList results[2];
    QString errors[2];
    const ReportCriteria criteria = expiryCriteria();
    auto workstation = [&](int n, qint64 product) {
        DbConnection db;
        if (!db.open(settings, &errors[n])) return;
        ReportCriteria c = criteria;
        c.values.insert(QStringLiteral("dbc_Product"), product);
        try {
            for (int run = 0; run < 10; ++run) {
                const ReportRows rows = rowsOf(QStringLiteral("Expiry Stock Report "), c, db);
                const QString result = lines(rows, {2, 4}, {4}).join(u',');
                if (run > 0 && result != results[n].last()) errors[n] = QStringLiteral("run %1 gave %2").arg(run).arg(result);
                results[n] << result;
            }
        } catch (const DbError &e) {
            errors[n] = e.message();
        }
    };
    std::thread first(workstation, 0, qint64(Panadol));
    std::thread second(workstation, 1, amoxil);
    first.join();
    second.join();
    QVERIFY2(errors[0].isEmpty(), qPrintable(errors[0]));
    QVERIFY2(errors[1].isEmpty(), qPrintable(errors[1]));
    QCOMPARE(results[0].value(0), QStringLiteral("PANADOL | 50,PANADOL | 50,PANADOL | 12"));
    QCOMPARE(results[1].value(0), QStringLiteral("AMOXIL | 7,AMOXIL | 8,AMOXIL | 10"));
}

namespace {

// The pieces of every product of `products` as "product quantity rate expiry",
// product by product.
QStringList piecesOf(const QHash<qint64, QList<ExpiryAllocation::Piece>> &lines, const QList<QPair<qint64, Money>> &stock)
{
    QStringList out;
    for (const auto &[product, onHand] : stock)
        for (const ExpiryAllocation::Piece &p : ExpiryAllocation::AllocateProductStock(lines.value(product), onHand))
            out << QStringLiteral("%1 %2 %3 %4").arg(product).arg(p.quantity.toString(4), p.rate.toString(4),
                                                             p.expiry.isValid() ? p.expiry.toString(Qt::ISODate) : QStringLiteral("-"));
    return out;
}

// The five newest purchase lines of every product, read in one list over
// every purchase the books hold.
QHash<qint64, QList<ExpiryAllocation::Piece>> fiveNewestOfAll()
{
    QHash<qint64, QList<ExpiryAllocation::Piece>> out;
    QSqlQuery q = DbConnection::current()->exec(
        QStringLiteral("SELECT ProductID, Quantity, UnitRate, ExpDate FROM (SELECT d.ProductID, d.Quantity, d.UnitRate, d.ExpDate,"
                       " ROW_NUMBER() OVER (PARTITION BY d.ProductID ORDER BY d.SalesDate DESC, d.SalesDetailID DESC) AS n"
                       " FROM vw_StockDetail d WHERE d.Type = 'PURCHASE') t WHERE n <= 5 ORDER BY ProductID, n"));
    while (q.next())
        out[q.value(0).toLongLong()].append({q.value(3).toDate(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2))});
    return out;
}

} // namespace

void tst_StockReports::expiryReadsOnlyTheLinesItsStockCameIn_data()
{
    QTest::addColumn<QString>("onHand");
    QTest::addColumn<int>("read");
    QTest::addColumn<QStringList>("pieces");
    // AMOXIL bought 10 on the 2nd of every month for six years, each line
    // expiring a year later: 72 lines, the newest of 2 December 2026. The
    // books' own two lines of 1 December are read on the way back.
    QTest::newRow("the newest line holds it") << QStringLiteral("7") << 1 << QStringList{"7 2027-12-28"};
    QTest::newRow("five lines and the rest") << QStringLiteral("70.5") << 7
                                             << QStringList{"10 2027-12-28", "10 2027-11-28", "10 2027-10-28", "10 2027-09-28",
                                                            "10 2027-08-28", "10 2027-08-28", "10 2027-08-28", "0.50 2027-08-28"};
    QTest::newRow("none on hand") << QStringLiteral("0") << 0 << QStringList{};
}

// The stock on hand came in with the newest purchases: the allocation reads
// as many of them as the stock needs, not the years of purchases before.
void tst_StockReports::expiryReadsOnlyTheLinesItsStockCameIn()
{
    QFETCH(QString, onHand);
    QFETCH(int, read);
    QFETCH(QStringList, pieces);
    m_wrote = true;
    const qint64 amoxil = product(QStringLiteral("100000000005"), QStringLiteral("AMOXIL"), QStringLiteral("3"));
    for (int year = 2021; year <= 2026; ++year)
        for (int month = 1; month <= 12; ++month)
            document(QStringLiteral("PURCHASE"), {year, month, 2}, {{amoxil, QStringLiteral("10"), QStringLiteral("3.00"), {year + 1, month, 28}}});
    const Money stock = Money::parse(onHand);
    ExpiryAllocation::NewestLines lines;
    RB_VERIFY_NO_THROW(lines = ExpiryAllocation::newestPurchaseLines(*m_books, expiryCriteria(), {{Panadol, Money()}, {amoxil, stock}}));
    QCOMPARE(lines.read, qsizetype(read));
    QStringList got;
    for (const ExpiryAllocation::Piece &p : ExpiryAllocation::AllocateProductStock(lines.of.value(amoxil), stock))
        got << figure(p.quantity.toVariant()) + u' ' + p.expiry.toString(Qt::ISODate);
    QCOMPARE(got, pieces);
}

// Over books of many products bought at random over eight years, several
// lines a day, some of no quantity: every product's lines, read back a span
// at a time, give the pieces the five newest of the whole list give.
void tst_StockReports::expiryLinesAsTheWholeListGivesThem()
{
    m_wrote = true;
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                    : quint32(QDateTime::currentMSecsSinceEpoch() % 1000000);
    qInfo("seed %u (RB_TEST_SEED repeats it)", seed);
    QRandomGenerator random(seed);
    QList<qint64> products;
    for (int i = 0; i < 40; ++i)
        products << product(QStringLiteral("2000000%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("ITEM %1").arg(i), QStringLiteral("1"));
    const QDate start(2019, 1, 1);
    QHash<qint64, Money> bought;
    for (int d = 0; d < 160; ++d) {
        // Dates drawn again and again: several documents share a day.
        const QDate day = start.addDays(int(random.bounded(8 * 365)));
        QList<Line> lines;
        for (int k = int(random.bounded(1, 5)); k > 0; --k) {
            const qint64 p = products.at(int(random.bounded(products.size())));
            const int units = random.bounded(6) == 0 ? 0 : int(random.bounded(1, 400));
            const QString quantity = QStringLiteral("%1.%2").arg(units / 4).arg((units % 4) * 25, 2, 10, QLatin1Char('0'));
            lines.append({p, quantity, QStringLiteral("1.%1").arg(random.bounded(10000), 4, 10, QLatin1Char('0')),
                          random.bounded(5) == 0 ? QDate() : day.addDays(int(random.bounded(30, 900)))});
            bought[p] += Money::parse(quantity);
        }
        document(QStringLiteral("PURCHASE"), day, lines);
    }
    // Each product's stock on hand: from nothing to more than it was ever bought.
    QList<QPair<qint64, Money>> stock;
    for (const qint64 p : std::as_const(products))
        stock.append({p, bought.value(p).timesWhole(int(random.bounded(0, 3))) + Money::parse(QString::number(random.bounded(-5, 60)))});
    ExpiryAllocation::NewestLines lines;
    RB_VERIFY_NO_THROW(lines = ExpiryAllocation::newestPurchaseLines(*m_books, expiryCriteria(), stock));
    QCOMPARE(piecesOf(lines.of, stock), piecesOf(fiveNewestOfAll(), stock));
}

void tst_StockReports::titlesAndCaption()
{
    const ReportWindowDeclaration &d = StockReports::productWiseStock();
    QCOMPARE(d.styles.size(), 9);
    ReportCriteria c = criteria(QStringLiteral("ReOrder Stock Report"), {2026, 12, 5}, {2026, 12, 5});
    c.values.insert(QStringLiteral("dbc_Product"), qint64(Panadol));
    c.shown.insert(QStringLiteral("dbc_Product"), QStringLiteral("PANADOL"));
    c.values.insert(QStringLiteral("dbc_Brand"), QStringLiteral("GSK"));
    ReportPlan plan;
    RB_VERIFY_NO_THROW(plan = ReportRunner::prepare(d, c));
    QCOMPARE(plan.title, QStringLiteral("Product Wise Re-Order Stock Report "));
    QCOMPARE(plan.caption, QStringLiteral("Session : 2026, Group : AAA MEDICINES, Product Name : PANADOL,  Date :05-Dec-2026"));
    QCOMPARE(plan.formulas, (QVariantList{QStringLiteral("AL-NOOR PHARMACY"), plan.caption, QStringLiteral("Main Boulevard, Lahore"), 0, 0}));
    c.style = QStringLiteral("Gross Profit Panel");
    c.to = QDate(2026, 12, 31);
    RB_VERIFY_NO_THROW(plan = ReportRunner::prepare(d, c));
    QCOMPARE(plan.title, QStringLiteral("Product Wise Gross Profit Report * Panel"));
    QCOMPARE(plan.formulas.size(), 4);
    QCOMPARE(plan.formulas.at(3), QVariant(false));
    QVERIFY(plan.caption.endsWith(QLatin1String(",  From :05-Dec-2026 To 31-Dec-2026")));
}

void tst_StockReports::productLedger_data()
{
    QTest::addColumn<bool>("amounts");
    QTest::addColumn<bool>("session");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("rows");   // date | type | in | out
    QTest::newRow("quantities, December") << false << true << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QStringLiteral("100")
        << QStringList{"2026-12-01 | PURCHASE | 50 | 0", "2026-12-05 | SALES | 0 | 30", "2026-12-10 | SRETURN | 2 | 0",
                       "2026-12-20 | SALES | 0 | 10"};
    QTest::newRow("values, December") << true << true << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QStringLiteral("250")
        << QStringList{"2026-12-01 | PURCHASE | 130 | 0", "2026-12-05 | SALES | 0 | 120", "2026-12-10 | SRETURN | 8 | 0",
                       "2026-12-20 | SALES | 0 | 40"};
    QTest::newRow("one day") << false << true << QDate(2026, 12, 10) << QDate(2026, 12, 10) << QStringLiteral("120")
        << QStringList{"2026-12-10 | SRETURN | 2 | 0"};
    QTest::newRow("a day without movement: the opening alone") << false << true << QDate(2026, 12, 11) << QDate(2026, 12, 11)
        << QStringLiteral("122") << QStringList{};
    // No session: both sessions' lines, opening with the books' stock on
    // 15 December (the 2027 opening is not counted on top of it).
    QTest::newRow("no session") << false << false << QDate(2026, 12, 15) << QDate(2027, 1, 31) << QStringLiteral("122")
        << QStringList{"2026-12-20 | SALES | 0 | 10", "2027-01-10 | SALES | 0 | 12"};
    QTest::newRow("no session, values") << true << false << QDate(2026, 12, 15) << QDate(2027, 1, 31) << QStringLiteral("268")
        << QStringList{"2026-12-20 | SALES | 0 | 40", "2027-01-10 | SALES | 0 | 48"};
}

void tst_StockReports::productLedger()
{
    QFETCH(bool, amounts);
    QFETCH(bool, session);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const ReportWindowDeclaration &d = StockReports::productLedger();
    ReportCriteria c = criteria({}, from, to, false);
    if (!session) c.sessionID.reset();
    if (amounts) c.values.insert(QStringLiteral("Chk_WithAmount"), true);
    c.values.insert(QStringLiteral("dbc_Product"), qint64(Panadol));
    c.shown.insert(QStringLiteral("dbc_Product"), QStringLiteral("PANADOL"));
    c.decimals = 2;
    ReportPlan plan;
    ReportRows rows;
    RB_VERIFY_NO_THROW(plan = ReportRunner::prepare(d, c));
    RB_VERIFY_NO_THROW(rows = ReportRunner::runStatements(*m_books, *plan.style, c));
    QTEST(figure(plan.opening.toVariant()), "opening");
    if (session) {
        // The opening is the stock on hand the entry screens show.
        QCOMPARE(figure(plan.opening.toVariant()), amounts ? stockValue(1, Panadol, from) : stockQty(1, Panadol, from));
    }
    QStringList got;
    for (int r = 0; r < rows.main->rowCount(); ++r)
        got << rows.main->value(r, 1).toDate().toString(Qt::ISODate) + QStringLiteral(" | ") + rows.main->value(r, 5).toString()
                   + QStringLiteral(" | ") + figure(rows.main->value(r, 6)) + QStringLiteral(" | ") + figure(rows.main->value(r, 7));
    QTEST(got, "rows");
    QCOMPARE(rows.main->columnCount(), 11);
    QCOMPARE(plan.title, amounts ? QStringLiteral("Product Wise Account Ledger Report") : QStringLiteral("Product Wise Stock Ledger Report"));
    QCOMPARE(plan.formulas.size(), 5);
    QCOMPARE(plan.formulas.at(1).toString(), QStringLiteral("Main Boulevard, Lahore"));
    QCOMPARE(plan.formulas.at(2).toString(), figure(plan.opening.toVariant()));
    QCOMPARE(plan.formulas.at(3).toString(), QStringLiteral("2"));
    const QString dates = from == to ? QStringLiteral(" Date :") + from.toString(QStringLiteral("dd-MMM-yyyy"))
                                     : QStringLiteral(" From :%1 To %2").arg(from.toString(QStringLiteral("dd-MMM-yyyy")),
                                                                             to.toString(QStringLiteral("dd-MMM-yyyy")));
    QCOMPARE(plan.formulas.at(4).toString(),
             (session ? QStringLiteral("Session : 2026, ") : QString()) + QStringLiteral("Product Name : PANADOL, ") + dates);
}

QTEST_GUILESS_MAIN(tst_StockReports)
#include "tst_StockReports.moc"
