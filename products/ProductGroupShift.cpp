/*
 * Supplies the pick lists for moving a product to another group and category, and carries out the
 * move. The lists are plain reads on the current connection, returned as key and title rows or as
 * brand texts. shift() opens a transaction, takes the product save series and then lets
 * ProductRecords write the three columns.
 */
#include "ProductGroupShift.h"

#include "ProductTools.h"

#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>

namespace {

DbConnection &books() { return *DbConnection::current(); }

QList<ProductLookupRow> rowsOf(const QString &sql, const QVariantList &params = {})
{
    QList<ProductLookupRow> rows;
    QSqlQuery q = books().exec(sql, params);
    while (q.next()) rows << ProductLookupRow{q.value(0), q.value(1).toString()};
    return rows;
}

} // namespace

QList<ProductLookupRow> ProductGroupShift::groups()
{
    return rowsOf(QStringLiteral("SELECT GroupID, GroupTitle FROM gen_GroupInfo ORDER BY GroupTitle"));
}

QList<ProductLookupRow> ProductGroupShift::categories(const QVariant &groupId)
{
    if (!groupId.isValid() || groupId.isNull())
        return rowsOf(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo ORDER BY CategoryTitle"));
    return rowsOf(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE GroupID = ?"
                                 " ORDER BY CategoryTitle"),
                  {groupId.toLongLong()});
}

QStringList ProductGroupShift::brands()
{
    QStringList out;
    QSqlQuery q = books().exec(
        QStringLiteral("SELECT DISTINCT Brand FROM vw_ProductsInfo WHERE Brand IS NOT NULL ORDER BY Brand"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QList<ProductLookupRow> ProductGroupShift::products()
{
    return rowsOf(QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo WHERE Discontinue = 0"
                                 " ORDER BY ProductTitle"));
}

bool ProductGroupShift::shift(qint64 productId, qint64 groupId, qint64 categoryId, const QString &brand)
{
    DbConnection &db = books();
    TransactionGuard tx(db);
    // Taken inside the transaction and before the write, so the move waits its turn with the other
    // product saves that use this series.
    db.lockSeries(ProductRecords::saveSeries());
    if (!ProductRecords::moveToGroup(db, productId, groupId, categoryId, brand)) return false;
    tx.commit();
    return true;
}

QString ProductGroupShift::confirmation(const QString &codeText, const QString &productTitle)
{
    // Both texts go in through one arg() call, so a title that itself contains %1 or %2 is printed
    // as it stands.
    return QStringLiteral(" All The Products Transactions In Given Criteria.....\n \n Of  Product   [ %1  -  %2 ]   \n  \n"
                          " Have Been Successfully Shifted...")
        .arg(ProductTools::plainNumber(codeText), productTitle.trimmed());
}
