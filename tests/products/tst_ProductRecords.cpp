/*
 * Runs ProductRecords, the editor behind the product form, against a test database. Each test lays
 * out a shelf of one group with two categories, puts products straight into the tables with
 * addProduct, and then opens an editor filtered to the first category. A new product goes through
 * beginNew, the filling in of the entry, and insert; a change goes through navigate, beginEdit and
 * update. Both saves return nothing on success and a ProductRefusal with text and caption
 * otherwise. Outcomes are checked through the editor and by counting rows, so a wrong write shows
 * even where the editor looks right.
 */
#include "ProductBooks.h"
#include "TestDb.h"

#include "products/Ean13.h"
#include "products/ProductCodes.h"
#include "products/ProductRecords.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

#include <QTest>

using namespace ProductBooks;

namespace {

// A group and category with the codes given, and the one unit products take.
struct Shelf
{
    // Borrowed, not owned: the address of the connection that cleared() returns by reference, so
    // copies of a Shelf share it.
    DbConnection *db;
    qint64 group;
    qint64 category;
    // In the same group but outside the editor's filter. Its code is 9, so with group 1 its
    // products are numbered from 190001.
    qint64 otherCategory;
    qint64 unit;
};

// The codes matter because offered product codes begin with them: the defaults 1 and 2 give 120001
// as the first one.
Shelf shelf(int groupCode = 1, int categoryCode = 2)
{
    DbConnection &db = cleared();
    Shelf s{&db, 0, 0, 0, 0};
    s.group = addGroup(db, groupCode, QStringLiteral("TABLETS"));
    s.category = addCategory(db, s.group, categoryCode, QStringLiteral("PAIN RELIEF"));
    s.otherCategory = addCategory(db, s.group, 9, QStringLiteral("VITAMINS"));
    s.unit = addUnit(db, QStringLiteral("BOX"), QStringLiteral("12"));
    return s;
}

// The filter is set before load, so the record shown and the codes offered are those of this group
// and category. Products a test wants the editor to find on opening must be added before this
// call.
ProductRecords editor(ProductStyle style, const Shelf &s)
{
    ProductRecords r(style);
    r.setFilter(s.group, s.category);
    r.load();
    return r;
}

// Puts the editor in New mode. beginNew brings the offered code, the group and the category along,
// so title and brand are all a test must add for insert to accept the entry.
ProductEntry typed(ProductRecords &r, const QString &title)
{
    ProductEntry e = r.beginNew({});
    e.title = title;
    e.brand = QStringLiteral("MY BRAND");
    return e;
}

} // namespace

class tst_ProductRecords : public QObject
{
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void shortCodeAndBarcodeNumber();
    void newProductWithItsOpeningStock();
    void requiredInputs_data();
    void requiredInputs();
    void duplicates_data();
    void duplicates();
    void offeredCodeTakenMeanwhile_data();
    void offeredCodeTakenMeanwhile();
    void typedCodeIsKept();
    void deleteGuards();
    void listAndNavigation();
    void lineBreaksByStyle_data();
    void lineBreaksByStyle();
};

