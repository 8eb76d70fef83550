/*
 * Sets up DocumentEntryScreen with the employee sale board's document kind.
 */
#include "frm_SalesBoard4.h"

frm_SalesBoard4::frm_SalesBoard4(QWidget *parent) : DocumentEntryScreen(DocumentKind::employeeSaleBoard(), parent) {}
