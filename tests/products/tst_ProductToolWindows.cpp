// The products' bulk tool windows driven by the keyboard: the rates grid,
// the stock adjustment, the group shifting and the sticker sheets.

#include "ProductBooks.h"
#include "ReportFixtures.h"
#include "TestDb.h"

#include "app/AppWindows.h"
#include "platform/login/TextScrambler.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "products/RatesGridModel.h"
#include "products/windows/frm_BarCodePrint.h"
#include "products/windows/frm_ProductGroupChange.h"
#include "products/windows/frm_ProductRatesInfo.h"
#include "products/windows/frm_ProductRatesInfo2.h"
#include "shell/AmountBox.h"
#include "shell/AppConfig.h"
#include "shell/DateBox.h"
#include "shell/GridCellEditor.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace ProductBooks;

namespace {

// The logged-in user (code 0 in a test) holds the letter for each tool's key.
void giveRights(DbConnection &db, QChar letter)
{
    // Old rows go first, so that the objects numbered from 1 below cannot meet rows of an earlier
    // test and the login row for code 0 is the only one with that code.
    db.exec("DELETE FROM sec_RightsObjects");
    db.exec("DELETE FROM LoginInfo WHERE EmployeeCode = 0");
    int id = 0;
    // The id is raised before use, so the four keys become objects 1 to 4 in the order of this
    // list. Name, type, menu name and letters are all stored scrambled, each with its own length
    // argument.
    for (const char *key : {"mnuProductRatesInfo", "mnuProductRatesInfo2", "mnuProductGroupCategoryShifting",
                            "mnuProductBarCodePrint"})
        db.exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (?, ?, ?, ?, ?)",
                {++id, ScrambleText(key, 40), ScrambleText("Form", 15), ScrambleText(key, 40), ScrambleText("NQ", 20)});
    // QString(4, letter) repeats the letter, "QQQQ" for Q, before it is scrambled. The count
    // matches the four keys listed above and has to be kept in step with that list.
    db.exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)",
            {ScrambleText(QString(4, letter), 10)});
}

// The ids of the rows shop() inserts, so that a test can address a product or group in SQL without
// looking it up first.
struct Shop
{
    // Not owned: it points at the connection cleared() returned, and the struct can be copied
    // freely.
    DbConnection *db = nullptr;
    qint64 tablets = 0, pain = 0, syrups = 0, cough = 0, panadol = 0, brufen = 0, cofex = 0;
};

// Builds the books anew for one test: two groups with a category each, two products in TABLETS and
// one in SYRUPS, all with the same prices and stock. Rights are written here too, so a test has to
// call it before it opens a window. Pass another letter to see a window without the edit right.
Shop shop(QChar rights = QLatin1Char('Q'))
{
    Shop s;
    DbConnection &db = cleared();
    s.db = &db;
    // The session number is needed for the stock rows below, which are kept per session.
    const int session = openSession(db);
    AppConfig::mutableValues().BarCode = ".";
    s.tablets = addGroup(db, 1, "TABLETS");
    s.pain = addCategory(db, s.tablets, 1, "PAIN RELIEF");
    s.syrups = addGroup(db, 2, "SYRUPS");
    s.cough = addCategory(db, s.syrups, 1, "COUGH");
    s.panadol = addProduct(db, "110001", "PANADOL 500MG", s.tablets, s.pain);
    s.brufen = addProduct(db, "110002", "BRUFEN 400MG", s.tablets, s.pain);
    s.cofex = addProduct(db, "210001", "COFEX SYRUP", s.syrups, s.cough);
    // Without a WHERE clause the prices reach all three products, so a test can expect 125 and 120
    // whichever row it looks at. It has to come after the products are added.
    db.exec("UPDATE gen_ProductsInfo SET UnitPrice = 250, UnitPrice2 = 3, SalePrice = 125, SalePrice2 = 120");
    // Each product opens with 100 at 3, hence the amount of 300. The expected figures of the stock
    // adjustment test (95 and 285) are worked out from these numbers.
    for (qint64 p : {s.panadol, s.brufen, s.cofex})
        db.exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate, StockAmount)"
                " VALUES (?, ?, 100, 100, 0, 3, 300)",
                {session, p});
    giveRights(db, rights);
    return s;
}

