#include "LedgerViewsSchema.h"

namespace {

// The columns every line view shares. A line is on exactly one side: Debit
// holds its amount when it is a debit, Credit when it is a credit, so an
// account's movement is SUM(Debit) - SUM(Credit), debit positive.
const char *kLineColumns =
    " d.VoucherID, v.VoucherDate, v.VoucherNo, v.SessionID, v.BusinessUnitID,"
    " d.AccountNo, a.AccountTitle,"
    " CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END AS Debit,"
    " CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END AS Credit,"
    " d.DrOrCr, d.Remarks";

// Each line joins its header by key and, at most once each, its account and
// business unit, so no line is lost or counted twice.
const char *kLineSource =
    " FROM VoucherDetails d"
    " INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
    " LEFT JOIN Accounts a ON a.AccountNo = d.AccountNo";

} // namespace

SchemaPart ledgerViewsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("ledger-views");
    const QString columns = QString::fromLatin1(kLineColumns);
    const QString source = QString::fromLatin1(kLineSource);
    part.steps.append({1,
        {
            // Opening balance of every account in every session that has a
            // balance row (several rows of one account add up); the current
            // balance adds the session's movements to it.
            QStringLiteral(
                "CREATE VIEW CurrentAccountsBalance AS"
                " SELECT sb.AccountNo, sb.SessionID, SUM(sb.OpeningBal) AS OpeningBal,"
                " SUM(sb.OpeningBal) + COALESCE((SELECT SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END)"
                "   FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
                "   WHERE d.AccountNo = sb.AccountNo AND v.SessionID = sb.SessionID), 0) AS CurrentBalance"
                " FROM SessionBalances sb"
                " GROUP BY sb.AccountNo, sb.SessionID"),
            // Balances, trial balances, statements and party ledgers.
            QStringLiteral("CREATE VIEW vw_VouchersDetail AS SELECT d.VoucherDetailID,") + columns +
                QStringLiteral(", b.BusinessUnitTitle, a.ParentAccount") + source +
                QStringLiteral(" LEFT JOIN gen_BusinessUnitsInfo b ON b.BusinessUnitID = v.BusinessUnitID"),
            // Day books and voucher listings: ReadOnly tells posted from typed
            // vouchers, Amount is the line signed debit positive.
            QStringLiteral("CREATE VIEW VW_Vouchers AS SELECT") + columns +
                QStringLiteral(", v.ReadOnly,"
                               " CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END AS Amount") + source,
            // Account ledgers: each line carries its account's opening in the
            // line's session (0 where the account has no balance row).
            QStringLiteral("CREATE VIEW vw_VoucherDetailsWithOpening AS SELECT") + columns +
                QStringLiteral(", COALESCE((SELECT SUM(o.OpeningBal) FROM SessionBalances o"
                               " WHERE o.AccountNo = d.AccountNo AND o.SessionID = v.SessionID), 0) AS Opening") + source,
        },
        {}});
    // A voucher's lines are listed in the order they were entered, by the
    // line's key after the voucher's: a server hands lines of one voucher
    // over in no order of their own.
    part.steps.append({2,
        {QStringLiteral("DROP VIEW VW_Vouchers"),
         QStringLiteral("CREATE VIEW VW_Vouchers AS SELECT") + columns +
             QStringLiteral(", v.ReadOnly,"
                            " CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END AS Amount, d.VoucherDetailID") + source},
        {}});
    return part;
}
