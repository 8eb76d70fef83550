/*
 * Answers stock questions from the opening balances, the stock rows and the document lines.
 * Quantity and value on hand share one SQL expression and differ only in the columns named in it;
 * a product absent from the product view falls back to its opening row. The average rate takes a
 * different path and reads document lines instead of stock rows. Answers that can be missing come
 * back as an invalid QVariant, which is kept distinct from a stock or rate of 0.
 */
#include "StockQueries.h"

#include "LedgerConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

QVariant money(const Money &m) { return QVariant::fromValue(m); }

// Opening plus movements of one product in a session, for the quantity
// columns or the value columns; the product view's row (and its scale) beside it.
struct OnHand
{
    bool known = false;   // the product view has the product
    Money amount;
    Money scale;
};

// Each sum has its own COALESCE because SUM over no rows is NULL, and NULL plus a number is NULL:
// a product with an opening of 10 and no movements would otherwise show nothing. The strict <
// keeps the date's own movements out. Column names and `product` become part of the SQL text, so
// they must come from code, not from typed input.
QString onHandOf(const QString &product, bool allDates, const char *opening, const char *in, const char *out)
{
    return QStringLiteral("COALESCE((SELECT SUM(b.%1) FROM StockBalances b WHERE b.SessionID = ? AND b.ProductID = %5), 0)"
                          " + COALESCE((SELECT SUM(m.%2) - SUM(m.%3) FROM data_StockInfo m"
                          "   WHERE m.SessionID = ? AND m.ProductID = %5%4), 0)")
        .arg(QLatin1String(opening), QLatin1String(in), QLatin1String(out),
             allDates ? QString() : QStringLiteral(" AND m.StockDate < ?"), product);
}

OnHand onHand(int sessionID, qint64 productID, const QDate &date, bool allDates, const char *opening,
              const char *in, const char *out)
{
    // The order follows the question marks in the text: the two subqueries stand in the select
    // list, ahead of the product in the outer WHERE.
    QVariantList params{sessionID, sessionID};
    if (!allDates) params << date;
    params << productID;
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT p.Scale, %1 FROM vw_ProductsInfo p WHERE p.ProductID = ?")
            .arg(onHandOf(QStringLiteral("p.ProductID"), allDates, opening, in, out)),
        params);
    // With no row from the view, `known` stays false and the caller must not take the zero amount
    // for an answer.
    OnHand r;
    if (q.next()) {
        r.known = true;
        r.scale = Money::fromVariant(q.value(0));
        r.amount = Money::fromVariant(q.value(1));
    }
    return r;
}

// The product view lacks the product: its opening row alone, when it has one.
QVariant openingOnly(int sessionID, qint64 productID, const char *column)
{
    const QVariant v = ledgerConnection().scalar(
        QStringLiteral("SELECT %1 FROM StockBalances WHERE SessionID = ? AND ProductID = ?").arg(QLatin1String(column)),
        {sessionID, productID});
    // No value is passed on as such, so that a missing opening row does not look like an opening
    // of 0.
    if (!v.isValid()) return QVariant();
    return money(Money::fromVariant(v));
}

QString plain(std::int64_t whole) { return QString::number(whole); }

} // namespace

// Pass the column with the caller's table alias. A bare ProductID would be resolved inside each
// subquery to that subquery's own table and compare the column with itself, adding up every
// product.
QString StockQtyOf(const QString &productColumn, bool allDates)
{
    return onHandOf(productColumn, allDates, "OpeningBal", "StockIn", "StockOut");
}

QVariant GetStockQty(int sessionID, qint64 productID, const QDate &date, bool allDates, bool packText)
{
    const OnHand r = onHand(sessionID, productID, date, allDates, "OpeningBal", "StockIn", "StockOut");
    // This fallback comes before the pack text, since there is no scale to divide by; even with
    // `packText` set the answer is then a number.
    if (!r.known) return openingOnly(sessionID, productID, "OpeningBal");
    if (packText) return FormatPacks(r.amount, r.scale);
    return money(r.amount);
}

