/*
 * Builds pieces of SQL with ? marks and appends their values to the caller's params in the order
 * the marks stand in the text. A caller must therefore join the pieces into its statement in the
 * order it asked for them.
 */
#include "PartyCriteria.h"

#include "shell/SessionRecords.h"

namespace PartyCriteria {

QString partyConditions(const ReportCriteria &c, const QString &alias, bool withParty, QVariantList &params)
{
    QString sql;
    // Region 3 and party 12 under alias p give " AND p.RegionID = ? AND p.PartyID = ?" and append
    // 3, then 12. The leading AND needs a condition before it in the caller's WHERE.
    const auto add = [&](const QString &criterion, const QString &column) {
        if (!c.has(criterion)) return;
        sql += QStringLiteral(" AND ") + alias + u'.' + column + QStringLiteral(" = ?");
        params << c.value(criterion);
    };
    add(kRegion, QStringLiteral("RegionID"));
    add(kArea, QStringLiteral("AreaID"));
    add(kSector, QStringLiteral("SectorID"));
    if (withParty) add(kParty, QStringLiteral("PartyID"));
    add(kPartyType, QStringLiteral("PartyTypeID"));
    return sql;
}

QString sessionOpenings(const std::optional<int> &sessionID, QVariantList &params)
{
    // Only a chosen session binds a value. With none, an account whose first row is in session 3,
    // when the books began in 1, counts only if it has no voucher line in an earlier session.
    if (sessionID) {
        params << *sessionID;
        return QStringLiteral("SELECT AccountNo, SUM(OpeningBal) AS OpeningBal FROM SessionBalances WHERE SessionID = ?"
                              " GROUP BY AccountNo");
    }
    // An account's first session is the first it has a row or a line in;
    // an account that had lines before its first row opened at nothing.
    return QStringLiteral(
               "SELECT sb.AccountNo, SUM(sb.OpeningBal) AS OpeningBal FROM SessionBalances sb"
               " INNER JOIN (SELECT AccountNo, MIN(SessionID) AS FirstSession FROM SessionBalances GROUP BY AccountNo) f"
               " ON f.AccountNo = sb.AccountNo AND f.FirstSession = sb.SessionID"
               " WHERE sb.SessionID = ")
        + SessionRecords::firstSessionQuery()
        + QStringLiteral(
               " OR NOT EXISTS (SELECT 1 FROM VoucherDetails ed INNER JOIN Voucher ev ON ev.VoucherID = ed.VoucherID"
               " WHERE ed.AccountNo = sb.AccountNo AND ev.SessionID < sb.SessionID)"
               " GROUP BY sb.AccountNo");
}

} // namespace PartyCriteria
