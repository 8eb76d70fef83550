#pragma once
// The party reports, as declarations of the report criteria form:
//
//   frm_rpt_PartyWiseEndingBalanceReport   the parties' current balances (Style B with their contacts)
//   frm_rpt_SectorWiseSummarizeReport      the current session's balances by region, area and sector
//   frm_rpt_SectorWiseAnalysisReport       a year's months of the parties' accounts, by sector or by party
//   frm_rpt_PartiesDetailLedgerReport      detailed ledgers or unpaid (paid) bills of one party or many
//   frm_rpt_AccountLedgerPartyWiseReport   one party's account ledger (A) or detail ledger (B)
//   frm_rpt_PartyWiseSalRecReport          the parties' summarized ledger, or their activity
//   frm_Rpt_PartiesReport                  the party types with their parties
//   frm_Rpt_RegionVsAreaReport             the regions with their areas, or the sectors

#include "ReportDeclaration.h"

namespace PartyReports {

const ReportWindowDeclaration &currentBalances();
const ReportWindowDeclaration &sectorSummary();
const ReportWindowDeclaration &partiesDetailLedger();
const ReportWindowDeclaration &partyWiseLedger();
const ReportWindowDeclaration &summarizeLedger();
const ReportWindowDeclaration &partiesList();
const ReportWindowDeclaration &regionsList();
const ReportWindowDeclaration &sectorMonthlyComparison();

QList<const ReportWindowDeclaration *> all();

// The party criteria of the party windows, for the other windows that list
// parties: region, area, sector, party type and the party with its code
// box "txt_PCode", each narrowing the ones after it.
QList<ReportCriterion> partyCriteria();

} // namespace PartyReports
