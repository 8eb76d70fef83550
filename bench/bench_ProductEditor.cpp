// The three product editors on books of 100,000 products: opening each on
// the newest product of its first group and category (lists, navigator,
// grid, a painted window), moving to the next record, and saving one new
// product with its opening row, each beside the bare statements that read or
// write the same rows.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_ProductEditor            (SQLite)
//   tools/with-postgres.sh env QT_QPA_PLATFORM=offscreen RB_TEST_BACKEND=postgres build/bench/bench_ProductEditor

#include "TestBooks.h"

#include "platform/db/TransactionGuard.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "products/windows/ProductEditor.h"
#include "products/windows/frm_Product.h"
#include "products/windows/frm_ProductA.h"
#include "products/windows/frm_ProductB.h"
#include "shell/AppConfig.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

// Builds books with 100 equally filled shelves, then drives each of the three editor styles
// through opening, moving and saving by clicking its real buttons. After each timed step the
// matching bare function runs comparable statements on the same connection, using the shelf the
// editor itself has chosen. A shelf is a group and category pair, passed in that order. Both kinds
// of save leave their product behind, so the books grow a little from round to round.
constexpr int kProducts = 100000;
// The fill spreads products by i % 100, so this must equal groups times categories. With 100,000
// products each shelf starts with 1,000.
constexpr int kShelves = 100;   // 10 groups of 10 categories

void fill(DbConnection &db)
{
    const int session = int(db.insertReturning("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                                               " VALUES ('2026', '2026-01-01', '2026-12-31', 1)", {}, "SessionID"));
    // The session goes into the configuration as well as the table, because bareSave reads it from
    // there for its opening row.
    AppConfig::mutableValues().CurrentSessionID = session;
    const qint64 unitCategory = db.scalar("SELECT MIN(UnitCategoryId) FROM gen_UnitCategoriesInfo").toLongLong();
    db.exec("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale, Discontinue) VALUES ('BOX', ?, 12, 0)", {unitCategory});
    QList<std::pair<qint64, qint64>> shelves;
    // The numbers are padded to two digits so that sorting by title follows the numbering.
    // Unpadded, 'GROUP 10' would come before 'GROUP 2', and the first shelf by title is the one
    // that gets opened.
    for (int g = 1; g <= 10; ++g) {
        const qint64 group = db.insertReturning("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (?, ?, 0)",
                                                {g, QStringLiteral("GROUP %1").arg(g, 2, 10, QLatin1Char('0'))}, "GroupID");
        for (int c = 1; c <= 10; ++c)
            shelves << std::pair{group, db.insertReturning("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID,"
                                                           " Discontinue) VALUES (?, ?, ?, 0)",
                                                           {c, QStringLiteral("CATEGORY %1").arg(c, 2, 10, QLatin1Char('0')), group},
                                                           "CategoryID")};
    }
    // One transaction holds both bulk inserts, so products and their opening rows appear together.
    TransactionGuard tx(db);
    // The counter runs from 0 to 99,999, hence the limit of kProducts - 1 in the condition.
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kProducts - 1);
    // Group and category are found by adding an offset to the lowest ID, which relies on the IDs
    // above having been given out consecutively. Row 37 gets group offset 37 / 10 = 3 and category
    // offset 37, which is the fourth group and its eighth category. Both places of %1 are filled
    // by the one arg call.
    db.exec(numbers + QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductCodeOld, ProductTitle, UnitPrice,"
                                     " UnitPrice2, SalePrice, SalePrice2, GroupID, CategoryID, UnitID, Brand, Discontinue)"
                                     " SELECT CAST(400000000000 + i AS VARCHAR(20)), CAST(i + 1 AS VARCHAR(20)),"
                                     " 'PRODUCT ' || i, 120.50, 10.0417, 150.75, 12.5625,"
                                     " (SELECT MIN(GroupID) FROM gen_GroupInfo) + (i % %1) / 10,"
                                     " (SELECT MIN(CategoryID) FROM gen_CategoryInfo) + (i % %1),"
                                     " (SELECT MIN(UnitId) FROM gen_Units), 'BRAND ' || (i % 40), 0 FROM n")
                .arg(kShelves));
    db.exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) SELECT ?, ProductID, 0 FROM gen_ProductsInfo",
            {session});
    tx.commit();
    // The logged-in user (code 0 here) may add products.
    db.exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (1, ?, ?, ?, ?)",
            {ScrambleText("Products Information", 40), ScrambleText("Form", 15), ScrambleText("mnuProductsInfo", 40),
             ScrambleText("NQ", 20)});
    db.exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)", {ScrambleText("Q", 10)});
    // PostgreSQL plans from stored statistics, which a bulk load leaves out of date. Gathering
    // them here keeps the planner from working with the row counts of empty tables.
    if (db.dialect().isPostgres()) db.exec("ANALYZE");
}

