// The day-end styles of the purchases and sales summary window on the stock
// reports' books and two days of their own (28 and 29 December 2026): sales
// per group from the lines (null rates, level "U", a unit's categories) and
// from the daily summary, the special discounts per day and per invoice,
// and the daily cash on the fixed accounts; each style built and printed.

#include "StockBooks.h"
#include "ReportFixtures.h"

#include "core/Money.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "reports/DailySalesReports.h"
#include "reports/DailySalesStatements.h"
#include "reports/DailySummaryReports.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace StockBooks;
namespace S = DailySalesStatements;

namespace {

// Dereferenced without a null test, so the helpers below may run only while books are open: init()
// opens them before each data row.
DbConnection &db() { return *DbConnection::current(); }

// The criteria run from kFirst to kSecond by default; the summary row dated kFirst minus one day
// lies just outside that range.
const QDate kFirst(2026, 12, 28), kSecond(2026, 12, 29);

// Every row as "a|b|c", money to two places, null as "-".
QStringList rowsOf(const BoundStatement &s, QStringList *names = nullptr)
{
    // The column names are read from the record before the first next(), so a statement that finds
    // no rows still reports its columns. They are lower-cased so that the comparison does not hang
    // on the case a database returns.
    QSqlQuery q = db().exec(s.sql, s.params);
    if (names)
        for (int i = 0; i < q.record().count(); ++i) *names << q.record().fieldName(i).toLower();
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // Where the value's type does not settle the form, the column name does. Without the
            // accountno and monthno case, 786 and 2011 would print as 786.00 and 2011.00. A title,
            // name or date column that begins with an ISO date keeps only those ten characters;
            // "28-Dec-2026" is not ISO and stays whole.
            const QString name = q.record().fieldName(i).toLower();
            // Null has to be tested first: a null amount passed on to Money could no longer be
            // told from a stored zero, and a null title would look like an empty one.
            if (v.isNull()) row << QStringLiteral("-");
            else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) row << v.toDate().toString(Qt::ISODate);
            else if (name == QLatin1String("accountno") || name == QLatin1String("monthno")) row << QString::number(v.toLongLong());
            else if (name.endsWith(QLatin1String("title")) || name.endsWith(QLatin1String("name")) || name.endsWith(QLatin1String("date")))
                row << (QDate::fromString(v.toString().left(10), Qt::ISODate).isValid() ? v.toString().left(10) : v.toString());
            else row << Money::fromVariant(v).toString(2);
        }
        out << row.join(u'|');
    }
    return out;
}

// Stores a bill head and returns its key, which line() needs. The discount, reference and customer
// are variants so that a row can hold null; second uses this for its customer name.
qint64 sale(const QDate &date, const QString &type, const QVariant &discount, const QVariant &armyNo, const QVariant &customer, int unit = 1)
{
    // The empty list creates the document without lines, as line() adds them with rates of their
    // own. The UPDATE then fills the head columns that this call does not pass.
    const qint64 id = document(type, date, {});
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET SpecialDiscount = ?, ArmyNo = ?, CustomerName = ?, BusinessUnitID = ? WHERE SalesID = ?"),
              {discount, armyNo, customer, unit, id});
    return id;
}

// Adds one line to a bill. UnitRate is 4 on every line while quantity, amount and both rates are
// free, so a line may disagree with its own amount: 5 pieces stored at 20 with a discount rate of
// 3.50 are expected in the report as 17.50.
void line(qint64 sale, qint64 product, const char *quantity, const char *amount, const QVariant &discRate, const QVariant &costRate,
          const char *rateChoice = "C")
{
    // Quantity and amount go through Money::parse from text, so values such as 30.75 do not pass
    // through a double on the way in. The two rates are bound as given, null included.
    db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, DiscRate, CostRate, RateChoice)"
                             " VALUES (?, ?, ?, 4, ?, ?, ?, ?)"),
              {sale, product, Money::parse(QLatin1String(quantity)).toVariant(), Money::parse(QLatin1String(amount)).toVariant(), discRate,
               costRate, QString::fromLatin1(rateChoice)});
}

