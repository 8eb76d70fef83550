#include "ProductFieldRules.h"

#include "core/Money.h"
#include "masterdata/MasterDataRecords.h"

#include <QRegularExpression>

bool ProductFieldRules::readsAsNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d*)?$"));
    return number.match(text).hasMatch();
}

bool ProductFieldRules::acceptsNumberKey(const QString &boxText, QChar typed)
{
    if (typed == QChar(8)) return true;
    switch (typed.unicode()) {
    case ' ': case '$': case '+': case ',': case '-':
        return false;
    default:
        break;
    }
    return readsAsNumber(boxText + typed);
}

std::optional<QString> ProductFieldRules::loosePrice(const QString &packPrice, const QString &scale)
{
    const Money pack = Money::parse(MasterDataRecords::leadingNumber(packPrice));
    const Money units = Money::parse(MasterDataRecords::leadingNumber(scale));
    if (pack.units() <= 0 || units.units() <= 0) return std::nullopt;
    return MasterDataRecords::numberText(pack.dividedBy(units).toVariant());
}
