// The purchases and sales summary's "Summary Report 2" on the party
// reports' books with a few days of bills: the parties' cash day by day
// (paid out in the sales view), the sales (purchase) and expense account
// totals, the parties' unpaid amounts with the discount account, the two
// sub-reports swapping with the view, the decimals and the criteria line.

#include "PartyBooks.h"
#include "ReportFixtures.h"

#include "platform/report/ReportFactory.h"
#include "reports/DailySummaryReports.h"
#include "reports/ReportRunner.h"

#include <QSqlQuery>
#include <QTest>

using namespace PartyBooks;

namespace {

// Needs open books: initTestCase() makes them before the first helper is called.
DbConnection &db() { return *DbConnection::current(); }

// Writes one bill head without lines. The amounts must be exactly five, in the order total,
// expense, gross, discount, cash, because they fill the last five placeholders by position.
void bill(const QString &type, const QDate &date, qint64 account, const QStringList &amounts, int session = 1)
{
    // Counts on across calls, so each bill gets its own number, the first one 101.
    static int number = 100;
    QVariantList values{date, ++number, session, partyID(account), type};
    // An empty text is stored as null and "0" as zero, so the statements meet both.
    for (const QString &a : amounts) values << (a.isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : Money::parse(a).toVariant());
    db().exec(QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, TotalAmount,"
                             " Expense, GrossAmount, SpecialDiscount, CashReceived) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
              values);
}

// Inserts without looking first, so the number must be new to the books. Type and parent are the
// same for every account made here, PURCHASES included.
void account(qint64 number, const QString &title)
{
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (?, ?, 'REVENUES', 'Detail', 400000, 3)"),
              {number, title});
}

// The rows of a statement as "title amount".
QStringList rowsOf(const BoundStatement &s)
{
    // Reads the first two columns by position, title and amount, and keeps the statement's own
    // order, which the comparisons rely on.
    QSqlQuery q = db().exec(s.sql, s.params);
    QStringList out;
    while (q.next()) out << q.value(0).toString() + u' ' + Money::fromVariant(q.value(1)).toString(2);
    return out;
}

// The sales view is the absence of the purchase key, not a false value. The default range covers
// 15 and 16 December, the two days on which the bills of the first session fall.
ReportCriteria criteria(bool purchaseView, const QDate &to = {2026, 12, 16})
{
    ReportCriteria c = PartyBooks::criteria(1, {2026, 12, 15}, to);
    c.style = QStringLiteral("Summary Report 2");
    if (purchaseView) c.values.insert(QStringLiteral("chK_Purchase"), true);
    return c;
}

} // namespace

// The books are filled once and shared by all tests, which holds only as long as the tests just
// read them.
class tst_DailySummaryReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ReportFixtures::useBuildLibrary();
        m_books = PartyBooks::fresh();
        account(419001, QStringLiteral("SALES"));
        account(419002, QStringLiteral("SALES DISCOUNT"));
        account(519003, QStringLiteral("PURCHASES"));
        // No sales expense account; the purchase expense account is TEA.
        if (!db().exists(QStringLiteral("SELECT 1 FROM gen_AppConfig"))) db().exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash) VALUES (110001)"));
        // The UPDATE has no WHERE and needs a row to work on, hence the insert before it. The
        // sales expense account 0 is why the 20 of expense on Ahmed's first bill shows up in no
        // account row.
        db().exec(QStringLiteral("UPDATE gen_AppConfig SET SalesAccount = 419001, SalesExpenseAccount = 0, SalesDiscountAccount = 419002,"
                                 " PurchaseAccount = 519003, PurchaseExpenseAccount = 510002, PurchaseDiscountAccount = 999999"));
        //                                                 total    expense gross    discount cash
        bill(QStringLiteral("SALES"), {2026, 12, 15}, Ahmed, {"1000", "20", "1020", "20", "600.50"});
        // The nulls must count as zero: Ahmed owes 1020 - 20 - 600.50 = 399.50 on the first bill
        // and the full 500 here, together 899.50.
        bill(QStringLiteral("SALES"), {2026, 12, 15}, Ahmed, {"500", "", "500", "", ""});
        // Paid in full, so Bilal has a cash row but none among the unpaid amounts. Chaudhry's
        // bill, with no cash, is the opposite case.
        bill(QStringLiteral("SALES"), {2026, 12, 15}, Bilal, {"300", "0", "300", "0", "300"});
        bill(QStringLiteral("SALES"), {2026, 12, 16}, Chaudhry, {"200.25", "0", "200.25", "0", "0"});
        // A second day for Ahmed: his cash must stay in two rows, one for each day.
        bill(QStringLiteral("SALES"), {2026, 12, 16}, Ahmed, {"100", "0", "100", "0", "100"});
        bill(QStringLiteral("PURCHASE"), {2026, 12, 15}, Zafar, {"2000", "50", "2050", "50", "1000"});
        // Lies in the second session and outside the dates, so it counts only when both limits are
        // lifted.
        bill(QStringLiteral("SALES"), {2027, 1, 10}, Ahmed, {"70", "0", "70", "0", "70"}, secondSession());
    }
    void cleanupTestCase() { m_books.reset(); }

    void dataSets_data();
    void dataSets();
    void subreportsFollowTheView();
    void captionAndTitle();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_DailySummaryReports::dataSets_data()
{
    // SALES 2100.25 adds up the total column, 1000 + 500 + 300 + 200.25 + 100, not the gross. Cash
    // is negative in the sales view and positive for purchases.
    QTest::addColumn<bool>("purchaseView");
    QTest::addColumn<QStringList>("cash");
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QStringList>("credits");
    QTest::newRow("sales") << false << QStringList{"AHMED TRADERS -600.50", "BILAL STORE -300.00", "AHMED TRADERS -100.00"}
                           << QStringList{"SALES 2100.25"}
                           << QStringList{"AHMED TRADERS 899.50", "CHAUDHRY MEDICOS 200.25", "SALES DISCOUNT 20.00"};
    // The purchase discount account is not in the chart: no row for it.
    QTest::newRow("purchases") << true << QStringList{"ZAFAR PHARMA 1000.00"} << QStringList{"PURCHASES 2000.00", "TEA AND REFRESHMENT 50.00"}
                               << QStringList{"ZAFAR PHARMA 1000.00"};
}

