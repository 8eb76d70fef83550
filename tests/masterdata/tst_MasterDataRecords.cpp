/*
 * Runs the record logic behind the master data editors against a real database, with no window
 * involved. A case empties the master tables, adds the parent rows its editor needs, opens a
 * MasterDataRecords for that editor and drives it through new, edit, save, cancel, navigate and
 * delete. It then compares the object's mode, status text and refusals with what the tables hold,
 * often by a query of its own. Rows are also written or deleted directly through the same
 * connection, to play another workstation or to set up states the editor would not produce. The
 * connection is shared by the whole run, so a case has to prepare its books before it opens an
 * editor.
 */
#include "MasterDataBooks.h"
#include "TestBooks.h"

#include "masterdata/MasterDataRecords.h"
#include "masterdata/MasterDataVariants.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/TableRelationships.h"

#include <QTest>

using namespace MasterDataBooks;

namespace {

// One new database for the whole run; every case starts from empty master
// tables (the references the books list stay as a new database has them).
DbConnection &theBooks()
{
    // Created on the first call and kept until the program ends, so the cost of building the
    // schema is paid once. Rows left by one case are therefore visible to the next until they are
    // cleared.
    static std::unique_ptr<DbConnection> books = TestBooks::fresh();
    return *books;
}

// What a case needs to work with. The pointer does not own the connection, which belongs to
// theBooks(). The parent keys stand in the order of the editor's parent boxes: for sectors,
// position 0 is the region and position 1 the area.
struct Books
{
    DbConnection *db;
    QVariantList parents;
};

// Prepares the shared database for one case and hands back the parent keys, which the case
// normally passes on to openEditor. An empty window name is used where a case wants no parent rows
// at all.
Books booksFor(const QString &window)
{
    Books b{&theBooks(), {}};
    // The clearing has to come before the parents are added, because the parents live in master
    // tables too and would be wiped with the rest.
    clearMasterTables(*b.db);
    b.parents = addParents(*b.db, window);
    return b;
}

// Reads the title of the shown record straight from its table, so that a test can tell what was
// saved from what the object merely displays. Table and column names are put into the text because
// SQL cannot bind identifiers; the key is bound.
QString storedTitle(DbConnection &db, const MasterDataRecords &r)
{
    const MasterDataVariant &v = r.variant();
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(titleColumn(v), v.table, v.keyColumn),
                     {r.state().CurrentKey})
        .toString();
}

