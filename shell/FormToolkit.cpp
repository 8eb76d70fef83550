#include "FormToolkit.h"
#include "GridWidths.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextEdit>

namespace {

constexpr int AlignmentRole = Qt::UserRole + 71;

// Controls that are built of inner widgets (a combo box's edit line, a spin
// box's text) take the focus as one.
bool isCompound(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

bool isInnerPart(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->isWindow()) break;
        if (isCompound(p)) return true;
    }
    return false;
}

QWidget *outerControl(QWidget *w)
{
    QWidget *outer = w;
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
        if (isCompound(p)) outer = p;
    return outer;
}

// The window's controls in tab order.
QList<QWidget *> tabOrder(QWidget *window)
{
    QList<QWidget *> order;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && !order.contains(w)) order << w;
        if (order.size() > 100000) break;   // a broken chain never hangs the window
    }
    return order;
}

void selectWholeText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) e->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(w)) t->selectAll();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) s->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
}

Qt::Alignment alignmentOf(int code)
{
    // The grid's codes: 0-2 left, 3-5 centre, 6-8 right; top, middle, bottom within each.
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (code >= 0 && code <= 8) {
        horizontal = code < 3 ? Qt::AlignLeft : code < 6 ? Qt::AlignHCenter : Qt::AlignRight;
        const int v = code % 3;
        vertical = v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    }
    return horizontal | vertical;
}

// Draws every cell with its column's alignment, also rows added later.
class ColumnAlignmentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant a = index.model()->headerData(index.column(), Qt::Horizontal, AlignmentRole);
        if (a.isValid() && !index.data(Qt::TextAlignmentRole).isValid())
            option->displayAlignment = Qt::Alignment(a.toInt());
    }
};

} // namespace

bool CanTakeFocus(const QWidget *control)
{
    if (!control) return false;
    if (!(control->focusPolicy() & Qt::TabFocus)) return false;
    if (!control->isEnabled() || !control->isVisible()) return false;
    if (control->focusProxy() || isInnerPart(control)) return false;
    return true;
}

void MoveToNextControl(QWidget *window, QWidget *activeControl, int direction)
{
    if (!window) return;
    QWidget *active = outerControl(activeControl);
    if (!CanTakeFocus(active)) return;
    const QList<QWidget *> order = tabOrder(window);
    const qsizetype at = order.indexOf(active);
    if (at < 0) return;
    QWidget *chosen = nullptr;
    if (direction == 0) {
        for (qsizetype i = at + 1; i < order.size() && !chosen; ++i)
            if (CanTakeFocus(order.at(i))) chosen = order.at(i);
    } else {
        for (qsizetype i = at - 1; i >= 0 && !chosen; --i)
            if (CanTakeFocus(order.at(i))) chosen = order.at(i);
    }
    if (!chosen) return;
    selectWholeText(chosen);
    // The keyboard moved the focus, as Tab would: the window then draws the
    // focus ring, so the user sees which button Enter has come to.
    chosen->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    chosen->setFocus(direction == 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // A control that refuses the focus (its frame hidden meanwhile) leaves
    // the focus where it was: the window goes on as before.
}

int TwipsToPixels(int twips, const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return (twips * dpi + 720) / 1440;
}

void SetGridColumns(QTableWidget *grid, const QVariantList &columns)
{
    QList<GridColumn> declared;
    for (qsizetype c = 0; c + 2 < columns.size(); c += 3)
        declared.append(GridColumn(columns.at(c).toString(), columns.at(c + 1).toInt(), columns.at(c + 2).toInt()));
    SetGridColumns(grid, declared);
}

void SetGridColumns(QTableWidget *grid, const QList<GridColumn> &columns)
{
    if (!grid) return;
    const int count = int(columns.size());
    grid->setRowCount(0);
    grid->setColumnCount(count);
    if (!dynamic_cast<ColumnAlignmentDelegate *>(grid->itemDelegate()))
        grid->setItemDelegate(new ColumnAlignmentDelegate(grid));
    for (int c = 0; c < count; ++c) {
        const Qt::Alignment alignment = alignmentOf(columns.at(c).alignment);
        auto *header = new QTableWidgetItem(columns.at(c).caption);
        header->setTextAlignment(alignment);
        header->setData(AlignmentRole, int(alignment));
        grid->setHorizontalHeaderItem(c, header);
    }
    SetColumnWidths(grid, columns);
}

void SetColumnWidths(QTableView *grid, const QList<GridColumn> &columns)
{
    const QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < int(columns.size()); ++c) {
        const int twips = columns.at(c).twips;
        grid->setColumnHidden(c, twips <= 0);
        // A column narrower than its caption is widened to it: the clerk
        // reads "Pack Size" over the figures, never "ack Size".
        if (twips <= 0) continue;
        int width = qMax(TwipsToPixels(twips, grid), header->sectionSizeHint(c));
        // A code is read whole: a 13-digit bar code cut to 12 names another product.
        if (const int digits = columns.at(c).wholeDigits; digits > 0) {
            const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
            width = qMax(width, grid->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('8'))) + 2 * margin + 2);
        }
        grid->setColumnWidth(c, width);
    }
}

int ColumnsWidth(const QList<GridColumn> &columns, const QWidget *widget)
{
    int width = 0;
    for (const GridColumn &c : columns) width += TwipsToPixels(c.twips, widget);
    return width;
}

void SetUpListGrid(QTableView *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setWordWrap(true);
}

QTableWidget *RowPickGrid(QWidget *parent, const QVariantList &columns)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("Grid"));
    SetUpListGrid(grid);
    SetGridColumns(grid, columns);
    return grid;
}

void ShowAsFigure(QWidget *box)
{
    if (!box) return;
    box->setEnabled(false);
    QPalette p = box->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    box->setPalette(p);
}