// Two ways of offering a code are covered. The running number goes one above the highest number in
// use in the whole table; the group form joins group code, category code and a serial of at least
// four digits. Either way the offer must be a code no product has.
void tst_ProductRecords::codes_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("groupCode");
    QTest::addColumn<int>("categoryCode");
    QTest::addColumn<QStringList>("codes");        // of the chosen group and category
    QTest::addColumn<QStringList>("elsewhere");    // of another category of the group
    QTest::addColumn<QString>("expected");

    const QStringList none;
    QTest::newRow("first product, running number") << true << 1 << 1 << none << none << "110001";
    // Group 1, category 2, serial 0001.
    QTest::newRow("first product, group form") << false << 1 << 2 << none << none << "120001";
    // The highest number of up to six digits is 2500, so 2501 follows; 1000000 is left aside while
    // the count is still below it.
    QTest::newRow("running: 7 digits take no part") << true << 1 << 2 << QStringList{"100", "2500", "1000000"} << none
                                                    << "2501";
    QTest::newRow("running: bar codes take no part") << true << 1 << 2 << QStringList{"123456", "4006381333931"}
                                                     << none << "123457";
    // 700 belongs to the other category and still counts: the running number takes no notice of
    // the filter.
    QTest::newRow("running: over the whole table") << true << 1 << 2 << QStringList{"120"} << QStringList{"700"}
                                                   << "701";
    // Letters and decimals are skipped and must not make the query fail, which is why the test
    // wraps proposeCode in a no-throw check.
    QTest::newRow("running: codes that are no number") << true << 1 << 2 << QStringList{"500", "ABC", "12X4", "9.5"}
                                                       << none << "501";
    QTest::newRow("running: to one million") << true << 1 << 2 << QStringList{"999999"} << none << "1000000";
    // 999999 + 1 = 1000000 is already taken here, so the offer is the next number up.
    QTest::newRow("running: past one million") << true << 1 << 2 << QStringList{"999999", "1000000"} << none
                                               << "1000001";
    QStringList twelve;
    // Fills the serial with zeros to four places, giving 120001 to 120012.
    for (int i = 1; i <= 12; ++i) twelve << QStringLiteral("12%1").arg(i, 4, 10, QLatin1Char('0'));
    QTest::newRow("group: serials 1 to 12") << false << 1 << 2 << twelve << none << "120013";
    // The serial is raised as a number and padded again: 0009 becomes 0010, not 00010.
    QTest::newRow("group: serials counted as text") << false << 1 << 1 << QStringList{"110009"} << none << "110010";
    // The serials of category 9 don't count for category 2, which starts at 0001.
    QTest::newRow("group: another category starts anew") << false << 1 << 2 << none
                                                         << QStringList{"190001", "190002"} << "120001";
    // Here 120001 to 120003 sit in category 9 although they begin with 12. The chosen category has
    // no serials of its own and would start at 120001, but codes must be free in the whole table,
    // so the offer moves on to 120004.
    QTest::newRow("group: a code taken elsewhere is passed over") << false << 1 << 2 << none << twelve.mid(0, 3)
                                                                  << "120004";
    // The prefix has no fixed width: 12 and 3 give 123, and the serial starts after it.
    QTest::newRow("group: two-digit group code") << false << 12 << 3 << QStringList{"1230001"} << none << "1230002";
    QTest::newRow("group: two-digit codes, many") << false << 12 << 34 << QStringList{"12340001", "12340002"} << none
                                                  << "12340003";
    // Four places are a minimum, not a limit: 9999 + 1 = 10000 is set after 12 and gives 1210000.
    QTest::newRow("group: past 9999") << false << 1 << 2 << QStringList{"129999"} << none << "1210000";
    // The serials 9999 and 10000 must be compared as numbers. As text 9999 would stay the highest,
    // and the offer would stick at a code already taken.
    QTest::newRow("group: past 10000") << false << 1 << 2 << QStringList{"129999", "1210000"} << none << "1210001";
    QTest::newRow("group: a short code that is no number") << false << 1 << 2 << QStringList{"12AB", "120003"} << none
                                                           << "120004";
    // A thirteen-digit maker's code in the category is no serial, so the count goes on from 0005.
    QTest::newRow("group: a maker's bar code in the group") << false << 1 << 2 << QStringList{"120005", "5901234123457"}
                                                            << none << "120006";
}

void tst_ProductRecords::codes()
{
    QFETCH(bool, running);
    QFETCH(int, groupCode);
    QFETCH(int, categoryCode);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, elsewhere);
    QFETCH(QString, expected);
    const Shelf s = shelf(groupCode, categoryCode);
    // Counts on through both loops, so no two products share a title.
    int n = 0;
    for (const QString &c : codes) addProduct(*s.db, c, QStringLiteral("P%1").arg(++n), s.group, s.category);
    for (const QString &c : elsewhere) addProduct(*s.db, c, QStringLiteral("P%1").arg(++n), s.group, s.otherCategory);

    // Opened after the products are in, as the form would find them.
    ProductRecords r = editor(ProductStyle::Standard, s);
    r.setRunningNumber(running);
    QString code;
    RB_VERIFY_NO_THROW(code = r.proposeCode());
    QCOMPARE(code, expected);
    // The offered code is never one a product has.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductCode = ?", {code}), 0);
}

