#pragma once
// The ledger report windows, each a declaration on the report criteria
// form: the trial balance, the balance sheet, the profit and loss, the
// trial balance of one group and the monthly comparison of a group.

#include "ReportDeclaration.h"

namespace LedgerReports {

const ReportWindowDeclaration &trialBalance();
const ReportWindowDeclaration &balanceSheet();
const ReportWindowDeclaration &profitLoss();
const ReportWindowDeclaration &subsidiaryTrialBalance();
const ReportWindowDeclaration &monthlyComparison();

} // namespace LedgerReports
