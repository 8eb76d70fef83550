#pragma once
// Books for the ledger statements, small enough to work out by hand:
//
//   CASH IN HAND 110001, HBL 130001        (assets)
//   BANK LOAN 220001                       (liabilities)
//   OWNER CAPITAL 310001 (the setting EquityAccount)
//   SALES 410001                           (revenues)
//   RENT 510001, SALARIES 510002, PRINTING 510003 (never used)
//   MISC 520001, an expense whose parent 590000 is missing
//   units: 1 the first unit, 2 CITY BRANCH
//
// Session 2026 opens CASH 1000 Dr, CAPITAL 1000 Cr, then
//   10-Mar-2026 u1  CASH 5000 / SALES      20-Apr-2026 u2  RENT 1200 / CASH
//   15-May-2026 u1  HBL 2000 / BANK LOAN
// and closes into session 2027 with its profit of 3800 carried into
// CAPITAL: 2027 opens CASH 4800, HBL 2000, LOAN 2000 Cr, CAPITAL 4800 Cr.
// Session 2027, around the period 01-Feb-2027 .. 28-Feb-2027:
//   15-Jan u1  CASH 700 / SALES            20-Jan u2  SALARIES 300 / CASH
//   01-Feb u1  CASH 1000 / SALES           10-Feb u2  RENT 400 / HBL
//   10-Feb u2  HBL 500 / BANK LOAN         28-Feb u1  MISC 50 / CASH
//   05-Mar u1  CASH 999 / SALES (after the period)

#include "TestDb.h"
#include "reports/ReportCriteria.h"

#include <QDate>
#include <QStringList>

namespace LedgerBooks {

enum Account : qint64 {
    Cash = 110001, Hbl = 130001, Loan = 220001, Capital = 310001, Sales = 410001,
    Rent = 510001, Salaries = 510002, Printing = 510003, Misc = 520001,
};
inline constexpr int kFirstSession = 1;
inline constexpr int kSecondSession = 2;
inline constexpr int kCityBranch = 2;
inline const QDate periodFrom{2027, 2, 1};
inline const QDate periodTo{2027, 2, 28};

std::unique_ptr<DbConnection> fresh();

// Lines as "account side amount": "510001 Dr 300".
qint64 voucher(const QString &voucherNo, const QDate &date, const QStringList &lines, int businessUnitID, int sessionID);

// The criteria of a statement window: session 2027, the period, no unit.
ReportCriteria criteria(const QString &style = {});

} // namespace LedgerBooks
