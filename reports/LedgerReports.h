#pragma once
// The ledger report windows, each a declaration on the report criteria
// form: the trial balance, the balance sheet, the profit and loss, the
// trial balance of one group, the monthly comparison of a group, the
// ledger of one account and the vouchers summary.

#include "ReportDeclaration.h"

namespace LedgerReports {

const ReportWindowDeclaration &trialBalance();
const ReportWindowDeclaration &balanceSheet();
const ReportWindowDeclaration &profitLoss();
const ReportWindowDeclaration &subsidiaryTrialBalance();
const ReportWindowDeclaration &monthlyComparison();
const ReportWindowDeclaration &accountLedger();
const ReportWindowDeclaration &vouchersSummary();

} // namespace LedgerReports
