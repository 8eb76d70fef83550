/*
 * Does exact decimal arithmetic on whole ten-thousandths. Products and quotients are formed in 128
 * bits, rounded by one shared half-to-even division and checked against the range before they are
 * narrowed to 64 bits. Text goes through a quick scan first and through a pattern when the scan
 * declines it. Database values join that path unless they arrive as integers, reals or a Money.
 */
#include "Money.h"

#include "Quantity.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Divides a 128-bit value by a divisor, rounding half to even.
__int128 divideHalfEven128(__int128 value, __int128 divisor)
{
    // Rounding works on magnitudes and the sign is put back last, so -10.125 and 10.125 round
    // alike. The divisor must not be zero.
    bool negative = (value < 0) != (divisor < 0);
    if (value < 0) value = -value;
    if (divisor < 0) divisor = -divisor;
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    __int128 twice = r * 2;
    // Exactly half goes to the even neighbour: 101250 / 100 leaves 50 over 1012 and stays 1012,
    // while 101350 / 100 leaves 50 over 1013 and becomes 1014.
    if (twice > divisor || (twice == divisor && (q % 2) == 1))
        ++q;
    return negative ? -q : q;
}

std::int64_t divideHalfEven(__int128 value, __int128 divisor)
{
    return std::int64_t(divideHalfEven128(value, divisor));
}

// Fits 64 bits up to n = 18, the most that parse asks for.
std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// A 128-bit result of the arithmetic, refused when it leaves the range.
Money checked128(__int128 units)
{
    // Must come before the cast, which could turn a huge product into a small, believable amount.
    if (units < -Money::MaxUnits || units > Money::MaxUnits) throw MoneyRangeError();
    return Money::fromUnits(std::int64_t(units));
}

} // namespace

namespace {

// The plain texts the databases hand back for NUMERIC columns ("120.5000",
// "-3", "0.25"), read without the general rule's pattern: a list of a
// hundred thousand prices reads them by the hundred thousand. Anything else
// (blanks, thousands separators, more than four decimals) takes the general rule.
bool parsePlain(const QString &text, std::int64_t *units)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) negative = text.at(i++) == u'-';
    std::int64_t whole = 0, frac = 0;
    int wholeDigits = 0, fracDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            if (point) {
                if (++fracDigits > 4) return false;
                frac = frac * 10 + (c - u'0');
            } else {
                // Fourteen whole digits times Scale stay below 10^18, so nothing here overflows;
                // whether the amount is in range is left to the caller.
                if (++wholeDigits > 14) return false;
                whole = whole * 10 + (c - u'0');
            }
        } else {
            return false;
        }
    }
    // An empty text, a lone sign or a lone point has no digits; "5." and ".5" pass.
    if (wholeDigits == 0 && fracDigits == 0) return false;
    // Pads the decimals to four places: "0.25" has frac 25, which becomes 2500.
    for (int k = fracDigits; k < 4; ++k) frac *= 10;
    const std::int64_t u = whole * Money::Scale + frac;
    *units = negative ? -u : u;
    return true;
}

} // namespace

// Four decimals make toString return the limit unrounded. With two, the limit would round up
// beyond the range and throw this same error again.
MoneyRangeError::MoneyRangeError()
    : DbError(QStringLiteral("An amount or total would be beyond %1, the largest these books keep exactly; "
                             "nothing was saved.")
                  .arg(Money::max().toString(4, true)))
{
}

Money Money::checked(std::int64_t units)
{
    if (!inRange(units)) throw MoneyRangeError();
    return fromUnits(units);
}

Money Money::fromWhole(std::int64_t whole)
{
    return checked128(__int128(whole) * Scale);
}

Money Money::timesWhole(std::int64_t n) const
{
    return checked128(__int128(m_units) * n);
}

Money Money::parse(const QString &text, bool *ok)
{
    // A plain amount beyond the range isn't refused here but falls through to the general rule,
    // which refuses it.
    if (std::int64_t units = 0; parsePlain(text, &units) && inRange(units)) {
        if (ok) *ok = true;
        return fromUnits(units);
    }
    const QString t = text.trimmed();
    // Commas only between groups of three whole digits: "1,234.50" but never "1,5".
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(t);
    // Both digit groups may match nothing, so "", "-" and "." get past the pattern and are stopped
    // here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        if (ok) *ok = false;
        return {};
    }
    QString whole = m.captured(2);
    whole.remove(QLatin1Char(','));
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    QString frac = m.captured(3);
    // Leading zeros are gone by now and don't count towards the limit, which keeps the conversion
    // and the later narrowing within 64 bits.
    if (whole.size() > 14) {
        if (ok) *ok = false;
        return {};
    }
    __int128 units = __int128(whole.isEmpty() ? 0 : whole.toLongLong()) * Scale;
    // Digits beyond the fourth are rounded half to even, like any other step.
    if (frac.size() > 4) {
        const QString extra = frac.mid(4);
        frac = frac.left(4);
        units += frac.toLongLong();
        const __int128 keep = units;
        // Eighteen digits are as many as surely fit 64 bits, together with their power of ten.
        const QString digits = extra.left(18);
        const __int128 scale = pow10(int(digits.size()));
        // "1.00015" has 10001 units and the extra digit 5: 100015 / 10 is a tie over an odd 10001,
        // so it gives 10002. "1.00005" stays at 10000.
        units = divideHalfEven(keep * scale + digits.toLongLong(), scale);
    } else {
        units += frac.leftJustified(4, QLatin1Char('0')).toLongLong();
    }
    if (m.captured(1) == QLatin1String("-")) units = -units;
    if (!inRange(std::int64_t(units))) {
        if (ok) *ok = false;
        return {};
    }
    if (ok) *ok = true;
    return fromUnits(std::int64_t(units));
}

