/*
 * Runs the counter sale on the same base as the purchases.
 */
#include "frm_SalesBoard.h"

frm_SalesBoard::frm_SalesBoard(QWidget *parent) : DocumentEntryScreen(DocumentKind::counterSaleBoard(), parent) {}
