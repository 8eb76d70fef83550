#pragma once
// The list-and-detail window every master table is kept in: the record
// shown in the boxes on the left, the list on the right, the buttons under
// the boxes and the record's place in the status line.
//
//   Browse: boxes locked, list live       "&New" "&Edit" "&Delete" "&Close"
//   New:    boxes open, list locked       "&Save"                  "&Cancel"
//   Edit:   boxes open, list locked       "&Update"                "&Cancel"
//
// Enter moves on from box to box and presses a button; Esc presses Close
// (or Cancel); a window with an open entry refuses to close. What differs
// between the tables is a MasterDataVariant (MasterDataVariant.h tells how
// to declare one and which hooks there are); the books are reached only
// through MasterDataRecords. A window that needs more than its declaration
// derives from this class and overrides the virtuals below.

#include "masterdata/EditorMode.h"
#include "masterdata/MasterDataRecords.h"
#include "masterdata/MasterDataVariant.h"

#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

class DataBoundList;
class EditorButtons;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;

class MasterDataEditor : public QWidget
{
    Q_OBJECT
public:
    explicit MasterDataEditor(MasterDataVariant variant, QWidget *parent = nullptr);

    const MasterDataRecords &records() const { return m_records; }
    EditorMode editorMode() const { return m_records.mode(); }
    bool isLoaded() const { return m_loaded; }

    // The box of a field (or a button) by its control name; nullptr where there is none.
    QWidget *input(const QString &control) const;
    template <typename Box> Box *box(const QString &control) const { return qobject_cast<Box *>(input(control)); }
    // The box of the field that names a record.
    QWidget *titleInput() const { return input(m_records.variant().titleControl); }
    // The parent boxes, from the top.
    DataBoundList *parentBox(int index) const;
    // The text of the status line.
    QString statusText() const;

    // Shows the record with the key (a finder's choice), in Browse only.
    void showKey(qint64 key);
    // Chooses the row with the key in a parent box, in Browse only, as the
    // operator would: the boxes below it follow and the list reloads.
    void chooseParent(int box, const QVariant &key);
    // A move of the navigator (NavigationMode); at either end of the list
    // the window says so and the record stays.
    void navigateBy(qint64 mode);

    // What the boxes hold now, as the save would take it.
    MasterDataEntry entryFromInputs() const;

    // The first activation: checks what the window stands on and loads the
    // list. It runs by itself when the window is first shown.
    void activateFirstTime();

    QLabel *lbl_Caption = nullptr;
    QFrame *Frame1 = nullptr;
    EditorButtons *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QTableWidget *Grid = nullptr;
    QStatusBar *stb_Message = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *cmd_Close = nullptr;
    QPushButton *cmd_First = nullptr;
    QPushButton *cmd_Previous = nullptr;
    QPushButton *cmd_Next = nullptr;
    QPushButton *cmd_Last = nullptr;
    QPushButton *cmd_Search = nullptr;

protected:
    // Hooks for a window of its own: a box changed by the operator, a record
    // just shown (or cleared), a save that went through.
    virtual void fieldChanged(const QString &control) { Q_UNUSED(control); }
    virtual void recordShown() {}
    // New has cleared the boxes and put its offers in (a code, a bar-code number).
    virtual void newRecordOffered() {}
    virtual void entrySaved(EditorMode savedFrom) { Q_UNUSED(savedFrom); }
    // The Search button; every activation of the loaded window (a finder's
    // answer is read here).
    virtual void searchClicked() {}
    virtual void activated() {}
    // The boxes have just been opened for an entry or locked for Browse
    // (a box that opens only under a condition of the window's own).
    virtual void entryControlsSet(bool entry) { Q_UNUSED(entry); }
    // The grid of input rows, for a window that adds a box of its own.
    QGridLayout *inputLayout() const { return m_inputLayout; }
    // The heading's row, for a picture at the window's top right.
    QHBoxLayout *headingLayout() const { return m_headingRow; }
    // Puts a value into a box as the window's own doing: no change is
    // reported back (a proposal that follows the operator's choice).
    void setInput(const QString &control, const QVariant &value);

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildInput(const MasterDataField &field, QLabel **label);
    void wireKeyboard();

    // The editor's procedures, in the order the operator meets them.
    void FormatListGrid();
    void LoadRecords();
    void SetButtonsForMode(EditorMode mode);
    void SetEntryControls(int code);
    void ShowRecord();
    void FillGrid();
    void NewRecord();
    void InsertRecord();
    void EditRecord();
    void UpdateRecord();
    void DeleteRecord();
    void CancelEntry();
    void afterSave(const std::optional<Refusal> &refused, EditorMode savedFrom);
    // Runs the save, asks the save's question where it has one and saves again on Yes.
    void saveAsking(const std::function<std::optional<Refusal>(const MasterDataEntry &)> &save, EditorMode savedFrom);
    void focusEntry(const QString &control);
    bool rightsAllow(const QString &word);

    void newClicked();
    void closeClicked();
    void fillLookups();
    void fillParent(int box, bool asChange);
    void parentChosen(int box);
    void reloadList();
    void gridRowChosen(int row);
    void highlightShownRecord();
    void closeWindow();

    void applyEntry(const MasterDataEntry &entry);
    QVariant valueOf(const MasterDataField &field) const;
    void setValue(const MasterDataField &field, const QVariant &value);
    void userChanged(const QString &control);
    bool pick(const MasterDataField &field);
    void showRefusal(const Refusal &refusal);
    void focusInput(const QString &control);
    bool guarded(const std::function<void()> &work);

    MasterDataRecords m_records;
    QLabel *m_status = nullptr;
    QGridLayout *m_inputLayout = nullptr;
    QHBoxLayout *m_headingRow = nullptr;
    QMap<QString, QWidget *> m_inputs;
    QList<DataBoundList *> m_parents;
    bool m_loaded = false;
    bool m_filling = false;        // the window itself is filling a box or the grid
    bool m_rowChangeGuard = false;
};
