#pragma once
// Moves invoices of one party to another: the documents of one type, one
// number or a range of numbers, of the current session and of the party
// they are moved from. Every document moved is posted again, so its voucher
// books on the new party's ledger account; one posting refused and nothing
// moves.
//
//   SALES 12 .. 14 of CITY HOSPITAL -> GENERAL STORE
//     sales 12, 13, 14 take the new party; SV-12, SV-13, SV-14 are written
//     again on its account

#include "RepairOutcome.h"

#include <optional>

class DbConnection;

namespace PartyInvoiceTransfer {

struct Criteria
{
    int sessionID = 0;        // the current session; 0 when none is chosen
    int fromParty = 0;        // 0: none chosen
    int toParty = 0;
    QString type;             // "PURCHASE", "PRETURN", "SALES" or "SRETURN"
    qint64 firstNo = 0;
    qint64 lastNo = 0;        // 0: the one number firstNo
};

// The first criterion the transfer refuses, with the window's words.
std::optional<RepairRefusal> validate(DbConnection &db, const Criteria &c);

// Refuses what validate() refuses. `changed` counts the documents moved;
// progress is told once per document posted again.
RepairOutcome TransferPartyInvoices(DbConnection &db, const Criteria &c, const RepairProgress &progress = {});

} // namespace PartyInvoiceTransfer
