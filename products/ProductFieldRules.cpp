/*
 * Derives a loose price from the typed texts of a pack price and a scale.
 */
#include "ProductFieldRules.h"

#include "core/Money.h"
#include "masterdata/MasterDataRecords.h"
#include "shell/NumberRule.h"

std::optional<QString> ProductFieldRules::loosePrice(const QString &packPrice, const QString &scale)
{
    const Money pack = NumberRule::read(NumberRole::Rate, packPrice);
    const Money units = NumberRule::read(NumberRole::Quantity, scale);
    // The scale is tested before the division, so zero never becomes the divisor.
    if (pack.units() <= 0 || units.units() <= 0) return std::nullopt;
    return MasterDataRecords::numberText(pack.dividedBy(units).toVariant());
}
