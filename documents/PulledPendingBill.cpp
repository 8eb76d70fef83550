#include "PulledPendingBill.h"

#include <algorithm>

void PulledPendingBill::pull(qint64 salesID, qint64 number, const QList<DocumentLine> &lines)
{
    m_salesID = salesID;
    m_number = number;
    m_lines = lines;
}

void PulledPendingBill::clear()
{
    *this = PulledPendingBill();
}

PulledPendingBill::Held PulledPendingBill::heldBy(const QList<DocumentLine> &saleLines) const
{
    if (!armed()) return Held::None;
    // Each line of the sale answers for one line of the bill at most: a
    // product the bill lists twice is held only by two lines of the sale.
    QList<bool> used(saleLines.size(), false);
    int unchanged = 0;
    for (const DocumentLine &pulled : m_lines)
        for (int i = 0; i < saleLines.size(); ++i)
            if (!used.at(i) && saleLines.at(i).ProductID == pulled.ProductID && saleLines.at(i).Quantity == pulled.Quantity) {
                used[i] = true;
                ++unchanged;
                break;
            }
    if (unchanged == m_lines.size()) return Held::Whole;
    const bool anyOfItsGoods = std::any_of(saleLines.cbegin(), saleLines.cend(), [this](const DocumentLine &l) {
        return std::any_of(m_lines.cbegin(), m_lines.cend(), [&l](const DocumentLine &p) { return p.ProductID == l.ProductID; });
    });
    return anyOfItsGoods ? Held::Part : Held::None;
}
