#include "LedgerStatements.h"

#include "AccountStatementQuery.h"
#include "LedgerLines.h"
#include "MonthlyComparisonGrid.h"
#include "ReportConditions.h"

#include "ledger/KeptTotals.h"

#include <algorithm>

namespace LedgerStatements {

namespace {

using Q = AccountStatementQuery;

const QStringList kIncomeTypes{QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")};

bool withOpening(const ReportCriteria &c) { return c.isTicked(QLatin1String(kWithOpening)); }

Q withParent(const QStringList &types, const ReportCriteria &c)
{
    Q q;
    q.types = types;
    q.columns = Q::baseColumns() << Q::AccountType << Q::ParentAccount << Q::ParentAccountTitle;
    q.withOpening = withOpening(c);
    return q;
}

} // namespace

QString currentResultTitle() { return QStringLiteral("Current (Profit) / Loss"); }

BoundStatement TrialBalanceQuery(const ReportCriteria &c)
{
    Q q;
    q.withOpening = withOpening(c);
    q.nonZeroOnly = !c.isTicked(QLatin1String(kShowAll));
    q.order = c.isTicked(QLatin1String(kOrderByTitle)) ? Q::ByAccountTitle : Q::ByAccountNo;
    return q.statement(c);
}

BoundStatement BuildChartQuery(const ReportCriteria &)
{
    // The frame's fields, in its order; the figures stand in the sub-reports.
    return {QStringLiteral("SELECT AccountNo, AccountTitle, 0 AS OpeningBalance, 0 AS VoucherCredit, 0 AS VouchersDebit,"
                           " AccountType, ParentAccount, NULL AS ParentAccountTitle, NULL AS BusinessUnitID,"
                           " NULL AS BusinessUnitTitle FROM Accounts ORDER BY AccountNo")};
}

BoundStatement BuildAssetsQuery(const ReportCriteria &c)
{
    Q q = withParent({QStringLiteral("ASSESTS")}, c);
    q.order = Q::ByAccountTitle;
    return q.statement(c);
}

BoundStatement BuildLiabilitiesQuery(const ReportCriteria &c)
{
    Q q = withParent({QStringLiteral("LIABILITIES"), QStringLiteral("EQUITY")}, c);
    q.order = Q::ByAccountTitle;
    return q.statement(c);
}

BoundStatement BuildIncomeByUnitQuery(const ReportCriteria &c)
{
    // The openings once per account, with no unit of their own.
    Q opening;
    opening.types = kIncomeTypes;
    opening.columns = {Q::AccountNo, Q::AccountTitle, Q::OpeningBalance, Q::AccountType};
    ReportCriteria before = c;
    before.to = c.from.isValid() ? c.from.addDays(-1) : c.to;
    const BoundStatement o = opening.statement(before);

    ReportConditions w(c);
    w.session(QStringLiteral("w.SessionID")).businessUnit(QStringLiteral("w.BusinessUnitID")).dates(QStringLiteral("w.TotalDate"));
    QString sql = QStringLiteral("SELECT AccountNo, AccountTitle, Debit, Credit, BusinessUnitID, BusinessUnitTitle, AccountType FROM (");
    QVariantList params;
    if (withOpening(c)) {
        sql += QStringLiteral("SELECT ob.AccountNo, ob.AccountTitle, ob.OpeningBalance AS Debit, 0 AS Credit, NULL AS BusinessUnitID,"
                              " 'Opening Balance' AS BusinessUnitTitle, ob.AccountType FROM (")
               + o.sql + QStringLiteral(") ob WHERE ROUND(ob.OpeningBalance, 4) <> 0 UNION ALL ");
        params << o.params;
    }
    // The period's sums by unit from the kept totals (unit 0: a voucher of
    // no unit).
    sql += QStringLiteral("SELECT w.AccountNo, a.AccountTitle, ") + KeptTotals::sumOf(QStringLiteral("w.DebitUnits"))
           + QStringLiteral(" AS Debit, ") + KeptTotals::sumOf(QStringLiteral("w.CreditUnits"))
           + QStringLiteral(" AS Credit, NULLIF(w.BusinessUnitID, 0) AS BusinessUnitID, b.BusinessUnitTitle, a.AccountType FROM ")
           + KeptTotals::periodSource({{c.from, c.from.isValid() ? (c.to.isValid() ? c.to : c.from).addDays(1) : QDate()},
                                       c.from.isValid() ? (c.to.isValid() ? c.to : c.from) : QDate(), c.sessionID, c.businessUnitID},
                                      dialectOf(c), &params)
           + QStringLiteral(" w INNER JOIN Accounts a ON a.AccountNo = w.AccountNo"
                            " LEFT JOIN gen_BusinessUnitsInfo b ON b.BusinessUnitID = w.BusinessUnitID"
                            " WHERE a.AccountNature = 'Detail' AND a.AccountType IN ('REVENUES', 'EXPENSES')")
           + w.andText()
           + QStringLiteral(" GROUP BY w.AccountNo, a.AccountTitle, w.BusinessUnitID, b.BusinessUnitTitle, a.AccountType) t"
                            " ORDER BY AccountNo, BusinessUnitID");
    params << w.params();
    return {sql, params};
}

BoundStatement BuildPositionQuery(const ReportCriteria &c)
{
    Q q = withParent({QStringLiteral("ASSESTS"), QStringLiteral("LIABILITIES"), QStringLiteral("EQUITY"),
                      QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")},
                     c);
    q.columns = Q::baseColumns() << Q::ParentAccount << Q::ParentAccountTitle << Q::AccountType;
    const BoundStatement s = q.statement(c);
    // One pass over the lines for both the accounts and the current result.
    QVariantList params = s.params;
    params << c.equityAccount;
    return {QStringLiteral("WITH s AS (") + s.sql
                + QStringLiteral(") SELECT * FROM ("
                                 "SELECT AccountNo, AccountTitle, OpeningBalance, VoucherCredit, VouchersDebit, ParentAccount,"
                                 " ParentAccountTitle, AccountType FROM s WHERE AccountType IN ('ASSESTS', 'LIABILITIES', 'EQUITY')"
                                 " UNION ALL SELECT %1, '%2', COALESCE(SUM(OpeningBalance), 0), COALESCE(SUM(VoucherCredit), 0),"
                                 " COALESCE(SUM(VouchersDebit), 0), CAST(? AS BIGINT), '%2', 'EQUITY'"
                                 " FROM s WHERE AccountType IN ('REVENUES', 'EXPENSES')) t"
                                 // The form prints the accounts under their type
                                 // and parent account, in the order of both.
                                 " ORDER BY AccountType, CASE WHEN ParentAccount IS NULL THEN 0 ELSE 1 END, ParentAccount, AccountNo")
                      .arg(kCurrentResultAccount)
                      .arg(currentResultTitle()),
            params};
}

// The forms print the accounts under their type and parent account.
BoundStatement BuildProfitLossQueryA(const ReportCriteria &c)
{
    Q q = withParent(kIncomeTypes, c);
    q.order = Q::ByTypeAndParent;
    return q.statement(c);
}

BoundStatement BuildProfitLossQueryF(const ReportCriteria &c)
{
    Q q = withParent(kIncomeTypes, c);
    q.columns = Q::baseColumns() << Q::ParentAccount << Q::ParentAccountTitle << Q::AccountType;
    q.order = Q::ByParent;
    return q.statement(c);
}

BoundStatement subsidiaryTrialBalance(const ReportCriteria &c)
{
    Q q;
    q.withOpening = withOpening(c);
    q.nonZeroOnly = !c.isTicked(QLatin1String(kShowAll));
    q.order = Q::ByAccountTitle;
    // Show refuses without a group; a missing one lists nothing.
    q.parent = c.has(QLatin1String(kGroupAccount)) ? c.value(QLatin1String(kGroupAccount)).toLongLong() : -1;
    return q.statement(c);
}

namespace {

// The month's English name by its number, whatever the server's language.
QString monthNameOf(const QString &monthExpr)
{
    QString sql = QStringLiteral("CASE ") + monthExpr;
    for (int m = 1; m <= 12; ++m) sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(m).arg(MonthlyComparisonGrid::monthName(m));
    return sql + QStringLiteral(" END");
}

// Each day's debits and credits of the group's accounts (or the one
// account) in the period, from the day totals the books keep: one kept row
// an account and day, where the vouchers' own lines are every line of the
// session (a year of a group of 200 accounts: 56,000 days, 600,000 lines).
// A day whose lines were all taken out again holds no line, and counts as
// none. The group's accounts are read first and each one's kept days off
// the account's index, in the order of the account and the day; the days
// are summed and listed in that same order (the title rides along with the
// account's key), so that both databases hand the first account's days
// over as they read them instead of sorting the whole group's first. Read
// by the session's days of every account instead, as SQLite chooses on
// books it has no statistics of unless the accounts come first, they took
// a third of the lines' time and a sort. The statement's columns go before
// `from`.
struct GroupDays
{
    QString from;   // " FROM ... GROUP BY ... HAVING ..."
    QString order;  // " ORDER BY ..."
    QVariantList params;
};

GroupDays groupDays(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("a.AccountNo = t.AccountNo"));
    w.add(QStringLiteral("a.AccountNature = 'Detail'"));
    w.add(QStringLiteral("a.ParentAccount = ?"), {c.value(QLatin1String(kComparisonGroup))});
    w.equalsValue(QStringLiteral("t.AccountNo"), QStringLiteral("dbc_AccountTitle"));
    w.session(QStringLiteral("t.SessionID")).businessUnit(QStringLiteral("t.BusinessUnitID")).dates(QStringLiteral("t.TotalDate"));
    // SQLite takes the left of a CROSS JOIN as the outer loop, statistics or
    // none; PostgreSQL joins it as any other.
    return {QStringLiteral(" FROM Accounts a CROSS JOIN ") + KeptTotals::view() + QStringLiteral(" t") + w.whereText()
                + QStringLiteral(" GROUP BY a.AccountNo, t.TotalDate HAVING SUM(t.Lines) > 0"),
            QStringLiteral(" ORDER BY a.AccountNo, t.TotalDate"), w.params()};
}

// The day's debits and credits in ten-thousandths.
const QString kDayDebits = QStringLiteral("SUM(t.DebitUnits)");
const QString kDayCredits = QStringLiteral("SUM(t.CreditUnits)");

struct MonthParts
{
    QString year, month;
};

MonthParts monthParts(const ReportCriteria &c)
{
    const SqlDialect d = dialectOf(c);
    return {d.yearOf(QStringLiteral("t.TotalDate")), d.monthOf(QStringLiteral("t.TotalDate"))};
}

MonthlyComparisonGrid groupGrid(const ReportCriteria &c)
{
    MonthlyComparisonGrid g;
    QString sql = QStringLiteral("SELECT AccountNo, AccountNo AS EntityKey, AccountTitle AS EntityTitle FROM Accounts"
                                 " WHERE AccountNature = 'Detail' AND ParentAccount = ?");
    QVariantList params{c.value(QLatin1String(kComparisonGroup))};
    if (c.has(QStringLiteral("dbc_AccountTitle"))) {
        sql += QStringLiteral(" AND AccountNo = ?");
        params << c.value(QStringLiteral("dbc_AccountTitle"));
    }
    g.entities = {sql, params};
    return g;
}

} // namespace

BoundStatement comparisonAccounts(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("AccountNature = 'Detail'"));
    w.add(QStringLiteral("Discontinue = 0"));
    w.equalsValue(QStringLiteral("ParentAccount"), QLatin1String(kComparisonGroup));
    return {QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts") + w.whereText() + QStringLiteral(" ORDER BY AccountTitle"),
            w.params()};
}

BoundStatement comparisonByDate(const ReportCriteria &c)
{
    const GroupDays days = groupDays(c);
    const MonthParts m = monthParts(c);
    return {QStringLiteral("SELECT a.AccountNo, a.AccountTitle, CAST(") + m.year + QStringLiteral(" AS VARCHAR(4)) || ' - ' || CAST(")
                + m.month + QStringLiteral(" AS VARCHAR(2)) AS MonthNo, CAST(") + m.month + QStringLiteral(" AS VARCHAR(2)) || '. ' || ")
                + monthNameOf(m.month) + QStringLiteral(" AS MonthName, (") + kDayDebits + QStringLiteral(" - ") + kDayCredits
                + QStringLiteral(") / 10000.0 AS Amount") + days.from + days.order,
            days.params};
}

BoundStatement comparisonByDateAndSide(const ReportCriteria &c)
{
    const GroupDays days = groupDays(c);
    const MonthParts m = monthParts(c);
    const QString monthNo = QStringLiteral("SUBSTR(") + monthNameOf(m.month) + QStringLiteral(", 1, 3) || ' - ' || CAST(") + m.year
                            + QStringLiteral(" AS VARCHAR(4))");
    const QString monthName = QStringLiteral("CAST(") + m.month + QStringLiteral(" AS VARCHAR(2)) || '. ' || ") + monthNameOf(m.month);
    // Each day twice, its debits and then its credits below zero.
    return {QStringLiteral("SELECT g.AccountNo, g.AccountTitle, g.MonthNo, g.MonthName, s.DrorCr,"
                           " (CASE s.Side WHEN 1 THEN g.DebitUnits ELSE -g.CreditUnits END) / 10000.0 AS Amount FROM ("
                           "SELECT a.AccountNo, a.AccountTitle, t.TotalDate, ")
                + monthNo + QStringLiteral(" AS MonthNo, ") + monthName + QStringLiteral(" AS MonthName, ") + kDayDebits
                + QStringLiteral(" AS DebitUnits, ") + kDayCredits + QStringLiteral(" AS CreditUnits") + days.from
                + QStringLiteral(") g CROSS JOIN (SELECT 'Debit' AS DrorCr, 1 AS Side UNION ALL SELECT 'Credit' AS DrorCr, 2 AS Side) s"
                                 " ORDER BY g.AccountNo, g.TotalDate, s.Side"),
            days.params};
}

BoundStatement comparisonGrid(const ReportCriteria &c)
{
    MonthlyComparisonGrid g = groupGrid(c);
    g.first = c.from;
    g.last = c.to.isValid() && c.to >= c.from ? c.to : c.from;
    return g.statement(dialectOf(c));
}

BoundStatement comparisonYearGrid(const ReportCriteria &c)
{
    MonthlyComparisonGrid g = groupGrid(c);
    g.measure = MonthlyComparisonGrid::DebitAndCredit;
    g.labels = MonthlyComparisonGrid::Numbered;
    g.join = MonthlyComparisonGrid::EntitiesWithLines;
    g.first = QDate(c.from.year(), 1, 1);
    g.last = QDate(c.from.year(), 12, 1);
    return g.statement(dialectOf(c));
}

// One account's lines come day by day; its openings are per session, and
// the running balance is the report's.
BoundStatement accountLedger(const ReportCriteria &criteria)
{
    return dayByDay(criteria, [](const ReportCriteria &c) {
        ReportConditions w(c);
        w.session(QStringLiteral("w.SessionID")).businessUnit(QStringLiteral("w.BusinessUnitID")).dates(QStringLiteral("w.VoucherDate"));
        return LedgerLines::statement(QStringLiteral("?"), {c.value(QLatin1String(kLedgerAccount))}, w, QStringLiteral("Description"));
    });
}

namespace {

struct VoucherKind
{
    int accountNo;
    const char *title;
    const char *series;       // the first three characters of the number
    int part;                 // the series' first total (1) or its second (2)
    bool debit;               // the kind's total is of the debits
};

// Two kinds share a series: the journals' debits and credits, and the cash
// vouchers typed in the voucher window (ReadOnly 0) and posted by the
// inventory (ReadOnly 1).
const VoucherKind kKinds[] = {
    {111, "Purchase Voucher - (PV)", "PV-", 1, true},
    {222, "Purchase Return Voucher - (PR)", "PR-", 1, false},
    {333, "Sales Voucher - (SV)", "SV-", 1, false},
    {444, "Sales Return Voucher - (SR)", "SR-", 1, true},
    {555, "Cash Payment Voucher - (CP) Through Accounts", "CP-", 1, false},
    {666, "Cash Payment Voucher - (CP) Through Inventory", "CP-", 2, false},
    {777, "Cash Receipt Voucher - (CR) Through Accounts", "CR-", 1, true},
    {888, "Cash Receipt Voucher - (CR) Through Inventory", "CR-", 2, true},
    {999, "Bank Payment Voucher - (BP)", "BP-", 1, false},
    {1000, "Bank Receipt Voucher - (BR)", "BR-", 1, true},
    {2000, "Journal Voucher Debit Vouchers - (JV)", "JV-", 1, true},
    {3000, "Journal Voucher Credit Vouchers - (JV)", "JV-", 2, false},
    {4000, "Bank Journal Debit Vouchers - (BJ)", "BJ-", 1, true},
    {5000, "Bank Journal Credit Vouchers - (BJ)", "BJ-", 2, false},
};

QString sideAmount(bool debit)
{
    return QStringLiteral("CASE WHEN d.DrOrCr = '%1' THEN d.Amount ELSE 0 END").arg(debit ? QStringLiteral("Dr") : QStringLiteral("Cr"));
}

} // namespace

BoundStatement voucherKindTotals(const ReportCriteria &c)
{
    // Each series' vouchers of the period are found by the series and the
    // dates together, and their lines are read once for both kinds of the
    // series: the journals' debits and credits, the cash vouchers typed and
    // posted. A sum over no line is empty, so a kind with no voucher in the
    // period is empty, not nought: a posted cash voucher's line counts only
    // in the posted kind's sum. The sales vouchers count only their lines on
    // the sales account, found by the account. The lines are those of
    // VW_Vouchers, read without the account's title it joins.
    ReportConditions w(c);
    w.session(QStringLiteral("v.SessionID")).businessUnit(QStringLiteral("v.BusinessUnitID")).dates(QStringLiteral("v.VoucherDate"));
    QStringList kinds, series;
    QVariantList params;
    for (const VoucherKind &k : kKinds) {
        kinds << QStringLiteral("SELECT %1 AS AccountNo, '%2' AS AccountTitle, '%3' AS Series, %4 AS Part, %5 AS Debit, %6 AS KindOrder")
                     .arg(k.accountNo)
                     .arg(QLatin1String(k.title), QLatin1String(k.series))
                     .arg(k.part)
                     .arg(k.debit ? 1 : 0)
                     .arg(int(&k - kKinds));
        if (k.part != 1) continue;
        const VoucherKind *second = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const VoucherKind &o) {
            return o.part == 2 && qstrcmp(o.series, k.series) == 0;
        });
        QString first = QStringLiteral("SUM(") + sideAmount(k.debit) + u')';
        QString other = QStringLiteral("CAST(NULL AS NUMERIC(19,4))");
        QString lines;
        if (second != std::end(kKinds) && second->debit == k.debit) {
            first = QStringLiteral("SUM(CASE WHEN v.ReadOnly = 0 THEN ") + sideAmount(k.debit) + QStringLiteral(" END)");
            other = QStringLiteral("SUM(CASE WHEN v.ReadOnly = 1 THEN ") + sideAmount(k.debit) + QStringLiteral(" END)");
        } else if (second != std::end(kKinds)) {
            other = QStringLiteral("SUM(") + sideAmount(second->debit) + u')';
        }
        if (k.accountNo == 333) {
            lines = QStringLiteral(" AND d.AccountNo = ?");
            params << c.salesAccount;
        }
        params << w.params();
        series << QStringLiteral("SELECT '%1' AS Series, %2 AS FirstTotal, %3 AS SecondTotal FROM Voucher v"
                                 " INNER JOIN VoucherDetails d ON d.VoucherID = v.VoucherID WHERE SUBSTR(v.VoucherNo, 1, 3) = '%1'")
                          .arg(QLatin1String(k.series), first, other)
                      + lines + w.andText();
    }
    const QString total = QStringLiteral("CASE k.Part WHEN 1 THEN t.FirstTotal ELSE t.SecondTotal END");
    return {QStringLiteral("SELECT k.AccountNo, k.AccountTitle, 0 AS OpeningBalance, CASE WHEN k.Debit = 1 THEN 0 ELSE %1 END AS VoucherCredit,"
                           " CASE WHEN k.Debit = 1 THEN %1 ELSE 0 END AS VouchersDebit FROM (")
                    .arg(total)
                + kinds.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") k INNER JOIN (") + series.join(QStringLiteral(" UNION ALL "))
                + QStringLiteral(") t ON t.Series = k.Series ORDER BY k.KindOrder"),
            params};
}

} // namespace LedgerStatements
