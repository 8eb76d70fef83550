#pragma once
// The sums of a document's lines and totals, on exact amounts, rounded to
// two places half to even after every step, as the screens round them.
//
//   3 x 0.125              -> 0.38      (0.375, the half goes to the even 8)
//   1 x 0.125              -> 0.12
//   counter line, list price 120, level price 95, quantity 2
//     amount 240, line discount 240 - 190 = 50, the bill rises by 190
//   lines 240 + 110, expense 10, discount 50  ->  total 350, gross 360, net 310

#include "InventoryDocument.h"
#include "core/Money.h"

#include <QList>
#include <optional>

namespace LineArithmetic {

// Quantity times rate, rounded.
Money lineAmount(const Money &quantity, const Money &rate);
// Units times kilograms in one unit times the rate per kilogram, exact until
// the one rounding: 10 x 40 kg at 25.5 is 10200, 1 x 0.5 kg at 0.25 is 0.12.
Money weightLineAmount(const Money &quantity, const Money &weight, const Money &rate);
// What a counter line gives off the list price: its amount less the level
// price times the quantity, rounded (negative when the level costs more).
Money lineDiscount(const Money &amount, const Money &discRate, const Money &quantity);
// The rate a typed amount stands for: the four-place rate nearest to it, as
// rates are kept (7,500 for 360 is 20.8333, 360 x 20.8333 = 7,499.99: no
// four-place rate gives 7,500 back, and the amount typed stays the line's);
// none for a quantity of 0.
std::optional<Money> rateFromAmount(const Money &amount, const Money &quantity);
// Whether a line's amount is its quantity times its rate within what the
// rate's own rounding to the places it is kept at (`ratePlaces`) and the
// amount's to paisa allow: 7,500 beside 360 x 20.8333 agrees, 7,500 beside
// 360 x 20.8 does not. A rate of four places agrees only with the amount
// worked from it (lineAmount) or with a typed amount it was worked back from
// (rateFromAmount): 400.01 beside 1 x 400.0000 does not.
bool amountAgrees(const Money &amount, const Money &quantity, const Money &rate, int ratePlaces = 4);
// The same for a line charged in parts, each at its own rate (packs at the
// pack's rate and loose pieces at a piece's): the sum of the parts.
struct RatedPart
{
    Money quantity;
    Money rate;
    int ratePlaces = 4;
};
bool amountAgrees(const Money &amount, const QList<RatedPart> &parts);

// The board's three plain sums, unrounded.
Money amount(const Money &quantity, const Money &rate);
Money Discount(const Money &amount, const Money &percent);
Money LineTotal(const Money &amount, const Money &discount);

struct DocumentTotals
{
    int lineCount = 0;   // "Net Qty" counts lines, not pieces
    Money total;
    Money gross;
    Money discount;
    Money net;
};

// The totals panel from the lines. With discountFromLines (the counter
// board) the discount is the sum of the lines' discounts; otherwise the
// typed one stands. Without lines every figure is 0 (the typed discount
// stays as typed), whatever the expense holds.
DocumentTotals totals(const QList<DocumentLine> &lines, const Money &expense, const Money &typedDiscount,
                      bool discountFromLines);

// A typed expense or discount: gross from the total, net from the gross.
Money gross(const Money &total, const Money &expense);
Money net(const Money &gross, const Money &discount);

// The cash received never exceeds the net amount, nor goes below 0.
Money cappedCash(const Money &cash, const Money &netAmount);

// What the counter hands back: received less the bill, unrounded.
Money changeDue(const Money &received, const Money &netAmount);

} // namespace LineArithmetic
