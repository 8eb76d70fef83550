/*
 * Holds the rates grid as plain text and serves it to the view. setRows replaces the whole
 * content, text and data read it back, setData changes one cell, and cells hands the edited texts
 * out in row order. Nothing here parses or checks a price, so the texts leave as they were
 * entered. The ID and the running number are not among the cells and cannot be edited.
 */
#include "RatesGridModel.h"

namespace {

const char *const Captions[ProductRates::ColumnCount] = {"ID", "S.No", "Product Code", "Product Name", "P.Rate P",
                                                          "P.Rate L", "S.Rate P", "S.Rate L", "Stock"};

// Turns a grid column into a place in Row::cells: "Product Code" is 0 and "S.Rate P", four columns
// on, is 4. ID and S.No come out negative, which the callers test for.
int cellOf(int column) { return column - ProductRates::CodeColumn; }

} // namespace

RatesGridModel::RatesGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void RatesGridModel::setRows(const QList<RatesRow> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const RatesRow &r : rows)
        m_rows.append(Row{r.productId, {r.code, r.title, r.unitPrice, r.unitPrice2, r.salePrice, r.salePrice2, r.stock}});
    endResetModel();
}

void RatesGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// The entries are given no product id, so entry n belongs to productId(n); the rows must not be
// replaced between reading the two.
QList<RatesCells> RatesGridModel::cells() const
{
    QList<RatesCells> out;
    out.reserve(m_rows.size());
    for (const Row &r : m_rows)
        out.append(RatesCells{r.cells[0], r.cells[1], r.cells[2], r.cells[3], r.cells[4], r.cells[5], r.cells[6]});
    return out;
}

qint64 RatesGridModel::productId(int row) const
{
    // A row outside the grid gives 0, so a caller can ask without checking first.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).productId : 0;
}

QString RatesGridModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size()) return {};
    if (column == ProductRates::IdColumn) return QString::number(m_rows.at(row).productId);
    if (column == ProductRates::SerialColumn) return QString::number(row + 1);
    const int cell = cellOf(column);
    return cell >= 0 && cell < 7 ? m_rows.at(row).cells[cell] : QString();
}

int RatesGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent must give 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RatesGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ProductRates::ColumnCount;
}

QVariant RatesGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == ProductRates::TitleColumn || index.column() == ProductRates::IdColumn
                        ? Qt::AlignLeft
                        : Qt::AlignHCenter)
                   | Qt::AlignVCenter);
    return {};
}

bool RatesGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int cell = cellOf(index.column());
    if (cell < 0 || cell >= 7) return false;
    m_rows[index.row()].cells[cell] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant RatesGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ProductRates::ColumnCount) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(Captions[section]);
    if (role == Qt::TextAlignmentRole)
        return int((section == ProductRates::TitleColumn ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    return {};
}
