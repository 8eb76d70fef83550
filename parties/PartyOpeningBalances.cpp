/*
 * Keeps one opening amount row per party account, from the first seeding to the grid's edits and
 * the printout. An empty table is the sign that seeding has not happened yet, so seedIfEmpty, the
 * seeding itself and addRowFor all depend on that state. The grid's rows and the printout share
 * one join and one ordering, and edited rows go back through update. The number helpers read,
 * total and format the amounts.
 */
#include "PartyOpeningBalances.h"

#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/NumberRule.h"

#include <QSqlQuery>

namespace {

bool tableHasRows()
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionBalancesPaid"));
}

QString joinedRows(const QVariant &sectorID, bool orderByAccount, QVariantList *params)
{
    QString sql = QStringLiteral(" FROM SessionBalancesPaid b INNER JOIN vw_PartiesInfo p ON p.AccountNo = b.AccountNo");
    if (isChosen(sectorID)) {
        sql += QStringLiteral(" WHERE p.SectorID = ?");
        *params << sectorID;
    }
    return sql;
}

QString orderOf(bool orderByAccount)
{
    return orderByAccount ? QStringLiteral(" ORDER BY p.AccountNo") : QStringLiteral(" ORDER BY p.PartyTitle");
}

} // namespace

// The table is tested after the series lock is taken, since seedIfEmpty looked without it and
// another workstation may have seeded in between. Openings are summed per account, so 1000 and 500
// in the session give 1500 in both columns. The LEFT JOIN keeps accounts without an opening, at 0.
void sp_InsertIntoSessionBalancesPaid(int sessionID)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    db.lockSeries(QStringLiteral("SessionBalancesPaid"));
    if (tableHasRows()) {
        tx.commit();
        return;
    }
    // One row per party account, however many parties are linked to it.
    db.exec(QStringLiteral(
                "INSERT INTO SessionBalancesPaid (AccountNo, OpeningBal1st, OpeningBal)"
                " SELECT a.AccountNo, COALESCE(o.Opening, 0), COALESCE(o.Opening, 0)"
                " FROM (SELECT DISTINCT AccountNo FROM gen_PartiesInfo WHERE AccountNo > 0) a"
                " LEFT JOIN (SELECT AccountNo, SUM(OpeningBal) AS Opening FROM SessionBalances WHERE SessionID = ?"
                " GROUP BY AccountNo) o ON o.AccountNo = a.AccountNo"
                " ORDER BY a.AccountNo"),
            {sessionID});
    tx.commit();
}

bool PartyOpeningBalances::seedIfEmpty()
{
    if (tableHasRows()) return false;
    sp_InsertIntoSessionBalancesPaid(AppConfig::values().CurrentSessionID);
    return true;
}

// Adding a row to an unseeded table would make it look seeded, and the other parties would then
// never get their openings; the EXISTS test prevents that. The NOT EXISTS test covers a party
// linked to an account that already has a row, whose amounts stay untouched.
void PartyOpeningBalances::addRowFor(qint64 accountNo)
{
    if (accountNo <= 0) return;
    ledgerConnection().exec(
        QStringLiteral("INSERT INTO SessionBalancesPaid (AccountNo, OpeningBal1st, OpeningBal) SELECT CAST(? AS INTEGER), 0, 0"
                       " WHERE EXISTS (SELECT 1 FROM SessionBalancesPaid)"
                       " AND NOT EXISTS (SELECT 1 FROM SessionBalancesPaid WHERE AccountNo = ?)"),
        {accountNo, accountNo});
}

void PartyOpeningBalances::removeRowsFor(qint64 accountNo)
{
    ledgerConnection().exec(QStringLiteral("DELETE FROM SessionBalancesPaid WHERE AccountNo = ?"), {accountNo});
}

ListRows PartyOpeningBalances::sectors()
{
    return listRowsOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0 ORDER BY SectorTitle"));
}

// The sector is tested with IN rather than a join, so a balance row is listed once even when
// several parties share its account.
BoundStatement PartyOpeningBalances::listQuery(const QVariant &sectorID)
{
    QString sql = QStringLiteral("SELECT ID, AccountNo, COALESCE(OpeningBal1st, 0) AS OpeningBal1st,"
                                 " COALESCE(OpeningBal, 0) AS OpeningBal FROM SessionBalancesPaid");
    if (!isChosen(sectorID)) return BoundStatement(sql);
    return BoundStatement(sql + QStringLiteral(" WHERE SessionBalancesPaid.AccountNo IN"
                                               " (SELECT AccountNo FROM vw_PartiesInfo WHERE SectorID = ?)"),
                          {sectorID});
}

QList<PartyOpeningRow> PartyOpeningBalances::rows(const QVariant &sectorID, bool orderByAccount)
{
    QVariantList params;
    const QString from = joinedRows(sectorID, orderByAccount, &params);
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT p.AccountNo, p.PartyTitle, COALESCE(b.OpeningBal1st, 0), COALESCE(b.OpeningBal, 0)")
            + from + orderOf(orderByAccount),
        params);
    // Values are read by position and must follow the field order of PartyOpeningRow.
    QList<PartyOpeningRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), Money::fromVariant(q.value(2)),
                     Money::fromVariant(q.value(3))});
    return rows;
}

BoundStatement PartyOpeningBalances::printQuery(const QVariant &sectorID, bool orderByAccount)
{
    QVariantList params;
    QString from = joinedRows(sectorID, orderByAccount, &params);
    // joinedRows has already opened a WHERE when a sector is chosen, so the non-zero test
    // continues it with AND; otherwise it opens its own.
    from += isChosen(sectorID) ? QStringLiteral(" AND") : QStringLiteral(" WHERE");
    from += QStringLiteral(" COALESCE(b.OpeningBal, 0) <> 0");
    return BoundStatement(QStringLiteral("SELECT p.AccountNo, p.PartyTitle, COALESCE(b.OpeningBal, 0) AS OpeningBal,"
                                         " 0 AS Debit, 0 AS Credit")
                              + from + orderOf(orderByAccount),
                          params);
}

// This changes existing rows only: an account without a row is passed over, not inserted. The
// shared transaction keeps a failure halfway from leaving part of the grid stored.
void PartyOpeningBalances::update(const QList<PartyOpeningRow> &rows)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    for (const PartyOpeningRow &r : rows)
        db.exec(QStringLiteral("UPDATE SessionBalancesPaid SET OpeningBal1st = ?, OpeningBal = ? WHERE AccountNo = ?"),
                {r.openingFirst.rounded(3).toVariant(), r.opening.rounded(3).toVariant(), r.accountNo});
    tx.commit();
}

Money PartyOpeningBalances::cellAmount(const QString &cell)
{
    return NumberRule::read(NumberRole::SignedAmount, cell);
}

// Rounding at each step can differ from rounding the sum once: adding 0.0004 three times from 0
// stays at 0, while 0.0012 rounded at the end would be 0.001.
Money PartyOpeningBalances::addRounded(const Money &total, const Money &amount)
{
    return (total + amount).rounded(3);
}

QString PartyOpeningBalances::plainNumber(const Money &amount)
{
    QString text = amount.toString(4);
    // Zeros are cut only behind a decimal point, otherwise 1500 would shrink to 15. Thus 1500.0000
    // becomes "1500." and then "1500", and -12.5000 becomes "-12.5".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A tiny negative amount such as -0.00001 can be cut down to "-0", which is shown as plain 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
