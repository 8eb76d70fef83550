#pragma once
// One master-data editor told as data: which table it keeps, which boxes it
// shows, how its list is selected and ordered, what a save must pass and what
// keeps a row from being deleted. The editor engine (MasterDataRecords for
// the books, MasterDataEditor for the window) does the rest the same way for
// every table, so that regions, stores and product groups all behave alike:
//
//   regions:  title "Region Title :", type Hospital/Panel, Urdu title
//             list of every region; a title may be used once;
//             a region that an area names stays.
//
// Texts in these declarations are the system's own captions and messages.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The inputs of an editor, and the New button as a place the focus can go.
enum class EntrySlot {
    Parent0,       // the first parent selection box (region, business unit, group ...)
    Parent1,       // the second one (the sector's area)
    Code,          // a generated code, never typed
    Title,
    Type,          // Hospital / Panel
    Remarks,       // second title in Urdu, or a plain remark
    Scale,         // loose units in one pack
    Discontinue,
    NewButton,
};

// A labelled text box and the column behind it. No control name: the editor has none.
struct EntryBox
{
    QString column;
    QString control;
    QString label;
    QString labelName;
    int maxLength = 50;
    bool urdu = false;   // keys typed go through the Urdu keyboard

    bool present() const { return !control.isEmpty(); }
};

struct TypeList
{
    QString column;
    QString control;
    QString label;
    QString labelName;
    QStringList entries;

    bool present() const { return !control.isEmpty(); }
};

struct DiscontinueBox
{
    QString column = QStringLiteral("Discontinue");
    QString control;
    bool visible = false;
    bool editable = false;   // enabled with the other inputs in New and Edit
};

// A selection box over a parent table. In Browse it chooses which rows the
// list shows; in New and Edit it is locked and gives the entry its parent.
struct ParentBox
{
    QString control;
    QString label;
    QString labelName;
    // Key and title of the rows offered, the active ones only.
    QString lookupSelect;
    // Added with AND while the box before this one has a choice ("RegionID = ?").
    QString lookupByPrevious;
    QString lookupOrder;
    // The column of the edited row that takes the choice; empty when the box only filters.
    QString storedColumn;
    // Added to the list's condition while the box has a choice.
    QString listCondition;
    QString notChosenText;
    QString notChosenCaption;
    // The list is loaded again also when the box is left without a choice.
    bool reloadsWithoutChoice = false;
};

struct GridColumn
{
    QString caption;
    int twips = 0;        // 0 hides the column
    int alignment = 1;    // the grid's codes: 1 left, 4 centre
    QString source;       // column of the grid's query
};

// A save is refused, in this order, while a required input is missing.
struct RequiredCheck
{
    enum class Rule { TextNotBlank, NumberAboveZero, ParentChosen };
    Rule rule = Rule::TextNotBlank;
    EntrySlot slot = EntrySlot::Title;
    QString text;
    QString caption;
};

// No two rows may carry the same title: the title as it will be stored is
// compared without regard to letter case, over the rows the scope admits.
struct DuplicateRule
{
    QString scope;        // extra condition on the compared rows ("Type = 0"); empty: all rows
    QString text;
    QString caption = QStringLiteral("Repetation Discouraged");
};

// A row still named elsewhere is not deleted.
struct UsageCheck
{
    QString existsSql;    // one '?' for the key
    QString text;
};

enum class RelationshipGuard {
    None,
    BeforeUsage,          // the generic check first, then the editor's own
    AfterUsage,           // the editor's own first, then the generic check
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

    // The table and its identity key.
    QString table;
    QString keyColumn;

    // The inputs, and the order they stand in (top to bottom, and for Tab).
    QList<ParentBox> parents;
    EntryBox code;
    EntryBox title;
    TypeList type;
    EntryBox remarks;
    EntryBox scale;
    DiscontinueBox discontinue;
    QList<EntrySlot> order;
    // Titles and remarks lose their carriage-return line-feed pairs.
    bool removeLineBreaks = true;

    // The list the navigator walks: no ORDER BY, key under its plain name.
    QString listSelect;
    QString listCondition;      // always there when given ("0=0")
    // The grid's own query, ordered; empty: the list itself.
    QString gridSelect;
    QString gridOrder;
    QList<GridColumn> grid;
    // After an insert the grid's last row is selected and brought into view;
    // some editors do the same on opening or after an update. The record
    // shown stays the one the navigator chose.
    bool selectLastRowOnLoad = false;
    bool selectLastRowAfterUpdate = false;
    // Every reload of the grid scrolls its end into view.
    bool gridShowsEndAfterFill = false;
    // The record follows the grid's current row (arrow keys too), not clicks alone.
    bool gridFollowsRowChange = true;

    // Saves.
    QList<RequiredCheck> required;
    DuplicateRule duplicate;
    QString codeTakenText;      // an update may not take another row's code

    // Deletes.
    RelationshipGuard relationships = RelationshipGuard::None;
    QList<UsageCheck> usage;
    bool deleteNeedsTitle = false;

    // Messages whose caption differs between the editors.
    QString noRecordCaption = QStringLiteral("Out of Bound");
    QString closeRefusalCaption = QStringLiteral("Save Validation");

    // Enter goes from the first to the second when the second can take the focus.
    QList<QPair<EntrySlot, EntrySlot>> enterTargets;
    // Cancel fills the selection boxes again, as on opening.
    bool cancelReloadsLookups = false;

    bool has(EntrySlot slot) const { return order.contains(slot); }
};
