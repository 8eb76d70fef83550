/*
 * Builds the panel invoice screen by passing its document kind to DocumentEntryScreen.
 */
#include "frm_SalesBoard2_PN.h"

frm_SalesBoard2_PN::frm_SalesBoard2_PN(QWidget *parent) : DocumentEntryScreen(DocumentKind::panelInvoice(), parent) {}
