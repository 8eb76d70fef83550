#pragma once
// How a value reads on a printed form: amounts with thousands separators and
// the report's decimals (1,234,567.50), quantities without trailing zeros
// (12.5), dates as 15-Dec-2026, balances with their side (1,200.00 Dr).

#include <QString>
#include <QVariant>

namespace ReportFormat {

// The plain reading of a value: what a box shows when its template names no format.
QString display(const QVariant &value, int decimals);

// formats: "amount" (the report's decimals), "rate" (two decimals), "qty",
// "int" (whole, no separators), "intg" (whole, with separators), "date",
// "datetime", "drcr" (amount and side), "text"; empty: by the value's kind.
QString format(const QVariant &value, const QString &format, int decimals, bool zeroBlank);

// A date with its time of day, "15-Dec-2026 10:42"; only the date when no time was kept.
QString dateTimeText(const QVariant &value);

} // namespace ReportFormat
