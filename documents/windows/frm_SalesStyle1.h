#pragma once
// The credit sales invoice: a sale to a named customer on credit. The
// customer's balance shows when the party is chosen; whatever the customer
// pays at once is the cash received, and the invoice is paid when that
// covers the net amount. It always posts.

#include "DocumentEntryScreen.h"

class frm_SalesStyle1 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesStyle1(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::creditSalesInvoice(), parent)
    {
    }
};
