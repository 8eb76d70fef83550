#pragma once
// The records of one master table as its editor works on them, without a
// window: which rows the list holds, which one is shown, what a new or edited
// row must pass, and the save or delete itself, each in one transaction.
//
//   load            -> the newest record, "Record(s) : 3/3"
//   beginNew        -> "New Record:4/4", code 8 proposed after codes 1, 2, 7
//   insert(entry)   -> refused with the editor's message, or saved and shown
//   removeShown()   -> refused, or the record before it (after it, for the first one)
//
// The window shows the refusals and asks the questions; every rule that
// decides what reaches the books is here.

#include "EditorMode.h"
#include "MasterDataEntry.h"
#include "MasterDataVariant.h"

#include "shell/NavigationState.h"
#include "shell/RecordNavigator.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class MasterDataRecords
{
public:
    explicit MasterDataRecords(MasterDataVariant variant);

    const MasterDataVariant &variant() const { return m_variant; }
    EditorMode mode() const { return m_mode; }
    const NavigationState &state() const { return m_state; }

    // The first table the editor stands on that has no row at all.
    std::optional<Refusal> missingPrecondition() const;

    // Parent boxes (the data-bound lists that filter the list), by their
    // place from the top: the rows a box offers (narrowed by the choice of
    // the box it follows), and the choice each box holds.
    int parentCount() const { return int(m_parents.size()); }
    QString parentControl(int box) const { return m_parents.value(box); }
    QList<LookupRow> lookupRows(int box) const;
    void setChoice(int box, const QVariant &key);
    QVariant choice(int box) const;
    // The rows any data-bound list of the editor offers; the parent boxes'
    // choices narrow them where the field says so.
    QList<LookupRow> lookupRows(const MasterDataField &field) const;

    BoundStatement BuildListQuery() const;
    BoundStatement gridQuery() const;
    // The grid's rows as the texts of its columns, Null as empty text.
    QList<QStringList> gridRows() const;

    // Moves to the newest listed record, to a key, or as NavigateRecord's
    // modes; a stop at either end of the list comes back for the window to tell.
    NavigationResult navigate(qint64 mode);
    // Moves to a record picked in the grid or a finder; one the list does not
    // hold shows nothing, or the newest where the variant says so.
    void showKey(qint64 key);

    // "Record(s) : 3/7" for the third of seven listed records.
    QString statusText() const;
    QString newRecordStatus() const { return newRecordText(m_state.ListCount); }
    // The status line of a new entry: "New Record:8/8" after seven records.
    static QString newRecordText(qint64 listedCount);
    // The record shown, read into the editor's inputs (the parent choices only when none).
    MasterDataEntry shownEntry() const;
    // The title of the record shown, as the operator reads it.
    QString shownTitle() const;
    bool hasRecord() const { return m_state.hasRecord(); }
    // An empty entry: every input cleared (or at the value the field gives
    // a cleared entry), the parent boxes at their choices.
    MasterDataEntry clearedEntry() const;

    // The modes. beginEdit is false when no record is shown.
    void load();
    void beginNew();
    bool beginEdit();
    void cancel();
    // Why the record shown may not be edited at all (the editor's own guard).
    std::optional<Refusal> editRefusal() const;

    // The code a new row is given: one above the highest of the table, 1 for the first.
    qint64 nextCode() const;
    // The code New shows: the variant's own proposal, or nextCode.
    QString proposedCode(const MasterDataEntry &entry) const;

    std::optional<Refusal> ValidateRequiredFields(const MasterDataEntry &entry) const;
    std::optional<Refusal> ValidateNewRecord(const MasterDataEntry &entry) const;
    std::optional<Refusal> ValidateRecordUpdate(const MasterDataEntry &entry) const;

    // Saves the entry in one transaction, the checks made again inside it so
    // that another workstation saving the same title or taking the same code
    // at the same moment cannot slip in between; then shows the saved row in
    // Browse. A refusal changes nothing and leaves the mode as it was.
    std::optional<Refusal> insert(const MasterDataEntry &entry);
    // Also refused when another workstation has deleted the row meanwhile.
    std::optional<Refusal> update(const MasterDataEntry &entry);

    // Why the shown record cannot be deleted: the delete guards in their order.
    std::optional<Refusal> deleteRefusal() const;
    // Deletes the shown record, the guards asked again inside the deleting
    // transaction, and shows its neighbour: the one before it, the one after
    // it when it was the first, nothing when it was the only one.
    std::optional<Refusal> removeShown();

    // A text as it is stored: without surrounding blanks, and without
    // carriage-return line-feed pairs where the editor removes them.
    static QString stored(const QString &typed, bool removeLineBreaks);
    // The longest number at the start of a text ("12.5kg" reads 12.5), as a
    // quantity box reads it (NumberRole::Quantity: no sign); "0" when none.
    static QString leadingNumber(const QString &text);
    // A stored number as the operator typed it: 12.5, 0, 24.
    static QString numberText(const QVariant &value);
    // The text shown for a record that another workstation has deleted.
    static QString recordGoneText();

private:
    QStringList conditions(QVariantList *params) const;
    std::optional<Refusal> checkDuplicates(const MasterDataEntry &entry, qint64 exceptKey) const;
    std::optional<Refusal> deleteGuards(DbConnection &db, qint64 key, const MasterDataEntry &shown) const;
    QVariant storedValue(const MasterDataField &field, const MasterDataEntry &entry, bool inserting) const;
    // What a number box reads, under the role its field declares.
    Money numberOf(const QString &control, const MasterDataEntry &entry) const;
    QString seriesKey() const;

    MasterDataVariant m_variant;
    EditorMode m_mode = EditorMode::Browse;
    NavigationState m_state;
    QStringList m_parents;
    QVariantList m_choices;
};