namespace {
// Well-formed digits of an amount too large for the books (what a damaged or
// foreign file may hold), told apart from text that is no amount at all.
bool isBeyondRange(const QString &text)
{
    // SQLite writes a real of 10^15 and more with an exponent ("1.0e+15").
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d*)?([eE]\\+?\\d+)?\\s*$"));
    return re.match(text).hasMatch();
}

Money outOfRange(bool *ok)
{
    if (!ok) throw MoneyRangeError();
    *ok = false;
    return {};
}
} // namespace

Money Money::fromVariant(const QVariant &value, bool *ok)
{
    // Null is a proper zero with ok=true, unlike unreadable text, which gives zero with ok=false.
    if (!value.isValid() || value.isNull()) {
        if (ok) *ok = true;
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        // Compared while still unsigned, because the largest 64-bit value would read as -1 once
        // signed and pass the test below.
        const bool hugeUnsigned = value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(MaxUnits);
        const qint64 whole = value.toLongLong();
        // Tested before fromWhole, which would throw even at a caller who passed ok.
        if (hugeUnsigned || whole < -MaxUnits / Scale || whole > MaxUnits / Scale) return outOfRange(ok);
        if (ok) *ok = true;
        return fromWhole(whole);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // NaN fails every comparison, so the range test below would let it through.
        if (!std::isfinite(d)) {
            if (ok) *ok = false;
            return {};
        }
        // SQLite keeps NUMERIC as a real; the nearest four-decimal value is the stored one.
        const double units = std::nearbyint(d * Scale);
        // Has to precede llround, whose result is unspecified for values that don't fit.
        if (std::fabs(units) > double(MaxUnits)) return outOfRange(ok);
        if (ok) *ok = true;
        return fromUnits(std::llround(units));
    }
    default:
        if (value.canConvert<Money>() && value.userType() == qMetaTypeId<Money>()) {
            if (ok) *ok = true;
            return value.value<Money>();
        }
        bool parsed = false;
        const Money m = parse(value.toString(), &parsed);
        // "1.0e+15" fails parse but is a number, so it counts as out of range; "abc" only gives
        // zero and ok=false.
        if (!parsed && isBeyondRange(value.toString())) return outOfRange(ok);
        if (ok) *ok = parsed;
        return m;
    }
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const std::int64_t step = pow10(4 - decimals);
    // Rounding up at the edge can leave the range, so the result is checked again.
    return checked(divideHalfEven(m_units, step) * step);
}

Money Money::times(const Money &factor) const
{
    // Two factors in ten-thousandths give hundred-millionths; one division by Scale brings them
    // back: 25000 x 15000 / 10000 = 37500, which is 3.75.
    return checked128(divideHalfEven128(__int128(m_units) * factor.m_units, Scale));
}

Money Money::plusProduct(const Quantity &quantity, const Money &rate, int decimals) const
{
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const std::int64_t step = pow10(4 - decimals);
    // Both sides in hundred-millionths, exact, before the one rounding.
    const __int128 exact = __int128(m_units) * Quantity::Scale + __int128(quantity.units()) * rate.m_units;
    // For 0 plus 0.5 x 0.0299, exact is 1,495,000 and the divisor 1,000,000. That rounds to 1, and
    // times the step of 100 gives 100 units, or 0.01.
    return checked128(divideHalfEven128(exact, __int128(Quantity::Scale) * step) * step);
}

Money Money::dividedBy(const Money &divisor, bool *ok) const
{
    if (divisor.m_units == 0) {
        if (ok) *ok = false;
        return {};
    }
    if (ok) *ok = true;
    // Scaling the dividend first keeps four decimals in the quotient: 1 / 3 gives 3333 units.
    return checked128(divideHalfEven128(__int128(m_units) * Scale, divisor.m_units));
}

Money Money::percent(const Money &rate) const
{
    // The extra 100 turns the rate into a fraction: 10,000,000 x 25,000 / 1,000,000 = 250,000
    // units, or 25.
    return checked128(divideHalfEven128(__int128(m_units) * rate.m_units, __int128(Scale) * 100));
}

QString Money::toSqlText() const
{
    return toString(4, false);
}

QString Money::toString(int decimals, bool groupThousands) const
{
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const Money r = rounded(decimals);
    std::int64_t u = r.m_units;
    // The sign is taken after rounding, so -0.001 at two decimals prints "0.00" without a minus.
    const bool negative = u < 0;
    if (negative) u = -u;
    QString whole = QString::number(u / Scale);
    if (groupThousands) {
        // Works from the right, so an inserted comma never shifts the places still to come.
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0) {
        // Rounding left zeros below the wanted decimals, so this division is exact. For 1.05 it
        // gives 5, padded to "05".
        const std::int64_t frac = (u % Scale) / pow10(4 - decimals);
        out += QLatin1Char('.') + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    }
    return out;
}
