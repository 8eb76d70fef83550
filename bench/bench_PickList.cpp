// How the product pick list keeps up with a catalogue of 100,000 products:
// the time to open the list (query, load, first paint) beside a bare query of
// the same rows, and the time from a keystroke to the narrowed rows painted.
//
//   build/bench/bench_PickList            (SQLite)
//   tools/with-postgres.sh env RB_TEST_BACKEND=postgres build/bench/bench_PickList

#include "TestDb.h"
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

constexpr int kProducts = 100000;

SchemaPart catalogue()
{
    SchemaPart p;
    p.name = QStringLiteral("catalogue");
    p.steps.append({1,
        {QStringLiteral("CREATE TABLE vw_ProductsInfo (ProductID INTEGER NOT NULL PRIMARY KEY, ProductCode VARCHAR(20),"
                        " ProductCodeOld VARCHAR(20), ProductTitle VARCHAR(100), CategoryTitle VARCHAR(50),"
                        " Scale NUMERIC(19,4), SalePrice NUMERIC(19,4), SalePrice2 NUMERIC(19,4),"
                        " UnitPrice NUMERIC(19,4), UnitPrice2 NUMERIC(19,4), GroupID INTEGER, CategoryID INTEGER,"
                        " Brand VARCHAR(50), Discontinue INTEGER DEFAULT 0)"),
         QStringLiteral("INSERT INTO vw_ProductsInfo WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                        " WHERE i < %1)"
                        " SELECT i, 'P-' || i, CASE WHEN i % 5 = 0 THEN NULL ELSE 'OC' || (i % 977) END,"
                        " 'Product ' || i || ' ' || CASE i % 4 WHEN 0 THEN 'Tablet' WHEN 1 THEN 'Syrup'"
                        " WHEN 2 THEN 'Injection' ELSE 'Drops' END,"
                        " 'Category ' || (i % 40), 10, 25.5, 2.55, 20, 2, i % 12, i % 40, 'Brand ' || (i % 90),"
                        " CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n").arg(kProducts)},
        {}});
    return p;
}

struct Figures
{
    double bareQueryMs = 0;
    double openMs = 0;
    int rows = 0;
    QList<double> narrowingKeyMs;   // a letter more: the last answer narrows
    QList<double> wideningKeyMs;    // Backspace: every row is looked at again
};

double median(QList<double> v)
{
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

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
    QTimer::singleShot(0, [&] {
        PickListWindow *w = PickSearch::shared().window();
        if (!w) return;
        w->view()->viewport()->repaint();
        out.openMs = opening.nsecsElapsed() / 1e6;
        out.rows = w->model()->rowCount();
        auto key = [&](Qt::Key k, char c, QList<double> &into) {
            QElapsedTimer t;
            t.start();
            if (c) QTest::keyClick(w->searchBox(), c);
            else QTest::keyClick(w->searchBox(), k);
            w->view()->viewport()->repaint();
            into << t.nsecsElapsed() / 1e6;
        };
        for (int round = 0; round < 3; ++round) {
            for (char c : QByteArray("product 4217 syrup")) key(Qt::Key_unknown, c, out.narrowingKeyMs);
            for (int i = 0; i < 18; ++i) key(Qt::Key_Backspace, 0, out.wideningKeyMs);
            for (char c : QByteArray("oc53")) key(Qt::Key_unknown, c, out.narrowingKeyMs);
            for (int i = 0; i < 4; ++i) key(Qt::Key_Backspace, 0, out.wideningKeyMs);
        }
        QTest::keyClick(w->searchBox(), Qt::Key_Escape);
    });
    opening.start();
    SearchProductByTitle(QString(), QString());
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QElapsedTimer fill;
    fill.start();
    auto db = TestDb::fresh({catalogue()});
    std::printf("backend %s: %d products written in %.0f ms\n", qPrintable(TestDb::backend()), kProducts,
                fill.nsecsElapsed() / 1e6);

    // A first launch warms the caches and tells the list's own statement.
    measure(*db);
    const QString sql = PickSearch::shared().sql();
    const QVariantList params = PickSearch::shared().params();

    QList<double> bare, open, narrowing, widening;
    int rows = 0, bareRows = 0;
    for (int run = 0; run < 3; ++run) {
        bare << bareQuery(*db, sql, params, &bareRows);
        const Figures f = measure(*db);
        open << f.openMs;
        narrowing += f.narrowingKeyMs;
        widening += f.wideningKeyMs;
        rows = f.rows;
    }
    std::printf("rows listed: %d (bare query: %d)\n", rows, bareRows);
    std::printf("bare query of the same rows: median %.1f ms\n", median(bare));
    std::printf("open the list (query, load, sort, first paint): median %.1f ms, ratio to bare query %.2f\n",
                median(open), median(open) / median(bare));
    std::printf("keystroke narrowing the rows, to rows painted: median %.2f ms, max %.2f ms (%lld keys)\n",
                median(narrowing), maximum(narrowing), qlonglong(narrowing.size()));
    std::printf("keystroke widening the rows (Backspace), to rows painted: median %.2f ms, max %.2f ms (%lld keys)\n",
                median(widening), maximum(widening), qlonglong(widening.size()));
    return 0;
}
