#pragma once
// How many documents each kind has per day, party and session, kept by the
// database beside the documents, so that a screen's list of the last 31
// days is counted by 31 rows, not by every sale the counter made in them:
//
//   walk-in sales of 16-Dec, session 7: 1,372   of 17-Dec: 96
//   the counter's list of 16-Dec..17-Dec, session 7: 1,468
//
// The database's triggers keep the counts in the same transaction as the
// documents, whatever road writes, re-dates, moves to another party or
// deletes one, so no code of the program keeps them by hand. A count that
// falls to nothing stays as a row of 0.
//
// Each day keeps its first and last document's key beside its count, so
// that a list's bounds are read from its days alone, and a step from one
// document to the next reads the documents of one day at most:
//
//   walk-in sales of 16-Dec, session 7: 1,372, keys 48,211 .. 49,590
//
// The documents of one day stand in ix_SalesInfo_List in the order of their
// key: a day that loses its first or last document finds the new one by one
// step into it.

#include "platform/db/BoundStatement.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <memory>

class DbConnection;

namespace DocumentDayCounts {

// The list these counts answer: documents of the types, with the party equal
// to (or, with otherParties, different from) the one named, dated from..to
// in the session. Every part is required: a document without a party, a date
// or a session is on no such list and is counted nowhere.
struct Window
{
    QStringList types;
    QVariant party;
    bool otherParties = false;
    QDate from;
    QDate to;
    QVariant session;
};

// The counts of the list, for the navigator (see KeptCounts).
std::shared_ptr<const KeptCounts> of(const Window &window);

// Makes the table. Runs inside the schema step's transaction.
void install(DbConnection &db);

// Gives each day its first and last keys, makes the triggers that keep the
// counts and the keys, and counts the documents already in the books. Runs
// inside the schema step's transaction.
void keepKeys(DbConnection &db);

// Every day whose kept count is not the number of its documents, or whose
// kept first or last key is not theirs: Type, PartyID, SalesDate,
// SessionID, the count kept, the documents there are, the first key kept
// and the documents' own, the last key kept and the documents' own.
QString differences();

// Counts afresh from the documents, inside the caller's transaction: after a
// restore has replaced every table at once.
void rebuild(DbConnection &db);

} // namespace DocumentDayCounts
