#include "AccountLookups.h"

#include "KeptTotals.h"
#include "LedgerConnection.h"
#include "core/SystemDates.h"

#include <QSqlQuery>
#include <limits>

namespace {

QVariant firstValue(const QString &sql, const QVariantList &params)
{
    return ledgerConnection().scalar(sql, params);
}

bool hasValue(const QVariant &v) { return v.isValid() && !v.isNull(); }

QString textOrEmpty(const QVariant &v) { return hasValue(v) ? v.toString() : QString(); }

// Opening (summed over the account's rows in the session), and the debits,
// credits and number of lines of the session, before the date unless every
// date is asked for. One statement, read from the kept day totals.
struct BalanceParts
{
    std::optional<Money> opening;
    Money debits;
    Money credits;
    qint64 lines = 0;
};

BalanceParts readBalance(qint64 accountNo, const QDate &date, int sessionID, bool allDates)
{
    QString sql = QStringLiteral(
        "SELECT m.Debits, m.Credits, m.Lines,"
        " (SELECT SUM(OpeningBal) FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?) AS Opening"
        " FROM (SELECT ") + KeptTotals::sumOf(QStringLiteral("DebitUnits")) + QStringLiteral(" AS Debits, ")
        + KeptTotals::sumOf(QStringLiteral("CreditUnits")) + QStringLiteral(" AS Credits, COALESCE(SUM(Lines), 0) AS Lines FROM ")
        + KeptTotals::view() + QStringLiteral(" WHERE AccountNo = ? AND SessionID = ?");
    QVariantList params{accountNo, sessionID, accountNo, sessionID};
    if (!allDates) {
        sql += QStringLiteral(" AND TotalDate < ?");
        params << date;
    }
    sql += QStringLiteral(") m");
    QSqlQuery q = ledgerConnection().exec(sql, params);
    BalanceParts parts;
    if (!q.next()) return parts;
    parts.debits = Money::fromVariant(q.value(0));
    parts.credits = Money::fromVariant(q.value(1));
    parts.lines = q.value(2).toLongLong();
    if (hasValue(q.value(3))) parts.opening = Money::fromVariant(q.value(3));
    return parts;
}

} // namespace

qint64 GetDailyBalancesID(const QDate &date)
{
    const QVariant v = firstValue(
        QStringLiteral("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ? ORDER BY DailyBalancesID"), {date});
    return hasValue(v) ? v.toLongLong() : 0;
}

QDate GetSessionDate(int sessionID, bool wantEnd)
{
    const QVariant v = firstValue(wantEnd ? QStringLiteral("SELECT SessionTo FROM SessionInfo WHERE SessionID = ?")
                                          : QStringLiteral("SELECT SessionFrom FROM SessionInfo WHERE SessionID = ?"),
                                  {sessionID});
    const QDate d = hasValue(v) ? v.toDate() : QDate();
    return d.isValid() ? d : SystemDates::today();
}

std::optional<Money> GetAccountBalance(qint64 accountNo, const QDate &date, int sessionID, bool allDates)
{
    const BalanceParts p = readBalance(accountNo, date, sessionID, allDates);
    // Without movements the balance is the session's opening balance, and
    // nothing at all when the account has no opening row in the session.
    if (p.lines == 0) return p.opening;
    // With movements but no opening row, the movements alone make the balance.
    return p.opening.value_or(Money()) + p.debits - p.credits;
}

Money GetAccountBalanceBefore(qint64 accountNo, const QDate &date, int sessionID)
{
    return GetAccountBalance(accountNo, date, sessionID, false).value_or(Money());
}

qint64 FindAccountNo(const QString &accountNoText)
{
    bool ok = false;
    const qint64 no = accountNoText.trimmed().toLongLong(&ok);
    // An account number is a whole number the books' column can hold: a
    // longer one typed (a party's code after the account's) names none,
    // rather than being put to the server, which refuses it.
    if (!ok || no <= 0 || no > std::numeric_limits<qint32>::max()) return 0;
    const QVariant v = firstValue(QStringLiteral("SELECT AccountNo FROM Accounts WHERE AccountNo = ?"), {no});
    return hasValue(v) ? v.toLongLong() : 0;
}

QString AccountExists(qint64 accountNo)
{
    const QVariant v = firstValue(QStringLiteral("SELECT AccountNo FROM Accounts WHERE AccountNo = ?"), {accountNo});
    return hasValue(v) ? QString::number(v.toLongLong()) : QString();
}

QString GetAccountTitle(qint64 accountNo)
{
    return textOrEmpty(firstValue(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"), {accountNo}));
}

QString GetAccountType(qint64 accountNo)
{
    return textOrEmpty(firstValue(QStringLiteral("SELECT AccountType FROM Accounts WHERE AccountNo = ?"), {accountNo}));
}

QString GetAccountLevel(qint64 accountNo)
{
    const QVariant v = firstValue(QStringLiteral("SELECT AccountLevel FROM Accounts WHERE AccountNo = ?"), {accountNo});
    return hasValue(v) ? QString::number(v.toLongLong()) : QStringLiteral("2");
}

qint64 GetMaxChildAccount(qint64 parentAccount)
{
    const QVariant v = firstValue(QStringLiteral("SELECT MAX(AccountNo) FROM Accounts WHERE ParentAccount = ?"), {parentAccount});
    return (hasValue(v) ? v.toLongLong() : parentAccount) + 1;
}

qint64 GetNextChildAccount(qint64 parentAccount)
{
    const QVariant v = firstValue(QStringLiteral("SELECT MAX(AccountNo) FROM Accounts WHERE ParentAccount = ?"), {parentAccount});
    if (!hasValue(v)) return 0;
    // The step leaves room for the children's own children: 100000 steps by
    // 10000, 110000 by 1000, and so on down to a parent ending in one zero.
    const QString digits = QString::number(parentAccount);
    qint64 step = 0;
    if (digits.endsWith(QLatin1String("00000"))) step = 10000;
    else if (digits.endsWith(QLatin1String("0000"))) step = 1000;
    else if (digits.endsWith(QLatin1String("000"))) step = 100;
    else if (digits.endsWith(QLatin1String("00"))) step = 10;
    else if (digits.endsWith(QLatin1String("0"))) step = 1;
    if (step == 0) return 0;
    return v.toLongLong() + step;
}

qint64 GetPartyTypeAccount(int partyTypeID)
{
    const QVariant v = firstValue(
        QStringLiteral("SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeID = ?"), {partyTypeID});
    return hasValue(v) ? v.toLongLong() : 0;
}

qint64 NextPartyAccountNo(int partyTypeID)
{
    const qint64 control = GetPartyTypeAccount(partyTypeID);
    if (control == 0) return 0;
    return GetMaxChildAccount(control);
}

QString GetPartyAccountNo(qint64 partyID)
{
    const QVariant v = firstValue(QStringLiteral("SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = ?"), {partyID});
    return hasValue(v) ? QString::number(v.toLongLong()) : QString();
}
