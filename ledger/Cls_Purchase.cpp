/*
 * Turns a purchase into voucher lines: goods, expense and two taxes as debits, the discount as a
 * credit, and the remainder owed to the supplier. The constructor names the series, remarks and
 * the two extra tax columns that writeLines reads back by the same names.
 */
#include "Cls_Purchase.h"

#include "shell/AppConfig.h"

Cls_Purchase::Cls_Purchase()
    : TradePosting({QStringLiteral("PV-"), QStringLiteral("CP-"), QStringLiteral("Auto Purchase Voucher"),
                    QStringLiteral("Auto Purchase Voucher"), QStringLiteral("Auto Purchase Voucher"),
                    QStringLiteral("Auto Purchase Voucher On %1"), false,
                    {QStringLiteral("SaleTax"), QStringLiteral("AdvTax")}})
{
}

// Returns false at the first missing account, when earlier lines may already be written, so the
// caller must roll back.
bool Cls_Purchase::writeLines(qint64 v, const PostingDocument &d, bool reposting)
{
    const SettingsRecord &s = AppConfig::values();
    const QString remark = lineRemark(d);
    struct Line { Money amount; qint64 account; QString missing; int sign; };
    // A purchase without taxes writes no tax column: an empty one is 0.
    const Line lines[] = {
        {d.TotalAmount, s.PurchaseAccount, QStringLiteral("Purchase Account is missing in Configuration..."), -1},
        {d.Expense, s.PurchaseExpenseAccount, QStringLiteral("Purchase Expense Account is missing in Configuration..."), -1},
        {d.ownAmount(QStringLiteral("SaleTax")), s.PurchaseSTAxAccount,
         reposting ? QStringLiteral("Purchase Sale Tax Account is missing in Configuration...")
                   : QStringLiteral("Purchase SaleTax Account is missing in Configuration..."), -1},
        {d.ownAmount(QStringLiteral("AdvTax")), s.PurchaseAdvTaxAccount,
         QStringLiteral("Purchase AdvTax Account is missing in Configuration..."), -1},
        {d.SpecialDiscount, s.PurchaseDiscountAccount,
         QStringLiteral("Purchase Discount Account is missing in Configuration..."), +1},
    };
    for (const Line &l : lines) {
        // An amount of zero or less needs no account, so a shop without taxes can leave the tax
        // accounts unset.
        if (l.amount <= Money()) continue;
        if (!requireAccount(l.account, l.missing)) return false;
        addLine(v, l.account, l.amount.rounded(2).timesWhole(l.sign), remark);
    }
    // Gross 610.00 less discount 10.00 credits the supplier 600.00, matching debits of 610.00
    // against the discount's credit of 10.00. A net of zero or less writes no supplier line.
    const Money net = d.GrossAmount - d.SpecialDiscount;
    if (net > Money() && !partyLine(v, d.PartyAccountNo, net, remark)) return false;
    return true;
}
