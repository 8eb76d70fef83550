// The ledger statements on books small enough to work out by hand (see
// LedgerBooks.h): each account's opening, debits and credits in the trial
// balance, the balance sheet in both styles and the profit and loss, for a
// session, for no session, for one unit, and at the edges of the period.

#include "LedgerBooks.h"
#include "QueryPlan.h"
#include "ReportFixtures.h"

#include "ledger/AccountLookups.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "reports/LedgerOpening.h"
#include "reports/LedgerReports.h"
#include "reports/LedgerStatements.h"
#include "reports/ReportRunner.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace LedgerBooks;
namespace S = LedgerStatements;

namespace {

QString figure(const QVariant &v) { return Money::fromVariant(v).toString(0); }

// "account opening/debit/credit" per row of a statement with the columns
// AccountNo, AccountTitle, OpeningBalance, VoucherCredit, VouchersDebit first.
QStringList figures(const BoundStatement &s)
{
    QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2/%3/%4").arg(q.value(0).toString(), figure(q.value(2)), figure(q.value(4)), figure(q.value(3)));
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

struct Totals
{
    Money opening, debit, credit;
    Money closing() const { return opening + debit - credit; }
};

// Sums of the opening (column 3), credit (4) and debit (5) over the rows
// that pass `keep` (given the row's query).
Totals totals(const BoundStatement &s, const std::function<bool(const QSqlQuery &)> &keep = {})
{
    QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
    Totals t;
    while (q.next()) {
        if (keep && !keep(q)) continue;
        t.opening += Money::fromVariant(q.value(2));
        t.credit += Money::fromVariant(q.value(3));
        t.debit += Money::fromVariant(q.value(4));
    }
    return t;
}

ReportCriteria variant(const QString &name)
{
    ReportCriteria c = criteria();
    c.values.insert(QLatin1String(S::kWithOpening), true);
    c.values.insert(QLatin1String(S::kShowAll), true);
    if (name == QLatin1String("no session")) {
        c.sessionID.reset();
        c.sessionTitle.clear();
    } else if (name == QLatin1String("city branch")) {
        c.businessUnitID = kCityBranch;
        c.businessUnitTitle = QStringLiteral("CITY BRANCH");
    } else if (name == QLatin1String("from after to")) {
        c.to = QDate(2027, 1, 31);
    } else if (name == QLatin1String("opening unticked")) {
        c.values.remove(QLatin1String(S::kWithOpening));
    } else if (name == QLatin1String("first session, mid-year")) {
        c.sessionID = kFirstSession;
        c.sessionTitle = QStringLiteral("2026");
        c.from = QDate(2026, 5, 1);
        c.to = QDate(2026, 12, 31);
    }
    return c;
}

void addVariants()
{
    QTest::addColumn<QString>("variant");
    for (const char *v : {"session", "no session", "city branch", "from after to", "opening unticked", "first session, mid-year"})
        QTest::newRow(v) << QString::fromLatin1(v);
}

} // namespace

class tst_LedgerStatements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init() { m_books = LedgerBooks::fresh(); }
    void cleanup() { m_books.reset(); }

