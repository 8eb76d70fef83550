#pragma once
// Voucher lines as the posting classes write them: one signed amount per
// line, a credit when it is above zero, a debit otherwise.
//
//   Sale of 1000.00 with a special discount of 50.00:
//     sales account     +1000.00   ->  Cr 1000.00
//     discount account    -50.00   ->  Dr   50.00
//     party account      -950.00   ->  Dr  950.00
//
// A zero amount is kept as a debit of 0. Nothing here checks the voucher,
// the account or the balance: the VoucherWriter of the save under way checks
// that it balances before the save is committed. These two serve routines
// that add lines to a voucher the writer is told of (the cost of goods sold)
// and those that take a voucher away whole.

#include "core/Money.h"

#include <QString>

// Inserts one VoucherDetails row under the voucher; the remark is stored as
// given. Runs in the caller's transaction; database errors reach the caller.
void AddVoucherDetail(qint64 voucherID, qint64 accountNo, const Money &amount, const QString &remarks);

// Removes every line of the voucher and, when alsoHeader is true, the voucher
// itself. A header kept without lines takes the lines of a re-posting.
void DeleteVoucher(qint64 voucherID, bool alsoHeader);
