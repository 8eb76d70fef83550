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
    return amount.dividedBy(quantity).rounded(4);
}

bool amountAgrees(const Money &amount, const Money &quantity, const Money &rate, int ratePlaces)
{
    return amountAgrees(amount, QList<RatedPart>{{quantity, rate, ratePlaces}});
}

bool amountAgrees(const Money &amount, const QList<RatedPart> &parts)
{
    // One rate kept to four places: the amount is its quantity at the rate
    // rounded to paisa (half a paisa either way: a half paisa rounded to the
    // even one, or the other way by a sum of two roundings), or the amount
    // typed that the rate was worked back from (the four-place rate nearest
    // to it). Nothing looser: 1 x 400.0000 is 400.00, never 400.01, and
    // 100 x 12.0000 never 1,200.01.
    if (parts.size() == 1 && parts.first().ratePlaces == 4) {
        const RatedPart &p = parts.first();
        try {
            // In units of a ten-thousandth squared, where quantity x rate is exact.
            const __int128 exact = __int128(p.quantity.units()) * p.rate.units();
            const __int128 stored = __int128(amount.units()) * Money::Scale;
            if ((exact > stored ? exact - stored : stored - exact) <= __int128(50) * Money::Scale) return true;
            const std::optional<Money> worked = rateFromAmount(amount, p.quantity);
            return worked && *worked == p.rate;
        } catch (const MoneyRangeError &) {
            // Figures beyond what the books keep are weighed below, exactly.
        }
    }
    // In units of a ten-thousandth squared, where quantity x rate is exact.
    const __int128 scale = Money::Scale;
    __int128 exact = 0;
    // Half a paisa of the amount's own rounding, and each part's quantity
    // times half the last place its rate is kept at.
    __int128 allowed = __int128(50) * scale;
    for (const RatedPart &p : parts) {
        exact += __int128(p.quantity.units()) * p.rate.units();
        __int128 halfStep = scale / 2;
        for (int places = 4; places > p.ratePlaces; --places) halfStep *= 10;
        const __int128 q = p.quantity.units() < 0 ? -__int128(p.quantity.units()) : __int128(p.quantity.units());
        allowed += q * halfStep / scale;
    }
    const __int128 stored = __int128(amount.units()) * scale;
    const __int128 apart = exact > stored ? exact - stored : stored - exact;
    return apart <= allowed;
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
