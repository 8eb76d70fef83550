/*
 * Lists bills or zero-balance parties from the ledger database and writes back the paid flags
 * settled on. A BillFilter drives both lists: billCondition turns it into SQL, and initialStatus
 * gives the listed rows their first status. The caller may flip a status with toggled and then
 * passes the rows to update, where paidFor decides which are written. The flag itself goes through
 * the writer held in g_paidWriter, so setPaidWriter must run before an update that has something
 * to write.
 */
#include "BillsPaid.h"

#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QSet>
#include <QSqlQuery>
#include <stdexcept>

const QString BillsPaid::PaidText = QStringLiteral("Paid");
const QString BillsPaid::UnpaidText = QStringLiteral("Un Paid");

namespace {

// The bills the filter selects: the current session's documents with the
// chosen flag, of the chosen sector and party.
QString billCondition(const BillFilter &f, QVariantList *params)
{
    // Conditions and values are appended in step, because the placeholders bind by position:
    // unpaid bills of session 3 in sector 5 give 0, 3, 5. The query this is joined to must define
    // the aliases s and p.
    QString where = QStringLiteral(" WHERE s.Paid = ? AND s.SessionID = ?");
    *params << (f.paidOnly ? 1 : 0) << AppConfig::values().CurrentSessionID;
    if (isChosen(f.sectorID)) {
        where += QStringLiteral(" AND p.SectorID = ?");
        *params << f.sectorID;
    }
    if (isChosen(f.partyID)) {
        where += QStringLiteral(" AND s.PartyID = ?");
        *params << f.partyID;
    }
    return where;
}

BillsPaid::PaidWriter g_paidWriter;

void setPaid(DbConnection &, qint64 salesID, int paid)
{
    // An unset writer throws before update reaches its commit. Rows that need no writing do not
    // get this far.
    if (!g_paidWriter) throw std::logic_error("The bills' paid flags are written through the documents' records, which are not wired");
    g_paidWriter(salesID, paid != 0);
}

// The value a row's status writes, or -1 when the row is not written.
int paidFor(const QString &status, bool paidOnly)
{
    // Only a move away from the listed flag is a change: with paidOnly, "Un Paid" gives 0 and
    // "Paid" gives -1; without it, "Paid" gives 1 and "Un Paid" gives -1.
    const QString s = status.trimmed();
    if (paidOnly) return s == BillsPaid::UnpaidText ? 0 : -1;
    return s == BillsPaid::PaidText ? 1 : -1;
}

} // namespace

void BillsPaid::setPaidWriter(PaidWriter writer)
{
    g_paidWriter = std::move(writer);
}

ListRows BillsPaid::sectors()
{
    return listRowsOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0 ORDER BY SectorTitle"));
}

ListRows BillsPaid::parties(const QVariant &sectorID)
{
    QString sql = QStringLiteral("SELECT PartyID, PartyTitle FROM vw_PartiesInfo WHERE Discontinue = 0");
    QVariantList params;
    if (isChosen(sectorID)) {
        sql += QStringLiteral(" AND SectorID = ?");
        params << sectorID;
    }
    return listRowsOf(sql + QStringLiteral(" ORDER BY PartyTitle"), params);
}

QString BillsPaid::shownNumber(const QString &type, qint64 salesVNo)
{
    // Outer blanks and letter case do not matter, so " Sales " with 40 gives SV-40.
    const QString t = type.trimmed().toUpper();
    QString prefix = QStringLiteral("SR-");
    if (t == QLatin1String("PURCHASE")) prefix = QStringLiteral("PV-");
    else if (t == QLatin1String("PRETURN")) prefix = QStringLiteral("PR-");
    else if (t == QLatin1String("SALES")) prefix = QStringLiteral("SV-");
    return prefix + QString::number(salesVNo);
}

QString BillsPaid::initialStatus(const BillFilter &f)
{
    // paidOnly wins over changeStatus. When changeStatus starts unpaid bills as "Paid", update
    // also marks the rows the operator left untouched.
    if (f.paidOnly) return PaidText;
    return f.changeStatus ? PaidText : UnpaidText;
}

QString BillsPaid::toggled(const QString &status)
{
    return status == PaidText ? UnpaidText : PaidText;
}

