// The products' bulk tools on the books: the rates grid, the stock
// adjustment of one product and the group shifting.

#include "ProductBooks.h"
#include "TestDb.h"

#include "ledger/StockQueries.h"
#include "products/ProductGroupShift.h"
#include "products/ProductRates.h"
#include "products/ProductStockAdjustment.h"
#include "products/ProductTools.h"
#include "shell/AppConfig.h"

#include <QTest>

using namespace ProductBooks;

namespace {

// The shop: session 1 closed, the current session with a working day, two
// groups. PANADOL has an opening of 100 at 3 and a sale of 10 after it;
// BRUFEN an opening of 0; CALPOL no opening row in the current session.
struct Shop
{
    // Not owned; it is the connection cleared() handed out.
    DbConnection *db = nullptr;
    // Two sessions, so that the tests can tell whether a change stays within the current one.
    int session = 0, oldSession = 0;
    qint64 tablets = 0, pain = 0, syrups = 0, cough = 0;
    qint64 panadol = 0, brufen = 0, calpol = 0, cofex = 0;
};

// Brings a database value to Money, so that amounts are compared as numbers and not by the type or
// the decimals a driver returns.
Money money(const QVariant &v) { return Money::fromVariant(v); }

// Builds fresh books for a test. The three products in TABLETS cover the three states of opening
// stock, and COFEX in the other group serves as the owner of a code and a title that must not be
// taken twice.
Shop shop()
{
    Shop s;
    DbConnection &db = cleared();
    s.db = &db;
    s.oldSession = closedSession(db, 2025);
    s.session = openSession(db, 2026);
    s.tablets = addGroup(db, 1, "TABLETS");
    s.pain = addCategory(db, s.tablets, 1, "PAIN RELIEF");
    s.syrups = addGroup(db, 2, "SYRUPS");
    s.cough = addCategory(db, s.syrups, 1, "COUGH");
    s.panadol = addProduct(db, "110001", "PANADOL 500MG", s.tablets, s.pain);
    s.brufen = addProduct(db, "110002", "BRUFEN 400MG", s.tablets, s.pain);
    s.calpol = addProduct(db, "110003", "CALPOL 120ML", s.tablets, s.pain);
    s.cofex = addProduct(db, "210001", "COFEX SYRUP", s.syrups, s.cough);
    // No WHERE clause, so all four products get these prices. Two of them have decimals, to show
    // how the lists write them out.
    db.exec("UPDATE gen_ProductsInfo SET UnitPrice = 250.5, UnitPrice2 = 3, SalePrice = 125, SalePrice2 = 120.75");
    // Adds one stock row at the rate of 3. The quantity goes into both OpeningBal and StockIn, as
    // an opening is also counted as stock received; the amount is passed in and has to agree, 100
    // at 3 being 300.
    const auto opening = [&](qint64 product, int session, const char *qty, const char *amount) {
        db.exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate, StockAmount)"
                " VALUES (?, ?, ?, ?, 0, 3, ?)",
                {session, product, qty, qty, amount});
    };
    opening(s.panadol, s.session, "100", "300");
    // The same product in the closed session, with another figure: 40 must still stand there after
    // a save in the current session.
    opening(s.panadol, s.oldSession, "40", "120");
    opening(s.brufen, s.session, "0", "0");
    opening(s.cofex, s.session, "7", "21");
    // A sale dated after the working date still counts in the session's stock.
    db.exec("INSERT INTO data_StockInfo (StockDate, SessionID, ProductID, StockIn, StockOut, VoucherID, Type)"
            " VALUES (?, ?, ?, 0, 10, 1, 'SALES')",
            {QDate(2026, 4, 1), s.session, s.panadol});
    return s;
}

// Writes the products and their stock rows into one text, so that a test can show by a single
// comparison that a refused save left no trace. The left join keeps products without a stock row,
// and the fixed order makes two snapshots comparable.
QString snapshot(DbConnection &db)
{
    QString out;
    QSqlQuery q = db.exec("SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.UnitPrice, p.UnitPrice2, p.SalePrice,"
                          " p.SalePrice2, p.ReOrder, p.ProductCodeOld, b.SessionID, b.OpeningBal, b.StockIn, b.StockOut,"
                          " b.StockRate, b.StockAmount, b.ExpDate"
                          " FROM gen_ProductsInfo p LEFT JOIN StockBalances b ON b.ProductID = p.ProductID"
                          " ORDER BY p.ProductID, b.SessionID");
    while (q.next()) {
        // Columns 3 to 7 are the prices and the reorder level, 10 to 14 the stock figures; they go
        // through Money so that equal amounts give equal text. The rest is taken as it comes.
        // These positions and the 16 follow the SELECT above and have to change with it.
        for (int c = 0; c < 16; ++c)
            out += (c >= 3 && c <= 7) || (c >= 10 && c <= 14) ? money(q.value(c)).toSqlText() + '|'
                                                               : q.value(c).toString() + '|';
        out += '\n';
    }
    return out;
}

