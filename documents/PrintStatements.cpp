#include "PrintStatements.h"

#include "DocumentRecords.h"

#include "reports/PartyDetailLedgerQuery.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace {

const char *const kHeader =
    " FROM data_SalesInfo s"
    " LEFT JOIN SessionInfo si ON si.SessionID = s.SessionID"
    " LEFT JOIN gen_BusinessUnitsInfo bu ON bu.BusinessUnitID = s.BusinessUnitID"
    " LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID";

// Slip columns up to the cash received, grouped so that the lines of one
// product at one rate become one row.
QString slipColumns(const QString &rate)
{
    return QStringLiteral("s.SalesID, s.SalesVNo, s.SalesDate, s.CustomerName, d.ProductID, pr.ProductCode,"
                          " pr.ProductTitle, SUM(d.Quantity) AS Qty, ") +
           rate +
           QStringLiteral(", s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, s.CashReceived");
}

// The slip's row as the slip templates read it: the columns up to the cash
// received of the grouped rows `g`.
const char *const kSlipRow = "g.SalesID, g.SalesVNo, g.SalesDate, g.CustomerName, g.ProductID, g.ProductCode, g.ProductTitle,"
                             " g.Qty, g.UnitRate, g.TotalAmount, g.Expense, g.GrossAmount, g.SpecialDiscount, g.CashReceived";

QString slipGroup(const QString &rate)
{
    return QStringLiteral(" GROUP BY s.SalesID, s.SalesVNo, s.SalesDate, s.CustomerName, d.ProductID, pr.ProductCode,"
                          " pr.ProductTitle, ") +
           rate + QStringLiteral(", s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, s.CashReceived");
}

const char *const kSlipFrom = " FROM data_SalesInfo s INNER JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                              " INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID WHERE s.SalesID = ?";

// The purchase invoice in the invoice templates' field order (they bind by
// place). A missing session, party, employee, product or unit prints empty
// and never drops a line; a bill without lines still gives its header.
BoundStatement purchaseBill(qint64 salesID, bool byWeight)
{
    const SettingsRecord &s = AppConfig::values();
    return BoundStatement(
        QStringLiteral("SELECT si.SessionTitle, bu.BusinessUnitTitle, p.PartyCode,"
                       " CASE WHEN s.PartyID = ? THEN COALESCE(s.CustomerName, p.PartyTitle) ELSE p.PartyTitle END"
                       " AS PartyTitle, e.EmployeeName, s.SalesVNo, s.SalesDate, s.BillDate, s.SalesVNo AS BILLNO,"
                       " s.Remarks, s.TotalAmount, ") +
            (byWeight ? QStringLiteral("s.Expense")
                      : QStringLiteral("COALESCE(s.Expense, 0) + COALESCE(s.SaleTax, 0) + COALESCE(s.AdvTax, 0)")) +
            QStringLiteral(" AS Expense, s.GrossAmount, s.CashReceived, s.SpecialDiscount, pr.ProductCode, pr.ProductTitle,"
                           " u.UnitTitle, ") +
            (byWeight ? QStringLiteral("d.Weight * d.Quantity") : QStringLiteral("d.Quantity")) +
            QStringLiteral(" AS Quantity, d.UnitRate, d.Remarks AS DetailRemarks, u.Scale, d.Amount, d.ExpDate, d.Batch") +
            QLatin1String(kHeader) + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) +
            QStringLiteral(" LEFT JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                           " LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID"
                           " LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
        {s.CashPartyID, salesID});
}

// What one piece of a line was charged: the line's own rate wherever its
// pieces at that rate give its amount back (41 pieces at 20.8333 are
// 854.17: 20.8333 prints, not 20.8334), else its amount over its pieces.
// The amount's own half paisa is allowed, and a hair more for a database
// that keeps figures as binary fractions. SQLite keeps a whole amount and a
// whole count as integers and would divide them as such (526 over 15 pieces
// charged 35.00); the factor makes it decimals on both databases.
const QString kPieceCharged =
    QStringLiteral("CASE WHEN ABS(d.Quantity * d.UnitRate - d.Amount) <= 0.00501 THEN d.UnitRate"
                   " WHEN d.Quantity <> 0 THEN ROUND(d.Amount * 1.0 / d.Quantity, 4) ELSE d.UnitRate END");

