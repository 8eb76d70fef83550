#include "DailySummaryStatements.h"

#include "ReportConditions.h"

namespace DailySummaryStatements {

namespace {

bool purchases(const ReportCriteria &c) { return c.isTicked(QStringLiteral("chK_Purchase")); }

// " WHERE ..." on the documents `m` of the view's type, chosen session,
// unit and dates; the values go to `params`.
QString documents(const ReportCriteria &c, QVariantList &params)
{
    ReportConditions w(c);
    w.add(QStringLiteral("m.Type = ?"), {purchases(c) ? QStringLiteral("PURCHASE") : QStringLiteral("SALES")})
        .session(QStringLiteral("m.SessionID"))
        .businessUnit(QStringLiteral("m.BusinessUnitID"))
        .dates(QStringLiteral("m.SalesDate"));
    params << w.params();
    return w.whereText();
}

// One account of the settings row with a total of the documents' column.
QString accountTotal(const ReportCriteria &c, const QString &setting, const QString &column, int order, QVariantList &params)
{
    const QString sum = QStringLiteral("SUM(m.") + column + u')';
    return QStringLiteral("SELECT %1 AS k, NULL AS d, a.AccountTitle AS t, %2 AS v FROM Accounts a"
                          " INNER JOIN gen_AppConfig g ON a.AccountNo = g.%3 CROSS JOIN data_SalesInfo m")
               .arg(order)
               .arg(sum, setting)
           + documents(c, params) + QStringLiteral(" GROUP BY a.AccountTitle HAVING ") + sum + QStringLiteral(" > 0");
}

// The branches in the order they are listed, each row's day and title
// keeping the parties' rows in step from one run to the next.
BoundStatement inOrder(const QString &union_, const QString &title, const QString &amount, const QVariantList &params)
{
    return {QStringLiteral("SELECT t AS ") + title + QStringLiteral(", v AS ") + amount + QStringLiteral(" FROM (") + union_
                + QStringLiteral(") u ORDER BY k, d, t"),
            params};
}

} // namespace

BoundStatement partyCash(const ReportCriteria &c)
{
    QVariantList params;
    const QString where = documents(c, params);
    const QString cash = QStringLiteral("SUM(COALESCE(m.CashReceived, 0))");
    // The cash of a sale is money in hand for the shop; the summary shows it
    // on the side the purchases' cash stands, as paid.
    return {QStringLiteral("SELECT p.PartyTitle, ") + (purchases(c) ? cash : QString(QStringLiteral("-") + cash))
                + QStringLiteral(" AS NetCashSales FROM data_SalesInfo m LEFT JOIN vw_PartiesInfo p ON p.PartyID = m.PartyID") + where
                + QStringLiteral(" GROUP BY m.SalesDate, p.PartyTitle HAVING ") + cash + QStringLiteral(" > 0 ORDER BY m.SalesDate, p.PartyTitle"),
            params};
}

BoundStatement BuildAccountTotalsQuery(const ReportCriteria &c)
{
    const bool p = purchases(c);
    QVariantList params;
    const QString first = accountTotal(c, p ? QStringLiteral("PurchaseAccount") : QStringLiteral("SalesAccount"),
                                       QStringLiteral("TotalAmount"), 0, params);
    const QString second = accountTotal(c, p ? QStringLiteral("PurchaseExpenseAccount") : QStringLiteral("SalesExpenseAccount"),
                                        QStringLiteral("Expense"), 1, params);
    return inOrder(first + QStringLiteral(" UNION ALL ") + second, QStringLiteral("AccountTitle"), QStringLiteral("NetIncome"), params);
}

BoundStatement BuildPartyCreditQuery(const ReportCriteria &c)
{
    QVariantList params;
    const QString unpaid = QStringLiteral("SUM(COALESCE(m.GrossAmount, 0)) - SUM(COALESCE(m.SpecialDiscount, 0))"
                                          " - SUM(COALESCE(m.CashReceived, 0))");
    const QString first = QStringLiteral("SELECT 0 AS k, m.SalesDate AS d, p.PartyTitle AS t, ") + unpaid
                          + QStringLiteral(" AS v FROM data_SalesInfo m LEFT JOIN vw_PartiesInfo p ON p.PartyID = m.PartyID")
                          + documents(c, params) + QStringLiteral(" GROUP BY m.SalesDate, p.PartyTitle HAVING ") + unpaid
                          + QStringLiteral(" > 0");
    const QString second = accountTotal(c, purchases(c) ? QStringLiteral("PurchaseDiscountAccount") : QStringLiteral("SalesDiscountAccount"),
                                        QStringLiteral("SpecialDiscount"), 1, params);
    return inOrder(first + QStringLiteral(" UNION ALL ") + second, QStringLiteral("PartyTitle"), QStringLiteral("NetPartyCredit"), params);
}

} // namespace DailySummaryStatements
