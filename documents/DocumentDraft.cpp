#include "DocumentDraft.h"

#include <algorithm>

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
        {QStringLiteral("txt_PartyCode"), &DocumentDraft::partyCode},
        {QStringLiteral("txt_CustomerName"), &DocumentDraft::customerName},
        {QStringLiteral("txt_Remarks"), &DocumentDraft::remarks},
    };
    return texts.value(control, nullptr);
}

QVariant DocumentDraft::*DocumentDraft::headerKey(const QString &control)
{
    static const QHash<QString, QVariant DocumentDraft::*> keys{
        {QStringLiteral("dbc_Session"), &DocumentDraft::sessionID},
        {QStringLiteral("dbc_BusinessUnit"), &DocumentDraft::businessUnitID},
        {QStringLiteral("dbc_Party"), &DocumentDraft::partyID},
    };
    return keys.value(control, nullptr);
}

QVariant DocumentDraft::headerValue(const HeaderField &f) const
{
    if (Money DocumentDraft::*shown = figure(f.control))
        return blank.contains(f.control) ? QString() : DocumentRules::plainNumber(this->*shown);
    return headerValues.value(f.control);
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
        if (f == &DocumentDraft::shownNet && value != shownNet) m_netBefore = shownNet;
        this->*f = value;
        blank.remove(control);
    }
}

std::optional<LineRefusal> DocumentDraft::addLine(const LineEntry &entry, const QString &typedLast)
{
    const LineLayout &layout = m_kind->lines;
    LineEntry e = entry;
    if (layout.figure) layout.figure(e, typedLast);
    if (std::optional<LineRefusal> r = layout.refusal(e)) return r;
    ShownLine s;
    s.line = layout.line(e);
    s.ProductCode = e.ProductCode;
    s.ProductTitle = e.ProductTitle;
    lines << s;
    return std::nullopt;
}

QList<DocumentLine> DocumentDraft::documentLines() const
{
    QList<DocumentLine> stored;
    stored.reserve(lines.size());
    for (const ShownLine &l : lines) stored << l.line;
    return stored;
}

LineArithmetic::DocumentTotals DocumentDraft::totals() const
{
    return LineArithmetic::totals(documentLines(), charges(), discount, m_kind->lines.discountFromLines);
}

Money DocumentDraft::netQty() const
{
    if (!m_kind->lines.netQtySumsQuantities) return Money::fromWhole(lines.size());
    // Every line's quantity to the places it was counted in: 7 bottles and
    // 3.125 kg come to 10.125, not the 10.12 a sum kept to the paisa shows.
    Money pieces;
    for (const ShownLine &l : lines) pieces = pieces + l.line.Quantity;
    return pieces;
}

Money DocumentDraft::typedNet(const Money &gross) const
{
    return LineArithmetic::net(gross, discount);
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
    if (!cashFollowsNet()) return cash;
    const Money bill = net > Money() ? net : Money();
    return cashAtMost ? std::min(bill, *cashAtMost) : bill;
}

void DocumentDraft::netMoved()
{
    if (!cashFollowsNet()) return;
    const bool heldTheBill = cash == cashAfterNet(m_netBefore) || cash == cashAfterNet(m_netAnswered);
    m_netAnswered = shownNet;
    if (m_kind->cashTaken == CashTaken::EveryBill && !heldTheBill) return;
    setFigure(QStringLiteral("txt_CashPaid"), cashAfterNet(shownNet));
}

Money DocumentDraft::cashAsTyped() const
{
    if (!cashCapped() || lines.isEmpty()) return cash;
    return LineArithmetic::cappedCash(cash, shownNet);
}

void DocumentDraft::readBalance(BalanceMoment moment, const BalanceView &view)
{
    using DocumentRules::plainNumber;
    const BalanceBox shown = m_kind->balance;
    const bool changeDueShown = m_kind->balanceIsChangeDue();
    const bool kept = m_kind->keepsPartyBalance;
    switch (moment) {
    case BalanceMoment::Emptied:
        balance.clear();
        return;
    case BalanceMoment::NetMoved:
        // What the clerk sees moves with the bill.
        // A stored bill being edited is in the party's balance already: adding
        // it again would count it twice, and the label stays as shown (blank).
        if (shown == BalanceBox::AfterBill) balance = view.partyChosen && !view.editing ? plainNumber(afterBill(shownNet)) : QString();
        else if (shown == BalanceBox::Owed) balance = plainNumber(owed(shownNet));
        // The change due moves with it once the label shows one: a stored
        // bill is shown with none, and a line pulled back and put back leaves it so.
        else if (changeDueShown && !blank.contains(QStringLiteral("txt_Received")) && !balance.isEmpty())
            balance = plainNumber(changeDue(shownNet));
        return;
    case BalanceMoment::ReceivedTyped:
        // Where the label is the party's balance, what was handed over is only kept.
        if (view.entering && changeDueShown) balance = plainNumber(changeDue(shownNet));
        return;
    case BalanceMoment::CashOrShown:
        // One sign throughout: what the organisation still owes on the bill.
        if (shown == BalanceBox::Owed) balance = !view.listed && !view.entering ? QString() : plainNumber(owed(shownNet));
        return;
    case BalanceMoment::PartyRead:
        if (shown == BalanceBox::AfterBill) {
            // What the customer will owe once this bill is on the books; a
            // stored bill is in the balance already, and one shown says
            // nothing of today's balance: both labels stay blank for it.
            balanceBefore = view.entering ? plainNumber(partyBalance) : QString();
            balance = view.entering && view.partyChosen ? plainNumber(afterBill(shownNet)) : QString();
        } else if (!changeDueShown && (kept || !view.codeBeingTyped)) {
            balance = plainNumber(partyBalance);
        }
        return;
    case BalanceMoment::PartyCleared:
        if (kept) balance = QStringLiteral("0");
        else if (!changeDueShown) balance.clear();
        balanceBefore.clear();
        return;
    }
}

bool DocumentDraft::readsPartyBalance(bool codeBeingTyped) const
{
    if (m_kind->balance == BalanceBox::AfterBill) return true;
    return !m_kind->balanceIsChangeDue() && (m_kind->keepsPartyBalance || !codeBeingTyped);
}

bool DocumentDraft::showsPartyBalance() const
{
    return m_kind->balance == BalanceBox::AfterBill || m_kind->keepsPartyBalance;
}

DocumentDraft::CodeLeads DocumentDraft::partyCodeTyped(bool partyChosen) const
{
    // The balance follows the party however it was chosen.
    if (m_kind->keepsPartyBalance) return CodeLeads::PartyRead;
    if (m_kind->balance != BalanceBox::AfterBill) return CodeLeads::Nothing;
    return partyChosen ? CodeLeads::PartyRead : CodeLeads::BalanceCleared;
}
