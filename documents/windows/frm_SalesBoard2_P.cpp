/*
 * OutPatient picks which variant of the pending invoice kind is opened.
 */
#include "frm_SalesBoard2_P.h"

frm_SalesBoard2_P::frm_SalesBoard2_P(QWidget *parent)
    : DocumentEntryScreen(DocumentKind::pendingInvoice(PendingVariant::OutPatient), parent)
{
}
