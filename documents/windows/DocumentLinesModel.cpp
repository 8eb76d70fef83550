#include "DocumentLinesModel.h"

#include "documents/DocumentRules.h"

namespace {

QString n(const Money &m) { return DocumentRules::plainNumber(m); }
QString n(const std::optional<Money> &m) { return m ? DocumentRules::plainNumber(*m) : QString(); }

LineColumn col(const char *caption, int twips, int alignment, std::function<QString(const ShownLine &)> text)
{
    return LineColumn{QString::fromLatin1(caption), twips, alignment, std::move(text)};
}

Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 4: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

QList<LineColumn> DocumentLinesModel::columnsFor(DocumentLineLayout layout)
{
    const auto id = [](const ShownLine &l) { return QString::number(l.line.ProductID); };
    const auto code = [](const ShownLine &l) { return l.ProductCode; };
    const auto title = [](const ShownLine &l) { return l.ProductTitle; };
    const auto remarks = [](const ShownLine &l) { return l.line.Remarks; };
    const auto qty = [](const ShownLine &l) { return n(l.line.Quantity); };
    const auto rate = [](const ShownLine &l) { return n(l.line.UnitRate); };
    const auto amount = [](const ShownLine &l) { return n(l.line.Amount); };
    switch (layout) {
    case DocumentLineLayout::PriceLevel:
        return {col("ItemID", 0, 1, id), col("Code", 2010, 4, code), col("Item Title", 4545, 1, title),
                col("Remarks", 0, 1, remarks), col("R.Choice", 0, 1, [](const ShownLine &l) { return l.line.RateChoice; }),
                col("Qty", 900, 4, qty), col("Rate", 1000, 4, rate), col("Amount", 1325, 7, amount),
                col("Dics.Rate", 0, 4, [](const ShownLine &l) { return n(l.line.DiscRate); }),
                col("Disc.Amt", 0, 4, [](const ShownLine &l) { return n(l.line.DiscAmount); }),
                col("Cost Rate", 0, 4, [](const ShownLine &l) { return n(l.line.CostRate); })};
    case DocumentLineLayout::WeightQtyRate:
        // The rate is the price of one kilogram.
        return {col("ItemID", 0, 1, id), col("Code", 2070, 4, code), col("Item Title", 4425, 1, title),
                col("Remarks", 3030, 1, remarks),
                col("Weight", 1065, 4, [](const ShownLine &l) { return n(l.line.Weight); }), col("Qty", 1095, 4, qty),
                col("Rate", 1080, 4, rate), col("Amount", 1125, 7, amount)};
    case DocumentLineLayout::BatchExpiry:
        return {col("ItemID", 0, 1, id), col("Code", 1950, 4, code), col("Item Title", 6135, 1, title),
                col("Remarks", 0, 1, remarks),
                col("ExpDate", 1530, 1, [](const ShownLine &l) { return l.line.ExpDate.toString(QStringLiteral("MMM-yyyy")); }),
                col("Batch", 1200, 1, [](const ShownLine &l) { return l.line.Batch.trimmed(); }),
                col("Qty", 600, 4, qty), col("P.Rate", 850, 4, rate), col("Amount", 1100, 7, amount),
                col("S.Rate", 900, 4, [](const ShownLine &l) { return n(l.line.SaleRate); })};
    case DocumentLineLayout::PackLoose:
        return {col("ItemID", 0, 1, id), col("Code", 1560, 4, code), col("Item Title", 4200, 1, title),
                col("Packs", 900, 4, [](const ShownLine &l) { return n(l.line.PackQty); }),
                col("Loose", 900, 4, [](const ShownLine &l) { return n(l.line.LoseQty); }),
                col("Pack Rate", 1110, 4, [](const ShownLine &l) { return n(l.line.PackRate); }), col("Qty", 1050, 4, qty),
                col("Amount", 1110, 7, amount)};
    case DocumentLineLayout::QtyRate:
        break;
    }
    return {col("ItemID", 0, 1, id), col("Code", 1560, 4, code), col("Item Title", 5115, 1, title),
            col("Remarks", 3765, 1, remarks), col("Qty", 1050, 4, qty), col("Rate", 1110, 4, rate),
            col("Amount", 1110, 7, amount)};
}

DocumentLinesModel::DocumentLinesModel(DocumentLineLayout layout, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columnsFor(layout))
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
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append(line);
    endInsertRows();
}

void DocumentLinesModel::removeLine(int row)
{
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
