#include "VoucherSeries.h"

#include "LedgerConnection.h"
#include "shell/AppConfig.h"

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
    // The prefix is compared exactly, letter case included, on both databases.
    // Only digits after it count as a number, and no more than a 64-bit one holds.
    const QVariant highest = ledgerConnection().scalar(
        QStringLiteral("SELECT MAX(CASE WHEN LENGTH(VoucherNo) BETWEEN 4 AND 21"
                       " AND LTRIM(SUBSTR(VoucherNo, 4), '0123456789') = ''"
                       " THEN CAST(SUBSTR(VoucherNo, 4) AS BIGINT) END)"
                       " FROM Voucher WHERE SessionID = ? AND SUBSTR(VoucherNo, 1, 3) = ?"),
        {sessionID, prefix});
    if (!highest.isValid() || highest.isNull()) return 1;
    return highest.toLongLong() + 1;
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
