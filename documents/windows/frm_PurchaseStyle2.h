#pragma once
// The purchase invoice by weight: goods counted in units and priced by the
// kilogram, such as grain in sacks. Each line says how many units came, what
// one unit weighs and the rate of a kilogram:
//
//   WHEAT (SACK)   10 units x 40 kg @ 25.50 a kg   = 10,200.00
//   stock in: 400 kg at 25.50                        supplier credited 10,200.00
//
// The rate offered for a product is the one it stands at on the newest
// document line of any kind. Adding a line describes it in the document's
// remarks ("WHEAT (SACK) - 40 Kg * 10 @ Rate 25.5"), and what is typed into
// the remarks follows into the line remarks. An older invoice can be neither
// edited nor deleted, unless the settings allow back-dated changes and the
// invoice is not locked.

#include "DocumentEntryScreen.h"

class frm_PurchaseStyle2 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_PurchaseStyle2(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::purchaseByWeight(), parent)
    {
    }
};
