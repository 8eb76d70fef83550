#include "StockPositionQuery.h"

#include "ReportConditions.h"

#include "shell/AppConfig.h"
#include "shell/SessionRecords.h"

namespace StockPositionQuery {

StockFilter filterOf(const QString &stockType)
{
    if (stockType == QLatin1String("+Ve Stock")) return StockFilter::Positive;
    if (stockType == QLatin1String("-Ve Stock")) return StockFilter::Negative;
    if (stockType == QLatin1String("Zero Stock")) return StockFilter::Zero;
    return StockFilter::Available;
}

BoundStatement positions(const ReportCriteria &c, const QString &productOrder)
{
    // Every figure is read product by product, each from its own range of
    // the stock index, so that the products come out in the order the
    // caller asks of them while the later ones are still being summed: a
    // list of the whole catalogue shows its first page at once, instead of
    // after every stock row of the session has been added up.
    //
    // The rows a position reads: before From (joined to the opening), the
    // range, and for the closing every row up to the last day the range
    // reaches. Every row before From counts in the opening, even with To
    // earlier; nothing after the range is read.
    const bool from = c.from.isValid();
    const bool to = c.to.isValid();
    QDate last = to ? c.to : c.from;
    if (from && last < c.from.addDays(-1)) last = c.from.addDays(-1);
    auto rowsOf = [&](const QString &dates, const QVariantList &dateParams) {
        QString where = QStringLiteral(" WHERE m.ProductID = p.ProductID");
        QVariantList params;
        if (c.sessionID) {
            where += QStringLiteral(" AND m.SessionID = ?");
            params << *c.sessionID;
        }
        if (!dates.isEmpty()) where += QStringLiteral(" AND ") + dates;
        return BoundStatement(QStringLiteral(" FROM data_StockInfo m") + where, params + dateParams);
    };
    const QString withinDates = !from ? QString() : to ? QStringLiteral("m.StockDate BETWEEN ? AND ?") : QStringLiteral("m.StockDate = ?");
    const QVariantList withinParams = !from ? QVariantList() : to ? QVariantList{c.from, c.to} : QVariantList{c.from};

    // The opening stock the books keep for the product.
    QString openingRows = QStringLiteral(" FROM StockBalances b WHERE b.ProductID = p.ProductID AND b.SessionID = ");
    QVariantList openingParams;
    if (c.sessionID) {
        openingRows += QStringLiteral("?");
        openingParams << *c.sessionID;
    } else {
        // The first session's, the later ones being carried forward from it.
        openingRows += SessionRecords::firstSessionQuery();
    }

    // The figures as expressions over the product p, with their values.
    auto plus = [](const BoundStatement &a, const QString &op, const BoundStatement &b) {
        return BoundStatement(a.sql + op + b.sql, a.params + b.params);
    };
    BoundStatement openingQty, openingValue, in, out, inAmount, outAmount, closingQty, closingValue;
    QString lateral;   // PostgreSQL: the product's sums, joined beside it
    QVariantList lateralParams;
    if (dialectOf(c).isSqlite()) {
        // SQLite sums each figure in a subquery of its own over just its
        // rows: asking every row its date for each sum would cost more
        // than the extra look-ups into the index.
        auto sumOf = [](const QString &value, const BoundStatement &rows) {
            return BoundStatement(QStringLiteral("COALESCE((SELECT SUM(") + value + QStringLiteral(")") + rows.sql + QStringLiteral("), 0)"),
                                  rows.params);
        };
        const BoundStatement opening(openingRows, openingParams);
        openingQty = sumOf(QStringLiteral("b.OpeningBal"), opening);
        openingValue = sumOf(QStringLiteral("b.StockAmount"), opening);
        const BoundStatement within = rowsOf(withinDates, withinParams);
        in = sumOf(QStringLiteral("m.StockIn"), within);
        out = sumOf(QStringLiteral("m.StockOut"), within);
        inAmount = sumOf(QStringLiteral("m.InAmount"), within);
        outAmount = sumOf(QStringLiteral("m.OutAmount"), within);
        // The closing from the rows up to the range's last day in one sum:
        // a stock filter asks it of every product before the row is shown.
        const BoundStatement upToLast = from ? rowsOf(QStringLiteral("m.StockDate <= ?"), {last}) : within;
        closingQty = plus(openingQty, QStringLiteral(" + "), sumOf(QStringLiteral("m.StockIn - m.StockOut"), upToLast));
        closingValue = plus(openingValue, QStringLiteral(" + "), sumOf(QStringLiteral("m.InAmount - m.OutAmount"), upToLast));
        if (from) {
            const BoundStatement before = rowsOf(QStringLiteral("m.StockDate < ?"), {c.from});
            openingQty = plus(openingQty, QStringLiteral(" + "), sumOf(QStringLiteral("m.StockIn - m.StockOut"), before));
            openingValue = plus(openingValue, QStringLiteral(" + "), sumOf(QStringLiteral("m.InAmount - m.OutAmount"), before));
        }
    } else {
        // PostgreSQL sums the product's rows up to the last day in one pass,
        // each row counted before From or within the range.
        QVariantList sumParams;
        auto sum = [&](const QString &when, const QVariantList &whenParams, const QString &value, const QString &as) {
            if (when.isEmpty()) return QStringLiteral("SUM(") + value + QStringLiteral(") AS ") + as;
            sumParams << whenParams;
            return QStringLiteral("SUM(CASE WHEN ") + when + QStringLiteral(" THEN ") + value + QStringLiteral(" ELSE 0 END) AS ") + as;
        };
        const QString inRange = !from ? QString() : to ? QStringLiteral("m.StockDate >= ?") : QStringLiteral("m.StockDate = ?");
        QStringList sums;
        if (from)
            sums << sum(QStringLiteral("m.StockDate < ?"), {c.from}, QStringLiteral("m.StockIn - m.StockOut"), QStringLiteral("BeforeQty"))
                 << sum(QStringLiteral("m.StockDate < ?"), {c.from}, QStringLiteral("m.InAmount - m.OutAmount"),
                        QStringLiteral("BeforeAmount"));
        for (const char *column : {"StockIn", "StockOut", "InAmount", "OutAmount"})
            sums << sum(inRange, from ? QVariantList{c.from} : QVariantList(), QStringLiteral("m.") + QLatin1String(column),
                        QLatin1String(column));
        const BoundStatement rows = from ? rowsOf(QStringLiteral("m.StockDate <= ?"), {last}) : rowsOf({}, {});
        lateral = QStringLiteral(" LEFT JOIN LATERAL (SELECT SUM(b.OpeningBal) AS Qty, SUM(b.StockAmount) AS Amount") + openingRows
                  + QStringLiteral(") o ON TRUE LEFT JOIN LATERAL (SELECT ") + sums.join(QStringLiteral(", ")) + rows.sql
                  + QStringLiteral(") m ON TRUE");
        lateralParams = openingParams + sumParams + rows.params;
        auto column = [](const QString &name) { return BoundStatement(QStringLiteral("COALESCE(%1, 0)").arg(name)); };
        openingQty = column(QStringLiteral("o.Qty"));
        openingValue = column(QStringLiteral("o.Amount"));
        if (from) {
            openingQty = plus(openingQty, QStringLiteral(" + "), column(QStringLiteral("m.BeforeQty")));
            openingValue = plus(openingValue, QStringLiteral(" + "), column(QStringLiteral("m.BeforeAmount")));
        }
        in = column(QStringLiteral("m.StockIn"));
        out = column(QStringLiteral("m.StockOut"));
        inAmount = column(QStringLiteral("m.InAmount"));
        outAmount = column(QStringLiteral("m.OutAmount"));
        closingQty = plus(plus(openingQty, QStringLiteral(" + "), in), QStringLiteral(" - "), out);
        closingValue = plus(plus(openingValue, QStringLiteral(" + "), inAmount), QStringLiteral(" - "), outAmount);
    }

    // Nearly every product lies above 0, so the condition is no way into
    // them: the + keeps SQLite from walking the keys for it, and it walks
    // the products in the order asked instead, with nothing left to sort.
    ReportConditions p(c);
    p.add(QStringLiteral("+p.ProductID > 0"));
    p.equalsValue(QStringLiteral("p.GroupID"), QStringLiteral("dbc_Group"))
        .equalsValue(QStringLiteral("p.CategoryID"), QStringLiteral("dbc_Category"))
        .equalsValue(QStringLiteral("p.ProductID"), QStringLiteral("dbc_Product"))
        .equalsValue(QStringLiteral("p.Brand"), QStringLiteral("dbc_Brand"));

    const QString productColumns = QStringLiteral("p.ProductID, p.ProductCode, p.ProductTitle, p.UnitTitle, p.Scale, p.ReOrder,"
                                                  " p.UnitPrice, p.UnitPrice2");
    // PostgreSQL takes the products in the order asked before it sums their
    // rows beside them: its plan then has nothing left to sort at the end,
    // where it would wait for the last product's sums.
    const bool ordered = !lateral.isEmpty() && !productOrder.isEmpty();
    const QString products = ordered ? QStringLiteral(" FROM (SELECT ") + productColumns + QStringLiteral(" FROM vw_ProductsInfo p")
                                           + p.whereText() + QStringLiteral(" ORDER BY ") + productOrder + QStringLiteral(" OFFSET 0) p")
                                     : QStringLiteral(" FROM vw_ProductsInfo p");

    // The closing quantity is compared with 0 by the stock filters: kept to
    // the books' four decimals, so that 0.1 + 0.2 - 0.3 is nothing on hand.
    QString sql = QStringLiteral("SELECT ") + productColumns;
    QVariantList params;
    const QList<QPair<BoundStatement, QString>> figures{
        {openingQty, QStringLiteral("OpeningQty")}, {openingValue, QStringLiteral("OpeningValue")},
        {in, QStringLiteral("StockIn")},           {out, QStringLiteral("StockOut")},
        {inAmount, QStringLiteral("InAmount")},    {outAmount, QStringLiteral("OutAmount")},
        {BoundStatement(QStringLiteral("ROUND(") + closingQty.sql + QStringLiteral(", 4)"), closingQty.params), QStringLiteral("ClosingQty")},
        {closingValue, QStringLiteral("ClosingValue")}};
    for (const auto &[figure, name] : figures) {
        sql += QStringLiteral(", ") + figure.sql + QStringLiteral(" AS ") + name;
        params << figure.params;
    }
    sql += products + lateral + (ordered ? QString() : p.whereText());
    if (ordered) params << p.params();
    params << lateralParams;
    if (!ordered) params << p.params();
    return {sql, params};
}

ReportCriteria onHandToday()
{
    const SettingsRecord &s = AppConfig::values();
    ReportCriteria c;
    c.sessionID = s.CurrentSessionID;
    c.currentSessionID = s.CurrentSessionID;
    c.from = s.FirstDailyDate;
    c.to = s.WorkingDate;
    return c;
}

BoundStatement select(const ReportCriteria &c, const QString &columns, StockFilter filter, const QString &condition,
                      const QString &order)
{
    // The order names the products' own columns: the positions can hand
    // them over in it.
    QString productOrder = order;
    productOrder.replace(QStringLiteral("sp."), QStringLiteral("p."));
    BoundStatement inner = positions(c, productOrder);
    QStringList where;
    switch (filter) {
    case StockFilter::None: break;
    case StockFilter::Available: where << QStringLiteral("sp.ClosingQty <> 0"); break;
    case StockFilter::Positive: where << QStringLiteral("sp.ClosingQty > 0"); break;
    case StockFilter::Negative: where << QStringLiteral("sp.ClosingQty < 0"); break;
    case StockFilter::Zero: where << QStringLiteral("sp.ClosingQty = 0"); break;
    }
    if (!condition.isEmpty()) where << condition;
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (") + inner.sql + QStringLiteral(") sp");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
    return {sql, inner.params};
}

} // namespace StockPositionQuery
