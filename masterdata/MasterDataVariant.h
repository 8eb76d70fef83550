#pragma once
// One master-data editor told as data. The engine (MasterDataRecords for the
// books, MasterDataEditor for the window) does the rest the same way for
// every table, so that regions, stores, product groups, sessions, parties and
// products all behave alike.
//
// How to declare an editor
// ------------------------
//   MasterDataVariant v;
//   v.windowName = "frm_RegionInfo";  v.caption = ...;  v.heading = ...;
//   v.table = "gen_RegionInfo";  v.keyColumn = "RegionID";
//   v.fields = {                       // top to bottom; also the Tab and Enter order
//       MasterDataFields::text("txt_Name", "RegionTitle", "Region Title :"),
//       MasterDataFields::choice("Cbo_Type", "Type", "Type :", {"Hospital", "Panel"}),
//       MasterDataFields::urdu("txt_Remarks", "Remarks", "Title In Urdu :", 100),
//       MasterDataFields::hiddenFlag("chk_discontinue"),
//   };
//   v.titleControl = "txt_Name";       // the input that names a record
//   v.listSelect = "SELECT RegionID, RegionTitle, ... FROM gen_RegionInfo";
//   v.grid = {{"id", 0, 1, "RegionID"}, {"Region Title", 3600, 1, "RegionTitle"}};
//   v.required = {{Rule::TextNotBlank, "txt_Name", " Please Enter The Region Title ", "Save Validation"}};
//   v.duplicates = {{"txt_Name", {}, "Region Title Already Exists"}};
//   v.deleteGuards = {DeleteGuard::relationships(),
//                     DeleteGuard::usedIn("SELECT 1 FROM gen_AreaInfo WHERE RegionID = ?", "...")};
//   class frm_RegionInfo : public MasterDataEditor { ... MasterDataEditor(regions(), parent) ... };
//
// Field kinds (MasterDataField.h): text, notes, Urdu text, number, money,
// date, tick box, fixed choice, data-bound list (parent boxes that filter the
// list are data-bound lists with FieldAccess::Browse or Always), generated code.
// MasterDataFields.h has a maker for each.
//
// Hooks, for what a declaration cannot say (all optional):
//   proposeCode    the code New proposes and a save stores
//   offerNew       what New offers beyond the cleared boxes (a product's short
//                  code and the bar-code number made of it)
//   saveNew, saveChanges, removeRow
//                  a table kept by logic of its own (a party with its ledger
//                  account, a session with its carry-forward): that logic's
//                  save and delete in place of the engine's statements; a
//                  save may answer with a question (Refusal::askedAs)
//   checkSave      a rule of the editor's own, inside the saving transaction
//   afterInsert    more rows in the same transaction (an opening-stock row,
//   afterUpdate    a party's ledger account, the closing of a session)
//   DeleteGuard::custom   a delete guard of the editor's own, in its place in the order
//   beforeDelete   rows that go with the record, in the deleting transaction
//   editGuard      a record that may not be edited (the cash party)
//   rightsText     the user's rights for New, Edit and Delete
//   navigatorButtons, searchButton   First/Previous/Next/Last and Search
//   MasterDataEditor's virtuals: fieldChanged, recordShown, newRecordOffered,
//   entrySaved, searchClicked, activated; input(control) for the widget of a field,
//   showKey(key) to show a record found elsewhere (a finder's choice).
// Every hook returns its refusal; none shows a message. The window shows it
// after the transaction has been rolled back.
//
// Texts in these declarations are the system's own captions and messages.

#include "MasterDataEntry.h"
#include "MasterDataField.h"
#include "shell/GridColumn.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DbConnection;

// A save is refused, in this order, while a required input is missing.
struct RequiredCheck
{
    enum class Rule { TextNotBlank, NumberAboveZero, Chosen };
    Rule rule = Rule::TextNotBlank;
    QString control;
    QString text;
    QString caption;
};

// No two rows may carry the same value: the value as it will be stored is
// compared (texts without regard to letter case) over the rows the scope admits.
struct DuplicateRule
{
    QString control;
    QString scope;        // extra condition on the compared rows ("Type = 0"); empty: all rows
    QString text;
    QString caption = QStringLiteral("Repetation Discouraged");
    bool onInsert = true;
    bool onUpdate = true;
};

// One step of the delete decision; the steps run in the order listed, inside
// the deleting transaction, and the first that refuses ends the delete.
struct DeleteGuard
{
    enum class Kind { Relationships, RowExists, Custom };
    Kind kind = Kind::RowExists;
    QString existsSql;    // RowExists: one '?' for the key
    QString text;
    std::function<std::optional<Refusal>(DbConnection &db, qint64 key, const MasterDataEntry &shown)> check;

    // The references the books list in TableRelationships.
    static DeleteGuard relationships() { return DeleteGuard{Kind::Relationships, {}, {}, {}}; }
    static DeleteGuard usedIn(const QString &existsSql, const QString &text)
    {
        return DeleteGuard{Kind::RowExists, existsSql, text, {}};
    }
    static DeleteGuard custom(std::function<std::optional<Refusal>(DbConnection &, qint64, const MasterDataEntry &)> f)
    {
        return DeleteGuard{Kind::Custom, {}, {}, std::move(f)};
    }
};

// What the logic of a table with a save of its own answers: the key of the
// row saved, or why not (a refusal, or a question for the operator).
struct SaveOutcome
{
    qint64 key = 0;
    std::optional<Refusal> refusal;
};

// A table that must hold a row before the window can be used.
struct Precondition
{
    QString table;
    QString text;
};

