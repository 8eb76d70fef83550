#pragma once
// Books for the party reports, on the cash reports' books (session "2026",
// first working day 1 December, working date 15 December 2026): two
// sessions with the balances of 2026 carried into 2027, two business units
// and parties in two sectors of two regions.
//
//   region GENERAL, area GENERAL, sector SADDAR:
//     120002 AHMED TRADERS     customer, opens 1,000.50
//     120003 BILAL STORE       customer, opens 0.10, ends at nothing
//     120005 DORMANT TRADERS   customer, discontinued
//   region NORTH, area CANTT, sector GULBERG:
//     120004 CHAUDHRY MEDICOS  customer, no opening row, one line in December
//     120006 NOOR CLINIC       customer, nothing at all
//     210001 ZAFAR PHARMA      supplier, opens -2,000.25
//
// 2026: SV-1 20-Nov Dr AHMED 500.10; CR-1 01-Dec Cr AHMED 300.20;
//       SI-1 02-Dec Dr CHAUDHRY 250.35; SV-3 03-Dec Dr BILAL 699.95;
//       SV-2 05-Dec (CITY BRANCH) Dr AHMED 1,500, a sale of three lines;
//       CR-3 07-Dec Cr DORMANT 50; PV-1 10-Dec Cr ZAFAR 2,500.75, a purchase
//       of two lines; JV-1 15-Dec Dr ZAFAR / Cr BILAL 700.05;
//       CR-2 16-Dec Cr AHMED 100.
// 2027: opens with 2026's closing; CR-1 05-Jan Cr AHMED 200.

#include "CashBooks.h"

namespace PartyBooks {

enum Account : qint64 {
    CashParty = 120001, Ahmed = 120002, Bilal = 120003, Chaudhry = 120004, Dormant = 120005, Noor = 120006, Zafar = 210001
};

std::unique_ptr<DbConnection> fresh();

// A day's counter sales of the walk-in customer (NET CASH SALE, 120001) as
// the day's closing posts them while PostNetCashSaleVoucherOnDateClosing is
// set: one sales voucher debiting the customer with the day's nets, one cash
// receipt crediting the same, and every sale of the day (two lines each)
// naming both. Nets as "26.50"; number is the first sale's.
void netCashSaleDay(const QDate &day, int number, const QStringList &nets, int businessUnitID = 1);

// Keys by title.
int partyID(qint64 accountNo);
int sector(const QString &title);
int region(const QString &title);
int area(const QString &title);
int secondSession();   // 2027

// The criteria with a session (0: none) and a range.
ReportCriteria criteria(int sessionID, const QDate &from, const QDate &to);

} // namespace PartyBooks
