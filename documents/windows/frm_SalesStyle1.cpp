/*
 * Sets up DocumentEntryScreen with the credit sales invoice's document kind.
 */
#include "frm_SalesStyle1.h"

frm_SalesStyle1::frm_SalesStyle1(QWidget *parent) : DocumentEntryScreen(DocumentKind::creditSalesInvoice(), parent) {}