// Copies what the grid shows and lets the user edit. The fields are filled by position and are all
// strings, so two of them swapped here would still compile. No product id goes along, hence save()
// depends on the cells being in the order of the rows loaded.
RatesCells cellsOf(const RatesRow &r)
{
    return RatesCells{r.code, r.title, r.unitPrice, r.unitPrice2, r.salePrice, r.salePrice2, r.stock};
}

// Keeps count and order of the rows, which save() relies on to match cells to products.
QList<RatesCells> cellsOf(const QList<RatesRow> &rows)
{
    QList<RatesCells> out;
    for (const RatesRow &r : rows) out << cellsOf(r);
    return out;
}

// Asks for product and session together, since PANADOL has a row in each of the two sessions.
Money openingOf(const Shop &s, qint64 product, int session)
{
    return money(s.db->scalar("SELECT OpeningBal FROM StockBalances WHERE ProductID = ? AND SessionID = ?",
                              {product, session}));
}

// The stock as of the working date, 5 March 2026. The sale of 10 in April is taken off all the
// same, as the later checks expect.
Money stockOnHand(const Shop &s, qint64 product)
{
    return money(GetStockQty(s.session, product, QDate(2026, 3, 5), true, false));
}

} // namespace

// Drives the classes behind the windows directly on the books, without any widget. Each test
// function calls shop() itself and can therefore change or delete rows as it likes.
class tst_ProductTools : public QObject
{
    Q_OBJECT
private slots:
    void preconditions();
    void ratesList();
    void ratesDiscount_data();
    void ratesDiscount();
    void ratesSaveWritesTheChangedRowsOnly();
    void ratesRefusals_data();
    void ratesRefusals();
    void ratesRefuseARowChangedElsewhere();
    void ratesSwapCodesInOneSave();
    void ratesDelete();
    void ratesPriceList();
    void adjustment_data();
    void adjustment();
    void adjustmentRefusals();
    void adjustmentShowsTheCurrentStock();
    void groupShift();
};

