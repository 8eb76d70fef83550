#pragma once
// A grid's columns sized from their declarations (GridColumn): the
// master-data list and the document lines take their widths in twips alike,
// a column of 0 twips kept, hidden, for the key it carries.

#include "GridColumn.h"

#include <QList>

class QTableView;
class QTableWidget;
class QWidget;

// Captions, alignments and widths of a list grid, from a screen's declared
// columns; leaves only the header row (SetGridColumns of the triples).
void SetGridColumns(QTableWidget *grid, const QList<GridColumn> &columns);

// Each column of the grid as wide as its twips; a column of 0 twips stays, hidden.
void SetColumnWidths(QTableView *grid, const QList<GridColumn> &columns);

// The width in pixels of the declared columns side by side.
int ColumnsWidth(const QList<GridColumn> &columns, const QWidget *widget);
