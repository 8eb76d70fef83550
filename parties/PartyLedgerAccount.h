#pragma once
// The ledger account of a party type (its control account, General, level 2,
// under a top-level account) and of a party (its detail account, Detail,
// level 3, under its type's control account). Both are written by the system
// only, with a zero balance row of the current session, in the transaction
// that saves their owner; they take their owner's new title at every update
// and go with their owner, unless something else still refers to them.
//
//   CUSTOMERS, control account 120000 under 100000
//     NET CASH SALE  120001      first customer
//     AHMED TRADERS  120002      next customer: highest under 120000 plus 1
//
// An owner may be linked to an account that existed before it (the operator
// is asked); such an account is then shared and is deleted only with the
// last party or party type that refers to it.

#include "EntryRefusal.h"

#include <QString>
#include <optional>

class PartyLedgerAccount
{
public:
    // True when the chart already holds an account with the number.
    static bool numberTaken(qint64 accountNo);

    // Writes the party's detail account and its zero balance row on the
    // caller's transaction. False when the number was taken meanwhile.
    static bool CreatePartyAccount(qint64 accountNo, const QString &title, const QString &urduTitle, int partyTypeID);
    // Writes a party type's control account under `parentAccount` likewise.
    static bool CreatePartyTypeAccount(qint64 accountNo, const QString &title, qint64 parentAccount);

    // The party's new title and Urdu title onto its account.
    static void followParty(qint64 accountNo, const QString &title, const QString &urduTitle);
    // A party type's new title onto its control account.
    static void followPartyType(qint64 accountNo, const QString &title);

    // Why the account cannot go: a voucher line on it, or a non-zero opening
    // balance in any session. `owner` names what the operator is deleting
    // ("Party", "Employee"); an empty owner speaks of the account itself.
    static std::optional<EntryRefusal> usageRefusal(qint64 accountNo, const QString &title, const QString &owner);

    // Deletes the account and its balance rows of every session, unless a
    // party other than `exceptParty` or a party type other than `exceptType`
    // still refers to it. True when it was deleted.
    static bool removeUnlessShared(qint64 accountNo, qint64 exceptParty, qint64 exceptType);
    static bool isShared(qint64 accountNo, qint64 exceptParty, qint64 exceptType);
    // The party's own account: a detail account the system wrote, which no
    // other party and no party type refers to. Only such an account follows
    // the party's title and goes with the party; an older account the party
    // was linked to stays as it is.
    static bool isPartysOwn(qint64 accountNo, qint64 partyID);

    // An account renumbered in the chart: the parties, party types and
    // employees whose ledger it is, and the balances paid against it, follow
    // it to the new number, inside the caller's transaction.
    static void followRenumbered(qint64 from, qint64 to);
};
