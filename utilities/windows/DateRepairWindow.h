#pragma once
// The two repair windows of whole days, on the maintenance frame:
//
//   frm_InventoryDateChange   lifts the document lock of a range of days
//   frm_AccountDateChange     moves one day's vouchers, documents or both
//                             to another day of the same session

#include "MaintenanceWindow.h"

class DateBox;
class QRadioButton;

class DateRepairWindow : public MaintenanceWindow
{
    Q_OBJECT
public:
    enum class Variant { BackDateUnlock, TransactionDate };

    static DateRepairWindow *inventoryDateChange(QWidget *parent);
    static DateRepairWindow *accountDateChange(QWidget *parent);

    DateBox *fromBox() const { return dtp_From; }
    DateBox *toBox() const { return dtp_To; }

protected:
    void prepare() override;
    std::optional<RepairRefusal> validate() override;
    QString question() const override;
    RepairOutcome work() override;
    QString nothingDone() const override;
    QString success(const RepairOutcome &outcome) const override;

private:
    DateRepairWindow(Variant variant, const Look &look, QWidget *parent);

    Variant m_variant;
    DateBox *dtp_From = nullptr;
    DateBox *dtp_To = nullptr;
    QRadioButton *Opt_Accounts = nullptr;
    QRadioButton *Opt_Inventory = nullptr;
    QRadioButton *Opt_Both = nullptr;
};
