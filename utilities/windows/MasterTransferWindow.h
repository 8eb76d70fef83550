#pragma once
// The twin windows that move what was recorded on one product or one
// account to another, within a session and a day or a range of days:
//
//   frm_ProductTransferData   document lines with their stock rows
//   frm_AccountTransferData   voucher lines, and parties' documents

#include "MaintenanceWindow.h"
#include "utilities/DataTransfer.h"

class DataBoundList;
class DateBox;
class QLineEdit;

class MasterTransferWindow : public MaintenanceWindow
{
    Q_OBJECT
public:
    enum class Variant { Products, Accounts };

    static MasterTransferWindow *productTransfer(QWidget *parent);
    static MasterTransferWindow *accountTransfer(QWidget *parent);

    DataTransfer::Criteria criteria() const;
    DateBox *fromBox() const { return dtp_From; }
    DateBox *toBox() const { return dtp_To; }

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
    MasterTransferWindow(Variant variant, const Look &look, QWidget *parent);
    QString named(bool to) const;
    QString noun() const;

    Variant m_variant;
    QLineEdit *txt_AccountNo = nullptr;
    DataBoundList *dbc_AccountTitle = nullptr;
    QLineEdit *txt_AccountNoTo = nullptr;
    DataBoundList *dbc_AccountTitleTo = nullptr;
    DateBox *dtp_From = nullptr;
    DateBox *dtp_To = nullptr;
};
