#include "Money.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Divides a 128-bit value by a positive divisor, rounding half to even.
std::int64_t divideHalfEven(__int128 value, __int128 divisor)
{
    bool negative = (value < 0) != (divisor < 0);
    if (value < 0) value = -value;
    if (divisor < 0) divisor = -divisor;
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    __int128 twice = r * 2;
    if (twice > divisor || (twice == divisor && (q % 2) == 1))
        ++q;
    return std::int64_t(negative ? -q : q);
}

std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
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
                if (++wholeDigits > 14) return false;
                whole = whole * 10 + (c - u'0');
            }
        } else {
            return false;
        }
    }
    if (wholeDigits == 0 && fracDigits == 0) return false;
    for (int k = fracDigits; k < 4; ++k) frac *= 10;
    const std::int64_t u = whole * Money::Scale + frac;
    *units = negative ? -u : u;
    return true;
}

} // namespace

Money Money::parse(const QString &text, bool *ok)
{
    if (std::int64_t units = 0; parsePlain(text, &units)) {
        if (ok) *ok = true;
        return fromUnits(units);
    }
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        if (ok) *ok = false;
        return {};
    }
    const QString whole = m.captured(2);
    QString frac = m.captured(3);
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
        const QString digits = extra.left(18);
        const __int128 scale = pow10(int(digits.size()));
        units = divideHalfEven(keep * scale + digits.toLongLong(), scale);
    } else {
        units += frac.leftJustified(4, QLatin1Char('0')).toLongLong();
    }
    if (m.captured(1) == QLatin1String("-")) units = -units;
    if (ok) *ok = true;
    return fromUnits(std::int64_t(units));
}

Money Money::fromVariant(const QVariant &value, bool *ok)
{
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
    case QMetaType::UShort:
        if (ok) *ok = true;
        return fromWhole(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) {
            if (ok) *ok = false;
            return {};
        }
        if (ok) *ok = true;
        // SQLite keeps NUMERIC as a real; the nearest four-decimal value is the stored one.
        return fromUnits(std::llround(d * Scale));
    }
    default:
        if (value.canConvert<Money>() && value.userType() == qMetaTypeId<Money>()) {
            if (ok) *ok = true;
            return value.value<Money>();
        }
        return parse(value.toString(), ok);
    }
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const std::int64_t step = pow10(4 - decimals);
    return fromUnits(divideHalfEven(m_units, step) * step);
}

Money Money::times(const Money &factor) const
{
    return fromUnits(divideHalfEven(__int128(m_units) * factor.m_units, Scale));
}

Money Money::dividedBy(const Money &divisor, bool *ok) const
{
    if (divisor.m_units == 0) {
        if (ok) *ok = false;
        return {};
    }
    if (ok) *ok = true;
    return fromUnits(divideHalfEven(__int128(m_units) * Scale, divisor.m_units));
}

Money Money::percent(const Money &rate) const
{
    return fromUnits(divideHalfEven(__int128(m_units) * rate.m_units, __int128(Scale) * 100));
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
    const bool negative = u < 0;
    if (negative) u = -u;
    QString whole = QString::number(u / Scale);
    if (groupThousands) {
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0) {
        const std::int64_t frac = (u % Scale) / pow10(4 - decimals);
        out += QLatin1Char('.') + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    }
    return out;
}
