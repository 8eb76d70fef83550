/*
 * The patient sale board's kind is all this constructor supplies.
 */
#include "frm_SalesBoard2.h"

frm_SalesBoard2::frm_SalesBoard2(QWidget *parent) : DocumentEntryScreen(DocumentKind::patientSaleBoard(), parent) {}
