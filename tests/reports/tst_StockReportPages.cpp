// Every style of the all products stock report printed on a pharmacy's
// books: three thousand products with twelve-digit codes and unit costs in
// paisa, opening stock, purchases with expiry dates, counter sales (three
// bills a day, posted in one voucher at the day's closing), returns and
// panel bills over December. Each style is written as a PDF
// (RB_PAGES_DIR) and laid out: no text is cut short, and a known product's
// figures stand on the page; and the closing stock every stock report prints
// for a product is the stock ledger's for the same criteria.

#include "StockBooks.h"
#include "PrintedFigures.h"
#include "ReportFixtures.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "ledger/StockQueries.h"
#include "reports/ReportRunner.h"
#include "reports/DailySummaryReports.h"
#include "reports/ProductReports.h"
#include "reports/StockReports.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QTest>

using namespace StockBooks;

namespace {

// Sets how many rows the loops below cover and is the modulus that wraps the daily picks, so a
// change here moves which products trade on which day. The closing stock test names products by
// code, and those codes come from indexes 0, 1 and 3, whose December movements depend on this
// number.
constexpr int kProducts = 3000;

// Works in whole paisa so no floating point enters the books: 1275 gives "12.75". The remainder is
// padded to two digits, without which 1205 would read "12.5" instead of "12.05". Expects a value
// that is not negative.
QString paisa(int n) { return QStringLiteral("%1.%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0')); }

// Fills the current connection's books by fixed arithmetic rather than random numbers, so each run
// holds the same products, rates and movements and the tests can name a product and expect its
// figures. The books must already be open as the current connection when this is called.
void pharmacyBooks()
{
    DbConnection &db = *DbConnection::current();
    // One transaction spans the products and the whole month. The commit is the last statement, so
    // an exception on the way skips it.
    TransactionGuard guard(db);
    const char *names[] = {"PARACETAMOL", "AMOXICILLIN", "METFORMIN", "OMEPRAZOLE", "CIPROFLOXACIN", "LORATADINE", "IBUPROFEN",
                           "ATORVASTATIN", "SALBUTAMOL", "CETIRIZINE"};
    const char *forms[] = {"TAB 500MG", "CAP 250MG", "SYRUP 120ML", "INJ 1G", "DROPS 10ML"};
    QList<qint64> ids;
    for (int i = 0; i < kProducts; ++i) {
        // Ten names times five forms give 50 combinations, and the trailing number goes up after
        // each 50, so no two titles are alike. Index 137 gives names[7], forms[3] and number 3:
        // "ATORVASTATIN INJ 1G 3".
        const QString title = QStringLiteral("%1 %2 %3").arg(QLatin1String(names[i % 10]), QLatin1String(forms[i / 10 % 5])).arg(i / 50 + 1);
        // The code is computed in 64 bits because it does not fit an int. Steps of 7919 keep the
        // codes distinct and twelve digits long: index 1 is 896400007919, index 3 is 896400023757,
        // and the last, index 2999, is 896423749081. The fourth argument, the re-order level,
        // cycles through 0, 25, 50 and 75.
        const qint64 id = product(QString::number(896400000000LL + i * 7919LL), title,
                                  paisa(1275 + (i * 37) % 90000), QString::number((i % 4) * 25),
                                  i % 3 ? QStringLiteral("HILTON PHARMA") : QStringLiteral("GETZ"));
        ids << id;
        // Each fifth product, index 0 among them, gets no opening stock. The others open with 20
        // to 319 units, valued at quantity times the unit cost given to the product above. Index 1
        // opens with 21 units at 13.12, so 275.52. The largest value in paisa still fits an int.
        if (i % 5) opening(id, 1, QString::number(20 + i % 300), paisa((20 + i % 300) * (1275 + (i * 37) % 90000)));
    }
    for (int d = 0; d < 31; ++d) {
        const QDate day(2026, 12, 1 + d);
        QList<Line> bought, sold;
        for (int k = 0; k < 40; ++k) {
            // The two multipliers spread a day's 40 purchase lines over the product range and
            // shift them from day to day. On 10 December (d = 9), k = 30 gives 873 + 2130 = 3003,
            // which wraps to index 3.
            const int i = (d * 97 + k * 71) % kProducts;
            // The purchase rate is 25 paisa above the product's unit cost. Expiry falls 4 to 33
            // months after the purchase, so the earliest is 1 April 2027, and a report over
            // December alone would meet no expiry date.
            bought.append({ids.at(i), QString::number(12 + k % 48), paisa(1300 + (i * 37) % 90000), day.addMonths(4 + (i % 30))});
        }
        for (int k = 0; k < 60; ++k) {
            // Sales use other multipliers than purchases, so the products sold on a day are mostly
            // not those bought that day. Index 3, for instance, is bought on 10 December and sold
            // on 28 December (d = 27, k = 12: 1431 + 1572 = 3003).
            const int i = (d * 53 + k * 131) % kProducts;
            sold.append({ids.at(i), QString::number(1 + k % 9), paisa(1999 + (i * 41) % 120000)});
        }
        // The first product moves every day, in and out.
        bought.append({ids.at(0), QStringLiteral("100"), QStringLiteral("12.75"), day.addYears(1)});
        // Prepending, not appending, puts the first product at the head of the day's first bill
        // and among the three lines that are returned on return days. The list now holds 61 lines,
        // and the slices below count on that order.
        sold.prepend({ids.at(0), QString::number(2 + d % 5), QStringLiteral("19.99")});
        document(QStringLiteral("PURCHASE"), day, bought);
        // The counter's sales of the day: three bills of the walk-in customer,
        // posted together in one voucher at the day's closing.
        Money sales;
        // Adds up the first 45 lines, exactly those the three bills below take, so the voucher
        // agrees with the bills it stands for. The remaining 16 lines go to the panel bill and are
        // left out. The first line of 1 December adds 2 × 19.99 = 39.98.
        for (const Line &l : sold.mid(0, 45)) sales += Money::parse(l.quantity).times(Money::parse(l.rate));
        // Debit and credit are written from the same sum, so the voucher balances. It is made
        // before the bills because its ID is what they are linked to. The numbers run from SV-500
        // to SV-530, one for each day.
        const qint64 dayVoucher = CashBooks::voucher(QStringLiteral("SV-%1").arg(500 + d), day,
                                                     {QStringLiteral("120001 Dr ") + sales.toString(4, false),
                                                      QStringLiteral("510001 Cr ") + sales.toString(4, false)}, 1, 1);
        // Slices the lines into 0 to 14, 15 to 29 and 30 to 44. Each bill is written first, as an
        // argument of the update, and the ID it returns is then tied to the day's single voucher.
        // A change in the bill count or size must be made in the sum above too.
        for (int bill = 0; bill < 3; ++bill)
            db.exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = ? WHERE SalesID = ?"),
                    {dayVoucher, document(QStringLiteral("SALES"), day, sold.mid(bill * 15, 15))});
        document(QStringLiteral("PANEL"), day, sold.mid(45));
        // Returns come on d = 1, 5, 9 and so on to 29, which is eight days from 2 to 30 December.
        // They take back the first three lines of the day's first bill in full, at the rate they
        // were sold for.
        if (d % 4 == 1) document(QStringLiteral("SRETURN"), day, sold.mid(0, 3));
    }
    guard.commit();
}

// Sugar sold loose by the kilogram: 50.25 kg on hand when the session
// opened (at 84.40 a kilogram), 5.125, 0.625 and 2.75 kg sold at 96.40 in
// December, 41.75 kg left.
qint64 looseSugar()
{
    // The code lies above the last one the pharmacy's products reach, 896423749081, so the two
    // sets cannot collide.
    const qint64 sugar = product(QStringLiteral("896499999993"), QStringLiteral("SUGAR LOOSE (KG)"), QStringLiteral("84.40"));
    // The value is the quantity at cost: 50.25 × 84.40 = 4241.10. The printed value balances start
    // from this figure.
    opening(sugar, 1, QStringLiteral("50.25"), QStringLiteral("4241.10"));
    // Three separate bills, so the ledger prints three rows, each with its own balance: 45.125,
    // then 44.5, then 41.75. The weights have two or three decimals, so a report that rounds
    // quantities to the places chosen would show.
    for (const auto &[day, kg] : {std::pair{3, "5.125"}, std::pair{9, "0.625"}, std::pair{17, "2.75"}})
        document(QStringLiteral("SALES"), QDate(2026, 12, day), {{sugar, QString::fromLatin1(kg), QStringLiteral("96.40")}});
    return sugar;
}

} // namespace

// The books are costly to build, so they are filled once and shared by all the tests, whose bodies
// only query them and run reports. A test that wrote to them would change the figures the later
// ones expect.
class tst_StockReportPages : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the fresh books must be open before the two fill functions run, as they
    // write through the current connection. If a step fails here, Qt Test runs none of the test
    // functions.
    void initTestCase()
    {
        ReportFixtures::useBuildLibrary();
        m_books = StockBooks::fresh();
        // Matches the way the counter sales are posted in pharmacyBooks, with one voucher for a
        // day's bills.
        AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
        RB_VERIFY_NO_THROW(pharmacyBooks());
        RB_VERIFY_NO_THROW(m_sugar = looseSugar());
    }
    void cleanupTestCase() { m_books.reset(); }

