#include "PartyDetailLedgerQuery.h"

#include "PartyCriteria.h"
#include "ReportConditions.h"

#include "ledger/KeptTotals.h"

#include <QDate>

namespace PartyDetailLedgerQuery {

namespace {

// The date an account without a movement stands under: after every real one.
const QDate kNoMovementDate(2099, 4, 11);

// The accounts in scope, as a condition on `column`.
QString scopeOn(const QString &column, const ReportCriteria &c, const Scope &scope, QVariantList &params)
{
    QString sql;
    if (scope.partyID) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" = (SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = ?)");
        params << *scope.partyID;
    } else if (scope.accounts) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" IN (SELECT AccountNo FROM scope)");
    }
    QVariantList classParams;
    ReportCriteria classification;
    for (const QString &k : {PartyCriteria::kRegion, PartyCriteria::kArea, PartyCriteria::kSector})
        if (c.has(k)) classification.values.insert(k, c.value(k));
    const QString byClass = PartyCriteria::partyConditions(classification, QStringLiteral("q"), false, classParams);
    if (!byClass.isEmpty() || (!scope.partyID && !scope.accounts)) {
        // Without any scope, the ledger is every party's.
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" IN (SELECT q.AccountNo FROM vw_PartiesInfo q WHERE 1 = 1")
               + byClass + u')';
        params << classParams;
    }
    return sql;
}

QString sessionAndUnit(const QString &alias, const ReportCriteria &c, QVariantList &params)
{
    QString sql;
    if (c.sessionID) {
        sql += QStringLiteral(" AND ") + alias + QStringLiteral(".SessionID = ?");
        params << *c.sessionID;
    }
    if (c.businessUnitID) {
        sql += QStringLiteral(" AND ") + alias + QStringLiteral(".BusinessUnitID = ?");
        params << *c.businessUnitID;
    }
    return sql;
}

// Per account of the scope: its title and opening (plain), or its
// bill-tracking opening and its balance of the whole session (bills).
QString accountBlock(const ReportCriteria &c, const Scope &scope, Form form, QVariantList &params)
{
    QString sql = QStringLiteral("SELECT ac.AccountNo, ac.AccountTitle, ");
    if (form == Form::Plain)
        sql += QStringLiteral("COALESCE(sb.OpeningBal, 0) + COALESCE(e.Lines, 0) AS Opening");
    else
        sql += QStringLiteral("COALESCE(bp.OpeningBal, 0) AS Opening, COALESCE(sb.OpeningBal, 0) + COALESCE(e.Lines, 0) AS EndingBal");
    sql += QStringLiteral(" FROM Accounts ac LEFT JOIN (") + PartyCriteria::sessionOpenings(c.sessionID, params)
           + QStringLiteral(") sb ON sb.AccountNo = ac.AccountNo");
    // The lines before From (of the whole session, for the bills) from the
    // totals the books keep, by the month where From cuts no month.
    KeptTotals::Period period;
    if (form == Form::Plain) {
        period.boundaries = {c.from};
        if (c.from.isValid()) period.last = c.from.addDays(-1);
    }
    period.session = c.sessionID;
    period.unit = c.businessUnitID;
    sql += QStringLiteral(" LEFT JOIN (SELECT t.AccountNo, ") + KeptTotals::sumOf(QStringLiteral("t.DebitUnits - t.CreditUnits"))
           + QStringLiteral(" AS Lines FROM ") + KeptTotals::periodSource(period, dialectOf(c), &params) + QStringLiteral(" t WHERE 1 = 1");
    if (form == Form::Plain) {
        sql += QStringLiteral(" AND t.TotalDate < ?");
        params << c.from;
    }
    sql += sessionAndUnit(QStringLiteral("t"), c, params);
    sql += scopeOn(QStringLiteral("t.AccountNo"), c, scope, params);
    sql += QStringLiteral(" GROUP BY t.AccountNo) e ON e.AccountNo = ac.AccountNo");
    if (form == Form::Bills)
        sql += QStringLiteral(" LEFT JOIN (SELECT AccountNo, SUM(OpeningBal) AS OpeningBal FROM SessionBalancesPaid GROUP BY AccountNo) bp"
                              " ON bp.AccountNo = ac.AccountNo");
    sql += QStringLiteral(" WHERE 1 = 1") + scopeOn(QStringLiteral("ac.AccountNo"), c, scope, params);
    return sql;
}

