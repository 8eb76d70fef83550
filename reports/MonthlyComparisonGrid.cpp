#include "MonthlyComparisonGrid.h"

#include "ledger/KeptTotals.h"
#include "platform/db/SqlDialect.h"

#include <QStringList>

QString MonthlyComparisonGrid::monthName(int month)
{
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString MonthlyComparisonGrid::label(const QDate &month, Labels labels)
{
    if (labels == Numbered) return QStringLiteral("%1. %2").arg(month.month(), 2, 10, QLatin1Char('0')).arg(monthName(month.month()));
    return monthName(month.month()).left(3) + QLatin1Char('-') + QString::number(month.year());
}

BoundStatement MonthlyComparisonGrid::statement(const SqlDialect &dialect) const
{
    const QDate start(first.year(), first.month(), 1);
    QDate end(last.year(), last.month(), 1);
    if (end < start) end = start;
    const QDate lastDay = end.addMonths(1).addDays(-1);
    const bool sides = measure == DebitAndCredit;

    // The months covered (and the two sides), as constants of the statement:
    // the labels are the program's own text, never typed by anyone.
    QStringList months;
    for (QDate m = start; m <= end; m = m.addMonths(1)) {
        const int no = (m.year() - start.year()) * 12 + m.month();
        const QString row = QStringLiteral("SELECT %1 AS MonthNo, %2 AS YearMonth, '%3' AS MonthName")
                                .arg(no)
                                .arg(m.year() * 100 + m.month())
                                .arg(label(m, labels));
        if (sides) months << row + QStringLiteral(", 'Debit' AS DrorCr, 1 AS Side") << row + QStringLiteral(", 'Credit' AS DrorCr, 2 AS Side");
        else months << row;
    }

    // Each account's months straight from the month totals the books keep:
    // the months are whole, so a year is twelve rows an account, however
    // many lines it has. A month whose lines were all taken out again holds
    // no line, and counts as none.
    QVariantList movementParams;
    KeptTotals::Period period;
    period.boundaries = {start, lastDay.addDays(1)};
    period.last = lastDay;
    const QString source = KeptTotals::periodSource(period, dialect, &movementParams);
    const QString yearMonth = QStringLiteral("(%1 * 100 + %2)").arg(dialect.yearOf(QStringLiteral("t.TotalDate")),
                                                                  dialect.monthOf(QStringLiteral("t.TotalDate")));
    const QString movement = QStringLiteral("SELECT t.AccountNo, ") + yearMonth + QStringLiteral(" AS YearMonth, ")
                             + KeptTotals::sumOf(QStringLiteral("t.DebitUnits")) + QStringLiteral(" AS Debits, ")
                             + KeptTotals::sumOf(QStringLiteral("t.CreditUnits")) + QStringLiteral(" AS Credits, ")
                             + KeptTotals::sumOf(QStringLiteral("t.DebitUnits - t.CreditUnits")) + QStringLiteral(" AS Amounts FROM ")
                             + source + QStringLiteral(" t WHERE t.TotalDate >= ? GROUP BY t.AccountNo, ") + yearMonth
                             + QStringLiteral(" HAVING SUM(t.Lines) > 0");
    movementParams << start;
    QString amount;
    switch (measure) {
    case Amount: amount = QStringLiteral("v.Amounts"); break;
    case Debit: amount = QStringLiteral("v.Debits"); break;
    case Credit: amount = QStringLiteral("v.Credits"); break;
    case DebitAndCredit: amount = QStringLiteral("CASE mo.Side WHEN 1 THEN v.Debits ELSE v.Credits END"); break;
    }
    const QString side = sides ? QStringLiteral(", mo.DrorCr") : QString();
    QString sql = QStringLiteral("SELECT e.EntityKey AS %1, e.EntityTitle AS %2, mo.MonthNo, mo.MonthName")
                      .arg(keyName, titleName)
                  + side + QStringLiteral(", COALESCE(SUM(") + amount + QStringLiteral("), 0) AS Amount FROM (") + entities.sql
                  + QStringLiteral(") e CROSS JOIN (") + months.join(QStringLiteral(" UNION ALL "))
                  + QStringLiteral(") mo LEFT JOIN (") + movement
                  + QStringLiteral(") v ON v.AccountNo = e.AccountNo AND v.YearMonth = mo.YearMonth"
                                   " GROUP BY e.EntityKey, e.EntityTitle, mo.MonthNo, mo.MonthName")
                  + side + (sides ? QStringLiteral(", mo.Side") : QString());
    if (join == EntitiesWithLines) sql += QStringLiteral(" HAVING COUNT(v.AccountNo) > 0");
    // The templates print an entity after another by its key: the rows come
    // in that order (an entity of no key first), each entity's months in theirs.
    sql += QStringLiteral(" ORDER BY CASE WHEN e.EntityKey IS NULL THEN 0 ELSE 1 END, e.EntityKey, e.EntityTitle, mo.MonthNo")
           + (sides ? QStringLiteral(", mo.Side") : QString());
    QVariantList params = entities.params;
    params << movementParams;
    return {sql, params};
}