void tst_DailySummaryReports::dataSets()
{
    QFETCH(bool, purchaseView);
    QFETCH(QStringList, cash);
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, credits);
    const ReportCriteria c = criteria(purchaseView);
    // Taken by position: Summary Report 2 has to remain the last style of the window.
    const ReportStyle &style = DailySummaryReports::purchasesAndSales().styles.last();
    QCOMPARE(rowsOf(style.statement(c)), cash);
    // The sub-reports trade places with the view. Index 0 holds the account totals for purchases
    // and the party credits for sales, so a and p are fetched from opposite ends.
    const BoundStatement a = purchaseView ? style.subreports.at(0).statement(c) : style.subreports.at(1).statement(c);
    const BoundStatement p = purchaseView ? style.subreports.at(1).statement(c) : style.subreports.at(0).statement(c);
    QCOMPARE(rowsOf(a), accounts);
    QCOMPARE(rowsOf(p), credits);

    // No session and no dates: every session's documents.
    ReportCriteria all = c;
    all.sessionID.reset();
    all.from = all.to = QDate();
    // Lifting the limits adds one cash row in the sales view, the bill of January, and none in the
    // purchase view.
    QCOMPARE(rowsOf(style.statement(all)).size(), cash.size() + (purchaseView ? 0 : 1));
}

void tst_DailySummaryReports::subreportsFollowTheView()
{
    for (bool purchaseView : {false, true}) {
        ReportCriteria c = criteria(purchaseView);
        c.decimals = 2;
        ReportPtr r;
        // r is declared outside the macro so that the report built inside it can be used in the
        // checks below.
        RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(), DailySummaryReports::purchasesAndSales(), c));
        QVERIFY(r);
        QCOMPARE(r->name(), QStringLiteral("rpt_VariZivovReport"));
        // Two decimals are asked for, and the setting must reach the main report as well as both
        // sub-reports, each of which has its own formula for it.
        QCOMPARE(r->formula(4).toString(), QStringLiteral("2"));
        const ReportObject *first = r->openSubreport(QStringLiteral("Sub_Income.rpt - 01"));
        const ReportObject *second = r->openSubreport(QStringLiteral("Sub_Income.rpt"));
        // Both pointers are tested before they are used; a sub-report name that is not found ends
        // the test here.
        QVERIFY(first && second);
        QCOMPARE(first->formula(1).toString(), QStringLiteral("2"));
        QCOMPARE(second->formula(1).toString(), QStringLiteral("2"));
        // The sales view gives the party credits to "- 01"; the purchase view the account totals.
        QCOMPARE(first->rowCount(), purchaseView ? 2 : 3);
        // One row either way, but not the same one: Zafar's unpaid amount for purchases, the SALES
        // total for sales.
        QCOMPARE(second->rowCount(), purchaseView ? 1 : 1);
        QCOMPARE(r->title(), purchaseView ? QStringLiteral("Purchases Summary Report") : QStringLiteral("Sales Summary Report"));
    }
}

void tst_DailySummaryReports::captionAndTitle()
{
    // From and To are the same day, which turns the range into "As On Date".
    ReportCriteria c = criteria(false, {2026, 12, 15});
    c.businessUnitID = 1;
    c.businessUnitTitle = QStringLiteral("MAIN BRANCH");
    QCOMPARE(ReportRunner::prepare(DailySummaryReports::purchasesAndSales(), c).caption,
             QStringLiteral("Session : 2026, B-Unit : MAIN BRANCH,  As On Date : 15-Dec-2026"));
    c.sessionID.reset();
    // The unit's title stays set, yet the expected caption has no unit part: the ID decides
    // whether it is printed.
    c.businessUnitID.reset();
    c.to = QDate(2026, 12, 31);
    QCOMPARE(ReportRunner::prepare(DailySummaryReports::purchasesAndSales(), c).caption,
             QStringLiteral(" From :15-Dec-2026 To 31-Dec-2026"));
    // The second argument asks for the unit wording of the title.
    QCOMPARE(DailySummaryReports::titleOf(QStringLiteral("Discount Report B"), true), QStringLiteral("Unit Sales Discount Detail Report"));
}

QTEST_MAIN(tst_DailySummaryReports)
#include "tst_DailySummaryReports.moc"