// Only reads the clock, which runs on; callers use restart to begin a new step.
double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// The list must hold at least one value, as there is no check for an empty one. Seven rounds give
// index 3, the fourth smallest, so a single slow round does not move the figure much.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The rows the opening reads, by hand: the lists, the newest product of the
// first shelf with its place, and the grid.
double bareOpen(DbConnection &db)
{
    QElapsedTimer t;
    t.start();
    for (const char *sql : {"SELECT UnitId, UnitTitle, Scale FROM gen_Units WHERE Discontinue = 0 ORDER BY UnitTitle",
                            "SELECT DISTINCT Brand FROM gen_ProductsInfo WHERE Brand IS NOT NULL AND Brand <> '' ORDER BY Brand",
                            "SELECT GroupID, GroupTitle FROM gen_GroupInfo WHERE Discontinue = 0 ORDER BY GroupTitle"}) {
        QSqlQuery q = db.exec(QString::fromLatin1(sql));
        while (q.next()) q.value(0);
    }
    // Ordered by title, so the first row is GROUP 01, whose first category by title completes the
    // shelf.
    const QVariant group = db.scalar("SELECT GroupID FROM gen_GroupInfo ORDER BY GroupTitle");
    QSqlQuery c = db.exec("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE Discontinue = 0 AND GroupID = ?"
                          " ORDER BY CategoryTitle", {group});
    // A query starts before its first row, so next must be called before the value is read.
    c.next();
    const QVariant category = c.value(0);
    const QVariantList shelf{group, category};
    // In the freshly filled books the first shelf holds i = 0, 100, 200 and so on, and its newest
    // product is i = 99900.
    const QVariant newest = db.scalar("SELECT MAX(ProductID) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ?"
                                      " AND CategoryID = ?", shelf);
    db.scalar("SELECT COUNT(*) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ? AND CategoryID = ?", shelf);
    QSqlQuery row = db.exec("SELECT * FROM gen_ProductsInfo WHERE ProductID = ?", {newest});
    row.next();
    db.exec("SELECT MIN(ProductID), MAX(ProductID) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ?"
            " AND CategoryID = ?", shelf).next();
    // The place of a row is the number of shelf rows with an ID up to its own. For the newest
    // product that equals the size of the shelf.
    db.scalar("SELECT COUNT(*) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ? AND CategoryID = ?"
              " AND ProductID <= ?", shelf + QVariantList{newest});
    QSqlQuery grid = db.exec("SELECT ProductID, ProductCode, ProductTitle FROM gen_ProductsInfo WHERE GroupID = ?"
                             " AND CategoryID = ? ORDER BY ProductID DESC LIMIT 100", shelf);
    while (grid.next()) grid.value(0);
    return msSince(t);
}

// The shelf must have a product with an ID above from. On the last one MIN would give NULL and the
// statements after it would find no row; main steps back first for this reason.
double bareNext(DbConnection &db, qint64 from, const QVariantList &shelf)
{
    QElapsedTimer t;
    t.start();
    const QVariant next = db.scalar("SELECT MIN(ProductID) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ?"
                                    " AND CategoryID = ? AND ProductID > ?", shelf + QVariantList{from});
    // What the navigator must know besides: the list's size, ends and the place of the row.
    db.scalar("SELECT COUNT(*) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ? AND CategoryID = ?", shelf);
    QSqlQuery row = db.exec("SELECT * FROM gen_ProductsInfo WHERE ProductID = ?", {next});
    row.next();
    db.exec("SELECT MIN(ProductID), MAX(ProductID) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ?"
            " AND CategoryID = ?", shelf).next();
    db.scalar("SELECT COUNT(*) FROM gen_ProductsInfo WHERE Discontinue = 0 AND GroupID = ? AND CategoryID = ?"
              " AND ProductID <= ?", shelf + QVariantList{next});
    return msSince(t);
}

