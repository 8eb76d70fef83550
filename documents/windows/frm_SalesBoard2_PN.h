#pragma once
// The panel invoice: a patient's medicines billed to the panel organisation
// that sent the patient, with the employee's particulars, an invoice
// discount by percent or amount, and no voucher.

#include "DocumentEntryScreen.h"

class frm_SalesBoard2_PN : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard2_PN(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::panelInvoice(), parent)
    {
    }
};
