/*
 * Drives the master data editors as a user would, with simulated keys and clicks, and checks the
 * result in the widgets, in the recorded messages and in the database. All but one of the tests
 * start from open(), which makes a database, fills it, and only then creates the window, so the
 * editor loads rows that are already there. ScriptedMessages is set up before the window and holds
 * the answers to questions, so an answer has to be given before the key that raises the question.
 * Focus moves and button mnemonics take effect through the event loop, which is why many checks
 * wait with QTRY instead of comparing at once.
 */
#include "MasterDataBooks.h"
#include "TestBooks.h"

#include "app/AppWindows.h"
#include "masterdata/windows/MasterDataEditor.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/DataBoundList.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace MasterDataBooks;

namespace {

// Members are destroyed in reverse order, so the window goes before the database it was opened on.
// Keep db declared above window.
struct Opened
{
    std::unique_ptr<DbConnection> db;
    QVariantList parents;
    std::unique_ptr<QWidget> window;
    // Points into window and owns nothing. It stays null when the registry gives a widget that is
    // not a MasterDataEditor, so tests check it, directly or through loaded(), before they use it.
    MasterDataEditor *editor = nullptr;
};

// A new database with only the parents the editor needs, and the editor open on it.
Opened open(const QString &windowName, const std::function<void(DbConnection &)> &prepare = {})
{
    // The order matters: the tables are cleared, the parents added, and prepare runs last, so it
    // can add to the parents or delete them. The window is created after all of that and finds the
    // finished data when it loads.
    Opened o;
    o.db = TestBooks::fresh();
    clearMasterTables(*o.db);
    o.parents = addParents(*o.db, windowName);
    if (prepare) prepare(*o.db);
    o.window.reset(WindowRegistry::instance().create(windowName));
    o.editor = qobject_cast<MasterDataEditor *>(o.window.get());
    if (o.editor) {
        o.editor->show();
        o.editor->activateWindow();
    }
    return o;
}

QLineEdit *titleBox(const MasterDataEditor *e)
{
    // The title control has a different name from window to window, txt_Name for regions and
    // txt_Title for areas, so the name comes from the variant.
    return e->box<QLineEdit>(e->records().variant().titleControl);
}

QPlainTextEdit *remarksBox(const MasterDataEditor *e)
{
    return e->box<QPlainTextEdit>(QStringLiteral("txt_Remarks"));
}

QLineEdit *scaleBox(const MasterDataEditor *e)
{
    return e->box<QLineEdit>(QStringLiteral("txt_Scale"));
}

// The Discontinue box, whatever the editor calls it.
QCheckBox *discontinueBox(const MasterDataEditor *e)
{
    // Takes the first field of the tick box kind, and gives null for a variant that has none.
    for (const MasterDataField &f : e->records().variant().fields)
        if (f.kind == FieldKind::TickBox) return e->box<QCheckBox>(f.control);
    return nullptr;
}

bool loaded(MasterDataEditor *e)
{
    // The null test comes first, so QVERIFY(loaded(e)) also ends a test whose editor was not
    // created. The window must be active before the wait for loading starts, because the key tests
    // depend on keyboard focus.
    return e && Waits::active(e) && Waits::until([e] { return e->isLoaded(); }, "the editor to load");
}

// Types into the box that has the focus and presses Enter, until the New
// button has the focus; the names of the boxes passed, in order.
QStringList typeThroughTheBoxes(MasterDataEditor *e, const QString &title)
{
    QStringList route;
    // The limit of twelve ends the loop if Enter fails to move the focus; the longest route
    // expected is four boxes. In that case the same name repeats in the route, and the comparison
    // in the caller shows where it stuck.
    for (int step = 0; step < 12; ++step) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == e->cmd_New) break;
        route << focus->objectName();
        if (focus == titleBox(e)) {
            // Selects the old title so that the typing replaces it. In an edit "Men's Wear"
            // becomes "Ladies' Wear" and the two are not joined.
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus, title);
        } else if (focus == remarksBox(e)) {
            // Nothing is selected first here, unlike the title. The text of the remarks is
            // compared only after the New pass, when the box started empty.
            QTest::keyClicks(focus, QStringLiteral("bab"));
        } else if (focus == scaleBox(e)) {
            QTest::keyClicks(focus, QStringLiteral("12"));
        }
        // Enter goes to the box that had the focus at the start of the step. The next turn asks
        // for the focus again, so the route records where Enter really led.
        QTest::keyClick(focus, Qt::Key_Return);
    }
    return route;
}

