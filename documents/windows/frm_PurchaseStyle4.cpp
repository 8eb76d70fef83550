/*
 * Selects the kind that combines packs with pricing by weight.
 */
#include "frm_PurchaseStyle4.h"

frm_PurchaseStyle4::frm_PurchaseStyle4(QWidget *parent) : DocumentEntryScreen(DocumentKind::purchaseInPacksByWeight(), parent) {}
