#pragma once
// The wholesale counter's board: sales in packs, loose pieces and by weight,
// to the walk-in customer (preset) or to a customer on account, whose
// balance stands over the party box. After each save the next sale is ready.

#include "DocumentEntryScreen.h"

class frm_SalesBoard6 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard6(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::packWeightSaleBoard(), parent)
    {
    }
};
