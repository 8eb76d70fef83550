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
// between the tables is a MasterDataVariant; the books are reached only
// through MasterDataRecords.

#include "EditorMode.h"
#include "MasterDataRecords.h"
#include "MasterDataVariant.h"

#include <QWidget>
#include <functional>
#include <optional>

class EditorButtons;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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

    // The input at a place of the editor; nullptr where it has none.
    QWidget *input(EntrySlot slot) const;
    QLineEdit *titleBox() const { return m_title; }
    QPlainTextEdit *remarksBox() const { return m_remarks; }
    QComboBox *typeList() const { return m_type; }
    QLineEdit *scaleBox() const { return m_scale; }
    QLineEdit *codeBox() const { return m_code; }
    QCheckBox *discontinueBox() const { return m_discontinue; }
    QComboBox *parentBox(int index) const;
    // The text of the status line.
    QString statusText() const;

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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildInput(EntrySlot slot, QLabel **label);
    void wireKeyboard();

    // The editor's procedures, in the order the operator meets them.
    void FormatListGrid();
    void LoadRecords();
    void SetButtonsForMode(EditorMode mode);
    void SetEntryControls(int code);
    void ShowRecord();
    void FillGrid();
    void AddGridRow(const QStringList &texts);
    void NewRecord();
    void InsertRecord();
    void EditRecord();
    void UpdateRecord();
    void DeleteRecord();
    void CancelEntry();
    void afterSave(const std::optional<Refusal> &refused, bool selectLast);

    void newClicked();
    void closeClicked();
    void fillParent(int box, bool asChange);
    void parentChosen(int box);
    void reloadList();
    void gridRowChosen(int row);
    void selectLastRow();
    void closeWindow();

    MasterDataEntry entryFromInputs() const;
    void showRefusal(const Refusal &refusal);
    void focusInput(EntrySlot slot);
    bool guarded(const std::function<void()> &work);

    MasterDataRecords m_records;
    QLabel *m_status = nullptr;
    QList<QComboBox *> m_parents;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_title = nullptr;
    QComboBox *m_type = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
    QLineEdit *m_scale = nullptr;
    QCheckBox *m_discontinue = nullptr;
    bool m_loaded = false;
    bool m_activationQueued = false;
    bool m_filling = false;        // the window itself is filling a box or the grid
    bool m_rowChangeGuard = false;
};
