#include "ExpiryAllocation.h"

#include "ReportConditions.h"
#include "StockPositionQuery.h"

#include "platform/db/DbConnection.h"

#include <QPair>
#include <QSqlQuery>

namespace ExpiryAllocation {

namespace {

// How many of a product's newest purchase lines its stock is spread over.
constexpr int kLinesRead = 5;
// How far ahead of its expiry a piece is to be noticed.
constexpr int kNoticeDays = 180;

} // namespace

QList<Piece> AllocateProductStock(const QList<Piece> &lines, Money stock)
{
    QList<Piece> pieces;
    const Money zero;
    for (const Piece &line : lines) {
        if (stock <= zero) return pieces;
        if (line.quantity <= zero) continue;
        pieces.append({line.expiry, stock > line.quantity ? line.quantity : stock, line.rate});
        stock -= line.quantity;
    }
    if (stock <= zero || lines.isEmpty()) return pieces;
    const Piece &last = lines.last();
    if (last.quantity <= zero) return pieces;
    // The rest in pieces of the last line's quantity, the last piece holding
    // what remains; a rest far beyond that line goes whole into one piece
    // rather than into countless small ones.
    for (int n = 0; stock > zero; ++n) {
        const bool whole = stock <= last.quantity || n >= 1000;
        pieces.append({last.expiry, whole ? stock : last.quantity, last.rate});
        if (whole) break;
        stock -= last.quantity;
    }
    return pieces;
}

NewestLines newestPurchaseLines(DbConnection &db, const ReportCriteria &c, const QList<QPair<qint64, Money>> &stock)
{
    NewestLines out;
    // What each product's stock still needs: the stock the lines so far do
    // not hold, and how many lines it may still take.
    struct Need
    {
        Money rest;
        int lines = kLinesRead;
    };
    QHash<qint64, Need> needs;
    for (const auto &[product, onHandQty] : stock)
        if (onHandQty > Money()) needs.insert(product, {onHandQty});
    if (needs.isEmpty()) return out;

    ReportConditions w(c);
    w.add(QStringLiteral("d.Type = 'PURCHASE'")).equalsValue(QStringLiteral("d.ProductID"), QStringLiteral("dbc_Product"));
    QSqlQuery bounds = db.exec(QStringLiteral("SELECT MIN(d.SalesDate), MAX(d.SalesDate) FROM vw_StockDetail d") + w.whereText(),
                               w.params());
    if (!bounds.next() || bounds.isNull(1)) return out;
    const QDate oldest = bounds.value(0).toDate();
    QDate upTo = bounds.value(1).toDate();
    // Newest first, of one date the later line first; a span is read whole
    // before the next (older) one, so each product meets its lines in the
    // order the whole list would give them.
    const QString read = QStringLiteral("SELECT d.ProductID, d.Quantity, d.UnitRate, d.ExpDate FROM vw_StockDetail d") + w.whereText()
                         + QStringLiteral(" AND d.SalesDate > ? AND d.SalesDate <= ? ORDER BY d.SalesDate DESC, d.SalesDetailID DESC");
    for (int days = 366; !needs.isEmpty() && upTo >= oldest; days *= 2) {
        const QDate after = upTo.addDays(-days);
        QSqlQuery q = db.exec(read, QVariantList(w.params()) << after << upTo);
        while (!needs.isEmpty() && q.next()) {
            ++out.read;
            const auto need = needs.find(q.value(0).toLongLong());
            if (need == needs.end()) continue;
            const Piece line{q.value(3).toDate(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2))};
            out.of[need.key()].append(line);
            // A line of no quantity holds nothing, but is one of the five.
            if (line.quantity > Money()) need->rest -= line.quantity;
            if (--need->lines == 0 || need->rest <= Money()) needs.erase(need);
        }
        upTo = after;
    }
    return out;
}

void allocate(DbConnection &db, const ReportCriteria &c)
{
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS data_Temp"
                           " (VID INTEGER, VDate DATE, VQTY NUMERIC(19,4), VRate NUMERIC(19,4), CDate DATE, PreExpDate DATE)"));
    // The expiry list looks each product's pieces up by product and date:
    // without it every product of the list would read every piece.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Temp_Expiry ON data_Temp (VID, VDate)"));
    db.exec(QStringLiteral("DELETE FROM data_Temp"));

    // The stock on hand at To of every product the criteria choose.
    const BoundStatement onHand = StockPositionQuery::select(c, QStringLiteral("sp.ProductID, sp.ClosingQty AS BalQTY"),
                                                             StockPositionQuery::StockFilter::Positive, {},
                                                             QStringLiteral("sp.ProductID"));
    // Both are read whole before the first piece is written: a server's
    // result is not kept open across another statement.
    QList<QPair<qint64, Money>> stock;
    {
        QSqlQuery q = db.exec(onHand.sql, onHand.params);
        while (q.next()) stock.append({q.value(0).toLongLong(), Money::fromVariant(q.value(1))});
    }

    const NewestLines lines = newestPurchaseLines(db, c, stock);

    const QString insert = QStringLiteral("INSERT INTO data_Temp (VID, VDate, VQTY, VRate, CDate, PreExpDate) VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto &[product, onHandQty] : std::as_const(stock)) {
        for (const Piece &piece : AllocateProductStock(lines.of.value(product), onHandQty)) {
            try {
                db.exec(insert, {product, piece.expiry, piece.quantity.toVariant(), piece.rate.toVariant(), c.from,
                                 piece.expiry.isValid() ? QVariant(piece.expiry.addDays(-kNoticeDays)) : QVariant(QMetaType(QMetaType::QDate))});
            } catch (const DbError &e) {
                throw DbError(QStringLiteral("The expiry stock could not be worked out: a piece of the stock of product %1"
                                             " could not be written.\n%2").arg(product).arg(e.message()),
                              e.statement());
            }
        }
    }
}

BoundStatement statement(const ReportCriteria &c)
{
    ReportConditions w(c);
    // Both dates always bound the expiry; From alone is one day.
    w.add(QStringLiteral("t.VDate BETWEEN ? AND ?"), {c.from, c.to.isValid() ? c.to : c.from});
    w.equalsValue(QStringLiteral("p.GroupID"), QStringLiteral("dbc_Group"))
        .equalsValue(QStringLiteral("p.CategoryID"), QStringLiteral("dbc_Category"))
        .equalsValue(QStringLiteral("p.ProductID"), QStringLiteral("dbc_Product"))
        .equalsValue(QStringLiteral("p.Brand"), QStringLiteral("dbc_Brand"));
    return {QStringLiteral("SELECT p.ProductCode, p.ProductTitle, p.UnitTitle, t.VQTY AS OpeningQty, t.VQTY * t.VRate AS OpeningAmount,"
                           " 0 AS StockInQty, 0 AS StockOutQty, 0 AS InAmount, 0 AS OutAmount, p.Scale, t.VDate AS ExpDate,"
                           " t.PreExpDate FROM data_Temp t LEFT JOIN vw_ProductsInfo p ON p.ProductID = t.VID")
                + w.whereText() + QStringLiteral(" ORDER BY t.VDate, p.ProductTitle, t.VID"),
            w.params()};
}

} // namespace ExpiryAllocation