QString titleOfKey(DbConnection &db, const MasterDataEditor *e, qint64 key)
{
    const MasterDataVariant &v = e->records().variant();
    // Table and column names cannot be bound as SQL parameters, so they are put into the text from
    // the variant; the key is bound. Reading by key and not by title shows that an update changed
    // the same row.
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(titleColumn(v), v.table, v.keyColumn), {key})
        .toString();
}

void screenshot(QWidget *w, const QString &name)
{
    // Pictures are written only when the variable names a directory, so an ordinary run leaves no
    // files behind.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Qt Test runs the private slots in the order declared. The tests share no members: each builds
// its own database and windows, so one can be run alone or moved without affecting the others.
class tst_MasterDataWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests. The window names must be registered before open() asks the
    // registry to create one.
    void initTestCase() { AppWindows::registerAll(); }
    void newEditDeleteByKeyboard_data();
    void newEditDeleteByKeyboard();
    void cancelAndTheCloseRefusal();
    void urduAndScaleKeys();
    void windowThatCannotOpen();
    void parentBoxChoosesTheList();
    void gridShowsTheRowChosen();
    void newTakesTheTypeShownAndHiddenFlagsStay();
    void editorsNoCommandOpensOpenInsideTheMainWindow();
    void lockedBoxesDoNotLookOpen();
};

// One row for each editor: the window name, the boxes Enter should pass through in order, and the
// text that refuses to delete a row in use.
void tst_MasterDataWindows::newEditDeleteByKeyboard_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("route");
    QTest::addColumn<QString>("refusal");
    // Some refusals begin with a line break and others do not. The texts are compared whole, so
    // the break, the spelling and the double blanks all count.
    const auto listed = [](const char *text) { return QStringLiteral("\r\n") + QLatin1String(text); };
    QTest::newRow("regions") << "frm_RegionInfo" << QStringList{"txt_Name", "txt_Remarks"}
                             << listed("This Region is Used in Area Information...");
    QTest::newRow("areas") << "frm_AreaInfo" << QStringList{"txt_Title", "txt_Remarks"}
                           << "This Area is Used in Sector Information...";
    QTest::newRow("sectors") << "frm_SectorInfo" << QStringList{"txt_Title", "txt_Remarks"}
                             << "This Sector is Used in Parties Information...";
    QTest::newRow("business units") << "frm_BusinessUnitInfo" << QStringList{"txt_Name", "txt_Remarks"}
                                    << "This Business Unit is Used in Stores Infromation...";
    QTest::newRow("stores") << "frm_StoreInfo" << QStringList{"txt_Title", "txt_Remarks"}
                            << "This Store is Used in System Vouchers...";
    QTest::newRow("unit categories") << "frm_UnitCategories" << QStringList{"txt_Name", "txt_Remarks"}
                                     << listed("This Unit Category Title  is Used in Unit Information...");
    // The longest route: only the units have a scale and a tick box that Enter stops at after the
    // remarks.
    QTest::newRow("units") << "frm_UnitsInformation"
                           << QStringList{"txt_Title", "txt_Remarks", "txt_Scale", "chk_Discontinoue"}
                           << listed("This Unit is Used in Products Information...");
    QTest::newRow("groups") << "frm_GroupInfo" << QStringList{"txt_Title", "txt_Remarks"}
                            << listed("This Group is Used in Products Information...");
    QTest::newRow("categories") << "frm_CategoryInfo" << QStringList{"txt_Title", "txt_Remarks"}
                                << listed("This Category is Used in Products Information...");
}

