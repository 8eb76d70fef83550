#pragma once
// The purchase invoice in packs and loose pieces: the supplier's bill as it
// comes, so many cartons and so many loose pieces at the rate of a carton.
// Each line brings the product's pack size and the prices it was last bought
// and sold at; the rate of a piece and the sale rate of a piece follow the
// pack's, and the save makes the line's four rates the product's prices:
//
//   BISCUIT (CARTON OF 12)   3 packs + 5 pieces @ 250.00 a pack   = 854.17
//   stock in: 41 pieces at 20.8333            sells at 300.00 / 25.00

#include "DocumentEntryScreen.h"

class frm_PurchaseStyle3 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_PurchaseStyle3(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::purchaseInPacks(), parent)
    {
    }
};
