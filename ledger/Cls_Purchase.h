#pragma once
// The posting of a purchase invoice: voucher "PV-" and the invoice's number,
// and for cash paid on the bill a cash payment of the "CP-" series.
//
//   purchase 57: goods 500.00, expense 20.00, sales tax 85.00, advance tax
//   5.00, discount 10.00, gross 610.00, cash paid 100.00
//     PV-57   purchases        Dr 500.00
//             purchase expense Dr  20.00
//             sales tax        Dr  85.00
//             advance tax      Dr   5.00
//             purchase discount Cr  10.00
//             supplier         Cr 600.00
//     CP-12   supplier         Dr 100.00
//             cash in hand     Cr 100.00

#include "TradePosting.h"

class Cls_Purchase : public TradePosting
{
public:
    Cls_Purchase();

    bool Add_PurchaseAccountVoucher(qint64 salesID) { return postDocument(salesID); }
    bool Add_PurchaseAccountVoucher(const PostingDocument &d) { return postDocument(d); }
    bool Update_PurchaseAccountVoucher(qint64 salesID) { return repostDocument(salesID); }
    bool Update_PurchaseAccountVoucher(const PostingDocument &d) { return repostDocument(d); }
    bool Delete_PurchaseAccountVoucher(qint64 salesID) { return removeVouchers(salesID); }

protected:
    bool writeLines(qint64 voucherID, const PostingDocument &d, bool reposting) override;
};
