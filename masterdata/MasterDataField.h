#pragma once
// One input of a master-data editor, told as data: what kind of box it is,
// the column behind it, its control and label, its length and the rules its
// value follows on the way to the books. MasterDataVariant lists them top to
// bottom, which is also the order Tab and Enter walk.

#include "MasterDataEntry.h"
#include "shell/EntryField.h"
#include "shell/NumberRule.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

enum class FieldKind {
    Text,           // one line of text
    Notes,          // several lines of plain text
    UrduText,       // several lines typed through the Urdu keyboard, right to left
    Number,         // digits and one decimal point: a scale, a quantity (stored to 4 places)
    Money,          // an amount: digits, one decimal point, a sign where allowed
    Date,
    TickBox,
    Choice,         // a fixed list ("Hospital", "Panel"); the position chosen is stored
    DataList,       // rows of a query: a shown text and a bound key
    GeneratedCode,  // a code the books give: one above the highest, unless the variant proposes
};

// Whether the box can be typed in, by mode.
enum class FieldAccess {
    Entry,          // open in New and Edit, locked in Browse (the usual input)
    Never,          // never open: shown only, or given by the books
    Browse,         // open in Browse only: a filter of the list, locked under an entry
    Always,         // open in Browse as a filter and in New and Edit as an input
    NewOnly,        // open for a new record only: fixed once the record is saved
};

// Which saves write the column.
enum class FieldWrites { Always, OnInsert, Never };

// Carriage-return line-feed pairs (and lone line breaks) in a stored text.
enum class LineBreaks { Keep, Remove, RemoveOnInsert };

// The rows of a data-bound list.
struct FieldLookup
{
    // Key and shown text of the rows offered ("SELECT GroupID, GroupTitle FROM gen_GroupInfo WHERE Discontinue = 0").
    QString select;
    // Added with AND while the box named here has a choice, its key bound ("RegionID = ?").
    QString narrowedBy;
    QString narrowing;
    QString order;
    // Added to the condition of the editor's list while the box has a choice
    // ("gen_AreaInfo.RegionID = ?"): the box chooses what Browse walks.
    QString listCondition;
    // The list is loaded again also when the box is left without a choice.
    bool reloadsWithoutChoice = false;
    // Text typed that no row has is kept and stored as typed (a new brand);
    // the rows' keys are then their texts.
    bool takesTypedText = false;
    // Typed text chooses the row it names; leaving the box with text that
    // names no row empties it.
    bool matchesTypedText = false;
    QString notChosenText;
    // Filling the box chooses its first row (the staff group a new employee
    // starts with); otherwise it is filled with nothing chosen.
    bool firstChosen = false;
    // Rows of the program's own making, in place of the select (a unit shown
    // with its pack size, "BOX - 12", the size written as the books keep it).
    std::function<QList<LookupRow>()> rows;
};

struct MasterDataField
{
    FieldKind kind = FieldKind::Text;
    QString control;          // the system's name of the box; names the value in an entry
    QString column;           // the column behind it; empty: the box stores nothing
    QString label;            // the caption beside it ("Region Title :"); a tick box's own text
    QString labelName;        // the label's control name, where it has one
    int maxLength = 50;
    int lines = 0;            // Notes and Urdu boxes: lines high (0: 3, Urdu 2)
    int widthTwips = 0;       // 0: as wide as the frame
    // Stands on the row of the field before it, in the second pair of
    // columns (a wide form: "Mobile No :" beside "Ci&ty :"). A field with no
    // neighbour then spans the whole row.
    bool besidePrevious = false;
    bool visible = true;
    FieldAccess access = FieldAccess::Entry;
    FieldWrites writes = FieldWrites::Always;
    LineBreaks lineBreaks = LineBreaks::Remove;
    // Written on insert in place of what the box holds (a new session is current: 1).
    QVariant insertValue;

    QStringList entries;      // Choice
    FieldLookup lookup;       // DataList
    // What a Number or Money box holds (a quantity, a price, a salary); its
    // keys and its reading follow from it. A Text box given a role (a code
    // of digits) takes that role's keys, and its value stays the text typed.
    std::optional<NumberRole> role;
    // UrduText: the Latin keys type Urdu letters; false: keys as typed (Urdu
    // comes from the system's own keyboard layout), in the same Urdu box.
    bool mapsUrduKeys = true;
    bool emptyAllowed = false;  // Date: the box may hold no date (stored Null)
    QString displayFormat;    // Date: "dd-MMM-yyyy" unless given

    // Enter goes on to this control when it can take the focus (else to the
    // next in tab order); Enter in a several-line box never types a line break.
    QString enterTo;
    // Typing in this box copies its whole text into the one named here (the
    // second price follows the first until it is typed over).
    QString copiesTo;
    // Entering the box selects its text, so that typing replaces it.
    bool selectsAllOnFocus = true;
    // Text boxes: shown grey in the empty box as an example of what goes
    // there (the mobile prefix "03"); never a value, never stored.
    QString placeholder;

    // The value of a cleared entry (New, and before every record is shown):
    // a date the working date gives, a prefilled city. Empty: an empty box.
    std::function<QVariant()> cleared;
    // F1, or Enter with nothing chosen, opens a pick list; what it returns
    // becomes the box's value (nothing changes for an invalid answer).
    std::function<QVariant(QWidget *window)> pick;

    bool stores() const { return !column.isEmpty() && writes != FieldWrites::Never; }
    // The box as every entry screen describes its boxes: a tick, a fixed
    // choice and a data-bound list are the header's and the criteria's; the
    // editor's own kinds (notes, Urdu, money, dates, codes) read as text or number.
    EntryField entryField() const
    {
        EntryField e;
        e.control = control;
        e.caption = label;
        e.entries = entries;
        e.listQuery = lookup.select;
        switch (kind) {
        case FieldKind::Number:
        case FieldKind::Money: e.kind = EntryFieldKind::Number; break;
        case FieldKind::TickBox: e.kind = EntryFieldKind::Check; break;
        case FieldKind::Choice: e.kind = EntryFieldKind::Choice; break;
        case FieldKind::DataList: e.kind = EntryFieldKind::List; break;
        default: e.kind = EntryFieldKind::Text; break;
        }
        return e;
    }
    bool isParentBox() const
    {
        return kind == FieldKind::DataList
               && (access == FieldAccess::Browse || access == FieldAccess::Always || !lookup.listCondition.isEmpty());
    }
};
