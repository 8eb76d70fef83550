#pragma once
// The four cash reports, as declarations of the report criteria form:
//
//   frm_rpt_DayBookReport               the cash book (day book with all vouchers), styles A to D
//   frm_rpt_AccountLedgerOverAllReport  the ledger of cash in hand
//   frm_rpt_DailyVouchersReport         the voucher lines of a period, styles A to D
//   frm_rpt_DailyTransactionsReport     the day's transactions around the cash account

#include "ReportDeclaration.h"

namespace CashReports {

const ReportWindowDeclaration &dayBook();
const ReportWindowDeclaration &cashInHandLedger();
const ReportWindowDeclaration &dailyVouchers();
const ReportWindowDeclaration &dailyTransactions();

} // namespace CashReports
