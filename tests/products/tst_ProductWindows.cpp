/*
 * Drives the three product editors, and the search window opened from one of them, with key
 * presses and clicks, then checks the boxes, the messages and the rows written. A test clears the
 * books and seeds what it needs before it opens an editor, since the editor reads its lists and
 * rights from there. ScriptedMessages takes the place of the user at message boxes: an answer is
 * queued before the action that asks, and the text is read afterwards. Editors are created by name
 * through WindowRegistry, so the windows must be registered before the first test runs.
 */
#include "ProductBooks.h"
#include "TestDb.h"

#include "app/AppWindows.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "products/Ean13.h"
#include "products/windows/ProductEditor.h"
#include "products/windows/frm_SearchWindowProducts.h"
#include "shell/AppConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace ProductBooks;

namespace {

// The logged-in user (code 0 in a test) holds the letter for the products' rights key.
void giveRights(DbConnection &db, QChar letter)
{
    // The old rights go first, so that a second call replaces the letter instead of leaving two
    // rows for user 0.
    db.exec("DELETE FROM sec_RightsObjects");
    db.exec("DELETE FROM LoginInfo WHERE EmployeeCode = 0");
    // Rights are kept scrambled: the object's name, type, menu name and letters here, and the
    // user's own letter below, all pass through ScrambleText. The numeric columns stay plain.
    db.exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (1, ?, ?, ?, ?)",
            {ScrambleText("Products Information", 40), ScrambleText("Form", 15), ScrambleText("mnuProductsInfo", 40),
             ScrambleText("NQ", 20)});
    db.exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)", {ScrambleText(QString(letter), 10)});
}

// Keys of the seeded rows, for the inserts and queries of the tests. The connection is borrowed
// from cleared() and not owned.
struct Shop
{
    DbConnection *db;
    qint64 tablets, pain, vitamins, syrups, cough, box;
};

// Two groups with a category each (one more in the first), a unit of 12.
Shop shop(QChar rights = QLatin1Char('Q'))
{
    // The titles are chosen for their order: SYRUPS sorts before TABLETS and PAIN RELIEF before
    // VITAMINS, which decides what an editor shows first. With the letter Q the tests can add,
    // edit and delete; rightsOnTheButtons passes C to withhold some of that.
    DbConnection &db = cleared();
    Shop s{&db, 0, 0, 0, 0, 0, 0};
    s.tablets = addGroup(db, 1, "TABLETS");
    s.pain = addCategory(db, s.tablets, 1, "PAIN RELIEF");
    s.vitamins = addCategory(db, s.tablets, 2, "VITAMINS");
    s.syrups = addGroup(db, 2, "SYRUPS");
    s.cough = addCategory(db, s.syrups, 1, "COUGH");
    s.box = addUnit(db, "BOX", "12");
    giveRights(db, rights);
    return s;
}

ProductEditor *open(const QString &window)
{
    // The cast gives null for a window that is not a ProductEditor, so callers check the result
    // before they use it.
    auto *e = qobject_cast<ProductEditor *>(WindowRegistry::instance().create(window));
    if (!e) return nullptr;
    // The callers keep the editor in a unique_ptr. Were the window to delete itself on closing,
    // the pointer would delete it a second time, and a test could not look at it after close().
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    e->show();
    e->activateWindow();
    // Loading goes on after show() returns, so the window must be active and report itself loaded
    // before a test sends keys or reads boxes. A wait that runs out gives null.
    if (!Waits::active(e) || !Waits::until([e] { return e->isLoaded(); }, "the editor to load")) return nullptr;
    return e;
}


void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    // Ctrl+A selects the old text, so the first key typed replaces it. Real key events are used
    // rather than setText because the boxes filter and react to keys, and that is what the tests
    // are after.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

} // namespace

// Each test builds its own books and keeps its messages and editor as locals, so the tests do not
// lean on one another. What outlasts a test is the window registration and the AppConfig values; a
// test that changes such a value has to put it back.
class tst_ProductWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppWindows::registerAll(); }
    void newProductByKeyboard_data();
    void newProductByKeyboard();
    void numberBoxesAndLoosePrices_data();
    void numberBoxesAndLoosePrices();
    void navigatorSaysWhereItStops_data();
    void navigatorSaysWhereItStops();
    void rightsOnTheButtons();
    void cancelAndTheCloseRefusal();
    void windowThatCannotOpen();
    void finderAnswersTheWindowThatOpenedIt();
    void theShelfAndItsDiscontinuedProducts_data();
    void theShelfAndItsDiscontinuedProducts();
    void deleteFromTheWindow();
    void typedBrandAndUnit();
    void titleBoxesHoldFortyLetters_data();
    void titleBoxesHoldFortyLetters();
};

