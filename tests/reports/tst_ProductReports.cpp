// The purchase analysis and the products information report on the stock
// reports' books with a purchase of two PANADOL lines on 3 December: the
// last, smallest and largest purchase with the session's stock, the stock at
// cost with the expiry of the stock on hand, the product lists and the
// labels; every style built and printed.

#include "StockBooks.h"
#include "QueryPlan.h"
#include "ReportFixtures.h"

#include "core/Money.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "reports/ExpiryAllocation.h"
#include "reports/ProductReportStatements.h"
#include "reports/ProductReports.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace StockBooks;
namespace S = ProductReportStatements;

namespace {

// Dereferences the current connection without a check, so it works only while m_books holds open
// books, that is between init() and cleanup(). The _data functions run before init() and must not
// call it.
DbConnection &db() { return *DbConnection::current(); }

// The default range of chosen(). Both dates matter to the expected rows: the pieces expiring on 10
// and 14 December have passed their dates by the 15th, and the caption "From :01-Dec-2026 To
// 15-Dec-2026" is printed from this pair.
const QDate kFirst(2026, 12, 1), kWorking(2026, 12, 15);

// The chosen columns of every row as "a|b|c": amounts to two places, dates
// as days, null as "-".
QStringList rowsOf(const BoundStatement &s, const QStringList &columns)
{
    QSqlQuery q = db().exec(s.sql, s.params);
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (const QString &column : columns) {
            const int i = q.record().indexOf(column) >= 0 ? q.record().indexOf(column) : q.record().indexOf(column.toLower());
            // A misspelt or dropped column ends the whole run here, so it cannot pass for a null.
            if (i < 0) qFatal("no column %s", qPrintable(column));
            const QVariant v = q.value(i);
            const QString name = column.toLower();
            // Null is tested first, so that "no expiry" shows as "-" and stays distinct from a
            // zero amount. After that the column's name picks the format: names ending in "date"
            // become days, codes and titles stay text, and the rest go through Money. SRate can be
            // either, since a label carries the word "Rs." or a price in it, so its value decides.
            if (v.isNull()) row << QStringLiteral("-");
            else if (name.endsWith(QLatin1String("date"))) row << (v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : v.toString().left(10));
            else if (name.contains(QLatin1String("title")) || name.contains(QLatin1String("code")) || name.contains(QLatin1String("name"))
                     || (name == QLatin1String("srate") && v.toString() == QLatin1String("Rs.")))
                row << v.toString();
            else row << Money::fromVariant(v).toString(2);
        }
        out << row.join(u'|');
    }
    return out;
}

ReportCriteria chosen(const QString &criteria)
{
    // Turns a line such as "from=2026-12-02,dbc_Product=3" into criteria. Parts are cut at commas
    // and then at their first "=", so a value cannot hold a comma, while blanks inside it are
    // kept. Without any parts the criteria are the current session 1 with the default range and no
    // boxes.
    ReportCriteria c = StockBooks::criteria(QString(), kFirst, kWorking, false);
    // Whatever boxes the shared criteria bring are dropped, so a data row is governed by the boxes
    // it names itself.
    c.values.clear();
    c.shown.clear();
    c.sessionID = 1;
    c.currentSessionID = 1;
    for (const QString &part : criteria.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0);
        const QString value = part.section(u'=', 1);
        // "session=2" changes the chosen session but leaves currentSessionID at 1, which is how a
        // row tells the two apart. "session=0" clears the chosen session altogether, meaning no
        // session rather than a session numbered 0.
        if (name == QLatin1String("from")) c.from = QDate::fromString(value, Qt::ISODate);
        else if (name == QLatin1String("to")) c.to = QDate::fromString(value, Qt::ISODate);
        else if (name == QLatin1String("session")) value.toInt() ? void(c.sessionID = value.toInt()) : c.sessionID.reset();
        else if (name == QLatin1String("dbc_Product") || name == QLatin1String("dbc_Group")) {
            // "M" is used for the medicines group because its key is asked of the books when the
            // test runs. The title shown with the key is read from the books too, and captions
            // such as "Group : AAA MEDICINES" and "Product Name : PANADOL" depend on it.
            const int key = value == QLatin1String("M") ? medicines() : value.toInt();
            c.values.insert(name, key);
            c.shown.insert(name, db().scalar(name == QLatin1String("dbc_Group") ? QStringLiteral("SELECT GroupTitle FROM gen_GroupInfo WHERE GroupID = ?")
                                                                               : QStringLiteral("SELECT ProductTitle FROM gen_ProductsInfo WHERE ProductID = ?"),
                                             {key})
                                     .toString());
        } else if (value.isEmpty()) c.values.insert(name, true);
        else c.values.insert(name, value);
    }
    return c;
}

