// The rates grid on books of 100,000 products: listing them all into the
// window (query, rows, a painted grid), and saving 1,000 changed rows in one
// transaction, each beside the bare statements that read or write the same rows.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_ProductRates            (SQLite)
//   tools/with-postgres.sh env QT_QPA_PLATFORM=offscreen RB_TEST_BACKEND=postgres build/bench/bench_ProductRates

#include "TestBooks.h"

#include "platform/db/TransactionGuard.h"
#include "products/RatesGridModel.h"
#include "products/windows/frm_ProductRatesInfo.h"
#include "shell/AppConfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

// Measures the rates grid in two parts: reloading the full list into a shown window, and saving
// changed rows through a separate ProductRates object. Each pass is followed by bare statements on
// the current connection, so both sides work on the same books. In the save part each round loads
// the rows anew, since the bare updates of the round before have changed them.
constexpr int kProducts = 100000;
// Must divide kProducts evenly: a row is changed at each 100th position, which gives exactly
// 1,000, and the save is checked against this count.
constexpr int kChanged = 1000;

// The session and the working day are written to the database and to the configuration alike, so
// both name the same session and the date 2026-03-05.
void fill(DbConnection &db)
{
    const int session = int(db.insertReturning("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                                               " VALUES ('2026', '2026-01-01', '2026-12-31', 1)", {}, "SessionID"));
    db.exec("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES ('2026-03-05', 1, ?)", {session});
    AppConfig::mutableValues().CurrentSessionID = session;
    AppConfig::mutableValues().WorkingDate = QDate(2026, 3, 5);
    const qint64 group = db.insertReturning("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (1, 'MEDICINES', 0)",
                                            {}, "GroupID");
    const qint64 category = db.insertReturning("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue)"
                                               " VALUES (1, 'TABLETS', ?, 0)", {group}, "CategoryID");
    TransactionGuard tx(db);
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kProducts);
    db.exec(numbers + QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductCodeOld, ProductTitle, UnitPrice,"
                                     " UnitPrice2, SalePrice, SalePrice2, GroupID, CategoryID, Brand, Discontinue)"
                                     " SELECT CAST(400000000000 + i AS VARCHAR(20)), CAST(i AS VARCHAR(20)),"
                                     " 'PRODUCT ' || i, 120.50, 10.0417, 150.75, 12.5625, ?, ?, 'MY BRAND', 0 FROM n"),
            {group, category});
    // The amount agrees with the stock and the rate: 24 times 10.0417 is 241.0008.
    db.exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate, StockAmount)"
            " SELECT ?, ProductID, 24, 24, 0, 10.0417, 241.0008 FROM gen_ProductsInfo",
            {session});
    tx.commit();
    // Run after the commit so that PostgreSQL plans with the real size of the tables.
    if (db.dialect().isPostgres()) db.exec("ANALYZE");
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Needs at least one value. The five rounds used here give index 2, the third smallest.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The bare statement of the listing, every row read.
double bareList()
{
    QElapsedTimer t;
    t.start();
    // The session is tested in the join condition and not in a WHERE clause, so a product without
    // an opening row in this session would still be listed, with NULL in the last two columns.
    QSqlQuery q = DbConnection::current()->exec(
        "SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.UnitPrice, p.UnitPrice2, p.SalePrice, p.SalePrice2,"
        " b.OpeningBal, b.StockBalancesID FROM vw_ProductsInfo p"
        " LEFT JOIN StockBalances b ON b.ProductID = p.ProductID AND b.SessionID = ?"
        " ORDER BY p.ProductCode, p.ProductID",
        {AppConfig::values().CurrentSessionID});
    q.setForwardOnly(true);
    int n = 0;
    while (q.next())
        for (int c = 0; c < 9; ++c) n += q.value(c).isNull() ? 0 : 1;
    // The count of filled values gives the reading a result to check: -1 instead of a time means
    // that nothing was read.
    return n > 0 ? msSince(t) : -1;
}