void tst_ProductRecords::shortCodeAndBarcodeNumber()
{
    const Shelf s = shelf(1, 2);
    // Saved with both codes, the long one and the short 120001. The next offer must be counted
    // from the short codes, so it is 120002.
    addProduct(*s.db, ProductRecords::barcodeNumber("120001"), "FIRST", s.group, s.category, "120001");
    for (const ProductStyle style : {ProductStyle::A, ProductStyle::B}) {
        ProductRecords r = editor(style, s);
        const ProductEntry e = r.beginNew({});
        QCOMPARE(e.codeOld, QStringLiteral("120002"));
        // The EAN-13 number of the short code without its first digit.
        QCOMPARE(e.code, Ean13::MakeEAN13("120002").right(12));
        // 000000120002 weighs 1x1 + 2x3 + 2x3 = 13, so the check digit is 7. The whole number is
        // 0000001200027, and dropping its first digit leaves these twelve.
        QCOMPARE(e.code, QStringLiteral("000001200027"));
    }
    // MakeEAN13 does turn 0 into thirteen zeros, but as a product's bar-code number it is refused,
    // as letters are.
    QCOMPARE(ProductRecords::barcodeNumber("0"), QString());
    QCOMPARE(ProductRecords::barcodeNumber("AB12"), QString());
    // A short code too long for EAN-13 gives no bar-code number.
    QCOMPARE(ProductRecords::barcodeNumber("12345678901234"), QString());
}

void tst_ProductRecords::newProductWithItsOpeningStock()
{
    const Shelf s = shelf();
    ProductRecords r = editor(ProductStyle::Standard, s);
    ProductEntry e = typed(r, "PANADOL 500MG");
    // The table is empty, so the record about to be made is counted as the first of one.
    QCOMPARE(r.newRecordStatus(), QStringLiteral("New Record:1/1"));
    // An empty result means saved. The product shown afterwards is the new one, and the editor is
    // back in Browse mode.
    RB_VERIFY_NO_THROW(QVERIFY(!r.insert(e)));
    const qint64 key = r.lastInsertedKey();
    QVERIFY(key > 0);
    QCOMPARE(r.state().CurrentKey, key);
    QCOMPARE(r.mode(), EditorMode::Browse);
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/1"));
    // Empty price and quantity boxes store 0, no unit stores nothing.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ? AND UnitID IS NULL AND ReOrder = 0"
                          " AND UnitPrice = 0 AND UnitPrice2 = 0 AND SalePrice = 0 AND SalePrice2 = 0 AND Discontinue = 0"
                          " AND DisplayInOrder = 0 AND ProductCode = '120001'",
                   {key}),
             1);
    // Saving a product also opens its stock: one row in session 3 with every figure at zero. The
    // count over the whole table below shows that no other session gets one.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances WHERE ProductID = ? AND SessionID = 3 AND OpeningBal = 0"
                          " AND StockIn = 0 AND StockOut = 0",
                   {key}),
             1);
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances"), 1);

    // Prices as typed; the next New offers the next serial.
    ProductEntry f = typed(r, "BRUFEN 400MG");
    // The serial moves on from the product just saved, without the editor being loaded again.
    QCOMPARE(f.code, QStringLiteral("120002"));
    f.unitId = s.unit;
    f.salePrice = "120";
    f.salePrice2 = "10.125";
    QVERIFY(!r.insert(f));
    // Read back through the editor: a whole price gains no decimals, and the third decimal of
    // 10.125 is kept.
    const ProductEntry shown = r.shownEntry();
    QCOMPARE(shown.salePrice, QStringLiteral("120"));
    QCOMPARE(shown.salePrice2, QStringLiteral("10.125"));
    QCOMPARE(shown.unitId.toLongLong(), s.unit);
}

void tst_ProductRecords::requiredInputs_data()
{
    // Names the input that the test empties; the others stay valid, so the message can only be
    // about this one.
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("message");
    QTest::newRow("group") << "group" << " Please Select The Group Title ";
    QTest::newRow("category") << "category" << " Please Select The Category ";
    QTest::newRow("brand") << "brand" << " Please Enter The Brand Title ";
    QTest::newRow("code") << "code" << " Please Enter The Product Code ";
    QTest::newRow("title") << "title" << " Please Enter The Product Title ";
}

