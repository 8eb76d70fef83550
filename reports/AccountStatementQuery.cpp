#include "AccountStatementQuery.h"

#include "LedgerOpening.h"
#include "ReportConditions.h"

#include "ledger/KeptTotals.h"
#include "shell/SessionRecords.h"

namespace {

QString columnText(AccountStatementQuery::Column c, bool withOpening)
{
    switch (c) {
    case AccountStatementQuery::AccountNo: return QStringLiteral("a.AccountNo");
    case AccountStatementQuery::AccountTitle: return QStringLiteral("a.AccountTitle");
    case AccountStatementQuery::OpeningBalance:
        return withOpening ? QStringLiteral("COALESCE(o.Opening, 0) + COALESCE(m.Before, 0) AS OpeningBalance")
                           : QStringLiteral("0 AS OpeningBalance");
    case AccountStatementQuery::VoucherCredit: return QStringLiteral("COALESCE(m.Credits, 0) AS VoucherCredit");
    case AccountStatementQuery::VouchersDebit: return QStringLiteral("COALESCE(m.Debits, 0) AS VouchersDebit");
    case AccountStatementQuery::AccountType: return QStringLiteral("a.AccountType");
    case AccountStatementQuery::ParentAccount: return QStringLiteral("a.ParentAccount");
    case AccountStatementQuery::ParentAccountTitle: return QStringLiteral("p.AccountTitle AS ParentAccountTitle");
    }
    return {};
}

QString quoted(const QString &type)
{
    QString t = type;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

BoundStatement AccountStatementQuery::statement(const ReportCriteria &c) const
{
    // The opening is needed for its column or for the filter; without either
    // the lines before From need not be read at all.
    const bool needsOpening = withOpening || nonZeroOnly;
    const bool hasFrom = c.from.isValid();
    const bool hasTo = c.to.isValid();
    QVariantList params;       // the opening's, then the lines', then the accounts'
    QVariantList lineParams;

    QStringList select;
    for (Column col : columns) select << columnText(col, withOpening);

    // One pass over the kept totals: those before From make the opening,
    // those from From to To the period's sums.
    QString inPeriod = QStringLiteral("1 = 1");
    QVariantList periodParams;
    if (hasFrom && hasTo) {
        inPeriod = QStringLiteral("t.TotalDate >= ? AND t.TotalDate <= ?");
        periodParams = {c.from, c.to};
    } else if (hasFrom) {
        inPeriod = QStringLiteral("t.TotalDate = ?");
        periodParams = {c.from};
    }
    QString lines = QStringLiteral("SELECT t.AccountNo");
    if (needsOpening && hasFrom) {
        lines += QStringLiteral(", ") + KeptTotals::sumOf(QStringLiteral("CASE WHEN t.TotalDate < ? THEN t.DebitUnits - t.CreditUnits ELSE 0 END"))
                 + QStringLiteral(" AS Before");
        lineParams << c.from;
    } else {
        lines += QStringLiteral(", 0 AS Before");
    }
    lines += QStringLiteral(", ") + KeptTotals::sumOf(QStringLiteral("CASE WHEN ") + inPeriod + QStringLiteral(" THEN t.CreditUnits ELSE 0 END"))
             + QStringLiteral(" AS Credits, ")
             + KeptTotals::sumOf(QStringLiteral("CASE WHEN ") + inPeriod + QStringLiteral(" THEN t.DebitUnits ELSE 0 END"))
             + QStringLiteral(" AS Debits FROM ");
    lineParams << periodParams << periodParams;
    // Only the days that can count: up to To (or the day before From, when
    // To lies earlier), and from From on when the opening is not wanted.
    QDate last = hasTo ? c.to : c.from;
    if (needsOpening && hasFrom && c.from.addDays(-1) > last) last = c.from.addDays(-1);
    // Whole months by their month's totals, the months these dates cut by their days.
    const QDate periodEnd = hasTo ? c.to : c.from;
    KeptTotals::Period period;
    period.boundaries = {c.from, periodEnd.isValid() ? periodEnd.addDays(1) : QDate(), last.isValid() ? last.addDays(1) : QDate()};
    if (hasFrom || hasTo) period.last = last;
    period.session = c.sessionID;
    period.unit = c.businessUnitID;
    lines += KeptTotals::periodSource(period, dialectOf(c), &lineParams)
             + QStringLiteral(" t WHERE 1 = 1");
    if (hasFrom || hasTo) {
        lines += QStringLiteral(" AND t.TotalDate <= ?");
        lineParams << last;
    }
    if (!needsOpening && hasFrom) {
        lines += QStringLiteral(" AND t.TotalDate >= ?");
        lineParams << c.from;
    }
    if (c.sessionID) {
        lines += QStringLiteral(" AND t.SessionID = ?");
        lineParams << *c.sessionID;
    }
    if (c.businessUnitID) {
        lines += QStringLiteral(" AND t.BusinessUnitID = ?");
        lineParams << *c.businessUnitID;
    }
    lines += QStringLiteral(" GROUP BY t.AccountNo");

    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM Accounts a");
    // An account whose parent is missing is still listed (its figures belong
    // in the totals), with no parent title.
    if (columns.contains(ParentAccountTitle)) sql += QStringLiteral(" LEFT JOIN Accounts p ON p.AccountNo = a.ParentAccount");
    if (needsOpening) {
        sql += QStringLiteral(" LEFT JOIN (SELECT AccountNo, SUM(OpeningBal) AS Opening FROM SessionBalances WHERE SessionID = ");
        if (c.sessionID) {
            sql += QStringLiteral("?");
            params << *c.sessionID;
        } else {
            sql += SessionRecords::firstSessionQuery();
        }
        sql += QStringLiteral(" GROUP BY AccountNo) o ON o.AccountNo = a.AccountNo");
    }
    params << lineParams;
    sql += QStringLiteral(" LEFT JOIN (") + lines + QStringLiteral(") m ON m.AccountNo = a.AccountNo WHERE a.AccountNature = 'Detail'");
    if (!types.isEmpty()) {
        QStringList t;
        for (const QString &type : types) t << quoted(type);
        sql += QStringLiteral(" AND a.AccountType IN (") + t.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    if (parent) {
        sql += QStringLiteral(" AND a.ParentAccount = ?");
        params << *parent;
    }
    // Compared as the amounts are kept, to four decimals: sums of fractions
    // (0.10 + 0.20 - 0.30) are not quite nothing in binary floating point.
    // An account settled in the period (4,000 opening, 4,000 received) still
    // prints its figures: left out, the printed columns would not add up.
    if (nonZeroOnly) {
        sql += QStringLiteral(" AND (ROUND(COALESCE(o.Opening, 0) + COALESCE(m.Before, 0) + COALESCE(m.Debits, 0)"
                              " - COALESCE(m.Credits, 0), 4) <> 0"
                              " OR ROUND(COALESCE(m.Debits, 0), 4) <> 0 OR ROUND(COALESCE(m.Credits, 0), 4) <> 0");
        if (withOpening) sql += QStringLiteral(" OR ROUND(COALESCE(o.Opening, 0) + COALESCE(m.Before, 0), 4) <> 0");
        sql += QStringLiteral(")");
    }
    if (order == ByAccountNo) sql += QStringLiteral(" ORDER BY a.AccountNo");
    if (order == ByAccountTitle) sql += QStringLiteral(" ORDER BY a.AccountTitle, a.AccountNo");
    if (order == ByTypeAndParent)
        sql += QStringLiteral(" ORDER BY a.AccountType, CASE WHEN a.ParentAccount IS NULL THEN 0 ELSE 1 END, a.ParentAccount, a.AccountNo");
    if (order == ByParent) sql += QStringLiteral(" ORDER BY CASE WHEN a.ParentAccount IS NULL THEN 0 ELSE 1 END, a.ParentAccount, a.AccountNo");
    return {sql, params};
}

QString AccountStatementQuery::captionNote(const ReportCriteria &c, bool openingShown)
{
    return c.businessUnitID && openingShown ? LedgerOpening::allUnitsNote() : QString();
}
