/*
 * Supplies the "PR-" and "CR-" series and passes the return's amounts to the shared sale-line
 * writer with sign +1 and an empty callback for the cost lines.
 */
#include "Cls_PReturn.h"

Cls_PReturn::Cls_PReturn()
    : TradePosting({QStringLiteral("PR-"), QStringLiteral("CR-"), QStringLiteral("Auto PReturn Voucher"),
                    QStringLiteral("Auto PReturn Voucher"), QStringLiteral("Auto P.Return Voucher"),
                    QStringLiteral("Auto PReturn Voucher On %1"), true, {}})
{
}

bool Cls_PReturn::writeLines(qint64 v, const PostingDocument &d, bool)
{
    return writeSaleLines(v, {d.TotalAmount, d.Expense, d.GrossAmount, d.SpecialDiscount}, d.PartyAccountNo,
                          lineRemark(d), +1, QString(), {});
}
