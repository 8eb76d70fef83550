#pragma once
// The working-day sale board: the counter sale of the day that is open.
// Every sale is the cash party's and is dated on the working date; the list,
// the go-to number and the navigator reach that day's sales of the session
// alone, and the cashier types the bill's discount.

#include "DocumentEntryScreen.h"

class frm_SalesBoard3 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard3(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::workingDaySaleBoard(), parent)
    {
    }
};