// Creates a window by its registered name and returns it only once it is active and settled. The
// result is null when the registry gives no window of this class or the window does not become
// active in time, so callers check it first. The caller owns the window.
template <typename Window> Window *open(const QString &name)
{
    // qobject_cast yields null for a null pointer as well as for a widget of another class, so one
    // test covers both.
    auto *w = qobject_cast<Window *>(WindowRegistry::instance().create(name));
    if (!w) return nullptr;
    // A window that deleted itself on closing would be deleted a second time by the unique_ptr the
    // tests hold it in.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    // Keyboard focus exists only in an active window; without this wait focused() could return
    // null and the key tests would fail at random.
    if (!Waits::active(w)) return nullptr;
    Waits::settled();   // the first activation runs once the window is on the screen
    return w;
}


// Compares amounts by value: the tests run on more than one database, and the drivers may hand
// back the same number in different types or with different decimals.
Money money(const QVariant &v) { return Money::fromVariant(v); }

// Null when no widget of this application has the focus, which is why the tests mostly poll it
// with QTRY_COMPARE.
QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

// Every test makes its own ScriptedMessages and its own books, so the order of the tests does not
// matter. The messages object is declared before the window in each test and so outlives it: a
// message shown while the window is being destroyed still finds it.
class tst_ProductToolWindows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, before the first test. The registration has to be done by then,
    // because the windows are created by name through the registry.
    void initTestCase()
    {
        AppWindows::registerAll();
        ReportFixtures::useBuildLibrary();
        ReportRun::setPrintersInUse(false);
    }
    void ratesGridByKeyboard();
    void ratesRefusalKeepsTheGrid();
    void ratesWithoutTheEditRight();
    void storedValuesAreNeverCut();
    void stockAdjustmentByKeyboard();
    void groupShiftAndAFailingDatabase();
    void stickerListByKeyboard();
    void windowsThatCannotOpen();
};

