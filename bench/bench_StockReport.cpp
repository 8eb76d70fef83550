// The all products stock report over 100,000 products and 1,000,000 stock
// rows (a year of a wholesale pharmacy: purchases, sales and returns), with
// no group chosen: from Show to the first page painted on the window's
// viewer and to the whole report read, beside the bare statement (the same
// text, its rows read once and dropped). Run: build/bench/bench_StockReport
// (RB_TEST_BACKEND=sqlite or postgres under tools/with-postgres.sh;
// RB_BENCH_PRODUCTS and RB_BENCH_ROWS set the sizes).

#include "ReportWindowBench.h"
#include "VoucherBooks.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportView.h"
#include "reports/StockReportStatements.h"
#include "reports/StockReports.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Writes a count of hundredths as decimal text without passing through floating point: 1205
// becomes "12.05", the remainder padded to two digits. n must not be negative, as the remainder
// would carry a sign of its own.
QString paisa(qint64 n) { return QStringLiteral("%1.%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0')); }

// Writes through the current connection, so books must be open and current before the call.
// Amounts are kept as whole hundredths until paisa() turns them into text.
void fillBooks(int products, int rows)
{
    DbConnection &db = *DbConnection::current();
    TransactionGuard guard(db);
    const qint64 group = db.insertReturning(QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (1, 'MEDICINES', 0)"),
                                            {}, QStringLiteral("GroupID"));
    // ProductID is given explicitly as 1 to products, the range from which the stock rows pick.
    const QString product = QStringLiteral("INSERT INTO gen_ProductsInfo (ProductID, ProductCode, ProductTitle, ReOrder, UnitPrice, UnitPrice2,"
                                           " SalePrice, GroupID, Discontinue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)");
    const QString opening = QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, ?, ?)");
    for (int p = 1; p <= products; ++p) {
        // Costs run from 12.75 to 912.74. Product 1 costs 1312 hundredths: unit price 131.20,
        // second price 13.12, sale price 26.24.
        const qint64 cost = 1275 + (p * 37) % 90000;
        db.exec(product, {p, QString::number(896400000000LL + p), QStringLiteral("PRODUCT %1 TAB 500MG").arg(p, 6, 10, QLatin1Char('0')),
                          (p % 4) * 25, paisa(cost * 10), paisa(cost), paisa(cost * 2), group});
        // Opening quantities run from 20 to 319; product 1 opens with 21 units worth 275.52.
        db.exec(opening, {p, 20 + p % 300, paisa((20 + p % 300) * cost)});
    }
    const QString stock = QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut,"
                                         " UnitCost, InAmount, OutAmount, VoucherID, Type) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QDate start(2026, 1, 1);
    for (int r = 0; r < rows; ++r) {
        // Widened first because a million times 7919 overflows an int. The step scatters the rows
        // over the products, reaching all of them evenly as long as the product count is not a
        // multiple of 7919.
        const int p = 1 + int((qint64(r) * 7919) % products);
        const bool in = r % 3 == 0;
        // Uses the same term as the opening cost, so a product's movements are always 0.25 dearer
        // than its opening stock.
        const qint64 rate = 1300 + (p * 37) % 90000;
        const int qty = 1 + r % 24;
        // Since r stays below rows, the day offset runs from 0 to 364 and the dates ascend through
        // 2026. Sales are valued at one and a half times the rate: row 1 takes 2 of product 7920
        // at 243.40, an amount of 730.20. Ten consecutive rows share a VoucherID.
        db.exec(stock, {start.addDays(int(qint64(r) * 365 / rows)), p, in ? qty : 0, in ? 0 : qty, paisa(rate),
                        in ? paisa(qty * rate) : QStringLiteral("0"), in ? QStringLiteral("0") : paisa(qty * rate * 3 / 2), r / 10 + 1,
                        in ? QStringLiteral("PURCHASE") : QStringLiteral("SALES")});
    }
    // The commit must come before the upkeep below, as PostgreSQL refuses VACUUM inside a
    // transaction block.
    guard.commit();
    // Books of a year have long been vacuumed on the server: the first read
    // of rows just written would pay for marking them.
    db.exec(db.dialect().isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// Times a statement from sending it to its last row, and puts the row count in *rows. Each value
// is read so that the cost of fetching it is included.
double bareStatement(const BoundStatement &s, int *rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = DbConnection::current()->execStreaming(s.sql, s.params);
    int n = 0;
    // n counts values, not rows, hence the division by ten. The statement is taken to have at
    // least ten columns; a change to its column list should be checked against this loop.
    while (q.next())
        for (int i = 0; i < 10; ++i) q.value(i), ++n;
    *rows = n / 10;
    return t.nsecsElapsed() / 1e6;
}

// Times one report through its real window, then runs the bare statement with that window's own
// criteria, so both answer the same question.
void run(const char *name, const QDate &from, const QDate &to, const QString &style)
{
    ReportCriteriaForm form(StockReports::productWiseStock());
    form.resize(1200, 760);
    form.show();
    // Lets the empty window finish showing itself before the clock of showFirstPage() starts.
    QApplication::processEvents();
    // -1 leaves the group unchosen. The pointer is used unchecked, so the window must keep a list
    // of this name.
    form.findChild<DataBoundList *>(QStringLiteral("dbc_Group"))->choose(-1);
    form.dtp_From->setValue(from);
    form.dtp_To->setValue(to);
    form.Cbo_Style->setCurrentText(style);

    double whole = 0;
    // Returns the time to the first page and writes the time for the whole report through the
    // pointer. With no report to show, the run prints a line and skips the bare statement.
    const double first = showFirstPage(form, &whole);
    if (!form.report()) {
        std::printf("%-30s no report\n", name);
        return;
    }

    int rows = 0;
    const double bare = bareStatement(StockReportStatements::BuildStockValueQuery(form.criteria()), &rows);
    std::printf("%-30s %8d rows  first page %8.1f ms  whole report %8.1f ms  bare statement %8.1f ms  first page / bare %.2f\n", name,
                rows, first, whole, bare, first / bare);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // An unset, unreadable, zero or negative value falls back to the default size.
    const int products = qEnvironmentVariableIntValue("RB_BENCH_PRODUCTS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_PRODUCTS") : 100000;
    const int rows = qEnvironmentVariableIntValue("RB_BENCH_ROWS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_ROWS") : 1000000;
    ReportFactory::setSearchPaths({QStringLiteral(RB_FOLIOSET_DIR)});
    auto books = VoucherBooks::fresh();
    QElapsedTimer t;
    t.start();
    fillBooks(products, rows);
    openReportReaderAsAtLogIn();
    std::printf("books of %d products and %d stock rows written in %.1f s (%s)\n", products, rows, t.nsecsElapsed() / 1e9,
                qPrintable(TestDb::backend()));
    // Both runs read the same books: December covers 31 of 365 days, about 85,000 of a million
    // rows, the second run all of them.
    run("Stock Report A, December", QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("Stock Report A"));
    run("Stock Report A, the year", QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("Stock Report A"));
    return 0;
}
