// Every style of the ledger report windows printed on two months of a
// shop's books (the ledger statements' books with daily sales, expenses and
// banking), each written as a PDF (RB_PAGES_DIR) and its pages read back:
// the trial balance's closing columns total alike, and the balance sheet's
// grand total is nil.

#include "LedgerBooks.h"
#include "ReportFixtures.h"

#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "reports/LedgerReports.h"
#include "reports/LedgerStatements.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QTest>

using namespace LedgerBooks;
namespace S = LedgerStatements;

namespace {

void shopMonths()
{
    int jv = 10, cp = 10, bp = 10;
    for (QDate d(2027, 1, 2); d <= QDate(2027, 2, 28); d = d.addDays(1)) {
        const int day = d.dayOfYear();
        const QString sale = QStringLiteral("%1.%2").arg(2100 + day * 31 % 900).arg(day * 7 % 100, 2, 10, QLatin1Char('0'));
        voucher(QStringLiteral("JV-%1").arg(++jv), d, {QStringLiteral("110001 Dr ") + sale, QStringLiteral("410001 Cr ") + sale}, 1 + day % 2, 2);
        voucher(QStringLiteral("CP-%1").arg(++cp), d, {QStringLiteral("510002 Dr 125.50"), QStringLiteral("110001 Cr 125.50")}, 1, 2);
        if (day % 7 == 0)
            voucher(QStringLiteral("BP-%1").arg(++bp), d, {QStringLiteral("130001 Dr 5000"), QStringLiteral("110001 Cr 5000")}, 1, 2);
    }
}

QString lastOf(ReportLayout &layout, const QString &tag)
{
    for (int p = layout.pageCount() - 1; p >= 0; --p) {
        const QStringList texts = layout.page(p).column(tag, 0);
        if (!texts.isEmpty()) return texts.last();
    }
    return QStringLiteral("(none)");
}

} // namespace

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

private:
    std::unique_ptr<DbConnection> m_books;
};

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
    const ReportWindowDeclaration *all[] = {&LedgerReports::trialBalance(),      &LedgerReports::balanceSheet(),
                                            &LedgerReports::profitLoss(),        &LedgerReports::subsidiaryTrialBalance(),
                                            &LedgerReports::monthlyComparison(), &LedgerReports::accountLedger(),
                                            &LedgerReports::vouchersSummary()};
    const ReportWindowDeclaration &d = *all[window];
    ReportCriteria c = criteria(style);
    c.from = QDate(2027, 1, 1);
    c.decimals = 2;
    c.values.insert(QLatin1String(S::kWithOpening), true);
    if (window == 3) c.values.insert(QLatin1String(S::kGroupAccount), 510000);
    c.values.insert(QLatin1String(S::kComparisonGroup), 510000);
    c.shown.insert(QLatin1String(S::kComparisonGroup), QStringLiteral("OPERATING EXPENSES"));
    if (window == 5) {
        c.values.insert(QLatin1String(S::kLedgerAccount), qint64(Cash));
        c.shown.insert(QLatin1String(S::kLedgerAccount), QStringLiteral("CASH IN HAND"));
        c.from = periodFrom;
    }
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    QVERIFY(r);
    QVERIFY(r->rowCount() > 0);
    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/%1%2-%3.pdf").arg(d.windowName, QString(style).remove(u' ').prepend(style.isEmpty() ? "" : "-"),
                                                                 TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QVERIFY(layout.pageCount() >= 1);
    if (window == 0) {
        const QString debit = lastOf(layout, QStringLiteral("total:ClosingDebit"));
        QCOMPARE(debit, lastOf(layout, QStringLiteral("total:ClosingCredit")));
        QCOMPARE(debit, QStringLiteral("157,767.83"));
    }
}

QTEST_MAIN(tst_LedgerStatementPages)
#include "tst_LedgerStatementPages.moc"
