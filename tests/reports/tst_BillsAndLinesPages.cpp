// The product document lines and party-wise bills reports printed on a
// pharmacy's December: two thousand products with twelve-digit codes, three
// hundred parties with six-digit codes, rates and amounts in paisa, every
// day's purchases, counter sales, pending bills, returns and a stock
// journal. Each report is written as a PDF (RB_PAGES_DIR) and laid out: no
// figure is cut short, and its groups stand on the first page.

#include "StockBooks.h"
#include "ReportFixtures.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "reports/DailySummaryReports.h"
#include "reports/DocumentLineReports.h"
#include "reports/PartyBillsReports.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QTest>

using namespace StockBooks;

namespace {

// Also the modulus for picking products in pharmacyBooks(), so every index stays inside the list
// of keys.
constexpr int kProducts = 2000;
constexpr int kParties = 300;

// Writes a count of paisa as a decimal amount: 1275 gives "12.75" and 1205 gives "12.05", the zero
// coming from the padding to two digits. It is meant for n of 0 or more.
QString paisa(qint64 n) { return QStringLiteral("%1.%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0')); }

// Adds the month to the books StockBooks::fresh() has made, under one transaction committed at the
// end. All figures are computed from counters, not drawn at random, so each run prints the same
// pages. A day has 17 documents, which makes 527 documents and 4836 lines for the month.
void pharmacyBooks()
{
    DbConnection &db = *DbConnection::current();
    TransactionGuard guard(db);
    const char *names[] = {"PARACETAMOL", "AMOXICILLIN", "METFORMIN", "OMEPRAZOLE", "CIPROFLOXACIN", "LORATADINE", "IBUPROFEN",
                           "ATORVASTATIN", "SALBUTAMOL", "CETIRIZINE"};
    const char *forms[] = {"TAB 500MG", "CAP 250MG", "SYRUP 120ML", "INJ 1G", "DROPS 10ML"};
    QList<qint64> products;
    // The first 50 indexes run through all pairs of name and form, then the number at the end goes
    // up, so no title repeats: index 57 is "ATORVASTATIN TAB 500MG 2". Codes run from 896400000000
    // to 896415830081 and keep their twelve digits. The returned keys are collected because four
    // products are already in the table and a key is not the index.
    for (int i = 0; i < kProducts; ++i)
        products << product(QString::number(896400000000LL + i * 7919LL),
                            QStringLiteral("%1 %2 %3").arg(QLatin1String(names[i % 10]), QLatin1String(forms[i / 10 % 5])).arg(i / 50 + 1),
                            paisa(1275 + (i * 37) % 90000));
    const QVariant sector = db.scalar(QStringLiteral("SELECT MIN(SectorID) FROM gen_SectorInfo"));
    QList<qint64> parties;
    // Every fifth party is of type 2, the rest of type 1. Codes run from 130000 to 132093, and the
    // long titles fill their columns.
    for (int i = 0; i < kParties; ++i)
        parties << db.insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, SectorID, PartyTypeID, Discontinue,"
                                                     " ShowIn) VALUES (?, ?, ?, ?, 0, 0)"),
                                      {QString::number(130000 + i * 7), QStringLiteral("%1 MEDICAL STORE & PHARMACY %2")
                                                                             .arg(QLatin1String(names[i % 10])).arg(i + 1),
                                       sector, i % 5 ? 1 : 2},
                                      QStringLiteral("PartyID"));
    int n = 0;
    for (int d = 0; d < 31; ++d) {
        const QDate day(2026, 12, 1 + d);
        const auto lines = [&](int count, int seed) {
            QList<Line> out;
            for (int k = 0; k < count; ++k) {
                const int i = (d * 97 + k * 71 + seed * 13) % kProducts;
                out.append({products.at(i), QString::number(1 + (k * 7 + seed) % 240), paisa(1999 + (i * 41 + k) % 120000)});
            }
            return out;
        };
        for (const auto &[type, count] : QList<QPair<QString, int>>{{QStringLiteral("PURCHASE"), 3}, {QStringLiteral("SALES"), 8},
                                                                     {QStringLiteral("PENDING"), 2}, {QStringLiteral("SRETURN"), 1},
                                                                     {QStringLiteral("PRETURN"), 1}, {QStringLiteral("ISSUE"), 1},
                                                                     {QStringLiteral("RECEIVE"), 1}}) {
            for (int b = 0; b < count; ++b) {
                // n goes up while the lines are built, so from here on it is this document's own
                // number, starting at 1. Sales have 6 lines, the other types 12.
                const qint64 id = document(type, day, lines(type == QLatin1String("SALES") ? 6 : 12, ++n));
                // In paisa. For n = 1 the gross is 132919, or 1329.19; the total is 1314.19, and
                // with the expense of 15 it makes the gross again. The discount is a fortieth,
                // 33.22, and the cash half, 664.59, both cut to whole paisa by integer division.
                const qint64 gross = 125000 + (n * 7919) % 9000000;
                // document() gives every header party 1 and no amounts, so they are set here.
                // Every third document has no customer name and every fourth no remarks, which
                // puts NULLs into the reports too.
                db.exec(QStringLiteral("UPDATE data_SalesInfo SET PartyID = ?, TotalAmount = ?, Expense = ?, GrossAmount = ?,"
                                       " SpecialDiscount = ?, CashReceived = ?, CustomerName = ?, Remarks = ? WHERE SalesID = ?"),
                          {parties.at(n % kParties), Money::parse(paisa(gross - 1500)).toVariant(), Money::parse(QStringLiteral("15")).toVariant(),
                           Money::parse(paisa(gross)).toVariant(), Money::parse(paisa(gross / 40)).toVariant(),
                           Money::parse(paisa(gross / 2)).toVariant(), n % 3 ? QVariant(QStringLiteral("MUHAMMAD ASLAM KHAN")) : QVariant(),
                           n % 4 ? QVariant(QStringLiteral("DELIVERED BY HAND")) : QVariant(), id});
            }
        }
    }
    guard.commit();
}

} // namespace

