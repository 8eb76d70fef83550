#include "GridCellEditor.h"

#include <QKeyEvent>
#include <optional>
#include <QScrollBar>
#include <QTableWidget>

GridCellEditor::GridCellEditor(QTableWidget *grid)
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

bool GridCellEditor::place()
{
    if (!m_grid) return false;
    const int r = m_grid->currentRow();
    const int c = m_grid->currentColumn();
    if (r < 0 || c < 0 || !opensOn(c)) return false;
    m_row = r;
    m_column = c;
    QTableWidgetItem *item = m_grid->item(r, c);
    const QRect cell = m_grid->visualRect(m_grid->model()->index(r, c));
    setGeometry(cell);
    setText(item ? item->text() : QString());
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

void GridCellEditor::store()
{
    if (!m_grid || m_row < 0 || m_column < 0 || m_row >= m_grid->rowCount()) return;
    QTableWidgetItem *item = m_grid->item(m_row, m_column);
    if (!item) {
        item = new QTableWidgetItem;
        m_grid->setItem(m_row, m_column, item);
    }
    item->setText(text());
    emit stored(m_row, m_column, text());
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
    const int r = m_row, c = m_column;
    store();
    hide();
    emit moved(*move, r, c);
}

void GridCellEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the box for anything else drops what was typed.
    if (event->reason() != Qt::PopupFocusReason) dismiss();
}
