/*
 * Posts a sales return through the same line writer as a sale, with sign -1 to swap debits and
 * credits, and a callback that adds the cost of goods lines.
 */
#include "Cls_SReturn.h"

#include "CostOfGoodsSold.h"
#include "shell/AppConfig.h"

Cls_SReturn::Cls_SReturn()
    : TradePosting({QStringLiteral("SR-"), QStringLiteral("CP-"), QStringLiteral("Auto SReturn Voucher"),
                    QStringLiteral("Auto S.Return Voucher"), QString(), QStringLiteral("Auto SReturn Voucher On %1"),
                    false, {}})
{
}

// Requires the purchase account whatever the return's total.
bool Cls_SReturn::checkBeforeReposting()
{
    return requireAccount(AppConfig::values().PurchaseAccount,
                          QStringLiteral("Purchase Account is missing in Configuration..."));
}

bool Cls_SReturn::writeLines(qint64 v, const PostingDocument &d, bool)
{
    // The cost lines carry the voucher's own remark, the others the line remark.
    const QString costRemark = headerRemark(d);
    // The callback captures the voucher and costRemark by reference, so it must run before this
    // method returns.
    return writeSaleLines(v, {d.TotalAmount, d.Expense, d.GrossAmount, d.SpecialDiscount}, d.PartyAccountNo,
                          lineRemark(d), -1, QStringLiteral("SR"),
                          [&](const QString &kind) { return PostCostOfGoodsSold(d.SalesID, v, costRemark, kind); },
                          costRemark);
}
