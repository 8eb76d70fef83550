#pragma once
// The one voucher window of the program. A VoucherKind tells it what differs
// between cash, bank and journal vouchers; the six windows of the menu are
// this window with their kind (frm_CashPaymentVoucher and its siblings).
//
// Modes: Browse (0) steps through the kind's vouchers of the current
// session; New (2) and Edit (1) unlock the header and the entry line, where
// Add puts a line into the grid and a double-click takes one back. New's
// button then saves ("&Save", "&Update"), Close cancels ("&Cancel"), Esc
// presses Close wherever the focus is, and Enter moves on as Tab would.
//
// The window holds no rule of its own: every check and every write is
// VoucherBook's, and a refusal is shown after its transaction has ended.

#include "vouchers/VoucherBook.h"
#include "vouchers/VoucherKind.h"

#include "shell/NavigationState.h"
#include "shell/RightsGate.h"

#include <QPointer>
#include <QWidget>

class AmountBox;
class DataBoundList;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class frm_SearchWindowAccounts;

class VoucherForm : public QWidget
{
    Q_OBJECT
public:
    explicit VoucherForm(const VoucherKind &kind, QWidget *parent = nullptr);
    ~VoucherForm() override;

    const VoucherKind &kind() const { return m_kind; }
    VoucherMode mode() const { return m_mode; }
    const NavigationState &navigator() const { return m_nav; }
    QString statusText() const;
    // The lines of the grid as they will be stored.
    QList<VoucherLine> gridLines() const;
    // The finder Search opened last (null once it has closed).
    frm_SearchWindowAccounts *openFinder() const;

    // The window's own steps, also run by its buttons.
    void FillCombo();
    void LoadVouchers();
    void ShowVoucher();
    void NewVoucher();
    void EditVoucher();
    void InsertVoucher();
    void UpdateVoucher();
    void DeleteVoucherRecord();
    void PrintVoucher();
    void AddEntry();
    void ClearEntryLine();
    void PullBackLine();
    // Shows the voucher with this key (a finder's choice).
    void showKey(qint64 voucherID);

    // Controls, by the names the system gives them.
    QLabel *lbl_Caption = nullptr;
    DataBoundList *dbc_Session = nullptr;
    DataBoundList *dbc_BusinessUnit = nullptr;
    DateBox *dtp_Date = nullptr;
    QLineEdit *txt_Code = nullptr;
    AmountBox *txt_VNo = nullptr;
    QPushButton *cmd_GO = nullptr;
    QLineEdit *txt_RemarksMaster = nullptr;
    DataBoundList *dbc_BankAccount = nullptr;     // bank windows
    AmountBox *txt_AccountNo = nullptr;
    DataBoundList *dbc_AccountTitle = nullptr;
    QLabel *lbl_Balance = nullptr;
    AmountBox *txt_Amount = nullptr;
    QComboBox *Cbo_DrorCr = nullptr;               // journals
    QLineEdit *txt_RemarksDetail = nullptr;
    QPushButton *cmd_AddEntry = nullptr;
    QPushButton *cmd_ClearEntry = nullptr;
    QTableWidget *Grid = nullptr;
    QLineEdit *txt_NetAmount = nullptr;
    QLineEdit *txt_NetCredit = nullptr;            // journals
    QPushButton *cmd_First = nullptr;
    QPushButton *cmd_Previous = nullptr;
    QPushButton *cmd_Next = nullptr;
    QPushButton *cmd_Last = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *cmd_Search = nullptr;
    QPushButton *cmd_Print = nullptr;
    QCheckBox *chk_AutoPrint = nullptr;
    QComboBox *cbo_PrintStyle = nullptr;           // cash windows
    QPushButton *cmd_Close = nullptr;
    QStatusBar *stb_Message = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildHeader();
    QWidget *buildEntry();
    QWidget *buildButtons();
    void setTabChain();
    void activateFirstTime();
    void SetVoucherButtons(VoucherMode mode);
    void SetVoucherControls(int code);
    // The edit question: false with no voucher shown, or when the clerk says No.
    bool ConfirmVoucherEdit();
    void FormatVoucherGrid(QWidget *frame);
    void ArrangeVoucherGrid();
    void scrollGrid();
    void CalculateVoucherTotal();
    void ShowVoucherLines();
    void addGridRow(const VoucherLine &line);
    void showBalance();
    void accountTyped(const QString &text);
    void accountChosen();
    void pickAccount(bool byTitle);
    void pickBankAccount();
    void move(qint64 mode);
    void goToNumber();
    void openFinderWindow();
    void closeClicked();
    VoucherEntry typedEntry() const;
    bool showRefusal(const std::optional<Refusal> &refusal);
    void focusControl(const QString &name);
    bool guarded(const std::function<void()> &work);
    void closeWindow();
    void setStatus(const QString &text);

    const VoucherKind &m_kind;
    VoucherBook m_book;
    RightsGate m_rights;
    NavigationState m_nav;
    VoucherMode m_mode = VoucherMode::Browse;
    bool m_loaded = false;
    QPointer<frm_SearchWindowAccounts> m_finder;
    QString m_finderMark;
    QWidget *m_entryFrame = nullptr;
    QList<QWidget *> m_entryRow;
    QLabel *m_status = nullptr;
};
