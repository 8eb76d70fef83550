#pragma once
// An in-memory table of rows for a report: what a report is bound to. A
// query's result is copied into one at the moment of binding, so the window
// may close or reuse its result set while the report lives on in a viewer.

#include "ReportDataSource.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QAbstractItemModel;
class QSqlQuery;

class ReportTable : public ReportDataSource
{
public:
    ReportTable() = default;
    explicit ReportTable(const QStringList &columnNames);
    ReportTable(const ReportTable &) = default;
    ~ReportTable() override;

    // Copies every remaining row of an executed query (from the first row when
    // the query can go back; a forward-only query from where it stands).
    static std::shared_ptr<ReportTable> fromQuery(QSqlQuery &query);
    // Copies the display values of a model's rows.
    static std::shared_ptr<ReportTable> fromModel(const QAbstractItemModel &model);

    void setColumnNames(const QStringList &names) { m_columns = names; }
    void addRow(const QVariantList &row);
    // The row the query stands on, its columns in order: a long report's
    // rows are taken this way, one after the other, as they are read.
    void addRowOf(const QSqlQuery &query, int columns);
    // A row whose `columns` values `fill` writes in place, straight into the
    // table's block (fill(QVariant *cells) -> bool): no row is made apart and
    // copied. When `fill` gives false no row is added.
    template<typename Fill>
    bool addRowBy(int columns, Fill &&fill)
    {
        if (m_rowCount == 0) m_firstRowSize = columns;
        widen(columns);
        const qsizetype start = qsizetype(m_rowCount) * m_width;
        m_cells.resize(start + m_width);
        if (!fill(m_cells.data() + start)) {
            m_cells.resize(start);
            return false;
        }
        ++m_rowCount;
        return true;
    }
    void reserve(int rows);

    int rowCount() const override { return m_rowCount; }
    int columnCount() const override;
    QVariant value(int row, int column) const override;
    const QVariant *cell(int row, int column) const override;
    QString columnName(int column) const override;

private:
    // Every row takes `m_width` cells of one list, so that half a million
    // lines are one block of values, not half a million small lists.
    void widen(int width);

    QStringList m_columns;
    QList<QVariant> m_cells;
    int m_width = 0;
    int m_rowCount = 0;
    int m_firstRowSize = 0;
};
