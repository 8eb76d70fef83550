/*
 * Checks that one declaration of fields is enough to produce a working editor: its boxes, their
 * keyboard order, checks, saving, grid and navigation. itemsVariant describes a test item,
 * shelfBooks creates the tables behind it, and each test starts with a new database holding one
 * item. Two tests work the window with simulated keys and clicks, while the third calls the
 * records class directly to test a refused save. Expected values such as the next code, the grid
 * row and the saved date follow from the seeded rows and from the Opening date.
 */
#include "TestDb.h"

#include "core/Money.h"
#include "masterdata/windows/MasterDataEditor.h"
#include "masterdata/MasterDataFields.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace MasterDataFields;

namespace {

// A stock list of its own: shelves hold items, items name a unit, and each
// saved item leaves a line in a log in the same transaction.
SchemaPart shelfBooks()
{
    // The rows get keys in the order they are inserted, and the tests count on it: TOP SHELF is 1,
    // BOX is 1 and STRIP is 2. The item names shelf 1, so the shelf goes in first. Its code 1
    // makes 2 the next code to be proposed.
    SchemaPart p;
    p.name = QStringLiteral("shelves");
    p.steps.append({1,
                    {QStringLiteral("CREATE TABLE tst_Shelf (ShelfID {ID}, ShelfTitle VARCHAR(30), Discontinue INTEGER)"),
                     QStringLiteral("CREATE TABLE tst_Unit (UnitID {ID}, UnitTitle VARCHAR(30))"),
                     QStringLiteral("CREATE TABLE tst_Item (ItemID {ID}, ShelfID INTEGER, ItemCode INTEGER,"
                                    " Discontinue INTEGER, Title VARCHAR(30), UrduTitle VARCHAR(60), Kind INTEGER,"
                                    " Brand VARCHAR(30), UnitID INTEGER, Scale NUMERIC(19,4), Price NUMERIC(19,4),"
                                    " Price2 NUMERIC(19,4), Discount NUMERIC(19,4), DateFrom DATE, DateTo DATE,"
                                    " Notes VARCHAR(100))"),
                     QStringLiteral("CREATE TABLE tst_ItemLog (LogID {ID}, ItemID INTEGER, Line VARCHAR(60))"),
                     QStringLiteral("INSERT INTO tst_Shelf (ShelfTitle, Discontinue) VALUES ('TOP SHELF', 0)"),
                     QStringLiteral("INSERT INTO tst_Unit (UnitTitle) VALUES ('BOX')"),
                     QStringLiteral("INSERT INTO tst_Unit (UnitTitle) VALUES ('STRIP')"),
                     QStringLiteral("INSERT INTO tst_Item (ShelfID, ItemCode, Discontinue, Title, Kind, Brand)"
                                    " VALUES (1, 1, 0, 'OLD STOCK', 0, 'ZENITH')")},
                    {}});
    return p;
}

// A fixed start date keeps the expected results fixed: one step up from it is saved as 17 December
// 2026.
const QDate Opening(2026, 12, 16);

// Fifteen inputs, every kind of field, as one declaration.
MasterDataVariant itemsVariant()
{
    // The order of v.fields is also the order in which Enter walks the boxes, so moving a field
    // changes the route expected in fifteenFieldsByKeyboard.
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_TestItems");
    v.caption = QStringLiteral("Items");
    v.heading = QStringLiteral("Items");
    v.table = QStringLiteral("tst_Item");
    v.keyColumn = QStringLiteral("ItemID");
    // The condition with the placeholder limits the items to the chosen shelf, and the box's own
    // column stores that shelf with a new item.
    MasterDataField shelf = parentBox(QStringLiteral("dbc_Shelf"), QStringLiteral("Shelf :"), QStringLiteral("tst_Shelf"),
                                      QStringLiteral("ShelfID"), QStringLiteral("ShelfTitle"),
                                      QStringLiteral("tst_Item.ShelfID = ?"), QStringLiteral("Please Select a Shelf"),
                                      QStringLiteral("ShelfID"));
    MasterDataField brand = dataList(QStringLiteral("dbc_Brand"), QStringLiteral("Brand"), QStringLiteral("Brand :"),
                                     QStringLiteral("SELECT DISTINCT Brand FROM tst_Item WHERE Brand IS NOT NULL"),
                                     QStringLiteral("Brand"));
    // Text that is not in the list is kept as it is: the only brand there is ZENITH, yet Acme can
    // be typed and saved.
    brand.lookup.takesTypedText = true;
    MasterDataField unit = dataList(QStringLiteral("dbc_Unit"), QStringLiteral("UnitID"), QStringLiteral("Unit :"),
                                    QStringLiteral("SELECT UnitID, UnitTitle FROM tst_Unit WHERE 0=0"),
                                    QStringLiteral("UnitTitle"));
    // Typed text must lead to a listed unit, whatever its case: box finds BOX with key 1, while
    // CRATE finds nothing and the box is emptied.
    unit.lookup.matchesTypedText = true;
    MasterDataField price = money(QStringLiteral("txt_Price"), QStringLiteral("Price"), QStringLiteral("Price :"));
    // What is entered as the price also lands in the second price, so 12.50 shows up in both
    // without being typed twice.
    price.copiesTo = QStringLiteral("txt_Price2");
    MasterDataField discount = money(QStringLiteral("txt_Discount"), QStringLiteral("Discount"), QStringLiteral("Discount :"));
    // Plain money drops a minus sign; this role keeps it, so a discount of -3.5 can be entered.
    discount.role = NumberRole::SignedMoney;
    MasterDataField from = date(QStringLiteral("dtp_From"), QStringLiteral("DateFrom"), QStringLiteral("From :"));
    // Gives the value the box has in a new record, in place of an empty date.
    from.cleared = [] { return QVariant(Opening); };
    MasterDataField to = date(QStringLiteral("dtp_To"), QStringLiteral("DateTo"), QStringLiteral("To :"));
    // Without this the box would not be allowed to stay blank; a blank one is stored as NULL.
    to.emptyAllowed = true;
    MasterDataField notesBox = notes(QStringLiteral("txt_Notes"), QStringLiteral("Notes"), QStringLiteral("Notes :"));
    // Enter in the last box goes to the button that saves, which is also what ends the keyboard
    // walk in the test.
    notesBox.enterTo = QStringLiteral("cmd_New");
    v.fields = {shelf,
                generatedCode(QStringLiteral("txt_Code"), QStringLiteral("ItemCode"), QStringLiteral("Code :")),
                editableFlag(QStringLiteral("chk_Discontinue")),
                text(QStringLiteral("txt_Title"), QStringLiteral("Title"), QStringLiteral("Title :"), 30),
                urdu(QStringLiteral("txt_Urdu"), QStringLiteral("UrduTitle"), QStringLiteral("In Urdu :"), 60),
                choice(QStringLiteral("cbo_Kind"), QStringLiteral("Kind"), QStringLiteral("Kind :"),
                       {QStringLiteral("Loose"), QStringLiteral("Packed")}),
                brand,
                unit,
                number(QStringLiteral("txt_Scale"), QStringLiteral("Scale"), QStringLiteral("Scale :"), 5),
                price,
                money(QStringLiteral("txt_Price2"), QStringLiteral("Price2"), QStringLiteral("Price 2 :")),
                discount,
                from,
                to,
                notesBox};
    v.titleControl = QStringLiteral("txt_Title");
    v.listSelect = QStringLiteral("SELECT * FROM tst_Item");
    // Rows are sorted by title, with the item key deciding between equal titles, so a grid row
    // number is not the record's position.
    v.gridOrder = QStringLiteral("Title, ItemID");
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("ItemID")},
              {QStringLiteral("Title"), 2000, 1, QStringLiteral("Title")},
              {QStringLiteral("From"), 1200, 4, QStringLiteral("DateFrom"), QStringLiteral("dd-MMM-yyyy")}};
    // The title is checked for text and the unit for a chosen key, so text that matches no unit
    // does not satisfy the second rule.
    v.required = {{RequiredCheck::Rule::TextNotBlank, QStringLiteral("txt_Title"), QStringLiteral(" Please Enter The Title "),
                   QStringLiteral("Save Validation")},
                  {RequiredCheck::Rule::Chosen, QStringLiteral("dbc_Unit"), QStringLiteral(" Please Select The Unit "),
                   QStringLiteral("Save Validation")}};
    DuplicateRule once;
    once.control = QStringLiteral("txt_Title");
    once.text = QStringLiteral("Title Already Exists");
    v.duplicates = {once};
    // Runs after the item row is inserted but in the same transaction. A returned Refusal undoes
    // that insert and names the box concerned; nullopt lets the save go through.
    v.afterInsert = [](DbConnection &db, qint64 key, const MasterDataEntry &e) -> std::optional<Refusal> {
        // A title the log will not take undoes the whole save.
        if (e.text(QStringLiteral("txt_Title")).contains(QStringLiteral("REFUSED")))
            return Refusal{QStringLiteral("The log refuses this item."), QString(), Refusal::Icon::Critical,
                           QStringLiteral("txt_Title")};
        // The key passed in is that of the item just inserted, so the log line can name it before
        // the save is complete.
        db.exec(QStringLiteral("INSERT INTO tst_ItemLog (ItemID, Line) VALUES (?, ?)"),
                {key, QStringLiteral("new ") + e.text(QStringLiteral("txt_Title")).trimmed()});
        return std::nullopt;
    };
    return v;
}

