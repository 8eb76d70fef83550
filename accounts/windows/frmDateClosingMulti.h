#pragma once
// "Daily Date Closing" of the Utilities menu: registers a whole range of
// dates as working days of the current session and makes the last one the
// current day. It posts nothing. Two buttons lead on to the single-day
// closing, which posts the day's cash sales, and to its revert.

#include "accounts/WorkingDays.h"
#include "shell/RightsGate.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

class frmDateClosingMulti : public QWidget
{
    Q_OBJECT
public:
    explicit frmDateClosingMulti(QWidget *parent = nullptr);

    void PopulateSession();
    void SetRangeDefaults();
    std::optional<WorkingDays::Refusal> CloseDateRange();

    QComboBox *dbc_Session = nullptr;
    QDateEdit *dtp_From = nullptr;
    QDateEdit *dtp_To = nullptr;
    QPushButton *Cmd_Ok = nullptr;
    QPushButton *Cmd_Close = nullptr;
    QPushButton *cmd_DailyClosing = nullptr;
    QPushButton *cmd_DailyRevert = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    void activated();
    void okClicked();
    void openWindow(const QString &name);
    void refuse(WorkingDays::Refusal refusal);

    RightsGate m_rights;
    bool m_centred = false;
    bool m_activated = false;
};
