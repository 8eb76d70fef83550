#pragma once
// The party-wise bills windows, declared for the report criteria form, on
// one criteria panel (the party criteria, the document type, the dates):
//
//   frm_rpt_PartyWiseDailyBillsReport   one line per bill with its amounts
//   frm_rpt_PartyWiseBillsReport        every line of every bill

#include "ReportDeclaration.h"

namespace PartyBillsReports {

const ReportWindowDeclaration &billsSummary();
const ReportWindowDeclaration &billsDetail();

QList<const ReportWindowDeclaration *> all();

} // namespace PartyBillsReports
