/*
 * Gives the next number of a voucher series within one session, either as a plain read or, inside
 * a transaction, as a number taken for the voucher being saved. Both ways check the prefix first
 * and use the same NumberSeries description, so they count over the same column of the same table.
 */
#include "VoucherSeries.h"

#include "LedgerConnection.h"
#include "platform/db/NumberSeries.h"
#include "shell/AppConfig.h"

namespace {

void checkPrefix(const QString &prefix)
{
    if (prefix.size() != 3)
        throw DbError(QStringLiteral("A voucher series prefix has three characters: \"%1\".").arg(prefix));
}

NumberSeries voucherSeries(const QString &prefix)
{
    return NumberSeries{QStringLiteral("Voucher"), QStringLiteral("VoucherNo"), prefix, QStringLiteral("SessionID")};
}

qint64 currentSessionNext(const char *prefix)
{
    return NextVoucherNumber(QString::fromLatin1(prefix), AppConfig::values().CurrentSessionID);
}

} // namespace

qint64 NextVoucherNumber(const QString &prefix, int sessionID)
{
    checkPrefix(prefix);
    return voucherSeries(prefix).next(ledgerConnection(), sessionID);
}

qint64 TakeNextVoucherNumber(const QString &prefix, int sessionID)
{
    checkPrefix(prefix);
    DbConnection &db = ledgerConnection();
    // The hold on the series lasts as long as the transaction; outside one, nothing would keep the
    // number for this voucher.
    if (!db.inTransaction())
        throw DbError(QStringLiteral("A voucher number is taken inside the save that writes the voucher."));
    return voucherSeries(prefix).take(db, sessionID);
}

qint64 GetNextCPVNo() { return currentSessionNext("CP-"); }
qint64 GetNextCRVNo() { return currentSessionNext("CR-"); }
qint64 GetNextJVNo() { return currentSessionNext("JV-"); }
qint64 GetNextBJVNo() { return currentSessionNext("BJ-"); }
qint64 GetNextBPVNo() { return currentSessionNext("BP-"); }
qint64 GetNextBRVNo() { return currentSessionNext("BR-"); }
qint64 GetNextSVNo() { return currentSessionNext("SV-"); }
