#include "LedgerOpening.h"

#include "ledger/AccountLookups.h"
#include "ledger/KeptTotals.h"
#include "platform/db/DbConnection.h"
#include "shell/SessionRecords.h"

#include <QSqlQuery>

namespace LedgerOpening {

namespace {

Money sessionOpening(DbConnection &db, qint64 accountNo, const QVariant &sessionID)
{
    return Money::fromVariant(db.scalar(
        QStringLiteral("SELECT COALESCE(SUM(OpeningBal), 0) FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"),
        {accountNo, sessionID}));
}

// The account's lines before From, of one session or of all, of one unit or of all.
Money movementsBefore(DbConnection &db, qint64 accountNo, const ReportCriteria &c)
{
    if (!c.from.isValid()) return Money();
    // Read from the account's kept day totals: a year holds at most one row a
    // day and unit, however many lines the account has.
    QString sql = QStringLiteral("SELECT COALESCE(") + KeptTotals::sumOf(QStringLiteral("DebitUnits - CreditUnits"))
                  + QStringLiteral(", 0) FROM ") + KeptTotals::view() + QStringLiteral(" WHERE AccountNo = ? AND TotalDate < ?");
    QVariantList params{accountNo, c.from};
    if (c.sessionID) {
        sql += QStringLiteral(" AND SessionID = ?");
        params << *c.sessionID;
    }
    if (c.businessUnitID) {
        sql += QStringLiteral(" AND BusinessUnitID = ?");
        params << *c.businessUnitID;
    }
    return Money::fromVariant(db.scalar(sql, params));
}

} // namespace

LedgerOpeningResult of(qint64 accountNo, const ReportCriteria &c)
{
    DbConnection &db = DbConnection::require();
    LedgerOpeningResult result;
    if (c.sessionID && !c.businessUnitID) {
        if (!c.from.isValid()) {
            result.amount = sessionOpening(db, accountNo, *c.sessionID);
            return result;
        }
        if (c.from == c.firstDailyDate) {
            // The session's opening rows themselves: the balances view would
            // also sum every line of the account for its current balance.
            const QVariant row = db.scalar(
                QStringLiteral("SELECT SUM(OpeningBal) FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"),
                {accountNo, *c.sessionID});
            if (row.isValid() && !row.isNull()) {
                result.amount = Money::fromVariant(row);
                return result;
            }
        }
        result.amount = GetAccountBalanceBefore(accountNo, c.from, *c.sessionID);
        return result;
    }

    // The opening the books keep: the chosen session's, or with no session
    // the first session's, the later ones being carried forward from it.
    QVariant openingSession;
    if (c.sessionID) openingSession = *c.sessionID;
    else openingSession = db.scalar(QStringLiteral("SELECT ") + SessionRecords::firstSessionQuery());
    const Money opening = openingSession.isValid() && !openingSession.isNull() ? sessionOpening(db, accountNo, openingSession) : Money();
    result.amount = opening + movementsBefore(db, accountNo, c);
    result.includesAllUnitsOpening = c.businessUnitID.has_value() && !opening.isZero();
    return result;
}

QString allUnitsNote()
{
    return QStringLiteral("Opening Balance of all B-Units");
}

} // namespace LedgerOpening
