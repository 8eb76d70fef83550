#include "DocumentPrinting.h"

#include "documents/DocumentRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/ui/MessageService.h"
#include "reports/PartyDetailLedgerQuery.h"
#include "shell/AppConfig.h"
#include "shell/frm_ReportViewer.h"

#include <QDir>
#include <QSqlQuery>
#include <cmath>

namespace DocumentPrinting {

namespace {

QString g_pdfFolder;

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

QString slipGroup(const QString &rate)
{
    return QStringLiteral(" GROUP BY s.SalesID, s.SalesVNo, s.SalesDate, s.CustomerName, d.ProductID, pr.ProductCode,"
                          " pr.ProductTitle, ") +
           rate + QStringLiteral(", s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, s.CashReceived");
}

const char *const kSlipFrom = " FROM data_SalesInfo s INNER JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                              " INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID WHERE s.SalesID = ?";

} // namespace

namespace {

// The purchase invoice in the invoice templates' field order (they bind by
// place). A missing session, party, employee, product or unit prints empty
// and never drops a line; a bill without lines still gives its header.
BoundStatement purchaseInvoice(qint64 salesID, bool byWeight)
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

// What one piece of a line was charged: its amount over its pieces. SQLite
// keeps a whole amount and a whole count as integers and would divide them
// as such (526 over 15 pieces charged 35.00); the factor makes it decimals
// on both databases.
const QString kPieceCharged =
    QStringLiteral("CASE WHEN d.Quantity <> 0 THEN ROUND(d.Amount * 1.0 / d.Quantity, 4) ELSE d.UnitRate END");

// A count as the whole number it is.
QString wholeText(const char *column)
{
    return QStringLiteral("CAST(CAST(COALESCE(%1, 0) AS INTEGER) AS VARCHAR(20))").arg(QLatin1String(column));
}

QString isWhole(const char *column)
{
    return QStringLiteral("COALESCE(%1, 0) = CAST(COALESCE(%1, 0) AS INTEGER)").arg(QLatin1String(column));
}

// The customer's ledger of the sale's day in the sale's session and unit:
// the opening before the day, then each bill (a line per bill line, its
// voucher line counted once) and each cash, bank or journal voucher.
BoundStatement partyLedgerSlip(qint64 salesID)
{
    QSqlQuery doc = DbConnection::require().exec(
        QStringLiteral("SELECT SessionID, BusinessUnitID, PartyID, SalesDate FROM data_SalesInfo WHERE SalesID = ?"), {salesID});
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

// Where a short invoice in packs writes how a line was sold.
enum class PackCountAt {
    ProductTitle,   // beside the product: "BISCUIT CARTON (2 + 5)"
    UnitColumn,     // in the unit's column, in place of the unit: "2 + 5"
};

// The short invoice of a sale or a return in packs and loose pieces. The
// template works each line's amount out as quantity times rate, so a line
// prints its pieces at `rate`, what a piece was charged, and its packs and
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
            (warranty ? QStringLiteral(", CAST(? AS VARCHAR(156)) AS Warranty") : QString()) +
            QStringLiteral(" FROM data_SalesInfo s LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID"
                           " LEFT JOIN (data_SalesDetail d INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID)"
                           " ON d.SalesID = s.SalesID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
        params);
}

} // namespace

Style styleFor(const DocumentKind &kind, const QString &style)
{
    return kind.printStyle(style);
}

BoundStatement statement(Query query, qint64 salesID, const QString &armyNo, const QString &partyTitle, bool chargedRate)
{
    const SettingsRecord &s = AppConfig::values();
    const QVariant warranty = s.Warranty;
    // What one piece was charged: a line of packs and loose pieces at their two rates.
    const QString rate = chargedRate ? kPieceCharged : QStringLiteral("d.UnitRate");
    const QString listRate = chargedRate ? rate : QStringLiteral("d.DiscRate");
    switch (query) {
    case Query::PackWeightInvoice:
        return BoundStatement(
            QStringLiteral("SELECT si.SessionTitle, bu.BusinessUnitTitle, p.PartyCode,"
                           " CASE WHEN s.PartyID = ? THEN COALESCE(s.CustomerName, p.PartyTitle) ELSE p.PartyTitle END"
                           " AS PartyTitle, e.EmployeeName, s.SalesVNo, s.SalesDate, s.BillDate, s.SalesVNo AS BILLNO,"
                           " s.Remarks, s.TotalAmount, s.Expense, s.GrossAmount, s.CashReceived, s.SpecialDiscount,"
                           " pr.ProductCode, pr.ProductTitle, u.UnitTitle, d.Quantity, ") +
                (chargedRate ? rate : QStringLiteral("d.PackRate")) +
                QStringLiteral(" AS PackRate, d.Remarks AS DetailRemarks, pr.Scale, d.Amount, s.PrvBalance") +
                QLatin1String(kHeader) + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) +
                QStringLiteral(" LEFT JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                               " LEFT JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID"
                               " LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
            {s.CashPartyID, salesID});
    case Query::Invoice:
        return BoundStatement(
            QStringLiteral("SELECT si.SessionTitle, bu.BusinessUnitTitle, p.PartyCode,"
                           " CASE WHEN s.PartyID = ? THEN COALESCE(s.CustomerName, p.PartyTitle) ELSE p.PartyTitle END"
                           " AS PartyTitle, e.EmployeeName, s.SalesVNo, s.SalesDate, s.BillDate, s.SalesVNo AS BILLNO,"
                           " s.Remarks, s.TotalAmount, s.Expense, s.GrossAmount, s.CashReceived, s.SpecialDiscount,"
                           " pr.ProductCode, pr.ProductTitle, u.UnitTitle, d.Quantity, ") +
                rate + QStringLiteral(" AS UnitRate, d.Remarks AS DetailRemarks, pr.Scale, d.Amount") +
                QLatin1String(kHeader) + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) +
                QStringLiteral(" LEFT JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                               " LEFT JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID"
                               " LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
            {s.CashPartyID, salesID});
    case Query::PanelBill:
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
            {salesID});
    case Query::Slip:
        return BoundStatement(
            QStringLiteral("SELECT g.SalesID, g.SalesVNo, g.SalesDate, g.CustomerName, g.ProductID, g.ProductCode,"
                           " g.ProductTitle, g.Qty, g.UnitRate, g.TotalAmount, g.Expense, g.GrossAmount, g.SpecialDiscount,"
                           " g.CashReceived, CAST(? AS VARCHAR(156)) AS Warranty, g.Scale, g.Amount FROM (SELECT ") +
                slipColumns(rate + QStringLiteral(" AS UnitRate")) + QStringLiteral(", pr.Scale, SUM(d.Amount) AS Amount") +
                QLatin1String(kSlipFrom) + slipGroup(rate) + QStringLiteral(", pr.Scale) g ORDER BY g.ProductTitle"),
            {warranty, salesID});
    case Query::LineSlip:
        return BoundStatement(
            QStringLiteral("SELECT d.SalesID, s.SalesVNo, s.SalesDate, s.CustomerName, d.ProductID, pr.ProductCode,"
                           " pr.ProductTitle, d.Quantity AS Qty, d.UnitRate, s.TotalAmount, s.Expense, s.GrossAmount,"
                           " s.SpecialDiscount, s.CashReceived, CAST(? AS VARCHAR(156)) AS Warranty, pr.Scale, d.Amount") +
                QLatin1String(kSlipFrom) + QStringLiteral(" ORDER BY pr.ProductTitle, d.SalesDetailID"),
            {warranty, salesID});
    case Query::ListPriceSlip:
    case Query::ChargedSlip: {
        // The price charged at the customer's level, as the line stored it;
        // or the rate each line charged for a piece, where the level price is
        // no part of what was paid (a return, a bill whose discount is typed).
        Q_UNUSED(armyNo);
        const bool charged = query == Query::ChargedSlip;
        return BoundStatement(
            QStringLiteral("SELECT g.*, CAST(? AS VARCHAR(156)) AS Warranty FROM (SELECT ") +
                slipColumns((charged ? QStringLiteral("d.UnitRate") : listRate) + QStringLiteral(" AS UnitPrice")) +
                QLatin1String(kSlipFrom) + slipGroup(charged ? QStringLiteral("d.UnitRate") : listRate) +
                QStringLiteral(") g ORDER BY g.ProductTitle"),
            {warranty, salesID});
    }
    case Query::PackLooseCount:
        return packCountInvoice(salesID, PackCountAt::UnitColumn, " - ", kPieceCharged, true);
    case Query::GroupedSlip:
        return BoundStatement(
            QStringLiteral("SELECT g.*, CAST(? AS VARCHAR(156)) AS Warranty FROM (SELECT ") +
                slipColumns(rate + QStringLiteral(" AS UnitRate")) +
                QStringLiteral(", pr.GroupTitle, s.Received, s.Received - s.CashReceived AS Returned") +
                QLatin1String(kSlipFrom) + slipGroup(rate) +
                QStringLiteral(", pr.GroupTitle, s.Received) g ORDER BY g.GroupTitle, g.ProductTitle"),
            {warranty, salesID});
    case Query::PatientSlip:
        // The slip that names the customer ("ArmyNo * name * party") and when
        // it was entered. Under the warranty it signs who handled it, by
        // employee code ("Admin" for a code no employee has): a sale and an
        // out-patient's pending bill who entered it and who last changed it
        // ("ID# ... MD# ..."), a return who took it back ("ID# 3 * ASIF"); an
        // in-door patient's pending bill is signed by the ward, not here.
        return BoundStatement(
            QStringLiteral("SELECT g.SalesID, g.SalesVNo, g.SalesDate, g.CustomerName, g.ProductID, g.ProductCode,"
                           " g.ProductTitle, g.Qty, g.UnitRate, g.TotalAmount, g.Expense, g.GrossAmount, g.SpecialDiscount,"
                           " g.CashReceived, CASE WHEN g.DocType = 'PENDING' AND g.OPD = 1 THEN CAST(? AS VARCHAR(156))"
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
            {warranty, warranty, QStringLiteral("\r\n"), warranty, QStringLiteral("\r\n"), partyTitle, salesID});
    case Query::PatientGroupedSlip:
        // Returned is what the patient still owes: the net less the cash taken.
        return BoundStatement(
            QStringLiteral("SELECT g.*, CAST(? AS VARCHAR(156)) AS Warranty FROM (SELECT ") + slipColumns("d.UnitRate") +
                QStringLiteral(", pr.GroupTitle, s.CashReceived AS Received,"
                               " s.GrossAmount - s.SpecialDiscount - s.CashReceived AS Returned") +
                QLatin1String(kSlipFrom) + slipGroup("d.UnitRate") +
                QStringLiteral(", pr.GroupTitle) g ORDER BY g.GroupTitle, g.ProductTitle"),
            {warranty, salesID});
    case Query::StockVoucher:
        // The stock voucher's twenty fields in the templates' order. Stock
        // moved within the shop names no party: the document's own name
        // stands in its place.
        return BoundStatement(
            QStringLiteral("SELECT si.SessionTitle, bu.BusinessUnitTitle, p.PartyCode,"
                           " COALESCE(NULLIF(s.CustomerName, ''), 'Net Stock Issue/Receive') AS PartyTitle,"
                           " e.EmployeeName, s.SalesVNo, s.SalesDate, s.BillDate, s.BillNo, s.Remarks, s.TotalAmount,"
                           " s.Expense, s.GrossAmount, s.CashReceived, s.SpecialDiscount, pr.ProductCode, pr.ProductTitle,"
                           " u.UnitTitle, d.Quantity, d.UnitRate") +
                QLatin1String(kHeader) + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) +
                QStringLiteral(" LEFT JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                               " LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID"
                               " LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
            {salesID});
    case Query::PurchaseInvoice:
        return purchaseInvoice(salesID, false);
    case Query::WeightPurchaseInvoice:
        return purchaseInvoice(salesID, true);
    case Query::PackLooseInvoice:
        // A purchase in packs reads as the sale boards do: its pieces at what
        // one came to, the packs and pieces bought by the product.
        return packCountInvoice(salesID, PackCountAt::ProductTitle, " + ", kPieceCharged, false);
    case Query::PacksPlusLoose:
        return packCountInvoice(salesID, PackCountAt::ProductTitle, " + ", kPieceCharged, true);
    case Query::PartyLedgerSlip:
        return partyLedgerSlip(salesID);
    case Query::PackWeightShortInvoice:
        return packCountInvoice(salesID, PackCountAt::UnitColumn, " + ", rate, false);
    case Query::ShortInvoice:
    case Query::WeightShortInvoice:
        // By weight the short invoice counts units, so its rate is that of one
        // unit (its kilograms at the rate of a kilogram): units times rate is
        // then the line's amount, as on the purchase invoice.
        return BoundStatement(
            QStringLiteral("SELECT COALESCE(s.ArmyNo, p.PartyCode) AS PartyCode, COALESCE(s.CustomerName, p.PartyTitle)"
                           " AS PartyTitle, s.SalesVNo, s.SalesDate, s.Remarks, d.ProductID, pr.ProductTitle, pr.UnitTitle,"
                           " d.Quantity, ") +
                (query == Query::WeightShortInvoice ? QStringLiteral("d.UnitRate * d.Weight AS UnitRate")
                                                    : QStringLiteral("d.UnitRate")) +
                QStringLiteral(", CAST(? AS VARCHAR(156)) AS Warranty FROM data_SalesInfo s"
                           " LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID"
                           " LEFT JOIN (data_SalesDetail d INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID)"
                           " ON d.SalesID = s.SalesID WHERE s.SalesID = ? ORDER BY d.SalesDetailID"),
            {warranty, salesID});
    }
    return {};
}

namespace {

// A print style box left empty takes the screen's default style.
QString chosenStyle(const Request &r)
{
    return r.style.trimmed().isEmpty() ? r.kind->defaultStyle(AppConfig::values()) : r.style;
}

} // namespace

ReportPtr report(const Request &r, QWidget *parent)
{
    const SettingsRecord &s = AppConfig::values();
    const QString styleText = chosenStyle(r);
    const Style style = styleFor(*r.kind, styleText);
    if (style.templateName.isEmpty()) {
        QString text = QStringLiteral("No Report is Defined For The Print Style ") + styleText + QStringLiteral("...");
        // With no style anywhere, say where one is chosen.
        if (styleText.isEmpty())
            text += QStringLiteral("\nChoose one in the \"Print Style :\" box, or set the \"%1\" in Utilities,"
                                   " Application Configuration.")
                        .arg(r.kind->printStyleSettingLabel);
        MessageService::instance().inform(parent, text, QStringLiteral("Preview Report"));
        return nullptr;
    }
    const BoundStatement q = statement(style.query, r.salesID, r.armyNo, r.partyTitle, style.chargedRate);
    QSqlQuery rows = DbConnection::require().exec(q.sql, q.params);
    auto table = ReportTable::fromQuery(rows);
    if (ReportRun::noData(table->rowCount(), parent)) return nullptr;
    Cls_Business::Method method = nullptr;
    for (const Cls_Business::ReportMethodEntry &m : Cls_Business::methods())
        if (QLatin1String(m.name) == style.templateName) method = m.method;
    if (!method) {
        MessageService::instance().critical(
            parent, QStringLiteral("The report %1 of the print style \"%2\" is missing from the report library.")
                        .arg(style.templateName, styleText));
        return nullptr;
    }
    ReportPtr rpt = ReportRun::create(method, parent);
    if (!rpt) return nullptr;
    rpt->setDataSource(table);
    rpt->discardSavedData();
    // A ledger is no bill: it carries the ledger's title, its opening and decimals plain.
    const bool ledger = style.query == Query::PartyLedgerSlip;
    rpt->setTitle(ledger ? QStringLiteral("Party Wise Detail Ledger Report") : r.kind->printTitle);
    QString company = s.ShowBUTitleAsCompanyName && !r.businessUnitTitle.isEmpty() ? r.businessUnitTitle : s.CompanyName;
    // A bill sent on to the organisation carries the company name only when asked.
    if (r.companyNameShown && !*r.companyNameShown) company.clear();
    rpt->setFormula(1, company);
    rpt->setFormula(2, QStringLiteral(" As On Date : ") + r.date.toString(QStringLiteral("dd-MMM-yyyy")));
    QString footer = s.LetterHeadFooter;
    if (!r.cashierName.trimmed().isEmpty()) footer += QStringLiteral(", ") + r.cashierName.trimmed();
    if (style.contactFooter && !r.companyNameShown.value_or(true)) footer = s.ContactName;
    rpt->setFormula(3, footer);
    if (style.zeroFormula4) rpt->setFormula(4, 0);
    if (ledger) rpt->setFormula(5, 0);
    if (r.kind->printsWithSetMargins) {
        // The pre-printed bill forms: the margins of the settings, where set, replace the template's.
        if (s.LabReportTopMargin > 0) rpt->setTopMargin(int(std::lround(s.LabReportTopMargin)));
        if (s.LabReportBotttomMargin > 0) rpt->setBottomMargin(int(std::lround(s.LabReportBotttomMargin)));
    }
    return rpt;
}

QString print(const Request &r, QWidget *parent)
{
    ReportPtr rpt = report(r, parent);
    if (!rpt) return {};
    if (!g_pdfFolder.isEmpty()) {
        QDir().mkpath(g_pdfFolder);
        const QString path = QDir(g_pdfFolder).filePath(
            QStringLiteral("%1-%2-%3.pdf").arg(r.kind->windowName, chosenStyle(r).remove(QLatin1Char('-'))).arg(r.salesID));
        QString error;
        if (!ReportRun::exportPdf(rpt, path, &error)) return {};
        return path;
    }
    if (r.printAtOnce)
        for (int copy = 0; copy < qMax(1, r.copies); ++copy) ReportRun::printOut(rpt, parent);
    else frm_ReportViewer::preview(rpt, parent, r.kind->previewZoom);
    return {};
}

void setPdfFolder(const QString &folder) { g_pdfFolder = folder; }

} // namespace DocumentPrinting