QString supplier() { return db().scalar(QStringLiteral("SELECT PartyTitle FROM vw_PartiesInfo WHERE PartyID = 1")).toString(); }

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row starts on new books with
// the same purchase added. A test may therefore insert parties, groups or later purchases without
// disturbing the next one. The _data functions run outside that pair, which is why values known
// only to the books are worked out in the test bodies.
class tst_ProductReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        // The books must be open before document() adds the purchase to them. Its lines bring
        // PANADOL's receipts from 50 to 75 and give the stock two early expiry dates, 10 and 14
        // December, on which the expiry rows rest.
        m_books = StockBooks::fresh();
        // The newer line of the one purchase is the last purchase.
        document(QStringLiteral("PURCHASE"), {2026, 12, 3},
                 {{Panadol, QStringLiteral("20"), QStringLiteral("2.40"), {2026, 12, 10}},
                  {Panadol, QStringLiteral("5"), QStringLiteral("2.80"), {2026, 12, 14}}});
    }
    // Closes the old books before the next init(). Without it the old connection would still be
    // alive while fresh() opens the new one, because the assignment destroys the old object last.
    void cleanup() { m_books.reset(); }

    void purchaseAnalysis_data();
    void purchaseAnalysis();
    void lastPurchaseInAnotherSession();
    void expiryStockList_data();
    void expiryStockList();
    void expiryPiecesLookedUpByProduct();
    void productLists_data();
    void productLists();
    void labels_data();
    void labels();
    void everyStyleBuildsItsTemplate_data();
    void everyStyleBuildsItsTemplate();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_ProductReports::purchaseAnalysis_data()
{
    // The smallest and largest values are taken column by column, not from one line. PANADOL's
    // smallest quantity, 5, was bought at 2.80, while its smallest rate, 2.40, belongs to the line
    // of 20. The largest quantity, 50, is from 1 December, so it falls to 20 when the range starts
    // on the 2nd.
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QStringList>("rows");   // title|quantity|rate|min qty|min rate|max qty|max rate|in|out|available
    // PANADOL: 100 opening, in 50 + 25 + a return of 2, out 30; SURBEX in
    // 10, out 15 by the stock journal. BRUFEN was never bought.
    QTest::newRow("the session") << "" << QStringList{"PANADOL|5.00|2.80|5.00|2.40|50.00|2.80|177.00|30.00|147.00",
                                                      "SURBEX|10.00|1.30|10.00|1.30|10.00|1.30|10.00|15.00|-5.00"};
    // Another session chosen changes nothing: the analysis is the current one's.
    QTest::newRow("another session chosen") << "session=2" << QStringList{"PANADOL|5.00|2.80|5.00|2.40|50.00|2.80|177.00|30.00|147.00",
                                                                         "SURBEX|10.00|1.30|10.00|1.30|10.00|1.30|10.00|15.00|-5.00"};
    // Bought in the session but not within the range: not analysed; the
    // purchase of 1 December joins the opening.
    QTest::newRow("from 2 December") << "from=2026-12-02" << QStringList{"PANADOL|5.00|2.80|5.00|2.40|20.00|2.80|177.00|30.00|147.00"};
    // SURBEX's 10 in and 15 out leave -5.00: a negative balance is reported as it is, not cut to
    // zero.
    QTest::newRow("one product") << "dbc_Product=3" << QStringList{"SURBEX|10.00|1.30|10.00|1.30|10.00|1.30|10.00|15.00|-5.00"};
}

void tst_ProductReports::purchaseAnalysis()
{
    QFETCH(QString, criteria);
    const QStringList got = rowsOf(S::purchaseAnalysis(chosen(criteria)),
                                   {"ProductTitle", "Quantity", "UnitRate", "MinQty", "MinRate", "MaxQty", "MaxRate", "TotalIn", "TotalOut",
                                    "AvailableStock"});
    QTEST(got, "rows");
    // The supplier's title is compared apart from the other columns, since it is read from the
    // books and the data function has none open. The loop cannot pass on an empty result: the
    // comparison above has already returned if the expected rows were not there.
    const QStringList parties = rowsOf(S::purchaseAnalysis(chosen(criteria)), {"PartyTitle"});
    for (const QString &p : parties) QCOMPARE(p, supplier());
}

