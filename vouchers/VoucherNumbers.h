#pragma once
// How the voucher windows read and write numbers in their boxes: a text is
// read by the number at its start, and a number is written back plainly,
// without grouping or trailing zeros.
//
//   "007"     -> 7          "12abc" -> 12        "" or "abc" -> 0
//   1500.5000 -> "1500.5"   110002  -> "110002"  -12500      -> "-12500"

#include "core/Money.h"

#include <QString>

namespace VoucherNumbers {

// The number a text begins with (digits and at most one decimal point, an
// optional minus first), as a signed amount reads (NumberRule::read); 0 when
// it begins with none.
Money leading(const QString &text);
// The same, as a whole number (halves to the even number); 0 beyond 14 digits.
qint64 leadingWhole(const QString &text);
QString plain(const Money &amount);

} // namespace VoucherNumbers
