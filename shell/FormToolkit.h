#pragma once
// What every entry window shares for its keyboard and its grids: Enter moves
// on to the next box as Tab would (the counter staff never reach for the
// mouse), and a grid's columns come from one flat list of caption, width and
// alignment triples.
//
// A control's "tab index" is its place in the window's focus chain, which
// QWidget::setTabOrder arranges; a control that takes no Tab focus has none.

#include <QVariantList>

class QTableView;
class QTableWidget;
class QWidget;

// Whether Enter may move the focus to the control: it takes Tab focus, is
// enabled and visible, and is not an inner part of another control.
bool CanTakeFocus(const QWidget *control);

// Moves the focus to the nearest control after the active one in tab order
// (direction 0) or before it (any other direction), selecting the whole text
// of a text box on the way. At the end of the order the focus stays put.
void MoveToNextControl(QWidget *window, QWidget *activeControl, int direction = 0);

// Grid column list: caption, width in twips (0 hides the column), alignment
// code (1 left, 4 centre, 7 right; each centred vertically), per column.
// Values after the last full triple are ignored. Leaves only the header row.
void SetGridColumns(QTableWidget *grid, const QVariantList &columns);

// A list to choose a row from: not typed in, one whole row chosen at a time,
// no row numbers, long texts wrapped.
void SetUpListGrid(QTableView *grid);

// A grid of whole rows to look at and pick from (no cell is typed into), its
// cells wrapped, without row numbers, and with the columns of the list.
QTableWidget *RowPickGrid(QWidget *parent, const QVariantList &columns);

// Twips (1/1440 inch) as pixels of the widget's screen.
int TwipsToPixels(int twips, const QWidget *widget);

// A figure the window works out (a bill's total, its net): it takes no focus
// and is never typed, yet reads as clearly as a typed one, not greyed out.
void ShowAsFigure(QWidget *box);