void tst_ProductWindows::newProductByKeyboard_data()
{
    // The second column is the object name of the box that must have the focus once New is
    // pressed: the code in the standard window, the title in styles A and B.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("firstBox");
    QTest::newRow("standard") << "frm_Product" << "txt_code";
    QTest::newRow("style A") << "frm_ProductA" << "txt_Title";
    QTest::newRow("style B") << "frm_ProductB" << "txt_Title";
}

void tst_ProductWindows::newProductByKeyboard()
{
    QFETCH(QString, window);
    QFETCH(QString, firstBox);
    ScriptedMessages messages;
    const Shop s = shop();
    addProduct(*s.db, "110001", "ASPIRIN", s.tablets, s.pain, "110001");
    std::unique_ptr<ProductEditor> e(open(window));
    QVERIFY(e);
    // Opens on the first group and its first category by title.
    QCOMPARE(e->dbc_Group->currentText(), QStringLiteral("SYRUPS"));
    QCOMPARE(e->dbc_Category->currentText(), QStringLiteral("COUGH"));
    // ASPIRIN stands under the tablets, so the cough shelf the editor opens on is empty and there
    // is nothing to edit or to walk through.
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 0/0"));
    QVERIFY(!e->cmd_Edit->isEnabled());
    QVERIFY(!e->cmd_First->isEnabled());
    // To the tablets for pain.
    e->dbc_Group->setCurrentIndex(e->dbc_Group->findText("TABLETS"));
    // Choosing a group has to refill the category box and load that shelf before setCurrentIndex
    // returns; the checks here do not wait.
    QCOMPARE(e->dbc_Category->currentText(), QStringLiteral("PAIN RELIEF"));
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 1/1"));
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("ASPIRIN"));

    // The focus may settle a little after loading, hence the retry. The Return below only means
    // something once New has it.
    QTRY_COMPARE(QApplication::focusWidget(), e->cmd_New);
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(e->editorMode(), EditorMode::New);
    // The same two buttons serve both modes: in New, cmd_New saves and cmd_Close cancels. Code
    // that reads the button's name must therefore look at the mode as well.
    QCOMPARE(e->cmd_New->text(), QStringLiteral("&Save"));
    QCOMPARE(e->cmd_Close->text(), QStringLiteral("&Cancel"));
    // The shelf holds one product, so the entry being made counts as the second of two.
    QCOMPARE(e->statusText(), QStringLiteral("New Record:2/2"));
    QCOMPARE(QApplication::focusWidget()->objectName(), firstBox);
    if (window == "frm_Product") {
        // The code offered is the one after ASPIRIN's 110001.
        QCOMPARE(e->txt_ProductCode->text(), QStringLiteral("110002"));
        // A code of twelve digits is a code, not an amount beyond the books' range.
        e->txt_ProductCode->selectAll();
        QTest::keyClicks(e->txt_ProductCode, "896400012345");
        QCOMPARE(e->txt_ProductCode->text(), QStringLiteral("896400012345"));
        e->txt_ProductCode->selectAll();
        QTest::keyClicks(e->txt_ProductCode, "110002");
        QCOMPARE(e->txt_ProductCode->text(), QStringLiteral("110002"));
        // Enter goes from the code to the title, past the Discontinue box,
        // which is reached by Tab alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), e->txt_Title);
        // Backtab and then Tab bring the focus back to the title, where the check after this
        // branch expects it for all three windows.
        QTest::keyClick(e->txt_Title, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), e->chk_discontinue);
        QTest::keyClick(e->chk_discontinue, Qt::Key_Tab);
        QVERIFY(!e->chk_discontinue->isChecked());
    } else {
        QCOMPARE(e->txt_ProductCodeOld->text(), QStringLiteral("110002"));
        // In styles A and B the short code sits in txt_ProductCodeOld, and the main box holds the
        // EAN-13 made from it. That code has thirteen digits; the box shows the last twelve,
        // without the leading one.
        QCOMPARE(e->txt_ProductCode->text(), Ean13::MakeEAN13("110002").right(12));
        QVERIFY(!e->picBarcode->pixmap().isNull());
    }
    QCOMPARE(QApplication::focusWidget(), e->txt_Title);
    QTest::keyClicks(e->txt_Title, "PANADOL 500MG");
    QTest::keyClick(e->txt_Title, Qt::Key_Return);
    // Return in a multi-line text box would normally start a new line; here it has to move on to
    // the brand and leave the title as typed.
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("PANADOL 500MG"));   // no line break
    QCOMPARE(QApplication::focusWidget(), e->dbc_Brand);
    QTest::keyClicks(QApplication::focusWidget(), "GSK");
    // Through the rest of the boxes to the New button with Enter alone.
    for (int i = 0; i < 12 && QApplication::focusWidget() != e->cmd_New; ++i) {
        // The loop stops after twelve presses, so a focus chain that misses New fails the check
        // below instead of hanging the run. Price and unit are filled in passing, because the
        // saved row is later searched for 120 and for the BOX unit.
        QWidget *box = QApplication::focusWidget();
        if (box == e->txt_SPrice) QTest::keyClicks(box, "120");
        if (box == e->dbc_Unit) QTest::keyClick(box, Qt::Key_Down);   // the product shown had no unit
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The navigator is locked in New: Enter passes it by, to Save.
    QCOMPARE(QApplication::focusWidget(), e->cmd_New);
    screenshot(e.get(), window + QStringLiteral("-new"));
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    // An empty list means that no message came up from opening the window to saving the product.
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(e->editorMode(), EditorMode::Browse);
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/2"));
    QCOMPARE(e->Grid->rowCount(), 2);
    // After saving, the editor must stand on the new product; its key is used to find the row, so
    // a wrong current record fails the count as well.
    const qint64 key = e->records().state().CurrentKey;
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ? AND ProductTitle = 'PANADOL 500MG'"
                          " AND Brand = 'GSK' AND SalePrice = 120 AND GroupID = ? AND CategoryID = ? AND UnitID = ?",
                   {key, s.tablets, s.pain, s.box}),
             1);
    // Saving also has to give the product exactly one balance row in session 3; the test inserts
    // none itself.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances WHERE ProductID = ? AND SessionID = 3", {key}), 1);
    screenshot(e.get(), window + QStringLiteral("-browse"));
}

