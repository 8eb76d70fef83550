#include "LedgerStatements.h"

#include "AccountStatementQuery.h"
#include "ReportConditions.h"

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

BoundStatement trialBalance(const ReportCriteria &c)
{
    Q q;
    q.withOpening = withOpening(c);
    q.nonZeroOnly = !c.isTicked(QLatin1String(kShowAll));
    q.order = c.isTicked(QLatin1String(kOrderByTitle)) ? Q::ByAccountTitle : Q::ByAccountNo;
    return q.statement(c);
}

BoundStatement chart(const ReportCriteria &)
{
    // The frame's fields, in its order; the figures stand in the sub-reports.
    return {QStringLiteral("SELECT AccountNo, AccountTitle, 0 AS OpeningBalance, 0 AS VoucherCredit, 0 AS VouchersDebit,"
                           " AccountType, ParentAccount, NULL AS ParentAccountTitle, NULL AS BusinessUnitID,"
                           " NULL AS BusinessUnitTitle FROM Accounts ORDER BY AccountNo")};
}

BoundStatement assets(const ReportCriteria &c)
{
    Q q = withParent({QStringLiteral("ASSESTS")}, c);
    q.order = Q::ByAccountTitle;
    return q.statement(c);
}

BoundStatement liabilities(const ReportCriteria &c)
{
    Q q = withParent({QStringLiteral("LIABILITIES"), QStringLiteral("EQUITY")}, c);
    q.order = Q::ByAccountTitle;
    return q.statement(c);
}

BoundStatement incomeByUnit(const ReportCriteria &c)
{
    // The openings once per account, with no unit of their own.
    Q opening;
    opening.types = kIncomeTypes;
    opening.columns = {Q::AccountNo, Q::AccountTitle, Q::OpeningBalance, Q::AccountType};
    ReportCriteria before = c;
    before.to = c.from.isValid() ? c.from.addDays(-1) : c.to;
    const BoundStatement o = opening.statement(before);

    ReportConditions w(c);
    w.session(QStringLiteral("w.SessionID")).businessUnit(QStringLiteral("w.BusinessUnitID")).dates(QStringLiteral("w.VoucherDate"));
    QString sql = QStringLiteral("SELECT AccountNo, AccountTitle, Debit, Credit, BusinessUnitID, BusinessUnitTitle, AccountType FROM (");
    QVariantList params;
    if (withOpening(c)) {
        sql += QStringLiteral("SELECT ob.AccountNo, ob.AccountTitle, ob.OpeningBalance AS Debit, 0 AS Credit, NULL AS BusinessUnitID,"
                              " 'Opening Balance' AS BusinessUnitTitle, ob.AccountType FROM (")
               + o.sql + QStringLiteral(") ob WHERE ob.OpeningBalance <> 0 UNION ALL ");
        params << o.params;
    }
    sql += QStringLiteral("SELECT w.AccountNo, a.AccountTitle, SUM(w.Debit) AS Debit, SUM(w.Credit) AS Credit, w.BusinessUnitID,"
                          " w.BusinessUnitTitle, a.AccountType FROM vw_VouchersDetail w"
                          " INNER JOIN Accounts a ON a.AccountNo = w.AccountNo"
                          " WHERE a.AccountNature = 'Detail' AND a.AccountType IN ('REVENUES', 'EXPENSES')")
           + w.andText()
           + QStringLiteral(" GROUP BY w.AccountNo, a.AccountTitle, w.BusinessUnitID, w.BusinessUnitTitle, a.AccountType) t"
                            " ORDER BY AccountNo, BusinessUnitID");
    params << w.params();
    return {sql, params};
}

BoundStatement position(const ReportCriteria &c)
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
                                 " ORDER BY CASE AccountType WHEN 'ASSESTS' THEN 1 WHEN 'LIABILITIES' THEN 2 ELSE 3 END,"
                                 " ParentAccount, AccountNo")
                      .arg(kCurrentResultAccount)
                      .arg(currentResultTitle()),
            params};
}

BoundStatement profitLossA(const ReportCriteria &c)
{
    Q q = withParent(kIncomeTypes, c);
    q.order = Q::ByAccountNo;
    return q.statement(c);
}

BoundStatement profitLossF(const ReportCriteria &c)
{
    Q q = withParent(kIncomeTypes, c);
    q.columns = Q::baseColumns() << Q::ParentAccount << Q::ParentAccountTitle << Q::AccountType;
    return q.statement(c);
}

} // namespace LedgerStatements