QList<BillRow> BillsPaid::bills(const BillFilter &f)
{
    QVariantList params;
    const QString where = billCondition(f, &params);
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT s.SalesID, s.SalesDate, s.Type, s.SalesVNo, s.PartyID, p.PartyTitle, s.Remarks,"
                       " COALESCE(s.GrossAmount, 0) - COALESCE(s.SpecialDiscount, 0), s.CashReceived"
                       " FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID")
            + where + QStringLiteral(" ORDER BY p.PartyTitle, s.SalesVNo"),
        params);
    const QString status = initialStatus(f);
    QList<BillRow> rows;
    while (q.next()) {
        BillRow r;
        r.salesID = q.value(0).toLongLong();
        r.date = q.value(1).toDate();
        r.number = shownNumber(q.value(2).toString(), q.value(3).toLongLong());
        r.partyID = q.value(4);
        r.partyTitle = q.value(5).toString();
        r.remarks = q.value(6).toString();
        r.netBill = Money::fromVariant(q.value(7));
        r.cashReceived = Money::fromVariant(q.value(8));
        r.status = status;
        rows.append(r);
    }
    return rows;
}

QList<qint64> BillsPaid::BuildZeroBalancePartyList(const QVariant &sectorID)
{
    const SettingsRecord &config = AppConfig::values();
    // The balance at the end of the working date: the session's opening and
    // every line of the session dated up to that day.
    QString sql = QStringLiteral(
        "SELECT p.PartyID FROM vw_PartiesInfo p WHERE p.Discontinue = 0"
        " AND COALESCE((SELECT SUM(o.OpeningBal) FROM SessionBalances o"
        "              WHERE o.AccountNo = p.AccountNo AND o.SessionID = ?), 0)"
        "   + COALESCE((SELECT SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END)"
        "              FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
        "              WHERE d.AccountNo = p.AccountNo AND v.SessionID = ? AND v.VoucherDate <= ?), 0) = 0");
    // The values follow the placeholders: the session for the opening, then session and date for
    // the vouchers. Opening 500, debits 200 and credits 700 give 500 + 200 - 700 = 0. A party with
    // neither opening nor lines counts as zero too, since both sums fall back to 0.
    QVariantList params{config.CurrentSessionID, config.CurrentSessionID, config.WorkingDate};
    if (isChosen(sectorID)) {
        sql += QStringLiteral(" AND p.SectorID = ?");
        params << sectorID;
    }
    QList<qint64> ids;
    QSqlQuery q = ledgerConnection().exec(sql + QStringLiteral(" ORDER BY p.AccountNo"), params);
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

QList<ZeroBalancePartyRow> BillsPaid::zeroBalanceParties(const BillFilter &f)
{
    QList<qint64> parties;
    if (isChosen(f.partyID)) parties << f.partyID.toLongLong();
    else parties = BuildZeroBalancePartyList(f.sectorID);
    if (parties.isEmpty()) return {};

    // The party leaves the filter because the wanted set picks the parties below. The sector
    // stays, so a chosen party outside a chosen sector yields no rows.
    BillFilter bySector = f;
    bySector.partyID = QVariant();
    QVariantList params;
    const QString where = billCondition(bySector, &params);
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT s.PartyID, p.SectorTitle, p.PartyTitle, s.SalesID"
                       " FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID")
            + where + QStringLiteral(" ORDER BY p.PartyTitle, s.PartyID, s.SalesID"),
        params);
    const QSet<qint64> wanted(parties.begin(), parties.end());
    const QString status = initialStatus(f);
    QList<ZeroBalancePartyRow> rows;
    while (q.next()) {
        const qint64 party = q.value(0).toLongLong();
        if (!wanted.contains(party)) continue;
        // A new row starts when the party changes, which relies on the query's order: PartyID
        // after PartyTitle keeps two parties of the same title apart. Bills 101 and 102 of party
        // 7, then 103 of party 9, give two rows with {101, 102} and {103}. A wanted party without
        // matching bills gets no row.
        if (rows.isEmpty() || rows.last().partyID != party)
            rows.append({party, q.value(1).toString(), q.value(2).toString(), {}, status});
        rows.last().bills << q.value(3).toLongLong();
    }
    return rows;
}

void BillsPaid::update(const QList<BillRow> &rows, bool paidOnly)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    for (const BillRow &r : rows) {
        const int paid = paidFor(r.status, paidOnly);
        if (paid >= 0) setPaid(db, r.salesID, paid);
    }
    tx.commit();
}

void BillsPaid::update(const QList<ZeroBalancePartyRow> &rows, bool paidOnly)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    for (const ZeroBalancePartyRow &r : rows) {
        const int paid = paidFor(r.status, paidOnly);
        if (paid < 0) continue;
        // Only the bills the row counted, never the party's other documents.
        for (qint64 bill : r.bills) setPaid(db, bill, paid);
    }
    tx.commit();
}