void tst_ProductWindows::navigatorSaysWhereItStops_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("standard") << "frm_Product";
    QTest::newRow("style A") << "frm_ProductA";
    QTest::newRow("style B") << "frm_ProductB";
}

void tst_ProductWindows::navigatorSaysWhereItStops()
{
    QFETCH(QString, window);
    ScriptedMessages messages;
    const Shop s = shop();
    addProduct(*s.db, "110001", "ASPIRIN", s.tablets, s.pain, "110001");
    addProduct(*s.db, "110002", "BRUFEN", s.tablets, s.pain, "110002");
    std::unique_ptr<ProductEditor> e(open(window));
    QVERIFY(e);
    e->dbc_Group->setCurrentIndex(e->dbc_Group->findText("TABLETS"));
    // A shelf opens on its newest product, so of the two it is BRUFEN that shows, at 2/2.
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/2"));
    // At the newest, Next goes nowhere and says so; the product shown stays.
    e->cmd_Next->click();
    QCOMPARE(messages.lastText(), QStringLiteral("You are at the Last Record..."));
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("BRUFEN"));
    e->cmd_Previous->click();
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 1/2"));
    // Clears the Last Record text, so that the check below can only be met by a message from the
    // next click.
    messages.clear();
    e->cmd_Previous->click();
    QCOMPARE(messages.lastText(), QStringLiteral("You are at the First Record..."));
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("ASPIRIN"));
}

void tst_ProductWindows::numberBoxesAndLoosePrices_data()
{
    // The loose price is the pack price divided by the scale, to four places: 100 / 3 gives
    // 33.3333. 1 / 32 is exactly 0.03125, a tie, and half to even keeps the 2 and gives 0.0312
    // where rounding up would give 0.0313. A scale of 0 must leave the box empty rather than
    // divide. The standard window ignores the scale and repeats 120.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QString>("loose");
    QTest::newRow("A: 120 at 12") << "frm_ProductA" << "12" << "120" << "10";
    QTest::newRow("A: 100 at 3") << "frm_ProductA" << "3" << "100" << "33.3333";
    QTest::newRow("B: 1 at 32, half to even") << "frm_ProductB" << "32" << "1" << "0.0312";
    QTest::newRow("A: scale 0 derives nothing") << "frm_ProductA" << "0" << "120" << "";
    QTest::newRow("standard copies the price") << "frm_Product" << "12" << "120" << "120";
}

