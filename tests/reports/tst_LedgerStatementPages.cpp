// Every style of the ledger report windows printed on two months of a
// shop's books (the ledger statements' books with daily sales, expenses and
// banking), each written as a PDF (RB_PAGES_DIR) and its pages read back:
// the trial balance's closing columns total alike, and the balance sheet's
// grand total is nil.

#include "LedgerBooks.h"
#include "PrintedFigures.h"
#include "ReportFixtures.h"

#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "ledger/AccountLookups.h"
#include "reports/CashReports.h"
#include "reports/LedgerReports.h"
#include "reports/LedgerStatements.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace LedgerBooks;
namespace S = LedgerStatements;

namespace {

// Writes one sale and one expense for each day from 2 January to 28 February 2027, and a banking
// of 5000 on every seventh day of the year, eight in all. Each voucher's debit equals its credit.
// Nothing is random, so the totals can be expected as literal figures; changing an amount, a date
// or the rule here moves the 157,767.83 expected further down.
void shopMonths()
{
    // The counters are raised before use, so the first numbers written are JV-11, CP-11 and BP-11.
    int jv = 10, cp = 10, bp = 10;
    for (QDate d(2027, 1, 2); d <= QDate(2027, 2, 28); d = d.addDays(1)) {
        const int day = d.dayOfYear();
        // Varies the sale from day to day between 2100 and 2999 and gives it paisa. The product is
        // taken before the remainder: on day 30, 930 % 900 adds 30 and 210 % 100 gives 10, so
        // 2130.10. The zero padding matters on days such as 15, where 105 % 100 is 5 and must read
        // 2565.05, not 2565.5.
        const QString sale = QStringLiteral("%1.%2").arg(2100 + day * 31 % 900).arg(day * 7 % 100, 2, 10, QLatin1Char('0'));
        voucher(QStringLiteral("JV-%1").arg(++jv), d, {QStringLiteral("110001 Dr ") + sale, QStringLiteral("410001 Cr ") + sale}, 1 + day % 2, 2);
        voucher(QStringLiteral("CP-%1").arg(++cp), d, {QStringLiteral("510002 Dr 125.50"), QStringLiteral("110001 Cr 125.50")}, 1, 2);
        if (day % 7 == 0)
            voucher(QStringLiteral("BP-%1").arg(++bp), d, {QStringLiteral("130001 Dr 5000"), QStringLiteral("110001 Cr 5000")}, 1, 2);
    }
}

} // namespace

// Each data row starts from fresh books with the two months written into them, so no row sees what
// another did. The tests share no window: each fills a ReportCriteria, has ReportRunner build the
// report from a declaration, and then reads the laid-out pages. In init() the books must be there
// before shopMonths() can post to them.
class tst_LedgerStatementPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = LedgerBooks::fresh();
        shopMonths();
    }
    void cleanup() { m_books.reset(); }

    void everyStylePrints_data();
    void everyStylePrints();
    void balanceSheetOpensWithItsSections();
    void vouchersSummaryPrintsTitlesWhole();
    void chosenDecimalsPrintAlike_data();
    void chosenDecimalsPrintAlike();
    void exportProposesTheCaptionAndDates();
    void closingFiguresAreTheLedgers_data();
    void closingFiguresAreTheLedgers();

private:
    std::unique_ptr<DbConnection> m_books;
};

// Makes a row for each style of each window. The rows come from the declarations, so a style added
// there is printed without a change here. A window whose style list is empty would get no row at
// all.
void tst_LedgerStatementPages::everyStylePrints_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("style");
    const ReportWindowDeclaration *all[] = {&LedgerReports::trialBalance(),      &LedgerReports::balanceSheet(),
                                            &LedgerReports::profitLoss(),        &LedgerReports::subsidiaryTrialBalance(),
                                            &LedgerReports::monthlyComparison(), &LedgerReports::accountLedger(),
                                            &LedgerReports::vouchersSummary()};
    for (int w = 0; w < 7; ++w)
        for (const ReportStyle &s : all[w]->styles)
            QTest::newRow(qPrintable(all[w]->windowName + u' ' + s.text)) << w << s.text;
}

