#pragma once
// The record navigator every list-and-detail, document and voucher window
// browses with: newest, first, previous, next, last, or a given key, over the
// window's own list statement.
//
// The list statement selects the key column under its plain name, has no
// ORDER BY, and its condition (if any) is introduced by " WHERE " outside
// every parenthesis and runs to the end of the text. Previous and next are
// looked up in the table under that condition; first and last are the list's
// own bounds as the previous move left them.
//
// A list of the table's own rows that carries KeptCounts (see BoundStatement)
// is counted, bounded and stepped through by them: a move costs the same
// whether the window of the list holds a hundred rows or a hundred thousand.
// Where the groups keep their first and last keys, the count and bounds read
// the group rows alone (the move a window makes after a save is that one
// statement), and a step or a place reads one group's rows at most.

#include "NavigationState.h"
#include "platform/db/BoundStatement.h"

#include <QString>
#include <QVariantList>

struct TopLevelWhere
{
    bool found = false;
    // From the leading blank of " WHERE " to the end of the statement.
    QString condition;
};

// The condition of a list statement: the first " WHERE " (any letter case)
// after which the parentheses balance to the end of the text.
TopLevelWhere FindTopLevelWhere(const QString &statement);

// Where a move ended. At either end of the list the state is left exactly
// as it was and the window tells the user (message() is the text to show).
struct NavigationResult
{
    enum class Stop { Moved, AtFirst, AtLast };
    Stop stop = Stop::Moved;

    bool atEnd() const { return stop != Stop::Moved; }
    QString message() const;
};

// Moves the window's state to the record the mode asks for (NavigationMode or
// a key). The sub-query, when given, narrows the list to the keys it returns;
// with it, Newest shows the first row of the narrowed list. A key saved past
// the greatest the state holds for this list (the window shows the record it
// has just saved) is added to its count as NavigateToKey adds it. Nothing is
// shown here: a stop at an end comes back in the result. Database errors are
// not caught (DbError).
NavigationResult NavigateRecord(const BoundStatement &listStatement, const QString &table, const QString &keyColumn,
                                NavigationState &state, qint64 mode, const BoundStatement &subQuery = {});

// The same move to a given key, reading of the record only its key: for a
// window that has just saved the record and goes straight on to the next,
// so that nothing of it is shown. The count, the bounds and the place in
// the list are those NavigateRecord leaves; the record holds its key alone,
// and is read whole by the next NavigateRecord to it. A record saved past
// the greatest key the state holds for this list is added to its count by
// the rows past that key alone, not by counting the list again.
NavigationResult NavigateToKey(const BoundStatement &listStatement, const QString &table, const QString &keyColumn,
                               NavigationState &state, qint64 key);
