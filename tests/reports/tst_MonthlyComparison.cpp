// The monthly comparison of a group's accounts and the month grid beneath
// it, on the ledger statements' books (LedgerBooks.h) with a few more
// expenses: the months a style covers, their order, their names, a leap
// year's February, and an entity whose accounts add up.

#include "LedgerBooks.h"
#include "QueryPlan.h"
#include "ReportFixtures.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "reports/LedgerReports.h"
#include "reports/LedgerStatements.h"
#include "reports/MonthlyComparisonGrid.h"
#include "reports/ReportRunner.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace LedgerBooks;
namespace S = LedgerStatements;

namespace {

// "title|MonthNo|MonthName|[DrorCr|]Amount" per row.
QStringList rows(const BoundStatement &s)
{
    QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
    QStringList out;
    const bool sides = q.record().indexOf(QStringLiteral("DrorCr")) >= 0;
    while (q.next()) {
        QStringList cells{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        if (sides) cells << q.value(4).toString();
        cells << Money::fromVariant(q.value(sides ? 5 : 4)).toString(0);
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

class tst_MonthlyComparison : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = LedgerBooks::fresh();
        // Rent of the last quarter of 2026, and of a leap year's 29 February.
        voucher(QStringLiteral("CP-7"), QDate(2026, 10, 5), {QStringLiteral("510001 Dr 10"), QStringLiteral("110001 Cr 10")}, 1, 1);
        voucher(QStringLiteral("CP-8"), QDate(2026, 11, 5), {QStringLiteral("510001 Dr 11"), QStringLiteral("110001 Cr 11")}, 1, 1);
        voucher(QStringLiteral("CP-9"), QDate(2026, 12, 5), {QStringLiteral("510001 Dr 12"), QStringLiteral("110001 Cr 12")}, 1, 1);
        voucher(QStringLiteral("CP-3"), QDate(2028, 2, 29), {QStringLiteral("510001 Dr 77"), QStringLiteral("110001 Cr 77")}, 1, 2);
    }
    void cleanup() { m_books.reset(); }

    void styles_data();
    void styles();
    void gridAddsAnEntitysAccounts();
    void yearGridLeavesOutAMonthEmptiedAgain();
    void showNeedsAGroup();
    void groupDaysReadFromTheKeptTotals();
    void styleAHandsItsFirstDaysOverBeforeTheLast();
    void groupDaysAsTheLinesGiveThem();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_MonthlyComparison::styles_data()
{
    QTest::addColumn<int>("style");   // 0 A, 1 B, 2 C, 3 D
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");
    // The net movement per voucher date, account by account as the form
    // prints them, each account's months in date order: October to December
    // before the next January.
    QTest::newRow("A, months by date") << 0 << QDate(2026, 9, 1) << QDate(2027, 2, 28)
                                       << QStringList{"RENT|2026 - 10|10. October|10", "RENT|2026 - 11|11. November|11",
                                                      "RENT|2026 - 12|12. December|12", "RENT|2027 - 2|2. February|400",
                                                      "SALARIES|2027 - 1|1. January|300"};
    QTest::newRow("B, credits negated") << 1 << QDate(2027, 1, 1) << QDate(2027, 2, 28)
                                        << QStringList{"RENT|Feb - 2027|2. February|Debit|400", "RENT|Feb - 2027|2. February|Credit|0",
                                                       "SALARIES|Jan - 2027|1. January|Debit|300", "SALARIES|Jan - 2027|1. January|Credit|0"};
    // C: the months from From to To, every account of the group in each,
    // by the account's number.
    QTest::newRow("C, January to February")
        << 2 << QDate(2027, 1, 1) << QDate(2027, 2, 28)
        << QStringList{"RENT|1|Jan-2027|0", "RENT|2|Feb-2027|400", "SALARIES|1|Jan-2027|300", "SALARIES|2|Feb-2027|0",
                       "PRINTING|1|Jan-2027|0", "PRINTING|2|Feb-2027|0"};
    QTest::newRow("C, one month") << 2 << QDate(2027, 2, 10) << QDate(2027, 2, 20)
                                  << QStringList{"RENT|2|Feb-2027|400", "SALARIES|2|Feb-2027|0", "PRINTING|2|Feb-2027|0"};
    QTest::newRow("C, into the next year")
        << 2 << QDate(2026, 12, 1) << QDate(2027, 1, 31)
        << QStringList{"RENT|12|Dec-2026|12", "RENT|13|Jan-2027|0", "SALARIES|12|Dec-2026|0", "SALARIES|13|Jan-2027|300",
                       "PRINTING|12|Dec-2026|0", "PRINTING|13|Jan-2027|0"};
    QTest::newRow("C, To before From") << 2 << QDate(2027, 2, 1) << QDate(2027, 1, 1)
                                       << QStringList{"RENT|2|Feb-2027|400", "SALARIES|2|Feb-2027|0", "PRINTING|2|Feb-2027|0"};
    // D: the year of From, the accounts with lines in the month only.
    QTest::newRow("D, the year") << 3 << QDate(2027, 2, 1) << QDate(2027, 2, 28)
                                 << QStringList{"RENT|2|02. February|Debit|400", "RENT|2|02. February|Credit|0",
                                                "SALARIES|1|01. January|Debit|300", "SALARIES|1|01. January|Credit|0"};
    QTest::newRow("D, leap year") << 3 << QDate(2028, 1, 1) << QDate(2028, 1, 1)
                                  << QStringList{"RENT|2|02. February|Debit|77", "RENT|2|02. February|Credit|0"};
}

void tst_MonthlyComparison::styles()
{
    QFETCH(int, style);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    ReportCriteria c = criteria();
    c.sessionID.reset();
    c.from = from;
    c.to = to;
    c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
    const ReportStatementFn statements[] = {S::comparisonByDate, S::comparisonByDateAndSide, S::comparisonGrid, S::comparisonYearGrid};
    QCOMPARE(rows(statements[style](c)), expected);
    // The report takes the rows as they come.
    c.style = LedgerReports::monthlyComparison().styles.at(style).text;
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), LedgerReports::monthlyComparison(), c);
    QVERIFY(r);
    QCOMPARE(r->rowCount(), expected.size());
}

void tst_MonthlyComparison::gridAddsAnEntitysAccounts()
{
    // One entity standing on two accounts (a party with a second ledger account).
    MonthlyComparisonGrid g;
    g.entities = {QStringLiteral("SELECT AccountNo, 1 AS EntityKey, 'OFFICE' AS EntityTitle FROM Accounts WHERE AccountNo IN (?, ?)"),
                  {qint64(Rent), qint64(Salaries)}};
    g.keyName = QStringLiteral("PartyID");
    g.titleName = QStringLiteral("PartyTitle");
    g.measure = MonthlyComparisonGrid::Debit;
    g.first = QDate(2027, 1, 1);
    g.last = QDate(2027, 3, 31);
    const BoundStatement s = g.statement(m_books->dialect());
    QCOMPARE(rows(s), (QStringList{"OFFICE|1|Jan-2027|300", "OFFICE|2|Feb-2027|400", "OFFICE|3|Mar-2027|0"}));
    QSqlQuery q = m_books->exec(s.sql, s.params);
    QCOMPARE(q.record().fieldName(0).toLower(), QStringLiteral("partyid"));
}

// A voucher taken out again leaves its month with no line: the year grid,
// which lists only the months an account has lines in, does not list it.
void tst_MonthlyComparison::yearGridLeavesOutAMonthEmptiedAgain()
{
    const qint64 id = voucher(QStringLiteral("CP-4"), QDate(2028, 3, 10), {QStringLiteral("510003 Dr 55"), QStringLiteral("110001 Cr 55")}, 1, 2);
    m_books->exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {id});
    m_books->exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {id});
    ReportCriteria c = criteria();
    c.sessionID.reset();
    c.from = QDate(2028, 1, 1);
    c.to = QDate(2028, 1, 1);
    c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
    QCOMPARE(rows(S::comparisonYearGrid(c)), (QStringList{"RENT|2|02. February|Debit|77", "RENT|2|02. February|Credit|0"}));
}

