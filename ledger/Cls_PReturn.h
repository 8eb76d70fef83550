#pragma once
// The posting of a purchase return: voucher "PR-" and the return's number.
// A purchase return is booked on the sales accounts (goods and expense
// credited, discount and supplier debited), as the shop has always kept it,
// with no cost of goods; cash the supplier pays back is a cash receipt of
// the "CR-" series.
//
//   return 4: goods 100.00, expense 10.00, gross 110.00, discount 5.00
//     PR-4    sales account    Cr 100.00
//             sales expense    Cr  10.00
//             sales discount   Dr   5.00
//             supplier         Dr 105.00

#include "TradePosting.h"

class Cls_PReturn : public TradePosting
{
public:
    Cls_PReturn();

    bool Add_PReturnAccountVoucher(qint64 salesID) { return postDocument(salesID); }
    bool Add_PReturnAccountVoucher(const PostingDocument &d) { return postDocument(d); }
    bool Update_PReturnAccountVoucher(qint64 salesID) { return repostDocument(salesID); }
    bool Update_PReturnAccountVoucher(const PostingDocument &d) { return repostDocument(d); }
    bool Delete_PReturnAccountVoucher(qint64 salesID) { return removeVouchers(salesID); }

protected:
    bool writeLines(qint64 voucherID, const PostingDocument &d, bool reposting) override;
};
