/*
 * The shared entry screen does the work, given the packs kind.
 */
#include "frm_PurchaseStyle3.h"

frm_PurchaseStyle3::frm_PurchaseStyle3(QWidget *parent) : DocumentEntryScreen(DocumentKind::purchaseInPacks(), parent) {}
