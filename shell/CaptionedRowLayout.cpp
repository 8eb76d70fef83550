/*
 * Lays out cells, each a box with an optional caption above it, in one or more rows that break
 * only when the cells' least widths no longer fit side by side. Both heightForWidth and
 * setGeometry get their rows from rows(), so the two agree on where the breaks fall. For each row,
 * rowHeight finds how tall captions and boxes stand and widths shares out the room; setGeometry
 * then places the parts. The layout owns its items until takeAt hands them out.
 */
#include "CaptionedRowLayout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

CaptionedRowLayout::CaptionedRowLayout(QWidget *parent)
    : QLayout(parent)
{
}

// The base class does not delete the items, so they are drained here through takeAt. Deleting a
// widget's item leaves the widget itself to its parent; a caption given as a layout is its own
// item and is deleted.
CaptionedRowLayout::~CaptionedRowLayout()
{
    while (QLayoutItem *item = takeAt(0)) delete item;
}

void CaptionedRowLayout::addCell(QWidget *caption, QWidget *box, int stretch)
{
    QLayoutItem *over = nullptr;
    if (caption) {
        addChildWidget(caption);
        over = new QWidgetItem(caption);
    }
    addChildWidget(box);
    addCell(over, new QWidgetItem(box), stretch);
}

void CaptionedRowLayout::addCell(QLayout *caption, QWidget *box, int stretch)
{
    addChildLayout(caption);
    addChildWidget(box);
    addCell(caption, new QWidgetItem(box), stretch);
}

void CaptionedRowLayout::addCell(QLayoutItem *caption, QLayoutItem *box, int stretch)
{
    m_cells << Cell{caption, box, stretch};
    invalidate();
}

void CaptionedRowLayout::addItem(QLayoutItem *item)
{
    addCell(nullptr, item, 0);
}

int CaptionedRowLayout::count() const
{
    int n = 0;
    for (const Cell &c : m_cells) n += (c.caption ? 1 : 0) + (c.box ? 1 : 0);
    return n;
}

QLayoutItem *CaptionedRowLayout::itemAt(int index) const
{
    // The numbering runs cell by cell, caption before box, and skips empty places. count and
    // takeAt must agree with it, since Qt walks a layout by raising the index until itemAt returns
    // null.
    for (const Cell &c : m_cells)
        for (QLayoutItem *item : {c.caption, c.box}) {
            if (!item) continue;
            if (index == 0) return item;
            --index;
        }
    return nullptr;
}

QLayoutItem *CaptionedRowLayout::takeAt(int index)
{
    for (int i = 0; i < m_cells.size(); ++i)
        for (QLayoutItem **part : {&m_cells[i].caption, &m_cells[i].box}) {
            if (!*part) continue;
            if (index-- > 0) continue;
            QLayoutItem *item = *part;
            *part = nullptr;
            // A cell that loses one part stays for the other and goes only when both are gone. The
            // removal leaves part a stale pointer, so the item is copied out before it and the
            // loop is left at once.
            if (!m_cells.at(i).caption && !m_cells.at(i).box) m_cells.removeAt(i);
            invalidate();
            return item;
        }
    return nullptr;
}

bool CaptionedRowLayout::shown(const Cell &c) const
{
    // Qt reports an explicitly hidden widget's item as empty, so a cell drops out of the row only
    // when both its parts are hidden or absent.
    return (c.caption && !c.caption->isEmpty()) || (c.box && !c.box->isEmpty());
}

int CaptionedRowLayout::least(const Cell &c) const
{
    int w = 0;
    for (const QLayoutItem *item : {c.caption, c.box})
        if (item && !item->isEmpty()) w = std::max(w, item->minimumSize().width());
    return w;
}

int CaptionedRowLayout::wanted(const Cell &c) const
{
    int w = least(c);
    for (const QLayoutItem *item : {c.caption, c.box})
        if (item && !item->isEmpty()) w = std::max(w, item->sizeHint().width());
    return w;
}

int CaptionedRowLayout::most(const Cell &c) const
{
    // A box that grows no wider leaves its caption the room it asks, no more.
    if (!c.box || c.box->isEmpty()) return QLAYOUTSIZE_MAX;
    // A box fixed at 50 under a caption asking 80 gives 80: the limit never falls below what the
    // cell asks, so the two tests in widths cannot contradict each other.
    return std::max(wanted(c), c.box->maximumSize().width());
}

bool CaptionedRowLayout::grows(const Cell &c) const
{
    for (const QLayoutItem *item : {c.caption, c.box})
        if (item && !item->isEmpty() && (item->expandingDirections() & Qt::Horizontal)) return true;
    return false;
}

