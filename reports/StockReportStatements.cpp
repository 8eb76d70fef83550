/*
 * Builds the SQL of the stock report layouts as bound statements; the ledger's opening is the one
 * figure fetched from the database here. The position layouts hand a column list, a stock type
 * filter and, for re-order, a condition to StockPositionQuery::select, so they differ in what they
 * show and not in how stock is summed. Gross profit sums data_StockInfo itself, and the product
 * ledger lists the rows of a view. The templates take their fields by these aliases in this order,
 * so an expression may change but its alias and place have to stay.
 */
#include "StockReportStatements.h"

#include "ReportConditions.h"
#include "StockPositionQuery.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace StockReportStatements {

namespace SP = StockPositionQuery;

namespace {

// Looks for the one text that asks for the ledger's own amounts, so an empty Cbo_Rate counts as
// unit cost. The literal matches the item in productWiseStock's rate list letter for letter;
// change both together, or the choice loses its effect.
bool atUnitCost(const ReportCriteria &c)
{
    return c.text(QStringLiteral("Cbo_Rate")) != QLatin1String("Avergae Rate");
}

SP::StockFilter filterOf(const ReportCriteria &c)
{
    return SP::filterOf(c.text(QStringLiteral("Cbo_Type")));
}

// Both branches give the same ten columns under the same names, so one template prints either
// rate. With 13 pieces left at a unit cost of 4, the first branch gives OpeningAmount 52 and zeros
// for the amounts, and 52 + 0 - 0 is the closing value.
QString valueColumns(const ReportCriteria &c)
{
    const QString head = QStringLiteral("sp.ProductCode, sp.ProductTitle, sp.UnitTitle, sp.OpeningQty, ");
    if (atUnitCost(c))
        return head + QStringLiteral("sp.ClosingQty * sp.UnitPrice2 AS OpeningAmount, sp.StockIn AS StockInQty,"
                                     " sp.StockOut AS StockOutQty, 0 AS InAmount, 0 AS OutAmount, sp.Scale");
    return head + QStringLiteral("sp.OpeningValue AS OpeningAmount, sp.StockIn AS StockInQty, sp.StockOut AS StockOutQty,"
                                 " sp.InAmount, sp.OutAmount, sp.Scale");
}

// Sales rows of the range, with their returns taken off: a return is a
// stock-in row of the sale's product at the price it was sold for.
BoundStatement grossProfitOf(const ReportCriteria &c, const QString &rows)
{
    // The text in rows goes into the WHERE clause as it stands, so it has to be fixed SQL; values
    // the clerk chose travel in params().
    ReportConditions w(c);
    w.add(rows);
    w.session(QStringLiteral("m.SessionID"))
        .equalsValue(QStringLiteral("m.ProductID"), QStringLiteral("dbc_Product"))
        .dates(QStringLiteral("m.StockDate"))
        .equalsValue(QStringLiteral("p.GroupID"), QStringLiteral("dbc_Group"))
        .equalsValue(QStringLiteral("p.CategoryID"), QStringLiteral("dbc_Category"))
        .equalsValue(QStringLiteral("p.Brand"), QStringLiteral("dbc_Brand"));
    // Four sold at 10 and one returned at 10 give StockOut 4 - 1 = 3 and OutAmount 40 - 10 = 30;
    // at a unit cost of 6 the cost is 18 and the profit 12.
    const QString sold = QStringLiteral("SUM(m.StockOut - m.StockIn)");
    const QString amount = QStringLiteral("SUM(m.OutAmount - m.InAmount)");
    // UnitPrice2 stands outside the sums, so it has to be in GROUP BY; it adds no rows as long as
    // a product has one unit cost.
    return {QStringLiteral("SELECT m.ProductID, p.ProductTitle, ") + sold + QStringLiteral(" AS StockOut, ") + amount
                + QStringLiteral(" AS OutAmount, ") + sold + QStringLiteral(" * p.UnitPrice2 AS UnitCostAmount, ") + amount
                + QStringLiteral(" - ") + sold + QStringLiteral(" * p.UnitPrice2 AS GrossProfit"
                " FROM data_StockInfo m INNER JOIN vw_ProductsInfo p ON p.ProductID = m.ProductID")
                + w.whereText() + QStringLiteral(" GROUP BY m.ProductID, p.ProductTitle, p.UnitPrice2 ORDER BY p.ProductTitle, m.ProductID"),
            w.params()};
}

} // namespace

BoundStatement BuildStockValueQuery(const ReportCriteria &c)
{
    return SP::select(c, valueColumns(c), filterOf(c));
}

