/*
 * Builds the grid of products with their stock and order marks, writes back the marks that were
 * changed, and prepares the statement for the printed list. The grid and the list take their range
 * from the same helper, so one choice covers the same session and dates in both. Each row carries
 * its marks twice, as edited and as read; the update compares the two to find what to write and
 * hands the read pair on to detect a change made elsewhere.
 */
#include "ProductOrderPlan.h"

#include "ledger/LedgerConnection.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "products/ProductRecords.h"
#include "reports/ProductReportStatements.h"
#include "reports/ReportCriteria.h"
#include "reports/StockPositionQuery.h"

#include <QSqlQuery>

namespace {

// The range the buyer always looks at: what the shop holds today.
ReportCriteria rangeOf(const ProductOrderPlan::Choice &choice)
{
    // A box left unchosen adds no key to the criteria.
    ReportCriteria c = StockPositionQuery::onHandToday();
    if (choice.category.isValid()) c.values.insert(QStringLiteral("dbc_Category"), choice.category);
    if (choice.product.isValid()) c.values.insert(QStringLiteral("dbc_Product"), choice.product);
    return c;
}

// The query must select the key first and the title second, as they are read by position.
QList<QPair<qint64, QString>> pairsOf(const QString &sql, const QVariantList &params = {})
{
    QList<QPair<qint64, QString>> out;
    QSqlQuery q = DbConnection::require().exec(sql, params);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

} // namespace

QList<QPair<qint64, QString>> ProductOrderPlan::categories()
{
    // The ID settles the order of equal titles, so the list comes out the same each time.
    return pairsOf(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo ORDER BY CategoryTitle, CategoryID"));
}

QList<QPair<qint64, QString>> ProductOrderPlan::products(const QVariant &category)
{
    if (!category.isValid())
        return pairsOf(QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo ORDER BY ProductTitle, ProductID"));
    return pairsOf(QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo WHERE CategoryID = ?"
                                  " ORDER BY ProductTitle, ProductID"),
                   {category.toLongLong()});
}

QList<ProductOrderPlan::Row> ProductOrderPlan::stockFlags(const Choice &choice)
{
    const ReportCriteria c = rangeOf(choice);
    // The placeholders are positional: the stock statement sits in the FROM clause, ahead of the
    // others, so its values must come first. With category 3 and product 8 chosen the list runs:
    // the stock values, session, session, end date, 3, 8.
    const BoundStatement stock = StockPositionQuery::positions(c);
    // A product the session has no figure of (no opening row, no stock row)
    // is not the buyer's concern this session.
    QVariantList params = stock.params;
    QString sql = QStringLiteral("SELECT p.ProductID, p.ProductTitle, p.Discontinue, p.DisplayInOrder, sp.ClosingQty"
                                 " FROM vw_ProductsInfo p INNER JOIN (")
                  + stock.sql
                  + QStringLiteral(") sp ON sp.ProductID = p.ProductID WHERE p.ProductID > 0"
                                   " AND (EXISTS (SELECT 1 FROM StockBalances b WHERE b.SessionID = ? AND b.ProductID = p.ProductID)"
                                   " OR EXISTS (SELECT 1 FROM data_StockInfo m WHERE m.SessionID = ? AND m.ProductID = p.ProductID"
                                   " AND m.StockDate <= ?))");
    // The session is dereferenced unchecked, so the range must carry one.
    params << *c.sessionID << *c.sessionID << c.to;
    if (choice.category.isValid()) {
        sql += QStringLiteral(" AND p.CategoryID = ?");
        params << choice.category.toLongLong();
    }
    if (choice.product.isValid()) {
        sql += QStringLiteral(" AND p.ProductID = ?");
        params << choice.product.toLongLong();
    }
    sql += QStringLiteral(" ORDER BY p.ProductTitle, p.ProductID");
    QList<Row> out;
    QSqlQuery q = DbConnection::require().exec(sql, params);
    while (q.next()) {
        Row r;
        r.productID = q.value(0).toLongLong();
        r.title = q.value(1).toString();
        // Both copies start equal, so changed() is false until a mark is flipped, and false again
        // if it is flipped back.
        r.discontinue = r.storedDiscontinue = q.value(2).toInt() != 0;
        r.displayInOrder = r.storedDisplayInOrder = q.value(3).toInt() != 0;
        r.availableStock = Money::fromVariant(q.value(4));
        out.append(r);
    }
    return out;
}

std::optional<ProductOrderPlan::Refusal> ProductOrderPlan::update(const QList<Row> &rows, int *written)
{
    // Zeroed before any work, so a refusal leaves the caller a count of 0.
    if (written) *written = 0;
    DbConnection &db = ledgerConnection();
    // Leaving before commit() drops the writes already made. If rows 1 and 3 are changed and row 3
    // is refused, row 1 is not kept either and the refusal carries row 3.
    TransactionGuard tx(db);
    int count = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        if (!r.changed()) continue;
        // Written only as shown: another buyer's marks since then stand,
        // and this buyer looks again before overwriting them.
        if (!ProductRecords::writeOrderMarks(db, r.productID, r.discontinue, r.displayInOrder, r.storedDiscontinue,
                                             r.storedDisplayInOrder))
            return Refusal{QStringLiteral("%1: its marks have been changed at another workstation since they were shown. "
                                          "Press Show Data and mark it again; nothing has been updated.")
                               .arg(r.title.trimmed()),
                           i};
        ++count;
    }
    tx.commit();
    // The count is handed out only once the commit is through; with no row changed it is 0 and the
    // update still succeeds.
    if (written) *written = count;
    return std::nullopt;
}

BoundStatement ProductOrderPlan::LoadPurchaseOrderPlan(const Choice &choice)
{
    // Only the choice goes in, not the grid's rows, so marks not yet written by update() do not
    // show in the list.
    return ProductReportStatements::purchaseFigures(rangeOf(choice), ProductReportStatements::PurchaseFiguresOf::MarkedForOrder);
}
