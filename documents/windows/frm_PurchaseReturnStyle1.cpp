/*
 * Opens the shared entry screen as a purchase return, adding nothing.
 */
#include "frm_PurchaseReturnStyle1.h"

frm_PurchaseReturnStyle1::frm_PurchaseReturnStyle1(QWidget *parent)
    : DocumentEntryScreen(DocumentKind::purchaseReturn(), parent)
{
}