// The rate a slip's row prints: the lines' own rate wherever its pieces
// times that rate give the row's amount back (3 at 0.125 are 0.38, 1 at
// 0.125 is 0.12: 0.125 prints, never 0.1267 or 0.12); only lines whose
// amounts that rate no longer gives print what one piece came to, the
// row's amount over its pieces, unrounded (two cartons of 41 at 854.17 are
// 1,708.34, not 82 x 20.8333). The amount's own half paisa is allowed, and
// a hair more for a database that keeps figures as binary fractions.
const QString kPieceChargedMerged =
    QStringLiteral("CASE WHEN ABS(SUM(d.Quantity) * MAX(d.UnitRate) - SUM(d.Amount)) <= 0.00501 THEN MAX(d.UnitRate)"
                   " WHEN SUM(d.Quantity) <> 0 THEN SUM(d.Amount) * 1.0 / SUM(d.Quantity) ELSE MAX(d.UnitRate) END");

QString mergedRate(const QString &rate)
{
    return rate == kPieceCharged || rate == QLatin1String("d.UnitRate") ? kPieceChargedMerged : rate;
}

// A count as the whole number it is.
QString wholeText(const char *column)
{
    return QStringLiteral("CAST(CAST(COALESCE(%1, 0) AS INTEGER) AS VARCHAR(20))").arg(QLatin1String(column));
}

QString isWhole(const char *column)
{
    return QStringLiteral("COALESCE(%1, 0) = CAST(COALESCE(%1, 0) AS INTEGER)").arg(QLatin1String(column));
}

// Where a short invoice in packs writes how a line was sold.
enum class PackCountAt {
    ProductTitle,   // beside the product: "BISCUIT CARTON (2 + 5)"
    UnitColumn,     // in the unit's column, in place of the unit: "2 + 5"
};

