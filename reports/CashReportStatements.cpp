#include "CashReportStatements.h"

#include "ReportConditions.h"

#include <QStringList>

namespace CashReportStatements {

namespace {

const QString kCashSeries = QStringLiteral("SUBSTR(w.VoucherNo, 1, 3) IN ('CP-', 'CR-')");
const QString kOtherSeries = QStringLiteral("SUBSTR(w.VoucherNo, 1, 3) NOT IN ('CP-', 'CR-')");

// The document that posted a cash voucher: one per voucher, however many
// documents name it, so no line is listed twice.
const QString kDocumentJoin = QStringLiteral(
    " LEFT JOIN (SELECT CashVoucherID, MIN(SalesID) AS SalesID FROM data_SalesInfo"
    " WHERE CashVoucherID IS NOT NULL GROUP BY CashVoucherID) dn ON dn.CashVoucherID = w.VoucherID"
    " LEFT JOIN data_SalesInfo s ON s.SalesID = dn.SalesID");
const QString kDocumentNo = QStringLiteral(
    "CASE s.Type WHEN 'PURCHASE' THEN 'PV-' WHEN 'PRETURN' THEN 'PR-' WHEN 'SALES' THEN 'SV-' ELSE 'SR-' END"
    " || CAST(s.SalesVNo AS VARCHAR(20))");

QString documentNo()
{
    return QStringLiteral("CASE WHEN s.SalesID IS NULL THEN NULL ELSE ") + kDocumentNo + QStringLiteral(" END");
}

void commonConditions(ReportConditions &w)
{
    w.session(QStringLiteral("w.SessionID")).businessUnit(QStringLiteral("w.BusinessUnitID")).dates(QStringLiteral("w.VoucherDate"));
}

enum class Side { All, Income, Expense };

struct CashBookShape
{
    bool documents = false;         // SalesVNo after Remarks
    Side side = Side::All;
    bool receiptsFirst = false;     // the amounts as Credit, Debit
    bool numberInVoucherNo = false; // "CR-4,SV-12"
};

BoundStatement cashBookLines(const ReportCriteria &c, const CashBookShape &shape)
{
    QStringList parts;
    QVariantList params;

    // The contra lines of the cash vouchers; with the documents, each with
    // the number of the document that posted it, if any.
    {
        ReportConditions w(c);
        if (shape.side == Side::Income) w.add(QStringLiteral("w.DrOrCr = 'Cr'"));
        if (shape.side == Side::Expense) w.add(QStringLiteral("w.DrOrCr = 'Dr'"));
        commonConditions(w);
        const QString voucherNo = shape.numberInVoucherNo
                                      ? QStringLiteral("CASE WHEN s.SalesID IS NULL THEN w.VoucherNo ELSE w.VoucherNo || ',' || ")
                                            + kDocumentNo + QStringLiteral(" END")
                                      : QStringLiteral("w.VoucherNo");
        parts << QStringLiteral("SELECT w.VoucherID, w.VoucherDate, ") + voucherNo
                     + QStringLiteral(" AS VoucherNo, w.AccountNo, w.AccountTitle, w.Debit, w.Credit, w.DrOrCr, w.Remarks")
                     + (shape.documents ? QStringLiteral(", ") + documentNo() + QStringLiteral(" AS SalesVNo") : QString())
                     + QStringLiteral(", w.VoucherDetailID")
                     + QStringLiteral(" FROM VW_Vouchers w") + (shape.documents ? kDocumentJoin : QString())
                     + QStringLiteral(" WHERE w.AccountNo <> ? AND ") + kCashSeries + w.andText();
        params << c.cashAccount << w.params();
    }
    // The cash lines of every other voucher, their sides exchanged.
    if (c.isTicked(QStringLiteral("ChK_AllVouchers"))) {
        ReportConditions w(c);
        if (shape.side == Side::Income) w.add(QStringLiteral("w.Debit <> 0"));
        if (shape.side == Side::Expense) w.add(QStringLiteral("w.Credit <> 0"));
        commonConditions(w);
        parts << QStringLiteral("SELECT w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.AccountTitle,"
                                " w.Credit, w.Debit, w.DrOrCr, w.Remarks")
                     + (shape.documents ? QStringLiteral(", NULL") : QString()) + QStringLiteral(", w.VoucherDetailID")
                     + QStringLiteral(" FROM VW_Vouchers w WHERE w.AccountNo = ? AND ") + kOtherSeries + w.andText();
        params << c.cashAccount << w.params();
    }
    const QString sql = QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, ")
                        + (shape.receiptsFirst ? QStringLiteral("Credit, Debit") : QStringLiteral("Debit, Credit"))
                        + QStringLiteral(", DrOrCr, Remarks") + (shape.documents ? QStringLiteral(", SalesVNo") : QString())
                        + QStringLiteral(" FROM (") + parts.join(QStringLiteral(" UNION ALL "))
                        + QStringLiteral(") t ORDER BY VoucherDate, VoucherID, AccountNo, VoucherDetailID");
    return {sql, params};
}

// The conditions of the daily vouchers shared by both statements.
void dailyVoucherConditions(ReportConditions &w, const ReportCriteria &c)
{
    const QString origin = c.text(QStringLiteral("Cbo_ReadOnly"));
    if (origin == QLatin1String("A/c")) w.add(QStringLiteral("w.ReadOnly = 0"));
    if (origin == QLatin1String("Inv")) w.add(QStringLiteral("w.ReadOnly = 1"));
    w.session(QStringLiteral("w.SessionID")).businessUnit(QStringLiteral("w.BusinessUnitID"));
    if (c.has(QStringLiteral("dbc_Sector")))
        w.add(QStringLiteral("w.AccountNo IN (SELECT p.AccountNo FROM gen_PartiesInfo p WHERE p.SectorID = ?)"),
              {c.value(QStringLiteral("dbc_Sector"))});
    // The series is the start of the number, compared as it is typed: a
    // typed "%" or "_" is a character, not a pattern.
    const QString series = c.text(QStringLiteral("Cbo_Type")).trimmed().toUpper();
    if (!series.isEmpty())
        w.add(QStringLiteral("UPPER(SUBSTR(w.VoucherNo, 1, %1)) = ?").arg(series.size() + 1), {series + QLatin1Char('-')});
    w.equalsValue(QStringLiteral("w.AccountNo"), QStringLiteral("dbc_AccountTitle"));
    w.dates(QStringLiteral("w.VoucherDate"));
}

const QString kLineColumns = QStringLiteral(
    "w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.AccountTitle, w.Debit, w.Credit, w.DrOrCr, w.Remarks");

// The cash book's lines come day by day, each line its own.
BoundStatement cashBookOf(const ReportCriteria &c, const CashBookShape &shape)
{
    return dayByDay(c, [shape](const ReportCriteria &part) { return cashBookLines(part, shape); });
}

} // namespace

BoundStatement cashBook(const ReportCriteria &c) { return cashBookOf(c, {}); }
// The receipts and payments lists print each figure under Debit: a receipt
// as the till took it in, a payment as the paid account took it. Style B's
// lists read their amounts Debit first, style D's Credit first: a receipt,
// the Credit of its contra line, comes first in B and second in D.
BoundStatement cashBookIncome(const ReportCriteria &c) { return cashBookOf(c, {false, Side::Income, true, false}); }
BoundStatement cashBookExpense(const ReportCriteria &c) { return cashBookOf(c, {false, Side::Expense, false, false}); }
BoundStatement cashBookDocuments(const ReportCriteria &c) { return cashBookOf(c, {true, Side::All, true, false}); }
BoundStatement cashBookDocumentsByPayments(const ReportCriteria &c) { return cashBookOf(c, {true, Side::All, false, false}); }
BoundStatement cashBookDocumentIncome(const ReportCriteria &c) { return cashBookOf(c, {true, Side::Income, false, true}); }
BoundStatement cashBookDocumentExpense(const ReportCriteria &c) { return cashBookOf(c, {true, Side::Expense, true, true}); }

namespace {

BoundStatement cashInHandLedgerOf(const ReportCriteria &c)
{
    ReportConditions contra(c), cash(c);
    commonConditions(contra);
    commonConditions(cash);
    QVariantList params{c.cashAccount};
    params << contra.params() << c.cashAccount << cash.params();
    return {QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, 0 AS Opening, Credit, Debit,"
                           " DrOrCr, Remarks FROM ("
                           "SELECT w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.AccountTitle, w.Debit, w.Credit,"
                           " w.DrOrCr, w.Remarks, w.VoucherDetailID FROM VW_Vouchers w WHERE w.AccountNo <> ? AND ")
                + kCashSeries + contra.andText()
                + QStringLiteral(" UNION ALL SELECT w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.AccountTitle,"
                                 " w.Credit, w.Debit, w.DrOrCr, w.Remarks, w.VoucherDetailID FROM VW_Vouchers w WHERE w.AccountNo = ? AND ")
                + kOtherSeries + cash.andText() + QStringLiteral(") t ORDER BY VoucherDate, VoucherID, AccountNo, VoucherDetailID"),
            params};
}

BoundStatement dailyVoucherLinesOf(const ReportCriteria &c)
{
    ReportConditions w(c);
    dailyVoucherConditions(w, c);
    return {QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM VW_Vouchers w") + w.whereText()
                + QStringLiteral(" ORDER BY w.VoucherDate, w.VoucherID, w.VoucherDetailID"),
            w.params()};
}

BoundStatement dailyVoucherDocumentsOf(const ReportCriteria &c)
{
    ReportConditions w(c);
    // A cash series shows each cash voucher by its other lines.
    const QString series = c.text(QStringLiteral("Cbo_Type")).trimmed().toUpper();
    if (series == QLatin1String("CP") || series == QLatin1String("CR")) w.add(QStringLiteral("w.AccountNo <> ?"), {c.cashAccount});
    dailyVoucherConditions(w, c);
    // Numbers of a series in their order as numbers: CP-9 before CP-10.
    return {QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(", ") + documentNo()
                + QStringLiteral(" AS SalesVNo FROM VW_Vouchers w") + kDocumentJoin + w.whereText()
                + QStringLiteral(" ORDER BY w.VoucherDate, SUBSTR(w.VoucherNo, 1, 3), LENGTH(w.VoucherNo), w.VoucherNo, w.VoucherID, w.VoucherDetailID"),
            w.params()};
}

BoundStatement dailyTransactionsOf(const ReportCriteria &c)
{
    ReportConditions contra(c), other(c);
    commonConditions(contra);
    commonConditions(other);
    QVariantList params{c.cashAccount};
    params << contra.params() << c.cashAccount << other.params();
    return {QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Debit, Credit, DrOrCr, Remarks"
                           " FROM (SELECT ") + kLineColumns
                + QStringLiteral(", w.VoucherDetailID FROM VW_Vouchers w WHERE w.AccountNo <> ? AND ") + kCashSeries + contra.andText()
                + QStringLiteral(" UNION ALL SELECT w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.AccountTitle,"
                                 " w.Credit, w.Debit, w.DrOrCr, w.Remarks, w.VoucherDetailID FROM VW_Vouchers w WHERE w.AccountNo <> ? AND ")
                + kOtherSeries + other.andText()
                + QStringLiteral(") TEMPTABLE ORDER BY VoucherDate, VoucherID, AccountNo, VoucherDetailID"),
            params};
}

} // namespace

// Each of them hands its lines over day by day, each line its own: the
// openings and the running balances are the report's.
BoundStatement cashInHandLedger(const ReportCriteria &c) { return dayByDay(c, cashInHandLedgerOf); }
BoundStatement dailyVoucherLines(const ReportCriteria &c) { return dayByDay(c, dailyVoucherLinesOf); }
BoundStatement dailyVoucherDocuments(const ReportCriteria &c) { return dayByDay(c, dailyVoucherDocumentsOf); }
BoundStatement dailyTransactions(const ReportCriteria &c) { return dayByDay(c, dailyTransactionsOf); }

} // namespace CashReportStatements
