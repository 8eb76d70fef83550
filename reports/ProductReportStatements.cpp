/*
 * Turns the chosen criteria into SQL texts with their bound values for the purchase figures, the
 * expiry list, the product lists and the labels; nothing is run here. Placeholders are matched by
 * position, so wherever a statement is put together from several pieces, their values must be
 * joined in the order in which the pieces stand in the text. WHERE texts come from
 * ReportConditions and stock figures from StockPositionQuery, while the plain lists and the labels
 * share one builder over the products view.
 */
#include "ProductReportStatements.h"

#include "ReportConditions.h"
#include "StockPositionQuery.h"


#include <QRegularExpression>

namespace ProductReportStatements {

namespace SP = StockPositionQuery;

namespace {

// The keys under which the criteria hold the chosen group, category and product. The products
// window asks for "dbc_Product" by the same spelling when it checks a label count.
const QString kGroup = QStringLiteral("dbc_Group");
const QString kCategory = QStringLiteral("dbc_Category");
const QString kProduct = QStringLiteral("dbc_Product");

// Adds to the builder it is given and returns it, so further conditions can be chained on. The
// alias must name a source with GroupID, CategoryID and ProductID columns.
ReportConditions &productConditions(ReportConditions &w, const QString &alias)
{
    return w.equalsValue(alias + QStringLiteral(".GroupID"), kGroup)
        .equalsValue(alias + QStringLiteral(".CategoryID"), kCategory)
        .equalsValue(alias + QStringLiteral(".ProductID"), kProduct);
}

// Anything but the exact words "Order By Name", an empty choice included, sorts by code. The other
// column follows to settle ties.
QString orderOf(const ReportCriteria &c, const QString &alias)
{
    return c.text(QStringLiteral("Opt_Order")) == QLatin1String("Order By Name") ? alias + QStringLiteral(".ProductTitle, ") + alias + QStringLiteral(".ProductCode")
                                                                                 : alias + QStringLiteral(".ProductCode, ") + alias + QStringLiteral(".ProductTitle");
}

// The columns go into the text as they are, so they must be fixed SQL and hold no placeholder:
// only the values of the WHERE text are handed on.
BoundStatement productsOf(const ReportCriteria &c, const QString &columns)
{
    ReportConditions w(c);
    w.add(QStringLiteral("p.ProductID > 0"));
    productConditions(w, QStringLiteral("p"));
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM vw_ProductsInfo p") + w.whereText() + QStringLiteral(" ORDER BY ")
                + orderOf(c, QStringLiteral("p")),
            w.params()};
}

bool onPostgres(const ReportCriteria &c)
{
    return dialectOf(c).isPostgres();
}

} // namespace

// Fixes the second argument, because a report style takes a statement function of the criteria
// alone.
BoundStatement purchaseAnalysis(const ReportCriteria &c)
{
    return purchaseFigures(c, PurchaseFiguresOf::Bought);
}

