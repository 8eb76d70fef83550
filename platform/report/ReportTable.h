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

    // Copies every remaining row of an executed query (from the first row when
    // the query can go back; a forward-only query from where it stands).
    static std::shared_ptr<ReportTable> fromQuery(QSqlQuery &query);
    // Copies the display values of a model's rows.
    static std::shared_ptr<ReportTable> fromModel(const QAbstractItemModel &model);

    void setColumnNames(const QStringList &names) { m_columns = names; }
    void addRow(const QVariantList &row) { m_rows.append(row); }
    void reserve(int rows) { m_rows.reserve(rows); }

    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override;
    QVariant value(int row, int column) const override;
    QString columnName(int column) const override;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};
