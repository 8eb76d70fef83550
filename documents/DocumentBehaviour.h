#pragma once
// What only some kinds of document do, each told by a declaration of its
// own that the kind lists (DocumentKind::behaviours) and the screen turns
// into a small class it calls at fixed points. No widget here: a
// declaration names the boxes it works from and what it needs of the books.
//
//   panel invoice   PercentDiscount{"txt_InvDiscPercent"}: 6.5 % of a gross
//                   of 1,184 is a discount of 76.96, and 100 off it is 8.45 %
//   pending invoice PendingBills{}: the bills still open beside the lines,
//                   Delete reads "&Transfer" and settles one into a sale
//   returns         TemplateOf{"SALES", "txt_SVNo"}: the sale of the number
//                   typed beside the party starts the return
//   stock journal   ShelfLoad{"dbc_Category", "RECEIVE"}: Load brings the
//                   group's stocked products, the type then reads RECEIVE
//   employee board  CopiesLines{"txt_PVNo"}: the button beside "Inv. # :"
//                   copies that sale's lines
//   panel invoice   Recall{"txt_KVNo", ...}: the organisation number brings
//                   back the last bill's particulars
//   counter boards  CustomerReference{}: the reference prices the bill and
//                   picks the slip; the pharmacy's patient id only recalls
//   patient board   PullsPendingBill{}: "Pending # :" brings an open bill's
//                   lines over; the sale's save ends the bill
//   pack boards     PackRateLeadsToAmount{}: where the amount may be typed,
//                   the 5 begun in Pack Rate stays there and the cashier
//                   goes on in Amount
//   pack purchases  PartyCodeAsNumber{}: the supplier's code typed 0012
//                   reads 12, the same supplier chosen

#include "HeaderField.h"

#include <QString>
#include <variant>

namespace Behaviour {

// A header box typed as the invoice discount's percent of the gross: the
// discount box holds its amount, each follows the other, and both are
// figured afresh whenever the gross moves.
struct PercentDiscount
{
    QString percentBox;
};

// The pharmacy's bills kept open while a patient is treated: the open ones
// of the session are listed by patient beside the lines (a click shows one),
// and Delete reads "&Transfer": it settles the shown bill into a counter
// sale, whatever day it was begun on.
struct PendingBills
{
};

// "Pending # :" in the status bar pulls an open bill of the session into the
// sale being entered (its party, texts, charges, cash and lines at the rates
// it charged); the sale's save ends that bill in the same transaction, after
// asking when the sale holds only a part of its lines.
struct PullsPendingBill
{
};

// The returns' template: "&?" in New and Edit, or Enter in the box, brings
// the document of that type whose number is typed in the header box onto
// the screen as the start of the one being entered (a sale being returned).
struct TemplateOf
{
    QString type;
    QString numberBox;
};

// The shelf count's Load: the button beside the list of categories named
// replaces the lines with the stocked products of the group that list
// follows (and of its category, when one is chosen), each line taking its
// stock to nothing; the document's stock type then reads stockType.
struct ShelfLoad
{
    QString categoryList;
    QString stockType;
};

// The header box whose number names an earlier sale of the session; the
// button beside it replaces the grid's lines with that sale's.
struct CopiesLines
{
    QString numberBox;
};

// What the newest earlier document of the kind fills in when the clerk
// names it in the trigger box (HeaderRecall: the boxes matched, the boxes
// filled, where Enter leads afterwards).
struct Recall : HeaderRecall
{
};

// The customer's reference (txt_ArmyNo): Enter in it recalls the last name
// kept with it. Where it reprices, a new reference empties the grid (asked
// first) and, where it picks the slip, the two set references print the
// counter's slip of the level price; false: the lines keep their levels and
// new ones follow it.
struct CustomerReference
{
    bool reprices = true;
    bool picksSlipStyle = true;
};

// Where the settings let a line's amount be typed, the pack rate is only
// begun: every key the Pack Rate box takes (Enter too) puts the cashier in
// Amount, the key itself staying in the pack rate, so that what the whole
// line comes to is typed next.
struct PackRateLeadsToAmount
{
};

// The party's code is the number of its ledger account: as the clerk types
// it, the box keeps that number in its plain form (0012 reads 12), and the
// party it names stays the one chosen. An emptied box stays empty.
struct PartyCodeAsNumber
{
};

} // namespace Behaviour

using DocumentBehaviour = std::variant<Behaviour::PercentDiscount, Behaviour::PendingBills, Behaviour::PullsPendingBill,
                                       Behaviour::CustomerReference,
                                       Behaviour::Recall,
                                       Behaviour::CopiesLines,
                                       Behaviour::ShelfLoad,
                                       Behaviour::TemplateOf,
                                       Behaviour::PackRateLeadsToAmount,
                                       Behaviour::PartyCodeAsNumber>;
