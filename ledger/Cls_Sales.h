#pragma once
// The posting of a sale (counter sale, sales invoice, a pending bill turned
// into a sale): voucher "SV-" and the sale's number, and for the cash
// received a cash receipt of the "CR-" series.
//
//   sale 125 of 05-Mar-2011: goods 1000.00, expense 50.00, gross 1050.00,
//   discount 30.00, cash received 500.00
//     SV-125   sales account      Cr 1000.00    "Auto Sales Voucher"
//              sales expense      Cr   50.00
//              sales discount     Dr   30.00
//              customer           Dr 1020.00
//     CR-42    customer           Cr  500.00    "Auto Sales Voucher On 05-Mar-2011"
//              cash in hand       Dr  500.00
//
// Each call runs in the saving window's transaction and answers false (the
// window rolls back) for a missing account, an unknown key, a voucher that
// would not balance, or a refused statement; failureReason() says which.

#include "TradePosting.h"

class Cls_Sales : public TradePosting
{
public:
    Cls_Sales();

    bool Add_SalesAccountVoucher(qint64 salesID) { return postDocument(salesID); }
    bool Add_SalesAccountVoucher(const PostingDocument &d) { return postDocument(d); }
    bool Update_SalesAccountVoucher(qint64 salesID) { return repostDocument(salesID); }
    bool Update_SalesAccountVoucher(const PostingDocument &d) { return repostDocument(d); }
    bool Delete_SalesAccountVoucher(qint64 salesID) { return removeVouchers(salesID); }

protected:
    bool writeLines(qint64 voucherID, const PostingDocument &d, bool reposting) override;
    bool checkBeforeReposting() override;
};