// One long walk in which each step builds on the last: a price typed in row 0 and a stock typed in
// row 1 are held by the grid and written by a single Update, after which the same window is used
// for one product and its price list.
void tst_ProductToolWindows::ratesGridByKeyboard()
{
    ScriptedMessages messages;
    const Shop s = shop();
    std::unique_ptr<frm_ProductRatesInfo> w(open<frm_ProductRatesInfo>("frm_ProductRatesInfo"));
    QVERIFY(w);
    // The group last in alphabetical order is chosen, the focus in the code box.
    QTRY_COMPARE(w->dbc_Group->currentText(), QStringLiteral("TABLETS"));
    // PANADOL and BRUFEN; COFEX belongs to SYRUPS and is not offered while TABLETS is chosen.
    QCOMPARE(w->dbc_Product->count(), 2);
    // Polled, because the focus moves only when the event loop has handled the window's
    // activation.
    QTRY_COMPARE(focused(), w->txt_ProductCode);
    // Show the whole group.
    QTest::keyClick(w->cmd_ShowReport, Qt::Key_Space);
    QCOMPARE(w->gridModel()->rowCount(), 2);
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Total Records Found....2"));
    // A character typed on the grid opens the editor over the cell and is its first.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->gridModel()->index(0, ProductRates::SalePriceColumn));
    // This key goes to the grid, the following "30" to the editor; together they must make "130",
    // so the first character may neither be lost nor be selected and overwritten.
    QTest::keyClick(w->Grid, Qt::Key_1);
    QTRY_VERIFY(w->txt_Grid->isVisible());
    QCOMPARE(w->txt_Grid->text(), QStringLiteral("1"));
    QTest::keyClicks(w->txt_Grid, "30");
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);   // on to S.Rate L
    QCOMPARE(w->gridModel()->text(0, ProductRates::SalePriceColumn), QStringLiteral("130"));
    // Enter has stored the cell and taken the open editor one column further, so the next keys
    // belong to the second sale price.
    QCOMPARE(w->txt_Grid->column(), int(ProductRates::SalePrice2Column));
    // Escape throws the typed 999 away; the cell goes on showing the 120 that shop() stored.
    QTest::keyClicks(w->txt_Grid, "999");
    QTest::keyClick(w->txt_Grid, Qt::Key_Escape);   // the cell keeps its text
    QCOMPARE(w->gridModel()->text(0, ProductRates::SalePrice2Column), QStringLiteral("120"));
    // Escape is used up by the editor and must not reach the window and close it.
    QVERIFY(w->isVisible());
    // Down on the last row leaves the editor for Update.
    w->Grid->setCurrentIndex(w->gridModel()->index(1, ProductRates::StockColumn));
    // The same way of typing in the last row: "1" to the grid, "50" to the editor, 150 for
    // BRUFEN's stock.
    QTest::keyClick(w->Grid, Qt::Key_1);
    QTRY_VERIFY(w->txt_Grid->hasFocus());
    QTest::keyClicks(w->txt_Grid, "50");
    // Leaving with Down keeps the text just as Enter does; the 150 is found in the books after
    // Update.
    QTest::keyClick(w->txt_Grid, Qt::Key_Down);
    QTRY_COMPARE(focused(), w->Cmd_Update);
    screenshot(w.get(), "frm_ProductRatesInfo");
    // The answer is laid ready before the key is pressed, since the question is asked and must be
    // answered while the key is still being handled.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->Cmd_Update, Qt::Key_Return);
    QCOMPARE(messages.lastText(), QStringLiteral("Products Infomration has been successfully updated...."));
    // Read from the books, not from the grid, and for both rows: one Update has to write the price
    // of one product and the stock of the other.
    QCOMPARE(money(s.db->scalar("SELECT SalePrice FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol})),
             Money::fromWhole(130));
    QCOMPARE(money(s.db->scalar("SELECT OpeningBal FROM StockBalances WHERE ProductID = ?", {s.brufen})),
             Money::fromWhole(150));
    // The grid shows the stored values again.
    QCOMPARE(w->gridModel()->text(1, ProductRates::StockColumn), QStringLiteral("150"));
    // A typed code chooses the product; Enter shows it alone.
    w->txt_ProductCode->setFocus();
    // The code is typed key by key, and the product is chosen by the typing alone, before Enter is
    // pressed.
    QTest::keyClicks(w->txt_ProductCode, "110002");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("BRUFEN 400MG"));
    QTest::keyClick(w->txt_ProductCode, Qt::Key_Return);
    QCOMPARE(w->gridModel()->rowCount(), 1);
    // The price list of what is chosen, previewed with its criteria line.
    w->Cmd_Print->click();
    // The viewer is a window of its own to which the test has no pointer, so it is looked for
    // among all widgets of the application.
    frm_ReportViewer *viewer = nullptr;
    for (QWidget *t : QApplication::allWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(t)) viewer = v;
    // If no viewer came up, the messages shown so far are printed with the failure, as they may
    // tell why the report did not run.
    QVERIFY2(viewer, qPrintable(messages.texts().join(" | ")));
    QCOMPARE(viewer->Temp->rowCount(), 1);
    QCOMPARE(viewer->Temp->title(), QStringLiteral("Product Purchase Sale Rate Updation Report"));
    // Only the product and the date appear, as no category is chosen; an empty part is left out of
    // the line.
    QCOMPARE(viewer->Temp->formula(2).toString(), QStringLiteral("Product Name : BRUFEN 400MG,  As On Date : 05-Mar-2026"));
    // The PDF is written only when the variable names a directory, so an ordinary run leaves no
    // file behind.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        ReportRun::exportPdf(viewer->Temp, dir + "/rpt_ProductsInfo.pdf");
    // Deleted by hand, so that the same search in a later test cannot come upon this viewer.
    delete viewer;
}

