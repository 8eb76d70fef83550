/*
 * Runs the pick-list launchers against a small database of their own and checks which rows a list
 * shows, how it is laid out, and what choosing or leaving it hands back. A launcher blocks until
 * its list closes, so a test first queues a zero timer, which reads the list and presses its keys
 * from inside the launcher's own event loop. The launchers share one PickSearch object, and its
 * window, statement, columns and return value describe the latest launch. They are given no
 * connection, so the tables have to be in place before one is called.
 */
#include "TestDb.h"
#include "platform/picklist/PickSearch.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/PickListLaunchers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

// The rows the nine lists read, in tables of the names and columns the
// launchers query: a small chart, four parties, five products, three units
// and five areas.
SchemaPart pickListBooks()
{
    // The expected lists in the tests are worked out from these rows, so a changed row means
    // changed expectations. Each table has one row with Discontinue 1 (account 500002, party 301,
    // product P-400, unit 3, area 4) to show whether a list leaves it out. Parents 120000 and
    // 500000 have no row of their own.
    SchemaPart p;
    p.name = QStringLiteral("picklists");
    // Each table is created before it is filled. The INSERTs name no columns, so their values
    // follow the order of the CREATE above them, and a column put in the middle has to be added to
    // every row at the same place.
    p.steps.append({1,
        {QStringLiteral("CREATE TABLE Accounts (AccountNo INTEGER NOT NULL PRIMARY KEY, AccountTitle VARCHAR(100),"
                        " AccountType VARCHAR(20), AccountNature VARCHAR(10), ParentAccount INTEGER,"
                        " ReadOnly INTEGER DEFAULT 0, Discontinue INTEGER DEFAULT 0)"),
         QStringLiteral("INSERT INTO Accounts VALUES"
                        " (100000, 'ASSESTS', 'ASSESTS', 'General', 0, 0, 0),"
                        " (110000, 'CASH AND BANK', 'ASSESTS', 'General', 100000, 0, 0),"
                        " (110001, 'CASH IN HAND', 'ASSESTS', 'Detail', 110000, 0, 0),"
                        " (110002, 'BANK ALFALAH', 'ASSESTS', 'Detail', 110000, 1, 0),"
                        " (120001, 'NET CASH SALE', 'ASSESTS', 'Detail', 120000, 1, 0),"
                        " (500001, 'SHOP RENT', 'EXPENSES', 'Detail', 500000, 0, 0),"
                        " (500002, 'OLD RENT', 'EXPENSES', 'Detail', 500000, 0, 1)"),
         QStringLiteral("CREATE TABLE vw_PartiesInfo (PartyID INTEGER NOT NULL PRIMARY KEY, PartyCode VARCHAR(20),"
                        " PartyTitle VARCHAR(100), MobilePhone VARCHAR(30), HomePhone VARCHAR(30), ShowIn INTEGER,"
                        " SectorID INTEGER, Discontinue INTEGER DEFAULT 0, AccountNo INTEGER)"),
         QStringLiteral("INSERT INTO vw_PartiesInfo VALUES"
                        " (1, '1', 'NET CASH SALE', NULL, NULL, 0, 1, 0, 120001),"
                        " (2, '101', 'Ahmad Traders', '0300-1234567', '042-111', 2, 1, 0, 120002),"
                        " (3, '201', 'Bilal Pharma', '0321-7654321', '051-222', 1, 2, 0, 210001),"
                        " (4, '301', 'Closed Account', NULL, NULL, 0, 1, 1, 120003)"),
         QStringLiteral("CREATE TABLE vw_ProductsInfo (ProductID INTEGER NOT NULL PRIMARY KEY, ProductCode VARCHAR(20),"
                        " ProductCodeOld VARCHAR(20), ProductTitle VARCHAR(100), CategoryTitle VARCHAR(50),"
                        " Scale NUMERIC(19,4), SalePrice NUMERIC(19,4), SalePrice2 NUMERIC(19,4),"
                        " UnitPrice NUMERIC(19,4), UnitPrice2 NUMERIC(19,4), GroupID INTEGER, CategoryID INTEGER,"
                        " Brand VARCHAR(50), Discontinue INTEGER DEFAULT 0)"),
         QStringLiteral("INSERT INTO vw_ProductsInfo VALUES"
                        " (1, 'P-100', 'PN', 'Panadol Tablet', 'Pain', 10, 25, 2.5, 20, 2, 1, 10, 'GSK', 0),"
                        " (2, 'P-200', NULL, 'Brufen Syrup', 'Pain', 1, 120, 120, 100, 100, 1, 11, 'Abbott', 0),"
                        " (3, 'P-300', 'AUG', 'Augmentin', 'Antibiotic', 6, 300, 50, 250, 41.6667, 2, 20, NULL, 0),"
                        " (4, 'P-400', 'OLD', 'Discontinued Drops', 'Eye', 1, 80, 80, 60, 60, 2, 20, 'Searle', 1),"
                        " (5, 'P-500', NULL, 'Zantac', 'Stomach', 1, 90, 90, 70, 70, 3, 30, 'GSK', 0)"),
         QStringLiteral("CREATE TABLE gen_Units (UnitID INTEGER NOT NULL PRIMARY KEY, UnitTitle VARCHAR(50),"
                        " Scale NUMERIC(19,4), Remarks VARCHAR(50), Discontinue INTEGER DEFAULT 0)"),
         QStringLiteral("INSERT INTO gen_Units VALUES (1, 'Tablet', 10, NULL, 0), (2, 'Bottle', 1, NULL, 0),"
                        " (3, 'Old Unit', 1, NULL, 1)"),
         QStringLiteral("CREATE TABLE gen_AreaInfo (AreaID INTEGER NOT NULL PRIMARY KEY, AreaTitle VARCHAR(50),"
                        " RegionID INTEGER, Remarks VARCHAR(100), Type SMALLINT DEFAULT 0, Discontinue INTEGER DEFAULT 0)"),
         QStringLiteral("INSERT INTO gen_AreaInfo VALUES (1, 'Ward A', 1, NULL, 0, 0), (2, 'Army', 2, NULL, 1, 0),"
                        " (3, 'Navy', 3, NULL, 1, 0), (4, 'Retired', 2, NULL, 1, 1), (5, 'Air Force', 5, NULL, 1, 0)")},
        {}});
    return p;
}

