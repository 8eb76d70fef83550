#pragma once
// Not to be taken for frm_SessionClosing (small f), the list of sessions;
// this one, FrmSessionClosing, is the closing window of the current session.
// "Session Closing": starts the first accounting session of new books, or
// closes the current session and starts the next, carrying the balances
// forward. On new books the main window opens it by itself and stays
// disabled until the first session is made; Cancel ends the program.

#include "accounts/SessionStart.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class FrmSessionClosing : public QWidget
{
    Q_OBJECT
public:
    explicit FrmSessionClosing(QWidget *parent = nullptr);
    ~FrmSessionClosing() override;

    bool firstSessionMode() const { return m_firstSession; }

    // The start of the window's mode from its inputs, without asking.
    SessionStart::Outcome myNewWorkingSession();
    SessionStart::Outcome DoSessionClosing() { return myNewWorkingSession(); }
    bool CurrentSessionExist() const;
    bool GreaterSessionDateExist() const;
    bool ValidateSession();
    void LoadSessionTitles();

    // The openings of the current session figured again from the movements
    // before Date From (on top of the previous session's openings, or of
    // every session's when none was closed here). Offered by no button:
    // a repair for books whose carried balances went astray.
    void RecalcSessionOpeningBalances();
    void RecalcStockOpeningBalances();

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QComboBox *dbc_Session = nullptr;
    QDateEdit *dtp_DateFrom = nullptr;
    QDateEdit *dtp_DateTo = nullptr;
    QDateEdit *dtp_StartDate = nullptr;
    QPushButton *CmdOk = nullptr;
    QPushButton *CmdCancel = nullptr;
    QProgressBar *prg_Closing = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void okClicked();
    void cancelClicked();
    SessionStart::Entry entry() const;
    void refuse(SessionStart::Refusal refusal);

    bool m_firstSession = false;
    bool m_greeted = false;
    bool m_done = false;
    int m_previousSessionID = 0;
    QStringList m_postingMessages;
};
