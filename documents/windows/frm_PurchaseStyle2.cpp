/*
 * Differs from the other purchase windows here only by its by-weight kind.
 */
#include "frm_PurchaseStyle2.h"

frm_PurchaseStyle2::frm_PurchaseStyle2(QWidget *parent) : DocumentEntryScreen(DocumentKind::purchaseByWeight(), parent) {}