// What one launch showed and handed back.
struct Launch
{
    // Stays invalid when the list is closed without a choice; the tests tell Escape from Enter by
    // that.
    QVariant value;
    QString caption;
    QStringList listed;   // first column of every row, as first shown
    QStringList chosenRowAfterTyping;
    int columns = 0;
};

// Runs a launcher; while its list is up, types the text and presses the keys.
Launch launch(const std::function<QVariant()> &launcher, const QString &typed = {},
              const QList<Qt::Key> &keys = {Qt::Key_Return})
{
    // Filled from two sides: the timer's code writes what the list showed while launcher() is
    // still running, and launcher()'s own result is added when it returns. The timer's code refers
    // to locals of this function, so it has to run before launch returns.
    Launch out;
    QTimer::singleShot(0, [&] {
        // By the time this runs, the launcher should have its window up. Without one the caption
        // stays empty and the column count 0, which a test can compare, instead of a null window
        // being used.
        PickListWindow *w = PickSearch::shared().window();
        if (!w) return;
        out.caption = w->windowTitle();
        out.columns = w->model()->columnCount();
        // The rows are read before anything is typed, because typing narrows the model. Read
        // afterwards, "tab" in the unit list would leave only Tablet instead of Bottle and Tablet.
        for (int r = 0; r < w->model()->rowCount(); ++r)
            out.listed << w->model()->index(r, 0).data().toString();
        QTest::keyClicks(w->searchBox(), typed);
        if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
            w->grab().save(dir + QStringLiteral("/picklist.png"));
        // The keys are sent in order to the same search box, so a key that closes the list belongs
        // at the end: Return then Escape works only where Return leaves the list up.
        for (Qt::Key k : keys) QTest::keyClick(w->searchBox(), k);
    });
    // A list that is still up after a while would hang the test: close it.
    QTimer guard;
    // The guard is local and is also the context of its connection. It goes away when launch
    // returns, so a late timeout cannot close the list of the next launch.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (PickListWindow *w = PickSearch::shared().window()) w->reject();
    });
    guard.start(Waits::ceilingMs);
    // Blocks here until a key or the guard closes the list; both timers have to be set before this
    // call.
    out.value = launcher();
    return out;
}