void tst_ProductWindows::numberBoxesAndLoosePrices()
{
    QFETCH(QString, window);
    QFETCH(QString, scale);
    QFETCH(QString, pack);
    QFETCH(QString, loose);
    ScriptedMessages messages;
    const Shop s = shop();
    // The books hold a single unit, so the update needs no condition. It comes before open() so
    // that the editor reads the new scale.
    s.db->exec("UPDATE gen_Units SET Scale = ?", {scale});
    std::unique_ptr<ProductEditor> e(open(window));
    QVERIFY(e);
    e->cmd_New->click();
    // The scale box can be absent from an editor, so the pointer is tested first. No unit is
    // chosen by the test: with no product on the shelf, New comes up with the only unit's scale
    // already in the box.
    if (e->txt_Scale) QCOMPARE(e->txt_Scale->text(), scale);
    typeInto(e->txt_SPrice, pack);
    QCOMPARE(e->txt_SPrice->text(), pack);
    QCOMPARE(e->txt_SPrice2->text(), loose);
    // A loose price typed by hand stays until the pack price changes again.
    typeInto(e->txt_SPrice2, "9");
    // The price is derived one way only: 9 typed as the loose price must not flow back into the
    // pack price.
    QCOMPARE(e->txt_SPrice->text(), pack);

    // Digits and one decimal point; signs, blanks and letters are dropped.
    e->txt_Unitprice->clear();
    e->txt_Unitprice->setFocus();
    // A point in the empty box is refused, or the text would end as .057. The keys taken are 0,
    // the next point, 5 and 7, so the box grows from 0 to 0. to 0.5 to 0.57; the second point
    // after the 5 is dropped with the other signs.
    for (const char *key : {".", "-", "a", "0", ".", "5", ".", "+", ",", " ", "$", "7"})
        QTest::keyClicks(e->txt_Unitprice, QString::fromLatin1(key));
    QCOMPARE(e->txt_Unitprice->text(), QStringLiteral("0.57"));
    QTest::keyClick(e->txt_Unitprice, Qt::Key_Backspace);
    QCOMPARE(e->txt_Unitprice->text(), QStringLiteral("0.5"));
    // Judged on the text with the key at its end, wherever the caret stands.
    e->txt_Unitprice->setText("12.5");
    e->txt_Unitprice->setCursorPosition(1);
    // With the caret after the 1, the 7 turns 12.5 into 172.5. The point typed next is refused
    // because the text already has one, though it would land before the old one.
    QTest::keyClicks(e->txt_Unitprice, "7");
    QCOMPARE(e->txt_Unitprice->text(), QStringLiteral("172.5"));
    QTest::keyClicks(e->txt_Unitprice, ".");
    QCOMPARE(e->txt_Unitprice->text(), QStringLiteral("172.5"));
    // A price is a rate of the books' four places: a fifth goes nowhere.
    e->txt_Unitprice->end(false);
    // 172.5 has one decimal, so 1, 2 and 3 fill the four places and the 4 and 5 are dropped.
    QTest::keyClicks(e->txt_Unitprice, "12345");
    QCOMPARE(e->txt_Unitprice->text(), QStringLiteral("172.5123"));
    if (window != "frm_Product") {
        // The code box takes any key in styles A and B.
        e->txt_ProductCode->setFocus();
        QTest::keyClicks(e->txt_ProductCode, "-X");
        QVERIFY(e->txt_ProductCode->text().endsWith("-X"));
    }
}

void tst_ProductWindows::rightsOnTheButtons()
{
    ScriptedMessages messages;
    const Shop s = shop(QLatin1Char('C'));   // EDIT, no ADD NEW
    addProduct(*s.db, "210001", "COUGH SYRUP", s.syrups, s.cough, "210001");
    std::unique_ptr<ProductEditor> e(open("frm_ProductA"));
    QVERIFY(e);
    // The syrups come first by title, so the product is already shown and a disabled button here
    // is due to the rights, not to an empty shelf.
    QVERIFY(!e->cmd_New->isEnabled());
    QVERIFY(e->cmd_Edit->isEnabled());
    QVERIFY(!e->cmd_Delete->isEnabled());
    // Going into Edit asks for confirmation, and so does leaving it through cmd_Close; each answer
    // is queued just before the click that needs it.
    messages.answer(QMessageBox::Yes);
    e->cmd_Edit->click();
    QCOMPARE(e->editorMode(), EditorMode::Edit);
    QCOMPARE(e->cmd_New->text(), QStringLiteral("&Update"));
    QVERIFY(!e->cmd_New->isEnabled());
    messages.answer(QMessageBox::Yes);
    e->cmd_Close->click();
    QCOMPARE(e->editorMode(), EditorMode::Browse);
}