// One row per editor, named by its window.
void editorRows()
{
    // Fills the data table of the cases that must hold for every editor. A variant added to
    // MasterDataVariants::all() is picked up by these cases without a change here.
    QTest::addColumn<QString>("window");
    for (const MasterDataVariant &v : MasterDataVariants::all()) QTest::newRow(qPrintable(v.windowName)) << v.windowName;
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared, and calls the slot of the same
// name with _data first to fill its table. A test with a table runs once per row, and each run
// calls booksFor again, so rows do not depend on one another.
class tst_MasterDataRecords : public QObject
{
    Q_OBJECT
private slots:
    void emptyTableThenTheFirstRecord_data() { editorRows(); }
    void emptyTableThenTheFirstRecord();
    void blankAndDuplicateTitles_data();
    void blankAndDuplicateTitles();
    void lineBreaks_data();
    void lineBreaks();
    void deleteShowsTheNeighbour_data() { editorRows(); }
    void deleteShowsTheNeighbour();
    void cancelShowsTheNewest_data() { editorRows(); }
    void cancelShowsTheNewest();
    void usedRowsStay_data();
    void usedRowsStay();
    void aGroupThatCategoriesUseStays();
    void codesFollowTheHighest_data();
    void codesFollowTheHighest();
    void groupCodeTakenByAnotherGroup();
    void unitScale();
    void panelAreasMayRepeatTitles();
    void sectorsListActiveRowsOfTheChosenArea();
    void parentFiltersTheList();
    void editorsThatNeedAParentTable_data();
    void editorsThatNeedAParentTable();
    void aParentMustBeChosen();
    void updateOfARowDeletedElsewhere();
    void panelInvoicesKeepTheirAreas_data();
    void panelInvoicesKeepTheirAreas();
};

// Takes an editor from an empty table through its first save and first edit. The status goes from
// 0/0 to 1/1 and stays there after the edit, since an update must not add a row.
void tst_MasterDataRecords::emptyTableThenTheFirstRecord()
{
    QFETCH(QString, window);
    Books b = booksFor(window);
    MasterDataRecords r = openEditor(window, b.parents);
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 0/0"));
    QVERIFY(!r.hasRecord());
    // With no record to show, beginEdit answers false instead of entering edit mode.
    QVERIFY(!r.beginEdit());

    r.beginNew();
    QCOMPARE(r.mode(), EditorMode::New);
    // The unsaved record is already counted: no stored rows plus this one gives 1/1.
    QCOMPARE(r.newRecordStatus(), QStringLiteral("New Record:1/1"));
    // Not every editor has a code box. Where there is one, numbering starts at 1 on an empty
    // table.
    if (hasBox(r.variant(), "txt_Code")) QCOMPARE(r.nextCode(), 1);
    // Surrounding blanks go; apostrophes, also after a blank, stay as typed.
    std::optional<Refusal> refused;
    // An apostrophe pasted into SQL text would end the string early and make the statement fail,
    // so the save must carry the text through unharmed. An empty result from insert or update
    // means the entry was saved; a Refusal means nothing was written. The rest of the cases rely
    // on this convention.
    RB_VERIFY_NO_THROW(refused = r.insert(entry(r, QStringLiteral("  Men's 'Wear  "), QStringLiteral(" O 'Neil's "))));
    QVERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
    QCOMPARE(r.mode(), EditorMode::Browse);
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/1"));
    QCOMPARE(r.shownEntry().text(r.variant().titleControl), QStringLiteral("Men's 'Wear"));
    QCOMPARE(r.shownEntry().text("txt_Remarks"), QStringLiteral("O 'Neil's"));
    QCOMPARE(storedTitle(*b.db, r), QStringLiteral("Men's 'Wear"));
    if (hasBox(r.variant(), "txt_Code")) QCOMPARE(r.shownEntry().text("txt_Code"), QStringLiteral("1"));

    // An edit keeps the apostrophes too.
    QVERIFY(r.beginEdit());
    // The shown entry is taken as a value, changed and handed to update. The other boxes keep the
    // contents they were loaded with.
    MasterDataEntry e = r.shownEntry();
    e.set(r.variant().titleControl, QStringLiteral("Ladies' Wear"));
    RB_VERIFY_NO_THROW(refused = r.update(e));
    QVERIFY(!refused);
    QCOMPARE(storedTitle(*b.db, r), QStringLiteral("Ladies' Wear"));
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/1"));
}

// The texts are compared character by character, including the blanks around them and their
// spelling, so tidying a string here without the same change in the editor makes the row fail.
void tst_MasterDataRecords::blankAndDuplicateTitles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("blankCaption");
    QTest::addColumn<QString>("duplicate");
    QTest::addColumn<QString>("duplicateCaption");
    const QString save = QStringLiteral("Save Validation");
    const QString repetition = QStringLiteral("Repetation Discouraged");
    const QString programTitle = MessageService::appTitle();
    QTest::newRow("frm_RegionInfo") << "frm_RegionInfo" << " Please Enter The Region Title " << save
                                    << "Region Title Already Exists" << repetition;
    QTest::newRow("frm_AreaInfo") << "frm_AreaInfo" << " Please Enter The Area Title " << save
                                  << "Area Name or Title Already Exists" << repetition;
    QTest::newRow("frm_SectorInfo") << "frm_SectorInfo" << " Please Enter The Sector Title " << save
                                    << "Sector Name or Title Already Exists" << repetition;
    // The business unit editor refuses with an empty caption in both situations, unlike the other
    // editors in this table.
    QTest::newRow("frm_BusinessUnitInfo") << "frm_BusinessUnitInfo" << " Please Enter The Business Unit Title " << QString()
                                          << "Business Unit Title Already Exists" << QString();
    QTest::newRow("frm_StoreInfo") << "frm_StoreInfo" << " Please Enter The Store Title " << save
                                   << "Store Name or Title Already Exists" << repetition;
    QTest::newRow("frm_UnitCategories") << "frm_UnitCategories" << " Please Enter The Unit Category Title " << save
                                        << "Unit Category Title Already Exists" << repetition;
    QTest::newRow("frm_UnitsInformation") << "frm_UnitsInformation" << " Please Enter The Unit Title " << save
                                          << "Unit Title Already Exists" << repetition;
    QTest::newRow("frm_GroupInfo") << "frm_GroupInfo" << " Please Enter The Group Title " << save
                                   << "Group Name or Title Already Exists" << repetition;
    QTest::newRow("frm_CategoryInfo") << "frm_CategoryInfo" << " Please Enter The Category Title " << save
                                      << "Category Name or Title Already Exists" << repetition;
}

