#include "DocumentDraft.h"

DocumentDraft::DocumentDraft(const DocumentKind &kind) : m_kind(&kind)
{
}

Money DocumentDraft::*DocumentDraft::figure(const QString &control)
{
    static const QHash<QString, Money DocumentDraft::*> figures{
        {QStringLiteral("txt_NetQty"), &DocumentDraft::shownNetQty},
        {QStringLiteral("txt_TotalAmount"), &DocumentDraft::shownTotal},
        {QStringLiteral("txt_SaleTax"), &DocumentDraft::saleTax},
        {QStringLiteral("txt_AdvTax"), &DocumentDraft::advTax},
        {QStringLiteral("txt_Expense"), &DocumentDraft::expense},
        {QStringLiteral("txt_GrossAmount"), &DocumentDraft::shownGross},
        {QStringLiteral("txt_SpecicalDisc"), &DocumentDraft::discount},
        {QStringLiteral("txt_CashPaid"), &DocumentDraft::cash},
        {QStringLiteral("txt_Received"), &DocumentDraft::received},
        {QStringLiteral("txt_NetAmount"), &DocumentDraft::shownNet},
    };
    return figures.value(control, nullptr);
}

QString DocumentDraft::*DocumentDraft::headerText(const QString &control)
{
    static const QHash<QString, QString DocumentDraft::*> texts{
        {QStringLiteral("txt_VNo"), &DocumentDraft::number},
        {QStringLiteral("txt_PartyCode"), &DocumentDraft::partyCode},
        {QStringLiteral("txt_CustomerName"), &DocumentDraft::customerName},
        {QStringLiteral("txt_Remarks"), &DocumentDraft::remarks},
    };
    return texts.value(control, nullptr);
}

void DocumentDraft::setFigure(const QString &control, const QVariant &stored)
{
    Money DocumentDraft::*f = figure(control);
    if (!f) return;
    const bool none = !stored.isValid() || stored.isNull() ||
                      (stored.typeId() == QMetaType::QString && stored.toString().isEmpty());
    if (none) {
        this->*f = Money();
        blank.insert(control);
        return;
    }
    setFigure(control, Money::fromVariant(stored));
}

void DocumentDraft::setFigure(const QString &control, const Money &value)
{
    if (Money DocumentDraft::*f = figure(control)) {
        this->*f = value;
        blank.remove(control);
    }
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