void tst_ProductReports::lastPurchaseInAnotherSession()
{
    // SURBEX's newest purchase is of 2027: it has no last purchase in 2026.
    document(QStringLiteral("PURCHASE"), {2027, 1, 5}, {{Surbex, QStringLiteral("7"), QStringLiteral("1.50")}}, 2);
    // SURBEX drops out although its purchase of 2027 lies beyond the range's end. The last
    // purchase is therefore looked for over all sessions first, and the product is kept only if
    // that one belongs to the current session. PANADOL's, of 3 December 2026, does.
    QCOMPARE(rowsOf(S::purchaseAnalysis(chosen(QString())), {"ProductTitle"}), QStringList{"PANADOL"});
    // Holds the statement to these columns in this order, so adding, dropping or moving one fails
    // here. Names are lowered before comparing because PostgreSQL folds unquoted names to lower
    // case and SQLite keeps them as written.
    QSqlQuery q = db().exec(S::purchaseAnalysis(chosen(QString())).sql, S::purchaseAnalysis(chosen(QString())).params);
    QStringList names;
    for (int i = 0; i < q.record().count(); ++i) names << q.record().fieldName(i).toLower();
    QCOMPARE(names, (QStringList{"productid", "productcode", "producttitle", "partytitle", "quantity", "unitrate", "minqty", "minrate",
                                 "maxqty", "maxrate", "totalin", "totalout", "availablestock"}));
}

void tst_ProductReports::expiryStockList_data()
{
    // The third value comes from the column OpeningAmount but is the worth of the stock on hand at
    // the end of the range, not of the opening. PANADOL: 100 + 77 - 30 = 147 pieces at 2.50 give
    // 367.50. BRUFEN: 20 + 3 - 5 = 18 at 4.00 give 72.00. SURBEX: -5 at 1.25 give -6.25. The date
    // is the latest expiry of the pieces on hand that is not after the range's end.
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QStringList>("rows");   // code|opening|value at cost|in|out|expiry
    // PANADOL's 147 on hand at 15-Dec lies on its newest lines: 5 expiring
    // 14-Dec, 20 on 10-Dec, the rest on 31-Mar-2027. BRUFEN and SURBEX were
    // never bought with an expiry: no date, not today.
    QTest::newRow("available") << "Cbo_Type=Available Stock"
                               << QStringList{"100000000001|100.00|367.50|77.00|30.00|2026-12-14", "100000000002|20.00|72.00|3.00|5.00|-",
                                              "100000000003|0.00|-6.25|10.00|15.00|-"};
    QTest::newRow("positive") << "Cbo_Type=+Ve Stock"
                              << QStringList{"100000000001|100.00|367.50|77.00|30.00|2026-12-14", "100000000002|20.00|72.00|3.00|5.00|-"};
    // SURBEX alone has gone below zero. "Available Stock" above includes it, so that choice means
    // any balance but zero, not just a positive one.
    QTest::newRow("negative") << "Cbo_Type=-Ve Stock" << QStringList{"100000000003|0.00|-6.25|10.00|15.00|-"};
    // Code 100000000004 is ZERODOL, which has no opening and no movement. It still gets a row of
    // zeros, so the list cannot be built from movements alone.
    QTest::newRow("zero, never moved") << "Cbo_Type=Zero Stock" << QStringList{"100000000004|0.00|0.00|0.00|0.00|-"};
    // Before the pieces' expiry: none expires within the range.
    QTest::newRow("first week") << "Cbo_Type=+Ve Stock,to=2026-12-07"
                                << QStringList{"100000000001|100.00|362.50|75.00|30.00|-", "100000000002|20.00|60.00|0.00|5.00|-",
                                               "100000000003|0.00|12.50|10.00|0.00|-"};
    // No session: the first session's opening and every session's rows,
    // the 2027 opening not counted again.
    QTest::newRow("no session, into 2027") << "Cbo_Type=+Ve Stock,session=0,to=2027-03-31"
                                           << QStringList{"100000000001|100.00|312.50|77.00|52.00|2027-03-31",
                                                          "100000000002|20.00|64.00|3.00|7.00|-"};
}

void tst_ProductReports::expiryStockList()
{
    QFETCH(QString, criteria);
    ReportCriteria c = chosen(criteria);
    TransactionGuard t(db());
    // The allocation has to come before the statement and in the same transaction, since the
    // expiry dates are read from the pieces it puts down. The rows are fetched before the rollback
    // removes those pieces, and compared after it because a failing QTEST leaves the function at
    // once.
    ExpiryAllocation::allocate(db(), c);
    const QStringList got = rowsOf(S::expiryStockList(c), {"ProductCode", "OpeningQty", "OpeningAmount", "StockInQty", "StockOutQty", "ExpDate"});
    t.rollback();
    QTEST(got, "rows");
}

