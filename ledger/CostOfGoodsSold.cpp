#include "CostOfGoodsSold.h"

#include "LedgerConnection.h"
#include "VoucherLines.h"
#include "core/Quantity.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace {

bool postCost(const QString &where, const QVariantList &params, qint64 voucherID, const QString &remarks,
              const QString &kind)
{
    // Lines of one product at one rate and one cost count together.
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT d.ProductID, d.UnitRate, COALESCE(d.CostRate, 0), SUM(d.Quantity)"
                       " FROM data_SalesInfo i INNER JOIN data_SalesDetail d ON d.SalesID = i.SalesID"
                       " WHERE ") + where +
            QStringLiteral(" GROUP BY i.SessionID, i.BusinessUnitID, d.ProductID, d.UnitRate, COALESCE(d.CostRate, 0)"
                           " ORDER BY i.SessionID, i.BusinessUnitID, d.ProductID, d.UnitRate, COALESCE(d.CostRate, 0)"),
        params);
    struct Group { qint64 product; Money rate; Money cost; Quantity quantity; };
    QList<Group> groups;
    while (q.next())
        groups.append({q.value(0).toLongLong(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
                       Quantity::fromVariant(q.value(3))});

    Money total;
    for (const Group &g : std::as_const(groups)) {
        // The goods cost what their line says they left the shelf at: a
        // purchase at a new price since (before the day's closing posts the
        // counter, or before an edit posts the bill again) does not cost them
        // anew. A line that kept no cost takes the product's as it stands.
        const Money unitCost = g.cost > Money() ? g.cost.rounded(2) : GetProductUnitCost(g.product);
        total = total.plusProduct(g.quantity, unitCost > Money() ? unitCost : g.rate, 2);
    }
    if (total <= Money()) return false;

    const SettingsRecord &s = AppConfig::values();
    const QString remark = remarks.trimmed();
    if (kind == QLatin1String("SV")) {
        AddVoucherDetail(voucherID, s.PurchaseAccount, total, remark);
        AddVoucherDetail(voucherID, s.CGSAccount, -total, remark);
    } else if (kind == QLatin1String("SR")) {
        AddVoucherDetail(voucherID, s.PurchaseAccount, -total, remark);
        AddVoucherDetail(voucherID, s.CGSAccount, total, remark);
    }
    return true;
}

} // namespace

bool PostCostOfGoodsSold(qint64 salesID, qint64 voucherID, const QString &remarks, const QString &kind)
{
    return postCost(QStringLiteral("i.SalesID = ?"), {salesID}, voucherID, remarks, kind);
}

bool PostCostOfGoodsSold(const QDate &day, qint64 voucherID, const QString &remarks, const QString &kind)
{
    return postCost(QStringLiteral("i.PartyID = ? AND i.SalesDate = ?"), {AppConfig::values().CashPartyID, day},
                    voucherID, remarks, kind);
}

bool PostCostOfGoodsSold(const QList<qint64> &salesIDs, qint64 voucherID, const QString &remarks, const QString &kind)
{
    if (salesIDs.isEmpty()) return false;
    QStringList marks;
    QVariantList keys;
    for (qint64 id : salesIDs) {
        marks << QStringLiteral("?");
        keys << id;
    }
    return postCost(QStringLiteral("i.SalesID IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), keys, voucherID,
                    remarks, kind);
}

Money GetProductUnitCost(qint64 productID)
{
    // The product view carries the table's UnitPrice2 for every product, row
    // for row; the table is read directly.
    const QVariant v = ledgerConnection().scalar(
        QStringLiteral("SELECT UnitPrice2 FROM gen_ProductsInfo WHERE ProductID = ?"), {productID});
    if (!v.isValid() || v.isNull()) return Money();
    return Money::fromVariant(v).rounded(2);
}
