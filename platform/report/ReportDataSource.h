#pragma once
// The rows a report prints. A window hands over a query's result or a table
// it filled itself; the report reads it column by column, by position: the
// first column feeds the first record field, whatever either is called.

#include <QString>
#include <QVariant>

class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // An invalid QVariant for a cell that is empty or outside the table.
    virtual QVariant value(int row, int column) const = 0;
    // The cell itself, where the source keeps its values in a block: the
    // page count reads every cell of a long report, and a copy of each
    // would cost it a fifth of its time. Null where the source has none.
    virtual const QVariant *cell(int row, int column) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        return nullptr;
    }
    // For messages and tests only: binding never looks at a column's name.
    virtual QString columnName(int column) const { return QString::number(column + 1); }
};
