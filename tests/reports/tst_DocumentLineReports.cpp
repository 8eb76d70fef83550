// The product document lines windows on the stock reports' books: each
// window's pair of document types and titles, every line of a document as
// a row of its own, the product criteria and dates, and the criteria line under the title.

#include "StockBooks.h"

#include "reports/DocumentLineReports.h"
#include "reports/ReportRunner.h"

#include <QTest>

using namespace StockBooks;

namespace {

// Each row as "number source title quantity@rate".
QStringList rowsOf(const ReportWindowDeclaration &d, const ReportCriteria &c)
{
    // Runs the window's first style without building a report and reads its rows by position, so a
    // column moved in the statement changes what the tests compare. Quantities are shown without
    // decimals, rates with two.
    const ReportRows rows = ReportRunner::runStatements(*DbConnection::current(), d.styles.first(), c);
    QStringList out;
    for (int r = 0; r < rows.main->rowCount(); ++r) {
        const auto v = [&](int column) { return rows.main->value(r, column); };
        out << QStringLiteral("%1 %2 %3 %4@%5")
                   .arg(v(1).toString(), v(3).toString(), v(6).toString(), Money::fromVariant(v(7)).toString(0),
                        Money::fromVariant(v(8)).toString(2));
    }
    return out;
}

// Finds a declaration by its window name, so that the data rows can hold plain text.
const ReportWindowDeclaration &window(const QString &name)
{
    for (const ReportWindowDeclaration *d : DocumentLineReports::all())
        if (d->windowName == name) return *d;
    // qFatal() ends the program, so a misspelt name in a data row stops the run instead of testing
    // the wrong window.
    qFatal("no such window");
    return DocumentLineReports::salePurchase();
}

// Criteria for the whole of December 2026 with at most one box ticked. An empty tick leaves the
// box clear, which selects the other document type of the window's pair.
ReportCriteria december(const QString &tick = {})
{
    ReportCriteria c = criteria({}, {2026, 12, 1}, {2026, 12, 31}, false);
    // The shared stock criteria preset these two choices; they are taken out so that the type
    // depends on the box alone.
    c.values.remove(QStringLiteral("Cbo_Type"));
    c.values.remove(QStringLiteral("Cbo_Rate"));
    if (!tick.isEmpty()) c.values.insert(tick, true);
    return c;
}

} // namespace

class tst_DocumentLineReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Filled once for all tests, which only read. The bill added below appears as number 4 in
        // the expected sales rows.
        m_books = StockBooks::fresh();
        // A bill that sells PANADOL twice alike and once at another rate.
        document(QStringLiteral("SALES"), {2026, 12, 21},
                 {{Panadol, QStringLiteral("1"), QStringLiteral("4")}, {Panadol, QStringLiteral("1"), QStringLiteral("4")},
                  {Panadol, QStringLiteral("1"), QStringLiteral("5")}});
    }
    void cleanupTestCase() { m_books.reset(); }

    void eachWindowsTypes_data();
    void eachWindowsTypes();
    void everyLineIsARow();
    void productCriteriaAndDates();
    void titleAndCaption_data();
    void titleAndCaption();

private:
    std::unique_ptr<DbConnection> m_books;
};

// The rows are compared in order: by product first, then by bill. That is why BRUFEN of bill 1
// comes after PANADOL of bill 4.
void tst_DocumentLineReports::eachWindowsTypes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("purchases, the box clear") << "frm_rpt_ProductSalePurchaseReport" << QString()
                                              << QStringList{"1 PURCHASE PANADOL 50@2.60", "1 PURCHASE SURBEX 10@1.30"};
    QTest::newRow("sales") << "frm_rpt_ProductSalePurchaseReport" << "Chk_Sales"
                           << QStringList{"1 SALES PANADOL 30@4.00", "2 SALES PANADOL 10@4.00", "4 SALES PANADOL 1@4.00",
                                          "4 SALES PANADOL 1@4.00", "4 SALES PANADOL 1@5.00", "1 SALES BRUFEN 5@6.00"};
    // No matching document gives an empty list, not an error.
    QTest::newRow("purchase returns: none") << "frm_rpt_ProductSalePurchaseReturnReport" << QString() << QStringList{};
    QTest::newRow("sales returns") << "frm_rpt_ProductSalePurchaseReturnReport" << "Chk_Sales"
                                   << QStringList{"1 SRETURN PANADOL 2@4.00"};
    // The negative quantity must come through with its sign.
    QTest::newRow("stock issues") << "frm_rpt_ProductIssueReceiveReport" << "Chk_Issue"
                                  << QStringList{"1 ISSUE BRUFEN 3@4.00", "1 ISSUE SURBEX -15@1.25"};
    QTest::newRow("stock receipts: none") << "frm_rpt_ProductIssueReceiveReport" << QString() << QStringList{};
    // A panel bill is none of the pairs' types.
}

void tst_DocumentLineReports::eachWindowsTypes()
{
    QFETCH(QString, window);
    QFETCH(QString, tick);
    QFETCH(QStringList, rows);
    // The fetched variable window hides the function of that name, hence the leading "::".
    QCOMPARE(rowsOf(::window(window), december(tick)), rows);
}

