#pragma once
// The keys of a grid of typed cells (openings, rates, contacts) while no cell
// is open, the same on every such grid: a character typed on a cell opens the
// cell and is its first character, as at a spreadsheet; Enter, Space or F2
// on a cell opens it as it stands. Nothing typed on the grid is lost. The
// window says how its cell opens (its editor, the column's limits, whether
// the grid may be typed into now); the keys with Ctrl or Alt stay the grid's.

#include <QObject>
#include <functional>

class QAbstractItemView;
class QWidget;

class GridCellKeys : public QObject
{
    Q_OBJECT
public:
    // `open` opens the editor over the grid's current cell and gives it, or
    // nothing when that cell is not typed into now.
    static void install(QAbstractItemView *grid, std::function<QWidget *()> open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GridCellKeys(QAbstractItemView *grid, std::function<QWidget *()> open);
    std::function<QWidget *()> m_open;
};