void account(qint64 no, const char *title)
{
    // An account number already in the books is left alone, title and all, so the call can be
    // repeated and does not depend on what fresh books contain.
    if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?"), {no}).toInt() > 0) return;
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (?, ?, 'EXPENSES', 'Detail', 0, 3)"),
              {no, QString::fromLatin1(title)});
}

// 28-Dec: two sales invoices and a pending bill; 29-Dec: one more sale of
// another unit. A second group of one product beside the medicines.
void dayEndBooks()
{
    // Group, category and product are written in this order because each needs the key of the one
    // before: the category carries GroupID, and the product is then moved to both.
    const qint64 surgical = db().insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (92, 'SURGICAL', 0)"), {}, QStringLiteral("GroupID"));
    const qint64 dressings = db().insertReturning(
        QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (2, 'DRESSINGS', ?, 0)"),
        {surgical}, QStringLiteral("CategoryID"));
    const qint64 gauze = product(QStringLiteral("200000000001"), QStringLiteral("GAUZE ROLL"), QStringLiteral("6"));
    // Moves the gauze out of the group product() gave it, so that the reports have a second title,
    // SURGICAL by group and DRESSINGS by category.
    db().exec(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ? WHERE ProductID = ?"), {surgical, dressings, gauze});
    // A null that still carries the type Double, for binding to the numeric rate columns.
    const QVariant none(QMetaType(QMetaType::Double));

    // Reference 123456 equals the unitPriceReference set in dayEnd(), so this invoice stays when
    // the discounts are narrowed to that reference.
    const qint64 first = sale(kFirst, QStringLiteral("SALES"), 5.25, QStringLiteral("123456"), QStringLiteral("MAJOR ASLAM"));
    line(first, Panadol, "10", "40", 0, 2.5);
    line(first, Panadol, "5", "20", 3.5, 2.5);      // sold at the discount rate: 5 x 3.50
    line(first, Brufen, "2", "12", none, none);     // no rates kept: the stored amount, no cost
    // Reference 999 differs from the unit-priced one, so "unit" drops this invoice and the day's
    // discount falls from 6.35 to 5.25. The null customer name is what leaves the per-invoice
    // title null.
    const qint64 second = sale(kFirst, QStringLiteral("SALES"), 1.10, QStringLiteral("999"), QVariant(QMetaType(QMetaType::QString)));
    // The only level "U" line of the first day. With the branch's line, level U comes to 16 + 4 =
    // 20.00 in sales and 5 x 2.50 = 12.50 in cost.
    line(second, Panadol, "4", "16", 0, 2.5, "U");
    line(second, gauze, "3", "30.75", 0, 6);
    // Its amounts are large on purpose for the totals: a statement that let PENDING through would
    // add 400 to the sales and 50 to the discount of 28 December.
    const qint64 pending = sale(kFirst, QStringLiteral("PENDING"), 50, QStringLiteral("123456"), QStringLiteral("PENDING PATIENT"));
    line(pending, Panadol, "100", "400", 0, 2.5);
    // The only bill of the second day and the only one of the city branch, so either a unit or a
    // one-day choice can be seen to leave it out.
    const qint64 branch = sale(kSecond, QStringLiteral("SALES"), 0.75, QStringLiteral("123456"), QStringLiteral("CAPT NAEEM"), CashBooks::kCityBranch);
    line(branch, Panadol, "1", "4", 0, 2.5, "U");

    db().exec(QStringLiteral("INSERT INTO data_DailySaleSummary (ProfitDate, GroupID, Sale, Purchase) VALUES (?, ?, 100.25, 60.10)"),
              {kFirst, medicines()});
    // The day before the range, with a null purchase. If the date limit failed, the expected
    // 100.25 would become 105.25.
    db().exec(QStringLiteral("INSERT INTO data_DailySaleSummary (ProfitDate, GroupID, Sale, Purchase) VALUES (?, ?, 5, NULL)"),
              {kFirst.addDays(-1), medicines()});

    // The constants come from the statements, while the vouchers below spell the accounts as
    // 130002, 420001 and 420002. A changed constant must be followed there, or the cash columns
    // stay empty.
    account(S::kCashReceivedAccount, "CASH SALES COUNTER");
    account(S::kADMBillAccount, "ADM BILLS");
    account(S::kPMPurchaseAccount, "PM PURCHASES");
    using CashBooks::voucher;
    // These four vouchers fill the columns of 28 December one by one: 1000.50 received, 250.25
    // ADM, 99.99 PM and 300.00 paid bills.
    voucher(QStringLiteral("CR-50"), kFirst, {QStringLiteral("110001 Dr 1000.50"), QStringLiteral("130002 Cr 1000.50")});
    voucher(QStringLiteral("CP-50"), kFirst, {QStringLiteral("420001 Dr 250.25"), QStringLiteral("110001 Cr 250.25")});
    voucher(QStringLiteral("CP-51"), kFirst, {QStringLiteral("420002 Dr 99.99"), QStringLiteral("110001 Cr 99.99")});
    voucher(QStringLiteral("CP-52"), kFirst, {QStringLiteral("120002 Dr 300"), QStringLiteral("110001 Cr 300")});
    // Not cash of these columns: a party paid by journal, the counter
    // account on the wrong side of the series.
    voucher(QStringLiteral("JV-50"), kFirst, {QStringLiteral("120002 Dr 77"), QStringLiteral("130002 Cr 77")});
    // The cash-received account is debited in a payment voucher. Received must stay at 1000.50,
    // neither raised nor lowered by 12.
    voucher(QStringLiteral("CP-53"), kFirst, {QStringLiteral("130002 Dr 12"), QStringLiteral("110001 Cr 12")});
    // The reverse case: the ADM account is credited in a receipt voucher, and the ADM column must
    // stay at 250.25.
    voucher(QStringLiteral("CR-51"), kFirst, {QStringLiteral("420001 Cr 8"), QStringLiteral("110001 Dr 8")});
    // The second day's only voucher, and of the branch. It yields a row with zeros in the other
    // three columns, and choosing the main unit removes that whole row.
    voucher(QStringLiteral("CP-54"), kSecond, {QStringLiteral("120002 Dr 40.40"), QStringLiteral("110001 Cr 40.40")}, CashBooks::kCityBranch);
}

// Turns a comma-separated list of words into criteria. Their order does not matter, but a word
// must match exactly: an unknown one, or one with a blank after the comma, is ignored silently and
// leaves the defaults in force.
ReportCriteria dayEnd(const QString &chosen)
{
    // The shared stock criteria bring preset values and shown texts, which are cleared so that
    // only the words of the data row choose.
    ReportCriteria c = criteria(QString(), kFirst, kSecond, false);
    c.values.clear();
    c.shown.clear();
    c.sessionID = 1;
    c.unitPriceReference = QStringLiteral("123456");
    c.salesFromDocumentLines = true;
    // Skipping empty parts lets "" stand for the defaults: both days, session 1, no unit box, and
    // sales taken from the document lines.
    for (const QString &part : chosen.split(u',', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("unit")) c.values.insert(S::kPurchaseView, true);
        else if (part == QLatin1String("summary")) c.salesFromDocumentLines = false;
        else if (part == QLatin1String("branch")) c.businessUnitID = CashBooks::kCityBranch;
        else if (part == QLatin1String("main")) c.businessUnitID = 1;
        else if (part == QLatin1String("one day")) c.to = kFirst;
        else if (part == QLatin1String("no session")) c.sessionID.reset();
    }
    return c;
}

} // namespace

