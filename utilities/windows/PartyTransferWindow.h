/*
 * Declares the party transfer form as a set of overrides on MaintenanceWindow: checking, asking,
 * running and reporting are supplied here, while criteria() is public so that callers can read
 * what a run would use.
 */
#pragma once
// frm_PartyTransferData: invoices of one type and number (or range) of the
// current session move from one party to another, each posted again.

#include "MaintenanceWindow.h"
#include "utilities/PartyInvoiceTransfer.h"

class DataBoundList;
class QComboBox;
class QLineEdit;

class PartyTransferWindow : public MaintenanceWindow
{
    Q_OBJECT
public:
    explicit PartyTransferWindow(QWidget *parent = nullptr);

    // Built from the controls at each call; nothing is cached between calls.
    PartyInvoiceTransfer::Criteria criteria() const;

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
    void FillInvoiceTypes();
    void PopulateParties();
    QString toParty() const;

    // The constructor creates these controls with panel() as parent, so Qt's parent ownership
    // deletes them, not this class.
    QLineEdit *txt_PartyID = nullptr;
    DataBoundList *dbc_PartyTitle = nullptr;
    QLineEdit *txt_PartyIDTo = nullptr;
    DataBoundList *dbc_PartyTitleTo = nullptr;
    QLineEdit *txt_VNo = nullptr;
    QLineEdit *txt_VNoTo = nullptr;
    QComboBox *Cbo_Type = nullptr;
};