    void trialBalanceByHand_data();
    void trialBalanceByHand();
    void openingAgreesWithTheLedgersBalance();
    void nonZeroFilterCountsTheOpening();
    void anAccountSettledInThePeriodIsPrinted_data();
    void anAccountSettledInThePeriodIsPrinted();
    void fractionsThatCancelAreNothing();
    void balanceSheetBalances_data();
    void balanceSheetBalances();
    void balanceSheetAndProfitLossByHand();
    void subsidiaryTrialBalanceOfOneGroup_data();
    void subsidiaryTrialBalanceOfOneGroup();
    void accountLedgerAgreesWithTheTrialBalance_data();
    void accountLedgerAgreesWithTheTrialBalance();
    void accountLedgerCaptionAndFormulas();
    void vouchersSummaryByKind();
    void vouchersSummaryReadsEachSeriesOfThePeriod();
    void vouchersSummaryAsOnePassGivesIt();
    void captionNamesTheUnitsOpening();
    void everyStyleBuilds();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_LedgerStatements::trialBalanceByHand_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QStringList>("expected");  // account opening/debit/credit
    // Session 2027: its opening (the carried-forward closing of 2026) and
    // its January lines make the opening at 1 February.
    QTest::newRow("session") << "session"
                             << QStringList{"110001 5200/1000/50", "120001 0/0/0", "130001 2000/500/400", "220001 -2000/0/500",
                                            "310001 -4800/0/0", "410001 -700/0/1000", "510001 0/400/0", "510002 300/0/0",
                                            "510003 0/0/0", "520001 0/50/0"};
    // The books as a whole: 2026's opening once, every line before From.
    QTest::newRow("no session") << "no session"
                                << QStringList{"110001 5200/1000/50", "120001 0/0/0", "130001 2000/500/400", "220001 -2000/0/500",
                                               "310001 -1000/0/0", "410001 -5700/0/1000", "510001 1200/400/0", "510002 300/0/0",
                                               "510003 0/0/0", "520001 0/50/0"};
    // The unit's own lines, before From too; the session's opening is of all units.
    QTest::newRow("city branch") << "city branch"
                                 << QStringList{"110001 4500/0/0", "120001 0/0/0", "130001 2000/500/400", "220001 -2000/0/500",
                                                "310001 -4800/0/0", "410001 0/0/0", "510001 0/400/0", "510002 300/0/0",
                                                "510003 0/0/0", "520001 0/0/0"};
    QTest::newRow("from after to") << "from after to"
                                   << QStringList{"110001 5200/0/0", "120001 0/0/0", "130001 2000/0/0", "220001 -2000/0/0",
                                                  "310001 -4800/0/0", "410001 -700/0/0", "510001 0/0/0", "510002 300/0/0",
                                                  "510003 0/0/0", "520001 0/0/0"};
    QTest::newRow("opening unticked") << "opening unticked"
                                      << QStringList{"110001 0/1000/50", "120001 0/0/0", "130001 0/500/400", "220001 0/0/500",
                                                     "310001 0/0/0", "410001 0/0/1000", "510001 0/400/0", "510002 0/0/0",
                                                     "510003 0/0/0", "520001 0/50/0"};
    QTest::newRow("first session, mid-year") << "first session, mid-year"
                                             << QStringList{"110001 4800/0/0", "120001 0/0/0", "130001 0/2000/0", "220001 0/0/2000",
                                                            "310001 -1000/0/0", "410001 -5000/0/0", "510001 1200/0/0",
                                                            "510002 0/0/0", "510003 0/0/0", "520001 0/0/0"};
}

void tst_LedgerStatements::trialBalanceByHand()
{
    QFETCH(QString, variant);
    QFETCH(QStringList, expected);
    const ReportCriteria c = ::variant(variant);
    QCOMPARE(figures(S::TrialBalanceQuery(c)), expected);
    const Totals t = totals(S::TrialBalanceQuery(c));
    QCOMPARE(t.debit.toString(2), t.credit.toString(2));
    QCOMPARE(t.closing().toString(2), QStringLiteral("0.00"));
}

void tst_LedgerStatements::openingAgreesWithTheLedgersBalance()
{
    for (const QDate &from : {QDate(2027, 1, 1), QDate(2027, 1, 20), periodFrom, QDate(2027, 3, 6)}) {
        ReportCriteria c = variant(QStringLiteral("session"));
        c.from = from;
        const QStringList rows = figures(S::TrialBalanceQuery(c));
        for (const QString &row : rows) {
            const qint64 account = row.section(u' ', 0, 0).toLongLong();
            QCOMPARE(row.section(u' ', 1).section(u'/', 0, 0), GetAccountBalanceBefore(account, from, kSecondSession).toString(0));
        }
        QCOMPARE(rows.size(), 10);
    }
}

void tst_LedgerStatements::nonZeroFilterCountsTheOpening()
{
    ReportCriteria c = criteria();
    // SALARIES and CAPITAL have only an opening: listed with zeros; PRINTING
    // and NET CASH SALE have nothing at all.
    QCOMPARE(figures(S::TrialBalanceQuery(c)), (QStringList{"110001 0/1000/50", "130001 0/500/400", "220001 0/0/500", "310001 0/0/0",
                                                       "410001 0/0/1000", "510001 0/400/0", "510002 0/0/0", "520001 0/50/0"}));
    c.values.insert(QLatin1String(S::kOrderByTitle), true);
    QCOMPARE(figures(S::TrialBalanceQuery(c)).first(), QStringLiteral("220001 0/0/500"));  // BANK LOAN
}