// The title typed differs from COFEX SYRUP in its letter case alone and is refused all the same,
// so titles are compared without regard to case. What the user typed has to survive the refusal,
// to be corrected and not typed again.
void tst_ProductToolWindows::ratesRefusalKeepsTheGrid()
{
    ScriptedMessages messages;
    const Shop s = shop();
    std::unique_ptr<frm_ProductRatesInfo> w(open<frm_ProductRatesInfo>("frm_ProductRatesInfo"));
    QVERIFY(w);
    QTest::keyClick(w->cmd_ShowReport, Qt::Key_Space);
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->gridModel()->index(1, ProductRates::TitleColumn));
    // The X opens the editor and replaces the title; Ctrl+A then selects it, so that the next
    // typing takes its place.
    QTest::keyClick(w->Grid, Qt::Key_X);
    QTest::keyClick(w->txt_Grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txt_Grid, "cofex syrup");
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    messages.answer(QMessageBox::Yes);
    w->Cmd_Update->click();
    QVERIFY2(messages.lastText().contains("already belongs to another product"), qPrintable(messages.lastText()));
    // Nothing written, the typed title still there, the row refused current.
    QCOMPARE(s.db->scalar("SELECT ProductTitle FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol}).toString(),
             QStringLiteral("PANADOL 500MG"));
    QCOMPARE(w->gridModel()->text(1, ProductRates::TitleColumn), QStringLiteral("cofex syrup"));
    // Rows count from 0 here, so 1 is the second line of the grid.
    QCOMPARE(w->Grid->currentIndex().row(), 1);
    // A refusal has to end the transaction as well; one left open would keep its locks and take in
    // whatever is written next.
    QVERIFY(!s.db->inTransaction());
}

// With the letter A for each tool the window still opens and lists products, but Update and Print
// are disabled.
void tst_ProductToolWindows::ratesWithoutTheEditRight()
{
    ScriptedMessages messages;
    shop(QLatin1Char('A'));   // "ALLOWED" alone
    std::unique_ptr<frm_ProductRatesInfo> w(open<frm_ProductRatesInfo>("frm_ProductRatesInfo"));
    QVERIFY(w);
    QVERIFY(!w->Cmd_Update->isEnabled());
    QVERIFY(!w->Cmd_Print->isEnabled());
    QTest::keyClick(w->cmd_ShowReport, Qt::Key_Space);
    // Checked again at the action, whatever road led there.
    w->SaveProductRates();
    // SaveProductRates was called directly, past the disabled button, so this refusal comes from
    // the method's own check of the right.
    QCOMPARE(messages.lastText(), QStringLiteral("You have no right to edit here."));
}

