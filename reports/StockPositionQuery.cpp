#include "StockPositionQuery.h"

#include "ReportConditions.h"

#include "shell/AppConfig.h"

namespace StockPositionQuery {

namespace {

// The opening stock the books keep: the chosen session's, or with no session
// the first session's, the later ones being carried forward from it.
const QString kFirstSession = QStringLiteral("(SELECT SessionID FROM SessionInfo ORDER BY SessionFrom, SessionID LIMIT 1)");

} // namespace

StockFilter filterOf(const QString &stockType)
{
    if (stockType == QLatin1String("+Ve Stock")) return StockFilter::Positive;
    if (stockType == QLatin1String("-Ve Stock")) return StockFilter::Negative;
    if (stockType == QLatin1String("Zero Stock")) return StockFilter::Zero;
    return StockFilter::Available;
}

BoundStatement positions(const ReportCriteria &c)
{
    QVariantList params;
    const bool product = c.has(QStringLiteral("dbc_Product"));
    const QVariant productID = c.value(QStringLiteral("dbc_Product"));

    // Opening rows of the session.
    QString opening = QStringLiteral("SELECT b.ProductID, SUM(b.OpeningBal) AS Qty, SUM(b.StockAmount) AS Amount"
                                     " FROM StockBalances b WHERE b.SessionID = ");
    if (c.sessionID) {
        opening += QStringLiteral("?");
        params << *c.sessionID;
    } else {
        opening += kFirstSession;
    }
    if (product) {
        opening += QStringLiteral(" AND b.ProductID = ?");
        params << productID;
    }
    opening += QStringLiteral(" GROUP BY b.ProductID");

    // The stock rows before From join the opening, those of the range make
    // the movements; nothing after the range is read. PostgreSQL sums both
    // in one pass over the rows. SQLite would ask every row its date once
    // for each of the six sums: there the rows before From are summed apart,
    // and each pass sums plainly over its own rows.
    const bool onePass = !dialectOf(c).isSqlite();
    auto rowsOf = [&](ReportConditions &w) -> ReportConditions & {
        w.session(QStringLiteral("m.SessionID"));
        if (product) w.add(QStringLiteral("m.ProductID = ?"), {productID});
        return w;
    };
    QString within;
    QVariantList withinParams;
    ReportConditions w(c);
    rowsOf(w);
    if (onePass && c.from.isValid()) {
        within = c.to.isValid() ? QStringLiteral("m.StockDate >= ?") : QStringLiteral("m.StockDate = ?");
        withinParams << c.from;
        // Every row before From is read for the opening, even with To earlier.
        QDate last = c.to.isValid() ? c.to : c.from;
        if (last < c.from.addDays(-1)) last = c.from.addDays(-1);
        w.add(QStringLiteral("m.StockDate <= ?"), {last});
    } else if (!onePass) {
        w.dates(QStringLiteral("m.StockDate"));
    }
    auto sum = [&](const QString &when, const QVariantList &whenParams, const QString &value, const QString &as) {
        if (when.isEmpty()) return QStringLiteral("SUM(") + value + QStringLiteral(") AS ") + as;
        params << whenParams;
        return QStringLiteral("SUM(CASE WHEN ") + when + QStringLiteral(" THEN ") + value + QStringLiteral(" ELSE 0 END) AS ") + as;
    };
    auto beforeSums = [&](const QString &when, const QVariantList &whenParams) {
        return sum(when, whenParams, QStringLiteral("m.StockIn - m.StockOut"), QStringLiteral("BeforeQty")) + QStringLiteral(", ")
               + sum(when, whenParams, QStringLiteral("m.InAmount - m.OutAmount"), QStringLiteral("BeforeAmount"));
    };
    QString before;   // the rows before From, where summed apart (e)
    QStringList sums;
    if (onePass && c.from.isValid()) sums << beforeSums(QStringLiteral("m.StockDate < ?"), {c.from});
    if (!onePass && c.from.isValid()) {
        ReportConditions e(c);
        rowsOf(e).add(QStringLiteral("m.StockDate < ?"), {c.from});
        before = QStringLiteral("SELECT m.ProductID, ") + beforeSums({}, {}) + QStringLiteral(" FROM data_StockInfo m") + e.whereText()
                 + QStringLiteral(" GROUP BY m.ProductID");
        params << e.params();
    }
    sums << sum(within, withinParams, QStringLiteral("m.StockIn"), QStringLiteral("StockIn"))
         << sum(within, withinParams, QStringLiteral("m.StockOut"), QStringLiteral("StockOut"))
         << sum(within, withinParams, QStringLiteral("m.InAmount"), QStringLiteral("InAmount"))
         << sum(within, withinParams, QStringLiteral("m.OutAmount"), QStringLiteral("OutAmount"));
    const QString movements = QStringLiteral("SELECT m.ProductID, ") + sums.join(QStringLiteral(", "))
                              + QStringLiteral(" FROM data_StockInfo m") + w.whereText() + QStringLiteral(" GROUP BY m.ProductID");
    params << w.params();

    ReportConditions p(c);
    p.add(QStringLiteral("p.ProductID > 0"));
    p.equalsValue(QStringLiteral("p.GroupID"), QStringLiteral("dbc_Group"))
        .equalsValue(QStringLiteral("p.CategoryID"), QStringLiteral("dbc_Category"))
        .equalsValue(QStringLiteral("p.ProductID"), QStringLiteral("dbc_Product"))
        .equalsValue(QStringLiteral("p.Brand"), QStringLiteral("dbc_Brand"));
    params << p.params();

    const QString earlier = !c.from.isValid() ? QString() : onePass ? QStringLiteral("m.") : QStringLiteral("e.");
    const QString openingQty = earlier.isEmpty() ? QStringLiteral("COALESCE(o.Qty, 0)")
                                                 : QStringLiteral("(COALESCE(o.Qty, 0) + COALESCE(%1BeforeQty, 0))").arg(earlier);
    const QString openingValue = earlier.isEmpty() ? QStringLiteral("COALESCE(o.Amount, 0)")
                                                   : QStringLiteral("(COALESCE(o.Amount, 0) + COALESCE(%1BeforeAmount, 0))").arg(earlier);
    // The closing quantity is compared with 0 by the stock filters: kept to
    // the books' four decimals, so that 0.1 + 0.2 - 0.3 is nothing on hand.
    const QString sql =
        QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.UnitTitle, p.Scale, p.ReOrder,"
                       " p.UnitPrice, p.UnitPrice2, ")
        + openingQty + QStringLiteral(" AS OpeningQty, ") + openingValue + QStringLiteral(" AS OpeningValue,"
        " COALESCE(m.StockIn, 0) AS StockIn, COALESCE(m.StockOut, 0) AS StockOut,"
        " COALESCE(m.InAmount, 0) AS InAmount, COALESCE(m.OutAmount, 0) AS OutAmount, ROUND(")
        + openingQty + QStringLiteral(" + COALESCE(m.StockIn, 0) - COALESCE(m.StockOut, 0), 4) AS ClosingQty, ")
        + openingValue + QStringLiteral(" + COALESCE(m.InAmount, 0) - COALESCE(m.OutAmount, 0) AS ClosingValue"
        " FROM vw_ProductsInfo p LEFT JOIN (") + opening + QStringLiteral(") o ON o.ProductID = p.ProductID")
        + (before.isEmpty() ? QString() : QStringLiteral(" LEFT JOIN (") + before + QStringLiteral(") e ON e.ProductID = p.ProductID"))
        + QStringLiteral(" LEFT JOIN (") + movements + QStringLiteral(") m ON m.ProductID = p.ProductID") + p.whereText();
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
    BoundStatement inner = positions(c);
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