// Follows one table through a blank title, repeated titles on insert and repeated titles on
// update. After a refusal it checks that the mode is unchanged, because the user must be able to
// correct the entry and save again.
void tst_MasterDataRecords::blankAndDuplicateTitles()
{
    QFETCH(QString, window);
    QFETCH(QString, blank);
    QFETCH(QString, blankCaption);
    QFETCH(QString, duplicate);
    QFETCH(QString, duplicateCaption);
    Books b = booksFor(window);
    MasterDataRecords r = openEditor(window, b.parents);
    const QString table = r.variant().table;

    r.beginNew();
    // Three blanks are trimmed to nothing, so this counts as a missing title and not as a title
    // made of blanks.
    std::optional<Refusal> refused = r.insert(entry(r, QStringLiteral("   ")));
    QVERIFY(refused);
    QCOMPARE(refused->text, blank);
    QCOMPARE(refused->caption, blankCaption);
    QCOMPARE(refused->focus, r.variant().titleControl);
    QCOMPARE(r.mode(), EditorMode::New);
    QCOMPARE(rowCount(*b.db, table), 0);

    QVERIFY(!r.insert(entry(r, QStringLiteral("Tea"))));
    // Kept because later inserts move the shown record, and the edit below has to find this row
    // again.
    const qint64 tea = r.state().CurrentKey;
    // The title as it would be stored is compared, in any letter case.
    for (const QString &again : {QStringLiteral(" Tea "), QStringLiteral("TEA"), QStringLiteral("  tea")}) {
        r.beginNew();
        refused = r.insert(entry(r, again));
        QVERIFY2(refused, qPrintable(again));
        QCOMPARE(refused->text, duplicate);
        QCOMPARE(refused->caption, duplicateCaption);
        QCOMPARE(r.mode(), EditorMode::New);
        // Leaves the refused entry, so that the next round starts from browsing.
        r.cancel();
    }
    QCOMPARE(rowCount(*b.db, table), 1);

    // An edited row keeps its own title; it may not take another's.
    QVERIFY(!r.insert(entry(r, QStringLiteral("Coffee"))));
    // The insert of Coffee left that record on show, so the case goes back to Tea by its key
    // before editing.
    r.navigate(tea);
    QVERIFY(r.beginEdit());
    MasterDataEntry e = r.shownEntry();
    // Trimmed and folded, this equals the row's own title Tea. The comparison must leave out the
    // row being edited, or no record could be saved without renaming it. The new letter case is
    // still stored, so Tea becomes tea.
    e.set(r.variant().titleControl, QStringLiteral(" tea "));
    QVERIFY(!r.update(e));
    QCOMPARE(storedTitle(*b.db, r), QStringLiteral("tea"));
    QVERIFY(r.beginEdit());
    // The same entry is used again with another title: "COFFEE " becomes coffee when trimmed and
    // folded, which belongs to the other row. The update is refused, the edit stays open and the
    // stored title is still tea.
    e.set(r.variant().titleControl, QStringLiteral("COFFEE "));
    refused = r.update(e);
    QVERIFY(refused);
    QCOMPARE(refused->text, duplicate);
    QCOMPARE(r.mode(), EditorMode::Edit);
    QCOMPARE(storedTitle(*b.db, r), QStringLiteral("tea"));

    // Letter case is folded for every alphabet, on SQLite as on PostgreSQL.
    r.cancel();
    r.beginNew();
    QVERIFY(!r.insert(entry(r, QString::fromUtf8("ÇAY"))));
    r.beginNew();
    // SQLite's built-in lower() folds ASCII letters only: ÇAY would become Çay, which does not
    // equal çay, and the repeat would slip through. A comparison left to that function would fail
    // here while passing for the plain Latin titles above.
    refused = r.insert(entry(r, QString::fromUtf8("çay")));
    QVERIFY(refused);
    QCOMPARE(refused->text, duplicate);
}

// The region editor keeps a line break as typed. The others drop both of its characters and put no
// blank in their place, so the two words run together.
void tst_MasterDataRecords::lineBreaks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("stored");
    for (const MasterDataVariant &v : MasterDataVariants::all())
        QTest::newRow(qPrintable(v.windowName))
            << v.windowName << (v.windowName == "frm_RegionInfo" ? QStringLiteral("North\r\nZone") : QStringLiteral("NorthZone"));
}

// Saves a title and a remark that both contain a line break, and checks that the editor applies
// the same rule to the two boxes.
void tst_MasterDataRecords::lineBreaks()
{
    QFETCH(QString, window);
    QFETCH(QString, stored);
    Books b = booksFor(window);
    MasterDataRecords r = openEditor(window, b.parents);
    r.beginNew();
    // A title pasted across two lines.
    QVERIFY(!r.insert(entry(r, QStringLiteral("North\r\nZone"), QStringLiteral("first\r\nsecond"))));
    QCOMPARE(storedTitle(*b.db, r), stored);
    QCOMPARE(r.shownEntry().text("txt_Remarks"), window == "frm_RegionInfo" ? QStringLiteral("first\r\nsecond") : "firstsecond");
}

// Deletes three records one by one and checks which record is shown next. The keys are collected
// at each insert, because the position in the status line shifts as rows go.
void tst_MasterDataRecords::deleteShowsTheNeighbour()
{
    QFETCH(QString, window);
    Books b = booksFor(window);
    MasterDataRecords r = openEditor(window, b.parents);
    QList<qint64> keys;
    for (const char *title : {"First", "Second", "Third"}) {
        r.beginNew();
        QVERIFY(!r.insert(entry(r, QLatin1String(title))));
        keys << r.state().CurrentKey;
    }
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 3/3"));

    // The smallest key: the next record is shown.
    r.navigate(keys.at(0));
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/3"));
    RB_VERIFY_NO_THROW(r.removeShown());
    // With the first row gone the second takes over as the lowest key, hence position 1 of the
    // remaining 2.
    QCOMPARE(r.state().CurrentKey, keys.at(1));
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/2"));
    // Any other: the previous one.
    r.navigate(keys.at(2));
    r.removeShown();
    // The third row had the second before it, which is now the only one left.
    QCOMPARE(r.state().CurrentKey, keys.at(1));
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/1"));
    // The only one: nothing is left to show.
    r.removeShown();
    QVERIFY(!r.hasRecord());
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 0/0"));
    QCOMPARE(rowCount(*b.db, r.variant().table), 0);
}

