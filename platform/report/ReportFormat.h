#pragma once
// How a value reads on a printed form: amounts with thousands separators and
// the report's decimals (1,234,567.50), quantities without trailing zeros
// (12.5), dates as 15-Dec-2026, balances with their side (1,200.00 Dr).

#include <QDate>
#include <QString>
#include <QVariant>

namespace ReportFormat {

// The plain reading of a value: what a box shows when its template names no format.
QString display(const QVariant &value, int decimals);

// formats: "amount" (the report's decimals), "rate" (two decimals), "qty"
// (the books' four places, trailing zeros dropped),
// "int" (whole, no separators), "intg" (whole, with separators), "date",
// "datetime", "drcr" (amount and side), "text"; empty: by the value's kind.
// With `decimalsAtLeast` an amount's decimals are the fewest places it
// prints with: a figure keeps the further places it has (a quantity of
// 5.125 kg prints 5.125 where 2 were chosen).
QString format(const QVariant &value, const QString &format, int decimals, bool zeroBlank, bool decimalsAtLeast = false);

// The rate a printed line was charged at, to the four places a rate keeps:
// the line's own rate where its quantity at it comes to its amount, else
// the amount over the quantity at the fewest places (up to four) that give
// it back. Where none does (30 packs of 12 for 7,500.00 are 360 pieces, and
// 20.8333 comes to 7,499.99) the line's own rate prints, beside the amount
// it stored. A line without a quantity or an amount prints its rate.
QString chargedRateText(const QVariant &rate, const QVariant &quantity, const QVariant &amount);

// A day as a printed form shows it, "15-Dec-2026".
QString dayText(const QDate &day);

// A date with its time of day, "15-Dec-2026 10:42"; only the date when no time was kept.
QString dateTimeText(const QVariant &value);

} // namespace ReportFormat
