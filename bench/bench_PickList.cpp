// How the product pick list keeps up with a catalogue of 100,000 products:
// the time to open the list (query, load, first paint) beside a bare query of
// the same rows, and the time from a keystroke to the narrowed rows painted.
//
//   build/bench/bench_PickList            (SQLite)
//   tools/with-postgres.sh env RB_TEST_BACKEND=postgres build/bench/bench_PickList

#include "TestDb.h"
#include "platform/db/ChangeCounts.h"
#include "platform/picklist/PickSearch.h"
#include "shell/PickListLaunchers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Fills a fresh database with products, then opens the pick list repeatedly in its real window and
// compares the times with a plain run of the same SQL. Each opening goes through measure, which
// queues a callback that paints, types and presses Escape while the opening call is still waiting.
// The first opening must come before the bare runs, because they repeat the statement and
// parameters that the shared PickSearch holds afterwards. Later openings are kept apart by whether
// a write came in between, and medians are printed at the end.
constexpr int kProducts = 100000;

// The catalogue as the books hold it: products with their categories and
// units, read through the product view, every write counted for the lists.
SchemaPart catalogue()
{
    SchemaPart p;
    p.name = QStringLiteral("catalogue");
    // The statements stand in the order they depend on each other: tables, view, units and
    // categories, then products. Products count from 1 and take category i % 40, which stays
    // within the 40 categories 0 to 39. Product 4217 has remainder 1 in i % 4 and so becomes
    // 'Product 4217 Syrup', the title typed in measure. The space in 'i % 5' matters, since
    // QString::arg takes a percent sign with a digit right after it for a placeholder.
    p.steps.append({1,
        {QStringLiteral("CREATE TABLE gen_Units (UnitID INTEGER NOT NULL PRIMARY KEY, UnitTitle VARCHAR(50),"
                        " Scale NUMERIC(19,4))"),
         QStringLiteral("CREATE TABLE gen_CategoryInfo (CategoryID INTEGER NOT NULL PRIMARY KEY,"
                        " CategoryTitle VARCHAR(50))"),
         QStringLiteral("CREATE TABLE gen_ProductsInfo (ProductID INTEGER NOT NULL PRIMARY KEY, ProductCode VARCHAR(20),"
                        " ProductCodeOld VARCHAR(20), ProductTitle VARCHAR(100), SalePrice NUMERIC(19,4),"
                        " SalePrice2 NUMERIC(19,4), UnitPrice NUMERIC(19,4), UnitPrice2 NUMERIC(19,4), GroupID INTEGER,"
                        " CategoryID INTEGER, UnitID INTEGER, Brand VARCHAR(50), Discontinue INTEGER DEFAULT 0)"),
         QStringLiteral("CREATE VIEW vw_ProductsInfo AS SELECT p.ProductID, p.ProductCode, p.ProductCodeOld,"
                        " p.ProductTitle, c.CategoryTitle, u.Scale, p.SalePrice, p.SalePrice2, p.UnitPrice,"
                        " p.UnitPrice2, p.GroupID, p.CategoryID, p.Brand, p.Discontinue FROM gen_ProductsInfo p"
                        " LEFT JOIN gen_CategoryInfo c ON c.CategoryID = p.CategoryID"
                        " LEFT JOIN gen_Units u ON u.UnitID = p.UnitID"),
         QStringLiteral("INSERT INTO gen_Units (UnitID, UnitTitle, Scale) VALUES (1, 'Pcs', 10)"),
         QStringLiteral("INSERT INTO gen_CategoryInfo WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                        " WHERE i < 39) SELECT i, 'Category ' || i FROM n"),
         QStringLiteral("INSERT INTO gen_ProductsInfo WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                        " WHERE i < %1)"
                        " SELECT i, 'P-' || i, CASE WHEN i % 5 = 0 THEN NULL ELSE 'OC' || (i % 977) END,"
                        " 'Product ' || i || ' ' || CASE i % 4 WHEN 0 THEN 'Tablet' WHEN 1 THEN 'Syrup'"
                        " WHEN 2 THEN 'Injection' ELSE 'Drops' END,"
                        " 25.5, 2.55, 20, 2, i % 12, i % 40, 1, 'Brand ' || (i % 90),"
                        " CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n").arg(kProducts)},
        [](DbConnection &db) {
            ChangeCounts::createTable(db);
            // These are the three tables behind vw_ProductsInfo; a write to one of them can change
            // what the list shows.
            for (const char *t : {"gen_ProductsInfo", "gen_CategoryInfo", "gen_Units"})
                ChangeCounts::watch(db, QString::fromLatin1(t));
        }});
    return p;
}

// One opening's figures. If the callback in measure finds no window, the time and row count stay
// zero and the key lists stay empty.
struct Figures
{
    double bareQueryMs = 0;
    double openMs = 0;
    bool reused = false;
    int rows = 0;
    QList<double> narrowingKeyMs;   // a letter more: the last answer narrows
    QList<double> wideningKeyMs;    // Backspace: every row is looked at again
};

