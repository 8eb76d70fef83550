/*
 * Sets up DocumentEntryScreen with the pack-and-weight sale board's document kind.
 */
#include "frm_SalesBoard6.h"

frm_SalesBoard6::frm_SalesBoard6(QWidget *parent) : DocumentEntryScreen(DocumentKind::packWeightSaleBoard(), parent) {}
