/*
 * Builds the declarations from which the report criteria form makes its ledger windows: what to
 * ask, which layout prints each style, which statement reads its rows and which values go to the
 * layout's formulas. No query runs here; the declarations hold list texts, statement functions and
 * lambdas that are called later with the user's choices. Each declaration is made on the first
 * call of its function and then shared by const reference. The keys from LedgerStatements tie the
 * two sides together: a check box or list is named by the key under which the statement looks up
 * its value. Some layouts serve several windows or styles, so their statements must deliver the
 * same fields.
 */
#include "LedgerReports.h"

#include "AccountStatementQuery.h"
#include "LedgerStatements.h"

#include "shell/AppConfig.h"

namespace LedgerReports {

namespace S = LedgerStatements;

namespace {

// Session, unit (named "Business Unit : " in the caption), the period, the
// opening check box and the decimals: what every ledger statement asks.
QList<ReportCriterion> statementCriteria()
{
    ReportCriterion unit = ReportCriterion::businessUnit();
    unit.captionLabel = QStringLiteral("Business Unit : ");
    ReportCriterion opening = ReportCriterion::check(QLatin1String(S::kWithOpening), QStringLiteral("Include Opening Balance"));
    opening.row = 1;
    // The order matters to the callers: trialBalance() inserts its boxes by position, counting
    // session 0, unit 1, dates 2, opening 3 and decimals 4. A criterion added or moved here shifts
    // those positions, and that of the group in subsidiaryTrialBalance().
    return {ReportCriterion::session(), unit, ReportCriterion::dates(), opening, ReportCriterion::decimals()};
}

// Passes the state of the opening tick on to the caption's note, so the note follows what the
// columns include. The balance sheet and the profit and loss use it; the trial balances pass a
// fixed true instead.
QString openingNote(const ReportCriteria &c)
{
    return AccountStatementQuery::captionNote(c, c.isTicked(QLatin1String(S::kWithOpening)));
}

// 1 company, 2 caption, 3 footer, 4 the decimal places.
QVariantList withDecimals(const ReportContext &x)
{
    // The layout receives these by position, so the order is part of its contract. The decimal
    // places go as text, not as a number.
    return {x.criteria.companyName, x.caption, x.criteria.letterHeadFooter, QString::number(x.criteria.decimals)};
}

// The same first three values in the same order, for styles whose layout is given no decimal
// places.
QVariantList withoutDecimals(const ReportContext &x)
{
    return {x.criteria.companyName, x.caption, x.criteria.letterHeadFooter};
}

} // namespace

const ReportWindowDeclaration &trialBalance()
{
    // The lambda runs once, on the first call, and C++ guarantees that even when two threads
    // arrive together. The object then lives until the program ends, so a caller may keep the
    // reference. The inner d is a separate object that can still be changed; the outer one is
    // const, so a variant has to start from a copy.
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_TrialBalanceReport");
        d.caption = QStringLiteral("Trial Balance Report");
        d.heading = QStringLiteral("Trial Balance Report");
        d.criteria = statementCriteria();
        ReportCriterion showAll = ReportCriterion::check(QLatin1String(S::kShowAll), QStringLiteral("Show All Accounts"));
        showAll.row = 1;
        ReportCriterion byTitle = ReportCriterion::check(QLatin1String(S::kOrderByTitle), QStringLiteral("ORDER BY TITLE"));
        byTitle.row = 1;
        // Goes in before the decimals, which move from 4 to 5; the next insert at 5 moves them on
        // to 6. The result is session, unit, dates, opening, all accounts, order by title,
        // decimals. Swapping the two inserts would change the order of the boxes.
        d.criteria.insert(4, showAll);
        d.criteria.insert(5, byTitle);
        // The style has no name, as the window offers just one. The statement reads the two ticks
        // added above: without "Show All Accounts" it keeps only the non-zero accounts, and
        // without the title tick it orders by account number.
        d.styles = {reportStyle(QString(), &Cls_Business::rpt_TrialBalanceReport2, S::TrialBalanceQuery, withDecimals)};
        d.title = [](const ReportCriteria &) { return QStringLiteral("Trial Balance Report"); };
        d.fromFirstDailyDate = true;
        // The non-zero filter counts the opening also when its column is off.
        d.captionNote = [](const ReportCriteria &c) { return AccountStatementQuery::captionNote(c, true); };
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &balanceSheet()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_BalanceSheetReport");
        d.caption = QStringLiteral(" BALANCE SHEET REPORT");
        d.heading = QStringLiteral("Balance Sheet Report");
        d.criteria = statementCriteria();
        // Style A's main statement lists the accounts with noughts for figures; the amounts come
        // from the three sub-reports, each found by its file name and given its own statement.
        // Style F does it in one statement, which adds the period's revenues and expenses together
        // as a single equity line for the current result.
        d.styles = {
            reportStyle(QStringLiteral("Style A"), &Cls_Business::rpt_BalanceSheetReport5, S::BuildChartQuery, withDecimals,
                  {{QStringLiteral("rpt_ProfitLoss.rpt"), S::BuildIncomeByUnitQuery},
                   {QStringLiteral("rpt_Assests.rpt"), S::BuildAssetsQuery},
                   {QStringLiteral("rpt_Liabilities.rpt"), S::BuildLiabilitiesQuery}}),
            reportStyle(QStringLiteral("Style F"), &Cls_Business::rpt_BalanceSheetReport6, S::BuildPositionQuery, withoutDecimals),
        };
        // A function rather than a value: the declaration is built once, so a setting read while
        // building it would stay as it was at that moment.
        d.defaultStyle = [] { return AppConfig::values().DefaultBalanceSheetReportStyle; };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Balance Sheet"); };
        d.fromFirstDailyDate = true;
        d.refusesEmpty = true;
        d.captionNote = openingNote;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &profitLoss()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_ProfitLossReport");
        d.caption = QStringLiteral("Profit And Loss Report");
        d.heading = QStringLiteral("Profit And Loss Report");
        d.criteria = statementCriteria();
        // Both styles read the revenue and expense accounts with their parents. They differ in
        // order, by type and parent for A and by parent for F, and in where the account type
        // stands among the columns, so a statement can't be swapped between the layouts.
        d.styles = {
            reportStyle(QStringLiteral("Style A"), &Cls_Business::rpt_ProfitAndLossReport2, S::BuildProfitLossQueryA, withDecimals),
            reportStyle(QStringLiteral("Style F"), &Cls_Business::rpt_ProfitAndLossReport3, S::BuildProfitLossQueryF, withoutDecimals),
        };
        d.defaultStyle = [] { return AppConfig::values().DefaultIncomeReportStyle; };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Profit And Loss Report"); };
        d.fromFirstDailyDate = true;
        d.refusesEmpty = true;
        d.captionNote = openingNote;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &subsidiaryTrialBalance()
{
    static const ReportWindowDeclaration d = [] {
        // Starts from a copy, so what isn't set again below, such as the title, the caption note
        // and the first daily date, follows any change made in trialBalance(). The shared original
        // stays untouched.
        ReportWindowDeclaration d = trialBalance();
        d.windowName = QStringLiteral("frm_rpt_SubSidiarySheetReport");
        d.caption = QStringLiteral(" Trial Balance Selected");
        d.heading = QStringLiteral("Trial Balance Selected");
        // Always by title: no order box.
        d.criteria.removeIf([](const ReportCriterion &k) { return k.name == QLatin1String(S::kOrderByTitle); });
        // The group's boxes take the room of the second row: the tick for all
        // accounts stands in the first.
        for (ReportCriterion &k : d.criteria) {
            if (k.kind == ReportCriterion::Decimals) k.label = QStringLiteral("Decimal");
            if (k.name == QLatin1String(S::kShowAll)) k.row = 0;
        }
        // The group: a General account below the top level, the first by
        // title chosen, its number in txt_AccountNo beside it. Typing a number
        // chooses that group; a Detail, top-level or discontinued account is
        // not in the list and chooses none.
        ReportCriterion group = ReportCriterion::account();
        group.listSql = QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0 AND AccountNature = 'General'"
                                       " AND ParentAccount <> 0 ORDER BY AccountTitle");
        group.captionLabel = QStringLiteral("Group : ");
        group.choosesFirst = true;
        group.picksAccount = false;
        // Puts the group after session and unit and before the dates. Both positions ahead of it
        // are unaffected by the removal of the order box, which stood further back.
        d.criteria.insert(2, group);
        d.styles = {reportStyle(QString(), &Cls_Business::rpt_TrialBalanceReport2, S::subsidiaryTrialBalance, withDecimals)};
        // The statement reads the group under this same key. Without a value it would look for
        // parent -1 and list nothing.
        d.required = QLatin1String(S::kGroupAccount);
        d.requiredMessage = QStringLiteral("Pleases Select A Valid Account Title To View its Transactions.");
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &monthlyComparison()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_AccountComparissionReport");
        d.caption = QStringLiteral(" Account Wise Monthly Comparission Report");
        d.heading = QStringLiteral("Account Wise Monthly Comparission Report");
        ReportCriterion unit = ReportCriterion::businessUnit();
        unit.captionLabel = QStringLiteral("Business Unit : ");
        // The group has a key of its own because this window also has an account criterion; the
        // statements read the two separately.
        ReportCriterion group = ReportCriterion::lookUp(
            QLatin1String(S::kComparisonGroup), QStringLiteral("Group :"),
            QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE AccountNature = 'General' AND ParentAccount <> 0"
                           " AND Discontinue = 0 ORDER BY AccountTitle"));
        group.captionLabel = QStringLiteral("Group : ");
        group.choosesFirst = true;
        // The accounts of the group chosen (every Detail account in use while
        // none is), listed again, with no account chosen, when the group changes.
        ReportCriterion account = ReportCriterion::account();
        account.captionLabel = QStringLiteral("A/c # : ");
        account.listStatement = S::comparisonAccounts;
        account.narrowedBy = {QLatin1String(S::kComparisonGroup)};
        d.criteria = {ReportCriterion::session(), unit, ReportCriterion::dates(), group, account};
        // Shortens the four styles below, which all take the three values without decimals.
        auto grid = [](const QString &text, Cls_Business::Method method, ReportStatementFn statement) {
            return reportStyle(text, method, std::move(statement), withoutDecimals);
        };
        // The style letters don't follow the layout names: B and D share one layout, so their
        // statements must agree in their fields. For a day with debits of 500 and credits of 200,
        // A gives one row of 300 and B two rows, 500 and -200. C lays out the months from From to
        // To, while D takes January to December of From's year: 15-Mar-2025 to 30-Apr-2025 still
        // gives all of 2025.
        d.styles = {
            grid(QStringLiteral("Style A"), &Cls_Business::rpt_AccountWiseComparisonReport, S::comparisonByDate),
            grid(QStringLiteral("Style B"), &Cls_Business::rpt_AccountWiseComparisonReportB, S::comparisonByDateAndSide),
            grid(QStringLiteral("Style C"), &Cls_Business::rpt_AccountWiseComparisonReportA, S::comparisonGrid),
            grid(QStringLiteral("Style D"), &Cls_Business::rpt_AccountWiseComparisonReportB, S::comparisonYearGrid),
        };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Account Wise Monthly Comparison Report"); };
        d.fromFirstDailyDate = true;
        // Only the group is required. With no account chosen, the report covers the group's Detail
        // accounts.
        d.required = QLatin1String(S::kComparisonGroup);
        d.requiredMessage = QStringLiteral("Pleases Select A Valid Parent Account Title To View its Transactions.");
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &accountLedger()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_AccountLedgerReport");
        d.caption = QStringLiteral(" Account Ledger Report");
        d.heading = QStringLiteral("Account Ledger Report");
        ReportCriterion decimals = ReportCriterion::decimals();
        decimals.label = QStringLiteral("Decimal");
        d.criteria = {ReportCriterion::account(), ReportCriterion::session(), ReportCriterion::businessUnit(), ReportCriterion::dates(),
                      decimals};
        // This layout has its own order of values: the footer comes second, the opening third and
        // the caption fourth, so withDecimals can't stand in for it. The opening is passed in
        // because the running balance is worked out by the report, not by the statement.
        d.styles = {reportStyle(QString(), &Cls_Business::rpt_AccountLedgerReport, S::accountLedger, [](const ReportContext &x) -> QVariantList {
            return {x.criteria.companyName, x.criteria.letterHeadFooter, ReportFormulas::number(x.opening), x.caption,
                    QString::number(x.criteria.decimals)};
        })};
        d.title = [](const ReportCriteria &) { return QStringLiteral("Account Ledger Report"); };
        // Reads the same key as the statement and the caption, so that the opening belongs to the
        // account whose lines are printed.
        d.openingAccount = [](const ReportCriteria &c) { return c.value(QLatin1String(S::kLedgerAccount)).toLongLong(); };
        // The account and the period; the session and the unit are never named.
        d.captionText = [](const ReportCriteria &c) {
            const QString account = QStringLiteral("Account Title : ") + QString::number(c.value(QLatin1String(S::kLedgerAccount)).toLongLong())
                                    + QStringLiteral(" - ")
                                    + c.shown.value(QLatin1String(S::kLedgerAccount));
            // Equal dates give the one-day form. Account 1205 titled Cash, on 5 March 2026 alone,
            // reads "Account Title : 1205 - Cash,  As on Date :05-Mar-2026"; the second space
            // comes from the text here, after the comma and space added below.
            const QString period = c.from == c.to ? QStringLiteral(" As on Date :") + c.from.toString(QStringLiteral("dd-MMM-yyyy"))
                                                  : QStringLiteral(" From :") + c.from.toString(QStringLiteral("dd-MMM-yyyy"))
                                                        + QStringLiteral(" To ") + c.to.toString(QStringLiteral("dd-MMM-yyyy"));
            return account + QStringLiteral(", ") + period;
        };
        d.fromFirstDailyDate = true;
        d.focusOnActivation = QLatin1String(S::kLedgerAccount);
        d.required = QLatin1String(S::kLedgerAccount);
        d.requiredMessage = QStringLiteral("Pleases Select A Valid Account Title To View its Transactions.");
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &vouchersSummary()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_DailySummaryReport");
        d.caption = QStringLiteral(" Vouchers Summary Report");
        d.heading = QStringLiteral("Vouchers Summary Report");
        ReportCriterion unit = ReportCriterion::businessUnit();
        unit.captionLabel = QStringLiteral("Business Unit : ");
        d.criteria = {ReportCriterion::session(), unit, ReportCriterion::dates(), ReportCriterion::decimals()};
        // Borrows the trial balance's layout: the statement returns each kind of voucher as if it
        // were an account, with a number, a title, an opening of 0 and its total on the debit or
        // credit side. That is also why no opening box is asked for.
        d.styles = {reportStyle(QString(), &Cls_Business::rpt_TrialBalanceReport2, S::voucherKindTotals, withDecimals)};
        d.title = [](const ReportCriteria &c) {
            return c.from == c.to ? QStringLiteral("Daily Vouchers Summary Report") : QStringLiteral("Vouchers Summary Report");
        };
        d.fromFirstDailyDate = true;
        d.toKeepsItsDate = true;
        return d;
    }();
    return d;
}

} // namespace LedgerReports
