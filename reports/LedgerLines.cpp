#include "LedgerLines.h"

namespace LedgerLines {

BoundStatement statement(const QString &account, const QVariantList &accountParams, const ReportConditions &conditions,
                         const QString &remarksAlias)
{
    QVariantList params;
    QString openings = QStringLiteral("SELECT AccountNo, SessionID, SUM(OpeningBal) AS Opening FROM SessionBalances");
    QString where = QStringLiteral(" WHERE 1 = 1");
    if (!account.isEmpty()) {
        openings += QStringLiteral(" WHERE AccountNo = ") + account;
        params << accountParams;
        where += QStringLiteral(" AND w.AccountNo = ") + account;
    }
    openings += QStringLiteral(" GROUP BY AccountNo, SessionID");
    params << accountParams << conditions.params();
    return {QStringLiteral("SELECT w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.AccountTitle, COALESCE(o.Opening, 0) AS Opening,"
                           " w.Debit, w.Credit, w.DrOrCr, w.Remarks AS ")
                + remarksAlias + QStringLiteral(" FROM vw_VouchersDetail w LEFT JOIN (") + openings
                + QStringLiteral(") o ON o.AccountNo = w.AccountNo AND o.SessionID = w.SessionID") + where + conditions.andText()
                // The ledger prints one account after another: the lines of
                // every account come account by account, as the viewer
                // lays them out while the rest are still read.
                // A voucher's lines come as they were entered.
                + (account.isEmpty() ? QStringLiteral(" ORDER BY w.AccountNo, w.VoucherDate, w.VoucherID, w.VoucherDetailID")
                                     : QStringLiteral(" ORDER BY w.VoucherDate, w.VoucherID, w.VoucherDetailID")),
            params};
}

} // namespace LedgerLines
