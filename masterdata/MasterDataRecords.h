#pragma once
// The records of one master table as its editor works on them, without a
// window: which rows the list holds, which one is shown, what a new or edited
// row must pass, and the save or delete itself, each in one transaction.
//
//   load            -> the newest record, "Record(s) : 3/3"
//   beginNew        -> "New Record:4/4", code 8 proposed after codes 1, 2, 7
//   insert(entry)   -> refused with the editor's message, or saved and shown
//   removeShown()   -> the record before it (after it, for the first one)
//
// The window shows the refusals and asks the questions; every rule that
// decides what reaches the books is here.

#include "EditorMode.h"
#include "MasterDataVariant.h"

#include "shell/NavigationState.h"
#include "shell/RecordNavigator.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What the operator has typed or chosen for one row.
struct MasterDataEntry
{
    QString title;
    QString remarks;
    int type = 0;
    bool discontinue = false;
    QString scale;
    QString code;
    QVariantList parents;   // the key chosen in each parent box; null when none
};

// Why a save or a delete cannot go on, in the words the operator reads.
struct Refusal
{
    enum class Icon { Information, Critical };
    QString text;
    QString caption;        // empty: the program's title
    Icon icon = Icon::Information;
    EntrySlot focus = EntrySlot::Title;
    bool moveFocus = true;
};

struct LookupRow
{
    QVariant key;
    QString title;
};

class MasterDataRecords
{
public:
    explicit MasterDataRecords(MasterDataVariant variant);

    const MasterDataVariant &variant() const { return m_variant; }
    EditorMode mode() const { return m_mode; }
    const NavigationState &state() const { return m_state; }

    // The first table the editor stands on that has no row at all.
    std::optional<Refusal> missingPrecondition() const;

    // Parent boxes: the rows a box offers (narrowed by the choice of the box
    // before it), and the choice each box holds.
    QList<LookupRow> lookupRows(int box) const;
    void setChoice(int box, const QVariant &key);
    QVariant choice(int box) const;

    BoundStatement listQuery() const;
    BoundStatement gridQuery() const;
    // The grid's rows as the texts of its columns, Null as empty text.
    QList<QStringList> gridRows() const;

    // Moves to the newest listed record, to a key, or as NavigateRecord's modes.
    void navigate(qint64 mode);

    // "Record(s) : 3/7" for the third of seven listed records.
    QString statusText() const;
    QString newRecordStatus() const { return newRecordText(m_state.ListCount); }
    // The status line of a new entry: "New Record:8/8" after seven records.
    static QString newRecordText(qint64 listedCount);
    // The record shown, read into the editor's inputs (empty when none).
    MasterDataEntry shownEntry() const;
    bool hasRecord() const { return m_state.hasRecord(); }

    // The modes. beginEdit is false when no record is shown.
    void load();
    void beginNew();
    bool beginEdit();
    void cancel();

    // The code a new row is given: one above the highest of the table, 1 for the first.
    qint64 nextCode() const;

    std::optional<Refusal> checkRequired(const MasterDataEntry &entry) const;
    std::optional<Refusal> checkNew(const MasterDataEntry &entry) const;
    std::optional<Refusal> checkUpdate(const MasterDataEntry &entry) const;

    // Saves the entry in one transaction, the checks made again inside it so
    // that another workstation saving the same title or taking the same code
    // at the same moment cannot slip in between; then shows the saved row in
    // Browse. A refusal changes nothing and leaves the mode as it was.
    std::optional<Refusal> insert(const MasterDataEntry &entry);
    std::optional<Refusal> update(const MasterDataEntry &entry);

    // The editor's own reason why the shown record cannot be deleted.
    std::optional<Refusal> usageRefusal() const;
    // Deletes the shown record and shows its neighbour: the one before it,
    // the one after it when it was the first, nothing when it was the only one.
    void removeShown();

    // A title or remark as it is stored: without surrounding blanks, and
    // without carriage-return line-feed pairs where the editor removes them.
    static QString stored(const QString &typed, bool removeLineBreaks);
    // The longest number at the start of a text ("12.5kg" reads 12.5); 0 when none.
    static QString leadingNumber(const QString &text);
    // A stored number as the operator typed it: 12.5, 0, 24.
    static QString numberText(const QVariant &value);

private:
    QStringList conditions(QVariantList *params) const;
    std::optional<Refusal> checkDuplicates(const MasterDataEntry &entry, qint64 exceptKey) const;
    QString seriesKey() const;

    MasterDataVariant m_variant;
    EditorMode m_mode = EditorMode::Browse;
    NavigationState m_state;
    QVariantList m_choices;
};
