#pragma once
// The ledger report windows, each a declaration on the report criteria
// form: the trial balance, the balance sheet and the profit and loss.

#include "ReportDeclaration.h"

namespace LedgerReports {

const ReportWindowDeclaration &trialBalance();
const ReportWindowDeclaration &balanceSheet();
const ReportWindowDeclaration &profitLoss();

} // namespace LedgerReports