void tst_LedgerStatements::anAccountSettledInThePeriodIsPrinted_data()
{
    QTest::addColumn<bool>("withOpening");
    QTest::newRow("opening shown") << true;
    QTest::newRow("opening unticked") << false;
}

// SALARIES owed its 300 opening and was paid it in the period: it stands at
// nothing, but its opening and its debit are printed, and without them the
// printed columns would not add up (openings to nothing, debits to credits).
void tst_LedgerStatements::anAccountSettledInThePeriodIsPrinted()
{
    QFETCH(bool, withOpening);
    voucher(QStringLiteral("JV-5"), QDate(2027, 2, 3), {QStringLiteral("510002 Cr 300"), QStringLiteral("110001 Dr 300")}, 1, 2);
    ReportCriteria c = criteria();
    if (withOpening) c.values.insert(QLatin1String(S::kWithOpening), true);
    const QStringList rows = figures(S::TrialBalanceQuery(c));
    QVERIFY2(rows.contains(withOpening ? QStringLiteral("510002 300/0/300") : QStringLiteral("510002 0/0/300")), qPrintable(rows.join(u", ")));
    const Totals t = totals(S::TrialBalanceQuery(c));
    QCOMPARE(t.debit.toString(2), t.credit.toString(2));
    QCOMPARE(t.opening.toString(2), QStringLiteral("0.00"));
    // An account with nothing at all is still left out.
    QVERIFY(!rows.join(u' ').contains(QLatin1String("510003")));
}

// PRINTING booked 0.10 and 0.20 and given back 0.30 before the period
// stands at nothing and has nothing in it: the statements that leave out
// zero balances leave it out (on SQLite the sums are binary fractions, a
// hair away from zero).
void tst_LedgerStatements::fractionsThatCancelAreNothing()
{
    voucher(QStringLiteral("JV-5"), QDate(2027, 1, 23), {QStringLiteral("510003 Dr 0.10"), QStringLiteral("110001 Cr 0.10")}, 1, 2);
    voucher(QStringLiteral("JV-6"), QDate(2027, 1, 24), {QStringLiteral("510003 Dr 0.20"), QStringLiteral("110001 Cr 0.20")}, 1, 2);
    voucher(QStringLiteral("JV-7"), QDate(2027, 1, 25), {QStringLiteral("510003 Cr 0.30"), QStringLiteral("110001 Dr 0.30")}, 1, 2);
    ReportCriteria c = criteria();
    c.values.insert(QLatin1String(S::kWithOpening), true);
    const auto listed = [](const BoundStatement &s) {
        QStringList accounts;
        QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
        while (q.next()) accounts << q.value(0).toString();
        return accounts;
    };
    QVERIFY(!listed(S::TrialBalanceQuery(c)).contains(QStringLiteral("510003")));
    c.values.insert(QLatin1String(S::kGroupAccount), 510000);
    QCOMPARE(listed(S::subsidiaryTrialBalance(c)), (QStringList{"510001", "510002"}));
    c.values.insert(QLatin1String(S::kShowAll), true);
    QVERIFY(listed(S::subsidiaryTrialBalance(c)).contains(QStringLiteral("510003")));
}

void tst_LedgerStatements::balanceSheetBalances_data() { addVariants(); }

