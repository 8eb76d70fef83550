#pragma once
// The stock issue: goods taken out of stock for the shop's own use, for
// breakage or for another branch, valued at what they stand in the stock.
// Every line goes out; a line beyond the stock on hand is asked about first.
// No voucher is posted.

#include "documents/windows/DocumentEntryScreen.h"

class frm_StockIssueStyle1 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_StockIssueStyle1(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::stockIssue(), parent)
    {
    }
};
