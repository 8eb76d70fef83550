#pragma once
// The small rules of the product boxes, the same in every product editor:
//
//   price and weight boxes take digits and one decimal point:
//     ""    + "."  refused (a fraction starts "0.")     "12.5" + "7" taken (judged as "12.57")
//     "12." + "."  refused                              "-", "+", ",", " ", "$" always refused
//   while a pack price is typed, the loose price follows it by the unit's scale:
//     120 at scale 12 -> 10      100 at scale 3 -> 33.3333      1 at scale 32 -> 0.0312

#include <QChar>
#include <QString>
#include <optional>

class ProductFieldRules
{
public:
    // Whether a number box takes the typed character, given the box's whole
    // text: Backspace always, any other character only when the text with it
    // appended at the end still reads as a number.
    static bool acceptsNumberKey(const QString &boxText, QChar typed);
    // Whether a text reads as a number as the number boxes take them.
    static bool readsAsNumber(const QString &text);

    // The loose price of a pack price at the unit's scale, rounded to four
    // decimals with halves to the even digit; nothing while either is not above 0.
    static std::optional<QString> loosePrice(const QString &packPrice, const QString &scale);
};
