#include "DocumentDraft.h"

DocumentDraft::DocumentDraft(const DocumentKind &kind) : m_kind(&kind)
{
}

std::optional<LineRefusal> DocumentDraft::addLine(const LineEntry &entry, const QString &typedLast)
{
    const LineLayout &layout = m_kind->lines;
    LineEntry e = entry;
    if (layout.figure) layout.figure(e, typedLast);
    if (layout.check)
        if (std::optional<LineRefusal> r = layout.check(e)) return r;
    ShownLine s;
    s.line = layout.line(e);
    s.ProductCode = e.ProductCode;
    s.ProductTitle = e.ProductTitle;
    lines << s;
    return std::nullopt;
}

LineArithmetic::DocumentTotals DocumentDraft::totals() const
{
    QList<DocumentLine> stored;
    for (const ShownLine &l : lines) stored << l.line;
    return LineArithmetic::totals(stored, charges(), discount, m_kind->lines.discountFromLines);
}

Money DocumentDraft::netQty() const
{
    if (!m_kind->lines.netQtySumsQuantities) return Money::fromWhole(lines.size());
    Money pieces;
    for (const ShownLine &l : lines) pieces = (pieces + l.line.Quantity).rounded(2);
    return pieces;
}

Money DocumentDraft::typedNet(const Money &gross) const
{
    const Money net = LineArithmetic::net(gross, discount);
    return lines.isEmpty() && net.isNegative() ? Money() : net;
}

DocumentRules::InvoiceDiscount DocumentDraft::invoiceDiscount(const Money &gross) const
{
    return discountByPercent ? DocumentRules::discountByPercent(discountPercent, gross)
                             : DocumentRules::discountByAmount(DocumentRules::plainNumber(discount), gross);
}

bool DocumentDraft::cashFollowsNet() const
{
    switch (m_kind->cashTaken) {
    case CashTaken::WalkInPaysBill:
        return cashParty;
    case CashTaken::EveryBill:
        return true;
    case CashTaken::Typed:
    case CashTaken::TypedUnlimited:
        break;
    }
    return false;
}

Money DocumentDraft::cashAfterNet(const Money &net) const
{
    if (cashFollowsNet()) return net > Money() ? net : Money();
    return cashCapped() && cash > net ? LineArithmetic::cappedCash(cash, net) : cash;
}
