#pragma once
// The rule of every number box of the program, amounts, quantities, rates,
// document and account numbers alike: digits (0-9 only) and one decimal
// point, a minus sign only in front and only where the figure may be
// negative, and nothing else. A blank, "+", ",", "$" or a letter never gets
// in, typed or pasted. What the box may hold as a whole stays within what the
// books keep, so a figure is never read as 0 behind the clerk's back; a code
// made of digits is held to the keys of a number, never to that range.
//
// A typed key is judged as added at the end of the text, wherever the caret
// stands, its places after the point where it lands, and a key typed over
// the whole text alone; the text a key, a paste or a drop leaves is judged
// whole.
//
//   keys "12.5.a-"           -> "12.5"
//   paste "1,234.50", "12 5" -> refused; the box keeps what it held
//   paste "-100"             -> refused where no sign is allowed
//
// A box is read by the same rule that keeps its keys: the number its text
// begins with, to the books' four places (NumberRule::read). What a box holds
// is said once, where it is made (NumberRole); its keys (NumberKeys::forRole,
// AmountBox) and its reading follow from that.
//
// Nothing here knows a widget: NumberKeys puts a box under the rule.

#include "core/Money.h"

#include <QString>

// What a number box holds, said once where the box is declared; the box's
// rule (NumberRule::of) and its reading (NumberRule::read) follow from it.
enum class NumberRole {
    Money,            // a sum typed on a document or voucher: paisa, no sign
    SignedMoney,      // a sum that may be negative: paisa, a minus in front
    Amount,           // a sum of the books typed outside a document (an opening, a day's sales): four places, no sign
    SignedAmount,     // an opening balance owed either way: four places, a minus in front
    Rate,             // a rate, a price: four places
    Percent,          // a percent of the bill: as many places as typed
    Quantity,         // a quantity, a pack's scale, a weight: four places, no sign
    SignedQuantity,   // stock put in or taken out by hand: four places, a minus in front
    LineQuantity,     // a quantity, a weight or a pack's size on a document's line: digits and one point, as many places as typed
    Count,            // things counted (labels to print): whole
    DigitsCode,       // digits that name something (a party's account, a maker's code): no range of the books
    AccountNumber,    // an account of the chart: whole digits, no range of the books
    DocumentNumber,   // a document's number, looked up as typed ("1.5" names none)
    Figure,           // a figure the program works out and shows: no key gets in
};

struct NumberRule
{
    bool minus = false;              // a minus sign in front: an opening balance, stock taken out
    int decimals = -1;               // places after the point; -1 as many as typed, 0 no point at all
    bool pointAlwaysPasses = false;  // the counter's quantity: a point wherever typed, read up to the second
    bool code = false;               // digits that name something: no range of the books

    static NumberRule amount() { return {}; }
    // Money typed on a document or voucher is in paisa; a rate is kept to four places.
    static NumberRule money() { return NumberRule{false, 2}; }
    static NumberRule rate() { return NumberRule{false, 4}; }
    static NumberRule signedAmount() { return NumberRule{true}; }
    static NumberRule digitsCode() { return NumberRule{false, -1, false, true}; }
    // The rule of a box that holds what the role says (a Figure takes no key: NumberKeys::forRole).
    static NumberRule of(NumberRole role);

    // Whether a typed character may go into a box holding `text`, its caret
    // at `caret` (-1 at the end) and all of it selected or not. A character
    // that types nothing (Backspace, Delete, Enter, Tab, Esc) is the box's own.
    bool keyAccepted(const QString &text, QChar key, int caret = -1, bool allSelected = false) const;
    // What a box under the rule takes, in the words of the tip a refused key shows.
    //   money() -> "This box takes digits and one decimal point, 2 places after it"
    QString keysTaken() const;
    // Whether the box may hold `text` as a whole, however it got there. An
    // empty box, a minus alone and a point alone are a number in the making.
    bool textAccepted(const QString &text) const;

    // The number a text begins with, after blanks, as far as it forms one:
    // digits and one point, a minus in front where the rule takes one (a "+"
    // changes nothing). Empty where the text begins with no number.
    //   " 12.5kg" -> "12.5"   ".5" -> "0.5"   "1.2.3" -> "1.2"   "7." -> "7"
    //   "-40" -> "-40", or "" where the box takes no sign
    QString leadingNumber(const QString &text) const;
    // What a box under the rule reads from its text: the number it begins
    // with, as the books keep it (four places, a half to the even digit), 0
    // where it begins with none or holds more than the books keep. `whole`
    // tells whether the text is that number and nothing else (blanks around
    // it aside), for the boxes whose save refuses anything else.
    //   "12abc" -> 12, whole false      "" -> 0, whole false
    Money read(const QString &text, bool *whole = nullptr) const;
    // Characters of the widest figure the books keep under the rule: the
    // largest amount's whole digits, the point and the places, a minus in
    // front where it takes one. -1 where it takes as many places as typed
    // or its digits name something (no amount of the books bounds them).
    //   money() -> 14 ("99999999999.99")
    int widestText() const;
    // The reading of a box that holds what the role says.
    static Money read(NumberRole role, const QString &text, bool *whole = nullptr) { return of(role).read(text, whole); }
};