// Cancelling an edit does not return to the record that was being edited but moves to the one with
// the highest key.
void tst_MasterDataRecords::cancelShowsTheNewest()
{
    QFETCH(QString, window);
    Books b = booksFor(window);
    MasterDataRecords r = openEditor(window, b.parents);
    for (const char *title : {"Older", "Newer", "Newest"}) {
        r.beginNew();
        QVERIFY(!r.insert(entry(r, QLatin1String(title))));
    }
    const qint64 newest = r.state().CurrentKey;
    // Moves away from the newest record first. If it were still shown, a cancel that stayed where
    // it was would pass as well.
    r.navigate(NavigationMode::First);
    QVERIFY(r.state().CurrentKey != newest);
    QVERIFY(r.beginEdit());
    r.cancel();
    QCOMPARE(r.mode(), EditorMode::Browse);
    QCOMPARE(r.state().CurrentKey, newest);
    QCOMPARE(r.shownEntry().text(r.variant().titleControl), QStringLiteral("Newest"));
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 3/3"));
}

// One row per editor with the message for a record in use. The usage text is compared only where
// the relationship text is empty. The texts must match exactly, double blanks and spelling
// included.
void tst_MasterDataRecords::usedRowsStay_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("usage");
    // What the generic guard says first, for the editors that ask it first; empty for the others.
    QTest::addColumn<QString>("relationship");
    QTest::newRow("frm_RegionInfo") << "frm_RegionInfo" << "This Region is Used in Area Information..."
                                    << "This Region is Used in Area Information...";
    QTest::newRow("frm_AreaInfo") << "frm_AreaInfo" << "This Area is Used in Sector Information..." << QString();
    QTest::newRow("frm_SectorInfo") << "frm_SectorInfo" << "This Sector is Used in Parties Information..." << QString();
    QTest::newRow("frm_BusinessUnitInfo") << "frm_BusinessUnitInfo"
                                          << "This Business Unit is Used in Stores Infromation..." << QString();
    QTest::newRow("frm_StoreInfo") << "frm_StoreInfo" << "This Store is Used in System Vouchers..." << QString();
    QTest::newRow("frm_UnitCategories") << "frm_UnitCategories"
                                        << "This Unit Category Title  is Used in Unit Information..."
                                        << "This Unit Category Title  is Used in Unit Information...";
    QTest::newRow("frm_UnitsInformation") << "frm_UnitsInformation" << "This Unit is Used in Products Information..."
                                          << "This Unit is Used in Products Information...";
    QTest::newRow("frm_GroupInfo") << "frm_GroupInfo" << "This Group is Used in Products Information..."
                                   << "This Group is Used in Products Information...";
    QTest::newRow("frm_CategoryInfo") << "frm_CategoryInfo" << "This Category is Used in Products Information..."
                                      << "This Category is Used in Products Information...";
}

// Creates a record, refers to it from another table and tries to delete it. The refusal is asked
// for twice, first by deleteRefusal and then by removeShown.
void tst_MasterDataRecords::usedRowsStay()
{
    QFETCH(QString, window);
    QFETCH(QString, usage);
    QFETCH(QString, relationship);
    Books b = booksFor(window);
    MasterDataRecords r = openEditor(window, b.parents);
    r.beginNew();
    QVERIFY(!r.insert(entry(r, QStringLiteral("In Use"))));
    const qint64 key = r.state().CurrentKey;
    // An unused record gives no refusal. Without this check, an editor that refused every delete
    // would pass the steps below.
    QVERIFY(!r.deleteRefusal());

    // The editors that ask the books' references first refuse with that
    // service's lines; the others with their own words.
    referTo(*b.db, window, key);
    const std::optional<Refusal> refused = r.deleteRefusal();
    QVERIFY(refused);
    if (!relationship.isEmpty()) {
        // The generic guard's text begins with a line break even when it names a single use, and
        // it comes without a caption.
        QCOMPARE(refused->text, QStringLiteral("\r\n") + relationship);
        QCOMPARE(refused->caption, QString());
    } else {
        QCOMPARE(refused->text, usage);
        QCOMPARE(refused->caption, QStringLiteral("Delete Confirmation"));
    }
    QCOMPARE(refused->icon, Refusal::Icon::Critical);
    // The delete itself asks again, inside its transaction, and keeps the row.
    std::optional<Refusal> again;
    // A reference may appear between the question and the delete, so removeShown has to check for
    // itself. It must report the use as a refusal, with the same text, and not let a database
    // error escape.
    RB_VERIFY_NO_THROW(again = r.removeShown());
    QVERIFY(again);
    QCOMPARE(again->text, refused->text);
    QVERIFY(r.hasRecord());
    QCOMPARE(rowCount(*b.db, r.variant().table), 1);

    // With the references taken away the same record may be deleted again, which shows that they
    // were the cause of the refusal.
    releaseReferences(*b.db, window);
    QVERIFY(!r.deleteRefusal());
}

