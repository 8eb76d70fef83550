#pragma once
// An amount of money as the books keep it: a whole count of ten-thousandths.
//
//   Sale of 3 x 12.345  = 37.035   (kept exactly, four decimals)
//   Rounded for the slip = 37.04    (half to even on the second decimal)
//
// The ledger never sees a binary fraction: every sum, difference and product
// is exact to four decimals, and rounding to two happens only where the
// system rounds (after each step of a running sum), always half to even, so
// that 10.125 becomes 10.12 and 10.135 becomes 10.14.
//
// Range: SQLite keeps a NUMERIC(19,4) column as a binary real, which holds 15
// significant digits exactly, so an amount has at most 11 whole digits:
// -99,999,999,999.9999 to 99,999,999,999.9999 (PostgreSQL keeps more). Typed
// text beyond that is refused, and a sum, difference or product that would
// leave it throws MoneyRangeError, which abandons the save under way.

#include "DbError.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class MoneyRangeError : public DbError
{
public:
    MoneyRangeError();
};

class Quantity;

class Money
{
public:
    static constexpr std::int64_t Scale = 10000;
    // The largest amount both databases keep exactly, in ten-thousandths.
    static constexpr std::int64_t MaxUnits = 999'999'999'999'999;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { Money m; m.m_units = units; return m; }
    // Throws MoneyRangeError beyond the range.
    static Money fromWhole(std::int64_t whole);
    static constexpr Money max() { return fromUnits(MaxUnits); }
    static constexpr bool inRange(std::int64_t units) { return units >= -MaxUnits && units <= MaxUnits; }
    // The units themselves, refused (MoneyRangeError) beyond the range.
    static Money checked(std::int64_t units);

    // Parses "1234.5", "-0.125", "1,234.50", " 12 ". Commas are taken only as
    // thousands separators in their places ("1,5" is refused); anything else,
    // and an amount beyond the range, gives ok=false and zero.
    static Money parse(const QString &text, bool *ok = nullptr);
    // Reads a database or widget value: NUMERIC comes back as text, integer or real.
    // Null and unreadable values count as zero; reals are rounded to four decimals.
    // A value beyond the range gives ok=false, or throws MoneyRangeError
    // when the caller asks for no ok.
    static Money fromVariant(const QVariant &value, bool *ok = nullptr);

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Money abs() const { return fromUnits(m_units < 0 ? -m_units : m_units); }

    // Half-to-even rounding to the given number of decimals (0..4).
    Money rounded(int decimals = 2) const;

    // Product with a quantity or a rate that is itself a decimal of four places
    // (a quantity of 2.5 is Money::parse("2.5")); the result is rounded half to
    // even back to four decimals.
    Money times(const Money &factor) const;
    Money timesWhole(std::int64_t n) const;
    // This amount plus quantity x rate, rounded once to `decimals` (0..4) half
    // to even: the product stays exact until then, so a running total taken
    // line by line is rounded once a line, never twice.
    //   0 plus 0.5 x 0.0299 = 0.01495 -> 0.01 (rounded twice it would be 0.02)
    Money plusProduct(const Quantity &quantity, const Money &rate, int decimals = 2) const;
    // Quotient rounded half to even to four decimals; dividing by zero gives zero
    // and ok=false, so that a unit scale of 0 never crashes a window.
    Money dividedBy(const Money &divisor, bool *ok = nullptr) const;
    // Percentage of this amount: 1000 at 2.5 per cent is 25.
    Money percent(const Money &rate) const;

    constexpr Money operator-() const { return fromUnits(-m_units); }
    // Within the range a sum of two amounts can't overflow 64 bits.
    Money operator+(const Money &o) const { return checked(m_units + o.m_units); }
    Money operator-(const Money &o) const { return checked(m_units - o.m_units); }
    Money &operator+=(const Money &o) { return *this = *this + o; }
    Money &operator-=(const Money &o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money &) const = default;

    // "1234.5000" style, exact, for binding to NUMERIC(19,4) columns.
    QString toSqlText() const;
    // The value to bind to a statement.
    QVariant toVariant() const { return toSqlText(); }
    // Text with the given decimals (rounded half to even), optionally with
    // thousands separators: 1234567.5 -> "1,234,567.50".
    QString toString(int decimals = 2, bool groupThousands = false) const;
    // Only for handing a value to a widget that wants a double; never for sums.
    double toDouble() const { return double(m_units) / Scale; }

private:
    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Money)