void tst_ProductRecords::requiredInputs()
{
    QFETCH(QString, blank);
    QFETCH(QString, message);
    const Shelf s = shelf();
    // Style A keeps line breaks in a title, so the title of a line break and a blank must be found
    // empty by trimming.
    ProductRecords r = editor(ProductStyle::A, s);
    ProductEntry e = typed(r, "PANADOL");
    // An invalid QVariant stands for nothing chosen in the list.
    if (blank == "group") e.groupId = QVariant();
    if (blank == "category") e.categoryId = QVariant();
    if (blank == "brand") e.brand = "   ";
    // An emptied code is refused. It is not replaced by a fresh offer, as a code taken meanwhile
    // is.
    if (blank == "code") e.code = " ";
    if (blank == "title") e.title = "\n ";
    const std::optional<ProductRefusal> refused = r.insert(e);
    QVERIFY(refused);
    QCOMPARE(refused->text, message);
    QCOMPARE(refused->caption, QStringLiteral("Save Validation"));
    // The editor stays in New mode, so the clerk can fill in the missing input and save again.
    // Neither a product nor a stock row may be left behind.
    QCOMPARE(r.mode(), EditorMode::New);
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo"), 0);
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances"), 0);
}

void tst_ProductRecords::duplicates_data()
{
    QTest::addColumn<bool>("updating");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");   // empty: saved
    // The other product on record: code "120001", title "PANADOL 500MG".
    QTest::newRow("new: same title in other letters") << false << "X1" << " panadol 500mg " << "Product Title Already Exists";
    // Matches AB-1, which is in the other category: codes are compared without regard to case and
    // across categories.
    QTest::newRow("new: same code in other letters") << false << "ab-1" << "NEW ONE" << "Product Code Already Exists";
    QTest::newRow("new: code with blanks around") << false << " 120001 " << "NEW ONE" << "Product Code Already Exists";
    QTest::newRow("new: another title") << false << "X2" << "PANADOL 250MG" << "";
    QTest::newRow("edit: title taken, blanks and letters aside") << true << "X3" << "  Panadol 500mg " << "Product Title Already Exists";
    QTest::newRow("edit: code taken with blanks around") << true << " 120001 " << "OWN TITLE" << "Product Code Already Exists";
    // The record being edited must be left out of the search, or no product could be saved with
    // its own code or title unchanged.
    QTest::newRow("edit: keeps its own code and title") << true << "OWN" << "OWN TITLE" << "";
    QTest::newRow("edit: own title in other letters") << true << "OWN" << "own title" << "";
}

void tst_ProductRecords::duplicates()
{
    QFETCH(bool, updating);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const Shelf s = shelf();
    addProduct(*s.db, "120001", "PANADOL 500MG", s.group, s.category);
    addProduct(*s.db, "AB-1", "OTHER", s.group, s.otherCategory);
    // The third product, the one edited in the update rows. It is there in the insert rows too, so
    // a refused save must leave exactly three.
    const qint64 own = addProduct(*s.db, "OWN", "OWN TITLE", s.group, s.category);
    ProductRecords r = editor(ProductStyle::Standard, s);
    ProductEntry e;
    if (updating) {
        // The record must be shown before beginEdit, and the entry is taken from it so that the
        // key and the untouched fields are its own.
        r.navigate(own);
        QVERIFY(r.beginEdit());
        e = r.shownEntry();
    } else {
        e = typed(r, title);
    }
    // Replaces the offered code with a typed one. A typed code that is taken is refused, whereas
    // an offered one is quietly renewed, as offeredCodeTakenMeanwhile shows.
    e.code = code;
    e.title = title;
    e.brand = "MY BRAND";
    const std::optional<ProductRefusal> refused = updating ? r.update(e) : r.insert(e);
    QCOMPARE(refused ? refused->text : QString(), message);
    if (refused) {
        QCOMPARE(refused->caption, QStringLiteral("Repetation Discouraged"));
        QCOMPARE(r.mode(), updating ? EditorMode::Edit : EditorMode::New);
        // After a refusal the edited product still has its old code and title, so nothing was
        // written before the check.
        QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductCode = 'OWN' AND ProductTitle = 'OWN TITLE'"), 1);
        QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo"), 3);
    } else {
        // Stored trimmed.
        QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductCode = ? AND ProductTitle = ?",
                       {code.trimmed(), title.trimmed()}),
                 1);
    }
}

