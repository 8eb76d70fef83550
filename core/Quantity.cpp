#include "Quantity.h"

#include "Money.h"

// A quantity is read and written by the same decimal rules as an amount of
// four places; only what may be done with it differs.

Quantity Quantity::parse(const QString &text, bool *ok)
{
    return fromUnits(Money::parse(text, ok).units());
}

Quantity Quantity::fromVariant(const QVariant &value, bool *ok)
{
    return fromUnits(Money::fromVariant(value, ok).units());
}

QString Quantity::toSqlText() const
{
    return Money::fromUnits(m_units).toSqlText();
}

QString Quantity::toString() const
{
    QString text = toSqlText();
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}