int CaptionedRowLayout::gap() const
{
    if (spacing() >= 0) return spacing();
    const QWidget *w = parentWidget();
    // A negative metric is how a style says that its spacing depends on the controls, so the next
    // step asks for the distance between two line edits. With no parent widget there is no style
    // to ask, and the gap is 6.
    const int metric = w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : -1;
    if (metric >= 0) return metric;
    return w ? std::max(0, w->style()->layoutSpacing(QSizePolicy::LineEdit, QSizePolicy::LineEdit, Qt::Horizontal, nullptr, w)) : 6;
}

QList<QList<int>> CaptionedRowLayout::rows(int width) const
{
    QList<int> all;
    for (int i = 0; i < m_cells.size(); ++i)
        if (shown(m_cells.at(i))) all << i;
    if (all.isEmpty()) return {};
    const int g = gap();
    // Starting at minus one gap cancels the gap added after the last cell: three cells count two
    // gaps.
    int leastOfAll = -g, wantedOfAll = -g;
    for (int i : std::as_const(all)) {
        leastOfAll += least(m_cells.at(i)) + g;
        wantedOfAll += wanted(m_cells.at(i)) + g;
    }
    if (leastOfAll <= width) return {all};
    // The fewest rows of about equal shares, none wider than the room.
    for (int count = 2; count < all.size(); ++count) {
        // Four cells wanting 100 each with a gap of 6 want 418 in all, so two rows have a share of
        // 209. The third cell would reach 206 + 6 + 50 = 262, past the share, and starts the
        // second row: two cells in each.
        const int share = wantedOfAll / count;
        QList<QList<int>> out{{}};
        int rowLeast = 0, rowWanted = 0;
        for (int i : std::as_const(all)) {
            const int l = least(m_cells.at(i)), w = wanted(m_cells.at(i));
            // A cell starts the next row once more than half of it lies past the row's share.
            if (!out.last().isEmpty() && (rowLeast + g + l > width || rowWanted + g + w / 2 > share)) {
                out << QList<int>{};
                rowLeast = rowWanted = 0;
            }
            if (!out.last().isEmpty()) {
                rowLeast += g;
                rowWanted += g;
            }
            out.last() << i;
            rowLeast += l;
            rowWanted += w;
        }
        // Least widths can force more breaks than were aimed at; then a larger count, with a
        // smaller share, is tried. If none works out, each cell gets a row of its own.
        if (out.size() <= count) return out;
    }
    QList<QList<int>> single;
    for (int i : std::as_const(all)) single << QList<int>{i};
    return single;
}

int CaptionedRowLayout::rowHeight(const QList<int> &row, int *captionHeight) const
{
    int caption = 0, box = 0;
    for (int i : row) {
        const Cell &c = m_cells.at(i);
        if (c.caption && !c.caption->isEmpty()) caption = std::max(caption, c.caption->sizeHint().height());
        if (c.box && !c.box->isEmpty()) box = std::max(box, c.box->sizeHint().height());
    }
    if (captionHeight) *captionHeight = caption;
    return caption > 0 ? caption + m_captionSpacing + box : box;
}

int CaptionedRowLayout::height(const QList<QList<int>> &rows) const
{
    int h = 0;
    for (const QList<int> &row : rows) h += rowHeight(row);
    if (!rows.isEmpty()) h += gap() * int(rows.size() - 1);
    const QMargins m = contentsMargins();
    return h + m.top() + m.bottom();
}