// The short invoice of a sale or a return in packs and loose pieces: a line
// prints its pieces at `rate`, what a piece was charged, its amount as it is
// stored (after the warranty, the form's last field), and its packs and
// loose pieces as counts joined by `separator` ("2 - 3" is two packs and
// three pieces, "2 - 30" thirty). A line entered with no counts, or with one
// that is not whole, shows its pieces and its unit alone.
BoundStatement packCountInvoice(qint64 salesID, PackCountAt at, const char *separator, const QString &rate, bool warranty)
{
    const QString counted = QStringLiteral("(d.PackQty IS NOT NULL OR d.LoseQty IS NOT NULL) AND ") + isWhole("d.PackQty") +
                            QStringLiteral(" AND ") + isWhole("d.LoseQty");
    const QString counts = wholeText("d.PackQty") + QStringLiteral(" || '") + QLatin1String(separator) +
                           QStringLiteral("' || ") + wholeText("d.LoseQty");
    const QString titleAndUnit =
        at == PackCountAt::ProductTitle
            ? QStringLiteral("CASE WHEN ") + counted + QStringLiteral(" THEN pr.ProductTitle || ' (' || ") + counts +
                  QStringLiteral(" || ')' ELSE pr.ProductTitle END AS ProductTitle, pr.UnitTitle")
            : QStringLiteral("pr.ProductTitle, CASE WHEN ") + counted + QStringLiteral(" THEN ") + counts +
                  QStringLiteral(" ELSE pr.UnitTitle END AS UnitTitle");
    QVariantList params;
    if (warranty) params << AppConfig::values().Warranty;
    params << salesID;
    return BoundStatement(
        QStringLiteral("SELECT COALESCE(s.ArmyNo, p.PartyCode) AS PartyCode, COALESCE(s.CustomerName, p.PartyTitle)"
                       " AS PartyTitle, s.SalesVNo, s.SalesDate, s.Remarks, d.ProductID, ") +
            titleAndUnit + QStringLiteral(", d.Quantity, ") + rate + QStringLiteral(" AS UnitRate") +
            (warranty ? QStringLiteral(", CAST(? AS VARCHAR(156)) AS Warranty") : QStringLiteral(", CAST(NULL AS VARCHAR(156)) AS Warranty")) +
            QStringLiteral(", d.Amount FROM data_SalesInfo s LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID"
                           " LEFT JOIN (data_SalesDetail d INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID)"
                           " ON d.SalesID = s.SalesID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
        params);
}

// The rate a line prints: as stored, or what one piece was charged (a line
// of packs and loose pieces at their two rates).
QString lineRate(const PrintRequest &r)
{
    return r.chargedRate ? kPieceCharged : QStringLiteral("d.UnitRate");
}

// The invoice and the pack-and-weight board print one bill's head and its
// lines alike; only the rate a line prints and its last columns differ.
BoundStatement billLines(qint64 salesID, const QString &rateAndLast)
{
    return BoundStatement(
        QStringLiteral("SELECT si.SessionTitle, bu.BusinessUnitTitle, p.PartyCode,"
                       " CASE WHEN s.PartyID = ? THEN COALESCE(s.CustomerName, p.PartyTitle) ELSE p.PartyTitle END"
                       " AS PartyTitle, e.EmployeeName, s.SalesVNo, s.SalesDate, s.BillDate, s.SalesVNo AS BILLNO,"
                       " s.Remarks, s.TotalAmount, s.Expense, s.GrossAmount, s.CashReceived, s.SpecialDiscount,"
                       " pr.ProductCode, pr.ProductTitle, u.UnitTitle, d.Quantity, ") +
            rateAndLast +
            QLatin1String(kHeader) + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) +
            QStringLiteral(" LEFT JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                           " LEFT JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID"
                           " LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
        {AppConfig::values().CashPartyID, salesID});
}

// The slip at a line's price: the lines of one product at one price as one
// row, the price in the column the slip templates call UnitPrice.
BoundStatement priceSlip(qint64 salesID, const QString &price)
{
    return BoundStatement(
        QStringLiteral("SELECT ") + QString::fromLatin1(kSlipRow).replace(QLatin1String("g.UnitRate"), QLatin1String("g.UnitPrice")) +
            QStringLiteral(", CAST(? AS VARCHAR(156)) AS Warranty, g.Scale, g.Amount FROM (SELECT ") +
            slipColumns(mergedRate(price) + QStringLiteral(" AS UnitPrice")) +
            QStringLiteral(", pr.Scale, SUM(d.Amount) AS Amount") + QLatin1String(kSlipFrom) +
            slipGroup(price) + QStringLiteral(", pr.Scale) g ORDER BY g.ProductTitle"),
        {AppConfig::values().Warranty, salesID});
}

// The short invoice at the rate a line prints.
BoundStatement shortBill(qint64 salesID, const QString &rate)
{
    return BoundStatement(
        QStringLiteral("SELECT COALESCE(s.ArmyNo, p.PartyCode) AS PartyCode, COALESCE(s.CustomerName, p.PartyTitle)"
                       " AS PartyTitle, s.SalesVNo, s.SalesDate, s.Remarks, d.ProductID, pr.ProductTitle, pr.UnitTitle,"
                       " d.Quantity, ") +
            rate +
            QStringLiteral(", CAST(? AS VARCHAR(156)) AS Warranty, d.Amount FROM data_SalesInfo s"
                       " LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID"
                       " LEFT JOIN (data_SalesDetail d INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID)"
                       " ON d.SalesID = s.SalesID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
        {AppConfig::values().Warranty, salesID});
}

} // namespace

BoundStatement PrintStatements::invoice(const PrintRequest &r)
{
    return billLines(r.salesID, lineRate(r) + QStringLiteral(" AS UnitRate, d.Remarks AS DetailRemarks, pr.Scale, d.Amount"));
}

BoundStatement PrintStatements::packWeightInvoice(const PrintRequest &r)
{
    return billLines(r.salesID, (r.chargedRate ? lineRate(r) : QStringLiteral("d.PackRate")) +
                                    QStringLiteral(" AS PackRate, d.Remarks AS DetailRemarks, pr.Scale, d.Amount, s.PrvBalance"));
}

BoundStatement PrintStatements::panelBill(const PrintRequest &r)
{
    // The bill's own particulars stand where the template prints the
    // business unit, the party and the remarks: the employee, the S.No,
    // KV.No and patient, the card and the panel lists' titles.
    return BoundStatement(
        QStringLiteral("SELECT si.SessionTitle, 'Emp: ' || COALESCE(s.EmpName, '') AS BusinessUnitTitle, p.PartyCode,"
                       " 'S# ' || COALESCE(s.ArmyNo, '') || ', KV# ' || COALESCE(s.BillNo, '') || ', PT: '"
                       " || COALESCE(s.CustomerName, '') AS PartyTitle,"
                       " e.EmployeeName, s.SalesVNo, s.SalesDate, s.BillDate, s.SalesVNo AS BILLNO,"
                       " 'C# ' || COALESCE(s.CardNo, '') || ', Desg: ' || TRIM(COALESCE(dg.AreaTitle, '')) || ', ST: '"
                       " || TRIM(COALESCE(st.AreaTitle, '')) || ', R/S: ' || TRIM(COALESCE(rs.AreaTitle, '')) AS Remarks,"
                       " s.TotalAmount, s.Expense, s.GrossAmount, s.CashReceived, s.SpecialDiscount,"
                       " pr.ProductCode, pr.ProductTitle, u.UnitTitle, d.Quantity, d.UnitRate, d.Remarks AS DetailRemarks,"
                       " pr.Scale, d.Amount") +
            QLatin1String(kHeader) + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) +
            QStringLiteral(" LEFT JOIN gen_AreaInfo dg ON dg.AreaID = s.DesgID"
                           " LEFT JOIN gen_AreaInfo st ON st.AreaID = s.StatID"
                           " LEFT JOIN gen_AreaInfo rs ON rs.AreaID = s.RetID"
                           " LEFT JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                           " LEFT JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID"
                           " LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
        {r.salesID});
}

BoundStatement PrintStatements::purchaseInvoice(const PrintRequest &r) { return purchaseBill(r.salesID, false); }

BoundStatement PrintStatements::weightPurchaseInvoice(const PrintRequest &r) { return purchaseBill(r.salesID, true); }

BoundStatement PrintStatements::stockVoucher(const PrintRequest &r)
{
    // The stock voucher's twenty fields in the templates' order, then
    // each line's remarks, its unit's scale and its amount. Stock
    // moved within the shop names no party: the document's own name
    // stands in its place.
    return BoundStatement(
        QStringLiteral("SELECT si.SessionTitle, bu.BusinessUnitTitle, p.PartyCode,"
                       " COALESCE(NULLIF(s.CustomerName, ''), 'Net Stock Issue/Receive') AS PartyTitle,"
                       " e.EmployeeName, s.SalesVNo, s.SalesDate, s.BillDate, s.BillNo, s.Remarks, s.TotalAmount,"
                       " s.Expense, s.GrossAmount, s.CashReceived, s.SpecialDiscount, pr.ProductCode, pr.ProductTitle,"
                       " u.UnitTitle, d.Quantity, d.UnitRate, d.Remarks AS DetailRemarks, u.Scale, d.Amount") +
            QLatin1String(kHeader) + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) +
            QStringLiteral(" LEFT JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                           " LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID"
                           " LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
        {r.salesID});
}

BoundStatement PrintStatements::slip(const PrintRequest &r)
{
    const QString rate = lineRate(r);
    const QVariant warranty = AppConfig::values().Warranty;
    return BoundStatement(
        QStringLiteral("SELECT g.SalesID, g.SalesVNo, g.SalesDate, g.CustomerName, g.ProductID, g.ProductCode,"
                       " g.ProductTitle, g.Qty, g.UnitRate, g.TotalAmount, g.Expense, g.GrossAmount, g.SpecialDiscount,"
                       " g.CashReceived, CAST(? AS VARCHAR(156)) AS Warranty, g.Scale, g.Amount FROM (SELECT ") +
            slipColumns(mergedRate(rate) + QStringLiteral(" AS UnitRate")) + QStringLiteral(", pr.Scale, SUM(d.Amount) AS Amount") +
            // Lines of one product, rate and amount are one row; lines of other amounts keep theirs.
            QLatin1String(kSlipFrom) + slipGroup(rate) + QStringLiteral(", pr.Scale, d.Amount) g ORDER BY g.ProductTitle, g.UnitRate, g.Amount"),
        {warranty, r.salesID});
}

BoundStatement PrintStatements::lineSlip(const PrintRequest &r)
{
    const QString rate = lineRate(r);
    const QVariant warranty = AppConfig::values().Warranty;
    return BoundStatement(
        QStringLiteral("SELECT d.SalesID, s.SalesVNo, s.SalesDate, s.CustomerName, d.ProductID, pr.ProductCode,"
                       " pr.ProductTitle, d.Quantity AS Qty, ") +
            rate +
            QStringLiteral(" AS UnitRate, s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, s.CashReceived,"
                           " CAST(? AS VARCHAR(156)) AS Warranty, pr.Scale, d.Amount") +
            QLatin1String(kSlipFrom) + QStringLiteral(" ORDER BY pr.ProductTitle, d.SalesDetailID"),
        {warranty, r.salesID});
}

// The price charged at the customer's level, as the line stored it; with a
// charged rate, what a piece came to.
BoundStatement PrintStatements::listPriceSlip(const PrintRequest &r)
{
    return priceSlip(r.salesID, r.chargedRate ? lineRate(r) : QStringLiteral("d.DiscRate"));
}

// The level price is no part of what was paid: the rate each line charged.
BoundStatement PrintStatements::chargedSlip(const PrintRequest &r) { return priceSlip(r.salesID, QStringLiteral("d.UnitRate")); }

BoundStatement PrintStatements::groupedSlip(const PrintRequest &r)
{
    const QString rate = lineRate(r);
    const QVariant warranty = AppConfig::values().Warranty;
    // What was tendered and the change given back; a sale for which
    // nothing was tendered prints neither.
    return BoundStatement(
        QStringLiteral("SELECT ") + QLatin1String(kSlipRow) +
            QStringLiteral(", g.GroupTitle, g.Received, g.Returned, CAST(? AS VARCHAR(156)) AS Warranty, g.Scale, g.Amount,"
                           " 0 AS BalanceDue FROM (SELECT ") +
            slipColumns(mergedRate(rate) + QStringLiteral(" AS UnitRate")) +
            QStringLiteral(", pr.GroupTitle, s.Received, s.Received - s.CashReceived AS Returned, pr.Scale, SUM(d.Amount) AS Amount") +
            QLatin1String(kSlipFrom) + slipGroup(rate) +
            QStringLiteral(", pr.GroupTitle, s.Received, pr.Scale) g ORDER BY g.GroupTitle, g.ProductTitle"),
        {warranty, r.salesID});
}

BoundStatement PrintStatements::patientSlip(const PrintRequest &r)
{
    const QVariant warranty = AppConfig::values().Warranty;
    // The slip that names the customer ("ArmyNo * name * party") and when
    // it was entered. Under the warranty it signs who handled it, by
    // employee code ("Admin" for a code no employee has): a sale and an
    // out-patient's pending bill who entered it and who last changed it
    // ("ID# ... MD# ..."), a return who took it back ("ID# 3 * ASIF"); an
    // in-door patient's pending bill is signed by the ward, not here, and
    // a panel bill by the organisation's own papers: the warranty alone.
    return BoundStatement(
        QStringLiteral("SELECT g.SalesID, g.SalesVNo, g.SalesDate, g.CustomerName, g.ProductID, g.ProductCode,"
                       " g.ProductTitle, g.Qty, g.UnitRate, g.TotalAmount, g.Expense, g.GrossAmount, g.SpecialDiscount,"
                       " g.CashReceived, CASE WHEN (g.DocType = 'PENDING' AND g.OPD = 1) OR g.DocType = 'PANEL'"
                       " THEN CAST(? AS VARCHAR(156))"
                       " WHEN g.DocType = 'SRETURN' THEN CAST(? AS VARCHAR(156)) || CAST(? AS VARCHAR(2)) || 'ID# '"
                       " || CAST(g.LoginCode AS VARCHAR(20)) || ' * ' || g.EnteredBy"
                       " ELSE CAST(? AS VARCHAR(156)) || CAST(? AS VARCHAR(2)) || 'ID# ' || g.EnteredBy"
                       " || ' MD# ' || g.ChangedBy END AS Warranty, g.Scale, g.Amount FROM (SELECT d.SalesID, s.SalesVNo,"
                       " s.EntryDateTime AS SalesDate, COALESCE(s.ArmyNo, '') || ' * ' || s.CustomerName || ' * '"
                       " || CAST(? AS VARCHAR(100)) AS CustomerName, d.ProductID, pr.ProductCode, pr.ProductTitle,"
                       " SUM(d.Quantity) AS Qty, d.UnitRate, s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount,"
                       " s.CashReceived, pr.Scale, SUM(d.Amount) AS Amount, COALESCE(ie.EmployeeName, 'Admin') AS EnteredBy,"
                       " COALESCE(me.EmployeeName, 'Admin') AS ChangedBy, s.Type AS DocType, s.OPD, COALESCE(s.LoginID, 1) AS LoginCode") +
            QStringLiteral(" FROM data_SalesInfo s INNER JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                           " INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID"
                           " LEFT JOIN Employees ie ON ie.EmployeeCode = s.LoginID"
                           " LEFT JOIN Employees me ON me.EmployeeCode = s.ModifyID WHERE s.SalesID = ?"
                           " GROUP BY d.SalesID, s.SalesVNo, s.EntryDateTime, s.ArmyNo, s.CustomerName, d.ProductID,"
                           " pr.ProductCode, pr.ProductTitle, d.UnitRate, s.TotalAmount, s.Expense, s.GrossAmount,"
                           " s.SpecialDiscount, s.CashReceived, pr.Scale, s.LoginID, ie.EmployeeName, me.EmployeeName,"
                           " s.Type, s.OPD) g ORDER BY g.ProductTitle"),
        {warranty, warranty, QStringLiteral("\r\n"), warranty, QStringLiteral("\r\n"), r.partyTitle, r.salesID});
}

BoundStatement PrintStatements::patientGroupedSlip(const PrintRequest &r)
{
    const QVariant warranty = AppConfig::values().Warranty;
    // Returned is what the patient still owes, the net less the cash taken,
    // and the slip says so ("Balance Due"): nobody hands over cash for a
    // bill on account, so nothing is tendered or given back.
    return BoundStatement(
        QStringLiteral("SELECT ") + QLatin1String(kSlipRow) +
            QStringLiteral(", g.GroupTitle, g.Received, g.Returned, CAST(? AS VARCHAR(156)) AS Warranty, g.Scale, g.Amount,"
                           " 1 AS BalanceDue FROM (SELECT ") +
            slipColumns(mergedRate(QStringLiteral("d.UnitRate")) + QStringLiteral(" AS UnitRate")) +
            QStringLiteral(", pr.GroupTitle, s.CashReceived AS Received,"
                           " s.GrossAmount - s.SpecialDiscount - s.CashReceived AS Returned, pr.Scale, SUM(d.Amount) AS Amount") +
            QLatin1String(kSlipFrom) + slipGroup("d.UnitRate") +
            QStringLiteral(", pr.GroupTitle, pr.Scale) g ORDER BY g.GroupTitle, g.ProductTitle"),
        {warranty, r.salesID});
}

BoundStatement PrintStatements::shortInvoice(const PrintRequest &r) { return shortBill(r.salesID, QStringLiteral("d.UnitRate")); }

// By weight the short invoice counts units, so its rate is that of one
// unit (its kilograms at the rate of a kilogram): units times rate is
// then the line's amount, as on the purchase invoice.
BoundStatement PrintStatements::weightShortInvoice(const PrintRequest &r)
{
    return shortBill(r.salesID, QStringLiteral("d.UnitRate * d.Weight AS UnitRate"));
}

// A purchase in packs reads as the sale boards do: its pieces at what
// one came to, the packs and pieces bought by the product.
BoundStatement PrintStatements::packLooseInvoice(const PrintRequest &r)
{
    return packCountInvoice(r.salesID, PackCountAt::ProductTitle, " + ", kPieceCharged, false);
}

BoundStatement PrintStatements::packsPlusLoose(const PrintRequest &r)
{
    return packCountInvoice(r.salesID, PackCountAt::ProductTitle, " + ", kPieceCharged, true);
}

BoundStatement PrintStatements::packWeightShortInvoice(const PrintRequest &r)
{
    return packCountInvoice(r.salesID, PackCountAt::UnitColumn, " + ", lineRate(r), false);
}

BoundStatement PrintStatements::packLooseCount(const PrintRequest &r)
{
    return packCountInvoice(r.salesID, PackCountAt::UnitColumn, " - ", kPieceCharged, true);
}

BoundStatement PrintStatements::packsDotLoose(const PrintRequest &r)
{
    return packCountInvoice(r.salesID, PackCountAt::UnitColumn, ".", kPieceCharged, true);
}

// The customer's ledger of the sale's day in the sale's session and unit:
// the opening before the day, then each bill (a line per bill line, its
// voucher line counted once) and each cash, bank or journal voucher.
BoundStatement PrintStatements::partyLedgerSlip(const PrintRequest &r)
{
    QSqlQuery doc = DbConnection::require().exec(
        QStringLiteral("SELECT SessionID, BusinessUnitID, PartyID, SalesDate FROM data_SalesInfo WHERE SalesID = ?"), {r.salesID});
    ReportCriteria c;
    PartyDetailLedgerQuery::Scope scope;
    if (doc.next()) {
        if (!doc.value(0).isNull()) c.sessionID = doc.value(0).toInt();
        if (!doc.value(1).isNull()) c.businessUnitID = doc.value(1).toInt();
        if (!doc.value(2).isNull()) scope.partyID = doc.value(2).toLongLong();
        c.from = c.to = doc.value(3).toDate();
    }
    // No party named: no account to read, so no rows rather than every party's.
    if (!scope.partyID) scope.partyID = 0;
    return PartyDetailLedgerQuery::statement(c, scope, PartyDetailLedgerQuery::Form::Plain);
}
