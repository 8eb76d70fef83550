/*
 * Sets up DocumentEntryScreen with the pack-and-loose sale board's document kind.
 */
#include "frm_SalesBoard5.h"

frm_SalesBoard5::frm_SalesBoard5(QWidget *parent) : DocumentEntryScreen(DocumentKind::packLooseSaleBoard(), parent) {}