// Takes its list by value, so the caller's order is untouched. The order is that of text,
// case-sensitive, which for account numbers of equal length is also the order of the numbers.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// A box whose F1 opens the product code list and takes the chosen code.
class ProductCodeBox : public QLineEdit
{
protected:
    // F1 stops here until the list closes and is not passed on to QLineEdit. A list left without a
    // choice gives an invalid QVariant, whose text is empty, so setText then clears whatever the
    // box held. Other keys edit the box as usual.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_F1) {
            setText(SearchProductByCode(QString(), QString()).toString());
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

} // namespace

class tst_PickListLaunchers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsTheRowsTheirConditionsAsk_data();
    void listsTheRowsTheirConditionsAsk();
    void returnsTheKeyOfItsRow_data();
    void returnsTheKeyOfItsRow();
    void listValuesAreBoundNeverSpliced();
    void searchTextsOfTheProductLists();
    void escapeClosesWithNothingChosen();
    void secondLaunchShowsOnlyItsOwnColumns();
    void f1TypeAndEnterInAWindow();

private:
    // Held only between init and cleanup, so no test may count on rows that another one changed.
    std::unique_ptr<DbConnection> m_db;
};

void tst_PickListLaunchers::init()
{
    // Qt Test calls init before every data row as well as before every plain test, so each launch
    // of the tables below starts from newly made books.
    m_db = TestDb::fresh({pickListBooks()});
}

void tst_PickListLaunchers::cleanup()
{
    m_db.reset();
}

void tst_PickListLaunchers::listsTheRowsTheirConditionsAsk_data()
{
    // The column's type is std::function itself, and each lambda is wrapped in F to match it; a
    // bare lambda has a type of its own, which the column would not accept.
    QTest::addColumn<std::function<QVariant()>>("launcher");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("listed");
    using F = std::function<QVariant()>;
    const QString accounts = QStringLiteral("Account No Search List ...");
    QTest::newRow("nature 1: General accounts") << F([] { return SearchAccountByNo(1, "", false, ""); })
        << accounts << QStringList{"100000", "110000"};
    // Detail leaves out 100000 and 110000, which are General, and 500002 is out because it is
    // discontinued. Four of the seven accounts remain.
    QTest::newRow("nature 0: Detail accounts in use") << F([] { return SearchAccountByNo(0, "", false, ""); })
        << accounts << QStringList{"110001", "110002", "120001", "500001"};
    QTest::newRow("nature 2 is Detail too") << F([] { return SearchAccountByNo(2, "", false, ""); })
        << accounts << QStringList{"110001", "110002", "120001", "500001"};
    QTest::newRow("account type") << F([] { return SearchAccountByNo(0, "EXPENSES", false, ""); })
        << accounts << QStringList{"500001"};
    // 110002 and 120001 carry ReadOnly 1, so the true in the third argument takes them out of the
    // four Detail accounts.
    QTest::newRow("read-only left out") << F([] { return SearchAccountByNo(0, "", true, ""); })
        << accounts << QStringList{"110001", "500001"};
    // Only 110001 and 110002 have parent 110000. The title list shows titles first, so BANK comes
    // before CASH although its number is higher.
    QTest::newRow("bank accounts under one parent") << F([] { return SearchAccountByTitle(0, "", false, "110000"); })
        << accounts << QStringList{"BANK ALFALAH", "CASH IN HAND"};
    const QString parties = QStringLiteral("Parties Search List ...");
    // ShowIn 0 brings party 1 and ShowIn 2 brings 101. Party 301 also has ShowIn 0 but is
    // discontinued, and 201 has ShowIn 1.
    QTest::newRow("sale parties 0,2") << F([] { return SearchPartyByCode("0,2", ""); })
        << parties << QStringList{"1", "101"};
    QTest::newRow("every show-in") << F([] { return SearchPartyByCode("", ""); })
        << parties << QStringList{"1", "101", "201"};
    QTest::newRow("one sector") << F([] { return SearchPartyByTitle("", "2"); })
        << parties << QStringList{"Bilal Pharma"};
    // Both conditions must hold: 201 has ShowIn 1 but sector 2, and 101 is in sector 1 but has
    // ShowIn 2. Only party 1 meets the two.
    QTest::newRow("purchase parties of sector 1") << F([] { return SearchPartyByTitle("0,1", "1"); })
        << parties << QStringList{"NET CASH SALE"};
    QTest::newRow("products of a group") << F([] { return SearchProductByCode("1", ""); })
        << QStringLiteral("Product Codes Search List ...") << QStringList{"P-100", "P-200"};
    QTest::newRow("products of a category") << F([] { return SearchProductByTitle("", "20"); })
        << QStringLiteral("Product Titles Search List ...") << QStringList{"Augmentin"};
    QTest::newRow("units in use") << F([] { return SearchUnit(); })
        << QStringLiteral("Units Search List ...") << QStringList{"Bottle", "Tablet"};
    // GSK stands on two products and is listed once, Searle comes only from the discontinued
    // P-400, and Augmentin's missing brand adds no row.
    QTest::newRow("brands once each, also of discontinued products") << F([] { return SearchBrand(); })
        << QStringLiteral("Brand Names Search List ...") << QStringList{"Abbott", "GSK", "Searle"};
    const QString areas = QStringLiteral("Areas Titles Search List ...");
    QTest::newRow("panel areas only") << F([] { return SearchArea(""); })
        << areas << QStringList{"Air Force", "Army", "Navy"};
    QTest::newRow("panel areas of the panel regions") << F([] { return SearchArea("2,3,4,5"); })
        << areas << QStringList{"Air Force", "Army", "Navy"};
    // Region 1 holds only Ward A, whose Type is 0, while the panel areas have Type 1. The list
    // still opens, with its caption and no rows.
    QTest::newRow("a hospital region has no panel area") << F([] { return SearchArea("1"); })
        << areas << QStringList{};
}

