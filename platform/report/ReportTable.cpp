#include "ReportTable.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QSqlRecord>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// A report of this many cells (some ten thousand lines) is a long one.
constexpr qsizetype kLongReportCells = 100000;
}

ReportTable::ReportTable(const QStringList &columnNames)
    : m_columns(columnNames)
{
}

ReportTable::~ReportTable()
{
    const bool long_ = m_cells.size() >= kLongReportCells && m_cells.isDetached();
    m_cells = {};
#ifdef __GLIBC__
    // A long report's rows are millions of small texts. Freed one by one
    // they would wait, piled up, until the next report's reading has to sort
    // them out before its first page; they are put together now, and what
    // the books' next report does not need goes back to the system.
    if (long_) malloc_trim(0);
#else
    Q_UNUSED(long_);
#endif
}

std::shared_ptr<ReportTable> ReportTable::fromQuery(QSqlQuery &query)
{
    auto table = std::make_shared<ReportTable>();
    const QSqlRecord rec = query.record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    table->setColumnNames(names);
    if (!query.isActive() || !query.isSelect()) return table;
    if (!query.isForwardOnly()) query.seek(QSql::BeforeFirstRow);
    const int columns = int(names.size());
    table->widen(columns);
    if (query.size() > 0) table->reserve(query.size());
    while (query.next()) table->addRowOf(query, columns);
    return table;
}

std::shared_ptr<ReportTable> ReportTable::fromModel(const QAbstractItemModel &model)
{
    auto table = std::make_shared<ReportTable>();
    const int columns = model.columnCount();
    QStringList names;
    for (int c = 0; c < columns; ++c) names << model.headerData(c, Qt::Horizontal).toString();
    table->setColumnNames(names);
    const int rows = model.rowCount();
    table->widen(columns);
    table->reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << model.data(model.index(r, c), Qt::DisplayRole);
        table->addRow(row);
    }
    return table;
}

void ReportTable::widen(int width)
{
    if (width <= m_width) return;
    if (m_rowCount > 0) {
        // A row longer than those before it: every row gets the new width, its
        // cells beyond its own end empty, as a short row's always were.
        QList<QVariant> cells;
        cells.reserve(qsizetype(m_rowCount) * width);
        for (int r = 0; r < m_rowCount; ++r) {
            for (int c = 0; c < m_width; ++c) cells.append(m_cells.at(qsizetype(r) * m_width + c));
            cells.resize(cells.size() + (width - m_width));
        }
        m_cells = std::move(cells);
    }
    m_width = width;
}

void ReportTable::reserve(int rows)
{
    if (rows > 0) m_cells.reserve(qsizetype(rows) * qMax(1, m_width));
}

void ReportTable::addRow(const QVariantList &row)
{
    if (m_rowCount == 0) m_firstRowSize = int(row.size());
    widen(int(row.size()));
    for (const QVariant &v : row) m_cells.append(v);
    m_cells.resize(qsizetype(m_rowCount + 1) * m_width);
    ++m_rowCount;
}

void ReportTable::addRowOf(const QSqlQuery &query, int columns)
{
    if (m_rowCount == 0) m_firstRowSize = columns;
    widen(columns);
    for (int c = 0; c < columns; ++c) m_cells.append(query.value(c));
    if (columns < m_width) m_cells.resize(qsizetype(m_rowCount + 1) * m_width);
    ++m_rowCount;
}

int ReportTable::columnCount() const
{
    if (!m_columns.isEmpty()) return int(m_columns.size());
    return m_rowCount == 0 ? 0 : m_firstRowSize;
}

QVariant ReportTable::value(int row, int column) const
{
    const QVariant *c = cell(row, column);
    return c ? *c : QVariant();
}

const QVariant *ReportTable::cell(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_width) return nullptr;
    return &m_cells.at(qsizetype(row) * m_width + column);
}

QString ReportTable::columnName(int column) const
{
    if (column >= 0 && column < m_columns.size() && !m_columns.at(column).isEmpty()) return m_columns.at(column);
    return ReportDataSource::columnName(column);
}
