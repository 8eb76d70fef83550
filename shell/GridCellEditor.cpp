/*
 * Edits one grid cell in a line edit laid over it. place() remembers the current cell's row and
 * column and copies its text in; those remembered numbers, not the grid's current cell, decide
 * where store() writes later. The moving keys end in storeAndMove(), which writes, hides the box
 * and then emits moved(), while Esc, scrolling and loss of focus hide it without writing. A window
 * that answers moved() picks the next cell and calls place() again.
 */
#include "GridCellEditor.h"

#include "GridCellKeys.h"
#include "TextBoxRules.h"

#include <QKeyEvent>
#include <optional>
#include <QScrollBar>
#include <QTableView>

GridCellEditor::GridCellEditor(QTableView *grid)
    : QLineEdit(grid->viewport()), m_grid(grid)
{
    setObjectName(QStringLiteral("txt_Grid"));
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::ClickFocus);   // no tab stop: Enter-as-Tab never lands here
    setFrame(false);
    hide();
    // A scrolled grid moves the cell away from under the box.
    for (QScrollBar *bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &GridCellEditor::dismiss);
}

void GridCellEditor::setLimit(int chars)
{
    TextBoxRules::setLimit(this, chars);
}

void GridCellEditor::setOpener(std::function<bool()> open)
{
    // The key filter goes in only while no opener is set. It reads m_opener at each key, so a
    // later opener takes over without a second filter on the grid.
    if (!m_opener && m_grid)
        GridCellKeys::install(m_grid, [this]() -> QWidget * { return !isEditing() && m_opener() && isEditing() ? this : nullptr; });
    m_opener = std::move(open);
}

bool GridCellEditor::place()
{
    if (!m_grid) return false;
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid() || !opensOn(at.column())) return false;
    m_row = at.row();
    m_column = at.column();
    setGeometry(m_grid->visualRect(at));
    setText(at.data(Qt::DisplayRole).toString());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return true;
}

void GridCellEditor::dismiss()
{
    if (isVisible()) hide();
}

void GridCellEditor::commit()
{
    if (!isEditing()) return;
    store();
    hide();
}

void GridCellEditor::store()
{
    // Rows can go while the box is open: with 3 rows left, a remembered row 3 is past the end, so
    // nothing is written and stored() is not emitted.
    if (!m_grid || m_row < 0 || m_column < 0 || m_row >= m_grid->model()->rowCount()) return;
    m_grid->model()->setData(m_grid->model()->index(m_row, m_column), text(), Qt::EditRole);
    emit stored(m_row, m_column, text());
}

bool GridCellEditor::event(QEvent *event)
{
    // Tab moves along the line as Enter does; it does not leave the grid
    // with the cell half typed.
    if (event->type() == QEvent::KeyPress) {
        // QWidget's own event() would spend Tab on a focus change before keyPressEvent() saw it,
        // so it is caught here.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            storeAndMove(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? Move::Back : Move::Forward);
            return true;
        }
    }
    // The editor's keys are its own: Esc does not reach the window's Close
    // (or Cancel) while a cell is being edited.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void GridCellEditor::keyPressEvent(QKeyEvent *event)
{
    std::optional<Move> move;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right: move = Move::Forward; break;
    case Qt::Key_Left: move = Move::Back; break;
    case Qt::Key_Down: move = Move::Down; break;
    case Qt::Key_Up: move = Move::Up; break;
    case Qt::Key_Escape: {
        const int r = m_row, c = m_column;
        hide();
        if (m_grid) m_grid->setFocus(Qt::OtherFocusReason);
        emit cancelled(r, c);
        event->accept();
        return;
    }
    default: break;
    }
    if (!move) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    storeAndMove(*move);
}

void GridCellEditor::storeAndMove(Move move)
{
    // Copied first, because a slot on stored() may call place() and change m_row and m_column
    // before moved() is emitted.
    const int r = m_row, c = m_column;
    store();
    hide();
    emit moved(move, r, c);
}

void GridCellEditor::focusOutEvent(QFocusEvent *event)
{
    // A popup, such as the box's context menu, borrows the focus only briefly, so the box stays
    // open for it.
    QLineEdit::focusOutEvent(event);
    // Leaving the box for anything else drops what was typed.
    if (event->reason() != Qt::PopupFocusReason) dismiss();
}
