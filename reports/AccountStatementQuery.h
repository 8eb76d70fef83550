#pragma once
// The one statement behind the ledger statements: for each Detail account of
// the chosen types, its opening at From, its debits and its credits of the
// period, in one grouped pass over the voucher lines.
//
// The opening is the account's balance at the start of From, as the ledger's
// balance routine gives it (GetAccountBalanceBefore): the session's opening
// plus the session's lines dated before From.
//
//   session 2027 opens RENT 0, pays 300 on 10-Jan and 200 on 10-Feb
//     From 01-Feb  ->  opening 300 Dr, debits 200
//
// With no session chosen the books are read as a whole: the first session's
// openings and every line of any session before From. A later session's
// opening is the earlier session's closing carried forward, so it is never
// added again.
//
// A business unit chosen limits every line counted, those before From too.
// The books keep a session's opening for all units together, so it stays in
// a unit's opening; the caption says so (captionNote).
//
//   AccountStatementQuery q;
//   q.types = {"REVENUES", "EXPENSES"};
//   q.columns = AccountStatementQuery::baseColumns() << AccountStatementQuery::AccountType;
//   q.order = AccountStatementQuery::ByAccountNo;
//   BoundStatement s = q.statement(criteria);

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

#include <QList>
#include <QStringList>
#include <optional>

class AccountStatementQuery
{
public:
    enum Column { AccountNo, AccountTitle, OpeningBalance, VoucherCredit, VouchersDebit, AccountType, ParentAccount, ParentAccountTitle };
    // ByTypeAndParent and ByParent: under the type and the parent account, by
    // number (an account of no parent first), as the forms print them.
    enum Order { NoOrder, ByAccountNo, ByAccountTitle, ByTypeAndParent, ByParent };

    // Every type of account, or only these (compared exactly as kept).
    QStringList types;
    QList<Column> columns = baseColumns();
    // The opening column carries the opening; off, it carries 0.
    bool withOpening = true;
    // Only accounts with a figure: a closing balance (opening + debits -
    // credits, counting the opening also when the column carries 0) that is
    // not 0, or a printed figure (the opening shown, the debits, the
    // credits) that is not 0, so that what is printed adds up.
    bool nonZeroOnly = false;
    Order order = NoOrder;
    // Only the Detail accounts standing directly under this account.
    std::optional<qint64> parent;

    static QList<Column> baseColumns() { return {AccountNo, AccountTitle, OpeningBalance, VoucherCredit, VouchersDebit}; }

    BoundStatement statement(const ReportCriteria &criteria) const;

    // What the caption adds when a unit is chosen while the session's opening
    // (kept for all units) stands in the figures; empty otherwise.
    static QString captionNote(const ReportCriteria &criteria, bool openingShown);
};
