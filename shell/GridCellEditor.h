#pragma once
// The in-place cell editor of an entry grid (the windows' txt_Grid): a box
// laid exactly over the grid's current cell, shown and given the focus to
// edit that cell, hidden again when it loses the focus or the grid scrolls.
// The window says which columns it opens on, what it accepts (a validator,
// or an AmountBox's rule) and where its moves lead; the editor carries the
// keys:
//
//   Enter, Tab, Right   store, then move on     Shift+Tab, Left   store, then move back
//   Down, Up            store, then move down or up
//   Esc                 hide; the cell keeps its text
//
// "Store" writes the box's text unchanged into the cell and says so
// (stored); the move itself is the window's, given by moved().
//
// With an opener (setOpener) the grid's keys open the editor (GridCellKeys).

#include <QLineEdit>
#include <functional>

class QTableView;

class GridCellEditor : public QLineEdit
{
    Q_OBJECT
public:
    enum class Move { Forward, Back, Down, Up };

    // The editor lives inside the grid, laid over its cells. The grid's
    // model takes the stored text as its edit value (a QTableWidget, or a
    // model of the window's own for a long list).
    explicit GridCellEditor(QTableView *grid);

    QTableView *grid() const { return m_grid; }
    // Columns the editor opens on; empty: every column.
    void setEditableColumns(const QList<int> &columns) { m_columns = columns; }
    bool opensOn(int column) const { return m_columns.isEmpty() || m_columns.contains(column); }
    // The most characters the operator may type into the cell, the column's
    // stored length. A stored value longer than that is shown whole and
    // written back as it stands unless the operator shortens it; the box's
    // own setMaxLength would cut it the moment the cell is opened.
    void setLimit(int chars);
    // The window's way of opening the editor over the grid's current cell
    // (its column's limits, whether the grid may be edited now): true when
    // the editor is open. Given, the grid's typing and Enter open the cell.
    void setOpener(std::function<bool()> open);

    // Lays the editor over the grid's current cell with the cell's text, all
    // of it selected, and gives it the focus; false (nothing shown) on a
    // column it does not open on or with no current cell.
    bool place();
    // Hides the editor; the cell keeps what it holds.
    void dismiss();
    // Stores what the open editor holds (as a move would) and hides it.
    void commit();
    bool isEditing() const { return isVisible(); }
    int row() const { return m_row; }
    int column() const { return m_column; }

signals:
    // The text went into the cell (row, column).
    void stored(int row, int column, const QString &text);
    // A key asked to move on from the cell just stored; the window moves the
    // grid's current cell (and places the editor again) or the focus elsewhere.
    void moved(GridCellEditor::Move move, int row, int column);
    // Esc: the cell keeps its old text.
    void cancelled(int row, int column);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void store();
    void storeAndMove(Move move);

    QTableView *m_grid = nullptr;   // the editor lives inside its viewport
    QList<int> m_columns;
    std::function<bool()> m_opener;
    int m_row = -1;
    int m_column = -1;
};
