#include "GridCellKeys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

GridCellKeys::GridCellKeys(QAbstractItemView *grid, std::function<QWidget *()> open)
    : QObject(grid), m_open(std::move(open))
{
    grid->installEventFilter(this);
}

void GridCellKeys::install(QAbstractItemView *grid, std::function<QWidget *()> open)
{
    new GridCellKeys(grid, std::move(open));
}

bool GridCellKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // Enter, Space and F2 open the cell as it stands, to be read or typed over.
    const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space
                       || key->key() == Qt::Key_F2;
    const bool typed = !opens && !key->text().isEmpty() && key->text().at(0).isPrint();
    if (!opens && !typed) return false;
    QWidget *editor = m_open();
    if (!editor) return false;
    // The key that opened the cell is its first: through the editor's own
    // key rules, over the old text, which opening selected.
    if (typed) QCoreApplication::sendEvent(editor, event);
    return true;
}
