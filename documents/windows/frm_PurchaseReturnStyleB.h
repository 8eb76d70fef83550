#pragma once
// The purchase return in packs and loose pieces: goods sent back to a
// supplier, each line counted in packs and pieces at the rates bought at,
// the sale rates shown beside it.

#include "DocumentEntryScreen.h"

class frm_PurchaseReturnStyleB : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_PurchaseReturnStyleB(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::purchaseReturnInPacks(), parent)
    {
    }
};