void tst_PickListLaunchers::listsTheRowsTheirConditionsAsk()
{
    QFETCH(std::function<QVariant()>, launcher);
    QFETCH(QString, caption);
    QFETCH(QStringList, listed);
    Launch l;
    RB_VERIFY_NO_THROW(l = launch(launcher, QString(), {Qt::Key_Escape}));
    QCOMPARE(l.caption, caption);
    // Both sides are sorted first, so a missing or extra row fails here and a wrong order fails at
    // the next comparison.
    QCOMPARE(sorted(l.listed), sorted(listed));
    // The rows come in the order of the list's first column.
    QCOMPARE(l.listed, sorted(l.listed));
    QVERIFY(!l.value.isValid());
}

void tst_PickListLaunchers::returnsTheKeyOfItsRow_data()
{
    // The typed text should bring the wanted row to the top, because launch presses Return by
    // default and takes the row selected then. The key is often not the text shown: "brufen" in
    // the title list gives ProductID 2, while "aug" in the code list gives the code P-300.
    QTest::addColumn<std::function<QVariant()>>("launcher");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    using F = std::function<QVariant()>;
    QTest::newRow("account by number: AccountNo") << F([] { return SearchAccountByNo(0, "", false, ""); })
        << "500" << "500001";
    QTest::newRow("account by title: AccountNo") << F([] { return SearchAccountByTitle(0, "", false, ""); })
        << "cash in" << "110001";
    QTest::newRow("party by code: PartyCode") << F([] { return SearchPartyByCode("0,1,2", ""); })
        << "201" << "201";
    QTest::newRow("party by title: PartyID") << F([] { return SearchPartyByTitle("0,1,2", ""); })
        << "bilal" << "3";
    QTest::newRow("product by code: Product_Code") << F([] { return SearchProductByCode("", ""); })
        << "aug" << "P-300";
    QTest::newRow("product by title: ProductID") << F([] { return SearchProductByTitle("", ""); })
        << "brufen" << "2";
    QTest::newRow("unit: UnitID") << F([] { return SearchUnit(); }) << "bot" << "2";
    QTest::newRow("brand: Brand") << F([] { return SearchBrand(); }) << "abb" << "Abbott";
    QTest::newRow("area: AreaID") << F([] { return SearchArea("2,3,4,5"); }) << "navy" << "3";
}

