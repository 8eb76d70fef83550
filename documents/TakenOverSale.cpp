#include "TakenOverSale.h"

#include "DocumentRecords.h"
#include "DocumentRules.h"
#include "LineArithmetic.h"

#include <algorithm>

namespace {
Money stored(const TemplateDocument &sale, const char *column)
{
    return Money::fromVariant(sale.header.value(QString::fromLatin1(column)));
}
} // namespace

TakenOverSale::TakenOverSale(const TemplateDocument &sale)
    : m_storedExpense(sale.header.value(QStringLiteral("expense"))),
      m_storedGross(sale.header.value(QStringLiteral("grossamount"))),
      m_discount(stored(sale, "specialdiscount")),
      m_expense(stored(sale, "expense")),
      m_linesAmount(stored(sale, "totalamount")),
      m_cash(stored(sale, "cashreceived")),
      m_expenseShown(m_expense)
{
}

void TakenOverSale::takeInto(DocumentDraft &draft) const
{
    draft.setFigure(QStringLiteral("txt_Expense"), m_storedExpense);
    draft.setFigure(QStringLiteral("txt_GrossAmount"), m_storedGross);
    // Paid in full, the sale leaves the cash to follow the whole refund.
    const Money saleNet = Money::fromVariant(m_storedGross) - m_discount;
    draft.cashAtMost = m_cash < saleNet ? std::optional<Money>(std::max(Money(), m_cash)) : std::nullopt;
}

void TakenOverSale::follow(DocumentDraft &d)
{
    // An expense other than the one proposed was typed, whichever of the
    // box's handlers came first.
    if (m_expenseFollows && d.expense != m_expenseShown) m_expenseFollows = false;
    if (m_expenseFollows) {
        m_expenseShown = DocumentRules::returnedDiscount(m_expense, m_linesAmount, d.shownTotal);
        d.setFigure(QStringLiteral("txt_Expense"), m_expenseShown);
        d.setFigure(QStringLiteral("txt_GrossAmount"), LineArithmetic::gross(d.shownTotal, d.charges()));
    }
    if (m_discountFollows)
        d.setFigure(QStringLiteral("txt_SpecicalDisc"), DocumentRules::returnedDiscount(m_discount, m_linesAmount, d.shownTotal));
    if (m_expenseFollows || m_discountFollows) d.setFigure(QStringLiteral("txt_NetAmount"), d.typedNet(d.shownGross));
    // What is given back across the counter is the refund, up to what was
    // paid; the walk-in customer's follows the refund whatever lines the
    // return holds (the screen sees to it, up to the draft's cashAtMost).
    if (m_cashFollows && !d.cashFollowsNet())
        d.setFigure(QStringLiteral("txt_CashPaid"), std::max(Money(), std::min(d.shownNet, m_cash)));
}
