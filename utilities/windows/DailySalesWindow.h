#pragma once
// frm_DailySalesUpdation: a day's sale and cost totals of product group 1
// ("B") and of the other groups ("S"), worked out from the day's sales,
// corrected by hand and stored as the day's pair of summary rows.

#include "MaintenanceWindow.h"
#include "utilities/DailySaleSummary.h"

class DateBox;
class QLabel;
class QLineEdit;

class DailySalesWindow : public MaintenanceWindow
{
    Q_OBJECT
public:
    explicit DailySalesWindow(QWidget *parent = nullptr);

    void ShowData();
    DailySaleSummary::Totals typed() const;

protected:
    void prepare() override;
    std::optional<RepairRefusal> validate() override;
    QString question() const override;
    RepairOutcome work() override;
    QString nothingDone() const override;
    QString success(const RepairOutcome &outcome) const override;
    QString successCaption() const override { return QStringLiteral("Transfer Data Confirmation"); }
    QWidget *firstFocus() const override;

private:
    void recompute(bool groupB);

    DateBox *dtp_From = nullptr;
    QLineEdit *txt_SalesB = nullptr;
    QLineEdit *txt_PurchaseB = nullptr;
    QLineEdit *txt_ProfitB = nullptr;
    QLineEdit *txt_SalesS = nullptr;
    QLineEdit *txt_PurchaseS = nullptr;
    QLineEdit *txt_ProfitS = nullptr;
    QLabel *lbl_ProfitB = nullptr;
    QLabel *lbl_ProfitS = nullptr;
};