// A product of the books with a title longer than the rates grid once took
// and prices of more figures than the boxes take typed: walking over them
// writes back what the books hold, to the last letter and the last paisa.
void tst_ProductToolWindows::storedValuesAreNeverCut()
{
    ScriptedMessages messages;
    const Shop s = shop();
    const QString title = QStringLiteral("PANADOL EXTRA ADVANCE 500MG TABLETS, FAST RELIEF OF PAIN AND FEVER, 24 PCS");
    // Guards the test's own data: a title cut to 70 characters or fewer here would no longer try
    // the limit.
    QVERIFY(title.size() > 70);
    s.db->exec("UPDATE gen_ProductsInfo SET ProductTitle = ?, UnitPrice = 123456.7891, SalePrice2 = 21428.5714"
               " WHERE ProductID = ?", {title, s.panadol});
    // Reads the three values afresh at each call. The prices are written with four decimals, so
    // that a loss in the last digit, 123456.7891 becoming 123456.79, shows up in the comparison.
    const auto stored = [&s] {
        QSqlQuery q = s.db->exec("SELECT ProductTitle, UnitPrice, SalePrice2 FROM gen_ProductsInfo WHERE ProductID = ?",
                                 {s.panadol});
        // A new query stands before its first record; without next() the values would be invalid.
        q.next();
        return QStringList{q.value(0).toString(), money(q.value(1)).toString(4), money(q.value(2)).toString(4)};
    };
    // Taken from the books and not from the literals above, so the test asks only whether the
    // windows change what is stored.
    const QStringList before = stored();
    {
        std::unique_ptr<frm_ProductRatesInfo> w(open<frm_ProductRatesInfo>("frm_ProductRatesInfo"));
        QVERIFY(w);
        QTRY_COMPARE(focused(), w->txt_ProductCode);
        QTest::keyClicks(w->txt_ProductCode, "110001");
        QTest::keyClick(w->txt_ProductCode, Qt::Key_Return);
        QCOMPARE(w->gridModel()->rowCount(), 1);
        // The editor shows the long title whole; a price of more figures than
        // a cell takes typed is shown whole and a keystroke never cuts it.
        w->Grid->setFocus();
        w->Grid->setCurrentIndex(w->gridModel()->index(0, ProductRates::TitleColumn));
        // Space opens the editor on the text the cell already holds, unlike a letter or digit,
        // which replaces it.
        QTest::keyClick(w->Grid, Qt::Key_Space);
        QTRY_VERIFY(w->txt_Grid->hasFocus());
        QCOMPARE(w->txt_Grid->text(), title);
        QTest::keyClick(w->txt_Grid, Qt::Key_Escape);
        w->Grid->setCurrentIndex(w->gridModel()->index(0, ProductRates::UnitPriceColumn));
        QTest::keyClick(w->Grid, Qt::Key_Space);
        QTRY_VERIFY(w->txt_Grid->hasFocus());
        QTest::keyClick(w->txt_Grid, Qt::Key_End);
        // At the end of the text the 5 would give 123456.78915; the key has to be ignored and the
        // number left whole.
        QTest::keyClicks(w->txt_Grid, "5");
        QCOMPARE(w->txt_Grid->text(), QStringLiteral("123456.7891"));
        QTest::keyClick(w->txt_Grid, Qt::Key_Escape);
        // Enter through every cell of the row, typing nothing, and Update.
        w->Grid->setCurrentIndex(w->gridModel()->index(0, ProductRates::CodeColumn));
        QTest::keyClick(w->Grid, Qt::Key_Space);
        // The loop ends as soon as the focus leaves the editor. The limit of six keeps it from
        // running on for good if the focus never moves.
        for (int i = 0; i < 6 && focused() == w->txt_Grid; ++i) QTest::keyClick(w->txt_Grid, Qt::Key_Return);
        QTRY_COMPARE(focused(), w->Cmd_Update);
        QCOMPARE(w->gridModel()->text(0, ProductRates::TitleColumn), title);
        QCOMPARE(w->gridModel()->text(0, ProductRates::UnitPriceColumn), QStringLiteral("123456.7891"));
        // Emptied so that the list below holds just the question and the result of this Update,
        // and first() is the question.
        messages.clear();
        messages.answer(QMessageBox::Yes);
        QTest::keyClick(w->Cmd_Update, Qt::Key_Return);
        QCOMPARE(messages.texts(), (QStringList{"Are you sure you want to update selected Products Rates information...",
                                                "Products Infomration has been successfully updated...."}));
        // The question carries the information icon, as the rates windows' questions do.
        QCOMPARE(messages.shown().first().icon, MessageService::Icon::Information);
        QCOMPARE(stored(), before);
    }
    // The one product's window: its price boxes take nine figures typed, and show more.
    std::unique_ptr<frm_ProductRatesInfo2> w(open<frm_ProductRatesInfo2>("frm_ProductRatesInfo2"));
    QVERIFY(w);
    QTRY_COMPARE(focused(), w->txt_ProductCode);
    QTest::keyClicks(w->txt_ProductCode, "110001");
    QCOMPARE(w->txt_UnitPrice->text(), QStringLiteral("123456.7891"));
    QCOMPARE(w->txt_SPrice2->text(), QStringLiteral("21428.5714"));
    messages.clear();
    messages.answer(QMessageBox::Yes);
    w->Cmd_Update->click();
    QCOMPARE(messages.lastText(), QStringLiteral("Products Infomration has been successfully updated...."));
    QCOMPARE(messages.shown().first().icon, MessageService::Icon::Information);
    // The same stored values have now passed through the grid and through the boxes of this
    // window, and neither Update may have altered them.
    QCOMPARE(stored(), before);
}

