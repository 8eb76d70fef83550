#pragma once
// Books for the voucher tests: a new database as the program makes one, the
// session "2026" current with its first working day on 1 December and the
// working date 15 December 2026 (both working days on record), two bank
// accounts under BANKS and three expense accounts:
//
//   110001 CASH IN HAND (the setting Cash)      130001 HBL CURRENT, 130002 MCB SAVING
//   510001 RENT, 510002 TEA AND REFRESHMENT, 510003 DEPRECIATION

#include "TestDb.h"
#include "core/Money.h"

#include <QDate>
#include <QStringList>

namespace VoucherBooks {

enum Account : qint64 {
    Cash = 110001,
    Banks = 130000,
    Hbl = 130001,
    Mcb = 130002,
    Rent = 510001,
    Tea = 510002,
    Depreciation = 510003,
};

inline const QDate workingDate{2026, 12, 15};
inline const QDate firstDay{2026, 12, 1};

std::unique_ptr<DbConnection> fresh();
// The rights letters of the test user (employee 0) for the six voucher
// commands, in the order CP, CR, BP, BR, JV, BJ ("Q" gives every right).
void grant(const QString &letters);

// A voucher written straight into the books, lines as "account side amount".
qint64 voucher(const QString &voucherNo, const QDate &date, const QStringList &lines, int sessionID = 1,
               int readOnly = 0, const QVariant &bankAccount = {});
// The stored lines as "account side amount remark", in the order written.
QStringList lines(qint64 voucherID);
QString voucherNo(qint64 voucherID);
int count(const QString &sql, const QVariantList &params = {});

} // namespace VoucherBooks