    void everyStyleOnAPage_data();
    void everyStyleOnAPage();
    void productLedgerOnAPage_data();
    void productLedgerOnAPage();
    void aWeighedQuantityPrintsAsItIs_data();
    void aWeighedQuantityPrintsAsItIs();
    void productAndDayEndReportsOnAPage_data();
    void productAndDayEndReportsOnAPage();
    void closingStockIsTheLedgers_data();
    void closingStockIsTheLedgers();

private:
    std::unique_ptr<DbConnection> m_books;
    // Product ID of the loose sugar, 0 until initTestCase has filled the books. The weighed
    // quantity test chooses its product by it.
    qint64 m_sugar = 0;
};

void tst_StockReportPages::everyStyleOnAPage_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("titleTag");
    // The rows come from the report's own declaration, so a newly declared style is tested without
    // a change here. Only the row's name is trimmed; the style itself is passed exactly as
    // declared, because the criteria carry that text.
    for (const ReportStyle &s : StockReports::productWiseStock().styles)
        QTest::newRow(qPrintable(s.text.trimmed())) << s.text << QStringLiteral("Last Purchase Rate") << QStringLiteral("ProductTitle");
    // Runs Stock Report A a second time at the other rate. The rate text is a value the report is
    // given, so its spelling has to stay as it is.
    QTest::newRow("Stock Report A at the ledger's amounts") << QStringLiteral("Stock Report A") << QStringLiteral("Avergae Rate")
                                                           << QStringLiteral("ProductTitle");
}