void tst_ProductRecords::offeredCodeTakenMeanwhile_data()
{
    // The style travels as a plain number and is cast back to ProductStyle in the test.
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("running");
    QTest::newRow("standard, group form") << 0 << false;
    QTest::newRow("standard, running number") << 0 << true;
    QTest::newRow("style A") << 1 << false;
    QTest::newRow("style B, running number") << 2 << true;
}

void tst_ProductRecords::offeredCodeTakenMeanwhile()
{
    QFETCH(int, style);
    QFETCH(bool, running);
    const Shelf s = shelf();
    ProductRecords r = editor(ProductStyle(style), s);
    r.setRunningNumber(running);
    const ProductEntry e = typed(r, "PANADOL");
    QCOMPARE(e.code.isEmpty(), false);
    // Another workstation saves a product with the same codes before this one does.
    addProduct(*s.db, e.code, "FROM THE OTHER COUNTER", s.group, s.category, e.codeOld);
    // The clerk didn't choose this code, so the save goes through under another one and no refusal
    // is raised.
    RB_VERIFY_NO_THROW(QVERIFY(!r.insert(e)));
    const ProductEntry saved = r.shownEntry();
    QCOMPARE(saved.title, QStringLiteral("PANADOL"));
    QVERIFY(saved.code != e.code);
    // Compared in lower case, as the duplicate check does, so a code differing only in case would
    // be caught too.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE lower(ProductCode) = lower(?)", {saved.code}), 1);
    // Where a short code is kept, both codes are renewed together: the bar-code number must belong
    // to the new short code, not to the one lost to the other product.
    if (keepsShortCode(ProductStyle(style))) {
        QVERIFY(saved.codeOld != e.codeOld);
        QCOMPARE(saved.code, ProductRecords::barcodeNumber(saved.codeOld));
    }
}

void tst_ProductRecords::typedCodeIsKept()
{
    const Shelf s = shelf();
    ProductRecords r = editor(ProductStyle::A, s);
    ProductEntry e = typed(r, "IMPORTED SOAP");
    e.code = "  8901030865278 ";   // the maker's own bar code
    // The typed code is stored without its outer blanks and is not replaced by the number made
    // from the short code.
    QVERIFY(!r.insert(e));
    QCOMPARE(r.shownEntry().code, QStringLiteral("8901030865278"));
    // The short code stays as offered, so from here on the two codes of this product are
    // independent of each other.
    QCOMPARE(r.shownEntry().codeOld, e.codeOld);
}

void tst_ProductRecords::deleteGuards()
{
    const Shelf s = shelf();
    // The long code is chosen for its leading zeros: the refusal below shows it as 1200027.
    const qint64 stocked = addProduct(*s.db, "000001200027", "PANADOL", s.group, s.category);
    const qint64 sold = addProduct(*s.db, "120003", "BRUFEN", s.group, s.category);
    const qint64 clean = addProduct(*s.db, "120004", "DISPRIN", s.group, s.category);
    // An opening stock in an earlier session; zero rows in two sessions.
    s.db->exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) VALUES (1, ?, 5), (3, ?, 0)", {stocked, stocked});
    // Rows at zero in two sessions: they must not stop the deletion, and both have to go with the
    // product.
    s.db->exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) VALUES (1, ?, 0), (3, ?, 0)", {clean, clean});
    // A sales line needs its document first; the key returned here ties the two together.
    const qint64 doc = s.db->insertReturning("INSERT INTO data_SalesInfo (Type, SalesVNo) VALUES ('SALES', 1)", {}, "SalesID");
    s.db->exec("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity) VALUES (?, ?, 1)", {doc, sold});

    ProductRecords r = editor(ProductStyle::Standard, s);
    r.navigate(stocked);
    // Only asks and deletes nothing. The opening stock of 5 is in session 1 while session 3 has 0,
    // so the check must look at all sessions, not just one.
    std::optional<ProductRefusal> refused = r.deleteRefusal(r.shownEntry());
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("This Product Stock  (1200027 - PANADOL)  Have Some Opening Stock. First Delete"
                                           " its Opening Stock from Stock Opening Balances Form and Then Try Again"
                                           " Later..... "));
    QCOMPARE(refused->caption, QStringLiteral("Delete Confirmation"));
    // This product has no stock rows at all, so the sales line alone must bring the refusal.
    r.navigate(sold);
    refused = r.deleteRefusal(r.shownEntry());
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("This Product is Used in System Vouchers..."));

    r.navigate(clean);
    QVERIFY(!r.deleteRefusal(r.shownEntry()));
    // Removal follows a check that found no objection, and it takes the product and its stock rows
    // together. A stock row left behind would point to a product that is gone.
    RB_VERIFY_NO_THROW(r.removeShown());
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances WHERE ProductID = ?", {clean}), 0);
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ?", {clean}), 0);
    // The one before it is shown.
    QCOMPARE(r.state().CurrentKey, sold);
}

