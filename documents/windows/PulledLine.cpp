/*
 * Moves one line between the grid and the entry strip, keeping a copy of it and its row in m_line
 * meanwhile. pull() fills the strip and removes the row, putBack() restores it from the copy, and
 * leftOut() blocks a save while the strip is still occupied. Totals are worked out again after
 * each move, because the grid has changed.
 */
#include "PulledLine.h"

#include "DocumentLinesModel.h"
#include "EntryScreen.h"
#include "platform/ui/MessageService.h"
#include "shell/DataBoundList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace {

DataBoundList *productList(const EntryScreen &screen)
{
    return qobject_cast<DataBoundList *>(screen.control(QStringLiteral("dbc_Product")));
}

} // namespace

bool PulledLine::leftOut() const
{
    // A line taken out of the grid to be changed, or a product typed into
    // the entry strip and never added, is still in the boxes: saving now
    // would store the document without it.
    if (!m_line && !productList(m_screen)->hasChoice()) return false;
    MessageService::instance().inform(m_screen.widget(), QStringLiteral("First Add or Clear the above entry...."));
    m_screen.focusControl(QStringLiteral("cmd_AddEntry"));
    return true;
}

bool PulledLine::pull(int row)
{
    DocumentLinesModel *lines = m_screen.lines();
    if (m_screen.mode() == DocumentMode::Browse || row < 0 || row >= lines->rowCount()) return false;
    const auto *code = qobject_cast<QLineEdit *>(m_screen.control(QStringLiteral("txt_ProductCode")));
    bool busy = !productList(m_screen)->currentText().isEmpty() || !code->text().isEmpty();
    // Only fields marked holdsLine count as occupying the strip, so text in other boxes does not
    // block a pull.
    for (const LineField &f : m_screen.kind().lines.fields)
        if (f.holdsLine && m_screen.lineBox(f.control) && !m_screen.lineBox(f.control)->text().isEmpty()) busy = true;
    if (busy) {
        MessageService::instance().inform(m_screen.widget(), QStringLiteral("First Clear the above entry...."));
        return false;
    }
    // The product first (it proposes its prices), then the line's own figures.
    const ShownLine l = lines->line(row);
    m_screen.setProduct(l.line.ProductID);
    m_screen.changeLine([this, &l](LineEntry &e) { m_screen.kind().lines.show(l.line, e); });
    lines->removeLine(row);
    m_line = std::pair{row, l};
    m_screen.CalculateTotals();
    return true;
}

void PulledLine::putBack()
{
    if (!m_line) return;
    // The member is emptied as its value is taken, so a second call finds nothing and cannot
    // insert the line twice.
    const auto [row, line] = *std::exchange(m_line, std::nullopt);
    QList<ShownLine> lines = m_screen.lines()->lines();
    // The grid may have shrunk meanwhile: a line from row 4 goes to position 2, the end, when only
    // two lines remain.
    lines.insert(std::min<qsizetype>(row, lines.size()), line);
    m_screen.lines()->setLines(lines);
    m_screen.CalculateTotals();
}

void PulledLine::pullCurrent()
{
    const LineLayout &layout = m_screen.kind().lines;
    const QString next = layout.afterProduct.isEmpty() ? QStringLiteral("txt_Quantity") : layout.afterProduct;
    // With no current cell the row is -1, which pull() refuses.
    const auto *grid = qobject_cast<QTableView *>(m_screen.control(QStringLiteral("Grid")));
    if (pull(grid->currentIndex().row())) m_screen.focusControl(next);
}
