// The launchers' statements against the tables a new database really has
// (the product view is not among them yet: the product lists are proven on
// their own fixture in tst_PickListLaunchers).
#include "TestBooks.h"
#include "platform/picklist/PickSearch.h"
#include "platform/db/TransactionGuard.h"
#include "shell/PickListLaunchers.h"

#include <QTest>
#include <QFontMetrics>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace {
// A launcher returns only when its window closes, so the zero timer is queued before the call and
// fires inside the window's own event loop. There it copies column 0 of each row and closes the
// window. The lambda writes to a local by reference, which works because the launcher is still
// running at that moment.
QStringList listed(const std::function<QVariant()> &launcher)
{
    QStringList rows;
    QTimer::singleShot(0, [&] {
        PickListWindow *w = PickSearch::shared().window();
        // With no window open the rows stay empty, so a comparison against expected rows fails
        // instead of dereferencing null.
        if (!w) return;
        for (int r = 0; r < w->model()->rowCount(); ++r) rows << w->model()->index(r, 0).data().toString();
        // Rejecting ends the window's loop; without it the launcher would wait for a user and the
        // test would hang.
        w->reject();
    });
    launcher();
    return rows;
}

// The product titles list as a sale line sees it: title, scale, category, C price.
QStringList productRows()
{
    // Works as listed() does, but joins columns 0, 2, 3 and 4 of a row with bars, passing over
    // column 1. A row comes out as "Amoxil 250mg|10|Tablets|125.5", so one string comparison
    // covers every value looked at.
    QStringList rows;
    QTimer::singleShot(0, [&] {
        PickListWindow *w = PickSearch::shared().window();
        if (!w) return;
        const PickListModel *m = w->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << QStringList{m->index(r, 0).data().toString(), m->index(r, 2).data().toString(),
                                m->index(r, 3).data().toString(), m->index(r, 4).data().toString()}
                        .join(u'|');
        w->reject();
    });
    SearchProductByTitle(QString(), QString());
    return rows;
}
} // namespace

class tst_PickListsOnTheBooks : public QObject
{
    Q_OBJECT
private slots:
    void startingChartAndMasterLists();
    void productListKeepsRowsUntilAnotherWorkstationWrites();
    void codesShowWholeTitlesMayShorten();
};

void tst_PickListsOnTheBooks::startingChartAndMasterLists()
{
    auto db = TestBooks::fresh();
    QStringList general, detail;
    RB_VERIFY_NO_THROW(general = listed([] { return SearchAccountByNo(1, "", false, ""); }));
    RB_VERIFY_NO_THROW(detail = listed([] { return SearchAccountByTitle(0, "", false, "110000"); }));
    // Both lists are compared whole and in order, so an account added to the starting chart, or a
    // different sort order, has to be matched here.
    QCOMPARE(general, (QStringList{"100000", "110000", "120000", "200000", "210000", "300000", "400000", "500000"}));
    QCOMPARE(detail, QStringList{"CASH IN HAND"});
    // From here on the rows are dropped: these calls prove only that each statement runs against
    // the real tables and columns without throwing.
    RB_VERIFY_NO_THROW(listed([] { return SearchAccountByNo(0, "ASSESTS,EXPENSES", true, "110000,120000"); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchPartyByCode("0,2", "1"); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchPartyByTitle("0,1,2", ""); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchUnit(); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchArea("2,3,4,5"); }));
}

// At the list's own large type a 12-digit bar code shows whole: the code
// column widens for it; a column of titles keeps its width and may shorten.
void tst_PickListsOnTheBooks::codesShowWholeTitlesMayShorten()
{
    auto db = TestBooks::fresh();
    // The search object is shared by the whole process, so rows kept from an earlier test's
    // database must go before this one opens a list.
    PickSearch::shared().forgetRows();
    const QString title = QStringLiteral("MEHRAN MEDICAL STORE AND GENERAL TRADERS");
    // The product takes the highest category and unit ids, so the keys given out by the two
    // inserts need not be read back. The aggregates also fold the cross join into a single row.
    RB_VERIFY_NO_THROW({
        db->exec("INSERT INTO gen_Units (UnitTitle, Scale, Discontinue) VALUES ('PACK OF 10', 10, 0)");
        db->exec("INSERT INTO gen_CategoryInfo (CategoryTitle, Discontinue) VALUES ('TABLETS', 0)");
        db->exec("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, SalePrice, CategoryID, UnitID, Discontinue)"
                 " SELECT '896400012345', ?, 125.5, MAX(c.CategoryID), MAX(u.UnitId), 0 FROM gen_CategoryInfo c, gen_Units u",
                 {title});
    });
    // Zeros make the check below fail if the window never opens, since 0 > 0 is false.
    int codeWidth = 0, codeNeeds = 0, titleWidth = 0, titleAsked = 0;
    // The widths exist only while the window is open, so they are read here and compared after the
    // launcher has returned.
    QTimer::singleShot(0, [&] {
        PickListWindow *w = PickSearch::shared().window();
        if (!w) return;
        const QFontMetrics metrics(w->view()->font());
        codeWidth = w->view()->columnWidth(0);
        codeNeeds = metrics.horizontalAdvance(QStringLiteral("896400012345"));
        titleWidth = w->view()->columnWidth(1);
        // Scales 5700 units of 1/1440 inch to pixels; adding 720, half the divisor, rounds to the
        // nearest pixel. At 96 dpi this is (547200 + 720) / 1440 = 380.
        titleAsked = (5700 * w->logicalDpiX() + 720) / 1440;
        w->reject();
    });
    RB_VERIFY_NO_THROW(SearchProductByCode(QString(), QString()));
    QVERIFY2(codeWidth > codeNeeds, qPrintable(QStringLiteral("%1 for %2").arg(codeWidth).arg(codeNeeds)));
    // Equality, not a lower bound: the title column must not have grown for the long title.
    QCOMPARE(titleWidth, titleAsked);
}

