#pragma once
// " CHART OF ACCOUNTS": the account tree on the left, the account chosen in
// it on the right. A new account goes under the account chosen in the tree,
// which gives it its parent, its type and its nature and proposes its number:
//
//   100000 ASSESTS chosen (first level)  ->  a General account, 130000 if 120000 is the last
//   110000 CASH AND BANK chosen          ->  a Detail account, 110002 after 110001
//
// The buttons follow the user's rights for "mnuAccCOA", and each action asks
// them again when it runs. First-level accounts are never edited, the system
// accounts of parties and employees neither edited nor deleted here.

#include "accounts/AccountRules.h"
#include "masterdata/EditorMode.h"
#include "shell/NavigationState.h"
#include "shell/RightsGate.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class frm_HirearichalChartofAccounts : public QWidget
{
    Q_OBJECT
public:
    explicit frm_HirearichalChartofAccounts(QWidget *parent = nullptr);

    EditorMode editorMode() const { return m_mode; }
    bool isLoaded() const { return m_loaded; }
    QString statusText() const;
    // The account the boxes show; 0 when none.
    qint64 shownAccount() const { return m_nav.CurrentKey; }
    // The tree node of an account (nullptr when the tree has none).
    QTreeWidgetItem *nodeOf(qint64 accountNo) const;
    // The preview of the printed chart (a new viewer window each time).
    void PrintVoucherCOA();

    QTreeWidget *TV = nullptr;
    QLineEdit *txt_AccountNo = nullptr;
    QPlainTextEdit *txt_Title = nullptr;
    QPlainTextEdit *txt_Remarks = nullptr;
    QComboBox *Cbo_Type = nullptr;
    QComboBox *Cbo_Nature = nullptr;
    QComboBox *dbc_Parent = nullptr;
    QCheckBox *chk_Discontinoue = nullptr;
    QStatusBar *stb_Message = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *Cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadRecords();
    void BuildAccountTree();
    void markShownNode();
    void FillParentCombo();
    void navigate(qint64 mode);
    void ShowRecord();
    void SetButtonsForMode(EditorMode mode);
    void SetEntryControls(int code);
    void nodeClicked(QTreeWidgetItem *item);
    void NewAccount();
    bool ValidateRequiredFields();
    void InsertAccount();
    void EditRecord();
    void UpdateRecord();
    void DeleteAccount();
    void newClicked();
    void closeClicked();
    void printClicked();
    ChartAccount entryFromBoxes() const;
    void treeTakesKeys();
    void afterSave(qint64 showAccount);

    EditorMode m_mode = EditorMode::Browse;
    RightsGate m_rights;
    NavigationState m_nav;
    QString m_level;
    qint64 m_editedNo = 0;
    bool m_loaded = false;
    bool m_loadQueued = false;
    QLabel *m_status = nullptr;
};