// QtTest calls init() and cleanup() around every data row, so each row works on newly filled books
// and no row sees what another wrote.
class tst_DailySalesReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        // cleanup() has released the previous connection by now. Without that, the assignment
        // would open the new books while the old connection still existed.
        m_books = StockBooks::fresh();
        dayEndBooks();
    }
    void cleanup() { m_books.reset(); }

    void salesByGroup_data();
    void salesByGroup();
    void discounts_data();
    void discounts();
    void dailyCash_data();
    void dailyCash();
    void everyStyleBuildsItsTemplate_data();
    void everyStyleBuildsItsTemplate();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_DailySalesReports::salesByGroup_data()
{
    // PANADOL's 60.00 is 40 + 16 from the main unit and 4 from the branch, its cost 15 x 2.50 =
    // 37.50. The line at the discount rate stays a row of its own, 5 x 3.50 = 17.50.
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QStringList>("rows");   // title|sale|cost, in any order of the rates
    // Both PANADOL lines at no discount merge (40 + 16 at 2.50 a piece);
    // BRUFEN's line without rates keeps its 12 and costs nothing; the
    // pending bill stays out.
    QTest::newRow("lines") << "" << QStringList{"AAA MEDICINES|12.00|0.00", "AAA MEDICINES|60.00|37.50", "AAA MEDICINES|17.50|12.50",
                                                "SURGICAL|30.75|18.00"};
    QTest::newRow("lines, level U") << "unit" << QStringList{"AAA MEDICINES|20.00|12.50"};
    // With a unit chosen the titles are categories instead of groups. The branch's piece drops
    // out, so 60.00 becomes 56.00 and the cost 14 x 2.50 = 35.00.
    QTest::newRow("lines of a unit, by category") << "main,one day"
                                                  << QStringList{"TABLETS|12.00|0.00", "TABLETS|56.00|35.00", "TABLETS|17.50|12.50",
                                                                 "DRESSINGS|30.75|18.00"};
    // The summary the closing kept: the dates alone choose.
    QTest::newRow("summary") << "summary" << QStringList{"AAA MEDICINES|100.25|60.10"};
    // Ticking the box and choosing the branch must change nothing once the sales come from the
    // daily summary.
    QTest::newRow("summary, box and unit read nothing") << "summary,unit,branch" << QStringList{"AAA MEDICINES|100.25|60.10"};
}

