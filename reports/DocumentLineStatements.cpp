#include "DocumentLineStatements.h"

#include "ReportConditions.h"

namespace DocumentLineStatements {

BoundStatement lines(const ReportCriteria &c, const QString &type)
{
    ReportConditions w(c);
    w.add(QStringLiteral("m.SalesID > 0"))
        .add(QStringLiteral("m.Type = ?"), {type})
        .equalsValue(QStringLiteral("p.GroupID"), QStringLiteral("dbc_Group"))
        .equalsValue(QStringLiteral("p.CategoryID"), QStringLiteral("dbc_Category"))
        .equalsValue(QStringLiteral("d.ProductID"), QStringLiteral("dbc_Product"))
        .dates(QStringLiteral("m.SalesDate"));
    // Every session, unit and party, locked documents too. A product's lines
    // stand together under its key, in the order of the keys (a line of a
    // product gone first), even where two products share a title.
    // Each line prints the amount it stored (after the form's own fields).
    return {QStringLiteral("SELECT m.SalesID, m.SalesVNo, m.SalesDate, m.Type AS Source, p.ProductID, p.ProductCode, p.ProductTitle,"
                           " d.Quantity, d.UnitRate, d.Amount"
                           " FROM data_SalesInfo m INNER JOIN data_SalesDetail d ON d.SalesID = m.SalesID"
                           " LEFT JOIN vw_ProductsInfo p ON p.ProductID = d.ProductID")
                + w.whereText()
                + QStringLiteral(" ORDER BY ") + groupKeyOrder(QStringLiteral("p.ProductID"))
                + QStringLiteral(", m.SalesDate, m.SalesID, d.SalesDetailID"),
            w.params()};
}

} // namespace DocumentLineStatements
