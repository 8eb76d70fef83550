#pragma once
// The sales return at the counter: what a walk-in customer brings back, in
// packs and loose pieces, with the counter's customer reference, what was
// handed over and Save + Print. After each save the next return is ready.

#include "DocumentEntryScreen.h"

class frm_SalesReturnStyleB : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesReturnStyleB(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::salesReturnAtCounter(), parent)
    {
    }
};
