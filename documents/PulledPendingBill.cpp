#include "PulledPendingBill.h"

#include "DocumentDraft.h"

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

void PulledPendingBill::settle(DocumentDraft &e, Answer answer) const
{
    e.pendingKeepsRest = false;
    e.pendingLines.clear();
    switch (heldBy(e.documentLines())) {
    case Held::None:
        // Every line of the bill was taken off: this is another sale, and the bill stays open.
        e.pendingSalesID = 0;
        return;
    case Held::Whole:
        break;
    case Held::Part:
        if (answer == Answer::Cancel) {
            e.withdrawn = true;
            return;
        }
        e.pendingKeepsRest = answer == Answer::No;
        break;
    }
    // Whatever is answered, the goods this sale sells leave the bill: they leave the shelf once.
    e.pendingSalesID = m_salesID;
    e.pendingLines = m_lines;
}
