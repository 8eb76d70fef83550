/*
 * Presents the filtered rows of a PickListRows as a table without copying them. Each view row goes
 * through visibleRows() to a loaded row, and each column through m_fieldOf to a query field. The
 * rows are held by reference, so they must outlive the model.
 */
#include "PickListModel.h"

PickListModel::PickListModel(const PickListRows &rows, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_columns(columns)
{
    // A name the query lacks gives -1, and data() then leaves that column blank.
    for (const Column &c : m_columns) m_fieldOf.append(m_rows.fieldIndex(c.name));
}

// Must follow each new filter; the reset also drops the view's current row, so the caller sets one
// again.
void PickListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int PickListModel::sourceRow(int viewRow) const
{
    const QVector<int> &visible = m_rows.visibleRows();
    return viewRow >= 0 && viewRow < visible.size() ? visible.at(viewRow) : -1;
}

int PickListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.visibleRows().size());
}

int PickListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PickListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int field = m_fieldOf.value(index.column(), -1);
    if (field < 0) return {};
    if (role == Qt::DisplayRole) {
        const int row = sourceRow(index.row());
        if (row < 0) return {};
        QString text = m_rows.value(row, field).toString();
        // Amounts read the same from both databases: 25.0000 and 25 both show 25.
        if (m_rows.isNumericField(field) && text.contains(u'.') && !text.contains(u'e', Qt::CaseInsensitive)) {
            while (text.endsWith(u'0')) text.chop(1);
            // With 25.0000 the zeros go first, leaving "25.", and then the point; 25.50 stops at
            // "25.5", and 100 has no point, so it keeps its zeros.
            if (text.endsWith(u'.')) text.chop(1);
        }
        return text;
    }
    if (role == Qt::TextAlignmentRole)
        return int((m_rows.isNumericField(field) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant PickListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).heading;
    return QAbstractTableModel::headerData(section, orientation, role);
}