// Covers a use that only the generic guard knows about. The category row is written directly, so
// the group is referred to although no product exists.
void tst_MasterDataRecords::aGroupThatCategoriesUseStays()
{
    Books b = booksFor("frm_GroupInfo");
    MasterDataRecords r = openEditor("frm_GroupInfo", {});
    r.beginNew();
    QVERIFY(!r.insert(entry(r, QStringLiteral("TABLETS"))));
    const qint64 group = r.state().CurrentKey;
    b.db->exec("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (1, 'PAIN', ?, 0)",
               {group});
    // No product names the group, so its own check would let it go; the
    // books' list of references names the categories, and that keeps it.
    const std::optional<Refusal> refused = r.deleteRefusal();
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("\r\nThis Group is Used in Category Information..."));
    // Here a returned refusal is the expected outcome, and the row count confirms that the group
    // is still stored.
    QVERIFY(r.removeShown());
    QCOMPARE(rowCount(*b.db, "gen_GroupInfo"), 1);
}

void tst_MasterDataRecords::codesFollowTheHighest_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("groups") << "frm_GroupInfo";
    QTest::newRow("categories") << "frm_CategoryInfo";
}

// Checks that a new code is the highest stored code plus one, both when the entry is opened and
// again when it is saved. Groups and categories go through the same steps with their own tables.
void tst_MasterDataRecords::codesFollowTheHighest()
{
    QFETCH(QString, window);
    Books b = booksFor(window);
    const bool groups = window == "frm_GroupInfo";
    // Codes 1, 2 and 7; one row discontinued and, for categories, each in another group.
    for (int code : {1, 2, 7}) {
        if (groups) {
            b.db->exec("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (?, ?, ?)",
                       {code, QStringLiteral("G%1").arg(code), code == 7 ? 1 : 0});
        } else {
            // Each category gets a group of its own, with group codes 11, 12 and 17. None of them
            // is the parent the editor is opened with, so the numbering has to look beyond the
            // chosen group.
            const qint64 group = b.db->insertReturning(
                "INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (?, ?, 0)",
                {10 + code, QStringLiteral("OTHER %1").arg(code)}, "GroupID");
            b.db->exec("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (?, ?, ?, ?)",
                       {code, QStringLiteral("C%1").arg(code), group, code == 7 ? 1 : 0});
        }
    }
    MasterDataRecords r = openEditor(window, b.parents);
    r.beginNew();
    // The highest code is 7, so the next is 8. That row is discontinued, and for categories it
    // belongs to another group; a search limited to active rows or to the chosen group would give
    // a lower number and later a repeated code.
    QCOMPARE(r.nextCode(), 8);
    MasterDataEntry e = entry(r, QStringLiteral("New One"));
    QCOMPARE(e.text("txt_Code"), QStringLiteral("8"));

    // Another workstation saves code 8 while this entry is open: the save
    // takes the code again and stores 9.
    if (groups)
        b.db->exec("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (8, 'ELSEWHERE', 0)");
    else
        b.db->exec("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (8, 'ELSEWHERE', ?, 0)",
                   {b.parents.value(0)});
    // The entry still says 8, which has just been taken. The highest stored code is now 8, so the
    // row is saved with 9 without asking the user anything.
    QVERIFY(!r.insert(e));
    QCOMPARE(r.shownEntry().text("txt_Code"), QStringLiteral("9"));
    const QString codeColumn = r.variant().field("txt_Code")->column;
    // Asks the table as well as the shown entry. The column comes from the variant because the two
    // editors name their code columns differently.
    QCOMPARE(b.db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 9").arg(r.variant().table, codeColumn))
                 .toLongLong(),
             1);

    // An edit keeps the code.
    QVERIFY(r.beginEdit());
    MasterDataEntry edited = r.shownEntry();
    edited.set(r.variant().titleControl, QStringLiteral("Renamed"));
    QVERIFY(!r.update(edited));
    QCOMPARE(r.shownEntry().text("txt_Code"), QStringLiteral("9"));

    // The highest code deleted is given again; a gap lower down is not filled.
    r.removeShown();
    // Codes 1, 2, 7 and 8 remain, so the next one is 9 again and not 3.
    QCOMPARE(r.nextCode(), 9);
}

