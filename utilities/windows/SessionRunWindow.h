#pragma once
// The two windows that run over a whole session, with a bar for the
// progress:
//
//   frm_AccountsPostingInventroyPatch    writes the daily sale summary of
//                                        every sales date of a session
//   frm_AccountsPostingInventroyPatchA   posts the session's sales and sales
//                                        returns again, from a date on

#include "MaintenanceWindow.h"

class DateBox;

class SessionRunWindow : public MaintenanceWindow
{
    Q_OBJECT
public:
    enum class Variant { DailySaleRebuild, VoucherReposting };

    static SessionRunWindow *dailySaleRebuild(QWidget *parent);
    static SessionRunWindow *voucherReposting(QWidget *parent);

    DateBox *fromBox() const { return dtp_From; }

protected:
    void prepare() override;
    std::optional<RepairRefusal> validate() override;
    QString question() const override;
    RepairOutcome work() override;
    QString nothingDone() const override;
    QString success(const RepairOutcome &outcome) const override;

private:
    SessionRunWindow(Variant variant, const Look &look, QWidget *parent);

    Variant m_variant;
    DateBox *dtp_From = nullptr;
};