void tst_LedgerStatements::balanceSheetBalances()
{
    QFETCH(QString, variant);
    const ReportCriteria c = ::variant(variant);
    // Style F: the accounts and the current result net to zero, the equity
    // accounts among them; the result equals the profit and loss.
    QSqlQuery q = m_books->exec(S::BuildPositionQuery(c).sql, S::BuildPositionQuery(c).params);
    Money net, result;
    int resultLines = 0;
    bool equity = false;
    while (q.next()) {
        const Money closing = Money::fromVariant(q.value(2)) + Money::fromVariant(q.value(4)) - Money::fromVariant(q.value(3));
        net += closing;
        QVERIFY2(q.value(7).toString() != QLatin1String("REVENUES") && q.value(7).toString() != QLatin1String("EXPENSES"),
                 qPrintable(q.value(0).toString()));
        if (q.value(0).toLongLong() == S::kCurrentResultAccount) {
            ++resultLines;
            result = closing;
            QCOMPARE(q.value(5).toLongLong(), qint64(Capital));
            QCOMPARE(q.value(7).toString(), QStringLiteral("EQUITY"));
        }
        if (q.value(0).toLongLong() == Capital) equity = true;
    }
    QCOMPARE(net.toString(2), QStringLiteral("0.00"));
    QCOMPARE(resultLines, 1);
    QVERIFY(equity);
    const Totals pl = totals(S::BuildProfitLossQueryA(c));
    QCOMPARE(result.toString(2), pl.closing().toString(2));
    QCOMPARE(totals(S::BuildProfitLossQueryF(c)).closing().toString(2), pl.closing().toString(2));

    // Style A: assets, liabilities with equity, and the revenues and
    // expenses by unit net to zero too; each opening stands once.
    const Money assets = totals(S::BuildAssetsQuery(c)).closing(), liabilities = totals(S::BuildLiabilitiesQuery(c)).closing();
    QSqlQuery income = m_books->exec(S::BuildIncomeByUnitQuery(c).sql, S::BuildIncomeByUnitQuery(c).params);
    Money incomeNet;
    QStringList openings;
    while (income.next()) {
        incomeNet += Money::fromVariant(income.value(2)) - Money::fromVariant(income.value(3));
        if (income.value(4).isNull()) openings << income.value(0).toString();
    }
    QCOMPARE((assets + liabilities + incomeNet).toString(2), QStringLiteral("0.00"));
    QCOMPARE(incomeNet.toString(2), pl.closing().toString(2));
    QCOMPARE(openings.size(), QSet<QString>(openings.begin(), openings.end()).size());
}

void tst_LedgerStatements::balanceSheetAndProfitLossByHand()
{
    ReportCriteria c = variant(QStringLiteral("session"));
    // The profit of the period and January: sales 1700 less salaries 300,
    // rent 400 and the orphan's 50 (its parent is missing; it still counts).
    QCOMPARE(sorted(figures(S::BuildProfitLossQueryA(c))),
             (QStringList{"410001 -700/0/1000", "510001 0/400/0", "510002 300/0/0", "510003 0/0/0", "520001 0/50/0"}));
    QCOMPARE(totals(S::BuildProfitLossQueryA(c)).closing().toString(0), QStringLiteral("-950"));
    QCOMPARE(figures(S::BuildAssetsQuery(c)), (QStringList{"110001 5200/1000/50", "130001 2000/500/400", "120001 0/0/0"}));
    QCOMPARE(figures(S::BuildLiabilitiesQuery(c)), (QStringList{"220001 -2000/0/500", "310001 -4800/0/0"}));
    // The result stands last among the equity accounts, under the equity account.
    const QStringList position = figures(S::BuildPositionQuery(c));
    const qsizetype result = position.indexOf(QStringLiteral("290099 -400/450/1000"));
    QVERIFY2(result > 0, qPrintable(position.join(u'|')));
    QVERIFY2(position.at(result - 1).startsWith(QStringLiteral("310001 ")), qPrintable(position.join(u'|')));
    // The orphan is listed without a parent title.
    QSqlQuery q = m_books->exec(S::BuildProfitLossQueryF(c).sql, S::BuildProfitLossQueryF(c).params);
    while (q.next())
        if (q.value(0).toLongLong() == Misc) QVERIFY(q.value(6).isNull());
}

void tst_LedgerStatements::subsidiaryTrialBalanceOfOneGroup_data()
{
    QTest::addColumn<QVariant>("group");
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("every account, by title") << QVariant(510000) << true
                                             << QStringList{"510003 0/0/0", "510001 0/400/0", "510002 300/0/0"};
    QTest::newRow("non-zero only") << QVariant(510000) << false << QStringList{"510001 0/400/0", "510002 300/0/0"};
    // Only the Detail accounts directly under the group.
    QTest::newRow("accounts a level further down") << QVariant(100000) << true << QStringList{};
    QTest::newRow("no group") << QVariant() << true << QStringList{};
}

