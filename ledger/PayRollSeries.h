#pragma once
// The two voucher series only the staff postings use, read and not reserved
// (a window may show them while the user types): staff advances, loans and
// refunds ("AP-", "LP-", "AR-") and salary vouchers ("SP-"), each the
// highest number of the current session plus one.

#include <QString>

// 0 for a kind other than "ADVANCE", "LOAN" or "REFUND".
qint64 NextAdvanceVoucherNo(const QString &kind);
qint64 NextSalaryVoucherNo();
