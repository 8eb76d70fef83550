/*
 * Posts a trade document as one voucher plus, when there is cash, a cash voucher, and posts it
 * again after a change. A derived class supplies the voucher's lines through writeLines, and its
 * Shape supplies the prefixes and remarks. The entries that take a key read the document and pass
 * it to the overloads that do the work inside runPosting. Each step returns false on a refusal,
 * and the caller must pass that on at once. The voucher keys are stored on the document last, when
 * both vouchers are settled.
 */
#include "TradePosting.h"

#include "shell/AppConfig.h"


// Only a missing remark gets the fallback text; one typed as blanks is trimmed and stays empty.
QString TradePosting::lineRemark(const PostingDocument &d) const
{
    return d.RemarksNull ? m_shape.nullRemark : d.Remarks.trimmed();
}

QString TradePosting::headerRemark(const PostingDocument &d) const
{
    return d.RemarksNull ? m_shape.nullHeaderRemark : d.Remarks.trimmed();
}

// The working-day key and the read-only mark are left at the struct's defaults. Re-posting passes
// an empty number, since the voucher then keeps the one it has.
SystemVoucher TradePosting::voucherHeader(const PostingDocument &d, const QString &number, const QString &remarks)
{
    SystemVoucher v;
    v.VoucherDate = d.SalesDate;
    v.VoucherNo = number;
    v.SessionID = d.SessionID;
    v.BusinessUnitID = d.BusinessUnitID;
    v.Remarks = remarks;
    return v;
}

bool TradePosting::partyLine(qint64 voucherID, qint64 partyAccount, const Money &signedAmount, const QString &remark)
{
    if (partyAccount == 0)
        return fail(QStringLiteral("The document's party has no ledger account."));
    addLine(voucherID, partyAccount, signedAmount, remark);
    return true;
}

// The signs make the lines cancel out. With total 100, expense 10, gross 110 and discount 5, a
// sale writes +100, +10 and -5, and the party gets -105; sign -1 turns each of them round. An
// account from the settings is demanded only when a line needs it, so a document without a
// discount posts with no discount account configured.
bool TradePosting::writeSaleLines(qint64 v, const SaleAmounts &a, qint64 partyAccount, const QString &remark,
                                  int sign, const QString &costKind,
                                  const std::function<bool(const QString &)> &postCost, const QString &costRemark)
{
    const SettingsRecord &s = AppConfig::values();
    const Money zero;
    if (a.total > zero) {
        if (!requireAccount(s.SalesAccount, QStringLiteral("Sales Account is missing in Configuration...")))
            return false;
        addLine(v, s.SalesAccount, a.total.rounded(2).timesWhole(sign), remark);
    }
    if (!costKind.isEmpty() && s.AutoPostCGSVoucher) {
        if (!requireAccount(s.PurchaseAccount, QStringLiteral("Purchase Account is missing in Configuration...")))
            return false;
        if (!requireAccount(s.CGSAccount, QStringLiteral("CGS Account is missing in Configuration...")))
            return false;
        // Goods without any cost move at their sale value.
        if (!postCost(costKind)) {
            const QString r = costRemark.isEmpty() ? remark : costRemark;
            // The two cost lines are equal and opposite, so they leave the voucher's balance as it
            // was.
            addLine(v, s.PurchaseAccount, a.total.timesWhole(sign), r);
            addLine(v, s.CGSAccount, -a.total.timesWhole(sign), r);
        }
        rememberVoucher(v);
    }
    if (a.expense > zero) {
        if (!requireAccount(s.SalesExpenseAccount, QStringLiteral("Sales Expense Account is missing in Configuration...")))
            return false;
        addLine(v, s.SalesExpenseAccount, expenseAsGrossTookIt(a.total, a.expense).timesWhole(sign), remark);
    }
    if (a.discount > zero) {
        if (!requireAccount(s.SalesDiscountAccount,
                            QStringLiteral("Sales Discount Account is missing in Configuration...")))
            return false;
        addLine(v, s.SalesDiscountAccount, -a.discount.rounded(2).timesWhole(sign), remark);
    }
    // The party owes the gross less the discount as its line books it, so
    // that a discount kept to more places than paisa never unbalances the voucher.
    const Money net = a.gross - a.discount.rounded(2);
    // A net of 0 writes no party line, so a fully discounted sale posts even for a party without
    // an account.
    if (net > zero && !partyLine(v, partyAccount, -net.timesWhole(sign), remark)) return false;
    return true;
}

// The goods are rounded just as writeSaleLines books them, so goods and expense lines together
// equal the rounded sum: 100.01 + 10.125 = 110.135 becomes 110.14, and taking off 100.01 leaves
// 10.13.
Money TradePosting::expenseAsGrossTookIt(const Money &total, const Money &expense)
{
    const Money goods = total.rounded(2);
    return (goods + expense).rounded(2) - goods;
}