// The field whose box has the focus (or holds the focused part of it).
QString focusedField(MasterDataEditor *e)
{
    QWidget *focus = QApplication::focusWidget();
    // The button is no field of the variant, so it is tested before the loop over the fields.
    if (focus == e->cmd_New) return QStringLiteral("cmd_New");
    for (const MasterDataField &f : e->records().variant().fields) {
        QWidget *box = e->input(f.control);
        // Some boxes are built from several widgets and the focus sits on an inner one, so an
        // ancestor of the focused widget counts as well.
        if (box == focus || box->isAncestorOf(focus)) return f.control;
    }
    return focus ? focus->objectName() : QString();
}

// Keys go to whatever has the focus at that moment, so a widget must have it when this is called;
// press works the same way.
void type(const QString &keys)
{
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class tst_FieldDrivenEditor : public QObject
{
    Q_OBJECT
private slots:
    void fifteenFieldsByKeyboard();
    void aHookThatRefusesUndoesTheSave();
    void navigatorButtonsAndRights();
};

// Creates an item with the keyboard alone, compares every saved column, then edits the same item.
// The edit covers a refused save and a corrected one.
void tst_FieldDrivenEditor::fifteenFieldsByKeyboard()
{
    auto db = TestDb::fresh({shelfBooks()});
    ScriptedMessages messages;
    MasterDataEditor e(itemsVariant());
    e.show();
    e.activateWindow();
    QVERIFY(Waits::active(&e));
    // Loading may finish only after the window is shown, so its state is polled instead of being
    // checked once.
    QTRY_VERIFY(e.isLoaded());
    QCOMPARE(e.statusText(), QStringLiteral("Record(s) : 1/1"));
    QCOMPARE(e.box<QLineEdit>("txt_Title")->text(), QStringLiteral("OLD STOCK"));
    QCOMPARE(e.parentBox(0)->currentText(), QStringLiteral("TOP SHELF"));
    QTRY_VERIFY(e.cmd_New->hasFocus());

    QTest::keyClick(e.cmd_New, Qt::Key_Return);
    QCOMPARE(e.editorMode(), EditorMode::New);
    // The seeded item has code 1, so New proposes 2.
    QCOMPARE(e.box<QLineEdit>("txt_Code")->text(), QStringLiteral("2"));
    QCOMPARE(e.box<DateBox>("dtp_From")->value(), Opening);
    QVERIFY(e.box<DateBox>("dtp_To")->isEmpty());
    QTRY_COMPARE(focusedField(&e), QStringLiteral("txt_Title"));

    // Enter walks the open boxes in their order; each gets its keys on the way.
    QStringList route;
    // Boxes missing from the map get Enter only: the second price, the end date and the notes.
    // Some entries hold keys the box must turn away: 12.5.x leaves 12.5, and -12.50 in the price
    // leaves 12.50.
    const QMap<QString, std::function<void()>> keys{
        {"txt_Title", [] { type("Gauze Roll"); }},
        {"txt_Urdu", [] { type("bab"); }},
        {"cbo_Kind", [] { press(Qt::Key_Down); }},
        {"dbc_Brand", [] { type("Acme"); }},
        {"dbc_Unit", [] { type("box"); }},
        {"txt_Scale", [] { type("12.5.x"); }},
        {"txt_Price", [] { type("-12.50"); }},
        {"txt_Discount", [] { type("-3.5"); }},
        {"dtp_From", [] { press(Qt::Key_Up); }},
    };
    // The route has twelve stops; the limit of 20 ends the loop if the focus never reaches the
    // button, and the comparison after it then shows where it went.
    for (int step = 0; step < 20; ++step) {
        const QString at = focusedField(&e);
        if (at == QLatin1String("cmd_New")) break;
        route << at;
        if (keys.contains(at)) keys.value(at)();
        press(Qt::Key_Return);
    }
    // Twelve of the fifteen fields are visited. The shelf, the generated code and the discontinue
    // flag are passed over by Enter.
    QCOMPARE(route, (QStringList{"txt_Title", "txt_Urdu", "cbo_Kind", "dbc_Brand", "dbc_Unit", "txt_Scale", "txt_Price",
                                 "txt_Price2", "txt_Discount", "dtp_From", "dtp_To", "txt_Notes"}));
    // The price takes no sign and follows into the second price; the discount may be negative.
    QCOMPARE(e.box<QLineEdit>("txt_Price")->text(), QStringLiteral("12.50"));
    QCOMPARE(e.box<QLineEdit>("txt_Price2")->text(), QStringLiteral("12.50"));
    QCOMPARE(e.box<QLineEdit>("txt_Scale")->text(), QStringLiteral("12.5"));
    QCOMPARE(e.box<DataBoundList>("dbc_Unit")->boundKey().toLongLong(), 1);

    // The same button that began the new record saves it while the mode is New.
    QTest::keyClick(e.cmd_New, Qt::Key_Return);
    // No message may have appeared so far; if one did, its text is printed with the failure.
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(" | ")));
    QCOMPARE(e.editorMode(), EditorMode::Browse);
    QCOMPARE(e.statusText(), QStringLiteral("Record(s) : 2/2"));

    QSqlQuery row = db->exec("SELECT ShelfID, ItemCode, Discontinue, Title, UrduTitle, Kind, Brand, UnitID, Scale, Price,"
                             " Price2, Discount, DateFrom, DateTo, Notes FROM tst_Item WHERE Title = 'Gauze Roll'");
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toInt(), 1);
    QCOMPARE(row.value(1).toInt(), 2);
    QCOMPARE(row.value(2).toInt(), 0);
    // The Urdu box turns Latin keys into Arabic letters: b gives U+0628 and a gives U+0627, so bab
    // is stored as three Arabic characters.
    QCOMPARE(row.value(4).toString(), QStringLiteral("\u0628\u0627\u0628"));
    // Down moved the choice from Loose, stored as 0, to Packed, stored as 1.
    QCOMPARE(row.value(5).toInt(), 1);
    QCOMPARE(row.value(6).toString(), QStringLiteral("Acme"));
    QCOMPARE(row.value(7).toInt(), 1);
    // Amounts are compared as Money and not as text, so 12.5 and 12.5000 count as equal however
    // the database returns them.
    QCOMPARE(Money::fromVariant(row.value(8)), Money::parse("12.5"));
    QCOMPARE(Money::fromVariant(row.value(9)), Money::parse("12.5"));
    QCOMPARE(Money::fromVariant(row.value(10)), Money::parse("12.5"));
    QCOMPARE(Money::fromVariant(row.value(11)), Money::parse("-3.5"));
    // One press of Up moved the proposed date on by a day.
    QCOMPARE(row.value(12).toDate(), Opening.addDays(1));
    // The end date was passed with Enter alone, and an empty date is saved as NULL.
    QVERIFY(row.value(13).isNull());
    QCOMPARE(row.value(14).toString(), QString());
    QCOMPARE(db->scalar("SELECT Line FROM tst_ItemLog").toString(), QStringLiteral("new Gauze Roll"));
    // Shown back as saved, and lit in the grid, whose date column has the system's format.
    QCOMPARE(e.box<QComboBox>("cbo_Kind")->currentText(), QStringLiteral("Packed"));
    QCOMPARE(e.box<DataBoundList>("dbc_Unit")->currentText(), QStringLiteral("BOX"));
    QCOMPARE(e.box<QLineEdit>("txt_Discount")->text(), QStringLiteral("-3.50"));
    // Gauze Roll sorts before OLD STOCK, so the second record stands in the first grid row.
    QCOMPARE(e.Grid->currentRow(), 0);
    QCOMPARE(e.Grid->item(0, 2)->text(), QStringLiteral("17-Dec-2026"));

    // Edit: the empty date gets one, a unit typed that names no unit is emptied.
    messages.answer(QMessageBox::Yes);
    // Alt+E starts the edit; the Yes queued above answers the question it asks.
    QTest::keyClick(&e, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(focusedField(&e), QStringLiteral("txt_Title"));
    e.input("dbc_Unit")->setFocus();
    QTRY_COMPARE(focusedField(&e), QStringLiteral("dbc_Unit"));
    // Selects the present text so that the typing replaces BOX instead of adding to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type("CRATE");
    press(Qt::Key_Return);
    QCOMPARE(e.box<DataBoundList>("dbc_Unit")->currentText(), QString());
    QVERIFY(!e.box<DataBoundList>("dbc_Unit")->hasChoice());
    QTest::keyClick(e.cmd_New, Qt::Key_Return);
    // With the unit emptied the required check stops the save. The editor stays in Edit and the
    // focus returns to the unit box, which is why the next keys can be typed straight away.
    QCOMPARE(messages.lastText(), QStringLiteral(" Please Select The Unit "));
    QCOMPARE(e.editorMode(), EditorMode::Edit);
    QCOMPARE(focusedField(&e), QStringLiteral("dbc_Unit"));
    type("strip");
    // Leaving the unit box makes it look up the typed text, so strip becomes unit 2, as the saved
    // row shows further down.
    e.input("dtp_To")->setFocus();
    press(Qt::Key_Up);
    // Up in an empty date box has no date to step from and starts at today.
    QCOMPARE(e.box<DateBox>("dtp_To")->value(), QDate::currentDate());
    QTest::keyClick(e.cmd_New, Qt::Key_Return);
    QCOMPARE(e.editorMode(), EditorMode::Browse);
    QCOMPARE(db->scalar("SELECT UnitID FROM tst_Item WHERE Title = 'Gauze Roll'").toInt(), 2);
    QCOMPARE(db->scalar("SELECT DateTo FROM tst_Item WHERE Title = 'Gauze Roll'").toDate(), QDate::currentDate());
}