void tst_PickListLaunchers::returnsTheKeyOfItsRow()
{
    QFETCH(std::function<QVariant()>, launcher);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    Launch l;
    RB_VERIFY_NO_THROW(l = launch(launcher, typed));
    QCOMPARE(l.value.toString(), key);
    // The shared list keeps the key after its window has closed, and it has to agree with what the
    // launcher returned.
    QCOMPARE(PickSearch::shared().ReturnValue().toString(), key);
}

void tst_PickListLaunchers::listValuesAreBoundNeverSpliced()
{
    Launch l;
    RB_VERIFY_NO_THROW(l = launch([] { return SearchPartyByCode("0, 2", "4"); }, {}, {Qt::Key_Escape}));
    // A reference to the shared object, so these checks have to come before the next launch
    // replaces its statement and values.
    const PickSearch &list = PickSearch::shared();
    QVERIFY(list.sql().contains(QStringLiteral("ShowIn IN (?, ?)")));
    QVERIFY(list.sql().contains(QStringLiteral("SectorID IN (?)")));
    // "0, 2" is split at the comma and its blank dropped, giving two whole numbers for the two
    // marks of ShowIn; the 4 of the sector follows, in the order of the marks in the statement.
    QCOMPARE(list.params(), (QVariantList{qlonglong(0), qlonglong(2), qlonglong(4)}));
    QCOMPARE(list.fontSize(), 16);
    QCOMPARE(list.listHeight(), 10500);
    QCOMPARE(list.listWidth(), 14750);
    QCOMPARE(list.searchMode(), 2);
    // A value that is no key matches nothing and changes no statement.
    RB_VERIFY_NO_THROW(l = launch([] { return SearchProductByCode("1) OR (1=1", ""); }, {}, {Qt::Key_Escape}));
    // As part of the statement, 1=1 would hold for every product and rows would be listed. An
    // empty list shows that the whole text was taken as one value.
    QCOMPARE(l.listed, QStringList{});
    RB_VERIFY_NO_THROW(l = launch([] { return SearchAccountByNo(0, "EXPENSES') OR ('1'='1", false, ""); }, {},
                                  {Qt::Key_Escape}));
    QCOMPARE(l.listed, QStringList{});
}

void tst_PickListLaunchers::searchTextsOfTheProductLists()
{
    // The code list joins code and old code as stored (nothing for a missing
    // old code); the title list puts the code in place of a missing old code.
    QString search;
    RB_VERIFY_NO_THROW(search = m_db->scalar("SELECT ProductCode || ' ' || ProductCodeOld FROM vw_ProductsInfo"
                                             " WHERE ProductID = 1").toString());
    QCOMPARE(search, QStringLiteral("P-100 PN"));
    QVariant none;
    RB_VERIFY_NO_THROW(none = m_db->scalar("SELECT ProductCode || ' ' || ProductCodeOld FROM vw_ProductsInfo"
                                           " WHERE ProductID = 2"));
    // In SQL, joining anything to NULL with || gives NULL, so product 2 loses its code along with
    // the missing old code. This joined text alone could not find it.
    QVERIFY(none.isNull());
    Launch l;
    RB_VERIFY_NO_THROW(l = launch([] { return SearchProductByTitle("", ""); }, "pn"));
    // "pn" occurs in neither the title Panadol Tablet nor the code P-100, so the match comes
    // through the old code PN.
    QCOMPARE(l.value.toString(), QStringLiteral("1"));
    RB_VERIFY_NO_THROW(l = launch([] { return SearchProductByTitle("", ""); }, "p-200 p-200"));
    QCOMPARE(l.value.toString(), QStringLiteral("2"));
    // A product without an old code is still found in the code list by its code.
    RB_VERIFY_NO_THROW(l = launch([] { return SearchProductByCode("", ""); }, "P-2"));
    QCOMPARE(l.value.toString(), QStringLiteral("P-200"));
    // Arrow keys move through what the typing left: P-100, P-200, P-300, P-500.
    RB_VERIFY_NO_THROW(l = launch([] { return SearchProductByCode("", ""); }, "p-",
                                  {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}));
    // From P-100 the keys go to P-200, P-300 and back to P-200. This counts on the first row being
    // selected already when the typing ends.
    QCOMPARE(l.value.toString(), QStringLiteral("P-200"));
}

