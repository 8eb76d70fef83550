#pragma once
// The stock journal: goods counted in or taken out without buying or selling
// them. Each line moves its product by the sign of its quantity, so one
// document can bring in what a count found over and take out what broke:
//
//   100000000017  PANADOL 500MG   5 x 12.50 =  62.50   in   "RECEIVE"
//   100000000024  BRUFEN 400MG   -3 x  8.00 = -24.00   out  "ISSUE"
//
// No voucher is posted; the stock ledger alone changes.

#include "documents/windows/DocumentEntryScreen.h"

class frm_StockReceiveStyle1 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_StockReceiveStyle1(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::stockJournal(), parent)
    {
    }
};
