#pragma once
// Books of one to ten years made by the database's own bulk statements
// through the program's schema and its triggers (the kept totals, the
// documents' day counts), for the benches that time what a clerk meets on
// books of a shop's whole life.
//
// The ledger: a session a year, RB_BENCH_VOUCHERS (100,000) vouchers and six
// times as many lines a year on 1,000 accounts, the cash account 110001 on
// every voucher (four in ten cash receipts, three cash payments, two
// journals, one a sale's).
// The documents: a year of 30 sales, 2 purchases, 1 sale return, 0.2 purchase
// returns, 0.2 issues and 0.2 receipts for every 100 vouchers (5, 10, 2, 2, 2
// and 2 lines), each line with its stock row, over 10,000 products of 12-digit
// codes and 400 parties of 6-digit codes (200 customers on the asset
// accounts, 200 suppliers on the liability accounts) in 20 sectors.

#include "core/Money.h"
#include "reports/ReportCriteria.h"

#include <QDate>
#include <QString>

namespace TenYearBooks {

constexpr int kAccounts = 1000;
constexpr int kProducts = 10000;
constexpr int kCustomers = 200;
constexpr qint64 kCash = 110001;

// The account of index i (0 .. 999): 200 in each of the five groups.
qint64 account(int i);
// The first year of books of `years` years (the last is 2026).
int firstYear(int years);

// Accounts, sessions, vouchers and their lines; the current session is the last.
void makeLedger(int years, int vouchers);
// Products, parties and the documents with their lines and stock rows; after makeLedger.
void makeDocuments(int years, int vouchers);
// What the server's own cleaning does within a minute of a bulk write.
void settle();

// The busiest customer (a third of the sales), its account, and the product
// on the first line of every second document.
qint64 busiestPartyAccount();
QString busiestProductCode();

// The trial balance of a calendar year of the session, with its opening and
// every account, as the benches ask it.
ReportCriteria trialBalanceCriteria(int session, int year);

} // namespace TenYearBooks
