#pragma once
// "Revert Daily Closing": undoes the last closing, the same evening or the
// day after -- the vouchers it posted for the closed day go, and so does the
// row of the date it registered; the closed day is the current one again. Reached from the range
// closing window, whose rights it keeps.

#include "accounts/WorkingDays.h"
#include "shell/RightsGate.h"

#include <QWidget>

class QDateEdit;
class QPushButton;

class FrmDailyClosingRevert : public QWidget
{
    Q_OBJECT
public:
    explicit FrmDailyClosingRevert(QWidget *parent = nullptr);

    std::optional<WorkingDays::Refusal> myNewWorkingDateRevert();
    std::optional<WorkingDays::Refusal> DoDailyClosing() { return myNewWorkingDateRevert(); }
    bool CurrentDateExist() const;

    QDateEdit *DTPDateFrom = nullptr;
    QDateEdit *DTPDateTo = nullptr;
    QPushButton *CmdOk = nullptr;
    QPushButton *CmdCancel = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    void okClicked();
    bool booksReady();
    // The last closing on record, the one Ok undoes; none when the books cannot say.
    static std::optional<WorkingDays::Closing> lastClosing();

    WorkingDays::DayMode m_mode;
    RightsGate m_rights;
    bool m_centred = false;
    bool m_activated = false;
};
