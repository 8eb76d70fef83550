/*
 * Hands the purchase invoice kind to the shared entry screen.
 */
#include "frm_PurchaseStyle1.h"

frm_PurchaseStyle1::frm_PurchaseStyle1(QWidget *parent) : DocumentEntryScreen(DocumentKind::purchaseInvoice(), parent) {}
