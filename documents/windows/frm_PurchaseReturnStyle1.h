#pragma once
// The purchase return: goods sent back to a supplier, line by line at
// quantity and rate (what they were last bought for), or the purchase they
// came in on typed by its number and taken over whole, then trimmed to what
// goes back. The stock goes out, asked first when the shelf would run short,
// and the purchase is undone in the books, with the cash taken back.

#include "DocumentEntryScreen.h"

class frm_PurchaseReturnStyle1 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_PurchaseReturnStyle1(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::purchaseReturn(), parent)
    {
    }
};
