#pragma once
// The rows a report prints. A window hands over a query's result or a table
// it filled itself; the report reads it column by column, by position: the
// first column feeds the first record field, whatever either is called.

#include "ReportField.h"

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
    // The cell as `field` holds it: field.coerce(value(row, column)). The
    // page count reads every cell of a long report, and a source that keeps
    // its values in a form of its own may read them to the field straight
    // (an amount's count to the amount) without making the general value.
    virtual QVariant coerced(int row, int column, const ReportField &field) const { return field.coerce(value(row, column)); }
    // For messages and tests only: binding never looks at a column's name.
    virtual QString columnName(int column) const { return QString::number(column + 1); }
};
