#pragma once
// The posting of a sales return: voucher "SR-" and the return's number, the
// sale turned round (sales and expense debited, discount and customer
// credited, the cost of the goods back from cost of goods sold to purchases
// when the settings post that cost), and for cash paid back a cash payment
// of the "CP-" series.
//
//   return 9: goods 200.00, gross 200.00, cash paid back 200.00
//     SR-9    sales account   Dr 200.00
//             customer        Cr 200.00
//     CP-17   customer        Dr 200.00
//             cash in hand    Cr 200.00

#include "TradePosting.h"

class Cls_SReturn : public TradePosting
{
public:
    Cls_SReturn();

    bool Add_SReturnAccountVoucher(qint64 salesID) { return postDocument(salesID); }
    bool Add_SReturnAccountVoucher(const PostingDocument &d) { return postDocument(d); }
    bool Update_SReturnAccountVoucher(qint64 salesID) { return repostDocument(salesID); }
    bool Update_SReturnAccountVoucher(const PostingDocument &d) { return repostDocument(d); }
    bool Delete_SReturnAccountVoucher(qint64 salesID) { return removeVouchers(salesID); }

protected:
    bool writeLines(qint64 voucherID, const PostingDocument &d, bool reposting) override;
    bool checkBeforeReposting() override;
};
