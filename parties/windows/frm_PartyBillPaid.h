#pragma once
// " Parties Bill Paid Information": the bills of a sector or a party, paid or
// unpaid, marked one by one in the grid; or the parties whose balance is zero,
// whose counted bills are marked all at once.

#include "parties/BillsPaid.h"
#include "PartyToolWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

class frm_PartyBillPaid : public PartyToolWindow
{
    Q_OBJECT
public:
    explicit frm_PartyBillPaid(QWidget *parent = nullptr);

    void PopulateSectors();
    void PopulateParties();

    QComboBox *dbc_Sector = nullptr;
    QComboBox *dbc_Party = nullptr;
    QCheckBox *Chk_PaidBills = nullptr;
    QCheckBox *Chk_ShowZero = nullptr;
    QCheckBox *Chk_ChangeBillStatus = nullptr;
    QPushButton *cmd_ShowReport = nullptr;
    QPushButton *Cmd_Update = nullptr;
    QPushButton *cmd_Close = nullptr;
    QTableWidget *Grid = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BillFilter filter() const;
    void SetupBillGrid();
    void showData();
    void LoadPartyBills();
    void toggleStatus(int row, int column);
    void UpdateBillsPaid();
    void pickParty();
    int statusColumn() const;

    QList<BillRow> m_bills;
    QList<ZeroBalancePartyRow> m_parties;
    bool SelectionsLoaded = false;
};
