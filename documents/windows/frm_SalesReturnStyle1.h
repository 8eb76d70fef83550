#pragma once
// The sales return: goods a customer brings back, line by line at quantity
// and rate, or the sale they came from typed by its number and taken over
// whole, then trimmed to what came back. The stock goes back in and the sale
// is undone in the books, with the cash paid back.

#include "DocumentEntryScreen.h"

class frm_SalesReturnStyle1 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesReturnStyle1(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::salesReturn(), parent)
    {
    }
};