void tst_StockReportPages::everyStyleOnAPage()
{
    QFETCH(QString, style);
    QFETCH(QString, rate);
    QFETCH(QString, titleTag);
    ReportCriteria c = criteria(style, {2026, 12, 1}, {2026, 12, 31});
    c.values.insert(QStringLiteral("Cbo_Rate"), rate);
    // With the end left at 31 December the expiry style would find nothing, since the earliest
    // expiry in these books is 1 April 2027. Up to 30 June 2027 it meets lines whose product index
    // leaves 0, 1 or 2 when divided by 30.
    if (style.startsWith(QLatin1String("Expiry"))) c.to = QDate(2027, 6, 30);
    ReportPtr r;
    RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(), StockReports::productWiseStock(), c));
    QVERIFY(r);
    QVERIFY2(r->rowCount() > 100, qPrintable(QString::number(r->rowCount())));

    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    // The suffix keeps the second run of Stock Report A from overwriting the PDF of the first, and
    // the backend's name keeps runs on different databases apart. Spaces are taken out of the
    // style's name.
    const QString file = dir + QStringLiteral("/%1-%2%3-%4.pdf")
                                   .arg(StockReports::productWiseStock().windowName, QString(style).remove(u' '),
                                        rate.startsWith(u'A') ? QStringLiteral("-average") : QString(), TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));

    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    // More than 100 rows must spill over to a second page, so the look at page breaks below has
    // something to work on.
    QVERIFY(layout.pageCount() > 1);
    const LaidOutPage first = layout.page(0);
    QVERIFY2(!first.column(titleTag).isEmpty(), qPrintable(first.texts().join(u'|')));
    // Looks at no more than three pages, which bounds the time spent on a long report. Product
    // titles may be cut; a cut in another column fails with its page, text and column.
    for (int p = 0; p < qMin(3, layout.pageCount()); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            QVERIFY2(!i.cut || i.column == titleTag, qPrintable(QStringLiteral("cut on page %1: %2 (%3)").arg(p + 1).arg(i.text, i.column)));
}

