#include "ReportFormat.h"

#include "ReportExpression.h"

#include "core/Money.h"
#include "core/SystemDates.h"

#include <QDateTime>

namespace {

// A quantity as the books keep it, to its four places (a sixteenth of a
// kilogram prints 0.0625, never 0.063), without the zeros after them.
QString trimmedQuantity(const Money &m)
{
    QString s = m.toString(4, true);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

// A rate as it was charged: two decimals at least, and the third and fourth
// where the rate has them (a piece of a dozen-pack at 250.00 is 20.8333), so
// that the quantity times the printed rate is the printed amount.
QString rateText(const Money &m)
{
    QString s = m.toString(4, true);
    while (s.endsWith(QLatin1Char('0')) && s.size() - s.indexOf(QLatin1Char('.')) > 3) s.chop(1);
    return s;
}

// A figure at `fewest` places or more: the further places it has are kept
// (2.5 kg prints 2.5 where 0 places were chosen, 41 prints 41).
QString atLeastText(const Money &m, int fewest)
{
    QString s = m.toString(4, true);
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    while (s.endsWith(QLatin1Char('0')) && s.size() - point - 1 > fewest) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

__int128 divideHalfEven(__int128 value, __int128 divisor)
{
    const bool negative = (value < 0) != (divisor < 0);
    if (value < 0) value = -value;
    if (divisor < 0) divisor = -divisor;
    __int128 q = value / divisor;
    const __int128 twice = (value % divisor) * 2;
    if (twice > divisor || (twice == divisor && q % 2 == 1)) ++q;
    return negative ? -q : q;
}

__int128 power10(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// `scaled` / 10^places with its thousands grouped, trailing zeros beyond the
// second place dropped.
QString decimalText(__int128 scaled, int places)
{
    const bool negative = scaled < 0;
    if (negative) scaled = -scaled;
    const __int128 unit = power10(places);
    __int128 whole = scaled / unit;
    QString fraction = QString::number(qint64(scaled % unit)).rightJustified(places, QLatin1Char('0'));
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    QString digits = whole == 0 ? QStringLiteral("0") : QString();
    for (int n = 0; whole > 0; ++n, whole /= 10) {
        if (n > 0 && n % 3 == 0) digits.prepend(QLatin1Char(','));
        digits.prepend(QLatin1Char(char('0' + int(whole % 10))));
    }
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char('.') + fraction;
}

QString dateText(const QVariant &v, bool withTime)
{
    if (withTime) return ReportFormat::dateTimeText(v);
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
    return d.isValid() ? ReportFormat::dayText(d) : QString();
}

} // namespace

namespace ReportFormat {

QString dayText(const QDate &day)
{
    // A day book's lines come day by day: the text of the day before is
    // kept, as one day's lines print its date a thousand times over.
    thread_local QDate last;
    thread_local QString text;
    if (day != last || text.isNull()) {
        text = SystemDates::listText(day);
        last = day;
    }
    return text;
}

QString dateTimeText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? dayText(value.toDate()) : QString();
    const QDateTime dt = value.toDateTime();
    if (!dt.isValid()) return {};
    // A document dated without a time reads midnight once it is a date-time:
    // that is no time of day, and a slip that printed "00:00" would say otherwise.
    if (dt.time() == QTime(0, 0)) return dayText(dt.date());
    return dayText(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm"));
}

QString chargedRateText(const QVariant &rateValue, const QVariant &quantityValue, const QVariant &amountValue)
{
    // A row without a line (a bill's header alone) prints no rate.
    if (!rateValue.isValid() || rateValue.isNull()) return {};
    const Money rate = ReportExpression::toMoney(rateValue);
    const Money quantity = ReportExpression::toMoney(quantityValue);
    if (!amountValue.isValid() || amountValue.isNull() || quantity.isZero()) return rateText(rate);
    const std::int64_t paisa = Money::Scale / 100;
    const __int128 amount = divideHalfEven(ReportExpression::toMoney(amountValue).units(), paisa);
    // Quantity (ten-thousandths) times a rate of `places` places, in paisa.
    const auto comesTo = [&](__int128 scaledRate, int places) {
        return divideHalfEven(__int128(quantity.units()) * scaledRate, power10(places) * paisa);
    };
    if (comesTo(rate.units(), 4) == amount) return rateText(rate);
    // A rate is kept to four places: past them a printed rate would be a
    // figure the books never held. Where none of four places gives the
    // amount back (360 pieces for 7,500.00), the line's own rate prints.
    const __int128 units = ReportExpression::toMoney(amountValue).units();
    for (int places = 2; places <= 4; ++places) {
        const __int128 scaled = divideHalfEven(units * power10(places), quantity.units());
        if (comesTo(scaled, places) == amount) return decimalText(scaled, places);
    }
    return rateText(rate);
}

QString display(const QVariant &value, int decimals)
{
    if (!value.isValid()) return {};
    if (value.userType() == qMetaTypeId<Money>()) return value.value<Money>().toString(decimals, true);
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case QMetaType::QDate:
    case QMetaType::QDateTime: return dateText(value, false);
    case QMetaType::Double: return ReportExpression::toMoney(value).toString(decimals, true);
    case QMetaType::QImage: return {};
    default: return value.toString();
    }
}

QString format(const QVariant &value, const QString &format, int decimals, bool zeroBlank, bool decimalsAtLeast)
{
    if (!value.isValid()) return {};
    const bool number = ReportExpression::isNumber(value);
    if (zeroBlank && number && ReportExpression::toMoney(value).isZero()) return {};
    if (format.isEmpty() || format == QLatin1String("text")) return display(value, decimals);
    if (format == QLatin1String("date")) return dateText(value, false);
    if (format == QLatin1String("datetime")) return dateText(value, true);
    Money m;
    if (number) {
        m = ReportExpression::toMoney(value);
    } else {
        // A slot filled with the text of a number (an opening balance) prints as that
        // number; any other text in a number's box is printed as it stands.
        bool ok = false;
        if (value.typeId() == QMetaType::QString) m = Money::parse(value.toString().trimmed(), &ok);
        if (!ok) return value.typeId() == QMetaType::QString ? value.toString() : display(value, decimals);
        if (zeroBlank && m.isZero()) return {};
    }
    if (format == QLatin1String("amount")) return decimalsAtLeast ? atLeastText(m, decimals) : m.toString(decimals, true);
    if (format == QLatin1String("rate")) return rateText(m);
    if (format == QLatin1String("qty")) return trimmedQuantity(m);
    if (format == QLatin1String("int")) return m.toString(0, false);
    if (format == QLatin1String("intg")) return m.toString(0, true);
    if (format == QLatin1String("drcr")) {
        const auto figure = [&](const Money &x) { return decimalsAtLeast ? atLeastText(x, decimals) : x.toString(decimals, true); };
        if (m.isZero()) return figure(m);
        return figure(m.abs()) + (m.isNegative() ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
    }
    return display(value, decimals);
}

} // namespace ReportFormat
