#include "NumberSeries.h"

#include "DbConnection.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {

bool allDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString NumberSeries::lockKey(const QVariant &session) const
{
    QString key = table + QLatin1Char('.') + column;
    if (!prefix.isEmpty()) key += QLatin1Char(':') + prefix;
    if (!sessionColumn.isEmpty()) key += QLatin1Char(':') + session.toString();
    return key;
}

qint64 NumberSeries::next(const DbConnection &db, const QVariant &session) const
{
    QString where;
    QVariantList params;
    if (!sessionColumn.isEmpty()) {
        where = QStringLiteral(" WHERE %1 = ?").arg(sessionColumn);
        params << session;
    }

    if (prefix.isEmpty()) {
        const QVariant highest = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table) + where, params);
        return highest.isNull() || !highest.isValid() ? 1 : highest.toLongLong() + 1;
    }

    // A longer number is a larger one and, between numbers of one length, the
    // text orders them; so the series is read from its longest, highest
    // numbers down, through an index, and stops as soon as no shorter number
    // can beat the best found. Texts after the prefix that are not digits are
    // passed over; a number written with leading zeros is read at its value.
    // The prefix is compared as the same SUBSTR of the value, not as the
    // bare placeholder: SQLite weighs a placeholder beside the condition of
    // a partial index on the same column (the vouchers' numbers are unique by
    // such indexes) and, its plan then hanging on the value, compiles the
    // statement afresh each time a value is bound, at every number a save
    // takes. A cast would do as much, but its text affinity keeps SQLite off
    // the index's SUBSTR column, and the session's numbers would be sorted.
    const int prefixLength = int(prefix.size());
    const QString head = QStringLiteral("SELECT %1 FROM %2").arg(column, table) +
                         (where.isEmpty() ? QStringLiteral(" WHERE ") : where + QStringLiteral(" AND ")) +
                         QStringLiteral("SUBSTR(%1, 1, %2) = SUBSTR(?, 1, %2)").arg(column).arg(prefixLength);
    const QString order = QStringLiteral(" ORDER BY LENGTH(%1) DESC, %1 DESC LIMIT 20").arg(column);
    params << prefix;

    std::optional<qint64> best;
    int bestDigits = 0;                 // significant digits of the best number
    QString condition;                  // where the next batch starts
    QVariantList after;
    for (;;) {
        QSqlQuery q = db.exec(head + condition + order, params + after);
        bool any = false;
        bool nextLength = false;
        int length = 0;
        QString last;
        while (q.next()) {
            any = true;
            last = q.value(0).toString();
            length = int(last.size());
            const QString digits = last.mid(prefixLength);
            if (best && digits.size() < bestDigits) return *best + 1;
            if (digits.isEmpty() || digits.size() > 18 || !allDigits(digits)) continue;
            const qint64 value = digits.toLongLong();
            if (!best || value > *best) {
                best = value;
                bestDigits = std::max(1, int(QString::number(value).size()));
            }
            // A number without leading zeros beats every shorter one; the rest
            // of this length is lower still.
            if (digits.size() == bestDigits) return *best + 1;
            nextLength = true;
            break;
        }
        if (!any) break;
        if (nextLength) {
            condition = QStringLiteral(" AND LENGTH(%1) < ?").arg(column);
            after = {length};
        } else {
            condition = QStringLiteral(" AND (LENGTH(%1), %1) < (?, ?)").arg(column);
            after = {length, last};
        }
    }
    return best ? *best + 1 : 1;
}

qint64 NumberSeries::take(const DbConnection &db, const QVariant &session) const
{
    if (!db.inTransaction())
        throw DbError(QStringLiteral("A number of the %1 series is taken inside the save that writes it.").arg(table));
    db.lockSeries(lockKey(session));
    return next(db, session);
}