void tst_ProductWindows::cancelAndTheCloseRefusal()
{
    ScriptedMessages messages;
    shop();
    std::unique_ptr<ProductEditor> e(open("frm_ProductB"));
    QVERIFY(e);
    e->cmd_New->click();
    // During an entry close() must return false and leave the window open, with the message as the
    // only effect.
    QVERIFY(!e->close());
    QCOMPARE(messages.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    // Esc asks to cancel; No keeps the entry, Yes drops it.
    messages.answer(QMessageBox::No);
    QTest::keyClick(e->txt_Title, Qt::Key_Escape);
    QCOMPARE(messages.lastText(), QStringLiteral("Do you want to Cancel Current Operation"));
    QCOMPARE(e->editorMode(), EditorMode::New);
    // A save without a brand is refused and stays in New.
    typeInto(e->txt_Title, "HONEY SYRUP");
    // The shelf is empty, so no brand came over from a shown product. The refused save must also
    // put the focus on the box that is missing its text.
    e->cmd_New->click();
    QCOMPARE(messages.lastText(), QStringLiteral(" Please Enter The Brand Title "));
    QCOMPARE(e->editorMode(), EditorMode::New);
    QCOMPARE(QApplication::focusWidget(), e->dbc_Brand);
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(e->txt_Title, Qt::Key_Escape);
    QCOMPARE(e->editorMode(), EditorMode::Browse);
    // The same call that was refused during the entry goes through in Browse.
    QVERIFY(e->close());
}

void tst_ProductWindows::windowThatCannotOpen()
{
    ScriptedMessages messages;
    DbConnection &db = cleared();
    // Full rights are given, so the refusal below can only come from the lack of categories.
    giveRights(db, QLatin1Char('Q'));
    // Created here and not through open(), which waits for the editor to finish loading; this one
    // gives up with a message instead.
    auto *e = qobject_cast<ProductEditor *>(WindowRegistry::instance().create("frm_ProductA"));
    QVERIFY(e);
    QPointer<ProductEditor> alive(e);
    e->show();
    // The window may either hide or delete itself as it gives up, so both count. The QPointer
    // turns null on deletion, which keeps this test, and the delete at the end, off a dead object.
    QTRY_VERIFY(!alive || !alive->isVisible());
    QCOMPARE(messages.lastText(),
             QStringLiteral("No Product Category is Defined. Please First Make At least One Product Category."));
    delete alive.data();
}

void tst_ProductWindows::finderAnswersTheWindowThatOpenedIt()
{
    ScriptedMessages messages;
    const Shop s = shop();
    // The three products lie in three categories over both groups, so the finder has to look
    // beyond the shelf the editor shows, and picking one has to move the editor to another shelf.
    addProduct(*s.db, "210001", "COUGH SYRUP", s.syrups, s.cough);
    const qint64 wanted = addProduct(*s.db, "120001", "MULTIVITAMIN", s.tablets, s.vitamins);
    addProduct(*s.db, "110001", "ASPIRIN", s.tablets, s.pain);
    // The setting names another editor; the finder answers this one all the same.
    AppConfig::mutableValues().DefaultProductForm = 2;
    std::unique_ptr<ProductEditor> e(open("frm_Product"));
    QVERIFY(e);
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("COUGH SYRUP"));
    e->cmd_Search->click();
    frm_SearchWindowProducts *finder = e->finder();
    QVERIFY(finder);
    QTRY_VERIFY(finder->isVisible());
    // The editor is locked while its finder is open, and must be released on both ways out: after
    // a pick and after Cancel.
    QVERIFY(!e->isEnabled());
    finder->activateWindow();
    QVERIFY(Waits::active(finder));
    QCOMPARE(finder->windowTitle(), QStringLiteral("Search Window - Products"));
    screenshot(finder, "frm_SearchWindowProducts");
    // The first Enter runs the search; from the grid on, Enter picks.
    finder->dbc_Group->setFocus();
    QTest::keyClick(finder->dbc_Group, Qt::Key_Return);
    // Nothing has been narrowed down yet, so the search finds all three products, whatever their
    // group.
    QCOMPARE(finder->statusText(), QStringLiteral("3 Items Found."));
    QCOMPARE(finder->Grid->rowCount(), 3);
    QCOMPARE(QApplication::focusWidget(), finder->Grid);
    // Column 0 holds the product's key. The row is searched for by that key, so the test does not
    // depend on how the finder sorts its results.
    int row = 0;
    while (finder->Grid->item(row, 0)->text().toLongLong() != wanted) ++row;
    finder->Grid->setCurrentCell(row, 2);
    screenshot(finder, "frm_SearchWindowProducts-found");
    // The finder goes away after a pick, so the plain pointer must not be used beyond the next
    // key. The deletion may need the event loop to run, hence the retry.
    QPointer<frm_SearchWindowProducts> alive(finder);
    QTest::keyClick(finder->Grid, Qt::Key_Return);
    QTRY_VERIFY(!alive);
    QVERIFY(e->isEnabled());
    // The category must be that of the product picked. VITAMINS shows this, since merely changing
    // to TABLETS would have stopped at its first category, PAIN RELIEF.
    QCOMPARE(e->dbc_Group->currentText(), QStringLiteral("TABLETS"));
    QCOMPARE(e->dbc_Category->currentText(), QStringLiteral("VITAMINS"));
    QCOMPARE(e->records().state().CurrentKey, wanted);
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("MULTIVITAMIN"));

    // Cancel answers nothing: the editor stays where it was.
    e->cmd_Search->click();
    // Each search opens a finder of its own, so the pointer is fetched again from the editor.
    alive = e->finder();
    QTRY_VERIFY(alive && alive->isVisible());
    alive->Cmd_Cancel->click();
    QTRY_VERIFY(!alive);
    QVERIFY(e->isEnabled());
    QCOMPARE(e->records().state().CurrentKey, wanted);
    // The setting is shared by the whole program, so it goes back to 0 for the tests that follow.
    AppConfig::mutableValues().DefaultProductForm = 0;
}