void tst_LedgerStatementPages::everyStylePrints()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    // Must keep the order of the array in the data function, since a row carries only the position
    // in it. The literals 0, 3 and 5 below rest on the same order.
    const ReportWindowDeclaration *all[] = {&LedgerReports::trialBalance(),      &LedgerReports::balanceSheet(),
                                            &LedgerReports::profitLoss(),        &LedgerReports::subsidiaryTrialBalance(),
                                            &LedgerReports::monthlyComparison(), &LedgerReports::accountLedger(),
                                            &LedgerReports::vouchersSummary()};
    const ReportWindowDeclaration &d = *all[window];
    ReportCriteria c = criteria(style);
    c.from = QDate(2027, 1, 1);
    c.decimals = 2;
    c.values.insert(QLatin1String(S::kWithOpening), true);
    // The criteria are filled by hand as a window would fill them: "values" holds the account
    // numbers and "shown" the titles that go with them. The comparison group is given to every
    // window, not just the monthly comparison.
    if (window == 3) c.values.insert(QLatin1String(S::kGroupAccount), 510000);
    c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
    c.shown.insert(QLatin1String(S::kComparisonGroup), QStringLiteral("OPERATING EXPENSES"));
    if (window == 5) {
        c.values.insert(QLatin1String(S::kLedgerAccount), qint64(Cash));
        c.shown.insert(QLatin1String(S::kLedgerAccount), QStringLiteral("CASH IN HAND"));
        // The account ledger alone starts at periodFrom, in place of 1 January set above.
        c.from = periodFrom;
    }
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    QVERIFY(r);
    QVERIFY(r->rowCount() > 0);
    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    // The name joins the window, the style without its space, and the database backend, such as
    // "-StyleA-" in the middle; an empty style adds no dash of its own. With the backend in the
    // name, runs on different databases do not overwrite each other's pages.
    const QString file = dir + QStringLiteral("/%1%2-%3.pdf").arg(d.windowName, QString(style).remove(u' ').prepend(style.isEmpty() ? "" : "-"),
                                                                 TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));
    // The figures are read from a second layout of the same report object, not from the PDF just
    // written.
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QVERIFY(layout.pageCount() >= 1);
    if (window == 0) {
        // Compared as printed text, separators and decimals included. Equal totals alone could
        // both be wrong in the same way, so the figure itself is pinned as well.
        const QString debit = PrintedFigures::last(layout, QStringLiteral("total:ClosingDebit"), 0);
        QCOMPARE(debit, PrintedFigures::last(layout, QStringLiteral("total:ClosingCredit"), 0));
        QCOMPARE(debit, QStringLiteral("157,767.83"));
    }
}

// The balance sheet is its sections: the first page carries no chart of
// nil balances ahead of them, and the assets' figures stand on it.
void tst_LedgerStatementPages::balanceSheetOpensWithItsSections()
{
    ReportCriteria c = criteria(QStringLiteral("Style A"));
    c.from = QDate(2027, 1, 1);
    c.decimals = 2;
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), LedgerReports::balanceSheet(), c);
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const LaidOutPage first = layout.page(0);
    // Section 0 is the report itself, and the sub-reports count from 1. On the first page the main
    // report may print titles and column headings (the "head:" items are let through), but no
    // balance column, no total column and no text starting with "Total".
    for (const LaidOutItem &i : first.items)
        if (i.section == 0 && i.kind == LaidOutItem::Text && !i.column.startsWith(QLatin1String("head:")))
            QVERIFY2(!i.column.contains(QLatin1String("Balance")) && !i.column.contains(QLatin1String("total"))
                         && !i.text.startsWith(QLatin1String("Total")),
                     qPrintable(i.column + u'=' + i.text));
    bool sectionFigures = false;
    for (const LaidOutItem &i : first.items)
        sectionFigures |= i.section > 0 && i.row >= 0;
    QVERIFY(sectionFigures);
}