// The expiry list looks each product's pieces up by product and date, not
// by reading every piece for every product (10,000 products on hand: 1.3 s
// on SQLite without it, 0.1 s with it).
void tst_ProductReports::expiryPiecesLookedUpByProduct()
{
    ReportCriteria c = chosen(QStringLiteral("Cbo_Type=Available Stock"));
    TransactionGuard t(db());
    RB_VERIFY_NO_THROW(ExpiryAllocation::allocate(db(), c));
    const BoundStatement s = S::expiryStockList(c);
    QString plan;
    RB_VERIFY_NO_THROW(plan = QueryPlan::of(db(), s.sql, s.params));
    // On PostgreSQL only the index's existence is checked, because its planner may rightly scan a
    // table this small. On SQLite the plan itself must show the search. The text looked for stops
    // after "(VID=?" so that further columns of the index may follow, and both forms are accepted
    // because SQLite says COVERING when the index alone answers the query.
    const bool indexed = TestDb::isPostgres()
                             ? db().exists(QStringLiteral("SELECT 1 FROM pg_indexes WHERE tablename = 'data_temp' AND indexname = 'ix_temp_expiry'"))
                             : plan.contains(QLatin1String("USING INDEX ix_Temp_Expiry (VID=?")) || plan.contains(QLatin1String("USING COVERING INDEX ix_Temp_Expiry (VID=?"));
    t.rollback();
    QVERIFY2(indexed, qPrintable(plan));
}

void tst_ProductReports::productLists_data()
{
    // The rows' columns depend on the style: A gives group, category and code, B gives code, title
    // and sale price, C adds the unit price before the sale price. BRUFEN and PANADOL change
    // places between the two B rows, which shows that the order box is obeyed.
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<int>("style");   // 0 A, 1 B, 2 C
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("B by code") << "" << 1 << QStringList{"100000000001|PANADOL|5.00", "100000000002|BRUFEN|8.00", "100000000003|SURBEX|2.50",
                                                         "100000000004|ZERODOL|6.00"};
    QTest::newRow("B by name") << "Opt_Order=Order By Name" << 1
                               << QStringList{"100000000002|BRUFEN|8.00", "100000000001|PANADOL|5.00", "100000000003|SURBEX|2.50",
                                              "100000000004|ZERODOL|6.00"};
    QTest::newRow("C of one product") << "dbc_Product=2" << 2 << QStringList{"100000000002|BRUFEN|40.00|8.00"};
    // A group without categories still stands, with nothing under it.
    QTest::newRow("A, an empty group") << "dbc_Group=-1" << 0 << QStringList{"EMPTY GROUP|-|-"};
    QTest::newRow("A, one product") << "dbc_Product=4" << 0 << QStringList{"AAA MEDICINES|TABLETS|100000000004"};
}

void tst_ProductReports::productLists()
{
    QFETCH(QString, criteria);
    QFETCH(int, style);
    // The group is added for every data row, so the last row also shows that choosing a product
    // leaves out groups that do not hold it. It is marked discontinued and must still be listed
    // when chosen.
    const qint64 empty = db().insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (93, 'EMPTY GROUP', 1)"), {}, QStringLiteral("GroupID"));
    // The new group's key exists only now, after the data function has run, so the -1 written
    // there is exchanged for it before the criteria are read.
    criteria.replace(QStringLiteral("dbc_Group=-1"), QStringLiteral("dbc_Group=%1").arg(empty));
    const ReportCriteria c = chosen(criteria);
    QStringList got;
    if (style == 0) got = rowsOf(S::productsByGroup(c), {"GroupTitle", "CategoryTitle", "ProductCode"});
    if (style == 1) got = rowsOf(S::productPrices(c), {"ProductCode", "ProductTitle", "SalePrice"});
    if (style == 2) got = rowsOf(S::productsInformation(c), {"ProductCode", "ProductTitle", "UnitPrice", "SalePrice"});
    QTEST(got, "rows");
}

