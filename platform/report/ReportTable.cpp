#include "ReportTable.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QSqlRecord>

#include <bit>
#include <new>
#include <vector>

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

ReportTable::ReportTable(const ReportTable &other)
    : ReportDataSource(other)
    , m_columns(other.m_columns)
{
    const int rows = other.rowCount();
    m_width = other.m_width;
    for (int r = 0; r < rows; ++r) {
        const QVariant *from = other.rowCells(r);
        QVariant *cells = beginRow(m_width);
        for (int c = 0; c < m_width; ++c) cells[c] = from[c];
        endRow();
    }
    m_firstRowSize = other.m_firstRowSize;
}

ReportTable::~ReportTable()
{
    const bool long_ = qsizetype(m_rowCount) * m_width >= kLongReportCells;
    freeAll();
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

void ReportTable::freeAll()
{
    const int stride = qMax(1, m_width);
    for (int r = 0; r < m_rowCount; ++r) {
        QVariant *cells = rowCells(r);
        for (int c = 0; c < stride; ++c) cells[c].~QVariant();
    }
    for (QVariant *&block : m_blocks) {
        ::operator delete(static_cast<void *>(block), std::align_val_t(alignof(QVariant)));
        block = nullptr;
    }
    m_rowCount = 0;
    m_published.store(0, std::memory_order_release);
}

ReportTable::Place ReportTable::placeOf(int row)
{
    // Block b holds the rows from 64 * (2^b - 1) on: the row's place counted
    // from 64 has its highest bit at 6 + b.
    const unsigned x = unsigned(row) + (1u << kFirstBlockRowsLog);
    const int high = std::bit_width(x) - 1;
    return {high - kFirstBlockRowsLog, x - (1u << high), size_t(1) << high};
}

QVariant *ReportTable::rowCells(int row) const
{
    const Place p = placeOf(row);
    return m_blocks[size_t(p.block)] + qsizetype(p.within) * qMax(1, m_width);
}

QVariant *ReportTable::beginRow(int columns)
{
    if (m_rowCount == 0) m_firstRowSize = columns;
    widen(columns);
    const Place p = placeOf(m_rowCount);
    QVariant *&block = m_blocks[size_t(p.block)];
    const int stride = qMax(1, m_width);
    if (!block)
        block = static_cast<QVariant *>(::operator new(sizeof(QVariant) * size_t(stride) * p.rows, std::align_val_t(alignof(QVariant))));
    QVariant *cells = rowCells(m_rowCount);
    for (int c = 0; c < stride; ++c) new (cells + c) QVariant();
    return cells;
}

void ReportTable::dropRow(QVariant *cells)
{
    for (int c = 0; c < qMax(1, m_width); ++c) cells[c].~QVariant();
}

void ReportTable::endRow()
{
    ++m_rowCount;
    // The row's values are all in place before a reader may count it.
    m_published.store(m_rowCount, std::memory_order_release);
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
    if (m_rowCount == 0) {
        // Blocks made for a row that was dropped are of the old width.
        freeAll();
        m_width = width;
        return;
    }
    // A row longer than those before it: every row gets the new width, its
    // cells beyond its own end empty, as a short row's always were. Rows
    // come this way only from a table filled at once (a model, a window's
    // own rows), never while a reader looks at them.
    std::vector<QVariant> cells;
    cells.reserve(size_t(m_rowCount) * size_t(m_width));
    const int rows = m_rowCount;
    const int firstRowSize = m_firstRowSize;
    for (int r = 0; r < rows; ++r) {
        const QVariant *from = rowCells(r);
        for (int c = 0; c < m_width; ++c) cells.push_back(from[c]);
    }
    const int old = m_width;
    freeAll();
    m_width = width;
    for (int r = 0; r < rows; ++r) {
        QVariant *to = beginRow(width);
        for (int c = 0; c < old; ++c) to[c] = std::move(cells[size_t(r) * size_t(old) + size_t(c)]);
        endRow();
    }
    m_firstRowSize = firstRowSize;
}

void ReportTable::addRow(const QVariantList &row)
{
    QVariant *cells = beginRow(int(row.size()));
    for (int c = 0; c < row.size(); ++c) cells[c] = row.at(c);
    endRow();
}

void ReportTable::addRowOf(const QSqlQuery &query, int columns)
{
    QVariant *cells = beginRow(columns);
    for (int c = 0; c < columns; ++c) cells[c] = query.value(c);
    endRow();
}

int ReportTable::columnCount() const
{
    if (!m_columns.isEmpty()) return int(m_columns.size());
    return rowCount() == 0 ? 0 : m_firstRowSize;
}

QVariant ReportTable::value(int row, int column) const
{
    const QVariant *c = cell(row, column);
    return c ? *c : QVariant();
}

const QVariant *ReportTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_width) return nullptr;
    return rowCells(row) + column;
}

QString ReportTable::columnName(int column) const
{
    if (column >= 0 && column < m_columns.size() && !m_columns.at(column).isEmpty()) return m_columns.at(column);
    return ReportDataSource::columnName(column);
}
