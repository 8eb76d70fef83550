#pragma once
// The in-door patients' pending invoices: the ward's bill of a patient kept
// open through the stay, settled into a counter sale by "&Transfer".

#include "DocumentEntryScreen.h"

class frm_SalesBoard2_PO : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard2_PO(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::pendingInvoice(PendingVariant::InDoor), parent)
    {
    }
};