// The bare writes of a save: the product and its opening row, for each changed row.
double bareSave(const QList<qint64> &ids, int round)
{
    DbConnection &db = *DbConnection::current();
    QElapsedTimer t;
    t.start();
    TransactionGuard tx(db);
    // Two statements run for each product, so 1,000 changed rows make 2,000 updates in the one
    // transaction.
    for (qint64 id : ids) {
        db.exec("UPDATE gen_ProductsInfo SET ProductCode = ?, ProductTitle = ?, UnitPrice = ?, UnitPrice2 = ?,"
                " SalePrice = ?, SalePrice2 = ? WHERE ProductID = ?",
                {QString::number(400000000000LL + id), QStringLiteral("PRODUCT %1").arg(id), "120.5000", "10.0417",
                 QString::number(200 + round), "12.5625", id});
        db.exec("UPDATE StockBalances SET OpeningBal = ?, StockIn = ?, StockRate = ?, StockAmount = ?"
                " WHERE ProductID = ? AND SessionID = ?",
                {QString::number(30 + round), QString::number(30 + round), "10.0417", "301.2510", id,
                 AppConfig::values().CurrentSessionID});
    }
    tx.commit();
    return msSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto db = TestBooks::fresh();
    fill(*db);

    frm_ProductRatesInfo window;
    window.resize(1200, 700);
    window.show();
    // Events are handled before the timing starts, so the first filling of the window does not
    // fall into the first figure.
    QApplication::processEvents();   // the first activation fills the boxes
    QList<double> lists, bares;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        window.LoadProductRates();
        // Painting is forced inside the timed stretch; otherwise it would wait for the event loop.
        window.Grid->viewport()->repaint();
        lists << msSince(t);
        bares << bareList();
    }
    const int rows = window.gridModel()->rowCount();
    std::printf("%s, %d products listed into the window: %.1f ms, bare statement %.1f ms, ratio %.2f (medians of 5)\n",
                qPrintable(TestDb::backend()), rows, median(lists), median(bares), median(lists) / median(bares));

    // 1,000 rows changed across the list: a new sale price and opening.
    QList<double> saves, bareSaves;
    ProductRates rates;
    RatesFilter all;
    for (int round = 0; round < 5; ++round) {
        // Cells and IDs are copied out of the loaded rows before the save, so nothing below
        // depends on this reference once save has run.
        const QList<RatesRow> &loaded = rates.load(all);
        QList<RatesCells> cells;
        cells.reserve(loaded.size());
        QList<qint64> ids;
        for (int i = 0; i < loaded.size(); ++i) {
            const RatesRow &r = loaded.at(i);
            RatesCells c{r.code, r.title, r.unitPrice, r.unitPrice2, r.salePrice, r.salePrice2, r.stock};
            // 100,000 / 1,000 gives a step of 100, so rows 0, 100, 200 up to 99,900 change and the
            // others go back with the values they were loaded with.
            if (i % (kProducts / kChanged) == 0) {
                // The new values must differ from the stored ones for the rows to count as
                // changed. This side writes prices 160 to 164 and stock 25 to 29, while bareSave
                // writes 200 to 204 and 30 to 34, so neither repeats what the other left.
                c.salePrice = QString::number(160 + round);
                c.stock = QString::number(25 + round);
                ids << r.productId;
            }
            cells << c;
        }
        // Started only once the cells are ready, so loading and copying stay out of the save time.
        QElapsedTimer t;
        t.start();
        const std::optional<RatesRefusal> refused = rates.save(cells);
        saves << msSince(t);
        // A save that is accepted but writes another number of rows is reported too, with the word
        // 'count' in place of a refusal text.
        if (refused || rates.lastWritten() != kChanged) std::printf("save refused: %s\n", qPrintable(refused ? refused->text : "count"));
        // Uses the IDs just saved, so both sides update the same products.
        bareSaves << bareSave(ids, round);
    }
    std::printf("%s: save %d changed rows of %d in one transaction %.1f ms, bare updates %.1f ms, ratio %.2f (medians of 5)\n",
                qPrintable(TestDb::backend()), kChanged, kProducts, median(saves), median(bareSaves),
                median(saves) / median(bareSaves));
    return 0;
}
