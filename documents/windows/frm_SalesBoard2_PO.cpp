/*
 * Opens DocumentEntryScreen as a pending invoice, with the in-door variant chosen.
 */
#include "frm_SalesBoard2_PO.h"

frm_SalesBoard2_PO::frm_SalesBoard2_PO(QWidget *parent)
    : DocumentEntryScreen(DocumentKind::pendingInvoice(PendingVariant::InDoor), parent)
{
}
