#pragma once
// The statements of the party report windows, on the party balance and the
// party ledger, and the lists of their criteria boxes. Every value is bound.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

namespace PartyReportStatements {

// The criteria boxes: regions and areas of the ordinary geography (Type 0),
// sectors, party types, and the parties in use of the regions, areas,
// sectors and party type chosen.
BoundStatement regions(const ReportCriteria &c);
BoundStatement allRegions(const ReportCriteria &c);
BoundStatement areas(const ReportCriteria &c);
BoundStatement areasOfAnyType(const ReportCriteria &c);
BoundStatement sectors(const ReportCriteria &c);
BoundStatement sectorsByTitle(const ReportCriteria &c);
BoundStatement partyTypes(const ReportCriteria &c);
BoundStatement parties(const ReportCriteria &c);

// Parties current balances: the last voucher date, the contact columns with
// "Style B", every balance with "Show Zero Balance", by code or by name.
BoundStatement currentBalances(const ReportCriteria &c);
// Sector summary: the non-zero balances of the current session, by region,
// area and sector, each sector's parties by name.
BoundStatement sectorBalances(const ReportCriteria &c);
// Parties detail ledger: one party's, or those of the classification the
// options choose among (the walk-in cash party left out); plain or bills.
BoundStatement partiesLedger(const ReportCriteria &c);
BoundStatement partiesBills(const ReportCriteria &c);
// Party-wise detail ledger: the account ledger (style A), the detail
// ledger with the documents' lines (style B).
BoundStatement partyAccountLedger(const ReportCriteria &c);
BoundStatement partyDetailLedger(const ReportCriteria &c);
// Parties summarize ledger: the summary (with the sales billed and the
// recoveries) and the activity (purchases, returns, sales, receipts and
// payments), one row per party.
BoundStatement summarizeLedger(const ReportCriteria &c);
BoundStatement activityLedger(const ReportCriteria &c);
// The same two under each party's area and sector (AreaID, AreaTitle,
// SectorID, SectorTitle first); the activity gives VouchersDebit before
// VoucherCredit. Every party is listed, of every session.
BoundStatement areaSummarizeLedger(const ReportCriteria &c);
BoundStatement areaActivityLedger(const ReportCriteria &c);
// Party types with their parties; regions with their areas; sectors with
// their areas and regions.
BoundStatement partiesList(const ReportCriteria &c);
BoundStatement regionsAndAreas(const ReportCriteria &c);
BoundStatement sectorsAndAreas(const ReportCriteria &c);
// Sector-wise monthly comparison: twelve months of From's year, the net,
// the debits or the credits posted to the parties' accounts, per sector
// (summary) or per party (detail), every party of the criteria counted.
BoundStatement sectorMonths(const ReportCriteria &c);
BoundStatement partyMonths(const ReportCriteria &c);

} // namespace PartyReportStatements