void tst_ProductWindows::theShelfAndItsDiscontinuedProducts_data()
{
    // CODEINE is both the newest and the discontinued product, and ASPIRIN the first by title, so
    // the first row tells the two sort orders apart and shows that the discontinued product is
    // listed.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("firstListed");   // the grid's first row
    QTest::newRow("standard: newest first") << "frm_Product" << "CODEINE";
    QTest::newRow("style A: by title") << "frm_ProductA" << "ASPIRIN";
    QTest::newRow("style B: newest first") << "frm_ProductB" << "CODEINE";
}

void tst_ProductWindows::theShelfAndItsDiscontinuedProducts()
{
    QFETCH(QString, window);
    QFETCH(QString, firstListed);
    ScriptedMessages messages;
    const Shop s = shop();
    addGroup(*s.db, 3, "CREAMS");   // a group without categories
    const qint64 aspirin = addProduct(*s.db, "110001", "ASPIRIN", s.tablets, s.pain, "110001");
    const qint64 brufen = addProduct(*s.db, "110002", "BRUFEN", s.tablets, s.pain, "110002");
    // The closing true marks CODEINE as discontinued: the shelf then has three products for the
    // grid but two for the navigator.
    const qint64 codeine = addProduct(*s.db, "110003", "CODEINE", s.tablets, s.pain, "110003", true);
    std::unique_ptr<ProductEditor> e(open(window));
    QVERIFY(e);
    e->dbc_Group->setCurrentIndex(e->dbc_Group->findText("TABLETS"));
    // The navigator walks the active products; the grid lists the discontinued one too.
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/2"));
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("BRUFEN"));
    QCOMPARE(e->Grid->rowCount(), 3);
    QCOMPARE(e->Grid->item(0, 2)->text(), firstListed);
    // A discontinued product chosen in the grid shows the newest active one.
    int row = 0;
    while (e->Grid->item(row, 0)->text().toLongLong() != codeine) ++row;
    e->Grid->setCurrentCell(row, 1);
    // Choosing CODEINE's row must not make it the current record; the editor falls back on BRUFEN,
    // the newest product the navigator knows.
    QCOMPARE(e->records().state().CurrentKey, brufen);
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("BRUFEN"));

    // A group without categories empties the category box; the list stays.
    e->dbc_Group->setCurrentIndex(e->dbc_Group->findText("CREAMS"));
    QCOMPARE(e->dbc_Category->currentText(), QString());
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/2"));
    QCOMPARE(e->txt_Title->toPlainText(), QStringLiteral("BRUFEN"));
    e->dbc_Group->setCurrentIndex(e->dbc_Group->findText("TABLETS"));

    // Cancel in Edit shows the newest product, not the one edited.
    e->cmd_First->click();
    // Starts the edit on the oldest product, so that landing on BRUFEN after Cancel can be told
    // from simply staying put.
    QCOMPARE(e->records().state().CurrentKey, aspirin);
    messages.answer(QMessageBox::Yes);
    e->cmd_Edit->click();
    QCOMPARE(e->editorMode(), EditorMode::Edit);
    messages.answer(QMessageBox::Yes);
    e->cmd_Close->click();
    QCOMPARE(e->records().state().CurrentKey, brufen);

    // Updated as discontinued, the product leaves the navigator: empty boxes, still listed.
    messages.answer(QMessageBox::Yes);
    e->cmd_Edit->click();
    // The product being edited is BRUFEN, left current by the Cancel above. Once it is
    // discontinued only ASPIRIN is active, yet the editor must not jump there: it stays without a
    // record.
    e->chk_discontinue->setChecked(true);
    e->cmd_New->click();
    QCOMPARE(e->editorMode(), EditorMode::Browse);
    QVERIFY(!e->records().hasRecord());
    QCOMPARE(e->txt_Title->toPlainText(), QString());
    QCOMPARE(e->Grid->rowCount(), 3);
    QCOMPARE(count(*s.db, "SELECT Discontinue FROM gen_ProductsInfo WHERE ProductID = ?", {brufen}), 1);
    // With no current record, Edit must refuse with a message and ask nothing, so no answer is
    // queued for it.
    messages.clear();
    e->cmd_Edit->click();
    QCOMPARE(messages.lastText(), QStringLiteral("Please Select The Proper Record."));
    QCOMPARE(e->editorMode(), EditorMode::Browse);
}