void tst_DailySalesReports::salesByGroup()
{
    QFETCH(QString, criteria);
    QFETCH(QStringList, rows);
    QStringList names;
    QStringList got = rowsOf(S::salesByGroup(dayEnd(criteria)), &names);
    QCOMPARE(names, (QStringList{"grouptitle", "saleamount", "purchaseamount"}));
    // The titles stand in order; rows of one title by their rates.
    QStringList titles;
    // The title order is checked on the rows as they arrived, before the sort below destroys it.
    for (const QString &r : got) titles << r.section(u'|', 0, 0);
    QStringList sortedTitles = titles;
    std::sort(sortedTitles.begin(), sortedTitles.end());
    QCOMPARE(titles, sortedTitles);
    // Both lists are sorted because the order of rows within one title is left open; only their
    // content must agree.
    got.sort();
    rows.sort();
    QCOMPARE(got, rows);
}

void tst_DailySalesReports::discounts_data()
{
    // The first day's 6.35 is 5.25 + 1.10; the pending bill's 50 must not be in it.
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<bool>("perInvoice");
    QTest::addColumn<QStringList>("rows");
    // The day is the line's title, written as the reports write dates.
    QTest::newRow("per day") << "" << false
                             << QStringList{"786|28-Dec-2026|2011|Sales Discount|6.35", "786|29-Dec-2026|2011|Sales Discount|0.75"};
    QTest::newRow("per day, the unit-priced reference") << "unit" << false
                                                        << QStringList{"786|28-Dec-2026|2011|Sales Discount|5.25",
                                                                       "786|29-Dec-2026|2011|Sales Discount|0.75"};
    QTest::newRow("per day, one unit") << "branch" << false << QStringList{"786|29-Dec-2026|2011|Sales Discount|0.75"};
    // A reference without a customer name prints no title.
    QTest::newRow("per invoice") << "one day" << true
                                 << QStringList{"786|123456 - MAJOR ASLAM|2011|Sales Discount|5.25", "786|-|2011|Sales Discount|1.10"};
    // Both days are in range here, so the two invoices of reference 123456 appear and the one of
    // 999 does not.
    QTest::newRow("per invoice, the unit-priced reference") << "unit" << true
                                                            << QStringList{"786|123456 - MAJOR ASLAM|2011|Sales Discount|5.25",
                                                                           "786|123456 - CAPT NAEEM|2011|Sales Discount|0.75"};
}