// Shows that an update checks the code as well as the title. The rows are written directly because
// the editor's own insert numbers each new group and could not produce two groups with code 4 or
// one with no code.
void tst_MasterDataRecords::groupCodeTakenByAnotherGroup()
{
    Books b = booksFor("frm_GroupInfo");
    b.db->exec("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (4, 'SYRUPS', 0)");
    b.db->exec("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (4, 'TABLETS', 0)");
    b.db->exec("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (NULL, 'DROPS', 0)");
    MasterDataRecords r = openEditor("frm_GroupInfo", {});
    // The lowest key is SYRUPS. It is saved without any change and still refused, since TABLETS
    // holds the same code 4.
    r.navigate(NavigationMode::First);
    QVERIFY(r.beginEdit());
    std::optional<Refusal> refused = r.update(r.shownEntry());
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("Group Code Already Exists"));
    QCOMPARE(refused->caption, QStringLiteral("Repetation Discouraged"));
    // A group without a code cannot be updated here.
    r.cancel();
    // The cancel moved to the newest record, which is the group without a code. Its NULL code
    // appears as empty text and not as 0.
    QCOMPARE(r.shownEntry().text(r.variant().titleControl), QStringLiteral("DROPS"));
    QCOMPARE(r.shownEntry().text("txt_Code"), QString());
    QVERIFY(r.beginEdit());
    refused = r.update(r.shownEntry());
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral(" Please Enter The Group Code "));
    QCOMPARE(refused->caption, QStringLiteral("Save Validation"));
}

// A scale is stored as a number but typed as text, so the case checks what comes back on screen:
// 24 must not return as 24.0, for example.
void tst_MasterDataRecords::unitScale()
{
    Books b = booksFor("frm_UnitsInformation");
    MasterDataRecords r = openEditor("frm_UnitsInformation", b.parents);
    const struct { const char *title, *typed, *shown; } cases[] = {
        {"Loose", "0", "0"},      // stays storable: the pack windows cope with it
        {"Strip", "12.5", "12.5"},
        {"Box", "24", "24"},
    };
    for (const auto &c : cases) {
        r.beginNew();
        MasterDataEntry e = entry(r, QLatin1String(c.title));
        e.set("txt_Scale", QLatin1String(c.typed));
        QVERIFY(!r.insert(e));
        QCOMPARE(r.shownEntry().text("txt_Scale"), QLatin1String(c.shown));
    }
    r.beginNew();
    MasterDataEntry e = entry(r, QStringLiteral("Dozen"));
    // An empty scale is not read as zero. Zero itself is accepted above, but blanks are refused
    // and the focus goes to the scale box.
    e.set("txt_Scale", QStringLiteral("  "));
    const std::optional<Refusal> refused = r.insert(e);
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral(" Please Enter The Valid Scale No. "));
    QCOMPARE(refused->focus, QStringLiteral("txt_Scale"));

    // The number is read from the front of the text and ends at the first character that cannot
    // belong to it. Blanks before it are skipped, a bare decimal point gets a leading zero, and
    // text without a number gives 0.
    QCOMPARE(MasterDataRecords::leadingNumber("12.5kg"), QStringLiteral("12.5"));
    QCOMPARE(MasterDataRecords::leadingNumber(" .5"), QStringLiteral("0.5"));
    QCOMPARE(MasterDataRecords::leadingNumber("kg"), QStringLiteral("0"));
}

// Whether a title is taken depends on the type of the area that already has it. Panel areas do not
// reserve their titles, while an ordinary area reserves its title against both types.
void tst_MasterDataRecords::panelAreasMayRepeatTitles()
{
    Books b = booksFor("frm_AreaInfo");
    const qint64 south = b.db->insertReturning(
        "INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('SOUTH', 0, 0)", {}, "RegionID");
    MasterDataRecords north = openEditor("frm_AreaInfo", b.parents);
    MasterDataEntry panel = entry(north, QStringLiteral("Saddar"));
    // Type 1 makes this a panel area; ordinary areas have type 0.
    panel.set("Cbo_Type", 1);
    north.beginNew();
    QVERIFY(!north.insert(panel));
    north.beginNew();
    QVERIFY(!north.insert(panel));   // panel titles are never compared
    MasterDataEntry ordinary = entry(north, QStringLiteral("SADDAR"));
    north.beginNew();
    // Two panel areas already have this title in another letter case, yet the ordinary area is
    // accepted, because panel rows are left out of the comparison.
    QVERIFY(!north.insert(ordinary));

    // Now an ordinary area holds the title: another, of either type, in any region, is refused.
    MasterDataRecords other = openEditor("frm_AreaInfo", {south});
    for (int type : {0, 1}) {
        MasterDataEntry e = entry(other, QStringLiteral("saddar "));
        // Both types are tried for the new area. The panel one is refused too, although it could
        // repeat a title held only by panel areas.
        e.set("Cbo_Type", type);
        other.beginNew();
        const std::optional<Refusal> refused = other.insert(e);
        QVERIFY(refused);
        QCOMPARE(refused->text, QStringLiteral("Area Name or Title Already Exists"));
    }
}

// The list shows active sectors only, whereas the title check looks at all of them. The two must
// not share one filter, or the title of a discontinued sector could be given out twice.
void tst_MasterDataRecords::sectorsListActiveRowsOfTheChosenArea()
{
    Books b = booksFor("frm_SectorInfo");
    MasterDataRecords r = openEditor("frm_SectorInfo", b.parents);
    r.beginNew();
    QVERIFY(!r.insert(entry(r, QStringLiteral("Block A"))));
    b.db->exec("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES ('Block B', ?, 1)", {b.parents.at(1)});
    // The second sector was written without the object knowing. Only a fresh load can show that it
    // is left out because it is discontinued and not because it was never read.
    r.load();
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/1"));
    QCOMPARE(r.gridRows().size(), 1);
    // A discontinued sector is not listed, but its title is still taken.
    r.beginNew();
    const std::optional<Refusal> refused = r.insert(entry(r, QStringLiteral("BLOCK B")));
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("Sector Name or Title Already Exists"));
}

