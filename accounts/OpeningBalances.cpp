/*
 * Lists, checks and writes the opening balances kept in SessionBalances, and builds the query for
 * printing them. Amounts leave rows() as a positive debit and credit, and come back through
 * update(), which writes only when check() refuses nothing. Both check() and update() pass amounts
 * through stored(), so the figures compared are the figures written. In the table a credit is
 * negative, so the sign is turned on reading and again on writing.
 */
#include "OpeningBalances.h"

#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "SessionProcedures.h"
#include "shell/SessionRecords.h"

#include <QSqlQuery>

QList<QPair<int, QString>> OpeningBalances::currentSessions()
{
    QList<QPair<int, QString>> out;
    for (const LookupRow &row : SessionRecords::rows(SessionRecords::Which::Current)) out.append({row.key.toInt(), row.title});
    return out;
}

bool OpeningBalances::anySession()
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionInfo"));
}

bool OpeningBalances::anyAccount()
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM Accounts"));
}

void OpeningBalances::seedWhenEmpty(int currentSessionID)
{
    DbConnection &db = ledgerConnection();
    // A row of any session counts, so a new session is not filled here once another one has
    // balances.
    if (db.exists(QStringLiteral("SELECT 1 FROM SessionBalances"))) return;
    TransactionGuard tx(db);
    sp_InsertIntoSessionBalances(currentSessionID);
    tx.commit();
}

QList<OpeningBalances::Row> OpeningBalances::rows(int sessionID, bool orderByAccountNo)
{
    QString sql = QStringLiteral(
        "SELECT a.AccountNo, a.AccountTitle, s.DrAmount, s.CrAmount FROM Accounts a"
        " INNER JOIN SessionBalances s ON s.AccountNo = a.AccountNo"
        " WHERE lower(a.AccountNature) = 'detail'");
    QVariantList params;
    // With 0 or less the rows of every session come back, and an account then appears once for
    // each of its balance rows; SessionBalancesID keeps those in a fixed order.
    if (sessionID > 0) {
        sql += QStringLiteral(" AND s.SessionID = ?");
        params << sessionID;
    }
    sql += orderByAccountNo ? QStringLiteral(" ORDER BY a.AccountNo, s.SessionBalancesID")
                            : QStringLiteral(" ORDER BY a.AccountTitle, a.AccountNo, s.SessionBalancesID");
    QList<Row> out;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next()) {
        const Money dr = Money::fromVariant(q.value(2));
        const Money cr = Money::fromVariant(q.value(3));
        out.append({q.value(0).toLongLong(), q.value(1).toString(), dr < Money() ? -dr : dr, cr < Money() ? -cr : cr});
    }
    return out;
}

QPair<Money, Money> OpeningBalances::totals(const QList<Row> &rows)
{
    Money debit;
    Money credit;
    for (const Row &r : rows) {
        debit = (debit + r.debit).rounded(3);
        credit = (credit + r.credit).rounded(3);
    }
    return {debit, credit};
}

// Stops at the first row with both sides filled, before any totals are taken. An empty list
// passes, since both totals are zero.
std::optional<OpeningBalances::Refusal> OpeningBalances::check(const QList<Row> &rows)
{
    QList<Row> kept;
    for (const Row &r : rows) {
        const Row s{r.accountNo, r.title, stored(r.debit), stored(r.credit)};
        if (!s.debit.isZero() && !s.credit.isZero())
            return Refusal{Refusal::Kind::BothSides, r.accountNo, r.title, s.debit, s.credit};
        kept.append(s);
    }
    const auto [debit, credit] = totals(kept);
    if (debit != credit) return Refusal{Refusal::Kind::TotalsDiffer, 0, {}, debit, credit};
    return std::nullopt;
}

std::optional<OpeningBalances::Refusal> OpeningBalances::update(int sessionID, const QList<Row> &rows)
{
    // Tested before anything is read or written: only the current session's openings can change.
    if (sessionID <= 0 || sessionID != AppConfig::values().CurrentSessionID)
        return Refusal{Refusal::Kind::NotCurrentSession, 0, {}, {}, {}};
    if (const auto refused = check(rows)) return refused;
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    for (const Row &r : rows) {
        const Money d = stored(r.debit);
        const Money c = stored(r.credit);
        // check() has left at most one side filled, so a zero debit means the credit decides:
        // credit 150 gives OpeningBal -150, DrAmount 0, CrAmount -150.
        const Money opening = d.isZero() ? -c : d;
        // An account without a balance row in this session is passed over, as nothing is inserted
        // here.
        db.exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = ?, DrAmount = ?, CrAmount = ?"
                               " WHERE SessionID = ? AND AccountNo = ?"),
                {opening.toVariant(), d.toVariant(), (-c).toVariant(), sessionID, r.accountNo});
    }
    tx.commit();
    return std::nullopt;
}

// Returns the statement without running it; `params` must not be null and loses its earlier
// contents, so its values match the placeholders.
QString OpeningBalances::printStatement(int sessionID, bool orderByAccountNo, QVariantList *params)
{
    QString sql = QStringLiteral(
        "SELECT s.AccountNo, a.AccountTitle, s.OpeningBal, 0 AS Debit, 0 AS Credit FROM SessionBalances s"
        " INNER JOIN Accounts a ON a.AccountNo = s.AccountNo WHERE s.OpeningBal <> 0");
    params->clear();
    if (sessionID > 0) {
        sql += QStringLiteral(" AND s.SessionID = ?");
        *params << sessionID;
    }
    sql += orderByAccountNo ? QStringLiteral(" ORDER BY s.AccountNo") : QStringLiteral(" ORDER BY a.AccountTitle, s.AccountNo");
    return sql;
}