void tst_MonthlyComparison::showNeedsAGroup()
{
    QCOMPARE(LedgerReports::monthlyComparison().required, QLatin1String(S::kComparisonGroup));
    // The caption names each chosen box in the window's order.
    ReportCriteria c = criteria(QStringLiteral("Style C"));
    c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
    c.shown.insert(QLatin1String(S::kComparisonGroup), QStringLiteral("OPERATING EXPENSES"));
    c.values.insert(QStringLiteral("dbc_AccountTitle"), qint64(Rent));
    c.shown.insert(QStringLiteral("dbc_AccountTitle"), QStringLiteral("RENT"));
    QCOMPARE(ReportRunner::prepare(LedgerReports::monthlyComparison(), c).caption,
             QStringLiteral("Session : 2027, Group : OPERATING EXPENSES, A/c # : RENT,  From :01-Feb-2027 To 28-Feb-2027"));
}

// Styles A and B read the days the books keep of the group's accounts,
// never a voucher line: a year of a group of 200 accounts is some 56,000
// kept days where its vouchers are 600,000 lines.
void tst_MonthlyComparison::groupDaysReadFromTheKeptTotals()
{
    ReportCriteria c = criteria();
    c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
    for (const ReportStatementFn &statement : {ReportStatementFn(S::comparisonByDate), ReportStatementFn(S::comparisonByDateAndSide)}) {
        const BoundStatement s = statement(c);
        QString plan;
        RB_VERIFY_NO_THROW(plan = QueryPlan::of(*m_books, s.sql, s.params));
        QVERIFY2(!plan.contains(QLatin1String("voucherdetails"), Qt::CaseInsensitive), qPrintable(plan));
        QVERIFY2(plan.contains(QLatin1String("accountdaytotals"), Qt::CaseInsensitive), qPrintable(plan));
    }
}

