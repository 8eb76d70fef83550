/*
 * Declares four report windows as data: the criteria each offers, its styles, and small functions
 * for title, default style and opening account. A style ties a Cls_Business method to the
 * statement function that reads its rows and to a function that lists its formula values. Each
 * declaration is filled by a lambda into a function-local static, so it is built on the first call
 * and the same object is returned by reference afterwards. No criteria exist at that moment, so
 * whatever depends on them is stored as a function that receives them later.
 */
#include "CashReports.h"

#include "CashReportStatements.h"

#include "shell/AppConfig.h"

namespace CashReports {

namespace S = CashReportStatements;

namespace {

// Serves as openingAccount for the three windows that report around cash; the account is read from
// the criteria at each call.
qint64 cashAccount(const ReportCriteria &c) { return c.cashAccount; }

// A style that names no formulas function gets ReportFormulas::standard. To pass one, the
// sub-reports and the caption start before it must be spelled out, hence the {}, {} in the calls
// below.
ReportStyle style(const QString &text, Cls_Business::Method method, ReportStatementFn statement,
                  QList<ReportSubreport> subreports = {}, const QString &captionStart = {},
                  ReportFormulasFn formulas = ReportFormulas::standard)
{
    return {text, method, std::move(statement), std::move(subreports), captionStart, std::move(formulas)};
}

// Daily vouchers A and B print the period's two dates, C and D a caption
// and the number 2.
QVariantList periodFormulas(const ReportContext &x)
{
    return {x.criteria.companyName, x.criteria.from, x.criteria.to, x.criteria.letterHeadFooter};
}

// Four values like periodFormulas, but the caption stands where the From date does and the footer
// comes third instead of last. The lists carry no names, so a style given the wrong one would get
// misplaced values with no difference in their count.
QVariantList captionFormulas(const ReportContext &x)
{
    return {x.criteria.companyName, x.caption, x.criteria.letterHeadFooter, QStringLiteral("2")};
}

} // namespace

const ReportWindowDeclaration &dayBook()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_DayBookReport");
        d.caption = QStringLiteral(" Cash Book Report");
        d.heading = QStringLiteral("Cash Book Report");
        // ChK_AllVouchers is the key cashBookLines tests: ticked, the cash lines of vouchers
        // outside the CP- and CR- series join the contra lines. The title below tests the same
        // key, so a new spelling has to be made in all three places.
        d.criteria = {ReportCriterion::session(), ReportCriterion::businessUnit(), ReportCriterion::dates(),
                      ReportCriterion::decimals(),
                      ReportCriterion::check(QStringLiteral("ChK_AllVouchers"), QStringLiteral("Include All Vouchers"))};
        const QString cashBookStart = QStringLiteral("Cash Book Report");
        // Each statement gives its amounts in the order its own style reads them. A receipt of 500
        // carries the 500 in Credit, which is the first amount in Style C's rows and the second in
        // Style D's, so exchanging the two statements would turn money in into money out. The
        // sub-reports of B and D differ in the same way.
        d.styles = {
            style(QStringLiteral("Style A"), &Cls_Business::rpt_TransactionBookReport, S::cashBook),
            style(QStringLiteral("Style B"), &Cls_Business::rpt_CashBookReport, S::cashBook,
                  {{QStringLiteral("Sub_Income.rpt"), S::cashBookIncome}, {QStringLiteral("Sub_Expense.rpt"), S::cashBookExpense}},
                  cashBookStart),
            style(QStringLiteral("Style C"), &Cls_Business::rpt_CashBookReportA, S::cashBookDocuments),
            style(QStringLiteral("Style D"), &Cls_Business::rpt_CashBookReportB, S::cashBookDocumentsByPayments,
                  {{QStringLiteral("Sub_Income.rpt"), S::cashBookDocumentIncome},
                   {QStringLiteral("Sub_Expense.rpt"), S::cashBookDocumentExpense}},
                  cashBookStart),
        };
        // Looked up at each call; a value copied here would stay as it was when the static was
        // built.
        d.defaultStyle = [] { return AppConfig::values().DefaultCashBookReportStyle; };
        d.title = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("ChK_AllVouchers")) ? QStringLiteral("Day Book Report") : QStringLiteral("Cash Book Report");
        };
        d.openingAccount = cashAccount;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &cashInHandLedger()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_AccountLedgerOverAllReport");
        d.caption = QStringLiteral("  Cash In Hand Account Ledger Report");
        d.heading = QStringLiteral("Cash In Hand Account Ledger Report");
        ReportCriterion decimals = ReportCriterion::decimals();
        decimals.label = QStringLiteral("Decimal");
        d.criteria = {ReportCriterion::session(), ReportCriterion::businessUnit(), ReportCriterion::dates(), decimals};
        d.styles = {style(QString(), &Cls_Business::rpt_AccountLedgerReportOverAll, S::cashInHandLedger, {}, {},
                          [](const ReportContext &x) -> QVariantList {
                              // The statement selects a constant 0 as Opening, so the fifth value
                              // is where the real opening enters this report.
                              return {x.criteria.companyName, x.criteria.from, x.criteria.to, x.criteria.letterHeadFooter,
                                      ReportFormulas::number(x.opening), QString::number(x.criteria.decimals)};
                          })};
        d.title = [](const ReportCriteria &) { return QStringLiteral("Cash In Hand Ledger"); };
        d.openingAccount = cashAccount;
        d.showIsDefault = false;
        return d;
    }();
    return d;
}

