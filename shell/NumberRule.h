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
// Nothing here knows a widget: NumberKeys puts a box under the rule.

#include <QString>

// What a number box holds, said once where the box is declared; the box's
// rule follows from it (NumberRule::of).
enum class NumberRole {
    Money,            // a sum typed on a document or voucher: paisa, no sign
    SignedMoney,      // a sum that may be negative: paisa, a minus in front
    Rate,             // a rate: four places
    Percent,          // a percent of the bill: as many places as typed
    Count,            // things counted: whole
    DigitsCode,       // digits that name something (a party's account, a maker's code): no range of the books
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
    // Whether the box may hold `text` as a whole, however it got there. An
    // empty box, a minus alone and a point alone are a number in the making.
    bool textAccepted(const QString &text) const;
};
