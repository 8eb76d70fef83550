#pragma once
// The accounting sessions as the lists of every window offer them: the key
// and the title of each row of SessionInfo. One statement for all of them,
// whether a list shows the current sessions or every session, and in which
// order.

#include "LookupRow.h"

#include <QList>
#include <QString>

class SessionRecords
{
public:
    enum class Which { Current, All };
    // NewestFirst puts the session just opened at the top; AsStored asks the
    // books for no order (the settings take the first current row they give).
    enum class Order { NewestFirst, OldestFirst, AsStored };

    // The statement of the list, for a list box that runs it itself.
    static QString listStatement(Which which, Order order = Order::NewestFirst);
    // The rows of the list, read now.
    static QList<LookupRow> rows(Which which, Order order = Order::NewestFirst);

    // The books' first session, as a sub-select for a statement that reads
    // the books as a whole: the session that begins first (of two that begin
    // on one day, the one made first). Its openings are where the books
    // start; every later session's opening was carried forward from it.
    static QString firstSessionQuery();
};
