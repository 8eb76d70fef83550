/*
 * The kind passed here makes this return count in packs.
 */
#include "frm_PurchaseReturnStyleB.h"

frm_PurchaseReturnStyleB::frm_PurchaseReturnStyleB(QWidget *parent)
    : DocumentEntryScreen(DocumentKind::purchaseReturnInPacks(), parent)
{
}
