#pragma once
// The employee sale board: the counter sale for the shop's own staff. The
// employee's number prices each new line and recalls the name; any party of
// the sales side may be billed; an earlier sale's lines can be copied in and
// the quantities changed in the grid.

#include "DocumentEntryScreen.h"

class frm_SalesBoard4 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard4(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::employeeSaleBoard(), parent)
    {
    }
};
