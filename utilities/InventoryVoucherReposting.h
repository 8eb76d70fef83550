#pragma once
// Posts the sales and sales returns of a session again, from a date on, out
// of the documents as they stand and the accounts the settings name now:
// each keeps its voucher and number with new lines, and one that has no
// voucher yet gets it. All of them, or, when one posting is refused, none.
// Purchases, purchase returns and the stock documents are left alone.

#include "RepairOutcome.h"

#include <QDate>

class DbConnection;

namespace InventoryVoucherReposting {

struct Criteria
{
    int sessionID = 0;   // 0: none chosen, refused
    QDate from;          // null: every date of the session
};

// `changed` counts the documents posted again; progress is told before each.
RepairOutcome RepostInventoryVouchers(DbConnection &db, const Criteria &c, const RepairProgress &progress = {});

} // namespace InventoryVoucherReposting
