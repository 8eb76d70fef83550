#pragma once
// The balance an account report opens with: the account's balance at the
// start of From, over the same books as the report's lines.
//
// - A session chosen: the account's balance before From in that session (the
//   ledger's own balance routine); on the first working day on record, the
//   session's opening balance of the account when it has one.
// - No session chosen: the lines come from every session, so the opening is
//   the balance at From over the books as a whole: the first session's
//   opening balance and every line of any session dated before From. A later
//   session's opening is the earlier session's closing carried forward, so
//   it is not added again.
//     session 2025 opens cash 1,000, takes in 400; session 2026 opens 1,400
//     and takes in 100 by 10-Jan-2026: opening at 10-Jan-2026 = 1,000 + 400 + 100
// - A business unit chosen: that unit's lines before From only. The books
//   keep a session's opening for all units together, so where one counts
//   (not zero) the result says so, and the caption names it: the unit is
//   never named over figures that are not its own alone.
//
// Without a From date the report has no lower bound: it opens with the
// session's opening balance (the first session's with no session chosen).

#include "ReportCriteria.h"

#include "core/Money.h"

struct LedgerOpeningResult
{
    Money amount;
    // The session opening of all units is part of a unit's opening.
    bool includesAllUnitsOpening = false;
};

namespace LedgerOpening {

// On the process's connection; a database error goes to the caller (DbError).
LedgerOpeningResult of(qint64 accountNo, const ReportCriteria &criteria);

// What the caption adds when the opening includes all units' session opening.
QString allUnitsNote();

} // namespace LedgerOpening