void tst_LedgerStatements::subsidiaryTrialBalanceOfOneGroup()
{
    QFETCH(QVariant, group);
    QFETCH(bool, showAll);
    QFETCH(QStringList, expected);
    ReportCriteria c = variant(QStringLiteral("session"));
    if (!showAll) c.values.remove(QLatin1String(S::kShowAll));
    if (group.isValid()) c.values.insert(QLatin1String(S::kGroupAccount), group);
    QCOMPARE(figures(S::subsidiaryTrialBalance(c)), expected);
    QCOMPARE(LedgerReports::subsidiaryTrialBalance().required, QLatin1String(S::kGroupAccount));
}

void tst_LedgerStatements::accountLedgerAgreesWithTheTrialBalance_data() { addVariants(); }

void tst_LedgerStatements::accountLedgerAgreesWithTheTrialBalance()
{
    QFETCH(QString, variant);
    ReportCriteria c = ::variant(variant);
    if (!c.isTicked(QLatin1String(S::kWithOpening))) return;   // the ledger always opens with the balance
    for (const QString &row : figures(S::TrialBalanceQuery(c))) {
        const qint64 account = row.section(u' ', 0, 0).toLongLong();
        const QStringList f = row.section(u' ', 1).split(u'/');
        ReportCriteria l = c;
        l.values.insert(QLatin1String(S::kLedgerAccount), account);
        QCOMPARE(LedgerOpening::of(account, l).amount.toString(0), f.at(0));
        QSqlQuery q = m_books->exec(S::accountLedger(l).sql, S::accountLedger(l).params);
        Money debit, credit;
        while (q.next()) {
            QCOMPARE(q.value(3).toLongLong(), account);
            debit += Money::fromVariant(q.value(6));
            credit += Money::fromVariant(q.value(7));
        }
        QCOMPARE(QStringLiteral("%1/%2").arg(debit.toString(0), credit.toString(0)), f.at(1) + u'/' + f.at(2));
    }
}

void tst_LedgerStatements::accountLedgerCaptionAndFormulas()
{
    ReportCriteria c = variant(QStringLiteral("session"));
    c.values.insert(QLatin1String(S::kLedgerAccount), qint64(Cash));
    c.shown.insert(QLatin1String(S::kLedgerAccount), QStringLiteral("CASH IN HAND"));
    c.decimals = 2;
    ReportPlan plan = ReportRunner::prepare(LedgerReports::accountLedger(), c);
    QCOMPARE(plan.formulas, (QVariantList{QStringLiteral("AL-NOOR PHARMACY"), QStringLiteral("Main Boulevard, Lahore"), QStringLiteral("5200"),
                                          QStringLiteral("Account Title : 110001 - CASH IN HAND,  From :01-Feb-2027 To 28-Feb-2027"),
                                          QStringLiteral("2")}));
    c.to = c.from;
    c.businessUnitID = kCityBranch;
    plan = ReportRunner::prepare(LedgerReports::accountLedger(), c);
    // Only the unit's lines before From, and the caption says the session's opening is of all units.
    QCOMPARE(plan.formulas.at(2).toString(), QStringLiteral("4500"));
    QCOMPARE(plan.caption, QStringLiteral("Account Title : 110001 - CASH IN HAND,  As on Date :01-Feb-2027, Opening Balance of all B-Units"));
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), LedgerReports::accountLedger(), c);
    QVERIFY(r);
    QCOMPARE(r->rowCount(), 0);
}

void tst_LedgerStatements::vouchersSummaryByKind()
{
    ReportCriteria c = criteria();
    QStringList rows = figures(S::voucherKindTotals(c));
    QCOMPARE(rows.size(), 14);
    // Journal debits and credits of the same vouchers, the bank payment,
    // the cash payment typed in the voucher window; a kind without lines is empty.
    QCOMPARE(rows.filter(QRegularExpression(QStringLiteral("^(2000|3000|999|555|666|111) "))),
             (QStringList{"111 0/0/0", "555 0/0/50", "666 0/0/0", "999 0/0/400", "2000 0/1500/0", "3000 0/0/1500"}));
    QSqlQuery q = m_books->exec(S::voucherKindTotals(c).sql, S::voucherKindTotals(c).params);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("Purchase Voucher - (PV)"));
    QVERIFY(q.value(4).isNull());
    QCOMPARE(LedgerReports::vouchersSummary().title(c), QStringLiteral("Vouchers Summary Report"));
    c.to = c.from;
    QCOMPARE(LedgerReports::vouchersSummary().title(c), QStringLiteral("Daily Vouchers Summary Report"));
}

