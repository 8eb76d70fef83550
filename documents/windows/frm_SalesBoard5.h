#pragma once
// The counter sale board in packs and loose pieces: each line so many packs
// and so many loose pieces of a product at the price of a pack, sold to the
// walk-in customer or to a customer on account, whose balance before and
// after the bill stands on the board. After each save the next sale is ready.

#include "DocumentEntryScreen.h"

class frm_SalesBoard5 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard5(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::packLooseSaleBoard(), parent)
    {
    }
};
