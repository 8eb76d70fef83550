#pragma once
// The purchase invoice in packs priced by weight: a sack of 25 kg at 41.50 a
// kilogram is 1,037.50 a sack. The supplier's last rate of a kilogram for
// the product stands beside the line; the sale rate of a pack is typed and
// the loose piece sells at it too unless changed:
//
//   RICE (SACK 25 KG)   2 sacks @ 41.50 a kg = 1,037.50 a sack   = 2,075.00
//   stock in: 2 sacks at 1,037.50

#include "DocumentEntryScreen.h"

class frm_PurchaseStyle4 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_PurchaseStyle4(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::purchaseInPacksByWeight(), parent)
    {
    }
};