// The books are built once for all rows, because building them is the slow part and the rows only
// read them. Each data row takes one window and one setting from criteria to PDF and then to
// laid-out pages.
class tst_BillsAndLinesPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ReportFixtures::useBuildLibrary();
        // Must come before pharmacyBooks(), which works on the current connection and uses the
        // sectors and product group of these books.
        m_books = StockBooks::fresh();
        RB_VERIFY_NO_THROW(pharmacyBooks());
    }
    void cleanupTestCase() { m_books.reset(); }

    void everyReportOnAPage_data();
    void everyReportOnAPage();

private:
    std::unique_ptr<DbConnection> m_books;
};

// titleTag is the column that must hold some text on the first page, and tick is the check box to
// set, empty for none.
void tst_BillsAndLinesPages::everyReportOnAPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<QString>("titleTag");
    QTest::addColumn<QString>("style");   // empty: the window's first
    for (const ReportWindowDeclaration *d : DocumentLineReports::all()) {
        // Takes the last criterion of each declaration to be its tick box. A criterion added after
        // the box in one of these windows would be set to true in its place.
        const QString tick = d->criteria.last().name;
        QTest::newRow(qPrintable(d->windowName + QStringLiteral(" clear"))) << d->windowName << QString() << QStringLiteral("group1") << QString();
        QTest::newRow(qPrintable(d->windowName + QStringLiteral(" ticked"))) << d->windowName << tick << QStringLiteral("group1") << QString();
    }
    QTest::newRow("bills summary") << PartyBillsReports::billsSummary().windowName << QString() << QStringLiteral("group1") << QString();
    QTest::newRow("bills detail") << PartyBillsReports::billsDetail().windowName << QString() << QStringLiteral("ProductTitle") << QString();
    const QString summary = DailySummaryReports::purchasesAndSales().windowName;
    // The summary's own style; the day-end styles before it print their own pages.
    QTest::newRow("sales summary") << summary << QString() << QStringLiteral("PartyTitle") << QStringLiteral("Summary Report 2");
    QTest::newRow("purchases summary") << summary << QStringLiteral("chK_Purchase") << QStringLiteral("PartyTitle")
                                       << QStringLiteral("Summary Report 2");
}

void tst_BillsAndLinesPages::everyReportOnAPage()
{
    QFETCH(QString, name);
    QFETCH(QString, tick);
    QFETCH(QString, titleTag);
    QFETCH(QString, style);
    const ReportWindowDeclaration *window = nullptr;
    // The row carries only the window's name, so the declaration is looked up again among the same
    // three sources the data function used.
    for (const ReportWindowDeclaration *d : DocumentLineReports::all() + PartyBillsReports::all()
                                                 + QList<const ReportWindowDeclaration *>{&DailySummaryReports::purchasesAndSales()})
        if (d->windowName == name) window = d;
    QVERIFY(window);
    ReportCriteria c = CashBooks::criteria({}, {2026, 12, 1}, {2026, 12, 31});
    c.companyName = QStringLiteral("RAVEN PHARMACY & GENERAL STORE");
    c.values.insert(QStringLiteral("Cbo_Type"), QStringLiteral("All"));
    // An unticked box is left out of the values altogether instead of being entered as false.
    if (!tick.isEmpty()) c.values.insert(tick, true);
    c.style = style.isEmpty() ? window->styles.first().text : style;
    c.decimals = 2;
    ReportPtr r;
    RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(), *window, c));
    QVERIFY(r);
    // Three purchases a day over 31 days are 93 bills, so the limit lies just below a month of
    // them. Fewer documents in pharmacyBooks() can make this fail.
    QVERIFY2(r->rowCount() > 90, qPrintable(QString::number(r->rowCount())));

    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    // The tick and the database backend are part of the name, so the clear and ticked runs of a
    // window, and runs on different backends, do not overwrite each other's PDF.
    const QString file = dir + QStringLiteral("/%1%2-%3.pdf").arg(window->windowName, tick.isEmpty() ? QString() : u'-' + tick, TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));

    // Laid out from the report again, not read back from the PDF, so each text can be checked with
    // its column and whether it was cut.
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QVERIFY(layout.pageCount() > 1);
    const LaidOutPage first = layout.page(0);
    // On failure the message shows all texts of the page, which tells an empty page from a missing
    // group.
    QVERIFY2(!first.column(titleTag).isEmpty(), qPrintable(first.texts().join(u'|')));
    // Three pages at most are checked, enough to meet the first page and the ones that follow it
    // without going through the whole month.
    for (int p = 0; p < qMin(3, layout.pageCount()); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            // Only names may be cut: a party's or product's, the group lines
            // naming them, the remarks.
            QVERIFY2(!i.cut || i.column.contains(QLatin1String("Title")) || i.column.startsWith(QLatin1String("group"))
                         || i.column == QLatin1String("DetailRemarks"),
                     qPrintable(QStringLiteral("cut on page %1: %2 (%3)").arg(p + 1).arg(i.text, i.column)));
}

// The test class stands in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(tst_BillsAndLinesPages)
#include "tst_BillsAndLinesPages.moc"
