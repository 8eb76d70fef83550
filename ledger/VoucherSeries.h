#pragma once
// Voucher numbers: a three-character series prefix and a running number that
// starts again at 1 in every accounting session.
//
//   session 3 holds JV-1, JV-2, JV-7   ->  the next journal voucher is JV-8
//   session 3 holds CP-9, CP-10        ->  the next cash payment is CP-11
//
// The next number is the highest number of the series in the session plus
// one; gaps are not filled, and deleting the highest voucher gives its number
// out again. Vouchers posted from documents ("SV-" and the sale's own number)
// belong to the same series as those typed in the voucher windows.
//
// A window may show the next number while the user types (GetNextJVNo and its
// siblings only read). The number a voucher is saved under is taken inside the
// saving transaction with TakeNextVoucherNumber, which holds the series until
// that transaction ends, so that two workstations saving at the same moment
// never write the same number.

#include <QString>

// The next number of a series in a session, read and not reserved; 1 for a
// session without a voucher of the series. Texts after the prefix that are not
// all digits (or longer than 18 digits) are passed over.
qint64 NextVoucherNumber(const QString &prefix, int sessionID);

// The same, for the voucher about to be written: must run inside the saving
// transaction; the series stays locked for other workstations until it ends.
// Throws DbError outside a transaction.
qint64 TakeNextVoucherNumber(const QString &prefix, int sessionID);

// The series of the current session (CurrentSessionID).
qint64 GetNextCPVNo();   // "CP-" cash payment
qint64 GetNextCRVNo();   // "CR-" cash receipt
qint64 GetNextJVNo();    // "JV-" journal
qint64 GetNextBJVNo();   // "BJ-" bank journal
qint64 GetNextBPVNo();   // "BP-" bank payment
qint64 GetNextBRVNo();   // "BR-" bank receipt
qint64 GetNextSVNo();    // "SV-" sales