void tst_ProductWindows::deleteFromTheWindow()
{
    ScriptedMessages messages;
    const Shop s = shop();
    const qint64 stocked = addProduct(*s.db, "110001", "ASPIRIN", s.tablets, s.pain, "110001");
    const qint64 clean = addProduct(*s.db, "110002", "BRUFEN", s.tablets, s.pain, "110002");
    // ASPIRIN has 5 in session 1 and 0 in session 3. The balance that blocks the deletion is thus
    // in one session only, and a check of session 3 alone would miss it.
    s.db->exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) VALUES (1, ?, 5), (3, ?, 0)", {stocked, stocked});
    // BRUFEN has balance rows too, but with 0 in both sessions. Such rows must not block the
    // deletion, and they have to go with the product.
    s.db->exec("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) VALUES (1, ?, 0), (3, ?, 0)", {clean, clean});
    std::unique_ptr<ProductEditor> e(open("frm_ProductA"));
    QVERIFY(e);
    e->dbc_Group->setCurrentIndex(e->dbc_Group->findText("TABLETS"));
    e->cmd_First->click();
    QCOMPARE(e->records().state().CurrentKey, stocked);
    // An opening stock in an earlier session keeps the product; nothing is asked.
    e->cmd_Delete->click();
    QCOMPARE(messages.lastText(), QStringLiteral("This Product Stock  (110001 - ASPIRIN)  Have Some Opening Stock. First Delete its"
                                                 " Opening Stock from Stock Opening Balances Form and Then Try Again Later..... "));
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ?", {stocked}), 1);
    // The other goes, with its rows of every session, once the question is answered Yes.
    e->cmd_Last->click();
    QCOMPARE(e->records().state().CurrentKey, clean);
    // The question is asked twice, with No first: the row must survive that answer, which shows
    // that nothing is deleted before the reply.
    messages.answer(QMessageBox::No);
    e->cmd_Delete->click();
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ?", {clean}), 1);
    messages.answer(QMessageBox::Yes);
    e->cmd_Delete->click();
    QVERIFY(messages.lastText().startsWith(QStringLiteral("Are you sure you want to Delete this Record...")));
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ?", {clean}), 0);
    // Counted without a session, so a balance row left behind in either one would show.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM StockBalances WHERE ProductID = ?", {clean}), 0);
    // The editor moves to the product that remains and counts anew, from two records to one.
    QCOMPARE(e->records().state().CurrentKey, stocked);
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 1/1"));
}

