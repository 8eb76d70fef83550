#include "ProductFieldRules.h"

#include "core/Money.h"
#include "masterdata/MasterDataRecords.h"

std::optional<QString> ProductFieldRules::loosePrice(const QString &packPrice, const QString &scale)
{
    const Money pack = Money::parse(MasterDataRecords::leadingNumber(packPrice));
    const Money units = Money::parse(MasterDataRecords::leadingNumber(scale));
    if (pack.units() <= 0 || units.units() <= 0) return std::nullopt;
    return MasterDataRecords::numberText(pack.dividedBy(units).toVariant());
}