void tst_ProductTools::preconditions()
{
    Shop s = shop();
    // An empty text means that nothing is missing.
    RB_VERIFY_NO_THROW(QCOMPARE(ProductTools::missingPrecondition(), QString()));
    s.db->exec("DELETE FROM DailyBalances");
    QCOMPARE(ProductTools::missingPrecondition(),
             QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date."));
    // Now both session and date are missing, and the session is the one reported: it is checked
    // first, since a date can only be started within a session.
    s.db->exec("DELETE FROM SessionInfo");
    QCOMPARE(ProductTools::missingPrecondition(),
             QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session."));
    // Leading digits are read and the rest is dropped: "0012" gives 12, "12a" gives 12, and a text
    // without leading digits gives 0.
    QCOMPARE(ProductTools::plainNumber("0012"), QStringLiteral("12"));
    QCOMPARE(ProductTools::plainNumber("12a"), QStringLiteral("12"));
    QCOMPARE(ProductTools::plainNumber("abc"), QStringLiteral("0"));
}

// One filter is changed step by step, so each load keeps the conditions set before it until the
// filter is reset near the end.
void tst_ProductTools::ratesList()
{
    const Shop s = shop();
    // The group box starts with the title last in alphabetical order.
    QCOMPARE(ProductRates::groups().first().title, QStringLiteral("TABLETS"));
    ProductRates rates;
    RatesFilter f;
    f.groupId = s.tablets;
    QList<RatesRow> rows;
    RB_VERIFY_NO_THROW(rows = rates.load(f));
    // The TABLETS products in the order of their codes; COFEX is in the other group.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).code, QStringLiteral("110001"));
    // Prices come as text without needless zeros: 250.5 and not 250.50, 3 and not 3.00.
    QCOMPARE(rows.at(0).unitPrice, QStringLiteral("250.5"));
    QCOMPARE(rows.at(0).unitPrice2, QStringLiteral("3"));
    QCOMPARE(rows.at(0).salePrice2, QStringLiteral("120.75"));
    // The opening of the current session only; 0 without a row.
    QCOMPARE(rows.at(0).stock, QStringLiteral("100"));
    QCOMPARE(rows.at(2).stock, QStringLiteral("0"));
    // CALPOL's 0 means no row, BRUFEN's 0 is a stored figure. The flag tells them apart, which
    // matters on saving, where a stock can only be written to a row that exists.
    QVERIFY(!rows.at(2).hasStockRow);

    f.orderByTitle = true;
    QCOMPARE(rates.load(f).first().title, QStringLiteral("BRUFEN 400MG"));
    // Products without opening stock, with a row of 0 or none at all.
    f.zeroOpeningOnly = true;
    rows = rates.load(f);
    // Group and title order are still in force, so BRUFEN comes before CALPOL; PANADOL drops out
    // with its opening of 100.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).productId, s.brufen);
    QCOMPARE(rows.at(1).productId, s.calpol);
    // A fresh filter clears the group as well, as COFEX would not be found within TABLETS.
    f = RatesFilter();
    f.productId = s.cofex;
    QCOMPARE(rates.load(f).size(), 1);
}

void tst_ProductTools::ratesDiscount_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("salePrice2");
    QTest::newRow("none") << "" << "120.75";
    QTest::newRow("zero") << "0" << "120.75";
    QTest::newRow("10 on 125 is 112.5, a half up") << "10" << "113";
    QTest::newRow("2.5 on 125 is 121.875") << "2.5" << "122";
    QTest::newRow("not a number") << "x" << "120.75";
}

// The discounted price is only a proposal in the loaded rows until save() is called. That the
// untouched cells are then written shows that save() measures a change against the stored price
// and not against the one proposed.
void tst_ProductTools::ratesDiscount()
{
    QFETCH(QString, discount);
    QFETCH(QString, salePrice2);
    const Shop s = shop();
    ProductRates rates;
    RatesFilter f;
    f.productId = s.panadol;
    f.discount = discount;
    QList<RatesRow> rows;
    RB_VERIFY_NO_THROW(rows = rates.load(f));
    QCOMPARE(rows.at(0).salePrice2, salePrice2);
    // Only the second sale price is proposed anew; the purchase price must not follow the
    // discount.
    QCOMPARE(rows.at(0).unitPrice2, QStringLiteral("3"));
    // Update stores the proposal as the second sale price.
    RB_VERIFY_NO_THROW(QVERIFY(!rates.save(cellsOf(rows))));
    QCOMPARE(money(s.db->scalar("SELECT SalePrice2 FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol})),
             Money::parse(salePrice2));
}

// Cells that equal what was loaded are left alone, so a grid kept open for long does not undo the
// work of others. Two of the three rows are edited here, and just those two may be written.
void tst_ProductTools::ratesSaveWritesTheChangedRowsOnly()
{
    const Shop s = shop();
    ProductRates rates;
    RatesFilter f;
    f.groupId = s.tablets;
    // Ordered by code: 0 is PANADOL, 1 BRUFEN, 2 CALPOL.
    QList<RatesCells> cells = cellsOf(rates.load(f));
    // Another workstation reprices BRUFEN meanwhile; this grid leaves it be.
    s.db->exec("UPDATE gen_ProductsInfo SET SalePrice = 99 WHERE ProductID = ?", {s.brufen});
    cells[0].stock = "150";
    // The blanks around the price and the title have to be cut off before the number is read and
    // the title stored.
    cells[0].salePrice = " 130 ";
    cells[0].title = "  PANADOL 500MG TAB ";
    cells[2].unitPrice = "";   // an empty price is 0
    // Empty after a successful save; a value in it is the reason why nothing was written.
    std::optional<RatesRefusal> refused;
    QList<int> progress;
    // The callback is told how many rows are done. It ends at 2, the rows written, and not at 3,
    // the rows in the grid.
    RB_VERIFY_NO_THROW(refused = rates.save(cells, [&](int done, int) { progress << done; }));
    QVERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
    QCOMPARE(rates.lastWritten(), 2);
    QCOMPARE(progress.last(), 2);
    QCOMPARE(s.db->scalar("SELECT ProductTitle FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol}).toString(),
             QStringLiteral("PANADOL 500MG TAB"));
    QCOMPARE(money(s.db->scalar("SELECT SalePrice FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol})),
             Money::fromWhole(130));
    // The grid still shows 125 for BRUFEN, but its row was not edited, so the 99 set elsewhere
    // stays.
    QCOMPARE(money(s.db->scalar("SELECT SalePrice FROM gen_ProductsInfo WHERE ProductID = ?", {s.brufen})),
             Money::fromWhole(99));
    // Money() is zero, which is what the emptied cell has to be stored as.
    QCOMPARE(money(s.db->scalar("SELECT UnitPrice FROM gen_ProductsInfo WHERE ProductID = ?", {s.calpol})), Money());
    // The opening entry: 150 at the loose purchase price of 3; other sessions untouched.
    QSqlQuery q = s.db->exec("SELECT OpeningBal, StockIn, StockRate, StockAmount FROM StockBalances"
                             " WHERE ProductID = ? AND SessionID = ?",
                             {s.panadol, s.session});
    QVERIFY(q.next());
    QCOMPARE(money(q.value(0)), Money::fromWhole(150));
    QCOMPARE(money(q.value(1)), Money::fromWhole(150));
    QCOMPARE(money(q.value(2)), Money::fromWhole(3));
    // 150 at 3 is 450; the amount is worked out again from the new opening.
    QCOMPARE(money(q.value(3)), Money::fromWhole(450));
    // The closed session keeps its 40: the stock is written by product and session, not by product
    // alone.
    QCOMPARE(openingOf(s, s.panadol, s.oldSession), Money::fromWhole(40));
    // No row is made for CALPOL; stock on hand is the new opening less the sale.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances WHERE ProductID = ?", {s.calpol}), 0);
    // 150 less the sale of 10, so the new opening has not swallowed the later movement.
    QCOMPARE(stockOnHand(s, s.panadol), Money::fromWhole(140));
    // Nothing changed: nothing written.
    cells = cellsOf(rates.load(f));
    // Loaded again and handed back unchanged: the save succeeds but has no row to write, and
    // lastWritten() returns to 0.
    RB_VERIFY_NO_THROW(QVERIFY(!rates.save(cells)));
    QCOMPARE(rates.lastWritten(), 0);
}

// Each case puts one bad value into one cell and names the words expected in the message and the
// cell it must point at. Rows count from 0 here but from 1 in the message, so row 1 is "Row 2".
void tst_ProductTools::ratesRefusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("refusedRow");
    QTest::addColumn<int>("refusedColumn");
    using R = ProductRates;
    QTest::newRow("empty code") << 1 << int(R::CodeColumn) << "  " << "Row 2 (BRUFEN 400MG): the Product Code is empty"
                                << 1 << int(R::CodeColumn);
    QTest::newRow("empty title") << 0 << int(R::TitleColumn) << "" << "Row 1 (PANADOL 500MG): the Product Name is empty"
                                 << 0 << int(R::TitleColumn);
    // The code belongs to COFEX, which is not among the loaded rows, so it has to be looked for in
    // the books as well as in the grid. The blank at the end must not hide the match.
    QTest::newRow("code of another product, trimmed") << 0 << int(R::CodeColumn) << "210001 "
                                                          << "210001 already belongs to another product" << 0
                                                          << int(R::CodeColumn);
    // Lower case against the stored COFEX SYRUP: titles that differ only in case count as the
    // same.
    QTest::newRow("title of another product") << 2 << int(R::TitleColumn) << "cofex syrup"
                                              << "cofex syrup already belongs to another product" << 2
                                              << int(R::TitleColumn);
    // Refused as a whole, unlike plainNumber(), which would read 12 out of the same text.
    QTest::newRow("price no number") << 1 << int(R::SalePriceColumn) << "12a"
                                     << "Row 2 (BRUFEN 400MG): \"12a\" under S.Rate P is not a number" << 1
                                     << int(R::SalePriceColumn);
    QTest::newRow("stock no number") << 0 << int(R::StockColumn) << "five"
                                     << "\"five\" under Stock is not a number" << 0 << int(R::StockColumn);
    // CALPOL has no stock row in the current session, so the 12 has nowhere to go; it is refused
    // instead of being dropped unnoticed.
    QTest::newRow("stock without a row") << 2 << int(R::StockColumn) << "12" << "no opening stock row" << 2
                                         << int(R::StockColumn);
}

// Runs once for each case above. A sound price in another row is sent along with the bad cell,
// because a save has to be all or nothing.
void tst_ProductTools::ratesRefusals()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, says);
    QFETCH(int, refusedRow);
    QFETCH(int, refusedColumn);
    const Shop s = shop();
    ProductRates rates;
    RatesFilter f;
    f.groupId = s.tablets;
    QList<RatesCells> cells = cellsOf(rates.load(f));
    // A sound change on another row goes nowhere either.
    cells[row == 0 ? 1 : 0].salePrice = "777";
    // Lists the cells in the order of the grid's columns, so that the column number less
    // CodeColumn finds the right one. A column added or moved in the grid has to be added or moved
    // here too.
    QString *fields[] = {&cells[row].code, &cells[row].title, &cells[row].unitPrice, &cells[row].unitPrice2,
                         &cells[row].salePrice, &cells[row].salePrice2, &cells[row].stock};
    *fields[column - ProductRates::CodeColumn] = value;
    // Taken right before the save, so any difference afterwards can only come from it.
    const QString before = snapshot(*s.db);
    std::optional<RatesRefusal> refused;
    RB_VERIFY_NO_THROW(refused = rates.save(cells));
    // Checked on its own first, as the lines below read through the optional.
    QVERIFY(refused);
    QVERIFY2(refused->text.contains(says), qPrintable(refused->text));
    QVERIFY(refused->text.contains("Nothing has been updated"));
    QCOMPARE(refused->row, refusedRow);
    // Row and column let the window go straight to the cell that has to be corrected.
    QCOMPARE(refused->column, refusedColumn);
    QCOMPARE(snapshot(*s.db), before);
    QVERIFY(!s.db->inTransaction());
}

// Between load() and save() the books can change. An edited row is compared with what was loaded
// before it is written, and one difference stops the whole save, BRUFEN's sound price included.
void tst_ProductTools::ratesRefuseARowChangedElsewhere()
{
    const Shop s = shop();
    ProductRates rates;
    RatesFilter f;
    f.groupId = s.tablets;
    QList<RatesCells> cells = cellsOf(rates.load(f));
    // Only the price is edited while the stock is what changes elsewhere, so the comparison has to
    // cover the whole row and not just the edited cell.
    cells[0].salePrice = "140";
    cells[1].salePrice = "90";
    // Another workstation adjusts PANADOL's opening stock after the list was shown.
    s.db->exec("UPDATE StockBalances SET OpeningBal = 105 WHERE ProductID = ? AND SessionID = ?", {s.panadol, s.session});
    // Taken after the other workstation's change, so the 105 has to survive the refusal as well.
    const QString before = snapshot(*s.db);
    std::optional<RatesRefusal> refused;
    RB_VERIFY_NO_THROW(refused = rates.save(cells));
    QVERIFY(refused);
    QVERIFY2(refused->text.contains("PANADOL 500MG") && refused->text.contains("changed at another workstation"),
             qPrintable(refused->text));
    QCOMPARE(snapshot(*s.db), before);
    // Shown again, the grid saves.
    cells = cellsOf(rates.load(f));
    // The new load has taken in the 105, and the same price now goes through.
    cells[0].salePrice = "140";
    RB_VERIFY_NO_THROW(QVERIFY(!rates.save(cells)));
    // A product deleted meanwhile is named too.
    cells = cellsOf(rates.load(f));
    cells[2].salePrice = "1";
    // Deleted straight in the table, in the part of the other workstation. The edited row then has
    // no product to be compared with, and the refusal has to name it by the title loaded earlier.
    s.db->exec("DELETE FROM gen_ProductsInfo WHERE ProductID = ?", {s.calpol});
    RB_VERIFY_NO_THROW(refused = rates.save(cells));
    QVERIFY(refused && refused->text.contains("CALPOL 120ML") && refused->text.contains("deleted"));
}

// While the swap is being written, each code still belongs to the other product. Duplicates
// therefore have to be judged by how the codes stand after the whole save, not row by row as they
// are written.
void tst_ProductTools::ratesSwapCodesInOneSave()
{
    const Shop s = shop();
    ProductRates rates;
    RatesFilter f;
    f.groupId = s.tablets;
    QList<RatesCells> cells = cellsOf(rates.load(f));
    std::swap(cells[0].code, cells[1].code);
    std::optional<RatesRefusal> refused;
    RB_VERIFY_NO_THROW(refused = rates.save(cells));
    QVERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
    QCOMPARE(s.db->scalar("SELECT ProductCode FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol}).toString(),
             QStringLiteral("110002"));
    // Two rows given one code are refused at the second.
    cells = cellsOf(rates.load(f));
    // The assignment runs from right to left and gives both rows the code 999.
    cells[2].code = cells[0].code = "999";
    RB_VERIFY_NO_THROW(refused = rates.save(cells));
    // Index 2 is the later of the two rows; the message counts from 1, so "row 1" is index 0.
    QVERIFY(refused && refused->row == 2 && refused->text.contains("given to row 1"));
}

// deleteRefusal() only asks whether a product may go, while remove() also deletes it. Both return
// an empty optional when nothing stands in the way.
void tst_ProductTools::ratesDelete()
{
    const Shop s = shop();
    std::optional<RatesRefusal> refused;
    // PANADOL opens with 100 in the current session and 40 in the closed one.
    RB_VERIFY_NO_THROW(refused = ProductRates::deleteRefusal(s.panadol));
    QVERIFY(refused && refused->text.startsWith("This Product Have Some Opening Stock"));
    QCOMPARE(refused->caption, QStringLiteral("Delete Confirmation"));
    // A product on a document line: the books' own reference speaks first.
    s.db->exec("INSERT INTO data_SalesDetail (ProductID, Quantity) VALUES (?, 1)", {s.calpol});
    RB_VERIFY_NO_THROW(refused = ProductRates::remove(s.calpol));
    QVERIFY(refused);
    // The refused product must still be there: CALPOL has no opening stock, so it is the sales
    // line alone that keeps it.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ?", {s.calpol}), 1);
    // BRUFEN's opening is 0 in every session: it goes, with its rows.
    RB_VERIFY_NO_THROW(QVERIFY(!ProductRates::remove(s.brufen)));
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ?", {s.brufen}), 0);
    // The stock row of 0 goes along with the product, or it would stay behind with a ProductID
    // that no longer exists.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances WHERE ProductID = ?", {s.brufen}), 0);
}

void tst_ProductTools::ratesPriceList()
{
    const Shop s = shop();
    // An empty category or product is left out together with its separator. The date is always
    // added with a blank in front, which is why two blanks stand after the last comma.
    QCOMPARE(ProductRates::criteriaLine("PAIN RELIEF", "PANADOL 500MG", QDate(2024, 3, 5)),
             QStringLiteral("Category : PAIN RELIEF, Product Name : PANADOL 500MG,  As On Date : 05-Mar-2024"));
    QCOMPARE(ProductRates::criteriaLine({}, {}, QDate(2024, 3, 5)), QStringLiteral(" As On Date : 05-Mar-2024"));
    RatesFilter f;
    f.groupId = s.tablets;
    f.orderByTitle = true;
    f.discount = "50";   // the price list prints what is stored
    QVariantList params;
    QSqlQuery q = s.db->exec(ProductRates::reportQuery(f, &params), params);
    QStringList titles;
    while (q.next()) {
        // Read by position: column 2 is the title and column 6 the second sale price, so the order
        // of columns in the query matters here.
        titles << q.value(2).toString();
        // At 50 percent the grid would propose 63, from 62.5; the printed list keeps to the stored
        // 120.75.
        QCOMPARE(money(q.value(6)), Money::parse("120.75"));
    }
    QCOMPARE(titles, (QStringList{"BRUFEN 400MG", "CALPOL 120ML", "PANADOL 500MG"}));
}

// The test types a purchase price of 3.5 with each quantity, so the expected figures show when the
// new rate is taken over: with a quantity it replaces the 3, without one the stock row keeps its
// old rate.
void tst_ProductTools::adjustment_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("stockIn");
    QTest::addColumn<QString>("stockOut");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    // PANADOL opens with 100 at 3 (300.00) and entries of 100 in, 0 out.
    QTest::newRow("5 in at 3") << "5" << "105" << "5" << "0" << "3.5" << "317.5";
    // 300 less 5 at 3.5 is 282.5. Going out, the quantity is stored as -5 under StockOut and
    // StockIn keeps its 100, whereas 5 coming in replaces StockIn and gives 317.5.
    QTest::newRow("5 out at 3") << "-5" << "95" << "100" << "-5" << "3.5" << "282.5";
    // A minus counts only in front, so "5-" adds 5 just like the case before it.
    QTest::newRow("typed 5 then a minus") << "5-" << "105" << "5" << "0" << "3.5" << "317.5";
    // Prices only: the stock row stands as it was.
    QTest::newRow("prices only") << "" << "100" << "100" << "0" << "3" << "300";
    // No digit follows the minus, so it is taken as no quantity at all and only the prices are
    // saved.
    QTest::newRow("a minus alone") << "-" << "100" << "100" << "0" << "3" << "300";
}

// Saves one entry through ProductStockAdjustment and compares the stock row, the closed session,
// the stock on hand and the product with the figures of the case.
void tst_ProductTools::adjustment()
{
    QFETCH(QString, quantity);
    QFETCH(QString, opening);
    QFETCH(QString, stockIn);
    QFETCH(QString, stockOut);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    const Shop s = shop();
    std::optional<AdjustmentShown> shown;
    RB_VERIFY_NO_THROW(shown = ProductStockAdjustment::show(s.panadol));
    QVERIFY(shown && shown->hasStockRow && shown->expDate.isNull());
    AdjustmentEntry e;
    // The save takes every field from the entry, so the code is carried over from what was shown.
    e.code = shown->code;
    // Blanks are cut off, but zeros and letters stay: the old code is a text and not a number, and
    // is stored as 00A12.
    e.codeOld = " 00A12 ";
    e.unitPrice = "260";
    // Differs from the stored rate of 3 on purpose; with equal rates the test could not tell which
    // of them was used.
    e.unitPrice2 = "3.5";
    e.salePrice = "130";
    e.salePrice2 = "125";
    e.reOrder = "20";
    e.quantity = quantity;
    std::optional<ProductRefusal> refused;
    RB_VERIFY_NO_THROW(refused = ProductStockAdjustment::save(s.panadol, e));
    QVERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
    QSqlQuery q = s.db->exec("SELECT OpeningBal, StockIn, StockOut, StockRate, StockAmount, ExpDate FROM StockBalances"
                             " WHERE ProductID = ? AND SessionID = ?",
                             {s.panadol, s.session});
    QVERIFY(q.next());
    QCOMPARE(money(q.value(0)), Money::parse(opening));
    QCOMPARE(money(q.value(1)), Money::parse(stockIn));
    QCOMPARE(money(q.value(2)), Money::parse(stockOut));
    QCOMPARE(money(q.value(3)), Money::parse(rate));
    QCOMPARE(money(q.value(4)), Money::parse(amount));
    // No expiry was given: none is stored.
    QVERIFY(q.value(5).isNull());
    // The adjustment touches the current session alone.
    QCOMPARE(openingOf(s, s.panadol, s.oldSession), Money::fromWhole(40));
    // The sale of 10 still counts after the adjustment: an opening of 105 leaves 95 on hand, one
    // of 95 leaves 85.
    QCOMPARE(stockOnHand(s, s.panadol), Money::parse(opening) - Money::fromWhole(10));
    QSqlQuery p = s.db->exec("SELECT ProductCodeOld, UnitPrice2, SalePrice, ReOrder FROM gen_ProductsInfo WHERE ProductID = ?",
                             {s.panadol});
    QVERIFY(p.next());
    QCOMPARE(p.value(0).toString(), QStringLiteral("00A12"));
    QCOMPARE(money(p.value(1)), Money::parse("3.5"));
    QCOMPARE(money(p.value(3)), Money::fromWhole(20));
}

// One entry is carried through the test and corrected a field at a time, so each refusal can only
// come from the field just changed.
void tst_ProductTools::adjustmentRefusals()
{
    const Shop s = shop();
    AdjustmentEntry e;
    e.code = "110001";
    e.unitPrice2 = "3,5x";
    const QString before = snapshot(*s.db);
    std::optional<ProductRefusal> refused;
    RB_VERIFY_NO_THROW(refused = ProductStockAdjustment::save(s.panadol, e));
    // The focus names the box to return to, here the loose purchase price with "3,5x" in it.
    QVERIFY(refused && refused->focus == ProductField::UnitPrice2);
    e.unitPrice2 = "3";
    // A valid price now, but COFEX's code on PANADOL.
    e.code = "210001";
    RB_VERIFY_NO_THROW(refused = ProductStockAdjustment::save(s.panadol, e));
    QVERIFY(refused && refused->focus == ProductField::Code && refused->text.contains("already belongs"));
    // CALPOL has no opening row in the session: its stock is not adjusted silently.
    e.code = "110003";
    // CALPOL's own code goes with it, so the quantity is all that can be refused.
    e.quantity = "5";
    RB_VERIFY_NO_THROW(refused = ProductStockAdjustment::save(s.calpol, e));
    QVERIFY(refused && refused->text.contains("no opening stock row"));
    // One comparison covers the three refusals above: none of them may have written anything.
    QCOMPARE(snapshot(*s.db), before);
    // Its prices alone are saved, and still no row is made.
    e.quantity.clear();
    // The date is given, but CALPOL has no stock row to hold it. The save still succeeds, and must
    // not make a row for the sake of the date.
    e.expDate = QDate(2027, 6, 30);
    e.expDateGiven = true;
    RB_VERIFY_NO_THROW(QVERIFY(!ProductStockAdjustment::save(s.calpol, e)));
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances WHERE ProductID = ?", {s.calpol}), 0);
    // A given expiry on a price-only save is recorded.
    e.code = "110002";
    // BRUFEN's opening is 0, yet its row exists, and that is enough to record the date. The code
    // had to change with the product, or it would be refused as a duplicate.
    RB_VERIFY_NO_THROW(QVERIFY(!ProductStockAdjustment::save(s.brufen, e)));
    QCOMPARE(s.db->scalar("SELECT ExpDate FROM StockBalances WHERE ProductID = ? AND SessionID = ?",
                          {s.brufen, s.session}).toDate(),
             QDate(2027, 6, 30));
    QVERIFY(!s.db->inTransaction());
}

// Covers what the window shows before anything is saved, and how the typed quantity is read.
void tst_ProductTools::adjustmentShowsTheCurrentStock()
{
    const Shop s = shop();
    std::optional<AdjustmentShown> shown;
    RB_VERIFY_NO_THROW(shown = ProductStockAdjustment::show(s.panadol));
    // 100 opening less the sale dated after the working date.
    QCOMPARE(shown->currentStock, Money::fromWhole(90));
    RB_VERIFY_NO_THROW(shown = ProductStockAdjustment::show(s.calpol));
    // Without a row or a movement the stock shows as 0, and the flag says that there is no row to
    // adjust.
    QVERIFY(!shown->hasStockRow);
    QCOMPARE(shown->currentStock, Money());
    // The sign counts only at the front: "-5" is five out, "5-" five in. Blanks before the number
    // do no harm.
    QCOMPARE(ProductStockAdjustment::quantityOf("-5"), Money::fromWhole(-5));
    QCOMPARE(ProductStockAdjustment::quantityOf("5-"), Money::fromWhole(5));
    QCOMPARE(ProductStockAdjustment::quantityOf(" 2.5"), Money::parse("2.5"));
}

// Moves one product to another group, category and brand. Its code is left as it was, even though
// it was given out under the old group.
void tst_ProductTools::groupShift()
{
    const Shop s = shop();
    s.db->exec("UPDATE gen_ProductsInfo SET Discontinue = 1 WHERE ProductID = ?", {s.calpol});
    QList<ProductLookupRow> products;
    RB_VERIFY_NO_THROW(products = ProductGroupShift::products());
    QCOMPARE(products.size(), 3);   // CALPOL is discontinued
    // With a group the list holds that group's categories; a null value means no group is chosen
    // and brings those of both.
    QCOMPARE(ProductGroupShift::categories(s.syrups).size(), 1);
    QCOMPARE(ProductGroupShift::categories(QVariant()).size(), 2);
    bool shifted = false;
    RB_VERIFY_NO_THROW(shifted = ProductGroupShift::shift(s.panadol, s.syrups, s.cough, "  GSK "));
    // True means that the product was found and moved.
    QVERIFY(shifted);
    QSqlQuery q = s.db->exec("SELECT GroupID, CategoryID, Brand, ProductCode FROM gen_ProductsInfo WHERE ProductID = ?",
                             {s.panadol});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), s.syrups);
    QCOMPARE(q.value(1).toLongLong(), s.cough);
    // Stored without the blanks typed around it, so that the list of brands does not offer the
    // same name twice.
    QCOMPARE(q.value(2).toString(), QStringLiteral("GSK"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("110001"));   // the code stays
    QVERIFY(ProductGroupShift::brands().contains("GSK"));
    // No product has this id. The answer is a plain false and not an exception, and no transaction
    // may be left open by it.
    RB_VERIFY_NO_THROW(QVERIFY(!ProductGroupShift::shift(987654, s.syrups, s.cough, "GSK")));
    QVERIFY(!s.db->inTransaction());
    // The code is shown as its number and the title without its blanks, so "000110001" and "
    // PANADOL " come out as 110001 and PANADOL.
    QCOMPARE(ProductGroupShift::confirmation("000110001", " PANADOL "),
             QStringLiteral(" All The Products Transactions In Given Criteria.....\n \n Of  Product   [ 110001  -  PANADOL ]   "
                            "\n  \n Have Been Successfully Shifted..."));
}

// Runs with a QCoreApplication and needs no display; a test that creates widgets cannot be added
// here.
QTEST_GUILESS_MAIN(tst_ProductTools)
#include "tst_ProductTools.moc"
