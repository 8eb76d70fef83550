#pragma once
// The posting of stock documents at their value (GrossAmount): a stock issue
// as voucher "SO-" and its number, a stock receipt as "SI-".
//
//   issue 7 of 05-Mar-2011, worth 2500.00
//     SO-7   purchase account    Cr 2500.00   " Auto SO-7 On 05-Mar-2011"
//            stock out account   Dr 2500.00
//   the same as a receipt
//     SI-7   stock in account    Dr 2500.00
//            stock out account   Cr 2500.00
//
// The stock screens post no voucher today; the class stands ready for them.
// Both accounts of the kind are checked before anything is written.

#include "PostingClass.h"

class Cls_Issue : public PostingClass
{
public:
    bool Add_IssueAccountVoucher(qint64 salesID) { return post(salesID, issue(), false); }
    bool Update_IssueAccountVoucher(qint64 salesID) { return post(salesID, issue(), true); }
    bool Delete_StockAccountVoucher(qint64 salesID) { return removeDocumentVouchers(salesID); }
    bool Add_ReceiveAccountVoucher(qint64 salesID) { return post(salesID, receipt(), false); }
    bool Update_ReceiveAccountVoucher(qint64 salesID) { return post(salesID, receipt(), true); }

private:
    struct Kind
    {
        QString prefix;
        QString nullRemark;
        qint64 first;          // the account checked first
        QString firstMissing;
        qint64 second;         // and second
        QString secondMissing;
        qint64 credited;       // line 1 credits it (a receipt: debits it)
        qint64 debited;        // line 2
        int firstSign;         // +1: line 1 is a credit
    };
    static Kind issue();
    static Kind receipt();
    bool post(qint64 salesID, const Kind &kind, bool reposting);
};