// Follows the steps of a save: look for the same title, insert the product, insert its opening
// row. The new ID from the insert links the two rows. The clock is read after the commit, so the
// cost of making the rows durable is included.
double bareSave(DbConnection &db, int n, const QVariantList &shelf)
{
    QElapsedTimer t;
    t.start();
    TransactionGuard tx(db);
    db.scalar("SELECT COUNT(*) FROM gen_ProductsInfo WHERE lower(ProductTitle) = lower(?)", {QStringLiteral("BARE %1").arg(n)});
    const qint64 id = db.insertReturning("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, GroupID, CategoryID, Brand,"
                                         " SalePrice) VALUES (?, ?, ?, ?, 'GSK', 10)",
                                         {QStringLiteral("B%1").arg(n), QStringLiteral("BARE %1").arg(n), shelf.at(0), shelf.at(1)},
                                         "ProductID");
    db.exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut) VALUES (?, ?, 0, 0, 0)",
            {AppConfig::values().CurrentSessionID, id});
    tx.commit();
    return msSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto db = TestBooks::fresh();
    fill(*db);
    ScriptedMessages messages;
    // Names and styles are matched by position, so the two arrays must keep the same order.
    const char *names[] = {"frm_Product", "frm_ProductA", "frm_ProductB"};
    const ProductStyle styles[] = {ProductStyle::Standard, ProductStyle::A, ProductStyle::B};
    // Counts on across all three editors, up to 21, so that no title or bare product code is used
    // twice.
    int saved = 0;
    for (int s = 0; s < 3; ++s) {
        QList<double> opens, bareOpens, nexts, bareNexts, saves, bareSaves;
        for (int round = 0; round < 7; ++round) {
            QElapsedTimer t;
            t.start();
            // The editor is built inside the timed stretch, so construction counts as part of
            // opening.
            ProductEditor editor(styles[s]);
            // The editor lives on the stack, so Qt must not delete it when it closes.
            editor.setAttribute(Qt::WA_DeleteOnClose, false);
            editor.activateFirstTime();
            editor.show();
            editor.repaint();
            opens << msSince(t);
            bareOpens << bareOpen(*db);

            // Taken from the editor, so that the bare statements read the shelf it is showing.
            const QVariantList shelf{editor.records().choice(0), editor.records().choice(1)};
            // The editor opens on the newest product, so it steps back once, untimed, to give Next
            // a record to move to.
            editor.cmd_Previous->click();
            const qint64 from = editor.records().state().CurrentKey;
            t.restart();
            editor.cmd_Next->click();
            editor.repaint();
            nexts << msSince(t);
            bareNexts << bareNext(*db, from, shelf);

            // The first click starts a new record and the second saves it. The clock restarts
            // between them, so filling in the fields is not counted.
            editor.cmd_New->click();
            editor.txt_Title->setPlainText(QStringLiteral("NEW PRODUCT %1").arg(++saved));
            editor.dbc_Brand->setEditText(QStringLiteral("GSK"));
            editor.txt_SPrice->setText(QStringLiteral("10"));
            t.restart();
            editor.cmd_New->click();   // Save
            editor.repaint();
            saves << msSince(t);
            // An editor still out of Browse has not saved. The message is printed, but the time
            // stays in the list, so such a run's save figure does not describe real saves.
            if (editor.editorMode() != EditorMode::Browse)
                std::printf("save refused: %s\n", qPrintable(messages.lastText()));
            bareSaves << bareSave(*db, saved, shelf);
            editor.hide();
        }
        std::printf("%s, %s on %d products (%d a shelf): open %.1f ms (bare %.1f, %.2fx), next %.1f ms (bare %.2f, %.2fx),"
                    " save %.1f ms (bare %.2f, %.2fx), medians of 7\n",
                    qPrintable(TestDb::backend()), names[s], kProducts, kProducts / kShelves, median(opens),
                    median(bareOpens), median(opens) / median(bareOpens), median(nexts), median(bareNexts),
                    median(nexts) / median(bareNexts), median(saves), median(bareSaves), median(saves) / median(bareSaves));
    }
    return 0;
}
