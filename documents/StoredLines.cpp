/*
 * Reads one document's rows from data_SalesDetail in a single query and copies each into a
 * DocumentLine by column position, so the select list and the value() indexes must change
 * together.
 */
#include "StoredLines.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace StoredLines {

QList<DocumentLine> read(DbConnection &db, qint64 salesID)
{
    // NULL stays an empty optional, so a PackQty never stored can be told from a stored 0.
    const auto optionalMoney = [](const QVariant &v) {
        return v.isNull() ? std::optional<Money>() : std::optional<Money>(Money::fromVariant(v));
    };
    const auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    // SalesDetailID gives the order of entry; without the ORDER BY the database may return the
    // rows in any order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ProductID, Quantity, UnitRate, Amount, DiscRate, DiscAmount, CostRate, Remarks,"
                                         " RateChoice, PackQty, LoseQty, PackRate, Weight, RateKg, ExpDate, Batch"
                                         " FROM data_SalesDetail WHERE SalesID = ? ORDER BY SalesDetailID"),
                          {salesID});
    // A SalesID with no rows gives an empty list.
    QList<DocumentLine> lines;
    while (q.next()) {
        DocumentLine l;
        l.ProductID = q.value(0).toLongLong();
        l.Quantity = Money::fromVariant(q.value(1));
        l.UnitRate = Money::fromVariant(q.value(2));
        l.Amount = Money::fromVariant(q.value(3));
        l.DiscRate = Money::fromVariant(q.value(4));
        l.DiscAmount = Money::fromVariant(q.value(5));
        l.CostRate = Money::fromVariant(q.value(6));
        l.Remarks = text(q.value(7));
        l.RateChoice = text(q.value(8));
        l.PackQty = optionalMoney(q.value(9));
        l.LoseQty = optionalMoney(q.value(10));
        l.PackRate = optionalMoney(q.value(11));
        l.Weight = optionalMoney(q.value(12));
        l.RateKg = optionalMoney(q.value(13));
        // A NULL date comes out as an invalid QDate.
        l.ExpDate = q.value(14).toDate();
        l.Batch = text(q.value(15));
        lines << l;
    }
    return lines;
}

} // namespace StoredLines
