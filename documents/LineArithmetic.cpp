#include "LineArithmetic.h"

namespace LineArithmetic {

Money lineAmount(const Money &quantity, const Money &rate)
{
    return quantity.times(rate).rounded(2);
}

Money weightLineAmount(const Money &quantity, const Money &weight, const Money &rate)
{
    // The product of three four-place decimals has twelve places: to two, half to even.
    const __int128 exact = __int128(quantity.units()) * weight.units() * rate.units();
    const __int128 step = 10'000'000'000LL;
    __int128 whole = exact / step;
    const __int128 rest = exact % step;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > step || (twice == step && (whole % 2 != 0))) whole += exact < 0 ? -1 : 1;
    if (whole > Money::MaxUnits / 100 || whole < -Money::MaxUnits / 100) throw MoneyRangeError();
    return Money::fromUnits(std::int64_t(whole) * 100);
}

Money lineDiscount(const Money &amount, const Money &discRate, const Money &quantity)
{
    return (amount - discRate.times(quantity)).rounded(2);
}

std::optional<Money> rateFromAmount(const Money &amount, const Money &quantity)
{
    if (quantity.isZero()) return std::nullopt;
    return amount.dividedBy(quantity).rounded(2);
}

Money amount(const Money &quantity, const Money &rate) { return quantity.times(rate); }
Money Discount(const Money &amount, const Money &percent) { return amount.percent(percent); }
Money LineTotal(const Money &amount, const Money &discount) { return amount - discount; }

DocumentTotals totals(const QList<DocumentLine> &lines, const Money &expense, const Money &typedDiscount,
                      bool discountFromLines)
{
    DocumentTotals t;
    t.discount = discountFromLines ? Money() : typedDiscount;
    for (const DocumentLine &l : lines) {
        ++t.lineCount;
        t.total = (t.total + l.Amount).rounded(2);
        t.gross = gross(t.total, expense);
        if (discountFromLines) t.discount = (t.discount + l.DiscAmount).rounded(2);
        t.net = net(t.gross, t.discount);
    }
    return t;
}

Money gross(const Money &total, const Money &expense) { return (total + expense).rounded(2); }
Money net(const Money &gross, const Money &discount) { return (gross - discount).rounded(2); }

Money cappedCash(const Money &cash, const Money &netAmount)
{
    const Money ceiling = netAmount.isNegative() ? Money() : netAmount;
    return cash > ceiling ? ceiling : cash;
}

Money changeDue(const Money &received, const Money &netAmount) { return received - netAmount; }

} // namespace LineArithmetic
