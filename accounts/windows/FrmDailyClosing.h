#pragma once
// "Daily Date Closing": closes the working date. When the settings defer the
// counter's cash sales, the day's sales of the walk-in customer are posted as
// one voucher here; the next date becomes the current working day and the
// documents of the day and before are locked. It is reached from the range
// closing window ("Daily Date Closing" in the Utilities menu), whose rights
// it keeps.

#include "accounts/WorkingDays.h"
#include "shell/RightsGate.h"

#include <QWidget>

class QDateEdit;
class QPushButton;

class FrmDailyClosing : public QWidget
{
    Q_OBJECT
public:
    explicit FrmDailyClosing(QWidget *parent = nullptr);

    WorkingDays::DayMode mode() const { return m_mode; }
    // The closing steps without asking (in their own transaction).
    std::optional<WorkingDays::Refusal> myNewWorkingDate(QStringList *postingRefusals = nullptr);
    bool CurrentDateExist() const;
    bool GreaterDateExist() const;

    QDateEdit *DTPDateFrom = nullptr;
    QDateEdit *DTPDateTo = nullptr;
    QPushButton *CmdOk = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *cmd_Range = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void okClicked();

    WorkingDays::DayMode m_mode;
    RightsGate m_rights;
    bool m_shown = false;
};
