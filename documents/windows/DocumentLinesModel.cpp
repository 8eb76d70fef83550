/*
 * Serves the document's lines to the grid as a flat table, a line to a row and a LineColumn to a
 * column. Texts are made from the held line whenever the view asks, so the amounts stay exact.
 * Changes to the lines go through the methods here, which tell the views of them; a cell edit
 * passes the layout's rules before it is stored.
 */
#include "DocumentLinesModel.h"

namespace {

Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 4: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

DocumentLinesModel::DocumentLinesModel(QList<LineColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void DocumentLinesModel::setLines(const QList<ShownLine> &lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

void DocumentLinesModel::append(const ShownLine &line)
{
    // The size before appending is the new line's row: with three lines held, the fourth goes in
    // at row 3.
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append(line);
    endInsertRows();
}

void DocumentLinesModel::removeLine(int row)
{
    // A row outside the list, such as the -1 rowOf() gives for no match, is ignored.
    if (row < 0 || row >= m_lines.size()) return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
}

void DocumentLinesModel::clear()
{
    setLines({});
}

Money DocumentLinesModel::quantityOf(qint64 productID) const
{
    Money q;
    for (const ShownLine &l : m_lines)
        if (l.line.ProductID == productID) q += l.line.Quantity;
    return q;
}

int DocumentLinesModel::rowOf(qint64 productID) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).line.ProductID == productID) return i;
    return -1;
}

int DocumentLinesModel::rowCount(const QModelIndex &parent) const
{
    // A cell has no children, so a valid parent counts no rows; columnCount() answers likewise.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int DocumentLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DocumentLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size()) return {};
    const LineColumn &c = m_columns.at(index.column());
    if (role == Qt::DisplayRole) return c.text(m_lines.at(index.row()));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(c.alignment));
    return {};
}

QVariant DocumentLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) return {};
    if (role == Qt::DisplayRole) return m_columns.at(section).caption;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(m_columns.at(section).alignment));
    return {};
}

bool DocumentLinesModel::isEditable(int column) const
{
    // Needs all of these at once: editing switched on, a layout to judge the text, a column in
    // range, and a value that column edits.
    return m_editable && m_layout && column >= 0 && column < m_columns.size() &&
           m_columns.at(column).edits != LineValue::None;
}

Qt::ItemFlags DocumentLinesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && isEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool DocumentLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_lines.size() || !isEditable(index.column()))
        return false;
    // The layout works on a copy, so a refusal halfway through its rules leaves the held line
    // untouched.
    ShownLine edited = m_lines.at(index.row());
    if (const std::optional<LineRefusal> r = m_layout->edit(edited, m_columns.at(index.column()).edits, value.toString())) {
        emit refused(*r);
        return false;
    }
    m_lines[index.row()] = edited;
    // The whole row is announced, since the layout receives the whole line and may change more
    // than the edited cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    // Sent after the line is stored, so a listener reading line(row) gets the new values.
    emit lineEdited(index.row());
    return true;
}