void tst_PickListLaunchers::escapeClosesWithNothingChosen()
{
    Launch l;
    RB_VERIFY_NO_THROW(l = launch([] { return SearchUnit(); }, "tab", {Qt::Key_Escape}));
    QVERIFY(!l.value.isValid());
    // An earlier test may have left a chosen key in the shared list; the empty text shows that a
    // launch ended by Escape does not hand that key on.
    QCOMPARE(PickSearch::shared().ReturnValue().toString(), QString());
    // Enter on a list that typing has emptied chooses nothing and keeps it up.
    RB_VERIFY_NO_THROW(l = launch([] { return SearchUnit(); }, "zzz", {Qt::Key_Return, Qt::Key_Escape}));
    QVERIFY(!l.value.isValid());
}

void tst_PickListLaunchers::secondLaunchShowsOnlyItsOwnColumns()
{
    Launch l;
    RB_VERIFY_NO_THROW(l = launch([] { return SearchProductByCode("", ""); }, {}, {Qt::Key_Escape}));
    QCOMPARE(l.columns, 9);
    RB_VERIFY_NO_THROW(l = launch([] { return SearchUnit(); }, {}, {Qt::Key_Escape}));
    // Had the nine product columns stayed in the shared list, the count would be higher than the
    // unit list's own four.
    QCOMPARE(l.columns, 4);
    QCOMPARE(PickSearch::shared().columns().first().name, QStringLiteral("UnitTitle"));
    QCOMPARE(PickSearch::shared().columns().last().widthTwips, 0);
}

void tst_PickListLaunchers::f1TypeAndEnterInAWindow()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *code = new ProductCodeBox;
    code->setObjectName(QStringLiteral("txt_ProductCode"));
    layout->addWidget(code);
    window.show();
    code->setFocus();
    QVERIFY(Waits::exposed(&window));
    QString title;
    // Filled inside the timer and checked after the list has closed. A failing QVERIFY in the
    // lambda would return only from the lambda and leave the list up, with the F1 key press still
    // waiting on it.
    bool typedIntoTheSearchLine = false;
    // Starts at -1, which no row count can be, so a list that was never read is not taken for an
    // empty one.
    int rowsLeft = -1;
    QTimer::singleShot(0, [&] {
        PickListWindow *w = PickSearch::shared().window();
        if (!w) return;
        title = w->windowTitle();
        // The keys go where the user's keys go: to the list's focused line.
        const bool active = Waits::until([w] { return QApplication::activeWindow() == w; }, "the search list to become active");
        if (active && QApplication::focusWidget() == w->searchBox()) {
            typedIntoTheSearchLine = true;
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("aug"));
            rowsLeft = w->model()->rowCount();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            // Without this the list would stay open when it does not get the focus, and the test
            // would hang, since no guard timer runs here. The flag stays false, so the test fails
            // afterwards.
            w->reject();
        }
    });
    // Returns only when the list has closed, because the box opens it from within its key handler.
    // The timer therefore has to be queued before this line.
    QTest::keyClick(code, Qt::Key_F1);
    QVERIFY(typedIntoTheSearchLine);
    QCOMPARE(rowsLeft, 1);
    QCOMPARE(title, QStringLiteral("Product Codes Search List ..."));
    QCOMPARE(code->text(), QStringLiteral("P-300"));
    QVERIFY(!PickSearch::shared().window());

    // Closing the list leaves the box empty.
    QTimer::singleShot(0, [] {
        if (PickListWindow *w = PickSearch::shared().window()) QTest::keyClick(w->searchBox(), Qt::Key_Escape);
    });
    QTest::keyClick(code, Qt::Key_F1);
    // The box held P-300 from the first round, so an empty text shows that the list closed by
    // Escape overwrote it.
    QCOMPARE(code->text(), QString());
}

// QTEST_MAIN supplies main with the application object that widgets need. The class with Q_OBJECT
// is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_PickListLaunchers)
#include "tst_PickListLaunchers.moc"