QString FormatPacks(const Money &quantity, const Money &scale)
{
    // A part of a unit (2.5 kg) is shown with its places, never rounded away.
    const auto exact = [](const Money &m) {
        // Only a quantity with a fraction reaches the zero stripping, so 2.5000 becomes 2.5 while
        // the zeros of a whole 100 are never touched.
        const Money r = m.rounded(0);
        return r == m ? plain(r.units() / Money::Scale) : m.toString(4).remove(QRegularExpression(QStringLiteral("0+$")));
    };
    // No pack size: every unit is loose.
    if (scale.isZero()) return exact(quantity);
    // Whole packs rounded down (also below zero); the rest is loose, exact.
    const std::int64_t q = quantity.units();
    // Both sides are in Money's smallest units, so that factor cancels and `packs` is a plain
    // count. C++ division cuts towards zero: -5 at 12 gives 0 with a remainder, the signs differ,
    // so packs becomes -1 and loose is -5 + 12 = 7. For -24 there is no remainder and packs stays
    // -2.
    const std::int64_t s = scale.units();
    std::int64_t packs = q / s;
    if ((q % s != 0) && ((q < 0) != (s < 0))) --packs;
    const Money loose = Money::fromUnits(q - packs * s);
    return plain(packs) + QStringLiteral(" - ") + exact(loose);
}

// Out-amounts are sale values, so the result can fall below zero with goods still on hand: an
// opening of 10 worth 100 less 5 sold for 125 gives -25.
QVariant GetStockValue(int sessionID, qint64 productID, const QDate &date, bool allDates)
{
    const OnHand r = onHand(sessionID, productID, date, allDates, "StockAmount", "InAmount", "OutAmount");
    if (!r.known) return openingOnly(sessionID, productID, "StockAmount");
    return money(r.amount);
}

// Lines of every document type count alike, unweighted by quantity. An opening of 10 worth 105
// gives 10.50, lines at 12 and 13 give 12.50, and the answer is their mean, 11.50.
QVariant GetAverageRate(int sessionID, qint64 productID)
{
    DbConnection &db = ledgerConnection();
    // An aggregate without GROUP BY gives one row even when nothing matches, so the count is what
    // tells a missing opening row from one holding 0.
    QSqlQuery o = db.exec(QStringLiteral("SELECT COUNT(*), SUM(OpeningBal), SUM(StockAmount) FROM StockBalances"
                                         " WHERE SessionID = ? AND ProductID = ?"),
                          {sessionID, productID});
    o.next();
    const bool hasOpeningRow = o.value(0).toLongLong() > 0;
    const Money openingQty = Money::fromVariant(o.value(1));
    const Money openingValue = Money::fromVariant(o.value(2));

    QSqlQuery l = db.exec(QStringLiteral("SELECT COUNT(*), SUM(d.UnitRate) FROM data_SalesDetail d"
                                         " INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                                         " WHERE s.SessionID = ? AND d.ProductID = ?"),
                          {sessionID, productID});
    l.next();
    const qint64 lines = l.value(0).toLongLong();

    if (hasOpeningRow || lines > 0) {
        QList<Money> rates;
        // An opening quantity of 0 or less has no usable rate and is left out, which also keeps
        // the division away from zero.
        if (openingQty > Money()) rates << openingValue.dividedBy(openingQty).rounded(2);
        if (lines > 0) rates << Money::fromVariant(l.value(1)).dividedBy(Money::fromWhole(lines));
        // Reached with an opening row that gives no rate and no lines in the session: the answer
        // is 0, and other sessions are not consulted.
        if (rates.isEmpty()) return money(Money());
        Money sum;
        for (const Money &r : std::as_const(rates)) sum += r;
        return money(sum.dividedBy(Money::fromWhole(rates.size())));
    }
    // The session condition is dropped here, and the line with the highest key is taken.
    const QVariant any = db.scalar(QStringLiteral("SELECT d.UnitRate FROM data_SalesDetail d"
                                                  " INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                                                  " WHERE d.ProductID = ? ORDER BY d.SalesDetailID DESC"),
                                   {productID});
    if (!any.isValid()) return QVariant();
    return money(Money::fromVariant(any));
}

// "Last" goes by the document key and then the line key, not by date, so a back-dated document
// entered later wins.
Money GetLastRateKg(int sessionID, qint64 productID, const QString &documentType, qint64 partyID)
{
    const QVariant v = ledgerConnection().scalar(
        QStringLiteral("SELECT RateKg FROM vw_ProductPurchaseSalesLedger"
                       " WHERE SessionID = ? AND PartyID = ? AND Type = ? AND ProductID = ?"
                       " ORDER BY SalesID DESC, SalesDetailID DESC"),
        {sessionID, partyID, documentType, productID});
    return Money::fromVariant(v);
}

// If several documents share the number, session and type, the one with the lowest key is
// returned.
qint64 GetSalesID(qint64 documentNo, int sessionID, const QString &documentType)
{
    const QVariant v = ledgerConnection().scalar(
        QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = ? AND SessionID = ? AND Type = ?"
                       " ORDER BY SalesID"),
        {documentNo, sessionID, documentType});
    return v.isValid() ? v.toLongLong() : 0;
}