bool TradePosting::writeCashLines(qint64 voucherID, const PostingDocument &d)
{
    // Cash from the party is positive on its account, against the negative net of a sale: -105
    // owed and 40 received leave -65.
    const Money cash = m_shape.partyPaysCash ? d.CashReceived : -d.CashReceived;
    const QString remark = lineRemark(d);
    if (!partyLine(voucherID, d.PartyAccountNo, cash, remark)) return false;
    addLine(voucherID, AppConfig::values().Cash, -cash, remark);
    return true;
}

bool TradePosting::postDocument(qint64 salesID)
{
    return runPosting([&] {
        const auto d = readDocument(salesID, m_shape.ownColumns);
        if (!d) return fail(missingDocument(salesID));
        return postDocument(*d);
    });
}

bool TradePosting::postDocument(const PostingDocument &d)
{
    return runPosting([&] {
        // The voucher goes in first because its lines need its key.
        const qint64 v = insertSystemVoucher(
            voucherHeader(d, m_shape.prefix + QString::number(d.SalesVNo), headerRemark(d)));
        if (!writeLines(v, d, false)) return false;
        // Starting from the stored key means that a document without cash gets the same key
        // written back.
        std::optional<qint64> cash = d.CashVoucherID;
        if (d.CashReceived > Money()) {
            // A number is taken only when there is cash, so cashless documents use up none of the
            // series.
            const qint64 no = takeVoucherNumber(m_shape.cashPrefix, d.SessionID);
            cash = insertSystemVoucher(voucherHeader(d, m_shape.cashPrefix + QString::number(no),
                                                     m_shape.cashRemark.arg(dateText(d.SalesDate))));
            if (!writeCashLines(*cash, d)) return false;
        }
        storeVoucherKeys(d.SalesID, v, cash);
        return true;
    });
}

// Brings the cash voucher in line with the document's cash: rewritten, removed, created or left
// absent. `cash` holds the key on entry and the resulting key on return; storing it is left to the
// caller.
bool TradePosting::syncCashVoucher(const PostingDocument &d, std::optional<qint64> &cash)
{
    const QString remark = m_shape.cashRemark.arg(dateText(d.SalesDate));
    // Cash of 0 or less is no cash: the voucher goes, and none is made.
    const bool cashChanged = d.CashReceived > Money();
    // `cashChanged` only says that there is cash, without comparing it to the earlier amount, so
    // an existing voucher is rewritten even when the sum is the same.
    if (cash && cashChanged) {
        rewriteSystemVoucher(*cash, voucherHeader(d, QString(), remark));
        return writeCashLines(*cash, d);
    }
    if (cash) {
        removeVoucher(*cash);
        // The key is cleared so that the caller does not store one that points to a removed
        // voucher.
        cash.reset();
        return true;
    }
    if (cashChanged) {
        const qint64 no = takeVoucherNumber(m_shape.cashPrefix, d.SessionID);
        cash = insertSystemVoucher(voucherHeader(d, m_shape.cashPrefix + QString::number(no), remark));
        return writeCashLines(*cash, d);
    }
    return true;
}

bool TradePosting::repostDocument(qint64 salesID)
{
    return runPosting([&] {
        const auto d = readDocument(salesID, m_shape.ownColumns);
        if (!d) return fail(missingDocument(salesID));
        return repostDocument(*d);
    });
}

bool TradePosting::repostDocument(const PostingDocument &d)
{
    return runPosting([&] {
        // A document never posted is posted for the first time here, so a caller need not know
        // which case it has.
        if (!d.AccountVoucherID) return postDocument(d);
        // The check must stay ahead of the rewrite below, which already alters the posted voucher.
        if (!checkBeforeReposting()) return false;
        const qint64 v = *d.AccountVoucherID;
        // The marker is looked for first because QString::arg warns when the text has no place for
        // its value; a fixed remark is used as it stands.
        const QString remark = m_shape.repostRemark.isEmpty() ? headerRemark(d)
                               : m_shape.repostRemark.contains(QLatin1String("%1"))
                                   ? m_shape.repostRemark.arg(dateText(d.SalesDate))
                                   : m_shape.repostRemark;
        rewriteSystemVoucher(v, voucherHeader(d, QString(), remark));
        if (!writeLines(v, d, true)) return false;
        std::optional<qint64> cash = d.CashVoucherID;
        if (!syncCashVoucher(d, cash)) return false;
        // Stored again although the main key is unchanged, because the cash key may have been
        // created or cleared.
        storeVoucherKeys(d.SalesID, v, cash);
        return true;
    });
}