// Takes one record through its whole life in each window: added, edited, refused deletion while in
// use, kept on No, deleted on Yes. The steps build on one another, and the key read after the
// first save identifies the row to the end.
void tst_MasterDataWindows::newEditDeleteByKeyboard()
{
    QFETCH(QString, window);
    QFETCH(QStringList, route);
    QFETCH(QString, refusal);
    ScriptedMessages messages;
    Opened o = open(window);
    MasterDataEditor *e = o.editor;
    QVERIFY(e);
    QVERIFY(loaded(e));
    const QString table = e->records().variant().table;
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 0/0"));
    QVERIFY(!e->cmd_Edit->isEnabled());
    QVERIFY(!e->cmd_Delete->isEnabled());
    // The focus arrives through the event loop, and the next key is meant for the New button, so
    // the test waits for it.
    QTRY_VERIFY(e->cmd_New->hasFocus());

    // New: Enter on the New button, type, Enter from box to box, Enter on Save.
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(e->editorMode(), EditorMode::New);
    QCOMPARE(e->cmd_New->text(), QStringLiteral("&Save"));
    QCOMPARE(e->cmd_Close->text(), QStringLiteral("&Cancel"));
    QVERIFY(!e->cmd_Edit->isEnabled());
    QCOMPARE(e->statusText(), QStringLiteral("New Record:1/1"));
    QTRY_VERIFY(titleBox(e)->hasFocus());
    // The title is typed with a blank at each end and an apostrophe inside. The checks below
    // expect the blanks gone and the apostrophe kept, both in the box and in the database.
    QCOMPARE(typeThroughTheBoxes(e, QStringLiteral(" Men's Wear ")), route);
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    // Saving a valid record shows no message at all. If one does appear, its text is printed with
    // the failure.
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(" | ")));
    QCOMPARE(e->editorMode(), EditorMode::Browse);
    QCOMPARE(e->cmd_New->text(), QStringLiteral("&New"));
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 1/1"));
    QCOMPARE(titleBox(e)->text(), QStringLiteral("Men's Wear"));
    QVERIFY(!titleBox(e)->isEnabled());
    QCOMPARE(e->Grid->rowCount(), 1);
    // Kept for the rest of the test: the edit must change this row, and referTo() makes this row
    // the one in use.
    const qint64 key = e->records().state().CurrentKey;
    QCOMPARE(titleOfKey(*o.db, e, key), QStringLiteral("Men's Wear"));
    // Only the variants whose remarks are of the Urdu kind turn the typed "bab" into beh alef beh,
    // so the others are not compared.
    if (remarksBox(e) && e->records().variant().field("txt_Remarks")->kind == FieldKind::UrduText)
        QCOMPARE(remarksBox(e)->toPlainText(), QStringLiteral("\u0628\u0627\u0628"));
    screenshot(e, window);
    // The title and every list box read a title of forty letters whole.
    const int forty = titleBox(e)->fontMetrics().horizontalAdvance(QStringLiteral("MEDICINES, SURGICAL ITEMS AND DRESSINGS."));
    QVERIFY2(titleBox(e)->width() >= forty, qPrintable(QString::number(titleBox(e)->width())));
    // Hidden lists are skipped, and so are lists without a line edit, which have no text box to
    // measure.
    for (DataBoundList *list : e->findChildren<DataBoundList *>())
        if (list->isVisible() && list->lineEdit())
            QVERIFY2(list->lineEdit()->width() >= forty, qPrintable(list->objectName()));
    QVERIFY(e->window()->width() <= 1366);

    // Edit: Alt+E, Yes, a new title, Enter through, Enter on Update.
    messages.answer(QMessageBox::Yes);
    // A mnemonic presses its button as a click would, a moment later.
    QTest::keyClick(e, Qt::Key_E, Qt::AltModifier);
    // Waiting for the question also lets the delayed press of the button happen. Compared at once,
    // the list of messages could still be empty.
    QTRY_COMPARE(messages.lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
    QCOMPARE(messages.shown().last().caption, QStringLiteral("Edit Confirmation"));
    QCOMPARE(e->editorMode(), EditorMode::Edit);
    QCOMPARE(e->cmd_New->text(), QStringLiteral("&Update"));
    QTRY_VERIFY(titleBox(e)->hasFocus());
    // The route is not compared again. This call only replaces the title and brings the focus back
    // to the button, which now reads Update.
    typeThroughTheBoxes(e, QStringLiteral("Ladies' Wear"));
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(e->editorMode(), EditorMode::Browse);
    QCOMPARE(titleOfKey(*o.db, e, key), QStringLiteral("Ladies' Wear"));
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 1/1"));
    // The check of the refusal compares the whole list of messages, so the Edit question has to be
    // gone from it.
    messages.clear();

    // Delete of a row in use: refused before any question.
    referTo(*o.db, window, key);
    QTest::keyClick(e, Qt::Key_D, Qt::AltModifier);
    // The list must hold the refusal and nothing else, which proves that no question came before
    // it. No answer has been scripted for one either.
    QTRY_COMPARE(messages.texts(), QStringList{refusal});
    QCOMPARE(messages.shown().first().icon, MessageService::Icon::Critical);
    QCOMPARE(rowCount(*o.db, table), 1);
    // Without this the next Delete would be refused again and its question would not come up.
    releaseReferences(*o.db, window);

    // Delete: No keeps it, Yes removes it and leaves an empty editor.
    messages.clear();
    messages.answer(QMessageBox::No);
    QTest::keyClick(e, Qt::Key_D, Qt::AltModifier);
    // The question names the record it would delete.
    QTRY_COMPARE(messages.texts(), QStringList{"Are you sure you want to Delete this Record...\n\nLadies' Wear"});
    QCOMPARE(messages.shown().first().caption, QStringLiteral("Delete Confirmation"));
    QCOMPARE(rowCount(*o.db, table), 1);
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(e, Qt::Key_D, Qt::AltModifier);
    // Here the wait is on the row count itself, since the deletion follows the delayed press and
    // the answer Yes.
    QTRY_COMPARE(rowCount(*o.db, table), 0);
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 0/0"));
    QCOMPARE(titleBox(e)->text(), QString());
    QVERIFY(!e->cmd_Edit->isEnabled());
    QVERIFY(!e->cmd_Delete->isEnabled());
    QCOMPARE(e->Grid->rowCount(), 0);
}