void tst_PickListsOnTheBooks::productListKeepsRowsUntilAnotherWorkstationWrites()
{
    auto db = TestBooks::fresh();
    PickSearch::shared().forgetRows();
    // Both products carry the same code, so the rows are told apart by title alone.
    RB_VERIFY_NO_THROW({
        db->exec("INSERT INTO gen_Units (UnitTitle, Scale, Discontinue) VALUES ('Strip', 10, 0)");
        db->exec("INSERT INTO gen_CategoryInfo (CategoryTitle, Discontinue) VALUES ('Tablets', 0)");
        const QVariant unit = db->scalar("SELECT MAX(UnitId) FROM gen_Units");
        const QVariant category = db->scalar("SELECT MAX(CategoryID) FROM gen_CategoryInfo");
        for (const char *title : {"Amoxil 250mg", "Brufen 400mg"})
            db->exec("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, SalePrice, CategoryID, UnitID,"
                     " Discontinue) VALUES ('100000000001', ?, 125.5, ?, ?, 0)",
                     {QString::fromLatin1(title), category, unit});
    });
    QStringList rows;
    RB_VERIFY_NO_THROW(rows = productRows());
    QCOMPARE(rows, (QStringList{"Amoxil 250mg|10|Tablets|125.5", "Brufen 400mg|10|Tablets|125.5"}));
    // The first opening after forgetRows() has nothing to reuse and must read; the second, with no
    // write in between, must reuse.
    QVERIFY(!PickSearch::shared().lastOpeningReused());
    RB_VERIFY_NO_THROW(rows = productRows());
    QVERIFY(PickSearch::shared().lastOpeningReused());
    QCOMPARE(rows.size(), 2);

    // Another workstation on the same books.
    DbConnection other;
    // Opened with the same settings, this connection reaches the same database, but its writes do
    // not pass through db. The list has to notice them by itself.
    QString error;
    QVERIFY2(other.open(db->settings(), &error), qPrintable(error));
    // One statement and the complete list expected after it. The writes build on each other, so
    // their order matters: the insert copies its category and unit from the Amoxil row, which a
    // later write deletes. The last two change only the category and unit tables, yet must still
    // cause a fresh read.
    struct Write { const char *sql; QStringList expected; };
    const QList<Write> writes = {
        {"INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, SalePrice, CategoryID, UnitID, Discontinue)"
         " SELECT '100000000003', 'Calpol Syrup', 80.25, CategoryID, UnitID, 0 FROM gen_ProductsInfo"
         " WHERE ProductTitle = 'Amoxil 250mg'",
         {"Amoxil 250mg|10|Tablets|125.5", "Brufen 400mg|10|Tablets|125.5", "Calpol Syrup|10|Tablets|80.25"}},
        {"UPDATE gen_ProductsInfo SET SalePrice = 131.75 WHERE ProductTitle = 'Brufen 400mg'",
         {"Amoxil 250mg|10|Tablets|125.5", "Brufen 400mg|10|Tablets|131.75", "Calpol Syrup|10|Tablets|80.25"}},
        {"DELETE FROM gen_ProductsInfo WHERE ProductTitle = 'Amoxil 250mg'",
         {"Brufen 400mg|10|Tablets|131.75", "Calpol Syrup|10|Tablets|80.25"}},
        {"UPDATE gen_CategoryInfo SET CategoryTitle = 'Tabs'",
         {"Brufen 400mg|10|Tabs|131.75", "Calpol Syrup|10|Tabs|80.25"}},
        {"UPDATE gen_Units SET Scale = 12",
         {"Brufen 400mg|12|Tabs|131.75", "Calpol Syrup|12|Tabs|80.25"}},
    };
    for (const Write &w : writes) {
        RB_VERIFY_NO_THROW(other.exec(QString::fromLatin1(w.sql)));
        RB_VERIFY_NO_THROW(rows = productRows());
        QCOMPARE(rows, w.expected);
        QVERIFY2(!PickSearch::shared().lastOpeningReused(), w.sql);
    }

    // Rows read inside an unsaved change are neither kept nor trusted.
    RB_VERIFY_NO_THROW({
        TransactionGuard guard(*db);
        db->exec("UPDATE gen_ProductsInfo SET SalePrice = 1 WHERE ProductTitle = 'Calpol Syrup'");
        QCOMPARE(productRows().last(), QStringLiteral("Calpol Syrup|12|Tabs|1"));
        QVERIFY(!PickSearch::shared().lastOpeningReused());
    });
    // The guard went out of scope without a commit, so the price is 80.25 again. Seeing 1 here
    // would mean that rows from the abandoned change had been kept.
    RB_VERIFY_NO_THROW(rows = productRows());
    QCOMPARE(rows.last(), QStringLiteral("Calpol Syrup|12|Tabs|80.25"));
    QVERIFY(!PickSearch::shared().lastOpeningReused());
    // The read just before took place outside any transaction, so its rows may be kept and this
    // opening reuses them.
    RB_VERIFY_NO_THROW(productRows());
    QVERIFY(PickSearch::shared().lastOpeningReused());
}

// The lists are real widgets, so this main sets up a full application object, not just a core one.
QTEST_MAIN(tst_PickListsOnTheBooks)
#include "tst_PickListsOnTheBooks.moc"
