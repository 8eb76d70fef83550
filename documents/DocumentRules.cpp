#include "DocumentRules.h"

#include "shell/NumberRule.h"

#include <algorithm>

namespace DocumentRules {

DocumentNumber documentNumber(const QString &text)
{
    // Documents are numbered in whole digits: the box's number is read as
    // its role reads it, and its whole part is the document named.
    DocumentNumber n;
    const Money read = NumberRule::read(NumberRole::DocumentNumber, text);
    n.named = read > Money();
    if (!n.named) return n;
    n.number = read.units() / Money::Scale;
    n.whole = Money::fromWhole(n.number) == read;
    return n;
}

QString plainNumber(const Money &value)
{
    QString s = value.toSqlText();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

bool numericKeyAccepted(const QString &currentText, QChar key, bool pointAlwaysPasses)
{
    NumberRule rule;
    rule.pointAlwaysPasses = pointAlwaysPasses;
    return rule.keyAccepted(currentText, key);
}

bool numberTextAccepted(const QString &text, bool pointAlwaysPasses)
{
    NumberRule rule;
    rule.pointAlwaysPasses = pointAlwaysPasses;
    return rule.textAccepted(text);
}

QVariant storedOptionalText(const QString &typed)
{
    if (typed.trimmed().isEmpty()) return QVariant(QMetaType::fromType<QString>());
    QString s = typed;
    s.remove(QStringLiteral("\r\n"));
    return s;
}

QString storedRemarks(const QString &typed)
{
    QString s = typed;
    s.remove(QStringLiteral("\r\n"));
    return s.isNull() ? QStringLiteral("") : s;
}

QString priceLevel(const QString &reference, const QString &defaultArmyNo, const QString &defaultArmyNo1)
{
    if (reference.isEmpty()) return QStringLiteral("C");
    if (reference == defaultArmyNo) return QStringLiteral("P");
    if (reference == defaultArmyNo1) return QStringLiteral("U");
    return QStringLiteral("A");
}

LevelPrice priceAtLevel(const ProductPrices &p, const QString &level)
{
    LevelPrice r;
    r.RateChoice = level;
    r.UnitRate = p.SalePrice;
    r.CostRate = pieceOf(p, p.UnitPrice, p.UnitPrice2);
    if (level == QLatin1String("P")) {
        r.DiscRate = p.UnitPrice;
    } else if (level == QLatin1String("U")) {
        r.DiscRate = p.UnitPrice2;
        if (p.UnitPrice2 > Money()) r.CostRate = p.UnitPrice2;
    } else if (level == QLatin1String("A")) {
        r.DiscRate = p.SalePrice2;
    } else {
        r.RateChoice = QStringLiteral("C");
        r.DiscRate = p.SalePrice;
    }
    // A product that has no price at the customer's level is sold at its
    // list price: the counter charges the level's price, and a level of
    // nothing would give the goods away.
    if (r.DiscRate <= Money()) r.DiscRate = p.SalePrice;
    return r;
}

Money pieceOf(const ProductPrices &p, const Money &ofAPack, const Money &ofAPiece)
{
    if (p.Scale <= Money::fromWhole(1)) return ofAPack;
    return ofAPiece > Money() ? ofAPiece : ofAPack.dividedBy(p.Scale);
}

DateCheck checkEntryDate(const QDate &date, const QDate &workingDate, const QDate &firstDailyDate)
{
    if (workingDate.isValid() && date > workingDate) return DateCheck::AfterWorkingDate;
    if (firstDailyDate.isValid() && date < firstDailyDate) return DateCheck::BeforeFirstDay;
    return DateCheck::Inside;
}

bool deleteAllowed(bool rightsAllowDelete, const QDate &salesDate, const QDate &workingDate, bool readOnly,
                   bool modifyBackDateVouchers)
{
    if (!rightsAllowDelete) return false;
    if (salesDate == workingDate) return true;
    return modifyBackDateVouchers && !readOnly;
}

bool paidInFull(const Money &netAmount, const Money &cashReceived)
{
    // Cash that covers the bill settles it, an advance above it too.
    return cashReceived >= netAmount;
}

InvoiceDiscount discountByPercent(const QString &percentText, const Money &gross)
{
    const Money hundred = Money::fromWhole(100);
    Money percent = NumberRule::read(NumberRole::Percent, percentText);
    InvoiceDiscount d;
    if (percent > hundred) {
        percent = hundred;
        d.typed = plainNumber(hundred);
    }
    // The typed text stays while it is being typed ("0." on the way to 0.5).
    if (percent <= Money()) return d;
    const Money base = gross > Money() ? gross : Money();
    d.other = plainNumber(base.percent(percent).rounded(2));
    return d;
}

InvoiceDiscount discountByAmount(const QString &amountText, const Money &gross)
{
    const Money base = gross > Money() ? gross : Money();
    Money amount = NumberRule::read(NumberRole::Money, amountText);
    InvoiceDiscount d;
    if (amount > base) {
        amount = base;
        d.typed = plainNumber(base);
    }
    if (amount <= Money() || base.isZero()) return d;
    // The share first, then the hundred: a discount of ten thousand crore
    // times a hundred would pass what the books keep, its share never does.
    d.other = plainNumber(amount.dividedBy(base).times(Money::fromWhole(100)).rounded(2));
    return d;
}

} // namespace DocumentRules

Money DocumentRules::returnedDiscount(const Money &saleDiscount, const Money &saleLinesAmount, const Money &returnedAmount)
{
    if (saleDiscount <= Money() || saleLinesAmount <= Money() || returnedAmount <= Money()) return Money();
    if (returnedAmount >= saleLinesAmount) return saleDiscount;
    // Exact to the ten-thousandth before the one rounding to paisa.
    const Money share = saleDiscount.times(returnedAmount).dividedBy(saleLinesAmount);
    return std::min(share.rounded(2), saleDiscount);
}