// Edits the older of two records and then gives it up. That way the record shown after the cancel
// tells a return to the newest, SOUTH, from a return to the one edited, NORTH.
void tst_MasterDataWindows::cancelAndTheCloseRefusal()
{
    ScriptedMessages messages;
    Opened o = open("frm_RegionInfo");
    MasterDataEditor *e = o.editor;
    QVERIFY(loaded(e));
    for (const char *title : {"NORTH", "SOUTH"}) {
        QTest::keyClick(e->cmd_New, Qt::Key_Return);
        QTest::keyClicks(titleBox(e), QLatin1String(title));
        QTest::keyClick(e->cmd_New, Qt::Key_Return);
    }
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/2"));
    // An item view takes its mouse events on the viewport, and visualItemRect gives viewport
    // coordinates. Column 1 holds the title.
    QTest::mouseClick(e->Grid->viewport(), Qt::LeftButton, {}, e->Grid->visualItemRect(e->Grid->item(0, 1)).center());
    QCOMPARE(titleBox(e)->text(), QStringLiteral("NORTH"));

    messages.answer(QMessageBox::Yes);
    QTest::keyClick(e, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(titleBox(e)->hasFocus());
    QTest::keyClick(titleBox(e), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(titleBox(e), QStringLiteral("WEST"));
    // Esc asks; No keeps the entry as typed.
    messages.clear();
    messages.answer(QMessageBox::No);
    QTest::keyClick(titleBox(e), Qt::Key_Escape);
    QCOMPARE(messages.texts(), QStringList{"Do you want to Cancel Current Operation"});
    QCOMPARE(messages.shown().last().caption, QStringLiteral("Cancel Confirmation"));
    QCOMPARE(messages.shown().last().icon, MessageService::Icon::Critical);
    QCOMPARE(e->editorMode(), EditorMode::Edit);
    QCOMPARE(titleBox(e)->text(), QStringLiteral("WEST"));
    // The window does not close over an open entry.
    messages.clear();
    // close() returns false when the window refuses. The window must also still be visible, with
    // its entry open.
    QVERIFY(!e->close());
    QVERIFY(e->isVisible());
    QCOMPARE(messages.texts(), QStringList{"Current Entry Must be Save or Cancel ? "});
    QCOMPARE(messages.shown().last().caption, QStringLiteral("Save Validation"));
    // Yes: the newest record, not the one that was being edited.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(titleBox(e), Qt::Key_Escape);
    QCOMPARE(e->editorMode(), EditorMode::Browse);
    QCOMPARE(titleBox(e)->text(), QStringLiteral("SOUTH"));
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/2"));
    // The typed title must not have reached the table, although it stood in the box through the
    // refused cancel and the refused close.
    QCOMPARE(o.db->scalar("SELECT COUNT(*) FROM gen_RegionInfo WHERE RegionTitle = 'WEST'").toLongLong(), 0);
    // In Browse Esc closes the window.
    QTest::keyClick(e->cmd_New, Qt::Key_Escape);
    // The same key that asked about the open entry now closes the window, as there is nothing left
    // to cancel.
    QVERIFY(!e->isVisible());
}

// Follows the focus box by box to check what each one accepts: phonetic Urdu in the remarks, a
// plain decimal number in the scale, and Enter as a move that changes nothing.
void tst_MasterDataWindows::urduAndScaleKeys()
{
    ScriptedMessages messages;
    Opened o = open("frm_UnitsInformation");
    MasterDataEditor *e = o.editor;
    QVERIFY(loaded(e));
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QTest::keyClicks(titleBox(e), QStringLiteral("Strip"));
    QTest::keyClick(titleBox(e), Qt::Key_Return);
    QTRY_VERIFY(remarksBox(e)->hasFocus());
    // The phonetic keyboard: b a b gives beh alef beh; Enter types nothing and moves on.
    QTest::keyClicks(remarksBox(e), QStringLiteral("bab"));
    QTest::keyClick(remarksBox(e), Qt::Key_Return);
    QCOMPARE(remarksBox(e)->toPlainText(), QStringLiteral("\u0628\u0627\u0628"));
    QTRY_VERIFY(scaleBox(e)->hasFocus());
    // Digits and one decimal point; signs, blanks, letters and a second point are not taken.
    for (const char *k : {"1", "2", ".", "5", ".", "a", "-", " ", "$", "+", ","})
        QTest::keyClicks(scaleBox(e), QLatin1String(k));
    // Traced: 1, 2, the point and 5 are taken, the second point is refused, and so is each key
    // after it.
    QCOMPARE(scaleBox(e)->text(), QStringLiteral("12.5"));
    QTest::keyClick(scaleBox(e), Qt::Key_Backspace);
    // Leaves a number that ends in its decimal point. The box accepts that while typing, and after
    // the save it shows 12.
    QCOMPARE(scaleBox(e)->text(), QStringLiteral("12."));
    QTest::keyClick(scaleBox(e), Qt::Key_Return);
    QTRY_VERIFY(discontinueBox(e)->hasFocus());
    QTest::keyClick(discontinueBox(e), Qt::Key_Return);
    // Enter passes over the tick box without ticking it.
    QVERIFY(!discontinueBox(e)->isChecked());
    QTRY_VERIFY(e->cmd_New->hasFocus());
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(e->editorMode(), EditorMode::Browse);
    QCOMPARE(scaleBox(e)->text(), QStringLiteral("12"));
    // Needs no WHERE, as the unit just saved is the only row in the table.
    QCOMPARE(o.db->scalar("SELECT Remarks FROM gen_Units").toString(), QStringLiteral("\u0628\u0627\u0628"));
    screenshot(e, QStringLiteral("frm_UnitsInformation_saved"));
}

void tst_MasterDataWindows::windowThatCannotOpen()
{
    // Must be in place before open(), because the message comes while the editor loads, without
    // any key from the test.
    ScriptedMessages messages;
    // open() has already added the parents of the window, so the group is taken away again here to
    // leave the categories without one.
    Opened o = open("frm_CategoryInfo", [](DbConnection &db) { db.exec("DELETE FROM gen_GroupInfo"); });
    QVERIFY(o.editor);
    // Waits for the load directly and not through loaded(), which also wants the window active;
    // this window closes by itself. A refused load still counts as loaded.
    QTRY_VERIFY(o.editor->isLoaded());
    QCOMPARE(messages.texts(), QStringList{"No Product Group is Defined. Please First Make At least One Product Group."});
    QCOMPARE(messages.shown().first().caption, MessageService::appTitle());
    // The window is hidden some time after the message, so this has to wait.
    QTRY_VERIFY(!o.editor->isVisible());
}

// Checks that the region chosen decides which areas are listed and where a new one is stored.
// SADDAR is inserted before CLIFTON on purpose, so that order by title and order of entry give
// different results.
void tst_MasterDataWindows::parentBoxChoosesTheList()
{
    ScriptedMessages messages;
    Opened o = open("frm_AreaInfo", [](DbConnection &db) {
        // The new key is needed at once, as both areas refer to this region.
        const QVariant south = db.insertReturning(
            "INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('SOUTH', 0, 0)", {}, "RegionID");
        db.exec("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES ('SADDAR', ?, 0, 0)", {south});
        db.exec("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES ('CLIFTON', ?, 0, 0)", {south});
        db.exec("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('EAST', 0, 1)");
    });
    MasterDataEditor *e = o.editor;
    QVERIFY(loaded(e));
    QComboBox *region = e->parentBox(0);
    // Active regions by title; the first is chosen and its (empty) list shown.
    QCOMPARE(region->count(), 2);
    QCOMPARE(region->currentText(), QStringLiteral("NORTH"));
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 0/0"));
    // Enter in the region box goes on to the New button in Browse.
    region->setFocus();
    QTest::keyClick(region, Qt::Key_Return);
    QTRY_VERIFY(e->cmd_New->hasFocus());

    region->setFocus();
    QTest::keyClick(region, Qt::Key_Down);
    QCOMPARE(region->currentText(), QStringLiteral("SOUTH"));
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/2"));
    // CLIFTON was entered second, so it is the newest record and counts as 2/2, though by title it
    // stands in the first row of the grid. The position in the status text and the row in the grid
    // are different numbers here.
    QCOMPARE(titleBox(e)->text(), QStringLiteral("CLIFTON"));
    QCOMPARE(e->Grid->item(0, 1)->text(), QStringLiteral("CLIFTON"));
    QCOMPARE(e->Grid->item(1, 1)->text(), QStringLiteral("SADDAR"));

    // A new area goes into the chosen region; the box is locked meanwhile.
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QVERIFY(!region->isEnabled());
    QTest::keyClicks(titleBox(e), QStringLiteral("Defence"));
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 3/3"));
    QCOMPARE(titleBox(e)->text(), QStringLiteral("Defence"));
    // Reads the region through the join, so it checks the parent key stored with the area and not
    // just what the box shows.
    QCOMPARE(o.db->scalar("SELECT r.RegionTitle FROM gen_AreaInfo a JOIN gen_RegionInfo r ON r.RegionID = a.RegionID"
                          " WHERE a.AreaTitle = 'Defence'")
                 .toString(),
             QStringLiteral("SOUTH"));
    // The grid lists by title, and the row lit is the new area shown, not
    // the last row.
    QCOMPARE(e->Grid->currentRow(), 1);
    QCOMPARE(e->Grid->item(1, 1)->text(), QStringLiteral("Defence"));
    // Qt keeps the current cell and the selection apart, so one can be right while the other still
    // lights another row.
    QCOMPARE(e->Grid->selectedItems().first()->row(), 1);
    QCOMPARE(e->Grid->item(2, 1)->text(), QStringLiteral("SADDAR"));
    QVERIFY(region->isEnabled());
}

// Compares two ways of following the grid. Regions change the record on a click and on the arrow
// keys; business units change it on a click only.
void tst_MasterDataWindows::gridShowsTheRowChosen()
{
    ScriptedMessages messages;
    Opened o = open("frm_RegionInfo", [](DbConnection &db) {
        for (const char *t : {"NORTH", "SOUTH", "EAST"})
            db.exec("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES (?, 0, 0)", {QLatin1String(t)});
    });
    MasterDataEditor *e = o.editor;
    QVERIFY(loaded(e));
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 3/3"));
    // The regions stand in order of entry here, NORTH, SOUTH, EAST, so the newest record is in the
    // last row, row 2. By title EAST would be first.
    QCOMPARE(e->Grid->currentRow(), 2);
    QTest::mouseClick(e->Grid->viewport(), Qt::LeftButton, {}, e->Grid->visualItemRect(e->Grid->item(0, 1)).center());
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 1/3"));
    QCOMPARE(titleBox(e)->text(), QStringLiteral("NORTH"));
    // The arrow keys move the record too in this window.
    QTest::keyClick(e->Grid, Qt::Key_Down);
    QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 2/3"));
    QCOMPARE(titleBox(e)->text(), QStringLiteral("SOUTH"));
    // While an entry is open the list is locked.
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QVERIFY(!e->Grid->isEnabled());

    // The business units follow clicks only.
    ScriptedMessages more;
    Opened b = open("frm_BusinessUnitInfo", [](DbConnection &db) {
        for (const char *t : {"ALPHA", "BETA"})
            db.exec("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, Discontinue) VALUES (?, 0)", {QLatin1String(t)});
    });
    QVERIFY(loaded(b.editor));
    QCOMPARE(titleBox(b.editor)->text(), QStringLiteral("BETA"));
    QTest::mouseClick(b.editor->Grid->viewport(), Qt::LeftButton, {},
                      b.editor->Grid->visualItemRect(b.editor->Grid->item(0, 1)).center());
    QCOMPARE(titleBox(b.editor)->text(), QStringLiteral("ALPHA"));
    QTest::keyClick(b.editor->Grid, Qt::Key_Down);
    // ALPHA is in the first row, so Down goes towards BETA. The record shown must stay the one
    // that was clicked.
    QCOMPARE(titleBox(b.editor)->text(), QStringLiteral("ALPHA"));
    screenshot(b.editor, QStringLiteral("frm_BusinessUnitInfo_list"));
}

// Uses a region with Type 1 and Discontinue 1 to tell apart what an update keeps and what a new
// record inherits: the update keeps the flag, while the new one takes over the type but not the
// flag.
void tst_MasterDataWindows::newTakesTheTypeShownAndHiddenFlagsStay()
{
    ScriptedMessages messages;
    Opened o = open("frm_RegionInfo", [](DbConnection &db) {
        db.exec("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('PANEL STAFF', 1, 1)");
    });
    MasterDataEditor *e = o.editor;
    QVERIFY(loaded(e));
    QCOMPARE(e->box<QComboBox>("Cbo_Type")->currentText(), QStringLiteral("Panel"));
    QVERIFY(discontinueBox(e)->isChecked());
    // The flag is loaded into a box that is not shown, so a user cannot see that an update carries
    // it along.
    QVERIFY(!discontinueBox(e)->isVisible());

    // An update writes the stored flag back.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(e, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(titleBox(e)->hasFocus());
    // Puts the cursor at the end without selecting, so the typing adds to the title and gives
    // PANEL STAFF 2.
    QTest::keyClick(titleBox(e), Qt::Key_End);
    QTest::keyClicks(titleBox(e), QStringLiteral(" 2"));
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(o.db->scalar("SELECT Discontinue FROM gen_RegionInfo WHERE RegionTitle = 'PANEL STAFF 2'").toInt(), 1);

    // A new region takes the type shown before, and is active.
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(e->box<QComboBox>("Cbo_Type")->currentText(), QStringLiteral("Panel"));
    QTest::keyClicks(titleBox(e), QStringLiteral("VISITORS"));
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    QCOMPARE(o.db->scalar("SELECT Type FROM gen_RegionInfo WHERE RegionTitle = 'VISITORS'").toInt(), 1);
    QCOMPARE(o.db->scalar("SELECT Discontinue FROM gen_RegionInfo WHERE RegionTitle = 'VISITORS'").toInt(), 0);
    // The one message is the Edit question; neither the two saves nor the New button asked
    // anything.
    QVERIFY(messages.texts().size() == 1);
}

void tst_MasterDataWindows::editorsNoCommandOpensOpenInsideTheMainWindow()
{
    // A new database: business unit 1, store 1 and unit category 1 are there.
    // Its first session is made, so the main window does not wait for one.
    auto db = TestBooks::fresh();
    // The tables are not cleared in this test, unlike in open(), because it needs the starting
    // rows of a new database.
    db->exec(QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) VALUES ('2026', ?, ?, 1)"),
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    ScriptedMessages messages;
    frm_Main main;
    main.show();
    QVERIFY(Waits::exposed(&main));
    // Each window with the title of the one record it should show on a new database.
    const struct { const char *window, *title; } starting[] = {
        {"frm_BusinessUnitInfo", "MAIN BRANCH"}, {"frm_StoreInfo", "MAIN STORE"}, {"frm_UnitCategories", "GENERAL"}};
    for (const auto &s : starting) {
        auto *e = qobject_cast<MasterDataEditor *>(main.openWindow(QLatin1String(s.window)));
        QVERIFY2(e, s.window);
        // The parent is a subwindow of the work area, so the editor opened inside the main window
        // and not as a window of its own.
        QVERIFY(qobject_cast<QMdiSubWindow *>(e->parentWidget()));
        QTRY_VERIFY(e->isLoaded());
        QCOMPARE(e->statusText(), QStringLiteral("Record(s) : 1/1"));
        QCOMPARE(titleBox(e)->text(), QLatin1String(s.title));
        // Asked for again, the same window comes forward.
        QCOMPARE(main.openWindow(QLatin1String(s.window)), e);
    }
    QCOMPARE(qobject_cast<MasterDataEditor *>(main.openedWindow("frm_StoreInfo"))->parentBox(0)->currentText(),
             QStringLiteral("MAIN BRANCH"));

    screenshot(&main, QStringLiteral("frm_Main_with_editors"));

    // The work area's close box does not close over an open entry.
    auto *units = qobject_cast<MasterDataEditor *>(main.openedWindow("frm_UnitCategories"));
    auto *sub = qobject_cast<QMdiSubWindow *>(units->parentWidget());
    QTest::mouseClick(units->cmd_New, Qt::LeftButton);
    QCOMPARE(units->editorMode(), EditorMode::New);
    // Closing the frame has to ask the editor inside it. The editor refuses, so the frame stays
    // too and the window is still listed as open.
    QVERIFY(!sub->close());
    QCOMPARE(messages.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    QVERIFY(main.openedWindow("frm_UnitCategories"));
    messages.answer(QMessageBox::Yes);
    // The same button is clicked twice. During an entry it is Cancel, and the scripted Yes takes
    // the editor back to Browse; the second click then closes the window.
    QTest::mouseClick(units->cmd_Close, Qt::LeftButton);
    QCOMPARE(units->editorMode(), EditorMode::Browse);
    QTest::mouseClick(units->cmd_Close, Qt::LeftButton);
    QTRY_VERIFY(!main.openedWindow("frm_UnitCategories"));
    // Three editors were opened and one closed. Its subwindow must be gone from the work area too,
    // not left as an empty frame.
    QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
}

// Looks at drawn pixels and not at the palette or the style sheet, so it checks the colour that
// really reaches the screen.
void tst_MasterDataWindows::lockedBoxesDoNotLookOpen()
{
    ScriptedMessages messages;
    Opened o = open("frm_UnitsInformation");
    MasterDataEditor *e = o.editor;
    QVERIFY(loaded(e));
    const QColor entryGreen(0xC0, 0xFF, 0xC0);
    // The background as drawn, inside the frame of the box.
    const auto background = [](QWidget *w) { return w->grab().toImage().pixelColor(w->width() - 6, w->height() / 2); };
    const QList<QWidget *> boxes{titleBox(e), remarksBox(e), scaleBox(e)};
    for (QWidget *box : boxes) {
        QVERIFY(!box->isEnabled());
        // A disabled box may have any colour but the entry green; the name of the box is printed
        // if it fails.
        QVERIFY2(background(box) != entryGreen, qPrintable(box->objectName()));
    }
    // Open for an entry, they take the green of the boxes that can be typed in.
    QTest::keyClick(e->cmd_New, Qt::Key_Return);
    for (QWidget *box : boxes) {
        QVERIFY(box->isEnabled());
        QCOMPARE(background(box), entryGreen);
    }
    screenshot(e, QStringLiteral("frm_UnitsInformation_new"));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in the
// same unit.
QTEST_MAIN(tst_MasterDataWindows)
#include "tst_MasterDataWindows.moc"
