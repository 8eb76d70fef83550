#pragma once
// Lifts the document lock from every inventory document of a range of days,
// so that back-dated documents of those days can be changed again. The lock
// comes back at the next settings load anywhere, for every document not
// dated on the working date.

#include "RepairOutcome.h"

#include <QDate>

class DbConnection;

namespace BackDateUnlock {

// The range is checked by the window (RepairDates) first. `changed` counts
// the documents that were locked and are not now.
RepairOutcome UnlockInventoryDates(DbConnection &db, const QDate &from, const QDate &to);

} // namespace BackDateUnlock