BoundStatement BuildStockMovementQuery(const ReportCriteria &c)
{
    return SP::select(c, QStringLiteral("sp.ProductCode, sp.ProductTitle || ' - ' || sp.ProductCode AS ProductTitle, sp.UnitTitle,"
                                        " sp.OpeningQty AS Opening, sp.StockIn AS Purchase, sp.StockOut AS Sales"),
                      filterOf(c));
}

BoundStatement stockValueAtUnitCost(const ReportCriteria &c)
{
    // Every value at the unit cost: the opening pieces', then what came in
    // and went out, so that the form's closing value (opening plus in less
    // out) is the closing pieces' cost, as on the other styles.
    return SP::select(c, QStringLiteral("sp.ProductCode, sp.ProductTitle, sp.UnitTitle, sp.OpeningQty,"
                                        " sp.OpeningQty * sp.UnitPrice2 AS OpeningAmount, sp.StockIn AS StockInQty,"
                                        " sp.StockOut AS StockOutQty, sp.StockIn * sp.UnitPrice2 AS InAmount,"
                                        " sp.StockOut * sp.UnitPrice2 AS OutAmount"),
                      filterOf(c));
}

// The two extra columns follow Scale, so stock A's fields keep their places. The comparison is
// strict: at a level of 10, a closing stock of 9 is listed and 10 is not. The stock type filter
// applies on top of this condition.
BoundStatement BuildReOrderQuery(const ReportCriteria &c)
{
    return SP::select(c, valueColumns(c) + QStringLiteral(", sp.ReOrder, sp.UnitPrice"), filterOf(c),
                      QStringLiteral("sp.ReOrder > 0 AND sp.ClosingQty < sp.ReOrder"));
}

BoundStatement BuildGrossProfitQuery(const ReportCriteria &c)
{
    return grossProfitOf(c, QStringLiteral("m.Type IN ('SALES', 'SRETURN')"));
}

BoundStatement grossProfitPanel(const ReportCriteria &c)
{
    // A panel bill's stock rows carry "SALES" under the bill's own key.
    return grossProfitOf(c, QStringLiteral("m.Type = 'SALES' AND m.VoucherID IN (SELECT SalesID FROM data_SalesInfo WHERE Type = 'PANEL')"));
}

// In amount mode the values take the names InQuantity and OutQuantity, so the template prints
// either without knowing which it has. SalesID and SalesDetailID settle the order of lines on the
// same day, which a running balance needs to come out alike each time.
BoundStatement productLedger(const ReportCriteria &c)
{
    const bool amounts = c.isTicked(QStringLiteral("Chk_WithAmount"));
    ReportConditions w(c);
    w.add(QStringLiteral("l.SalesID > 0"))
        .session(QStringLiteral("l.SessionID"))
        .equalsValue(QStringLiteral("l.GroupID"), QStringLiteral("dbc_Group"))
        .equalsValue(QStringLiteral("l.CategoryID"), QStringLiteral("dbc_Category"))
        .equalsValue(QStringLiteral("l.ProductID"), QStringLiteral("dbc_Product"))
        .dates(QStringLiteral("l.SalesDate"));
    return {QStringLiteral("SELECT l.SalesID, l.SalesDate, l.SalesVNo, l.ProductID, l.ProductTitle, l.Type, ")
                + (amounts ? QStringLiteral("l.InAmount AS InQuantity, l.OutAmount AS OutQuantity")
                           : QStringLiteral("l.InQuantity, l.OutQuantity"))
                + QStringLiteral(", l.PartyID, l.PartyTitle, l.Remarks AS Description FROM vw_ProductPurchaseSalesLedger l")
                + w.whereText() + QStringLiteral(" ORDER BY l.SalesDate, l.SalesID, l.SalesDetailID"),
            w.params()};
}

// Uses the same tick as productLedger to choose between value and quantity, so the opening and the
// lines below it are in one unit. Without a product there is nothing to open with and the result
// is an empty Money.
Money productLedgerOpening(const ReportCriteria &c)
{
    if (!c.has(QStringLiteral("dbc_Product"))) return Money();
    // The position of the product alone, whatever group the lists show.
    ReportCriteria product = c;
    // Works on a copy, so the caller's criteria keep these conditions. Left in, a product outside
    // the chosen group would match no row and lose its opening.
    product.values.remove(QStringLiteral("dbc_Group"));
    product.values.remove(QStringLiteral("dbc_Category"));
    product.values.remove(QStringLiteral("dbc_Brand"));
    // No stock filter here: a product whose closing quantity is zero still needs its opening
    // figure.
    const BoundStatement s = SP::select(product, c.isTicked(QStringLiteral("Chk_WithAmount")) ? QStringLiteral("sp.OpeningValue")
                                                                                             : QStringLiteral("sp.OpeningQty"),
                                        SP::StockFilter::None, {}, {});
    return Money::fromVariant(DbConnection::require().scalar(s.sql, s.params));
}

} // namespace StockReportStatements
