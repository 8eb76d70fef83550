/*
 * Sets up DocumentEntryScreen with the sales return's document kind.
 */
#include "frm_SalesReturnStyle1.h"

frm_SalesReturnStyle1::frm_SalesReturnStyle1(QWidget *parent) : DocumentEntryScreen(DocumentKind::salesReturn(), parent) {}