// Each series' vouchers of the period are read once, for both its kinds,
// found by the session, the series and the dates together, never every
// voucher of the session for every series. On PostgreSQL, whose plan for
// books this small reads the whole table, the index must be able to serve
// every block.
void tst_LedgerStatements::vouchersSummaryReadsEachSeriesOfThePeriod()
{
    const BoundStatement s = S::voucherKindTotals(criteria());
    QString plan;
    if (TestDb::isPostgres()) {
        TransactionGuard t(*m_books);
        m_books->exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
        m_books->exec(QStringLiteral("SET LOCAL enable_bitmapscan = off"));
        RB_VERIFY_NO_THROW(plan = QueryPlan::of(*m_books, s.sql, s.params));
        t.rollback();
        // The sales vouchers' block may read the sales series' own index of
        // numbers instead, which holds that series alone.
        const qsizetype bySeries = plan.count(QLatin1String("\"Index Name\": \"ix_voucher_seriesdate\""));
        const qsizetype bySalesNumber = plan.count(QLatin1String("\"Index Name\": \"ux_voucher_salesnumber\""));
        QVERIFY2(bySalesNumber <= 1, qPrintable(plan));
        QCOMPARE(bySeries + bySalesNumber, 10);
    } else {
        RB_VERIFY_NO_THROW(plan = QueryPlan::of(*m_books, s.sql, s.params));
        QCOMPARE(plan.count(QLatin1String("USING INDEX ix_Voucher_SeriesDate (SessionID=? AND <expr>=? AND VoucherDate>? AND VoucherDate<?)")), 10);
    }
}

namespace {

// The summary as it was read in one pass over every line of the period,
// each line sorted into the fourteen totals: "kind credit debit", null "-",
// amounts to four places.
QStringList onePass(const ReportCriteria &c)
{
    const char *const kinds[][4] = {{"111", "PV-", "", "Debit"},  {"222", "PR-", "", "Credit"},
                                    {"333", "SV-", " AND AccountNo = ?", "Credit"},
                                    {"444", "SR-", "", "Debit"},  {"555", "CP-", " AND ReadOnly = 0", "Credit"},
                                    {"666", "CP-", " AND ReadOnly = 1", "Credit"}, {"777", "CR-", " AND ReadOnly = 0", "Debit"},
                                    {"888", "CR-", " AND ReadOnly = 1", "Debit"}, {"999", "BP-", "", "Credit"},
                                    {"1000", "BR-", "", "Debit"}, {"2000", "JV-", "", "Debit"}, {"3000", "JV-", "", "Credit"},
                                    {"4000", "BJ-", "", "Debit"}, {"5000", "BJ-", "", "Credit"}};
    QStringList sums;
    for (const auto &k : kinds)
        sums << QStringLiteral("SUM(CASE WHEN SUBSTR(VoucherNo, 1, 3) = '%1'%2 THEN %3 END)").arg(QLatin1String(k[1]), QLatin1String(k[2]), QLatin1String(k[3]));
    QString sql = QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM VW_Vouchers WHERE VoucherDate BETWEEN ? AND ?");
    QVariantList params{c.salesAccount, c.from, c.to};
    if (c.sessionID) {
        sql += QStringLiteral(" AND SessionID = ?");
        params << *c.sessionID;
    }
    if (c.businessUnitID) {
        sql += QStringLiteral(" AND BusinessUnitID = ?");
        params << *c.businessUnitID;
    }
    QSqlQuery q = DbConnection::current()->exec(sql, params);
    q.next();
    QStringList out;
    for (int i = 0; i < 14; ++i) {
        const QString total = q.value(i).isNull() ? QStringLiteral("-") : Money::fromVariant(q.value(i)).toString(4);
        out << QString::fromLatin1(kinds[i][0]) + (kinds[i][3][0] == 'D' ? QStringLiteral(" 0.0000 ") + total : u' ' + total + QStringLiteral(" 0.0000"));
    }
    return out;
}

QStringList kindTotals(const BoundStatement &s)
{
    QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
    QStringList out;
    const auto shown = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : Money::fromVariant(v).toString(4); };
    while (q.next()) out << q.value(0).toString() + u' ' + shown(q.value(3)) + u' ' + shown(q.value(4));
    return out;
}

} // namespace

