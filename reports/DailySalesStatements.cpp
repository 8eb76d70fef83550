#include "DailySalesStatements.h"

#include "ReportConditions.h"

#include <QLocale>

namespace DailySalesStatements {

namespace {

// The window's conditions on the documents: session, unit, the dates.
ReportConditions &documentConditions(ReportConditions &w)
{
    return w.session(QStringLiteral("s.SessionID")).businessUnit(QStringLiteral("s.BusinessUnitID")).dates(QStringLiteral("s.SalesDate"));
}

// The invoices of the customer reference whose sales are priced at level "U".
void unitPricedOnly(const ReportCriteria &c, ReportConditions &w)
{
    if (c.isTicked(kPurchaseView)) w.add(QStringLiteral("s.ArmyNo = ?"), {c.unitPriceReference});
}

BoundStatement salesFromLines(const ReportCriteria &c)
{
    // A chosen unit lists its sales by category in the group's place.
    const QString title = c.businessUnitID ? QStringLiteral("pi.CategoryTitle") : QStringLiteral("pi.GroupTitle");
    ReportConditions w(c);
    w.add(QStringLiteral("s.Type IN ('SALES')"));
    if (c.isTicked(kPurchaseView)) w.add(QStringLiteral("d.RateChoice = 'U'"));
    documentConditions(w);
    // A line without a discount rate counts with its stored amount, and one
    // without a cost rate at no cost: neither leaves the sale out of a total.
    return {QStringLiteral("SELECT ") + title
                + QStringLiteral(" AS GroupTitle,"
                                 " CASE WHEN COALESCE(d.DiscRate, 0) = 0 THEN SUM(COALESCE(d.Amount, 0))"
                                 " ELSE SUM(COALESCE(d.Quantity, 0)) * d.DiscRate END AS SaleAmount,"
                                 " SUM(COALESCE(d.Quantity, 0)) * COALESCE(d.CostRate, 0) AS PurchaseAmount"
                                 " FROM data_SalesDetail d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                                 " INNER JOIN vw_ProductsInfo pi ON pi.ProductID = d.ProductID")
                + w.whereText() + QStringLiteral(" GROUP BY ") + title + QStringLiteral(", d.DiscRate, d.CostRate ORDER BY ") + title
                + QStringLiteral(", d.DiscRate, d.CostRate"),
            w.params()};
}

// The summary the daily closing keeps: group 1 and all the others together.
BoundStatement salesFromSummary(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.dates(QStringLiteral("ds.ProfitDate"));
    return {QStringLiteral("SELECT g.GroupTitle, SUM(COALESCE(ds.Sale, 0)) AS SaleAmount, SUM(COALESCE(ds.Purchase, 0)) AS PurchaseAmount"
                           " FROM data_DailySaleSummary ds INNER JOIN gen_GroupInfo g ON g.GroupID = ds.GroupID")
                + w.whereText() + QStringLiteral(" GROUP BY g.GroupTitle ORDER BY g.GroupTitle"),
            w.params()};
}

// Every row on one account key and one month key of the comparison
// template, under the month name "Sales Discount".
QString discountHead(const QString &title)
{
    return QStringLiteral("SELECT 786 AS AccountNo, ") + title + QStringLiteral(" AS AccountTitle, 2011 AS MonthNo,"
                                                                                " 'Sales Discount' AS MonthName, ");
}

// A day as the reports write dates ("09-Mar-2026"), worked out of its ISO
// text, which both databases give (the connection asks PostgreSQL for ISO
// dates): the template takes the day as the title of a line, a text, and
// would print SQLite's stored text as it stands.
QString dayText(const QString &date)
{
    const QString iso = QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(date);
    QString month = QStringLiteral("CASE SUBSTR(%1, 6, 2)").arg(iso);
    for (int m = 1; m <= 12; ++m)
        month += QStringLiteral(" WHEN '%1' THEN '%2'").arg(m, 2, 10, QLatin1Char('0')).arg(QLocale::c().monthName(m, QLocale::ShortFormat));
    month += QStringLiteral(" END");
    return QStringLiteral("SUBSTR(%1, 9, 2) || '-' || %2 || '-' || SUBSTR(%1, 1, 4)").arg(iso, month);
}

} // namespace

BoundStatement salesByGroup(const ReportCriteria &c) { return c.salesFromDocumentLines ? salesFromLines(c) : salesFromSummary(c); }

BoundStatement discountByDay(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("s.Type IN ('SALES')"));
    unitPricedOnly(c, w);
    documentConditions(w);
    return {discountHead(dayText(QStringLiteral("s.SalesDate")))
                + QStringLiteral("SUM(COALESCE(s.SpecialDiscount, 0)) AS Amount FROM data_SalesInfo s") + w.whereText()
                + QStringLiteral(" GROUP BY s.SalesDate HAVING SUM(COALESCE(s.SpecialDiscount, 0)) > 0 ORDER BY s.SalesDate"),
            w.params()};
}

BoundStatement discountByInvoice(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("s.Type IN ('SALES')"));
    w.add(QStringLiteral("COALESCE(s.SpecialDiscount, 0) > 0"));
    unitPricedOnly(c, w);
    documentConditions(w);
    return {discountHead(QStringLiteral("CASE WHEN s.CustomerName IS NULL THEN NULL"
                                        " ELSE COALESCE(s.ArmyNo, '') || ' - ' || s.CustomerName END"))
                + QStringLiteral("COALESCE(s.SpecialDiscount, 0) AS Amount FROM data_SalesInfo s") + w.whereText()
                + QStringLiteral(" ORDER BY s.SalesDate, s.SalesID"),
            w.params()};
}

