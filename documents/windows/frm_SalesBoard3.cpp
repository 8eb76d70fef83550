/*
 * Sets up DocumentEntryScreen with the working-day sale board's document kind.
 */
#include "frm_SalesBoard3.h"

frm_SalesBoard3::frm_SalesBoard3(QWidget *parent) : DocumentEntryScreen(DocumentKind::workingDaySaleBoard(), parent) {}