void tst_ProductWindows::typedBrandAndUnit()
{
    ScriptedMessages messages;
    const Shop s = shop();
    std::unique_ptr<ProductEditor> e(open("frm_ProductA"));
    QVERIFY(e);
    e->dbc_Group->setCurrentIndex(e->dbc_Group->findText("TABLETS"));
    e->cmd_New->click();
    typeInto(e->txt_Title, "ZINC SYRUP");
    // A brand no product has yet is kept as typed; a unit no list entry names is emptied.
    typeInto(e->dbc_Brand, "NEW BRAND");
    // What was typed is judged when the box loses the focus, so Tab is part of the step. The two
    // boxes differ on purpose: the brand is free text, while a unit must be one of the list.
    QTest::keyClick(e->dbc_Brand, Qt::Key_Tab);
    QCOMPARE(e->dbc_Brand->currentText(), QStringLiteral("NEW BRAND"));
    typeInto(e->dbc_Unit, "CARTON");
    QTest::keyClick(e->dbc_Unit, Qt::Key_Tab);
    QCOMPARE(e->dbc_Unit->currentText(), QString());
    // With the unit emptied the scale falls to 1, not to the 12 of BOX.
    QCOMPARE(e->txt_Scale->text(), QStringLiteral("1"));
    e->cmd_New->click();
    QCOMPARE(messages.texts(), QStringList());
    // A product without a unit is accepted, and its UnitID is stored as NULL. The empty message
    // list above shows that the save raised no objection.
    QCOMPARE(count(*s.db, "SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductTitle = 'ZINC SYRUP' AND Brand = 'NEW BRAND'"
                          " AND UnitID IS NULL"),
             1);
    // The new brand is offered from then on.
    QVERIFY(e->dbc_Brand->findText("NEW BRAND") >= 0);
}

void tst_ProductWindows::titleBoxesHoldFortyLetters_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("standard") << "frm_Product";
    QTest::newRow("style A") << "frm_ProductA";
    QTest::newRow("style B") << "frm_ProductB";
}

// A shelf's title as long as the shops write them is read whole in every
// list box of the editor, the group's beside the others.
void tst_ProductWindows::titleBoxesHoldFortyLetters()
{
    QFETCH(QString, window);
    ScriptedMessages messages;
    DbConnection &db = cleared();
    const QString group = QStringLiteral("MEDICINES, SURGICAL ITEMS AND DRESSINGS.");
    const QString category = QStringLiteral("WOUND DRESSINGS, GAUZE AND BANDAGES ETC.");
    const QString brand = QStringLiteral("WESTMINSTER PHARMACEUTICALS (PVT.) LTD.");
    // The lengths are checked so that a later change to these titles cannot quietly make the test
    // easier.
    QCOMPARE(group.size(), 40);
    QCOMPARE(category.size(), 40);
    const qint64 g = addGroup(db, 1, group);
    const qint64 c = addCategory(db, g, 1, category);
    addUnit(db, "BOX", "12");
    const qint64 p = addProduct(db, "110001", "ASPIRIN", g, c, "110001");
    // The brand is written straight into the row, and before the window opens, so that the editor
    // shows it with its first product.
    db.exec("UPDATE gen_ProductsInfo SET Brand = ? WHERE ProductID = ?", {brand, p});
    giveRights(db, QLatin1Char('Q'));
    std::unique_ptr<ProductEditor> e(open(window));
    QVERIFY(e);
    QCOMPARE(e->dbc_Group->currentText(), group);
    QCOMPARE(e->dbc_Category->currentText(), category);
    QCOMPARE(e->dbc_Brand->currentText(), brand);
    for (QComboBox *box : {static_cast<QComboBox *>(e->dbc_Group), static_cast<QComboBox *>(e->dbc_Category),
                           static_cast<QComboBox *>(e->dbc_Brand)}) {
        // In a combo box that can be typed in, the text has only the width of the inner line edit;
        // the arrow takes the rest. Without a line edit the width of the whole box is used.
        const QWidget *text = box->lineEdit() ? static_cast<QWidget *>(box->lineEdit()) : box;
        const int needs = box->fontMetrics().horizontalAdvance(box->currentText());
        // The text is measured in the box's own font, so the widths are compared as they stand on
        // the machine running the test. On failure the message names the box and gives both
        // numbers.
        QVERIFY2(text->width() >= needs, qPrintable(QStringLiteral("%1: %2 px for %3").arg(box->objectName()).arg(text->width()).arg(needs)));
    }
    // The window stays inside a screen of 1366 x 768.
    QVERIFY2(e->width() <= 1366 && e->height() <= 768, qPrintable(QStringLiteral("%1 x %2").arg(e->width()).arg(e->height())));
    screenshot(e.get(), window + QStringLiteral("-long-titles"));
}

// Widgets need a full QApplication, which this macro sets up. The moc include has to follow the
// class because its Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_ProductWindows)
#include "tst_ProductWindows.moc"