void tst_StockReportPages::productLedgerOnAPage_data()
{
    QTest::addColumn<bool>("amounts");
    QTest::newRow("quantities") << false;
    QTest::newRow("values") << true;
}

// The ledger of the product that moves every day.
void tst_StockReportPages::productLedgerOnAPage()
{
    QFETCH(bool, amounts);
    ReportCriteria c = criteria({}, {2026, 12, 1}, {2026, 12, 31});
    c.decimals = 2;
    // Finds the product with the most sales lines, with the lowest ID winning a tie so the choice
    // is the same on each run. It is the first product, which is sold on all 31 days.
    const QVariant busiest = m_books->scalar(QStringLiteral(
        "SELECT ProductID FROM data_SalesDetail GROUP BY ProductID ORDER BY COUNT(*) DESC, ProductID LIMIT 1"));
    c.values.insert(QStringLiteral("dbc_Product"), busiest);
    // The tick is inserted only for the values row. Without it the ledger prints quantities.
    if (amounts) c.values.insert(QStringLiteral("Chk_WithAmount"), true);
    ReportPtr r;
    RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(), StockReports::productLedger(), c));
    QVERIFY(r);
    QVERIFY(r->rowCount() > 5);
    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, dir + QStringLiteral("/frm_rpt_ProductLedgerReport%1-%2.pdf")
                                             .arg(amounts ? QStringLiteral("-amounts") : QString(), TestDb::backend()),
                                  &error),
             qPrintable(error));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QVERIFY(layout.pageCount() >= 1);
    // Every movement names its kind in whole: "PURCHASE", never "PURCHA".
    QStringList types;
    // Walks all the pages, not just the first few, because a movement kind cut short could stand
    // on a later one. Only items with a row number from 0 up are taken as movements.
    for (int p = 0; layout.hasPage(p); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            if (i.column == u"Type" && i.row >= 0) {
                QVERIFY2(!i.cut, qPrintable(QStringLiteral("page %1: %2 cut short").arg(p + 1).arg(i.text)));
                types << i.text;
            }
    types.removeDuplicates();
    // Without this check the loop above would also pass if the column were missing or renamed, as
    // it would then compare nothing.
    QVERIFY2(types.contains(QStringLiteral("PURCHASE")), qPrintable(types.join(u'|')));
}