void tst_ProductRecords::listAndNavigation()
{
    const Shelf s = shelf();
    const qint64 a = addProduct(*s.db, "120001", "A", s.group, s.category);
    const qint64 b = addProduct(*s.db, "120002", "B", s.group, s.category);
    // The last argument marks it discontinued. It has the highest key of the three in this
    // category, so an editor that didn't skip it would open on it.
    const qint64 gone = addProduct(*s.db, "120003", "C", s.group, s.category, {}, true);
    addProduct(*s.db, "190001", "ELSEWHERE", s.group, s.otherCategory);
    ProductRecords r = editor(ProductStyle::Standard, s);
    // The newest active product of the group and category.
    QCOMPARE(r.state().CurrentKey, b);
    // Two of the four products count: the discontinued one and the one in the other category are
    // left out.
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 2/2"));
    // The grid lists the discontinued one too, newest first.
    const QList<QStringList> grid = r.gridRows();
    QCOMPARE(grid.size(), 3);
    // The first column of a grid row is the product's key.
    QCOMPARE(grid.first().at(0).toLongLong(), gone);
    // A discontinued product can be seen in the grid but not opened from there; the call reports
    // this by returning false.
    QVERIFY(!r.navigateToKey(gone));
    r.navigate(NavigationMode::First);
    QCOMPARE(r.state().CurrentKey, a);

    // Saved as discontinued: it leaves the navigator but stays in the grid.
    ProductEntry e = typed(r, "D");
    e.discontinue = true;
    QVERIFY(!r.insert(e));
    // The product just saved can't be shown, so the editor falls back to the newest active one.
    QCOMPARE(r.state().CurrentKey, b);
    QCOMPARE(r.gridRows().size(), 4);
    // Cancel goes back to the newest product.
    r.navigate(a);
    QVERIFY(r.beginEdit());
    // The edit starts from the oldest product, so that landing on the newest shows a real move and
    // not a record that merely stayed.
    r.cancel();
    QCOMPARE(r.state().CurrentKey, b);
}

void tst_ProductRecords::lineBreaksByStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("remarksOnInsert");
    // The break is taken out with nothing put in its place, so PANADOL and EXTRA run together.
    QTest::newRow("standard joins the lines") << 0 << "PANADOLEXTRA" << "AB";
    QTest::newRow("style A keeps them") << 1 << "PANADOL\nEXTRA" << "A\nB";
    QTest::newRow("style B keeps them") << 2 << "PANADOL\nEXTRA" << "A\nB";
}

void tst_ProductRecords::lineBreaksByStyle()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, remarksOnInsert);
    const Shelf s = shelf();
    ProductRecords r = editor(ProductStyle(style), s);
    // Carries a Windows line break inside and blanks outside: the blanks are trimmed in every
    // style, the break only goes in the standard one.
    ProductEntry e = typed(r, " PANADOL\r\nEXTRA ");
    e.remarks = "A\r\nB";
    QVERIFY(!r.insert(e));
    QString stored = r.shownEntry().title;
    // Carriage returns are dropped before comparing, so the test accepts either form of line break
    // in the table.
    stored.remove('\r');
    QCOMPARE(stored, title);
    QString remarks = r.shownEntry().remarks;
    remarks.remove('\r');
    QCOMPARE(remarks, remarksOnInsert);
    // An edit keeps a line break of the second title in every style.
    QVERIFY(r.beginEdit());
    ProductEntry edited = r.shownEntry();
    edited.remarks = "C\nD";
    // In the standard style this differs from insert, which joined A and B: update leaves the
    // break in the remarks alone.
    QVERIFY(!r.update(edited));
    QCOMPARE(r.shownEntry().remarks, QStringLiteral("C\nD"));
}

// Runs without a GUI application, so nothing tested here may open a window or paint text.
QTEST_GUILESS_MAIN(tst_ProductRecords)
#include "tst_ProductRecords.moc"