// Changes the chosen business unit back and forth. The choice limits which stores are listed and
// is saved as the parent of a new store, but it does not limit the search for repeated names.
void tst_MasterDataRecords::parentFiltersTheList()
{
    Books b = booksFor("frm_StoreInfo");
    const qint64 city = b.parents.at(0).toLongLong();
    const qint64 cantt = b.db->insertReturning(
        "INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, Discontinue) VALUES ('CANTT BRANCH', 0)", {},
        "BusinessUnitID");
    MasterDataRecords r = openEditor("frm_StoreInfo", {city});
    for (const char *name : {"Main Store", "Cold Store"}) {
        r.beginNew();
        QVERIFY(!r.insert(entry(r, QLatin1String(name))));
    }
    r.setChoice(0, cantt);
    // The list is read again after the choice changes, so that the records and the count belong to
    // the newly chosen unit.
    r.load();
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 0/0"));
    QVERIFY(r.gridRows().isEmpty());
    // A store name is unique over every business unit.
    r.beginNew();
    const std::optional<Refusal> refused = r.insert(entry(r, QStringLiteral("cold store")));
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("Store Name or Title Already Exists"));
    r.cancel();
    r.beginNew();
    QVERIFY(!r.insert(entry(r, QStringLiteral("Cantt Store"))));
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 1/1"));
    // Reads the parent key from the table, since the list alone would not show which unit the
    // store was saved under.
    QCOMPARE(b.db->scalar("SELECT BusinessUnitID FROM gen_StoreInfo WHERE StoreName = 'Cantt Store'").toLongLong(), cantt);

    r.setChoice(0, city);
    r.load();
    QCOMPARE(r.statusText(), QStringLiteral("Record(s) : 2/2"));
    // Cold Store was added second and has the higher key, so after loading it is the one shown, at
    // 2/2.
    QCOMPARE(r.shownEntry().text(r.variant().titleControl), QStringLiteral("Cold Store"));
    // The grid lists by name while the status line counts by key.
    const QList<QStringList> rows = r.gridRows();
    QCOMPARE(rows.size(), 2);
    // By name Cold Store comes before Main Store, so the later record is in the first grid row. A
    // grid row number is therefore not a position in the status line. Column 1 holds the name and
    // column 3 the title of the business unit.
    QCOMPARE(rows.at(0).at(1), QStringLiteral("Cold Store"));
    QCOMPARE(rows.at(0).at(3), QStringLiteral("CITY BRANCH"));
}

void tst_MasterDataRecords::editorsThatNeedAParentTable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("message");
    QTest::newRow("areas") << "frm_AreaInfo" << "No Region is Defined. Please First Make At least One Region.";
    // Sectors need both a region and an area. With both tables empty the region is reported,
    // because an area cannot be made without one.
    QTest::newRow("sectors") << "frm_SectorInfo" << "No Region is Defined. Please First Make At least One Region.";
    QTest::newRow("stores") << "frm_StoreInfo"
                            << "No Business Unit is Defined. Please First Make At least one Business Unit.";
    QTest::newRow("units") << "frm_UnitsInformation"
                           << "No Unit Category is Defined. Please First Make At least One Unit Category.";
    QTest::newRow("categories") << "frm_CategoryInfo"
                                << "No Product Group is Defined. Please First Make At least One Product Group.";
}

// Starts with no parent rows, expects the refusal, then adds the parents and expects the editor to
// open.
void tst_MasterDataRecords::editorsThatNeedAParentTable()
{
    QFETCH(QString, window);
    QFETCH(QString, message);
    Books b = booksFor(QString());
    // The object is built directly and not through openEditor, as there are no parent keys to
    // choose yet.
    MasterDataRecords r(MasterDataVariants::byWindowName(window));
    std::optional<Refusal> missing = r.missingPrecondition();
    QVERIFY(missing);
    QCOMPARE(missing->text, message);
    QCOMPARE(missing->caption, QString());

    if (window == "frm_SectorInfo") {
        // Regions without areas.
        b.db->exec("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('NORTH', 0, 1)");
        // The region just added is discontinued and still satisfies the first check, so the
        // message moves on to the missing area.
        missing = r.missingPrecondition();
        QVERIFY(missing);
        QCOMPARE(missing->text, QStringLiteral("No Area is Defined. Please First Make At least One Area."));
    }
    // Discontinued parents count: the window opens.
    addParents(*b.db, window);
    for (const char *table : {"gen_RegionInfo", "gen_AreaInfo", "gen_BusinessUnitsInfo", "gen_UnitCategoriesInfo",
                                "gen_GroupInfo"})
        b.db->exec(QStringLiteral("UPDATE %1 SET Discontinue = 1").arg(QLatin1String(table)));
    QVERIFY(!r.missingPrecondition());
    // The precondition counts every parent row but the lookup offers active ones only. A window
    // can therefore open with nothing to choose in its first box.
    QVERIFY(r.lookupRows(0).isEmpty());
}