// Joins three sets to the products: stock positions, last purchase and purchase extremes. For
// Bought the joins are inner, so a product missing from one set drops out; for MarkedForOrder they
// are left joins, and the product stays.
BoundStatement purchaseFigures(const ReportCriteria &c, PurchaseFiguresOf of)
{
    // The analysis is of the current session, whatever session is chosen.
    ReportCriteria current = c;
    // Must be set before the positions and the condition builders below, which are all given this
    // copy.
    current.sessionID = c.currentSessionID;
    const BoundStatement stock = SP::positions(current);

    ReportConditions range(current);
    // The dates narrow the extremes alone, not the last purchase. Each extreme is taken by itself:
    // lines of 10 at rate 5 and 4 at rate 6 give quantities 4 to 10 and rates 5 to 6, though no
    // line was 4 at 5.
    range.add(QStringLiteral("d.Type = 'PURCHASE'")).session(QStringLiteral("d.SessionID"));
    productConditions(range, QStringLiteral("d")).dates(QStringLiteral("d.SalesDate"));
    const QString extremes = QStringLiteral("SELECT d.ProductID, MIN(d.Quantity) AS MinQty, MIN(d.UnitRate) AS MinRate,"
                                            " MAX(d.Quantity) AS MaxQty, MAX(d.UnitRate) AS MaxRate FROM vw_StockDetail d")
                             + range.whereText() + QStringLiteral(" GROUP BY d.ProductID");

    // The last purchase is the newest purchase line of the product in any
    // session; it counts only when that line is of the current session. The
    // newest line of every product is found once, in one pass over the
    // purchases: asked line by line, PostgreSQL went through every purchase
    // again for each line and product, and a pharmacy's month ran past the
    // statement's time.
    ReportConditions last(current);
    last.add(QStringLiteral("s.Type = 'PURCHASE'")).session(QStringLiteral("s.SessionID"));
    last.equalsValue(QStringLiteral("d.ProductID"), kProduct);
    const QString lastPurchase = QStringLiteral("SELECT s.PartyID, pt.PartyTitle, d.ProductID, d.Quantity, d.UnitRate"
                                                " FROM (SELECT n.ProductID, MAX(n.SalesDetailID) AS LastDetailID FROM data_SalesDetail n"
                                                " INNER JOIN data_SalesInfo ns ON ns.SalesID = n.SalesID"
                                                " WHERE ns.Type = 'PURCHASE' GROUP BY n.ProductID) newest"
                                                " INNER JOIN data_SalesDetail d ON d.SalesDetailID = newest.LastDetailID"
                                                " INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                                                " LEFT JOIN vw_PartiesInfo pt ON pt.PartyID = s.PartyID")
                                 + last.whereText();

    ReportConditions w(current);
    w.add(QStringLiteral("p.ProductID > 0"));
    const bool ordered = of == PurchaseFiguresOf::MarkedForOrder;
    if (ordered) w.add(QStringLiteral("p.DisplayInOrder = 1"));
    productConditions(w, QStringLiteral("p"));
    // With left joins the missing stock and extremes become zeros through COALESCE, while the
    // supplier, last quantity and last rate stay null.
    const QString join = ordered ? QStringLiteral(" LEFT JOIN (") : QStringLiteral(" INNER JOIN (");
    QVariantList params = stock.params;
    // Follows the text: the positions in the WITH clause first, then the last purchase, the
    // extremes and the final WHERE. Swapping two joins below means swapping their values here.
    params << last.params() << range.params() << w.params();
    // The stock positions are worked out once, product by product, and then
    // joined: left inside the join, PostgreSQL could work the whole list of
    // positions out again for every last purchase whenever it misjudged how
    // many products the books hold (books just filled or restored).
    return {QStringLiteral("WITH sp AS MATERIALIZED (") + stock.sql + QStringLiteral(")"
                           " SELECT p.ProductID, p.ProductCode, p.ProductTitle, lp.PartyTitle, lp.Quantity, lp.UnitRate,"
                           " COALESCE(mm.MinQty, 0) AS MinQty, COALESCE(mm.MinRate, 0) AS MinRate, COALESCE(mm.MaxQty, 0) AS MaxQty,"
                           " COALESCE(mm.MaxRate, 0) AS MaxRate, COALESCE(sp.OpeningQty + sp.StockIn, 0) AS TotalIn,"
                           " COALESCE(sp.StockOut, 0) AS TotalOut, COALESCE(sp.ClosingQty, 0) AS AvailableStock"
                           " FROM vw_ProductsInfo p")
                + (ordered ? QStringLiteral(" LEFT JOIN") : QStringLiteral(" INNER JOIN"))
                + QStringLiteral(" sp ON sp.ProductID = p.ProductID") + join + lastPurchase
                + QStringLiteral(") lp ON lp.ProductID = p.ProductID") + join + extremes
                + QStringLiteral(") mm ON mm.ProductID = p.ProductID") + w.whereText()
                + QStringLiteral(" ORDER BY p.ProductTitle, p.ProductID"),
            params};
}

BoundStatement expiryStockList(const ReportCriteria &c)
{
    // Without a valid end date the range is the single day of the start date.
    const QDate to = c.to.isValid() ? c.to : c.from;
    // Closes a bracket that each of the two subselects below opens before it, and brings two
    // placeholders every time it is used.
    const QString expiring = QStringLiteral(" FROM data_Temp t WHERE t.VID = sp.ProductID AND t.VDate BETWEEN ? AND ?)");
    // OpeningAmount carries the closing quantity times UnitPrice2, and the two zero amounts only
    // fill their places in the record. The two MAX values are found separately, so they may come
    // from different allocation rows; over no rows MAX is null, and the product is still listed.
    BoundStatement s = SP::select(c,
                                  QStringLiteral("sp.ProductCode, sp.ProductTitle, sp.UnitTitle, sp.OpeningQty,"
                                                 " sp.ClosingQty * sp.UnitPrice2 AS OpeningAmount, sp.StockIn AS StockInQty,"
                                                 " sp.StockOut AS StockOutQty, 0 AS InAmount, 0 AS OutAmount, sp.Scale,"
                                                 " (SELECT MAX(t.VDate)")
                                      + expiring + QStringLiteral(" AS ExpDate, (SELECT MAX(t.PreExpDate)") + expiring
                                      + QStringLiteral(" AS PreExpDate"),
                                  SP::filterOf(c.text(QStringLiteral("Cbo_Type"))), {}, QStringLiteral("sp.ProductCode, sp.ProductID"));
    // The range is given twice, once for each subselect, and ahead of the values already bound
    // because the subselects stand in the column list.
    s.params = QVariantList{c.from, to, c.from, to} + s.params;
    return s;
}

BoundStatement productsByGroup(const ReportCriteria &c)
{
    // Every group, with each of its categories and each category's
    // products, in the order of the keys the template groups them by (a
    // group's want of a category first).
    ReportConditions w(c);
    // The last two test tables that are left joined, so once a category or product is asked for,
    // groups with nothing to match it drop out as well.
    w.equalsValue(QStringLiteral("g.GroupID"), kGroup)
        .equalsValue(QStringLiteral("ct.CategoryID"), kCategory)
        .equalsValue(QStringLiteral("p.ProductID"), kProduct);
    return {QStringLiteral("SELECT g.GroupID, g.GroupTitle, ct.CategoryID, ct.CategoryTitle, p.ProductID, p.ProductCode, p.ProductTitle"
                           " FROM gen_GroupInfo g LEFT JOIN gen_CategoryInfo ct ON ct.GroupID = g.GroupID"
                           " LEFT JOIN vw_ProductsInfo p ON p.CategoryID = ct.CategoryID")
                + w.whereText()
                + QStringLiteral(" ORDER BY g.GroupID, ") + groupKeyOrder(QStringLiteral("ct.CategoryID")) + QStringLiteral(", ")
                + orderOf(c, QStringLiteral("p")),
            w.params()};
}

BoundStatement productPrices(const ReportCriteria &c)
{
    return productsOf(c, QStringLiteral("p.ProductCode, p.ProductTitle, p.SalePrice"));
}

BoundStatement productsInformation(const ReportCriteria &c)
{
    return productsOf(c, QStringLiteral("p.ProductID, p.ProductCode, p.ProductTitle, p.UnitTitle, p.UnitPrice, p.SalePrice, p.SalePrice2"));
}

// Gives a number from -1 to 1001: " 25 pcs" gives 25, "abc" 0, "-7" gives -1 and "5000" gives
// 1001. Callers need only tell none, a usable count and too many apart.
int labelCount(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const qlonglong n = m.captured(1).toLongLong(&ok);
    // The pattern has already found digits, so a failure here means the number is too long for 64
    // bits. A positive one counts as too many, not as none.
    if (!ok) return m.captured(1).startsWith(u'-') ? 0 : kMostLabels + 1;
    // Held to the range before the cast, so a large number cannot wrap round in an int.
    return int(qBound(qlonglong(-1), n, qlonglong(kMostLabels + 1)));
}

BoundStatement productLabels(const ReportCriteria &c)
{
    // The price as the label prints it, "Rs." before and "/-" after, to the paisa.
    const QString price = onPostgres(c) ? QStringLiteral("TO_CHAR(p.SalePrice, 'FM999999999990.00')")
                                        : QStringLiteral("printf('%.2f', p.SalePrice)");
    // Both forms give the same three fields, so one layout serves them. With the rate ticked, a
    // price of 12.5 prints as "Rs." in SRate and "12.50/-" in ItemName, and the title is left out.
    const QString columns = c.isTicked(QStringLiteral("Chk_ViewRate"))
                                ? QStringLiteral("'Rs.' AS SRate, ") + price + QStringLiteral(" || '/-' AS ItemName, p.ProductCode AS ItemCode")
                                : QStringLiteral("p.SalePrice AS SRate, p.ProductTitle AS ItemName, p.ProductCode AS ItemCode");
    BoundStatement labels = productsOf(c, columns);
    const int count = labelCount(c.text(QStringLiteral("txt_Counter")));
    // The strip below starts with a row of its own before any limit is tested, so a count of zero
    // would still print one label; such counts must leave here.
    if (count <= 0 || !c.has(kProduct)) return labels;
    // A strip of the chosen product: as many labels as were asked for.
    ReportConditions w(c);
    w.add(QStringLiteral("p.ProductID > 0"));
    productConditions(w, QStringLiteral("p"));
    // The limit stands in the WITH clause, ahead of the WHERE values. For 3 the strip goes 1, 2, 3
    // and stops as 3 < 3 fails, and the cross join repeats the product three times.
    QVariantList params{qMin(count, kMostLabels)};
    params << w.params();
    return {QStringLiteral("WITH RECURSIVE strip(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM strip WHERE n < ?) SELECT ") + columns
                + QStringLiteral(" FROM vw_ProductsInfo p CROSS JOIN strip") + w.whereText() + QStringLiteral(" ORDER BY strip.n"),
            params};
}

} // namespace ProductReportStatements