void tst_DailySalesReports::discounts()
{
    QFETCH(QString, criteria);
    QFETCH(bool, perInvoice);
    QStringList names;
    const ReportCriteria c = dayEnd(criteria);
    QStringList got = rowsOf(perInvoice ? S::discountByInvoice(c) : S::discountByDay(c), &names);
    QCOMPARE(names, (QStringList{"accountno", "accounttitle", "monthno", "monthname", "amount"}));
    // Compared without sorting, unlike the sales: the order of days and invoices is part of the
    // result.
    QTEST(got, "rows");
}

void tst_DailySalesReports::dailyCash_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QStringList>("rows");   // date|received|ADM|PM|paid bills
    QTest::newRow("two days") << "" << QStringList{"2026-12-28|1000.50|250.25|99.99|300.00", "2026-12-29|0.00|0.00|0.00|40.40"};
    QTest::newRow("the main unit") << "main" << QStringList{"2026-12-28|1000.50|250.25|99.99|300.00"};
    // Without a session the dates alone must find the same vouchers.
    QTest::newRow("one day, no session") << "one day,no session" << QStringList{"2026-12-28|1000.50|250.25|99.99|300.00"};
}

void tst_DailySalesReports::dailyCash()
{
    QFETCH(QString, criteria);
    QStringList names;
    QStringList got = rowsOf(S::dailyCash(dayEnd(criteria)), &names);
    QCOMPARE(names, (QStringList{"voucherdate", "cashreceived", "admbill", "pmpurchase", "paidbills"}));
    QTEST(got, "rows");
}

void tst_DailySalesReports::everyStyleBuildsItsTemplate_data()
{
    // The row counts follow from the data sets above: four rate groups, one level "U" group, two
    // days, two invoices, two cash days.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("rows");
    QTest::newRow("sales A") << "Sales Report A" << "" << "rpt_DailySaleProfitReportA" << "Daily Sales Summary Report" << 4;
    QTest::newRow("sales B, level U") << "Sales Report B" << "unit" << "rpt_DailySaleProfitReport" << "Daily Unit Sales Summary Report" << 1;
    QTest::newRow("discount A") << "Discount Report A" << "" << "rpt_AccountWiseComparisonReport" << "Sales Discount Summary Report" << 2;
    QTest::newRow("discount B, unit") << "Discount Report B" << "unit" << "rpt_AccountWiseComparisonReport"
                                      << "Unit Sales Discount Detail Report" << 2;
    QTest::newRow("cash summary") << "Summary Report 1" << "" << "rpt_SummaryReport" << "Summary Report" << 2;
}

void tst_DailySalesReports::everyStyleBuildsItsTemplate()
{
    QFETCH(QString, style);
    QFETCH(QString, criteria);
    // All five styles belong to this one window declaration; c.style picks the one to build.
    const ReportWindowDeclaration &d = DailySummaryReports::purchasesAndSales();
    ReportCriteria c = dayEnd(criteria);
    c.style = style;
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    QVERIFY(r);
    QTEST(r->name(), "report");
    QTEST(r->title(), "title");
    QTEST(r->rowCount(), "rows");
    const QString caption = r->formula(2).toString();
    QVERIFY2(caption.contains(QLatin1String("28-Dec-2026")), qPrintable(caption));
    // Two booleans are compared, so the check works both ways: the cash summary must name the
    // account in its caption, and the other styles must not.
    QCOMPARE(caption.contains(QLatin1String("130002")), style == QLatin1String("Summary Report 1"));

    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    // The data tag names the page, so "sales B, level U" gives daily-sales_B_level_U. The backend
    // at the end keeps runs on different databases from overwriting each other's pages.
    const QString file = dir + QStringLiteral("/daily-%1-%2.pdf").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u','),
                                                                    TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));
    // Lays the report out once more on its own, so that a layout error is reported with its text.
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
}

// The class has Q_OBJECT inside a .cpp file, so the generated moc source must be included here,
// after the class, or the build lacks its meta-object.
QTEST_MAIN(tst_DailySalesReports)
#include "tst_DailySalesReports.moc"
