#include "ReportTable.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QSqlRecord>

ReportTable::ReportTable(const QStringList &columnNames)
    : m_columns(columnNames)
{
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
    if (query.size() > 0) table->reserve(query.size());
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << query.value(c);
        table->addRow(row);
    }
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
    table->reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << model.data(model.index(r, c), Qt::DisplayRole);
        table->addRow(row);
    }
    return table;
}

int ReportTable::columnCount() const
{
    if (!m_columns.isEmpty()) return int(m_columns.size());
    return m_rows.isEmpty() ? 0 : int(m_rows.first().size());
}

QVariant ReportTable::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size()) return {};
    const QVariantList &r = m_rows.at(row);
    if (column < 0 || column >= r.size()) return {};
    return r.at(column);
}

QString ReportTable::columnName(int column) const
{
    if (column >= 0 && column < m_columns.size() && !m_columns.at(column).isEmpty()) return m_columns.at(column);
    return ReportDataSource::columnName(column);
}
