#pragma once
// The parties' opening amounts for bill tracking (SessionBalancesPaid): one
// row per party ledger account, seeded once for the whole database from the
// accounts' openings of the session current at the time, then typed sector by
// sector. The party detail ledger shows OpeningBal beside the bills.
//
//   seeding in session 3:  120002 opening 1500 Dr  ->  row 120002, 1500, 1500
//   the operator types 1200 for 120002              ->  row 120002, 1500, 1200
//
// Amounts keep the sign they are typed with and are stored rounded to three
// decimals, half to even.

#include "ListRow.h"

#include "core/Money.h"
#include "shell/RecordNavigator.h"

#include <QList>
#include <QString>
#include <QVariant>

// Creates the rows of every party ledger account, with the account's opening
// balance in the session as both amounts. Runs on the caller's transaction,
// or in one of its own; a table that already has rows is left alone, so a
// second workstation seeding at the same moment adds nothing.
void sp_InsertIntoSessionBalancesPaid(int sessionID);

struct PartyOpeningRow
{
    qint64 accountNo = 0;
    QString partyTitle;
    Money openingFirst;       // OpeningBal1st
    Money opening;            // OpeningBal
};

class PartyOpeningBalances
{
public:
    // Seeds the table from the current session when it has no row at all.
    // True when the seeding ran.
    static bool seedIfEmpty();

    // A party made after the seeding gets its row at once (on the caller's
    // transaction). Before the seeding nothing is added: the seeding itself
    // will cover the party.
    static void addRowFor(qint64 accountNo);
    static void removeRowsFor(qint64 accountNo);

    // The active sectors of every area, by title.
    static ListRows sectors();

    // The navigator's list over SessionBalancesPaid, of one sector's parties
    // when a sector is chosen.
    static BoundStatement listQuery(const QVariant &sectorID);
    // The rows that have a party, of the chosen sector (all when none), by
    // title or by account number.
    static QList<PartyOpeningRow> rows(const QVariant &sectorID, bool orderByAccount);
    // The printout's rows: only non-zero openings, as account number, party
    // title, opening, a debit and a credit of 0.
    static BoundStatement printQuery(const QVariant &sectorID, bool orderByAccount);

    // Writes both amounts of every row shown, in one transaction.
    static void update(const QList<PartyOpeningRow> &rows);

    // The number a grid cell reads as, the reading of an opening owed either
    // way (NumberRole::SignedAmount): its leading digits with an optional
    // minus sign and decimal point ("12.5x" is 12.5, "" and "abc" are 0).
    static Money cellAmount(const QString &cell);
    // A running total, rounded to three decimals at every step.
    static Money addRounded(const Money &total, const Money &amount);
    // An amount as the grid shows it: a plain number, no grouping, no
    // trailing zeros ("1500", "-12.5").
    static QString plainNumber(const Money &amount);
};
