#pragma once
// A quantity of goods, or the scale of a unit (loose units in one pack), as
// the books keep them: a whole count of ten-thousandths, never a binary
// fraction, so that 12 packs of a scale of 12 are exactly 144 loose units.
//
//   2.5 kg of loose tea    -> 25000 units
//   a carton of 24 bottles -> scale 240000 units

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class Quantity
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Quantity() = default;
    static constexpr Quantity fromUnits(std::int64_t units) { Quantity q; q.m_units = units; return q; }
    static constexpr Quantity fromWhole(std::int64_t whole) { return fromUnits(whole * Scale); }

    // Reads "2.5", "-1", "1,200"; digits beyond the fourth decimal are rounded
    // half to even, as amounts are. Anything else gives ok=false and zero.
    static Quantity parse(const QString &text, bool *ok = nullptr);
    // Reads a database or widget value; null and unreadable values count as zero.
    static Quantity fromVariant(const QVariant &value, bool *ok = nullptr);

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }

    constexpr Quantity operator-() const { return fromUnits(-m_units); }
    constexpr Quantity operator+(const Quantity &o) const { return fromUnits(m_units + o.m_units); }
    constexpr Quantity operator-(const Quantity &o) const { return fromUnits(m_units - o.m_units); }
    Quantity &operator+=(const Quantity &o) { m_units += o.m_units; return *this; }
    constexpr auto operator<=>(const Quantity &) const = default;

    // "2.5000" style, exact, for binding to NUMERIC(19,4) columns.
    QString toSqlText() const;
    QVariant toVariant() const { return toSqlText(); }
    // The shortest text that gives the quantity back: 144, 2.5, 0.125.
    QString toString() const;

private:
    std::int64_t m_units = 0;
};
