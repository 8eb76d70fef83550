#include "VoucherSeries.h"

#include "LedgerConnection.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {

void checkPrefix(const QString &prefix)
{
    if (prefix.size() != 3)
        throw DbError(QStringLiteral("A voucher series prefix has three characters: \"%1\".").arg(prefix));
}

qint64 currentSessionNext(const char *prefix)
{
    return NextVoucherNumber(QString::fromLatin1(prefix), AppConfig::values().CurrentSessionID);
}

} // namespace

qint64 NextVoucherNumber(const QString &prefix, int sessionID)
{
    checkPrefix(prefix);
    DbConnection &db = ledgerConnection();
    // A longer number is a larger one and, between numbers of one length, the
    // text orders them; so the series is read from its longest, highest
    // numbers down, through an index, and stops as soon as no shorter number
    // can beat the best found. Texts after the prefix that are not digits are
    // passed over; a number written with leading zeros is read at its value.
    // The prefix is compared exactly, letter case included, on both databases.
    static const QString head = QStringLiteral(
        "SELECT VoucherNo FROM Voucher WHERE SessionID = ? AND SUBSTR(VoucherNo, 1, 3) = ?");
    static const QString order = QStringLiteral(" ORDER BY LENGTH(VoucherNo) DESC, VoucherNo DESC LIMIT 20");

    std::optional<qint64> best;
    int bestDigits = 0;                 // significant digits of the best number
    QString condition;                  // where the next batch starts
    QVariantList after;
    for (;;) {
        QSqlQuery q = db.exec(head + condition + order, QVariantList{sessionID, prefix} + after);
        bool any = false;
        bool nextLength = false;
        int length = 0;
        QString last;
        while (q.next()) {
            any = true;
            last = q.value(0).toString();
            length = int(last.size());
            const QString digits = last.mid(3);
            if (best && digits.size() < bestDigits) return *best + 1;
            if (digits.isEmpty() || digits.size() > 18
                || std::any_of(digits.cbegin(), digits.cend(), [](QChar c) { return c < u'0' || c > u'9'; }))
                continue;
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
            condition = QStringLiteral(" AND LENGTH(VoucherNo) < ?");
            after = {length};
        } else {
            condition = QStringLiteral(" AND (LENGTH(VoucherNo), VoucherNo) < (?, ?)");
            after = {length, last};
        }
    }
    return best ? *best + 1 : 1;
}

qint64 TakeNextVoucherNumber(const QString &prefix, int sessionID)
{
    checkPrefix(prefix);
    DbConnection &db = ledgerConnection();
    if (!db.inTransaction())
        throw DbError(QStringLiteral("A voucher number is taken inside the save that writes the voucher."));
    db.lockSeries(prefix + QLatin1Char(':') + QString::number(sessionID));
    return NextVoucherNumber(prefix, sessionID);
}

qint64 GetNextCPVNo() { return currentSessionNext("CP-"); }
qint64 GetNextCRVNo() { return currentSessionNext("CR-"); }
qint64 GetNextJVNo() { return currentSessionNext("JV-"); }
qint64 GetNextBJVNo() { return currentSessionNext("BJ-"); }
qint64 GetNextBPVNo() { return currentSessionNext("BP-"); }
qint64 GetNextBRVNo() { return currentSessionNext("BR-"); }
qint64 GetNextSVNo() { return currentSessionNext("SV-"); }
