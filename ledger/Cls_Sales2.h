#pragma once
// The day's cash sales posted together at the day's closing, when the
// settings keep the counter sales of the walk-in customer unposted until
// then: one sales voucher ("SV-" and the next number of the series) and,
// for the cash received, one cash receipt ("CR-"), for each session and
// business unit the day's sales fall in.
//
//   15-Dec-2026: sales of 600.00 and 400.00, discount 20.00 on the second,
//   cash 600.00 and 380.00
//     SV-31   sales account    Cr 1000.00   "Auto Net Cash Sales Voucher as on 15-Dec-2026"
//             sales discount   Dr   20.00
//             NET CASH SALE    Dr  980.00
//     CR-88   NET CASH SALE    Cr  980.00
//             cash in hand     Dr  980.00
//
// Only sales of the walk-in customer that carry no voucher yet are taken, so
// closing a day a second time posts nothing again, and a sale the counter
// posted on its own is not posted twice. A sale of a posted day that is
// re-posted or removed brings the day's vouchers in step with the sales that
// still share them.

#include "TradePosting.h"

#include <QDate>

class Cls_Sales2 : public TradePosting
{
public:
    Cls_Sales2();

    bool Add_SalesAccountVoucher(const QDate &day);
    bool Update_SalesAccountVoucher(qint64 salesID);
    bool Delete_SalesAccountVoucher(qint64 salesID);

protected:
    bool writeLines(qint64, const PostingDocument &, bool) override { return true; }

private:
    struct Group
    {
        QList<qint64> documents;
        QDate day;
        int sessionID = 0;
        int businessUnitID = 0;
        qint64 partyAccount = 0;
        SaleAmounts amounts;
        Money cash;
    };
    // The sums of the given documents (all of one session and business unit).
    Group sumOf(const QList<qint64> &documents, const QDate &day);
    bool postGroup(const Group &g, std::optional<qint64> voucherID, std::optional<qint64> cashVoucherID);
    bool repostSharing(qint64 voucherID, std::optional<qint64> cashVoucherID);
};
