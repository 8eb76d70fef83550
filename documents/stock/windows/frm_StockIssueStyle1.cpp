/*
 * Builds the shared document entry screen from DocumentKind::stockIssue().
 */
#include "frm_StockIssueStyle1.h"

frm_StockIssueStyle1::frm_StockIssueStyle1(QWidget *parent) : DocumentEntryScreen(DocumentKind::stockIssue(), parent) {}