// Both parent boxes of a sector have to be filled before it is saved. The region is checked first,
// then the area, and no row is written in either case.
void tst_MasterDataRecords::aParentMustBeChosen()
{
    Books b = booksFor("frm_SectorInfo");
    // All regions discontinued: the region box is empty, the area box offers every active area.
    b.db->exec("UPDATE gen_RegionInfo SET Discontinue = 1");
    MasterDataRecords r(MasterDataVariants::sectors());
    QVERIFY(r.lookupRows(0).isEmpty());
    const QList<LookupRow> areas = r.lookupRows(1);
    // Without a chosen region the area list is not filtered, so the area is offered even though
    // its region is discontinued.
    QCOMPARE(areas.size(), 1);
    QCOMPARE(areas.first().title, QStringLiteral("CANTT"));
    r.setChoice(1, areas.first().key);
    r.load();
    r.beginNew();
    std::optional<Refusal> refused = r.insert(entry(r, QStringLiteral("Block A")));
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("Please Select a Valid Region"));
    QCOMPARE(refused->caption, QStringLiteral("Repetation Discouraged"));
    QCOMPARE(refused->focus, QStringLiteral("dbc_Region"));
    r.setChoice(0, b.parents.at(0));
    // Now the region is chosen and the area is cleared. The region counts as chosen through its
    // key although it is discontinued, so the check goes on to the area. The refused entry is
    // still open, which is why beginNew is not called again.
    r.setChoice(1, QVariant());
    refused = r.insert(entry(r, QStringLiteral("Block A")));
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("Please Select a Valid Area"));
    QCOMPARE(rowCount(*b.db, "gen_SectorInfo"), 0);
}

// In SQL an UPDATE that matches no row is not an error, so the loss would go unnoticed unless the
// editor looks for it. It has to come back as a refusal and not as a success or an exception.
void tst_MasterDataRecords::updateOfARowDeletedElsewhere()
{
    Books b = booksFor("frm_RegionInfo");
    MasterDataRecords r = openEditor("frm_RegionInfo", b.parents);
    r.beginNew();
    QVERIFY(!r.insert(entry(r, QStringLiteral("NORTH"))));
    QVERIFY(r.beginEdit());
    // Another workstation deletes the region while this one edits it.
    b.db->exec("DELETE FROM gen_RegionInfo");
    MasterDataEntry e = r.shownEntry();
    e.set(r.variant().titleControl, QStringLiteral("NORTH ZONE"));
    std::optional<Refusal> refused;
    RB_VERIFY_NO_THROW(refused = r.update(e));
    QVERIFY(refused);
    QCOMPARE(refused->text, MasterDataRecords::recordGoneText());
    // The entry stays open as typed; nothing comes back from nowhere.
    QCOMPARE(r.mode(), EditorMode::Edit);
    QCOMPARE(rowCount(*b.db, "gen_RegionInfo"), 0);
}

// Three columns of a sales row can each hold the key of a panel area. They are tested one at a
// time, and each has its own message.
void tst_MasterDataRecords::panelInvoicesKeepTheirAreas_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("designation") << "DesgID" << "This Designation is Used in Panel Invoices...";
    QTest::newRow("relation") << "RelatID" << "This Relation is Used in Panel Invoices...";
    QTest::newRow("station") << "StatID" << "This Station is Used in Panel Invoices...";
}

// Writes a panel invoice that refers to the area through the column under test, then checks that
// the area can neither be offered for deletion nor deleted.
void tst_MasterDataRecords::panelInvoicesKeepTheirAreas()
{
    QFETCH(QString, column);
    QFETCH(QString, message);
    Books b = booksFor("frm_AreaInfo");
    MasterDataRecords r = openEditor("frm_AreaInfo", b.parents);
    MasterDataEntry panel = entry(r, QStringLiteral("MAJOR"));
    panel.set("Cbo_Type", 1);
    r.beginNew();
    QVERIFY(!r.insert(panel));
    const qint64 key = r.state().CurrentKey;
    b.db->exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, %1) VALUES ('PANEL', 1, ?)").arg(column), {key});
    const std::optional<Refusal> refused = r.deleteRefusal();
    QVERIFY(refused);
    // These uses are reported in the generic guard's form, with the line break in front, although
    // the area editor names a use by sectors in its own words.
    QCOMPARE(refused->text, QStringLiteral("\r\n") + message);
    QVERIFY(r.removeShown());
    QCOMPARE(rowCount(*b.db, "gen_AreaInfo"), 1);
}

// Starts the tests with a QCoreApplication, so the run needs no display. The moc output has to be
// included after the class, because a class with Q_OBJECT that is defined in a .cpp is not covered
// by a header's moc output.
QTEST_GUILESS_MAIN(tst_MasterDataRecords)
#include "tst_MasterDataRecords.moc"
