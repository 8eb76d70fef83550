#pragma once
// The shape shared by the postings of sales, purchases and returns: one
// voucher numbered after the document ("SV-125", "PV-57", "SR-9", "PR-4")
// and, when cash changed hands on the document, a cash voucher of the next
// number of a cash series ("CR-42", "CP-17"); both keys kept on the document.
//
//   first posting   the voucher and, for cash above 0, the cash voucher
//   re-posting      the same voucher and number with new lines; the cash
//                   voucher kept (same number), created, or removed when the
//                   cash fell to 0 or below
//   removal         both vouchers go and both keys are cleared
//
// The cash voucher is numbered in the document's own session, so a document
// of an older session never takes a number the current session already uses.

#include "PostingClass.h"

#include <QDate>

class TradePosting : public PostingClass
{
protected:
    struct Shape
    {
        QString prefix;           // the document's voucher, followed by its number
        QString cashPrefix;       // the cash voucher's series
        QString nullRemark;       // line remark of a document without a remark
        QString nullHeaderRemark; // header remark of a first posting without a remark
        QString repostRemark;     // header remark on re-posting; %1 is the date; empty: as first posted
        QString cashRemark;       // the cash voucher's header remark; %1 is the date
        bool partyPaysCash = true; // cash from the party (sales, purchase returns) or to it
        QStringList ownColumns;   // header columns read besides the common ones
    };

    explicit TradePosting(Shape shape) : m_shape(std::move(shape)) {}

    // The voucher's lines, in their order; false after a refusal.
    virtual bool writeLines(qint64 voucherID, const PostingDocument &d, bool reposting) = 0;
    // A refusal made on re-posting before anything is changed.
    virtual bool checkBeforeReposting() { return true; }

    // By key the document is read first; the saving road hands over the one
    // it has just written.
    bool postDocument(qint64 salesID);
    bool postDocument(const PostingDocument &d);
    bool repostDocument(qint64 salesID);
    bool repostDocument(const PostingDocument &d);
    bool removeVouchers(qint64 salesID) { return removeDocumentVouchers(salesID); }

    QString lineRemark(const PostingDocument &d) const;
    QString headerRemark(const PostingDocument &d) const;
    static SystemVoucher voucherHeader(const PostingDocument &d, const QString &number, const QString &remarks);

    // The amounts of a sale as its voucher takes them.
    struct SaleAmounts
    {
        Money total;
        Money expense;
        Money gross;
        Money discount;
    };
    // The lines of a sale (sign +1) or of its reversal (sign -1): goods on the
    // sales account, the cost of goods sold when the settings ask for it
    // (costKind "SV" or "SR"; empty for none), the expense, the discount and
    // the party's net. A purchase return books on the sales side with no cost.
    // Cost lines at the sale value, for goods that cost nothing, carry
    // `costRemark` (empty: the remark of the other lines).
    bool writeSaleLines(qint64 voucherID, const SaleAmounts &a, qint64 partyAccount, const QString &remark,
                        int sign, const QString &costKind, const std::function<bool(const QString &)> &postCost,
                        const QString &costRemark = QString());
    // The expense as the document's gross took it: the goods' total and the
    // expense rounded together to paisa, less the goods. An expense of an
    // older document kept to three places (10.125 on 100.01) books the paisa
    // the gross holds (10.13), so the voucher balances.
    static Money expenseAsGrossTookIt(const Money &total, const Money &expense);
    // A line on the party's own account; refused when the party has none.
    bool partyLine(qint64 voucherID, qint64 partyAccount, const Money &signedAmount, const QString &remark);

private:
    bool syncCashVoucher(const PostingDocument &d, std::optional<qint64> &cashVoucherID);
    bool writeCashLines(qint64 voucherID, const PostingDocument &d);

    Shape m_shape;
};
