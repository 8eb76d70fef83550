#pragma once
// The detailed ledger of party accounts: per account its opening and every
// movement of the range From to To (both days included). A movement posted
// from a purchase, purchase return, sale or sales return stands on each
// line of the document with the product, quantity, rate, remarks and weight
// of the line; its debit or credit is carried on the document's first line
// only (a voucher that several documents name, the day's net cash sales, on
// the first line of the first of them), so every total and the running
// balance count the voucher line once:
//
//   SV-12 three lines, Dr AHMED 1,500   -> 1,500 on the first line, 0 on the others
//   SV-3  the day's three counter sales -> the day's 79.50 on the first sale's first line
//   CR-4  Cr AHMED 700                  -> one row, no product
//
// An account in scope without a movement in the range has one row of its
// opening alone (VoucherDate 11-Apr-2099, VoucherDetailID 99999999).
//
// The plain form opens with the balance at From over the lines the report
// lists (the session's or, with none, the books' opening; the unit's lines
// when a unit is chosen, the books keeping a session's opening for all units
// together). The bills form opens with the party's bill-tracking opening and
// lists the unpaid bills (or the paid ones), with the account's balance of
// the whole session as EndingBal; a bill of the day's net cash sales carries
// its own share of the day's voucher, its net bill (the first of the day's
// bills what the voucher's line holds beyond them), so all of the day's bills
// add up to the voucher's line:
//
//   SV-3  bills of 26.50, 30.00, 23.00  -> 26.50, 30.00 and 23.00 on each bill's first line
//
// The criteria are the window's: session, business unit, From, To and the
// classification (dbc_Region, dbc_Area, dbc_Sector). Every value is bound.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

#include <optional>

namespace PartyDetailLedgerQuery {

enum class Form { Plain, Bills };

struct Scope
{
    // One party: its ledger account, and of the documents only its own.
    std::optional<qint64> partyID;
    // A selection of account numbers (one column); used as a sub-query, so
    // an empty selection simply lists no account.
    std::optional<BoundStatement> accounts;
};

// The sixteen columns of the plain form, or seventeen of the bills form
// (EndingBal after Opening).
BoundStatement statement(const ReportCriteria &criteria, const Scope &scope, Form form, bool paidBills = false);

} // namespace PartyDetailLedgerQuery