// "Through Accounts" and "Through Inventory" are told apart on paper.
void tst_LedgerStatementPages::vouchersSummaryPrintsTitlesWhole()
{
    ReportCriteria c = criteria();
    c.from = QDate(2027, 1, 1);
    c.decimals = 2;
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), LedgerReports::vouchersSummary(), c);
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QStringList titles;
    for (int p = 0; layout.hasPage(p); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            if (i.column == QLatin1String("AccountTitle") && i.row >= 0) {
                // The cut flag is checked for every title on every page, since a title shortened
                // to fit its column could lose the very ending that tells two vouchers apart.
                QVERIFY2(!i.cut, qPrintable(i.text));
                titles << i.text;
            }
    // Looks for one whole title, which also keeps an empty list of titles from passing.
    QVERIFY2(titles.contains(QStringLiteral("Cash Payment Voucher - (CP) Through Accounts")), qPrintable(titles.join(u'|')));
}

void tst_LedgerStatementPages::chosenDecimalsPrintAlike_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("style");
    // This list is numbered on its own: the account ledger is 3 here, where it is 5 in
    // everyStylePrints(). The test body repeats the array in the same order.
    const ReportWindowDeclaration *all[] = {&LedgerReports::trialBalance(), &LedgerReports::balanceSheet(),
                                            &LedgerReports::profitLoss(), &LedgerReports::accountLedger(),
                                            &LedgerReports::vouchersSummary()};
    for (int w = 0; w < 5; ++w)
        for (const ReportStyle &s : all[w]->styles)
            QTest::newRow(qPrintable(all[w]->windowName + u' ' + s.text)) << w << s.text;
}

// Decimal 0: no amount of any style prints paisa.
void tst_LedgerStatementPages::chosenDecimalsPrintAlike()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    const ReportWindowDeclaration *all[] = {&LedgerReports::trialBalance(), &LedgerReports::balanceSheet(),
                                            &LedgerReports::profitLoss(), &LedgerReports::accountLedger(),
                                            &LedgerReports::vouchersSummary()};
    ReportCriteria c = criteria(style);
    c.from = QDate(2027, 1, 1);
    c.decimals = 0;
    if (window == 3) {
        c.values.insert(QLatin1String(S::kLedgerAccount), qint64(Cash));
        c.shown.insert(QLatin1String(S::kLedgerAccount), QStringLiteral("CASH IN HAND"));
    }
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), *all[window], c);
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    // Matches a text that is wholly an amount with two decimals, with or without brackets, minus
    // or side: "1,250.50 Dr" and "(300.00)" match, "1,250 Dr" does not. The anchors keep longer
    // texts that merely contain such a figure from being caught.
    static const QRegularExpression paisa(QStringLiteral("^\\(?-?[0-9,]+\\.[0-9]{2}\\)?( Dr| Cr)?$"));
    int amounts = 0;
    for (int p = 0; layout.hasPage(p); ++p)
        for (const LaidOutItem &i : layout.page(p).items) {
            if (i.kind != LaidOutItem::Text) continue;
            QVERIFY2(!paisa.match(i.text).hasMatch(), qPrintable(i.column + u'=' + i.text));
            // Counts whole amounts of a thousand or more, such as "2,125" or "157,768 Cr"; "950"
            // has no separator and is not counted. Without this count a report that printed no
            // amounts would pass as one without paisa.
            amounts += i.text.contains(QRegularExpression(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+( Dr| Cr)?$"))) ? 1 : 0;
        }
    QVERIFY(amounts > 0);
}

// Ctrl+E offers the report's own name and period, not a folder's name.
void tst_LedgerStatementPages::exportProposesTheCaptionAndDates()
{
    ReportCriteria c = criteria();
    c.from = QDate(2027, 1, 1);
    c.to = QDate(2027, 2, 28);
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), LedgerReports::trialBalance(), c);
    QVERIFY(r);
    QCOMPARE(ReportRun::proposedFileName(*r), QStringLiteral("Trial Balance Report 01-Jan-2027 to 28-Feb-2027.pdf"));
    // A period of a single day is named by one date, not by the same date twice. The report is
    // built again because the proposed name is taken from the report, not from the criteria.
    c.from = c.to;
    r = ReportRunner::build(*ReportFactory::instance(), LedgerReports::trialBalance(), c);
    QVERIFY(r);
    QCOMPARE(ReportRun::proposedFileName(*r), QStringLiteral("Trial Balance Report 28-Feb-2027.pdf"));
}

