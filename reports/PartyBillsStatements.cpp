#include "PartyBillsStatements.h"

#include "PartyCriteria.h"
#include "ReportConditions.h"

namespace PartyBillsStatements {

namespace {

// " WHERE ..." over the bill `m` and its party `p`: the documents the
// criteria choose; the values go to `params`.
QString billConditions(const ReportCriteria &c, QVariantList &params)
{
    ReportConditions w(c);
    w.add(QStringLiteral("m.SalesID > 0")).add(QStringLiteral("m.Type NOT IN ('ISSUE', 'RECEIVE')"));
    const QString type = c.text(QStringLiteral("Cbo_Type"));
    if (!type.isEmpty() && type != QLatin1String("All")) w.add(QStringLiteral("m.Type = ?"), {type});
    w.dates(QStringLiteral("m.SalesDate"));
    params = w.params();
    return w.whereText() + PartyCriteria::partyConditions(c, QStringLiteral("p"), true, params);
}

// A bill whose party is gone first, then party by party; each party's
// bills stay together under its key even where two parties share a name.
const QString kPartyOrder = QStringLiteral(" ORDER BY CASE WHEN p.PartyTitle IS NULL THEN 0 ELSE 1 END, p.PartyTitle, p.PartyID,"
                                           " m.SalesDate, m.SalesID");

} // namespace

BoundStatement summary(const ReportCriteria &c)
{
    QVariantList params;
    const QString where = billConditions(c, params);
    return {QStringLiteral("SELECT m.SalesID, m.SalesVNo, m.SalesDate, p.PartyID, p.PartyTitle, m.TotalAmount, m.Expense,"
                           " m.GrossAmount, m.SpecialDiscount, m.CashReceived"
                           " FROM data_SalesInfo m LEFT JOIN vw_PartiesInfo p ON p.PartyID = m.PartyID")
                // The form totals party by party, by the party's key (a bill
                // whose party is gone first).
                + where + QStringLiteral(" ORDER BY ") + groupKeyOrder(QStringLiteral("p.PartyID"))
                + QStringLiteral(", m.SalesDate, m.SalesID"),
            params};
}

BoundStatement detail(const ReportCriteria &c)
{
    QVariantList params;
    const QString where = billConditions(c, params);
    // An empty discount or gross amount is nothing, not an unknown net; a
    // line without remarks carries the bill's. A line's amount is its own,
    // before the bill's discount: on the screens of packs and pieces a
    // piece's rate times the pieces is not what the packs were sold for.
    return {QStringLiteral("SELECT p.PartyCode, p.PartyTitle, COALESCE(m.CustomerName, '') AS CustomerName, m.SalesVNo, m.SalesDate,"
                           " COALESCE(m.GrossAmount, 0) - COALESCE(m.SpecialDiscount, 0) AS NetAmount,"
                           " g.ProductCode, g.ProductTitle, d.Quantity, d.UnitRate, COALESCE(d.Amount, 0) AS InvoiceAmount,"
                           " CASE WHEN d.Remarks IS NULL OR TRIM(d.Remarks) = '' THEN m.Remarks ELSE d.Remarks END AS DetailRemarks"
                           " FROM data_SalesDetail d INNER JOIN data_SalesInfo m ON m.SalesID = d.SalesID"
                           " LEFT JOIN vw_PartiesInfo p ON p.PartyID = m.PartyID"
                           " LEFT JOIN gen_ProductsInfo g ON g.ProductID = d.ProductID")
                + where + kPartyOrder + QStringLiteral(", d.SalesDetailID"),
            params};
}

} // namespace PartyBillsStatements
