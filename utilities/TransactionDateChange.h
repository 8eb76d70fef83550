#pragma once
// Moves one day's transactions to another day: the vouchers entered by hand,
// the inventory documents with what they posted, or both. A document moves
// with its stock rows, so the stock ledger, the document and its vouchers
// always name one date:
//
//   sale 12 of 09-Mar   stock rows of 09-Mar   SV-12 of 09-Mar
//       -> 10-Mar            -> 10-Mar              -> 10-Mar
//
// A day is moved only within its accounting session: a target date that
// falls in another session than the rows carry is refused, since the rows
// would keep the old session's key and count in its balances while dated in
// the other.

#include "RepairOutcome.h"

#include <QDate>

class DbConnection;

namespace TransactionDateChange {

enum class Scope {
    Accounts,    // the vouchers entered in the voucher windows (ReadOnly 0)
    Inventory,   // the documents, their stock rows and the posted vouchers (ReadOnly 1)
    Both,        // all of them
};

// The dates are checked by the window (RepairDates, Distinct) first.
// `changed` counts the documents and vouchers moved.
RepairOutcome ChangeTransactionsDate(DbConnection &db, const QDate &from, const QDate &to, Scope scope);

} // namespace TransactionDateChange
