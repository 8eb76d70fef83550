#pragma once
// The statements of the ledger reports: the trial balance, the balance
// sheet (its two styles), the profit and loss account, the monthly
// comparison, the account ledger and the vouchers summary. Every figure comes
// from AccountStatementQuery, so an account shows the same opening, debits
// and credits in each of them for the same criteria, and its closing agrees
// with the ledger's balance routine.
//
// The balance sheet keeps the books' equation: the assets, the liabilities,
// the equity accounts and the current result line (the revenues and
// expenses of the period, as one line under the equity account of the
// settings) net to zero, as every voucher does.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

namespace LedgerStatements {

// The window's check boxes, as the declarations name them.
inline constexpr const char *kWithOpening = "Chk_WithOpening";
inline constexpr const char *kShowAll = "Chk_OverAll";
inline constexpr const char *kOrderByTitle = "Chk_OrderBy";

// The current result line's number and title.
inline constexpr qint64 kCurrentResultAccount = 290099;
QString currentResultTitle();

// Every Detail account: AccountNo, AccountTitle, OpeningBalance,
// VoucherCredit, VouchersDebit; only those whose closing is not 0 unless
// "Show All Accounts" is ticked; by number, or by title when asked.
BoundStatement TrialBalanceQuery(const ReportCriteria &c);

// Balance sheet style A: the chart (the frame report), the assets, the
// liabilities with the equity accounts (by title), and the revenues and
// expenses by business unit (AccountNo, AccountTitle, Debit, Credit,
// BusinessUnitID, BusinessUnitTitle, AccountType), the openings on one row
// of their own per account, since the books keep them for all units.
BoundStatement BuildChartQuery(const ReportCriteria &c);
BoundStatement BuildAssetsQuery(const ReportCriteria &c);
BoundStatement BuildLiabilitiesQuery(const ReportCriteria &c);
BoundStatement BuildIncomeByUnitQuery(const ReportCriteria &c);
// Balance sheet style F: the assets, liabilities and equity accounts with
// their parent, then the current result line (AccountNo, AccountTitle,
// OpeningBalance, VoucherCredit, VouchersDebit, ParentAccount,
// ParentAccountTitle, AccountType).
BoundStatement BuildPositionQuery(const ReportCriteria &c);

// Profit and loss: every Detail revenue and expense account. Style A by
// number with the type before the parent pair, style F the type last.
BoundStatement BuildProfitLossQueryA(const ReportCriteria &c);
BoundStatement BuildProfitLossQueryF(const ReportCriteria &c);

// The trial balance of the Detail accounts directly under the group account
// chosen in "dbc_AccountTitle", always by title.
inline constexpr const char *kGroupAccount = "dbc_AccountTitle";
BoundStatement subsidiaryTrialBalance(const ReportCriteria &c);

// The monthly comparison of the Detail accounts under the group chosen in
// "dbc_ParentAccount" (and of one of them, chosen in "dbc_AccountTitle").
// A: per account and voucher date, the net movement, months in date order
// (AccountNo, AccountTitle, MonthNo "2027 - 2", MonthName "2. February", Amount);
// B: the same with debits and credits apart, credits negated (... DrorCr, Amount);
// C: the grid of the months from From to To, the net movement of every account;
// D: the grid of the twelve months of From's year, debits and credits, the
//    accounts with lines in the month only.
inline constexpr const char *kComparisonGroup = "dbc_ParentAccount";
// The account list of the comparison: the Detail accounts in use directly
// under the group chosen, every Detail account in use while none is; by title.
BoundStatement comparisonAccounts(const ReportCriteria &c);
BoundStatement comparisonByDate(const ReportCriteria &c);
BoundStatement comparisonByDateAndSide(const ReportCriteria &c);
BoundStatement comparisonGrid(const ReportCriteria &c);
BoundStatement comparisonYearGrid(const ReportCriteria &c);

// The ledger of the account chosen in "dbc_AccountTitle": its lines in the
// period, by date (VoucherID, VoucherDate, VoucherNo, AccountNo,
// AccountTitle, Opening, Debit, Credit, DrOrCr, Description).
inline constexpr const char *kLedgerAccount = "dbc_AccountTitle";
BoundStatement accountLedger(const ReportCriteria &c);

// The vouchers of the period by kind: fourteen rows (AccountNo, AccountTitle,
// OpeningBalance 0, VoucherCredit, VouchersDebit), each kind a pseudo
// account (111 purchases ... 5000 bank journal credits), each line of the
// period read once. A kind without lines has empty totals.
BoundStatement voucherKindTotals(const ReportCriteria &c);

} // namespace LedgerStatements
