#include "PulledLine.h"

#include "DocumentEntryScreen.h"
#include "DocumentLinesModel.h"
#include "platform/ui/MessageService.h"
#include "shell/DataBoundList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

bool PulledLine::leftOut() const
{
    // A line taken out of the grid to be changed, or a product typed into
    // the entry strip and never added, is still in the boxes: saving now
    // would store the document without it.
    if (!m_line && !m_screen->dbc_Product->hasChoice()) return false;
    MessageService::instance().inform(m_screen, QStringLiteral("First Add or Clear the above entry...."));
    if (m_screen->cmd_AddEntry->isEnabled()) m_screen->cmd_AddEntry->setFocus();
    return true;
}

bool PulledLine::pull(int row)
{
    DocumentLinesModel *lines = m_screen->m_lines;
    if (m_screen->m_mode == DocumentMode::Browse || row < 0 || row >= lines->rowCount()) return false;
    bool busy = !m_screen->dbc_Product->currentText().isEmpty() || !m_screen->txt_ProductCode->text().isEmpty();
    for (const LineField &f : m_screen->kind().lines.fields)
        if (f.holdsLine && m_screen->lineBox(f.control) && !m_screen->lineBox(f.control)->text().isEmpty()) busy = true;
    if (busy) {
        MessageService::instance().inform(m_screen, QStringLiteral("First Clear the above entry...."));
        return false;
    }
    const ShownLine l = lines->line(row);
    m_screen->showEntryLine(l);
    lines->removeLine(row);
    m_line = std::pair{row, l};
    m_screen->CalculateTotals();
    return true;
}

void PulledLine::putBack()
{
    if (!m_line) return;
    const auto [row, line] = *std::exchange(m_line, std::nullopt);
    QList<ShownLine> lines = m_screen->m_lines->lines();
    lines.insert(std::min<qsizetype>(row, lines.size()), line);
    m_screen->m_lines->setLines(lines);
    m_screen->CalculateTotals();
}

void PulledLine::pullCurrent()
{
    const LineLayout &layout = m_screen->kind().lines;
    const QString next = layout.afterProduct.isEmpty() ? QStringLiteral("txt_Quantity") : layout.afterProduct;
    if (pull(m_screen->Grid->currentIndex().row())) m_screen->focusControl(next);
}