// Style A lists the days in the order they are summed, account by account:
// the first account's days reach the first page while the rest of a group
// of 200 accounts (56,000 days a year) is still read, never after a sort of
// them all. SQLite reads them from the index of the kept days in that order;
// PostgreSQL, when it sums them in order, sorts nothing after the sums.
void tst_MonthlyComparison::styleAHandsItsFirstDaysOverBeforeTheLast()
{
    ReportCriteria c = criteria();
    c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
    const BoundStatement s = S::comparisonByDate(c);
    QString plan;
    if (TestDb::isPostgres()) {
        TransactionGuard t(*m_books);
        m_books->exec(QStringLiteral("SET LOCAL enable_hashagg = off"));
        RB_VERIFY_NO_THROW(plan = QueryPlan::of(*m_books, s.sql, s.params));
        t.rollback();
        QVERIFY2(plan.simplified().startsWith(QLatin1String(R"([ { "Plan": { "Node Type": "Aggregate")")), qPrintable(plan));
    } else {
        RB_VERIFY_NO_THROW(plan = QueryPlan::of(*m_books, s.sql, s.params));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
        QVERIFY2(plan.contains(QLatin1String("USING COVERING INDEX ix_AccountDayTotals_AccountSums")), qPrintable(plan));
    }
}

namespace {

// Styles A and B as they were read from the voucher lines themselves,
// amounts to four places: what the kept days must give again.
QStringList fromTheLines(const ReportCriteria &c, bool sides)
{
    QString sql = QStringLiteral("SELECT w.AccountNo, w.VoucherDate, COALESCE(SUM(w.Debit), 0), COALESCE(SUM(w.Credit), 0)"
                                 " FROM vw_VoucherDetailsWithOpening w WHERE w.AccountNo IN"
                                 " (SELECT AccountNo FROM Accounts WHERE AccountNature = 'Detail' AND ParentAccount = ?)");
    QVariantList params{c.value(QLatin1String(S::kComparisonGroup))};
    if (c.has(QStringLiteral("dbc_AccountTitle"))) {
        sql += QStringLiteral(" AND w.AccountNo = ?");
        params << c.value(QStringLiteral("dbc_AccountTitle"));
    }
    if (c.sessionID) {
        sql += QStringLiteral(" AND w.SessionID = ?");
        params << *c.sessionID;
    }
    if (c.businessUnitID) {
        sql += QStringLiteral(" AND w.BusinessUnitID = ?");
        params << *c.businessUnitID;
    }
    sql += QStringLiteral(" AND w.VoucherDate BETWEEN ? AND ? GROUP BY w.AccountNo, w.VoucherDate ORDER BY w.AccountNo, w.VoucherDate");
    params << c.from << c.to;
    QSqlQuery q = DbConnection::current()->exec(sql, params);
    QStringList out;
    while (q.next()) {
        const QDate day = q.value(1).toDate();
        const QString head = QStringLiteral("%1|%2-%3").arg(q.value(0).toLongLong()).arg(day.year()).arg(day.month());
        const Money debit = Money::fromVariant(q.value(2)), credit = Money::fromVariant(q.value(3));
        if (sides) out << head + QStringLiteral("|Debit|") + debit.toString(4) << head + QStringLiteral("|Credit|") + (-credit).toString(4);
        else out << head + u'|' + (debit - credit).toString(4);
    }
    return out;
}

QStringList fromTheDays(const BoundStatement &s)
{
    QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
    const bool sides = q.record().indexOf(QStringLiteral("DrorCr")) >= 0;
    QStringList out;
    while (q.next()) {
        // "2027 - 2" in style A, "Feb - 2027" with "2. February" in B.
        const QString month = q.value(3).toString().section(u'.', 0, 0);
        const QString year = sides ? q.value(2).toString().section(QStringLiteral(" - "), 1) : q.value(2).toString().section(QStringLiteral(" - "), 0, 0);
        QString row = QStringLiteral("%1|%2-%3").arg(q.value(0).toLongLong()).arg(year, month);
        if (sides) row += u'|' + q.value(4).toString();
        out << row + u'|' + Money::fromVariant(q.value(sides ? 5 : 4)).toString(4);
    }
    return out;
}

} // namespace