// Every line of a posted document with its voucher's line on the account.
// The voucher line's debit or credit stands once, on the first line of the
// first document listed with it: a day's net cash sales are one voucher that
// every counter sale of the day names. The bills form lists bills, not
// vouchers: there each bill of such a voucher stands for its own share of it,
// its net bill, on its first line (the first bill of the voucher takes what
// the voucher's line holds beyond the bills' nets, so that the shares of all
// its bills add up to the line).
QString documentMovements(const ReportCriteria &c, const Scope &scope, Form form, bool paid, QVariantList &params)
{
    const auto side = [form](const char *column) {
        const QString line = QStringLiteral("COALESCE(w.%1, 0)").arg(QLatin1String(column));
        if (form == Form::Plain)
            return QStringLiteral("CASE WHEN ROW_NUMBER() OVER (PARTITION BY w.VoucherDetailID ORDER BY s.SalesID, sd.SalesDetailID) = 1"
                                  " THEN ") + line + QStringLiteral(" ELSE 0 END");
        return QStringLiteral("CASE WHEN ROW_NUMBER() OVER (PARTITION BY w.VoucherDetailID, s.SalesID ORDER BY sd.SalesDetailID) = 1"
                              " AND ") + line + QStringLiteral(" <> 0 THEN CASE WHEN sv.Bills > 1"
                              " THEN COALESCE(s.GrossAmount, 0) - COALESCE(s.SpecialDiscount, 0)"
                              " + CASE WHEN s.SalesID = sv.FirstBill THEN ") + line + QStringLiteral(" - sv.Nets ELSE 0 END"
                              " ELSE ") + line + QStringLiteral(" END ELSE 0 END");
    };
    QString sql = QStringLiteral(
        "SELECT s.AccountVoucherID AS VoucherID, s.SalesDate AS VoucherDate,"
        " CASE s.Type WHEN 'PURCHASE' THEN 'PV-' WHEN 'PRETURN' THEN 'PR-' WHEN 'SALES' THEN 'SV-' WHEN 'SRETURN' THEN 'SR-' END"
        " || CAST(s.SalesVNo AS VARCHAR(20)) AS VoucherNo, w.AccountNo, ")
        + side("Debit") + QStringLiteral(" AS Debit, ") + side("Credit") + QStringLiteral(" AS Credit,"
        " w.DrOrCr, w.Remarks || '-' || COALESCE(s.CustomerName, '') AS Remarks, pr.ProductTitle, sd.Quantity, sd.UnitRate,"
        " sd.Remarks AS DetailRemarks, sd.Weight, w.VoucherDetailID, sd.SalesDetailID AS LineID"
        " FROM data_SalesInfo s INNER JOIN data_SalesDetail sd ON sd.SalesID = s.SalesID"
        " LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = sd.ProductID"
        " INNER JOIN vw_VouchersDetail w ON w.VoucherID = s.AccountVoucherID");
    if (form == Form::Bills) {
        // The bills each voucher stands for, paid or not (a day's sales share
        // their voucher's date, so the range holds them all).
        sql += QStringLiteral(" LEFT JOIN (SELECT x.AccountVoucherID, COUNT(*) AS Bills, MIN(x.SalesID) AS FirstBill,"
                              " SUM(COALESCE(x.GrossAmount, 0) - COALESCE(x.SpecialDiscount, 0)) AS Nets FROM data_SalesInfo x"
                              " WHERE x.SalesID > 0 AND x.AccountVoucherID IS NOT NULL AND x.SalesDate BETWEEN ? AND ?"
                              " GROUP BY x.AccountVoucherID) sv ON sv.AccountVoucherID = s.AccountVoucherID");
        params << c.from << c.to;
    }
    sql += QStringLiteral(" WHERE s.SalesID > 0 AND s.SalesDate BETWEEN ? AND ?");
    params << c.from << c.to;
    sql += sessionAndUnit(QStringLiteral("s"), c, params);
    sql += scopeOn(QStringLiteral("w.AccountNo"), c, scope, params);
    if (scope.partyID) {
        sql += QStringLiteral(" AND s.PartyID = ?");
        params << *scope.partyID;
    }
    if (form == Form::Bills) {
        sql += QStringLiteral(" AND s.Paid = ?");
        params << (paid ? 1 : 0);
    }
    return sql;
}

