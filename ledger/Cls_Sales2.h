#pragma once
// The day's cash sales posted together at the day's closing, when the
// settings keep the counter sales of the walk-in customer unposted until
// then: one sales voucher and, for the cash received, one cash receipt
// ("CR-"), for each day, session and business unit the sales fall in. The
// sales voucher carries "SV-" and the number of the last sale it posts, and
// takes the number of the last one again each time it is posted again (a
// sale moved to a customer, re-dated or deleted leaves it), so that it never
// shares a number with a sale's own voucher.
//
//   15-Dec-2026: sales 30 and 31 of 600.00 and 400.00, discount 20.00 on the
//   second, cash 600.00 and 380.00
//     SV-31   sales account    Cr 1000.00   "Auto Net Cash Sales Voucher as on 15-Dec-2026"
//             sales discount   Dr   20.00
//             NET CASH SALE    Dr  980.00
//     CR-88   NET CASH SALE    Cr  980.00
//             cash in hand     Dr  980.00
//
// A closing takes every sale of the walk-in customer in the current session
// that carries no voucher yet and is dated on or before the day it closes:
// a day that was never closed, a day whose closing was reverted, and sales
// typed on a day after its closing all reach the books at the next closing,
// each under a voucher of its own date. Closing a day a second time posts
// nothing again, and a sale the counter posted on its own is not posted
// twice. A sale of a posted day that is re-posted or removed brings the
// day's vouchers in step with the sales that still share them; one re-dated
// leaves its old day's vouchers and joins those of its new day, or waits for
// that day's closing when the day has none.

#include "TradePosting.h"

#include <QDate>

class Cls_Sales2 : public TradePosting
{
public:
    Cls_Sales2();

    bool Add_SalesAccountVoucher(const QDate &day);
    bool Update_SalesAccountVoucher(qint64 salesID);
    bool Delete_SalesAccountVoucher(qint64 salesID);

    // Closing a session: every sale of the walk-in customer in it that still
    // waits for its day's voucher is posted now, each day on its own as its
    // closing would, so the balances carried forward hold them. Whatever the
    // settings say today: a sale kept back while they deferred the counter's
    // vouchers is still owed to the books.
    bool postHeldBackSales(int sessionID);

    // The remark a closing writes on its sales voucher; the mark by which a
    // day's vouchers are told from a sale's own.
    static QString dayRemark(const QDate &day);
    static bool isDayVoucher(qint64 voucherID);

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
        qint64 lastNumber = 0;   // the highest sale number among the documents
    };
    // The sums of the given documents (all of one day, session and business unit).
    Group sumOf(const QList<qint64> &documents, const QDate &day);
    bool postGroup(const Group &g, std::optional<qint64> voucherID, std::optional<qint64> cashVoucherID);
    bool repostSharing(qint64 voucherID, std::optional<qint64> cashVoucherID);
    // Posts the unposted sales of the walk-in customer picked by `where`, one
    // voucher pair for each day, session and business unit.
    bool postUnposted(const QString &where, const QVariantList &params);
};
