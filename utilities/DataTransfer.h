#pragma once
// Moves what was recorded on one product (one account) to another, within a
// session and a day or a range of days:
//
//   product   every document line of the product and every stock row of
//             those lines -> the other product; headers, amounts and
//             vouchers stay as they are
//   account   every voucher line on the account -> the other account; when
//             both are parties' ledger accounts, the parties' documents too
//
// A document line and its stock row are chosen by their document's session
// and date, as a voucher's lines by their voucher's, so the two never part.
// Stock rows of no document (what the manufacturing writes) go by their own.

#include "RepairOutcome.h"

#include <QDate>
#include <optional>

class DbConnection;

namespace DataTransfer {

struct Criteria
{
    int sessionID = 0;   // 0: every session
    qint64 fromKey = 0;  // ProductID (AccountNo); 0: none chosen
    qint64 toKey = 0;
    QDate from;          // null: every date (the To date is not looked at)
    QDate to;            // null: the From date alone
};

std::optional<RepairRefusal> validateProducts(const Criteria &c);
std::optional<RepairRefusal> validateAccounts(const Criteria &c);

// `changed` counts the lines (and rows, documents) moved.
RepairOutcome TransferProductData(DbConnection &db, const Criteria &c);
RepairOutcome TransferAccountData(DbConnection &db, const Criteria &c);

} // namespace DataTransfer