// The lines of cash, bank and journal vouchers, and of any voucher that no
// document with lines stands for, so that every line on the account is listed.
QString voucherMovements(const ReportCriteria &c, const Scope &scope, QVariantList &params)
{
    QString sql = QStringLiteral(
        "SELECT w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.Debit, w.Credit, w.DrOrCr, w.Remarks,"
        " NULL, NULL, NULL, w.Remarks, NULL, w.VoucherDetailID, 0"
        " FROM vw_VouchersDetail w WHERE w.VoucherDate BETWEEN ? AND ?");
    params << c.from << c.to;
    sql += sessionAndUnit(QStringLiteral("w"), c, params);
    sql += scopeOn(QStringLiteral("w.AccountNo"), c, scope, params);
    sql += QStringLiteral(
        " AND (SUBSTR(w.VoucherNo, 1, 3) IN ('CP-', 'CR-', 'BP-', 'BR-', 'JV-', 'BJ-')"
        " OR NOT EXISTS (SELECT 1 FROM data_SalesInfo s WHERE s.AccountVoucherID = w.VoucherID AND s.SalesID > 0"
        " AND EXISTS (SELECT 1 FROM data_SalesDetail sd WHERE sd.SalesID = s.SalesID)))");
    return sql;
}

} // namespace

BoundStatement statement(const ReportCriteria &c, const Scope &scope, Form form, bool paidBills)
{
    QVariantList params;
    QString sql;
    // A list of accounts is worked out once, however many parts read it.
    if (scope.accounts) {
        sql = QStringLiteral("WITH scope (AccountNo) AS MATERIALIZED (") + scope.accounts->sql + QStringLiteral(") ");
        params << scope.accounts->params;
    }
    params << kNoMovementDate;
    sql += QStringLiteral("SELECT t.VoucherID, COALESCE(t.VoucherDate, ?) AS VoucherDate, t.VoucherNo, a.AccountNo,"
                                 " a.AccountTitle, COALESCE(a.Opening, 0) AS Opening, ");
    if (form == Form::Bills) sql += QStringLiteral("COALESCE(a.EndingBal, 0) AS EndingBal, ");
    sql += QStringLiteral("COALESCE(t.Debit, 0) AS Debit, COALESCE(t.Credit, 0) AS Credit, t.DrOrCr, t.Remarks, t.ProductTitle,"
                          " t.Quantity, t.UnitRate, t.DetailRemarks, t.Weight, COALESCE(t.VoucherDetailID, 99999999) AS VoucherDetailID"
                          " FROM (");
    sql += accountBlock(c, scope, form, params) + QStringLiteral(") a LEFT JOIN (");
    sql += documentMovements(c, scope, form, paidBills, params);
    if (form == Form::Plain) sql += QStringLiteral(" UNION ALL ") + voucherMovements(c, scope, params);
    // The templates print one ledger per account, by the account's number:
    // the rows come account by account in that order, each in the order of
    // its movements, so a first page can be laid out before the last row.
    sql += QStringLiteral(") t ON t.AccountNo = a.AccountNo"
                          " ORDER BY a.AccountNo, CASE WHEN t.VoucherDate IS NULL THEN 1 ELSE 0 END,"
                          " t.VoucherDate, t.VoucherID, t.VoucherDetailID, t.LineID");
    return {sql, params};
}

} // namespace PartyDetailLedgerQuery
