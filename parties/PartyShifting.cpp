/*
 * Supplies what a small window for moving one party to another area and sector needs: a check of
 * what must exist first, the lists for its boxes, the move itself and the closing message. The
 * lists and checks read through the shared ledger connection; only the move writes, inside a
 * transaction of its own.
 */
#include "PartyShifting.h"

#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>

namespace {

bool isEmpty(const char *table)
{
    return !ledgerConnection().exists(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(table)));
}

} // namespace

QString PartyShifting::missingPrecondition()
{
    if (isEmpty("SessionInfo"))
        return QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    if (isEmpty("DailyBalances"))
        return QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date.");
    if (isEmpty("gen_PartiesInfo"))
        return QStringLiteral("No Party is  Defined. Please First Make At least One Party.");
    return {};
}

ListRows PartyShifting::areas()
{
    return listRowsOf(QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo ORDER BY AreaTitle"));
}

ListRows PartyShifting::sectors(const QVariant &areaID)
{
    if (!areaID.isValid() || areaID.isNull())
        return listRowsOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo ORDER BY SectorTitle"));
    return listRowsOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE AreaID = ? ORDER BY SectorTitle"),
                  {areaID});
}

ListRows PartyShifting::parties()
{
    return listRowsOf(QStringLiteral("SELECT PartyID, PartyTitle FROM gen_PartiesInfo WHERE Discontinue = 0 ORDER BY PartyTitle"));
}

bool PartyShifting::ShiftPartyAreaSector(qint64 partyID, qint64 areaID, qint64 sectorID)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    // The changed row count shows whether the party still exists: at 0 the function returns before
    // the commit, and the caller learns that nothing was moved.
    if (db.changedRows(QStringLiteral("UPDATE gen_PartiesInfo SET AreaID = ?, SectorID = ? WHERE PartyID = ?"),
                       {areaID, sectorID, partyID}) < 1)
        return false;
    tx.commit();
    return true;
}

QString PartyShifting::confirmation(const QString &codeText, const QString &partyTitle)
{
    // The code as a number: its leading digits, leading zeros dropped; 0 when none.
    QString digits;
    for (const QChar c : codeText.trimmed()) {
        if (!c.isDigit()) break;
        digits += c;
    }
    // Eighteen digits fit a qint64, so a longer run is cut instead of failing to convert: "0042-B"
    // gives 42, "B42" gives 0.
    const qint64 code = digits.isEmpty() ? 0 : digits.left(18).toLongLong();
    // The number goes in before the title, so a title that holds a %1 of its own is left as it is.
    return QStringLiteral(" All The Party Transactions In Given Criteria.....\n \n Of  Party   [ %1  -  %2 ]   \n  \n"
                          " Have Been Successfully Shifted...")
        .arg(code)
        .arg(partyTitle.trimmed());
}
