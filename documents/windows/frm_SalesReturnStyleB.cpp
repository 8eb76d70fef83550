/*
 * Sets up DocumentEntryScreen with the document kind for returns at the counter.
 */
#include "frm_SalesReturnStyleB.h"

frm_SalesReturnStyleB::frm_SalesReturnStyleB(QWidget *parent)
    : DocumentEntryScreen(DocumentKind::salesReturnAtCounter(), parent)
{
}
