#pragma once
// "Accounts Opening Balances": the opening balance of every detail account
// in the current session, typed into a grid of debits and credits, stored
// together by Update (only when they balance) and printed for the accounts
// whose opening is not zero.

#include "accounts/OpeningBalances.h"
#include "shell/GridCellEditor.h"
#include "shell/RightsGate.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class QPushButton;
class QStatusBar;
class QTableWidget;

class frm_AccountsOpening : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Browse, Edit };

    explicit frm_AccountsOpening(QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void FillCombo();
    // The grid's rows as typed.
    QList<OpeningBalances::Row> gridRows() const;
    QString statusText() const;

    QLabel *lbl_Caption = nullptr;
    QCheckBox *Chk_OrderBy = nullptr;
    QComboBox *dbc_Session = nullptr;
    QTableWidget *Grid = nullptr;
    GridCellEditor *txt_Grid = nullptr;
    QLineEdit *txt_NetDebit = nullptr;
    QLineEdit *txt_NetCredit = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;
    QStatusBar *stb_Message = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The grid's columns: the key hidden, the account, and its two sides.
    void SetGridLayout();
    void LoadRecords();
    void SetButtonsForMode(Mode mode);
    void SetEntryControls(Mode mode);
    void ShowSessionBalances();
    void FillGrid();
    void CalculateTotals();
    void EditRecord();
    void UpdateOpeningBalances();
    void PrintOpeningBalances();
    bool ShowCellEditor();
    void cellStored(int row, int column);
    void MoveToNextCell(int row, int column);
    void MoveToPreviousCell(int row, int column);
    void MoveCellUp(int row, int column);
    void MoveCellDown(int row, int column);
    void findAccount();
    void closeClicked();
    int chosenSession() const;
    bool hasRows() const;

    Mode m_mode = Mode::Browse;
    RightsGate m_rights;
    bool m_loaded = false;
    bool m_closing = false;
    // The cell the editor stands over.
    QLabel *m_status = nullptr;
};
