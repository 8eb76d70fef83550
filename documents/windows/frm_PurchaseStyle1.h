#pragma once
// The purchase invoice with batch and expiry: a supplier's bill entered line
// by line as it reads, each line with its expiry month, batch, quantity, the
// rate bought at and the rate to sell at, then the bill's sales tax, advance
// tax, further tax or expense, discount and the cash paid on it.
//
//   100000000017  PANADOL 500MG  Mar-2027  B-77  2 x 950.00 = 1900.00  sells at 1200
//   total 1900, sales tax 20, advance tax 5, expense 10: gross 1935
//
// Saving puts the goods into stock at the rate bought, posts the purchase
// voucher (and a cash payment for the cash paid), and makes the two rates
// the product's prices from now on.

#include "DocumentEntryScreen.h"

class frm_PurchaseStyle1 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_PurchaseStyle1(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::purchaseInvoice(), parent)
    {
    }
};