BoundStatement dailyCash(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.session(QStringLiteral("w.SessionID")).businessUnit(QStringLiteral("w.BusinessUnitID")).dates(QStringLiteral("w.VoucherDate"));
    // One pass over the cash vouchers' lines of the range: each line falls in
    // at most one of the four columns by its account and its series.
    const QString cr = QStringLiteral("w.VoucherNo LIKE 'CR-%'");
    const QString cp = QStringLiteral("w.VoucherNo LIKE 'CP-%'");
    const QString party = QStringLiteral("w.AccountNo IN (SELECT p.AccountNo FROM vw_PartiesInfo p WHERE p.AccountNo IS NOT NULL)");
    const auto column = [](const QString &when, const char *side, const char *name) {
        return QStringLiteral("SUM(CASE WHEN ") + when + QStringLiteral(" THEN COALESCE(w.") + QLatin1String(side)
               + QStringLiteral(", 0) ELSE 0 END) AS ") + QLatin1String(name);
    };
    const QString received = QStringLiteral("w.AccountNo = %1 AND ").arg(kCashReceivedAccount) + cr;
    const QString adm = QStringLiteral("w.AccountNo = %1 AND ").arg(kADMBillAccount) + cp;
    const QString pm = QStringLiteral("w.AccountNo = %1 AND ").arg(kPMPurchaseAccount) + cp;
    const QString paid = party + QStringLiteral(" AND ") + cp;
    ReportConditions lines = w;
    lines.add(QStringLiteral("(") + received + QStringLiteral(" OR ") + adm + QStringLiteral(" OR ") + pm + QStringLiteral(" OR (")
              + paid + QStringLiteral("))"));
    return {QStringLiteral("SELECT w.VoucherDate, ") + column(received, "Credit", "CashReceived") + QStringLiteral(", ")
                + column(adm, "Debit", "ADMBill") + QStringLiteral(", ") + column(pm, "Debit", "PMPurchase") + QStringLiteral(", ")
                + column(paid, "Debit", "PaidBills") + QStringLiteral(" FROM VW_Vouchers w") + lines.whereText()
                + QStringLiteral(" GROUP BY w.VoucherDate ORDER BY w.VoucherDate"),
            lines.params()};
}

} // namespace DailySalesStatements
