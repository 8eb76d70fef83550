#include "Cls_Sales.h"

#include "CostOfGoodsSold.h"
#include "shell/AppConfig.h"

Cls_Sales::Cls_Sales()
    : TradePosting({QStringLiteral("SV-"), QStringLiteral("CR-"), QStringLiteral("Auto Sales Voucher"),
                    QStringLiteral("Auto Sales Voucher"), QStringLiteral("Auto Sales Voucher On %1"),
                    QStringLiteral("Auto Sales Voucher On %1"), true, {}})
{
}

bool Cls_Sales::checkBeforeReposting()
{
    // Re-posting replaces the voucher's lines: it is refused before any of
    // them goes when the sales account is not set, whatever the sale's total.
    return requireAccount(AppConfig::values().SalesAccount, QStringLiteral("Sales Account is missing in Configuration..."));
}

bool Cls_Sales::writeLines(qint64 v, const PostingDocument &d, bool)
{
    const QString remark = lineRemark(d);
    return writeSaleLines(v, {d.TotalAmount, d.Expense, d.GrossAmount, d.SpecialDiscount}, d.PartyAccountNo, remark,
                          +1, QStringLiteral("SV"),
                          [&](const QString &kind) { return PostCostOfGoodsSold(d.SalesID, v, remark, kind); });
}
