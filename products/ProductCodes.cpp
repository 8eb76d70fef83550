#include "ProductCodes.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <optional>

namespace {

bool isChosen(const QVariant &key) { return key.isValid() && !key.isNull() && key.toLongLong() != 0; }

bool allDigits(const QString &text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

qint64 tenToThe(int n)
{
    qint64 v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

// Beyond this many digits a code is no running number any more (a bar code
// of a maker, typed by hand) and cannot be counted on in a 64-bit number.
constexpr int MaxDigits = 18;

// The greatest number among the codes the condition admits, each read from
// the character after the prefix, over the codes whose length lies between
// the bounds. Codes whose rest is not all digits take no part. The codes
// come longest first and, within a length, from the top down, so that the
// answer is nearly always the first row read.
std::optional<qint64> greatest(const DbConnection &db, const QString &column, const QString &condition,
                               const QVariantList &params, int prefixLength, int minLength, int maxLength)
{
    const QString sql = QStringLiteral("SELECT %1 FROM gen_ProductsInfo WHERE %1 IS NOT NULL"
                                       " AND length(%1) BETWEEN ? AND ?%2 ORDER BY length(%1) DESC, %1 DESC")
                            .arg(column, condition);
    QVariantList bound{prefixLength + minLength, prefixLength + maxLength};
    bound << params;
    for (const bool limited : {true, false}) {
        QSqlQuery q = db.exec(limited ? sql + QStringLiteral(" LIMIT 64") : sql, bound);
        std::optional<qint64> best;
        int rows = 0;
        bool settled = false;
        while (q.next()) {
            ++rows;
            const QString rest = q.value(0).toString().mid(prefixLength);
            // No shorter number can pass the greatest found so far.
            if (best && rest.size() <= MaxDigits && tenToThe(rest.size()) - 1 < *best) {
                settled = true;
                break;
            }
            if (rest.size() > MaxDigits || !allDigits(rest)) continue;
            const qint64 value = rest.toLongLong();
            if (!best || value > *best) best = value;
        }
        if (settled || !limited || rows < 64) return best;
    }
    return std::nullopt;
}

int digitCount(qint64 v) { return int(QString::number(v).size()); }

} // namespace

QString ProductCodes::groupCode(const DbConnection &db, const QVariant &groupId)
{
    if (!isChosen(groupId)) return QString();
    const QVariant v = db.scalar(QStringLiteral("SELECT GroupCode FROM gen_GroupInfo WHERE GroupID = ?"), {groupId});
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString ProductCodes::categoryCode(const DbConnection &db, const QVariant &categoryId)
{
    if (!isChosen(categoryId)) return QString();
    const QVariant v =
        db.scalar(QStringLiteral("SELECT CategoryCode FROM gen_CategoryInfo WHERE CategoryID = ?"), {categoryId});
    return v.isNull() ? QString() : v.toString().trimmed();
}

bool ProductCodes::isTaken(const DbConnection &db, const QString &column, const QString &code)
{
    return db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE %1 = ?").arg(column), {code});
}

QString ProductCodes::GenerateProductCode(const DbConnection &db, const Request &request)
{
    Request r = request;
    if (!r.isFree) r.isFree = [&db, column = r.column](const QString &code) { return !isTaken(db, column, code); };
    const QString prefix = groupCode(db, r.groupId) + categoryCode(db, r.categoryId);
    return r.runningNumber ? nextRunningNumber(db, r, prefix + QStringLiteral("0001")) : nextSerial(db, r, prefix);
}

QString ProductCodes::nextRunningNumber(const DbConnection &db, const Request &r, const QString &firstCode)
{
    // Short codes are the numbers of up to six digits; a longer one counts
    // only once the running number itself has grown that long, so that the
    // twelve-digit bar codes never take part.
    int width = 6;
    std::optional<qint64> highest;
    for (;;) {
        highest = greatest(db, r.column, QString(), {}, 0, 1, width);
        if (!highest || digitCount(*highest + 1) <= width || width >= MaxDigits) break;
        width = digitCount(*highest + 1);
    }
    qint64 next = highest ? *highest + 1 : firstCode.toLongLong();
    if (!highest && firstCode.size() > MaxDigits) return firstCode;
    QString code = QString::number(next);
    while (!r.isFree(code)) code = QString::number(++next);
    return code;
}

QString ProductCodes::nextSerial(const DbConnection &db, const Request &r, const QString &prefix)
{
    QString condition = QStringLiteral(" AND %1 LIKE ?").arg(r.column);
    QVariantList params{prefix + QLatin1Char('%')};
    if (isChosen(r.groupId)) {
        condition += QStringLiteral(" AND GroupID = ?");
        params << r.groupId;
    }
    if (isChosen(r.categoryId)) {
        condition += QStringLiteral(" AND CategoryID = ?");
        params << r.categoryId;
    }
    // Four-digit serials first; a fifth digit once 9999 is used, and so on.
    int width = 4;
    std::optional<qint64> highest;
    for (;;) {
        highest = greatest(db, r.column, condition, params, int(prefix.size()), 4, width);
        if (!highest || digitCount(*highest + 1) <= width || width >= MaxDigits) break;
        width = digitCount(*highest + 1);
    }
    qint64 serial = highest ? *highest + 1 : 1;
    auto codeOf = [&prefix](qint64 s) { return prefix + QString::number(s).rightJustified(4, QLatin1Char('0')); };
    QString code = codeOf(serial);
    while (!r.isFree(code)) code = codeOf(++serial);
    return code;
}
