#pragma once
// The pharmacy's open bills (the pending invoices): the bills of the session
// still open stand by patient beside the lines, a click on one shows it, and
// Delete reads "&Transfer": the shown bill is settled into a counter sale,
// whatever day it was begun on.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class QTableWidget;

class PendingBillsBehaviour : public ScreenBehaviour
{
public:
    PendingBillsBehaviour(EntryScreen &screen, Behaviour::PendingBills);

    QWidget *buildBesideGrid() override;
    void wire() override;
    void documentShown() override;
    void listMoved() override;
    bool deleteClicked() override;

private:
    // The open bills of the session, by patient, read again.
    void LoadPendingList();
    // The bill of the list's row on the screen; browsing only.
    void ShowPendingFromList(int row);
    // The shown bill settled into a counter sale.
    void TransferPendingToSale();
    // Yes to "Transfer Confirmation"; Yes preset.
    bool ConfirmTransfer();

    QTableWidget *m_list = nullptr;
};
