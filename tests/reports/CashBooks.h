#pragma once
// Books for the cash reports: the voucher tests' books (session "2026",
// first working day 1 December, working date 15 December 2026, cash 110001,
// HBL 130001, RENT 510001, TEA 510002), with a second business unit and a
// customer in a sector of its own:
//
//   unit 1 MAIN BRANCH, unit 2 CITY BRANCH
//   sector SADDAR: customer 120002 AHMED TRADERS (code 120002)
//
// Vouchers and documents are written straight into the books.

#include "TestDb.h"
#include "reports/ReportCriteria.h"

#include <QDate>
#include <QStringList>

namespace CashBooks {

enum Account : qint64 { Cash = 110001, Hbl = 130001, Rent = 510001, Tea = 510002, Ahmed = 120002 };
inline const QDate workingDate{2026, 12, 15};
inline const QDate firstDay{2026, 12, 1};
inline constexpr int kCityBranch = 2;

std::unique_ptr<DbConnection> fresh();
// The key of the sector SADDAR.
int saddar();

// Lines as "account side amount": "510001 Dr 300".
qint64 voucher(const QString &voucherNo, const QDate &date, const QStringList &lines, int businessUnitID = 1,
               int readOnly = 0, int sessionID = 1);
// A document that posted the cash voucher (its CashVoucherID).
qint64 document(const QString &type, int number, qint64 cashVoucherID, const QDate &date);
// The session's opening of an account.
void opening(qint64 accountNo, int sessionID, const QString &amount);
// A second session (2027), from 1 January 2027, which the first one closes into.
int nextSession();

// The criteria a report window shows at its first opening, with a style.
ReportCriteria criteria(const QString &style = {}, const QDate &from = workingDate, const QDate &to = workingDate);

} // namespace CashBooks