struct MasterDataVariant
{
    // The window.
    QString windowName;
    QString caption;
    QString heading;
    int clientWidthTwips = 0;
    int clientHeightTwips = 0;
    QList<Precondition> preconditions;
    // The background of the entry boxes (0xRRGGBB): the light green of the
    // master tables, the light yellow of the suppliers.
    unsigned entryColour = 0xC0FFC0;
    // The width of the frame of boxes; 0: the usual narrow frame. Fields
    // beside each other (MasterDataField::besidePrevious) want a wider one.
    int entryWidthTwips = 0;

    // The table and its identity key.
    QString table;
    QString keyColumn;

    // The inputs, top to bottom (and for Tab and Enter).
    QList<MasterDataField> fields;
    // The order Tab and Enter walk, where it is not the order of the rows (a
    // Discontinue box at the top right that is reached after the codes).
    // Empty: the fields' own order.
    QStringList tabOrder;
    // The input that names a record: New and Edit start there, and the
    // delete question names the record by it.
    QString titleControl;

    // The list the navigator walks: no ORDER BY, key under its plain name.
    QString listSelect;
    QString listCondition;      // always there when given ("0=0")
    // A condition of the navigator's list only: the grid lists the rows it
    // leaves out too (discontinued products are listed, not walked).
    QString walkCondition;
    // A key the list does not hold (a discontinued product picked in the grid
    // or in the finder) shows the newest record rather than empty boxes.
    bool unlistedKeyShowsNewest = false;
    // The grid's own query, ordered; empty: the list itself.
    QString gridSelect;
    QString gridOrder;
    int gridLimit = 0;          // at most this many grid rows (the newest 100 products); 0: all
    QList<GridColumn> grid;
    // Every reload of the grid scrolls its end into view.
    bool gridShowsEndAfterFill = false;
    // The record follows the grid's current row (arrow keys too), not clicks alone.
    bool gridFollowsRowChange = true;

    // Saves.
    QList<RequiredCheck> required;
    QList<DuplicateRule> duplicates;
    std::function<QString(const DbConnection &db, const MasterDataEntry &entry)> proposeCode;
    // Fills in what New offers once the boxes are cleared: the entry holds
    // what they kept (the brand and unit of the record shown before) and the
    // parent boxes' choices. Nothing is written.
    std::function<void(MasterDataEntry &entry)> offerNew;
    std::function<std::optional<Refusal>(DbConnection &db, const MasterDataEntry &entry, qint64 key)> checkSave;
    std::function<std::optional<Refusal>(DbConnection &db, qint64 newKey, const MasterDataEntry &entry)> afterInsert;
    std::function<std::optional<Refusal>(DbConnection &db, qint64 key, const MasterDataEntry &entry)> afterUpdate;
    // A table whose rows bring rows of other tables with them, saved by
    // logic of its own: these take the place of the engine's INSERT and
    // UPDATE (the required checks above still come first). Each opens and
    // commits its own transaction, so that what follows a commit (the
    // settings read again after a session is started) follows the real one.
    std::function<SaveOutcome(const MasterDataEntry &entry)> saveNew;
    std::function<std::optional<Refusal>(qint64 key, const MasterDataEntry &entry)> saveChanges;
    // New and Edit put the focus here, where the box can take it; else on
    // the title box (empty: the title box).
    QString newFocus;
    QString editFocus;

    // Deletes.
    bool deletes = true;        // false: the Delete button has no action
    QList<DeleteGuard> deleteGuards;
    bool deleteNeedsTitle = false;
    std::function<void(DbConnection &db, qint64 key)> beforeDelete;
    // The delete itself, by logic of its own, in place of the engine's
    // DELETE (and of beforeDelete), inside the deleting transaction after
    // the guards have passed again.
    std::function<std::optional<Refusal>(DbConnection &db, qint64 key)> removeRow;
    std::function<std::optional<Refusal>(qint64 key, const MasterDataEntry &shown)> editGuard;

    // Messages whose caption differs between the editors.
    QString noRecordCaption = QStringLiteral("Out of Bound");
    QString closeRefusalCaption = QStringLiteral("Save Validation");
    // Cancel fills the selection boxes again, as on opening.
    bool cancelReloadsLookups = false;
    // Cancel's question, where an editor asks it in words of its own.
    QString cancelQuestion = QStringLiteral("Do you want to Cancel Current Operation");
    QString cancelCaption = QStringLiteral("Cancel Confirmation");
    bool cancelAsksAsQuestion = false;   // the question icon, not the critical one
    // A cancelled entry shows again the record shown before it, not the newest.
    bool cancelShowsPrevious = false;
    // After a cancel the New button takes the focus, not the first filter box.
    bool cancelFocusesNew = false;
    // After a cancel this box takes the focus, where it can (the category box).
    QString cancelFocus;

    // Buttons beyond New, Edit, Delete and Close: the navigator's First,
    // Previous, Next and Last, and a Search button (MasterDataEditor::searchClicked).
    bool navigatorButtons = false;
    bool searchButton = false;
    // The user's rights text for the window, read when it is built; unset:
    // every user has every button. The buttons follow it, and New, Save,
    // Edit, Update and Delete ask it again when they run.
    std::function<QString()> rightsText;

    const MasterDataField *field(const QString &control) const
    {
        for (const MasterDataField &f : fields)
            if (f.control == control) return &f;
        return nullptr;
    }
    const MasterDataField *titleField() const { return field(titleControl); }
    // The controls of the data-bound lists that filter the list, top to bottom.
    QStringList parentControls() const
    {
        QStringList c;
        for (const MasterDataField &f : fields)
            if (f.isParentBox()) c << f.control;
        return c;
    }
};
