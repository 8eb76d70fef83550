#pragma once
// The document finder: looks for inventory documents of one kind by number,
// session, business unit, party, salesman and dates, and hands the key of
// the chosen one back to the screen that opened it. The opening screen is
// disabled while its finder is open.
//
//   auto *f = new frm_SearchWindowSystem;
//   f->gCallingObject = board;  f->gSelectedSearchWindow = 7;   // net cash sales
//   show it; on close, gSelectedId holds the chosen SalesID (0: none)

#include "shell/RecordNavigator.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class DataBoundList;
class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

class frm_SearchWindowSystem : public QWidget
{
    Q_OBJECT
public:
    explicit frm_SearchWindowSystem(QWidget *parent = nullptr);

    QPointer<QWidget> gCallingObject;
    int gSelectedSearchWindow = 2;
    qint64 gSelectedId = 0;

    // The kind's caption and number prefix; the condition of its documents.
    static QString captionOf(int kind);
    static QString prefixOf(int kind);

    // The statement of the filters as they stand, ordered by number.
    BoundStatement BuildDocumentSearchQuery() const;
    void RunDocumentSearch();
    void ClearSearchResults();
    void ReturnDocumentSelection();

    QLabel *lbl_Caption = nullptr;
    QLineEdit *txt_VNo = nullptr;
    QLineEdit *txt_refNo = nullptr;
    DataBoundList *dbc_Session = nullptr;
    DataBoundList *dbc_BusinessUnit = nullptr;
    QLineEdit *txt_PartyCode = nullptr;
    DataBoundList *dbc_Party = nullptr;
    QLineEdit *txt_EmployeeCode = nullptr;
    DataBoundList *dbc_Employee = nullptr;
    DateBox *dtp_From = nullptr;
    DateBox *dtp_To = nullptr;
    QPushButton *cmd_Show = nullptr;
    QPushButton *cmd_Clear = nullptr;
    QPushButton *Cmd_Cancel = nullptr;
    QTableWidget *Grid = nullptr;
    QStatusBar *stb_Message = nullptr;

signals:
    // The finder closed with a document chosen.
    void chosen(qint64 salesID);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillCombo();
    void firstActivation();
    void clearClicked();
    void closeWindow();

    bool m_activated = false;
    bool m_showIsDefault = true;
};