void tst_StockReportPages::aWeighedQuantityPrintsAsItIs_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("amounts");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("balance");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("outTotal");
    // The Decimal box is the fewest places a quantity prints with.
    const QStringList kg{QStringLiteral("5.125"), QStringLiteral("0.625"), QStringLiteral("2.75")};
    // Choosing 0 places does not round a weight: 5.125 stays 5.125. The total out is 5.125 + 0.625
    // + 2.75 = 8.5, and 50.25 less that leaves 41.75.
    QTest::newRow("0 chosen: the kilograms as they are") << 0 << false << "50.25" << kg << QStringList{"45.125", "44.5", "41.75"} << "41.75"
                                                 << "8.5";
    QTest::newRow("1 chosen") << 1 << false << "50.25" << kg << QStringList{"45.125", "44.5", "41.75"} << "41.75" << "8.5";
    QTest::newRow("2 chosen: 44.5 at two places") << 2 << false << "50.25" << kg << QStringList{"45.125", "44.50", "41.75"} << "41.75"
                                                  << "8.50";
    // Values print at the places chosen, as every amount does.
    QTest::newRow("values at 0") << 0 << true << "4,241" << QStringList{"494", "60", "265"} << QStringList{"3,747", "3,687", "3,422"}
                                 << "3,422" << "819";
    // What goes out is valued at the sale rate: 5.125 × 96.40 = 494.05, 0.625 × 96.40 = 60.25 and
    // 2.75 × 96.40 = 265.10, together 819.40. Taken from 4,241.10 they leave 3,747.05, 3,686.80
    // and 3,421.70. The row at 0 places holds the same figures rounded to whole numbers.
    QTest::newRow("values at 2") << 2 << true << "4,241.10" << QStringList{"494.05", "60.25", "265.10"}
                                 << QStringList{"3,747.05", "3,686.80", "3,421.70"} << "3,421.70" << "819.40";
}

// The ledger of sugar sold by weight, read from its printed page and the PDF.
void tst_StockReportPages::aWeighedQuantityPrintsAsItIs()
{
    QFETCH(int, decimals);
    QFETCH(bool, amounts);
    ReportCriteria c = criteria({}, {2026, 12, 1}, {2026, 12, 31}, false);
    c.decimals = decimals;
    c.values.insert(QStringLiteral("dbc_Product"), m_sugar);
    if (amounts) c.values.insert(QStringLiteral("Chk_WithAmount"), true);
    ReportPtr r;
    RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(), StockReports::productLedger(), c));
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const LaidOutPage page = layout.page(0);
    // QTEST compares with the data column of the given name. Taking value(0) gives an empty string
    // if the column is not on the page, so the test fails with a readable comparison instead of an
    // index out of range.
    QTEST(page.column(QStringLiteral("opening")).value(0), "opening");
    QTEST(page.column(QStringLiteral("OutQuantity")), "out");
    QTEST(page.column(QStringLiteral("Balance")), "balance");
    QTEST(page.column(QStringLiteral("closing")).value(0), "closing");
    QFETCH(QStringList, out);
    QFETCH(QString, closing);
    // The total of what went out keeps its places too.
    QTEST(PrintedFigures::last(layout, QStringLiteral("total:OutQuantity")), "outTotal");
    // What goes to paper says the same.
    const QString file = QStringLiteral(RB_PAGES_DIR "/frm_rpt_ProductLedgerReport-sugar-%1%2-%3.pdf")
                             .arg(decimals).arg(amounts ? QStringLiteral("-values") : QString(), TestDb::backend());
    QDir().mkpath(QStringLiteral(RB_PAGES_DIR));
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));
    // Reads the text back out of the written PDF. The search only shows that a figure reached the
    // paper; the checks on the layout above tie it to its column.
    const QString paper = PrintedFigures::paperText(file);
    for (const QString &figure : out + QStringList{closing})
        QVERIFY2(paper.contains(figure), qPrintable(figure + u'\n' + paper));
}