// The quantity typed here is a difference and not the new stock: -5 on a stock of 100 leaves 95.
// The test follows it from the label in the window to the stock row in the books.
void tst_ProductToolWindows::stockAdjustmentByKeyboard()
{
    ScriptedMessages messages;
    const Shop s = shop();
    std::unique_ptr<frm_ProductRatesInfo2> w(open<frm_ProductRatesInfo2>("frm_ProductRatesInfo2"));
    QVERIFY(w);
    QTRY_COMPARE(focused(), w->txt_ProductCode);
    QTest::keyClicks(w->txt_ProductCode, "110001");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    QCOMPARE(w->lbl_StockQty->text(), QStringLiteral("100"));
    // The product has no expiry date, so the box has to stay empty; the save below must then store
    // NULL and not today's date.
    QVERIFY(w->dtp_ExpDate->isEmpty());
    QTest::keyClick(w->txt_ProductCode, Qt::Key_Return);   // straight to the stock box
    QTRY_COMPARE(focused(), w->txt_Stock);
    QTest::keyClicks(w->txt_Stock, "-5x");                 // a letter is refused
    QCOMPARE(w->txt_Stock->text(), QStringLiteral("-5"));
    // 100 in stock and -5 typed; the label is brought up to date while typing, before anything is
    // saved.
    QCOMPARE(w->lbl_NewStock->text(), QStringLiteral("95"));
    // The sale rate A follows the sale rate C while it is typed.
    w->txt_SPrice->setFocus();
    // Selects the stored 125, so that the typing replaces it and is not added to it.
    QTest::keyClick(w->txt_SPrice, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txt_SPrice, "13a0");
    QCOMPARE(w->txt_SPrice->text(), QStringLiteral("130"));
    // This box held 120 and was not touched; the letter in "13a0" was dropped in the other box,
    // and 130 was carried over.
    QCOMPARE(w->txt_SPrice2->text(), QStringLiteral("130"));
    screenshot(w.get(), "frm_ProductRatesInfo2");
    messages.answer(QMessageBox::Yes);
    w->Cmd_Update->setFocus();
    QTest::keyClick(w->Cmd_Update, Qt::Key_Return);
    QCOMPARE(messages.lastText(), QStringLiteral("Products Infomration has been successfully updated...."));
    // The product alone is enough to find the row, as shop() makes one stock row for each product.
    QSqlQuery q = s.db->exec("SELECT OpeningBal, StockOut, StockAmount, ExpDate FROM StockBalances WHERE ProductID = ?",
                             {s.panadol});
    QVERIFY(q.next());
    QCOMPARE(money(q.value(0)), Money::fromWhole(95));
    // A reduction is recorded with its sign, -5 under StockOut, while the opening balance itself
    // goes down to 95.
    QCOMPARE(money(q.value(1)), Money::fromWhole(-5));
    // The amount moves by quantity times rate: 300 less 5 at 3 is 285.
    QCOMPARE(money(q.value(2)), Money::fromWhole(285));
    QVERIFY(q.value(3).isNull());
    QCOMPARE(money(s.db->scalar("SELECT SalePrice2 FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol})),
             Money::fromWhole(130));
    // Emptied for the next product.
    QCOMPARE(w->txt_ProductCode->text(), QString());
    QCOMPARE(w->lbl_StockQty->text(), QString());
    QTRY_COMPARE(focused(), w->txt_ProductCode);
}

// The same transfer is tried twice from one window: first while a trigger makes the database
// refuse the update, then with the trigger gone. The second try also shows that a failure leaves
// the window and its entries usable.
void tst_ProductToolWindows::groupShiftAndAFailingDatabase()
{
    ScriptedMessages messages;
    const Shop s = shop();
    std::unique_ptr<frm_ProductGroupChange> w(open<frm_ProductGroupChange>("frm_ProductGroupChange"));
    QVERIFY(w);
    QTRY_COMPARE(w->statusBar()->currentMessage(), QStringLiteral("Products Data Shifting..."));
    w->dbc_Group->setFocus();
    // Typed into the line edit inside the box, which is where the keys go in an editable combo
    // box.
    QTest::keyClicks(w->dbc_Group->lineEdit(), "SYRUPS");
    // The category list follows the group typed: SYRUPS has COUGH alone.
    QCOMPARE(w->dbc_Category->count(), 1);
    w->dbc_Category->setFocus();
    QTest::keyClicks(w->dbc_Category->lineEdit(), "COUGH");
    // A code with leading zeros is looked up as its number.
    w->txt_PCode->setFocus();
    QTest::keyClicks(w->txt_PCode, "00110001");
    QCOMPARE(w->txt_PCode->text(), QStringLiteral("110001"));
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    QCOMPARE(w->dbc_Brand->currentText(), QStringLiteral("MY BRAND"));
    QTest::keyClick(w->txt_PCode, Qt::Key_Return);
    QTRY_COMPARE(focused(), w->cmd_Transfer);
    screenshot(w.get(), "frm_ProductGroupChange");

    // The books refuse the write: nothing changes, nothing stays switched off.
    if (TestDb::isPostgres()) {
        // PostgreSQL triggers need a function to call, whereas SQLite takes the RAISE in the
        // trigger itself, hence the two branches. OR REPLACE lets the test run again on books
        // where the function is still there.
        s.db->exec("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disk full'; END $$"
                   " LANGUAGE plpgsql");
        s.db->exec("CREATE TRIGGER refuse_shift BEFORE UPDATE ON gen_ProductsInfo FOR EACH ROW EXECUTE FUNCTION refuse_write()");
    } else {
        s.db->exec("CREATE TRIGGER refuse_shift BEFORE UPDATE ON gen_ProductsInfo BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Return);
    // The outcome is put into locals and the trigger dropped before the first check. A failing
    // QVERIFY returns from the test at once and would otherwise leave the trigger in the books,
    // where it would break the tests that follow.
    const QString told = messages.lastText();
    const bool open = s.db->inTransaction();
    // PostgreSQL wants the table named when a trigger is dropped; SQLite does not accept that.
    s.db->exec(TestDb::isPostgres() ? "DROP TRIGGER refuse_shift ON gen_ProductsInfo" : "DROP TRIGGER refuse_shift");
    QVERIFY2(told.contains("could not be shifted"), qPrintable(messages.texts().join(" | ")));
    QVERIFY(!open);
    QVERIFY(w->cmd_Transfer->isEnabled());
    QVERIFY(w->cmd_Close->isEnabled());
    QCOMPARE(s.db->scalar("SELECT GroupID FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol}).toLongLong(), s.tablets);

    // The entries are still in the window after the refusal, but the question is asked anew and
    // needs an answer of its own.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Return);
    QVERIFY2(messages.lastText().startsWith(" All The Products Transactions In Given Criteria....."),
             qPrintable(messages.lastText()));
    QCOMPARE(messages.shown().last().caption, QStringLiteral("Shifting Data Confirmation"));
    QCOMPARE(s.db->scalar("SELECT GroupID FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol}).toLongLong(), s.syrups);
    QCOMPARE(s.db->scalar("SELECT Brand FROM gen_ProductsInfo WHERE ProductID = ?", {s.panadol}).toString(),
             QStringLiteral("MY BRAND"));
    // An empty brand is refused.
    w->dbc_Brand->setEditText("  ");
    w->cmd_Transfer->click();
    // Two blanks count as an empty brand: the text is judged after trimming, not by its length.
    QCOMPARE(messages.lastText(), QStringLiteral(" Please Enter The Brand Title "));
}

// Follows the list of labels from entry to print. The line added first, 12 labels of PANADOL, is
// refused as a duplicate, taken back, added again and joined by a second one, so the later totals
// rest on the earlier steps.
void tst_ProductToolWindows::stickerListByKeyboard()
{
    ScriptedMessages messages;
    shop();
    std::unique_ptr<frm_BarCodePrint> w(open<frm_BarCodePrint>("frm_BarCodePrint"));
    QVERIFY(w);
    QTRY_COMPARE(w->Cbo_Sheet->currentText(), QStringLiteral("96"));
    QTRY_COMPARE(focused(), static_cast<QWidget *>(w->txt_Code));
    // A code: the product and its opening as the number of labels.
    QTest::keyClicks(w->txt_Code, "110001");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    // The opening of 100 is only proposed; it is selected and overtyped below.
    QCOMPARE(w->txt_QtyUsed->text(), QStringLiteral("100"));
    QTest::keyClick(w->txt_Code, Qt::Key_Return);
    // Sent to whatever has the focus, since Enter in the code box has moved it on to the product
    // box.
    QTest::keyClick(focused(), Qt::Key_Return);     // the product box, on to the labels
    QTRY_COMPARE(focused(), static_cast<QWidget *>(w->txt_QtyUsed));
    QTest::keyClick(w->txt_QtyUsed, Qt::Key_A, Qt::ControlModifier);
    // Labels are counted whole: the point of "1.2" goes nowhere.
    QTest::keyClicks(w->txt_QtyUsed, "1.2");
    QTest::keyClick(w->txt_QtyUsed, Qt::Key_Return);   // adds the line
    QCOMPARE(w->Grid->rowCount(), 1);
    // With the point dropped, "1.2" reads as 12 labels.
    QCOMPARE(w->txt_Total->text(), QStringLiteral("12"));
    QCOMPARE(w->txt_Code->text(), QString());
    // The same product again is refused.
    QTest::keyClicks(w->txt_Code, "110001");
    w->txt_QtyUsed->setText("2");
    w->cmd_AddEntry->click();
    QCOMPARE(messages.lastText(), QStringLiteral("This Product has Been Already Entered..."));
    // A line is taken back only over an empty entry.
    w->Grid->setCurrentCell(0, 2);
    // The signal is emitted directly in place of a mouse click. The refused entry, code 110001 and
    // 2 labels, still stands in the boxes, so the line may not come back over it.
    emit w->Grid->cellClicked(0, 2);
    QCOMPARE(messages.lastText(), QStringLiteral("First Clear the above entry...."));
    w->cmd_ClearEntry->click();
    emit w->Grid->cellClicked(0, 2);
    QCOMPARE(w->Grid->rowCount(), 0);
    // The line has left the grid and its 12 labels are in the entry again, ready to be changed or
    // added once more.
    QCOMPARE(w->txt_QtyUsed->text(), QStringLiteral("12"));
    w->AddLabelLine();
    QTest::keyClicks(w->txt_Code, "110002");
    w->txt_QtyUsed->setText("3");
    w->AddLabelLine();
    // 12 of PANADOL, put back by the first AddLabelLine, and 3 of BRUFEN.
    QCOMPARE(w->txt_Total->text(), QStringLiteral("15"));
    screenshot(w.get(), "frm_BarCodePrint");
    // Print previews the sheet in a viewer of its own.
    w->cmd_Print->click();
    QTRY_VERIFY(!QApplication::topLevelWidgets().isEmpty());
    frm_ReportViewer *viewer = nullptr;
    for (QWidget *t : QApplication::allWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(t)) viewer = v;
    QVERIFY2(viewer, qPrintable(messages.texts().join(" | ")));
    // The report has one row for each label, 12 + 3, and not one for each of the two lines.
    QCOMPARE(viewer->Temp->rowCount(), 15);
    viewer->close();
    // Clear all: the total is 0 and printing says there is nothing.
    w->Chk_ClearGrid->click();
    QCOMPARE(w->txt_Total->text(), QStringLiteral("0"));
    w->cmd_Print->click();
    QCOMPARE(messages.lastText(), QStringLiteral("Please Add At least one  Sticker for Print Barcode Sheet..."));
}

// Does not use open(), which waits for an active window and switches deletion on closing off; here
// the window is expected to close itself during its first activation.
void tst_ProductToolWindows::windowsThatCannotOpen()
{
    ScriptedMessages messages;
    const Shop s = shop();
    // Without a row here the books have no working date, although the session is still open.
    s.db->exec("DELETE FROM DailyBalances");
    for (const char *name : {"frm_ProductRatesInfo", "frm_ProductRatesInfo2", "frm_ProductGroupChange"}) {
        // Emptied for each window, or the message of the one before would already satisfy the
        // check below.
        messages.clear();
        QWidget *w = WindowRegistry::instance().create(name);
        QVERIFY(w);
        // Turns null by itself if the window is deleted while it closes, so it can still be asked
        // and deleted afterwards.
        QPointer<QWidget> alive(w);
        w->show();
        w->activateWindow();
        QTRY_COMPARE(messages.lastText(), QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date."));
        // Both endings are accepted: a window that was deleted and one that is merely hidden.
        QTRY_VERIFY(!alive || !alive->isVisible());
        // Deleting a null pointer does nothing, so this is right whether or not the window has
        // gone already.
        delete alive.data();
    }
}

// Creates a QApplication, which the widgets need. The moc file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_ProductToolWindows)
#include "tst_ProductToolWindows.moc"
