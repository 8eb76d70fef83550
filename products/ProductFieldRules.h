#pragma once
// The small rule of the pack and loose prices (styles A and B): while a pack
// price is typed, the loose price follows it by the unit's scale:
//     120 at scale 12 -> 10      100 at scale 3 -> 33.3333      1 at scale 32 -> 0.0312

#include <QString>
#include <optional>

class ProductFieldRules
{
public:
    // The loose price of a pack price at the unit's scale, rounded to four
    // decimals with halves to the even digit; nothing while either is not above 0.
    static std::optional<QString> loosePrice(const QString &packPrice, const QString &scale);
};