// The purchase analysis, the products information report and the day-end
// styles of the purchases and sales summary, on the same books.
void tst_StockReportPages::productAndDayEndReportsOnAPage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("atLeast");   // rows the books give the style
    // Takes each style of each product report from the declarations. The row's name joins window
    // and style, since two windows may share a style name. The minimum is 24 rows for Style D, the
    // number of labels asked for, and 100 for the others.
    for (const ReportWindowDeclaration *d : ProductReports::all())
        for (const ReportStyle &s : d->styles)
            QTest::newRow(qPrintable(d->windowName + u' ' + s.text)) << d->windowName << s.text << (s.text == u"Style D" ? 24 : 100);
    const ReportWindowDeclaration &dayEnd = DailySummaryReports::purchasesAndSales();
    // The two day-end styles are named by hand because only these two of that window are wanted
    // here. They need just one row.
    QTest::newRow("day-end sales A") << dayEnd.windowName << QStringLiteral("Sales Report A") << 1;
    QTest::newRow("day-end sales B") << dayEnd.windowName << QStringLiteral("Sales Report B") << 1;
}

void tst_StockReportPages::productAndDayEndReportsOnAPage()
{
    QFETCH(QString, window);
    QFETCH(QString, style);
    QFETCH(int, atLeast);
    // Starts from the day-end window and is replaced when a product report has the wanted name, so
    // the day-end rows need no branch of their own.
    const ReportWindowDeclaration *d = &DailySummaryReports::purchasesAndSales();
    for (const ReportWindowDeclaration *p : ProductReports::all())
        if (p->windowName == window) d = p;
    ReportCriteria c = criteria(style, {2026, 12, 1}, {2026, 12, 31}, false);
    c.values.insert(QStringLiteral("Cbo_Type"), QStringLiteral("+Ve Stock"));
    c.values.insert(QStringLiteral("Chk_ViewRate"), true);
    if (style == u"Style D") {
        // A strip of labels of the product that moves every day.
        c.values.insert(QStringLiteral("dbc_Product"), DbConnection::current()->scalar(
            QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = ?"), {QStringLiteral("896400000000")}));
        // The count of labels, which is also the minimum number of rows the data gives for this
        // style.
        c.values.insert(QStringLiteral("txt_Counter"), QStringLiteral("24"));
    }
    if (style.startsWith(QLatin1String("Expiry"))) c.to = QDate(2027, 6, 30);
    if (style == u"Purchase Analysis") c.values.insert(QStringLiteral("Chk_Analys"), true);
    c.currentSessionID = 1;
    // The day's sales read from their lines, as a shop without posted summaries sets it.
    c.salesFromDocumentLines = true;
    c.decimals = 2;
    ReportPtr r;
    RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(), *d, c));
    QVERIFY(r);
    QVERIFY2(r->rowCount() >= atLeast, qPrintable(QString::number(r->rowCount())));

    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/%1-%2-%3.pdf").arg(window, QString(style).remove(u' '), TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    // Here the exemption from the cut check covers each column with "Title" in its name, as these
    // reports do not share one title column.
    for (int p = 0; p < qMin(3, layout.pageCount()); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            QVERIFY2(!i.cut || i.column.contains(QLatin1String("Title")),
                     qPrintable(QStringLiteral("cut on page %1: %2 (%3)").arg(p + 1).arg(i.text, i.column)));
}

void tst_StockReportPages::closingStockIsTheLedgers_data()
{
    QTest::addColumn<bool>("ledger");     // the product ledger, else the all products stock report
    QTest::addColumn<QString>("style");   // a style, or the ledger's tick
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("qtyTag");
    QTest::addColumn<QString>("valueTag");
    QTest::addColumn<QStringList>("codes");
    // The first code is index 0, with no opening stock but purchases and sales each day. The
    // second is index 1, which opened with 21 and goes out only on two panel bills, 1 unit on 3
    // December and 6 on 25 December.
    const QStringList moving{QStringLiteral("896400000000"), QStringLiteral("896400007919")};
    // Below its re-order level of 75.
    const QStringList runningShort{QStringLiteral("896400023757")};
    QTest::newRow("stock report A") << false << "Stock Report A" << "Avergae Rate" << "ClosingQty" << "ClosingValue" << moving;
    QTest::newRow("stock report B") << false << "Stock Report B" << "Last Purchase Rate" << "Closing" << "" << moving;
    QTest::newRow("stock report C") << false << "Stock Report C" << "Last Purchase Rate" << "Closing" << "" << moving;
    QTest::newRow("stock position D") << false << "Stock Report D" << "Last Purchase Rate" << "ClosingQty" << "" << moving;
    // The product is index 3: it opened with 23, 42 were bought on 10 December and 4 sold on 28
    // December, which leaves 61, under its level of 75. A change to the fill arithmetic could lift
    // it over the level and off these lists.
    QTest::newRow("indent: a short product's closing as its ledger has it") << false << "Indent Stock Report" << "Last Purchase Rate" << "ClosingQty" << "" << runningShort;
    QTest::newRow("re-order: a short product's closing as its ledger has it") << false << "ReOrder Stock Report" << "Last Purchase Rate" << "ClosingQty" << "" << runningShort;
    QTest::newRow("product ledger") << true << "" << "" << "closing" << "" << moving;
    // An empty tag means that figure is not checked. This row compares the value alone, while the
    // plain ledger row compares the quantity.
    QTest::newRow("product ledger in values") << true << "Chk_WithAmount" << "" << "" << "closing" << moving;
}

// The product that moves every day and has no opening, one that opened the
// session with stock, and for the re-order lists one that runs short.
void tst_StockReportPages::closingStockIsTheLedgers()
{
    QFETCH(bool, ledger);
    QFETCH(QString, style);
    QFETCH(QString, rate);
    QFETCH(QString, qtyTag);
    QFETCH(QString, valueTag);
    QFETCH(QStringList, codes);
    const QDate to(2026, 12, 31);
    for (const QString &code : codes) {
        const qint64 product = m_books->scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = ?"), {code}).toLongLong();
        ReportCriteria c = criteria(ledger ? QString() : style, {2026, 12, 1}, to, !ledger);
        c.decimals = 2;
        if (ledger) {
            c.values.insert(QStringLiteral("dbc_Product"), product);
            // For the ledger the style column holds the name of a tick, so it goes in as a
            // criterion and not as the report's style.
            if (!style.isEmpty()) c.values.insert(style, true);
        } else {
            c.values.insert(QStringLiteral("Cbo_Rate"), rate);
        }
        ReportPtr r;
        RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(),
                                                   ledger ? StockReports::productLedger() : StockReports::productWiseStock(), c));
        QVERIFY(r);
        ReportLayout layout(r);
        QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
        // The books are asked as of 1 January 2027, the day after the report's last, so that the
        // movements of 31 December are counted.
        const QList<std::pair<QString, Money>> held{
            {qtyTag, Money::fromVariant(GetStockQty(1, product, to.addDays(1), false, false))},
            {valueTag, Money::fromVariant(GetStockValue(1, product, to.addDays(1), false))}};
        for (const auto &[tag, books] : held) {
            if (tag.isEmpty()) continue;
            // A ledger covers one product, so its closing is the last figure printed under the
            // tag. The stock report lists many, so the figure is looked up beside the product's
            // code.
            const QString printed = ledger ? PrintedFigures::last(layout, tag) : PrintedFigures::beside(layout, QStringLiteral("ProductCode"), code, tag);
            const auto figure = PrintedFigures::figure(printed);
            // A text that cannot be read as a figure fails here too. The comparison is exact, with
            // no tolerance, and the message gives both sides.
            QVERIFY2(figure && *figure == books, qPrintable(code + u' ' + tag + QStringLiteral(": printed ") + printed
                                                            + QStringLiteral(", the ledger ") + books.toString(2, true)));
        }
    }
}

// The class is declared in a source file, so the moc output has to be included below for its slots
// and meta-object to be built.
QTEST_MAIN(tst_StockReportPages)
#include "tst_StockReportPages.moc"