// Over books of vouchers drawn at random (every series and one the summary
// does not know, typed and posted, lines on the sales account and off it,
// one-sided and empty vouchers, two sessions, two units), the fourteen
// totals are those of one pass over every line, null where a kind has none.
void tst_LedgerStatements::vouchersSummaryAsOnePassGivesIt()
{
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                    : quint32(QDateTime::currentMSecsSinceEpoch() % 1000000);
    qInfo("seed %u (RB_TEST_SEED repeats it)", seed);
    QRandomGenerator random(seed);
    const char *const series[] = {"PV", "PR", "SV", "SR", "CP", "CR", "BP", "BR", "JV", "BJ", "XX"};
    const qint64 accounts[] = {Cash, Hbl, Sales, Rent, Salaries, Loan};
    const QDate start(2026, 1, 1);
    for (int v = 0; v < 200; ++v) {
        const QDate day = start.addDays(int(random.bounded(2 * 365)));
        QStringList lines;
        for (int k = int(random.bounded(0, 5)); k > 0; --k) {
            const qint64 units = random.bounded(20) == 0 ? 0 : random.bounded(1, 5000000);
            lines << QStringLiteral("%1 %2 %3.%4")
                         .arg(accounts[random.bounded(6)])
                         .arg(random.bounded(2) ? QStringLiteral("Dr") : QStringLiteral("Cr"))
                         .arg(units / 10000)
                         .arg(units % 10000, 4, 10, QLatin1Char('0'));
        }
        const qint64 id = voucher(QStringLiteral("%1-%2").arg(QLatin1String(series[random.bounded(11)])).arg(500 + v), day, lines,
                                  int(random.bounded(1, 3)), day.year() == 2026 ? kFirstSession : kSecondSession);
        if (random.bounded(3) == 0) m_books->exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 1 WHERE VoucherID = ?"), {id});
    }
    for (int round = 0; round < 6; ++round) {
        ReportCriteria c = criteria();
        c.sessionID = round % 3 == 0 ? std::optional<int>() : std::optional<int>(round % 3);
        c.businessUnitID = round % 2 ? std::optional<int>(int(random.bounded(1, 3))) : std::optional<int>();
        c.from = start.addDays(int(random.bounded(300)));
        c.to = c.from.addDays(int(random.bounded(0, 500)));
        c.salesAccount = round == 5 ? 0 : qint64(Sales);
        QCOMPARE(kindTotals(S::voucherKindTotals(c)), onePass(c));
    }
}

void tst_LedgerStatements::captionNamesTheUnitsOpening()
{
    ReportCriteria c = variant(QStringLiteral("city branch"));
    c.style = QStringLiteral("Style F");
    QCOMPARE(ReportRunner::prepare(LedgerReports::trialBalance(), c).caption,
             QStringLiteral("Session : 2027, Business Unit : CITY BRANCH,  From :01-Feb-2027 To 28-Feb-2027,"
                            " Opening Balance of all B-Units"));
    c.values.remove(QLatin1String(S::kWithOpening));
    QCOMPARE(ReportRunner::prepare(LedgerReports::balanceSheet(), c).caption,
             QStringLiteral("Session : 2027, Business Unit : CITY BRANCH,  From :01-Feb-2027 To 28-Feb-2027"));
    c.businessUnitID.reset();
    c.to = c.from;
    QCOMPARE(ReportRunner::prepare(LedgerReports::profitLoss(), c).caption, QStringLiteral("Session : 2027,  As on Date : 01-Feb-2027"));
}

void tst_LedgerStatements::everyStyleBuilds()
{
    for (const ReportWindowDeclaration *d : {&LedgerReports::trialBalance(), &LedgerReports::balanceSheet(), &LedgerReports::profitLoss()})
        for (const ReportStyle &s : d->styles) {
            ReportCriteria c = variant(QStringLiteral("session"));
            c.style = s.text;
            ReportPtr r = ReportRunner::build(*ReportFactory::instance(), *d, c);
            QVERIFY2(r && r->rowCount() > 0, qPrintable(d->windowName + s.text));
        }
}

QTEST_MAIN(tst_LedgerStatements)
#include "tst_LedgerStatements.moc"
