#pragma once
// The counter sale board: walk-in cash sales rung up one customer after the other.
// Every sale is the cash party's; the customer reference prices the lines
// (list price as the rate, the level's price charged), and Received shows
// the change due. After each save the next sale is ready.

#include "DocumentEntryScreen.h"

class frm_SalesBoard : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::counterSaleBoard(), parent)
    {
    }
};