// Over books of vouchers drawn at random (two sessions, two units, several
// lines of one account on a day, amounts to four places, vouchers taken out
// again and re-dated), styles A and B give, row for row, the sums of the
// voucher lines themselves, whatever session, unit or account is chosen.
void tst_MonthlyComparison::groupDaysAsTheLinesGiveThem()
{
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                    : quint32(QDateTime::currentMSecsSinceEpoch() % 1000000);
    qInfo("seed %u (RB_TEST_SEED repeats it)", seed);
    QRandomGenerator random(seed);
    const qint64 accounts[] = {Rent, Salaries, Printing, Misc, Cash, Hbl};
    const QDate start(2026, 1, 1);
    QList<qint64> made;
    for (int v = 0; v < 300; ++v) {
        const QDate day = start.addDays(int(random.bounded(2 * 365)));
        QStringList lines;
        qint64 total = 0;
        for (int k = int(random.bounded(1, 4)); k > 0; --k) {
            const qint64 units = random.bounded(1, 5000000);
            total += units;
            lines << QStringLiteral("%1 Dr %2.%3").arg(accounts[random.bounded(6)]).arg(units / 10000).arg(units % 10000, 4, 10, QLatin1Char('0'));
        }
        lines << QStringLiteral("%1 Cr %2.%3").arg(accounts[random.bounded(6)]).arg(total / 10000).arg(total % 10000, 4, 10, QLatin1Char('0'));
        made << voucher(QStringLiteral("JV-%1").arg(100 + v), day, lines, int(random.bounded(1, 3)), day.year() == 2026 ? 1 : 2);
    }
    // Some taken out again, some moved to another day.
    for (int k = 0; k < 30; ++k) {
        const qint64 id = made.at(int(random.bounded(made.size())));
        if (k % 2) {
            RB_VERIFY_NO_THROW(m_books->exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {id}));
        } else {
            RB_VERIFY_NO_THROW(m_books->exec(QStringLiteral("UPDATE Voucher SET VoucherDate = ? WHERE VoucherID = ?"),
                                             {start.addDays(int(random.bounded(365))), id}));
        }
    }
    struct Choice
    {
        const char *name;
        std::optional<int> session, unit;
        qint64 account;
    };
    const Choice choices[] = {{"every session", {}, {}, 0}, {"2026", 1, {}, 0}, {"2027, the branch", 2, kCityBranch, 0},
                              {"rent alone", {}, 1, qint64(Rent)}};
    for (const Choice &choice : choices) {
        ReportCriteria c = criteria();
        c.sessionID = choice.session;
        c.businessUnitID = choice.unit;
        c.from = start.addDays(int(random.bounded(200)));
        // Every period reaches into the second session.
        c.to = c.from.addDays(int(random.bounded(400, 600)));
        c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
        if (choice.account) c.values.insert(QStringLiteral("dbc_AccountTitle"), choice.account);
        QCOMPARE(fromTheDays(S::comparisonByDate(c)), fromTheLines(c, false));
        QCOMPARE(fromTheDays(S::comparisonByDateAndSide(c)), fromTheLines(c, true));
        if (choice.account == 0) QVERIFY2(!fromTheLines(c, false).isEmpty(), choice.name);
    }
}

QTEST_MAIN(tst_MonthlyComparison)
#include "tst_MonthlyComparison.moc"
