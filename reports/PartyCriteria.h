#pragma once
// What the party reports' statements share: the party criteria of their
// windows (dbc_Region, dbc_Area, dbc_Sector, dbc_PartyType, dbc_Party) as
// conditions on vw_PartiesInfo, and the accounts' session openings.

#include "ReportCriteria.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace PartyCriteria {

inline const QString kRegion = QStringLiteral("dbc_Region");
inline const QString kArea = QStringLiteral("dbc_Area");
inline const QString kSector = QStringLiteral("dbc_Sector");
inline const QString kPartyType = QStringLiteral("dbc_PartyType");
inline const QString kParty = QStringLiteral("dbc_Party");

// " AND p.RegionID = ? ..." for each chosen criterion, on the party view
// under `alias`; the values go to `params`.
QString partyConditions(const ReportCriteria &c, const QString &alias, bool withParty, QVariantList &params);

// AccountNo and OpeningBal per account: the session's openings, or with no
// session each account's opening in the first session it appears in. The
// later sessions' openings are the earlier closings carried forward and
// are not added again; an account opened in a later session keeps its own.
QString sessionOpenings(const std::optional<int> &sessionID, QVariantList &params);

} // namespace PartyCriteria