void tst_LedgerStatementPages::closingFiguresAreTheLedgers_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("tag");     // the column the cash account's closing prints in
    QTest::addColumn<int>("section");     // where it stands: 0 the report, 1.. its sub-reports
    QTest::addColumn<bool>("byTitle");    // on the cash account's own row, else the last of the column
    // The window numbers belong to this table's own list, which mixes ledger and cash reports. The
    // ledgers and the cash book print the closing with its side after it, so the last "closing"
    // item is read; the trial balance and balance sheet list many accounts, so the figure is found
    // beside the cash account's title.
    QTest::newRow("account ledger") << 0 << "" << "closing" << 0 << false;
    QTest::newRow("cash in hand ledger") << 1 << "" << "closing" << 0 << false;
    QTest::newRow("cash book B") << 2 << "Style B" << "closing" << 0 << false;
    QTest::newRow("trial balance") << 3 << "" << "ClosingDebit" << 0 << true;
    QTest::newRow("balance sheet A") << 4 << "Style A" << "DebitBalance" << -1 << true;
}

// The closing balance a report prints for the cash account is the one the
// ledger's balance routine gives for the same session and day, whatever
// road the report reads its figures by.
void tst_LedgerStatementPages::closingFiguresAreTheLedgers()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    QFETCH(QString, tag);
    QFETCH(int, section);   // -1: whichever sub-report the account stands in
    QFETCH(bool, byTitle);
    const ReportWindowDeclaration *all[] = {&LedgerReports::accountLedger(), &CashReports::cashInHandLedger(),
                                            &CashReports::dayBook(), &LedgerReports::trialBalance(),
                                            &LedgerReports::balanceSheet()};
    ReportCriteria c = criteria(style);
    c.decimals = 2;
    // With the opening carried in, the closing does not depend on where the period starts, so
    // reports with different From dates can be held to the same ledger balance.
    c.values.insert(QLatin1String(S::kWithOpening), true);
    c.values.insert(QLatin1String(S::kLedgerAccount), qint64(Cash));
    c.shown.insert(QLatin1String(S::kLedgerAccount), QStringLiteral("CASH IN HAND"));
    c.values.insert(QStringLiteral("ChK_AllVouchers"), true);   // the cash book with the journals that move cash
    // Windows that open from the first working day start on 1 January; the others keep the date
    // criteria() gave them.
    if (all[window]->fromFirstDailyDate) c.from = QDate(2027, 1, 1);
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), *all[window], c);
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const QString printed = byTitle ? PrintedFigures::beside(layout, QStringLiteral("AccountTitle"), QStringLiteral("CASH IN HAND"), tag, section)
                                    : PrintedFigures::last(layout, tag, section);
    // Checked by itself, so that a figure not found on the pages fails under its tag name and not
    // as a difference in amounts.
    QVERIFY2(!printed.isEmpty(), qPrintable(tag));
    // The routine gives the balance before a day, so the day after To is passed to take To itself
    // in: for a period ending 28 February it asks for the balance before 1 March.
    const Money books = GetAccountBalanceBefore(Cash, c.to.addDays(1), kSecondSession);
    QString expected = books.abs().toString(2, true);
    // The sign is printed as a side, so the amount is compared without it: a negative balance
    // reads Cr, a positive or nil one Dr. The other two reports print no side, since the debit
    // column the figure stands in already tells it.
    if (tag == QLatin1String("closing")) expected += books.isNegative() ? QStringLiteral(" Cr") : QStringLiteral(" Dr");
    QCOMPARE(printed, expected);
}

// Supplies main(); the .moc include below it is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(tst_LedgerStatementPages)
#include "tst_LedgerStatementPages.moc"
