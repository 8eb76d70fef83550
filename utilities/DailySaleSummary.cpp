/*
 * Adds up a day's sales and costs for product group 1 and for the rest, and stores them as two
 * rows per date. The rebuild takes each sales date of a session through sumDay() and writePair()
 * in one transaction, while a single save writes the totals its caller hands in. In both, a
 * DbError comes back as a refused outcome.
 */
#include "DailySaleSummary.h"

#include "RepairDates.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>

namespace DailySaleSummary {

namespace {

// Deletes before it inserts, so a date stored again keeps one pair. It opens no transaction
// itself: the caller must hold one, or a failure between the steps could leave the date with no
// rows or only one.
void writePair(DbConnection &db, const QDate &day, const Totals &t)
{
    db.exec(QStringLiteral("DELETE FROM data_DailySaleSummary WHERE ProfitDate = ?"), {day});
    const QString insert = QStringLiteral("INSERT INTO data_DailySaleSummary (ProfitDate, GroupID, Sale, Purchase) VALUES (?, ?, ?, ?)");
    db.exec(insert, {day, 1, t.saleB.toVariant(), t.purchaseB.toVariant()});
    db.exec(insert, {day, 2, t.saleS.toVariant(), t.purchaseS.toVariant()});
}

RepairOutcome failed(const DbError &e)
{
    return RepairOutcome::refused(
        {QStringLiteral("The daily sales information could not be stored: %1\n\nThe books were not changed.").arg(e.message())},
        e.message());
}

} // namespace

Totals sumDay(DbConnection &db, const QDate &day, int sessionID)
{
    QString sql = QStringLiteral("SELECT p.GroupID, d.Quantity, d.DiscRate, d.Amount, d.CostRate FROM data_SalesDetail d"
                                 " JOIN data_SalesInfo i ON i.SalesID = d.SalesID"
                                 " JOIN vw_ProductsInfo p ON p.ProductID = d.ProductID"
                                 " WHERE i.Type = 'SALES' AND i.SalesDate = ?");
    QVariantList params{day};
    if (sessionID > 0) {
        sql += QStringLiteral(" AND i.SessionID = ?");
        params << sessionID;
    }
    Totals t;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        const Money quantity = Money::fromVariant(q.value(1));
        const Money rate = Money::fromVariant(q.value(2));
        // For example, a quantity of 10 at a DiscRate of 12.50 counts 125.00 whatever Amount
        // holds; with DiscRate 0 the stored Amount counts.
        const Money sale = rate.isZero() ? Money::fromVariant(q.value(3)) : quantity.times(rate);
        const Money cost = quantity.times(Money::fromVariant(q.value(4)));
        if (q.value(0).toInt() == 1) {
            t.saleB += sale;
            t.purchaseB += cost;
        } else {
            t.saleS += sale;
            t.purchaseS += cost;
        }
    }
    return t;
}

RepairOutcome SaveDailySaleSummary(DbConnection &db, const QDate &day, const Totals &totals)
{
    try {
        TransactionGuard tx(db);
        writePair(db, day, totals);
        tx.commit();
        return RepairOutcome::done(1);
    } catch (const DbError &e) {
        return failed(e);
    }
}

RepairOutcome RebuildDailySaleSummary(DbConnection &db, int sessionID, const RepairProgress &progress)
{
    try {
        TransactionGuard tx(db);
        // The dates are read out in full before the first write, so the loop over the query has
        // ended when rows are replaced. It also gives the progress its total.
        QList<QDate> days;
        QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT SalesDate FROM data_SalesInfo WHERE Type = 'SALES' AND SessionID = ?"
                                             " AND SalesDate IS NOT NULL ORDER BY SalesDate"),
                              {sessionID});
        while (q.next()) days << q.value(0).toDate();
        for (int i = 0; i < days.size(); ++i) {
            if (progress)
                progress(i, int(days.size()),
                         QStringLiteral("Daily Sales Transaction of Date: %1...").arg(RepairDates::written(days.at(i))));
            writePair(db, days.at(i), sumDay(db, days.at(i), sessionID));
        }
        // A session without sales dates reports 0 of 0 and ends as done with a count of 0.
        if (progress) progress(int(days.size()), int(days.size()), QString());
        tx.commit();
        return RepairOutcome::done(int(days.size()));
    } catch (const DbError &e) {
        return failed(e);
    }
}

Money roundedToWhole(const Money &amount)
{
    const std::int64_t units = amount.units();
    std::int64_t whole = units / Money::Scale;
    const std::int64_t rest = units % Money::Scale;
    const std::int64_t half = Money::Scale / 2;
    const std::int64_t away = rest < 0 ? -rest : rest;
    // The division cuts towards zero, so 13.5 gives 13 and a half; 13 is odd and goes to 14, while
    // 12.5 stays at 12. The step takes its sign from units, not from whole, since -0.7 has a whole
    // of 0 and must go to -1.
    if (away > half || (away == half && whole % 2 != 0)) whole += units < 0 ? -1 : 1;
    return Money::fromWhole(whole);
}

} // namespace DailySaleSummary