// The widths of one row's cells, shared out as a grid's columns are: short
// of room, each cell gives up the same, none below its least; with room to
// spare, the cells that stretch share the row by their stretch (or, none
// stretching, the boxes that grow share it alike), none below what it asks.
QList<int> CaptionedRowLayout::widths(const QList<int> &row, int width) const
{
    const int n = int(row.size());
    QList<int> least, wanted;
    int sumLeast = 0, sumWanted = 0;
    for (int i : row) {
        least << this->least(m_cells.at(i));
        wanted << this->wanted(m_cells.at(i));
        sumLeast += least.last();
        sumWanted += wanted.last();
    }
    const int room = width - gap() * (n - 1);
    // Too narrow even for the least widths, as when a lone cell is wider than the window: the
    // cells keep their least and run past the edge.
    if (room <= sumLeast) return least;
    QList<int> out = wanted;
    if (room < sumWanted) {
        QList<bool> done(n, false);
        int over = sumWanted - room, open = n;
        for (int j = 0; j < n; ++j)
            if (least.at(j) >= wanted.at(j)) {
                done[j] = true;
                --open;
            }
        while (over > 0 && open > 0) {
            // Rounded up so that the cuts cover the whole excess. With wants of 100, 60 and 40,
            // leasts of 50, 50 and 40 and a room of 170, the excess is 30 and the third cell is
            // already done. The other two should give 15 each, but the second can give only 10 and
            // is held at 50; the first then gives 20, leaving 80, 50 and 40.
            const int each = (over + open - 1) / open;
            int held = -1;
            for (int j = 0; j < n && held < 0; ++j)
                if (!done.at(j) && out.at(j) - each < least.at(j)) held = j;
            if (held >= 0) {
                over -= out.at(held) - least.at(held);
                out[held] = least.at(held);
                done[held] = true;
                --open;
                continue;
            }
            for (int j = 0; j < n && over > 0; ++j)
                if (!done.at(j)) {
                    const int cut = std::min(each, over);
                    out[j] -= cut;
                    over -= cut;
                }
        }
        return out;
    }
    QList<int> weight;
    int sumWeight = 0;
    for (int i : row) {
        weight << m_cells.at(i).stretch;
        sumWeight += weight.last();
    }
    if (sumWeight == 0)
        for (int j = 0; j < n; ++j) {
            weight[j] = grows(m_cells.at(row.at(j))) ? 1 : 0;
            sumWeight += weight.at(j);
        }
    if (sumWeight == 0) return out;
    QList<bool> sharing(n, false);
    int space = room;
    for (int j = 0; j < n; ++j) {
        sharing[j] = weight.at(j) > 0;
        if (!sharing.at(j)) space -= out.at(j);
    }
    // A cell whose share falls short of what it asks keeps what it asks, one
    // whose box grows no wider keeps the box's width; the rest share again.
    for (bool again = true; again && sumWeight > 0;) {
        again = false;
        for (int j = 0; j < n && !again; ++j) {
            if (!sharing.at(j)) continue;
            // The 64-bit product cannot overflow as an int would. With a space of 300, equal
            // weights and wants of 150, 50 and 50, each share is 100; the first cell keeps its
            // 150, and the others, shared again, get 75 each. The pass restarts after such a cell
            // because space and sumWeight have changed.
            const qint64 share = qint64(space) * weight.at(j) / sumWeight;
            const int kept = share < wanted.at(j) ? wanted.at(j) : share > most(m_cells.at(row.at(j))) ? most(m_cells.at(row.at(j))) : -1;
            if (kept < 0) continue;
            sharing[j] = false;
            space -= kept;
            sumWeight -= weight.at(j);
            out[j] = kept;
            again = true;
        }
    }
    if (sumWeight <= 0) return out;
    int given = 0, last = -1;
    for (int j = 0; j < n; ++j)
        if (sharing.at(j)) {
            out[j] = int(qint64(space) * weight.at(j) / sumWeight);
            given += out.at(j);
            last = j;
        }
    // Integer division drops pixels, which the last sharing cell takes: 100 over three equal
    // weights gives 33, 33 and 34.
    if (last >= 0) out[last] += space - given;
    return out;
}

QSize CaptionedRowLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    QList<int> all;
    int w = -gap();
    for (int i = 0; i < m_cells.size(); ++i)
        if (shown(m_cells.at(i))) {
            all << i;
            w += wanted(m_cells.at(i)) + gap();
        }
    return {std::max(0, w) + m.left() + m.right(), height(all.isEmpty() ? QList<QList<int>>{} : QList<QList<int>>{all})};
}

QSize CaptionedRowLayout::minimumSize() const
{
    // As narrow as its widest cell, a row of its own; as low as one row.
    const QMargins m = contentsMargins();
    QList<int> all;
    int w = 0;
    for (int i = 0; i < m_cells.size(); ++i)
        if (shown(m_cells.at(i))) {
            all << i;
            w = std::max(w, least(m_cells.at(i)));
        }
    return {w + m.left() + m.right(), height(all.isEmpty() ? QList<QList<int>>{} : QList<QList<int>>{all})};
}

Qt::Orientations CaptionedRowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

int CaptionedRowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return height(rows(width - m.left() - m.right()));
}

void CaptionedRowLayout::setGeometry(const QRect &rect)
{
    // Must come first: contentsRect is worked out from the rectangle stored here.
    QLayout::setGeometry(rect);
    const QRect inner = contentsRect();
    const int g = gap();
    int y = inner.y();
    for (const QList<int> &row : rows(inner.width())) {
        int captionHeight = 0;
        const int h = rowHeight(row, &captionHeight);
        const QList<int> w = widths(row, inner.width());
        int x = inner.x();
        for (int k = 0; k < row.size(); ++k) {
            const Cell &c = m_cells.at(row.at(k));
            const int boxTop = captionHeight > 0 ? y + captionHeight + m_captionSpacing : y;
            if (c.caption && captionHeight > 0) c.caption->setGeometry(QRect(x, y, w.at(k), captionHeight));
            if (c.box) c.box->setGeometry(QRect(x, boxTop, w.at(k), y + h - boxTop));
            x += w.at(k) + g;
        }
        y += h + g;
    }
}
