#pragma once
// The out-patients' pending invoices: a patient's bill kept open over
// several visits to the counter, settled into a counter sale by "&Transfer".

#include "DocumentEntryScreen.h"

class frm_SalesBoard2_P : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard2_P(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::pendingInvoice(PendingVariant::OutPatient), parent)
    {
    }
};