// Works without a window: it inserts an item that the afterInsert hook refuses and checks that
// neither the item nor a log line remains.
void tst_FieldDrivenEditor::aHookThatRefusesUndoesTheSave()
{
    auto db = TestDb::fresh({shelfBooks()});
    MasterDataRecords r(itemsVariant());
    // Chooses shelf 1 in the first parent box before the load, as a new item takes its shelf from
    // there.
    r.setChoice(0, 1);
    r.load();
    r.beginNew();
    MasterDataEntry e = r.clearedEntry();
    e.set("txt_Title", "REFUSED ITEM");
    // The title and the unit satisfy the required checks, so the save gets as far as the hook.
    e.set("dbc_Unit", 1);
    std::optional<Refusal> refused;
    // A refusal by the hook comes back as a value, not as an exception. The variable is declared
    // outside the macro so that it can be examined afterwards.
    RB_VERIFY_NO_THROW(refused = r.insert(e));
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("The log refuses this item."));
    // The records stay in New, so the entry could be corrected and saved again.
    QCOMPARE(r.mode(), EditorMode::New);
    // The one row left is the seeded OLD STOCK; the refused item was inserted and rolled back.
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM tst_Item").toInt(), 1);
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM tst_ItemLog").toInt(), 0);
}

// Moves through two records with the navigator buttons while the rights text allows editing but
// neither adding nor deleting.
void tst_FieldDrivenEditor::navigatorButtonsAndRights()
{
    auto db = TestDb::fresh({shelfBooks()});
    // Added before the editor is built, so that it loads two records: OLD STOCK first and NEWER
    // second.
    db->exec("INSERT INTO tst_Item (ShelfID, ItemCode, Discontinue, Title, Kind) VALUES (1, 2, 0, 'NEWER', 0)");
    ScriptedMessages messages;
    MasterDataVariant v = itemsVariant();
    v.navigatorButtons = true;
    v.rightsText = [] { return QStringLiteral("ALLOWED, EDIT"); };
    MasterDataEditor e(v);
    e.show();
    e.activateWindow();
    QVERIFY(Waits::active(&e));
    QTRY_VERIFY(e.isLoaded());
    // The editor opens at the last record, so Next has nowhere to go.
    QCOMPARE(e.statusText(), QStringLiteral("Record(s) : 2/2"));
    // Without "ADD NEW" and "DELETE" those buttons stay off; Edit is allowed.
    QVERIFY(!e.cmd_New->isEnabled());
    QVERIFY(e.cmd_Edit->isEnabled());
    QVERIFY(!e.cmd_Delete->isEnabled());

    // At the last record Next says so, from the window, and nothing moves.
    QTest::mouseClick(e.cmd_Next, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{"You are at the Last Record..."});
    QCOMPARE(e.statusText(), QStringLiteral("Record(s) : 2/2"));
    QTest::mouseClick(e.cmd_First, Qt::LeftButton);
    QCOMPARE(e.statusText(), QStringLiteral("Record(s) : 1/2"));
    QCOMPARE(e.box<QLineEdit>("txt_Title")->text(), QStringLiteral("OLD STOCK"));
    // The grid lists by title and lights the record shown.
    QCOMPARE(e.Grid->currentRow(), 1);
    // Drops the message from Next, so that the next comparison sees only the one from Previous.
    messages.clear();
    QTest::mouseClick(e.cmd_Previous, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{"You are at the First Record..."});
    QTest::mouseClick(e.cmd_Last, Qt::LeftButton);
    QCOMPARE(e.box<QLineEdit>("txt_Title")->text(), QStringLiteral("NEWER"));
    QCOMPARE(e.Grid->currentRow(), 0);

    // An edit can start, but Update stays off as New was: it can only be cancelled.
    messages.answer(QMessageBox::Yes);
    // Edit asks first, and the Yes queued above lets it go on.
    QTest::mouseClick(e.cmd_Edit, Qt::LeftButton);
    QCOMPARE(e.editorMode(), EditorMode::Edit);
    // The New button becomes the Update button during an edit and keeps its state: off for lack of
    // the right to add.
    QCOMPARE(e.cmd_New->text(), QStringLiteral("&Update"));
    QVERIFY(!e.cmd_New->isEnabled());
    // Navigation is off during an edit, so the record shown can't change under unsaved input.
    QVERIFY(!e.cmd_First->isEnabled());
}

QTEST_MAIN(tst_FieldDrivenEditor)
#include "tst_FieldDrivenEditor.moc"
