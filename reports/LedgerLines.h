#pragma once
// The lines of an account's ledger, each with the account's opening in the
// line's session beside it, as the ledger templates print them:
//
//   VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Opening,
//   Debit, Credit, DrOrCr, Remarks   ordered by date, then voucher (the
//                                    lines of every account: by account first)
//
// The openings are read once per account and session for the whole report,
// not once for every line: the cash account's year of half a million lines
// would otherwise sum its session opening half a million times.

#include "ReportConditions.h"

#include "platform/db/BoundStatement.h"

namespace LedgerLines {

// account: an expression of the account ("?", or a sub-select), bound by
// accountParams; empty for the lines of every account. The conditions are
// on the line view's own columns, aliased w.
BoundStatement statement(const QString &account, const QVariantList &accountParams, const ReportConditions &conditions,
                         const QString &remarksAlias);

} // namespace LedgerLines
