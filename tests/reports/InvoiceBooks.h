#pragma once
// Books for the invoice reports, on the cash reports' books (session "2026",
// working date 15 December 2026), with the panel organisation's lists:
//
//   region GENERAL, area GENERAL, sector SADDAR:  200101 BILAL MEDICOS (customer),
//                                                  400101 ZAFAR PHARMA (supplier)
//   region NORTH, area CANTT, sector GULBERG:      200102 NORTH CLINIC (customer),
//                                                  400102 KHAN DISTRIBUTORS (supplier)
//   region NORTH, area CANTT, sector PANEL OFFICE: 300101 OIL FIELDS PANEL (the panel)
//   designations MANAGER, CLERK; relations SELF, WIFE;
//   stations KARACHI FIELD, SUKKUR FIELD; retired / serving RETIRED, SERVING
//
// documents (number  date  party  OPD  ArmyNo / name  gross  discount  cash):
//   SALES    1  01-Dec  BILAL   0     "A-1" / SAJID     1,000.00  100.00  900.00  settled
//   SALES    2  05-Dec  NORTH   1     - / -               500.25  -       200.00  owes 300.25
//   SALES    3  10-Dec  BILAL   -     " A-1" / RAFIQ      100.30    0.10  100.20  settled
//   SALES    4  15-Dec  BILAL   0     "B-7" / -           800.00    0.00  -       owes 800.00
//   SRETURN  1  12-Dec  BILAL                             100.00
//   PURCHASE 1  02-Dec  ZAFAR  remarks "INV 7781", name ALI,   paid 1, gross 5,000, cash 4,000
//   PURCHASE 2  06-Dec  KHAN   remarks -, name IMRAN,          paid 0, gross 2,500.50
//   PURCHASE 3  09-Dec  ZAFAR  remarks "", name -,             paid -, gross 750
//   PRETURN  1  11-Dec  ZAFAR                                  gross 300
//   PANEL    1  03-Dec  PANEL  0  "0012" KV-77 AYESHA for TARIQ, MANAGER, WIFE, SUKKUR, SERVING,
//                                 card C-9, gross 1,200.00, no discount, cash 200.00
//   PANEL    2  04-Dec  PANEL  1  - / -, no employee, CLERK, SELF, KARACHI, RETIRED, gross 300, cash 300
//   PANEL    3  07-Dec  (a party the books no longer hold), employee USMAN, no station, gross 450
//   PENDING  1  08-Dec  BILAL                             gross 60
//   ISSUE    1  08-Dec  (a stock journal)
//
// lines: SALES 1 PANADOL 10 @ 4 twice and BRUFEN 5 @ 6; SALES 2 BRUFEN 2 @ 6
// and a service line without a product; PURCHASE 1 PANADOL 100 @ 2.60;
// PANEL 1 PANADOL 3 @ 4; PENDING 1 SURBEX 4 @ 15; ISSUE 1 PANADOL 5 @ 2.50.

#include "CashBooks.h"

#include <QDate>
#include <QString>

namespace InvoiceBooks {

std::unique_ptr<DbConnection> fresh();

// Keys by title.
int region(const QString &title);
int area(const QString &title);
int sector(const QString &title);
int party(const QString &title);
int product(const QString &title);
int partyType(const QString &title);

// The criteria of an invoice window with a range (and, for the detail
// window, a style): nothing chosen, the payment option "All Invoices".
ReportCriteria criteria(const QDate &from = {2026, 12, 1}, const QDate &to = {2026, 12, 31}, const QString &style = {});
// A look-up chosen by key, with its shown title.
void choose(ReportCriteria &c, const QString &name, int key, const QString &shown);

} // namespace InvoiceBooks