void tst_ProductReports::labels_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QStringList>("rows");
    // With Chk_ViewRate a label has "Rs." in SRate and the price in ItemName. Without it SRate
    // holds the price and ItemName the product's title, as in the last row below.
    const QString panadol = QStringLiteral("Rs.|5.00/-|100000000001");
    QTest::newRow("five labels of one product") << "Chk_ViewRate,dbc_Product=1,txt_Counter=5" << QStringList(5, panadol);
    QTest::newRow("count read from its digits") << "Chk_ViewRate,dbc_Product=1,txt_Counter=  3 labels" << QStringList(3, panadol);
    QTest::newRow("count 0: one label") << "Chk_ViewRate,dbc_Product=1,txt_Counter=0" << QStringList{panadol};
    QTest::newRow("count without a number") << "Chk_ViewRate,dbc_Product=1,txt_Counter=abc" << QStringList{panadol};
    QTest::newRow("no product: one each, count ignored") << "Chk_ViewRate,txt_Counter=5"
                                                         << QStringList{panadol, "Rs.|8.00/-|100000000002", "Rs.|2.50/-|100000000003",
                                                                        "Rs.|6.00/-|100000000004"};
    QTest::newRow("without the rate") << "dbc_Product=2,txt_Counter=2" << QStringList(2, QStringLiteral("8.00|BRUFEN|100000000002"));
}

void tst_ProductReports::labels()
{
    QFETCH(QString, criteria);
    QTEST(rowsOf(S::productLabels(chosen(criteria)), {"SRate", "ItemName", "ItemCode"}), "rows");
}

void tst_ProductReports::everyStyleBuildsItsTemplate_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");
    // The range starts with a blank of its own, so after "Group : AAA MEDICINES, " two blanks
    // stand in the expected caption. Both belong to the text compared.
    const QString range = QStringLiteral(" From :01-Dec-2026 To 15-Dec-2026");
    QTest::newRow("purchase analysis") << 0 << "Chk_Analys,dbc_Group=M" << "rpt_PurchaseAnalysisReport"
                                       << "Product Wise Purchase Analysis Report" << 2 << "Group : AAA MEDICINES, " + range;
    QTest::newRow("expiry stock") << 0 << "Cbo_Type=Available Stock" << "rpt_ProductCBR3" << "Product Wise Expiry Stock Report" << 3 << range;
    QTest::newRow("style A") << 1 << "style=Style A,dbc_Group=M" << "rpt_ProductsInfo2" << "Products Information Report" << 4
                             << "Group : AAA MEDICINES";
    QTest::newRow("style B") << 1 << "style=Style B" << "rpt_ProductsInfo3" << "Products Information Report" << 4 << "";
    QTest::newRow("style C") << 1 << "style=Style C,dbc_Product=1" << "rpt_ProductsInfo" << "Products Information Report" << 1
                             << "Product Name : PANADOL";
    QTest::newRow("style D, a strip") << 1 << "style=Style D,Chk_ViewRate,dbc_Product=1,txt_Counter=24" << "rpt_BarCode"
                                      << "Products Information Report" << 24 << "";
}

void tst_ProductReports::everyStyleBuildsItsTemplate()
{
    QFETCH(int, window);
    QFETCH(QString, criteria);
    // Picks the window by its place in ProductReports::all(): 0 has the purchase analysis and the
    // expiry stock, 1 the products information. Changing the order of that list breaks the data
    // rows.
    const ReportWindowDeclaration &d = *ProductReports::all().at(window);
    QString style;
    // The style is taken out of the text before chosen() sees it, as it would otherwise be stored
    // as the value of a box named "style". The pattern removes the comma behind it as well.
    for (const QString &part : criteria.split(u','))
        if (part.startsWith(QLatin1String("style="))) style = part.mid(6);
    criteria.remove(QRegularExpression(QStringLiteral("style=[^,]*,?")));
    ReportCriteria c = chosen(criteria);
    c.style = style;
    // The products information is run without session or dates, and its expected captions hold no
    // range.
    if (window == 1) {
        c.sessionID.reset();
        c.from = c.to = QDate();
    }
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    QVERIFY(r);
    QTEST(r->name(), "report");
    QTEST(r->title(), "title");
    QTEST(r->rowCount(), "rows");
    // The labels use formula 2 for the company's name, so the caption column is not compared for
    // them.
    if (style == QLatin1String("Style D")) {
        QCOMPARE(r->formula(1).toInt(), 3);
        QCOMPARE(r->formula(2).toString(), c.companyName);
    } else {
        QTEST(r->formula(2).toString(), "caption");
    }

    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    // The tag "style D, a strip" becomes "style_D_a_strip". The backend's name ends the file name,
    // so runs on the two databases do not overwrite each other's pages.
    const QString file = dir + QStringLiteral("/%1-%2-%3.pdf").arg(d.windowName, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u','),
                                                                   TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
}

QTEST_MAIN(tst_ProductReports)
#include "tst_ProductReports.moc"