// Sorts its own copy, so the caller's list keeps its order. An even count gives the upper of the
// two middle values: 330 keystrokes give index 165. An empty list gives 0.
double median(QList<double> v)
{
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The empty case is caught first, because max_element would return the end, which must not be
// read.
double maximum(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

double bareQuery(const DbConnection &db, const QString &sql, const QVariantList &params, int *rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = db.exec(sql, params);
    const int fields = q.record().count();
    int n = 0;
    while (q.next()) {
        // Reading each field makes the time cover handing over the values, not just stepping
        // through the rows.
        for (int f = 0; f < fields; ++f) (void)q.value(f);
        ++n;
    }
    *rows = n;
    return t.nsecsElapsed() / 1e6;
}

Figures measure(const DbConnection &db)
{
    Figures out;
    QElapsedTimer opening;
    // Queued before the list is opened, so that it runs from the event loop while
    // SearchProductByTitle waits on its window. It holds references to out and opening, so it must
    // be done before measure returns.
    QTimer::singleShot(0, [&] {
        PickListWindow *w = PickSearch::shared().window();
        if (!w) return;
        // repaint draws at once; update would only queue the drawing and leave it out of the time.
        w->view()->viewport()->repaint();
        out.openMs = opening.nsecsElapsed() / 1e6;
        out.rows = w->model()->rowCount();
        // Types c unless it is zero, and otherwise presses k, so Key_unknown and 0 merely fill the
        // argument not in use.
        auto key = [&](Qt::Key k, char c, QList<double> &into) {
            QElapsedTimer t;
            t.start();
            if (c) QTest::keyClick(w->searchBox(), c);
            else QTest::keyClick(w->searchBox(), k);
            w->view()->viewport()->repaint();
            into << t.nsecsElapsed() / 1e6;
        };
        // The 18 and 4 Backspaces match the lengths of the two texts, so each text is fully
        // removed before the next one is typed. A round adds 22 times to each list, and three
        // rounds add 66.
        for (int round = 0; round < 3; ++round) {
            for (char c : QByteArray("product 4217 syrup")) key(Qt::Key_unknown, c, out.narrowingKeyMs);
            for (int i = 0; i < 18; ++i) key(Qt::Key_Backspace, 0, out.wideningKeyMs);
            // Old codes are 'OC' followed by i % 977, so products 53 and 2007 both carry OC53.
            for (char c : QByteArray("oc53")) key(Qt::Key_unknown, c, out.narrowingKeyMs);
            for (int i = 0; i < 4; ++i) key(Qt::Key_Backspace, 0, out.wideningKeyMs);
        }
        // Escape ends the opening; without it the call below would go on waiting.
        QTest::keyClick(w->searchBox(), Qt::Key_Escape);
    });
    opening.start();
    SearchProductByTitle(QString(), QString());
    out.reused = PickSearch::shared().lastOpeningReused();
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that. A value already given by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QElapsedTimer fill;
    fill.start();
    auto db = TestDb::fresh({catalogue()});
    std::printf("backend %s: %d products written in %.0f ms\n", qPrintable(TestDb::backend()), kProducts,
                fill.nsecsElapsed() / 1e6);

    // The first opening reads the rows; the openings after it find nothing
    // written and show the rows kept; a price changed in between reads them again.
    const Figures first = measure(*db);
    const QString sql = PickSearch::shared().sql();
    const QVariantList params = PickSearch::shared().params();

    QList<double> bare, open, afterChange, narrowing, widening;
    int rows = first.rows, bareRows = 0, reused = 0, reread = 0;
    for (int run = 0; run < 5; ++run) {
        // Bare query and opening take turns, so a slow spell of the machine or a warmer cache
        // touches both figures alike.
        bare << bareQuery(*db, sql, params, &bareRows);
        const Figures f = measure(*db);
        open << f.openMs;
        reused += f.reused ? 1 : 0;
        narrowing += f.narrowingKeyMs;
        widening += f.wideningKeyMs;
        rows = f.rows;
    }
    for (int run = 0; run < 3; ++run) {
        // The update comes before the opening it is meant to affect. The three runs touch products
        // 4217, 4218 and 4219, each once.
        db->exec(QStringLiteral("UPDATE gen_ProductsInfo SET SalePrice = SalePrice + 0.01 WHERE ProductID = ?"),
                 {4217 + run});
        const Figures f = measure(*db);
        afterChange << f.openMs;
        reread += f.reused ? 0 : 1;
    }
    std::printf("rows listed: %d (bare query: %d)\n", rows, bareRows);
    std::printf("bare query of the same rows: median %.1f ms\n", median(bare));
    std::printf("first opening (query, load, sort, first paint): %.1f ms, ratio to bare query %.2f\n", first.openMs,
                first.openMs / median(bare));
    std::printf("later openings, nothing written (rows kept: %d of %lld): median %.1f ms, max %.1f ms\n", reused,
                qlonglong(open.size()), median(open), maximum(open));
    std::printf("opening after one price changed (rows read again: %d of %lld): median %.1f ms\n", reread,
                qlonglong(afterChange.size()), median(afterChange));
    std::printf("keystroke narrowing the rows, to rows painted: median %.2f ms, max %.2f ms (%lld keys)\n",
                median(narrowing), maximum(narrowing), qlonglong(narrowing.size()));
    std::printf("keystroke widening the rows (Backspace), to rows painted: median %.2f ms, max %.2f ms (%lld keys)\n",
                median(widening), maximum(widening), qlonglong(widening.size()));
    return 0;
}