void tst_DocumentLineReports::everyLineIsARow()
{
    // Two alike lines of one bill are two rows, under the product's key and code.
    const ReportRows rows = ReportRunner::runStatements(*m_books, DocumentLineReports::salePurchase().styles.first(),
                                                        december(QStringLiteral("Chk_Sales")));
    // Three lines of bill 4 and three of the older bills. Merging the two alike lines would leave
    // five rows.
    QCOMPARE(rows.main->rowCount(), 6);
    QCOMPARE(rows.main->value(4, 4).toLongLong(), qint64(Panadol));
    QCOMPARE(rows.main->value(4, 5).toString(), QStringLiteral("100000000001"));
    // Rows 3 and 4 are the bill's lines at 4.00 and 5.00. They differ in rate but must share the
    // value of column 0.
    QCOMPARE(rows.main->value(4, 0), rows.main->value(3, 0));

    // The group's and the category's lines are all of them here.
    ReportCriteria group = december(QStringLiteral("Chk_Sales"));
    // Every product sold here belongs to this group, so the criterion must be accepted and drop
    // nothing.
    group.values.insert(QStringLiteral("dbc_Group"), medicines());
    QCOMPARE(rowsOf(DocumentLineReports::salePurchase(), group).size(), 6);
    ReportCriteria category = december(QStringLiteral("Chk_Sales"));
    // The category's key is looked up by title because the database assigns it.
    category.values.insert(QStringLiteral("dbc_Category"),
                           m_books->scalar(QStringLiteral("SELECT CategoryID FROM gen_CategoryInfo WHERE CategoryTitle = 'TABLETS'")));
    QCOMPARE(rowsOf(DocumentLineReports::salePurchase(), category).size(), 6);
}

void tst_DocumentLineReports::productCriteriaAndDates()
{
    ReportCriteria c = december(QStringLiteral("Chk_Sales"));
    c.values.insert(QStringLiteral("dbc_Product"), qint64(Brufen));
    // Of the six sales rows only BRUFEN's single line is left.
    QCOMPARE(rowsOf(DocumentLineReports::salePurchase(), c), QStringList{"1 SALES BRUFEN 5@6.00"});

    // One day; From alone is that day too; no From, every date (January's sale).
    ReportCriteria day = december(QStringLiteral("Chk_Sales"));
    day.from = day.to = QDate(2026, 12, 20);
    QCOMPARE(rowsOf(DocumentLineReports::salePurchase(), day), QStringList{"2 SALES PANADOL 10@4.00"});
    // Only To is cleared, and the result must stay the one bill of 20 December rather than run on
    // to bill 4 of the 21st.
    day.to = QDate();
    QCOMPARE(rowsOf(DocumentLineReports::salePurchase(), day), QStringList{"2 SALES PANADOL 10@4.00"});
    // Now both dates are null and the date limit falls away: the six rows of December and one of
    // January make seven.
    day.from = QDate();
    QCOMPARE(rowsOf(DocumentLineReports::salePurchase(), day).size(), 7);
}

void tst_DocumentLineReports::titleAndCaption_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    // Equals the From date set by december(), so the data rows that use it as To test the one-day
    // caption " Date :".
    const QDate first(2026, 12, 1);
    QTest::newRow("purchases, one day") << "frm_rpt_ProductSalePurchaseReport" << QString() << false << first
                                        << "Products Purchases Report" << " Date :01-Dec-2026";
    // The range form, with criteria before it: the parts are joined by commas and the date part
    // brings its own leading blank, which gives two blanks before "From".
    QTest::newRow("sales, group and product") << "frm_rpt_ProductSalePurchaseReport" << "Chk_Sales" << true << QDate(2026, 12, 31)
                                              << "Products Sales Report"
                                              << "Group : AAA MEDICINES, Product Name : PANADOL,  From :01-Dec-2026 To 31-Dec-2026";
    QTest::newRow("purchase returns") << "frm_rpt_ProductSalePurchaseReturnReport" << QString() << false << first
                                      << "Products Purchases Return Report" << " Date :01-Dec-2026";
    QTest::newRow("sales returns") << "frm_rpt_ProductSalePurchaseReturnReport" << "Chk_Sales" << false << first
                                   << "Product Sales Return Report" << " Date :01-Dec-2026";
    // Titles are compared letter for letter, so the spelling "Recive" belongs to the expected
    // text.
    QTest::newRow("receipts") << "frm_rpt_ProductIssueReceiveReport" << QString() << false << first
                              << "Product Wise Daily Stock Recive Activity Report" << " Date :01-Dec-2026";
    QTest::newRow("issues") << "frm_rpt_ProductIssueReceiveReport" << "Chk_Issue" << false << first
                            << "Product Wise Daily Stock Issue Activity Report" << " Date :01-Dec-2026";
}

void tst_DocumentLineReports::titleAndCaption()
{
    QFETCH(QString, window);
    QFETCH(QString, tick);
    QFETCH(bool, chosen);
    QFETCH(QDate, to);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    ReportCriteria c = december(tick);
    c.to = to;
    // Each criterion is set twice: values holds the key that selects the rows, shown holds the
    // text that is printed in the caption.
    if (chosen) {
        c.values.insert(QStringLiteral("dbc_Group"), medicines());
        c.shown.insert(QStringLiteral("dbc_Group"), QStringLiteral("AAA MEDICINES"));
        c.values.insert(QStringLiteral("dbc_Product"), qint64(Panadol));
        c.shown.insert(QStringLiteral("dbc_Product"), QStringLiteral("PANADOL"));
    }
    // Only the plan is prepared here; title, caption and formulas are checked without running the
    // statements through runStatements().
    const ReportPlan plan = ReportRunner::prepare(::window(window), c);
    QCOMPARE(plan.title, title);
    QCOMPARE(plan.caption, caption);
    // The size is checked first, so that at(1) is certain to exist. That second formula must carry
    // the same text as the plan's caption.
    QCOMPARE(plan.formulas.size(), 3);
    QCOMPARE(plan.formulas.at(1).toString(), caption);
}

QTEST_MAIN(tst_DocumentLineReports)
#include "tst_DocumentLineReports.moc"