// Sets no opening account: its statements list the lines of whichever accounts the criteria leave
// in, and neither of its formula lists carries an opening.
const ReportWindowDeclaration &dailyVouchers()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_DailyVouchersReport");
        d.caption = QStringLiteral("  Daily Vouchers Report.");
        d.heading = QStringLiteral("Daily Vouchers Report");
        // The SectorID is matched against the parties' sector, which keeps only lines on those
        // parties' accounts; the other lines of the same voucher drop out.
        ReportCriterion sector = ReportCriterion::lookUp(
            QStringLiteral("dbc_Sector"), QStringLiteral("Sector :"),
            QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0 ORDER BY SectorTitle"));
        sector.clearsUnmatched = false;
        // The entries have no hyphen because the statement adds it: "CP" is compared with the
        // first three characters of the number as "CP-". Typed text is trimmed and put in capitals
        // first, and an empty one sets no condition.
        ReportCriterion series = ReportCriterion::typedChoice(
            QStringLiteral("Cbo_Type"), QStringLiteral("V.Type :"),
            {QStringLiteral("CP"), QStringLiteral("CR"), QStringLiteral("JV"), QStringLiteral("BP"), QStringLiteral("BR"),
             QStringLiteral("BJ"), QStringLiteral("PV"), QStringLiteral("PR"), QStringLiteral("SV"), QStringLiteral("SR"),
             QStringLiteral("SI"), QStringLiteral("SO")});
        series.row = 1;
        // The statement compares the Cbo_ReadOnly texts exactly: "A/c" takes lines with ReadOnly
        // 0, "Inv" those with 1, and "All" matches neither test and so filters nothing.
        d.criteria = {ReportCriterion::session(), ReportCriterion::businessUnit(), ReportCriterion::dates(),
                      ReportCriterion::choice(QStringLiteral("Cbo_ReadOnly"), QStringLiteral("Type :"),
                                              {QStringLiteral("All"), QStringLiteral("A/c"), QStringLiteral("Inv")}),
                      series, sector, ReportCriterion::account()};
        // With series CP or CR the documents statement leaves out the cash account's lines, so the
        // same criteria can list fewer lines in C and D: for CP-7, A shows RENT and CASH, C only
        // RENT.
        d.styles = {
            style(QStringLiteral("Style A"), &Cls_Business::rpt_DailyVouchersReports, S::dailyVoucherLines, {}, {}, periodFormulas),
            style(QStringLiteral("Style B"), &Cls_Business::rpt_DailyVoucherReport, S::dailyVoucherLines, {}, {}, periodFormulas),
            style(QStringLiteral("Style C"), &Cls_Business::rpt_DailyVoucherReport3, S::dailyVoucherDocuments, {}, {}, captionFormulas),
            style(QStringLiteral("Style D"), &Cls_Business::rpt_DailyVoucherReport4, S::dailyVoucherDocuments, {},
                  QStringLiteral("Party Transaction Ledger"), captionFormulas),
        };
        d.defaultStyle = [] { return QStringLiteral("Style C"); };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Daily Vouchers Report"); };
        d.focusOnActivation = QStringLiteral("dbc_AccountTitle");
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &dailyTransactions()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_DailyTransactionsReport");
        d.caption = QStringLiteral("  Daily Transactions Book Report.");
        d.heading = QStringLiteral("Daily Transactions Report");
        ReportCriterion decimals = ReportCriterion::decimals();
        decimals.label = QStringLiteral("Decimal");
        d.criteria = {ReportCriterion::session(), ReportCriterion::businessUnit(), ReportCriterion::dates(), decimals};
        // Shares its Cls_Business method with the day book's Style A, so dailyTransactions has to
        // keep the column order of cashBook.
        d.styles = {style(QString(), &Cls_Business::rpt_TransactionBookReport, S::dailyTransactions)};
        d.title = [](const ReportCriteria &) { return QStringLiteral("Daily Transactions Report"); };
        // The opening is that of cash, although both halves of the statement exclude the cash
        // account's own lines.
        d.openingAccount = cashAccount;
        d.refusesEmpty = true;
        return d;
    }();
    return d;
}

} // namespace CashReports
