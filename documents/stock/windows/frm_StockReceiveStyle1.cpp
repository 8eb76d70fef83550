/*
 * Hands the stock journal's kind to DocumentEntryScreen, whose constructor builds the window from
 * it.
 */
#include "frm_StockReceiveStyle1.h"

frm_StockReceiveStyle1::frm_StockReceiveStyle1(QWidget *parent) : DocumentEntryScreen(DocumentKind::stockJournal(), parent) {}
