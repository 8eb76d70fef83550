#pragma once
// The voucher finder: number, reference, session, business unit and dates,
// Show, and a pick from the result grid that answers the voucher window that
// opened it. That window is disabled while the finder is open.
//
//   Enter presses Show until the grid has had the focus; from then on Enter
//   moves on in the boxes and Enter or Space on a grid row picks it. Esc does
//   nothing here: only Cancel or the close box leave without a pick.

#include "vouchers/VoucherFinder.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class DataBoundList;
class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

class frm_SearchWindowAccounts : public QWidget
{
    Q_OBJECT
public:
    frm_SearchWindowAccounts(int kind, QWidget *caller, QWidget *parent = nullptr);
    ~frm_SearchWindowAccounts() override;

    // The window that opened the finder, the list it shows (VoucherSearchKind),
    // and the key of the row picked (empty until a pick).
    QPointer<QWidget> gCallingObject;
    int gSelectedSearchWindow = 0;
    QVariant gSelectedId;
    bool gExists = false;

    // Shows the finder in the work area of the caller's main window (on its
    // own where there is none), without waiting for it.
    void showInWorkArea();

    void FillCombo();
    void RunVoucherSearch();
    void ReturnVoucherSelection();
    void ClearVoucherResults();
    VoucherSearchFilter filter() const;
    QString statusText() const;

    QLabel *lbl_Caption = nullptr;
    QLineEdit *txt_VNo = nullptr;
    QLineEdit *txt_refNo = nullptr;
    DateBox *dtp_From = nullptr;
    DateBox *dtp_To = nullptr;
    DataBoundList *dbc_Session = nullptr;
    DataBoundList *dbc_BusinessUnit = nullptr;
    QPushButton *cmd_Show = nullptr;
    QPushButton *cmd_Clear = nullptr;
    QPushButton *Cmd_Cancel = nullptr;
    QTableWidget *Grid = nullptr;
    QStatusBar *StatusBar1 = nullptr;

signals:
    // The finder has closed; the key picked, or empty.
    void finished(const QVariant &chosen);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void closeWindow();
    void done();

    VoucherFinder m_finder;
    bool m_loaded = false;
    bool m_showIsDefault = true;
    bool m_done = false;
};
