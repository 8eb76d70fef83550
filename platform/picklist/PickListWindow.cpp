/*
 * Runs the pick list's window: a search line that keeps the keyboard, over a table that never
 * takes the focus. Typed text goes to applyFilter(), which filters the shared rows, resets the
 * model and makes the first match current. An event filter on the search line passes movement keys
 * to the table and handles Enter and Esc. chooseCurrent() stores the key before it accepts, so
 * chosenKey() is ready when the dialog reports that it has finished.
 */
#include "PickListWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

PickListWindow::PickListWindow(PickListRows &rows, const QList<PickListModel::Column> &columns, int keyField,
                               QWidget *parent)
    : QDialog(parent),
      m_rows(rows),
      m_model(new PickListModel(rows, columns, this)),
      m_search(new QLineEdit(this)),
      m_view(new QTableView(this)),
      m_count(new QLabel(this)),
      m_keyField(keyField)
{
    setObjectName(QStringLiteral("PickSearch"));
    m_search->setObjectName(QStringLiteral("txt_Search"));
    m_view->setObjectName(QStringLiteral("grd_List"));

    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setFocusPolicy(Qt::NoFocus);   // every key goes to the search line
    m_view->setWordWrap(false);
    m_view->setAlternatingRowColors(true);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    const int dpi = logicalDpiX();
    for (int c = 0; c < columns.size(); ++c) {
        const int twips = columns.at(c).widthTwips;
        m_view->setColumnHidden(c, twips <= 0);
        // Twips are 1440 to the inch, and adding 720 rounds to the nearest pixel: 1000 twips at 96
        // dpi give 96720 / 1440, which is 67.
        if (twips > 0) m_view->setColumnWidth(c, (twips * dpi + 720) / 1440);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_count);

    m_search->installEventFilter(this);
    // textEdited fires for the user's own edits, not for setText(), so code that sets the text
    // must call applyFilter() itself.
    connect(m_search, &QLineEdit::textEdited, this, &PickListWindow::applyFilter);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { chooseCurrent(); });
    m_search->setFocus();
    // The rows may still carry the filter of an earlier window; the empty text brings them all
    // back and sets the first current row.
    applyFilter(QString());
    fitCodeColumns();
}

void PickListWindow::fitCodeColumns()
{
    const QFontMetrics metrics(m_view->font());
    const int pad = 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + metrics.horizontalAdvance(QLatin1Char('0'));
    // The last column is left out because it stretches to fill the window.
    const int last = m_model->columnCount() - 1;
    // The cap bounds the measuring on long lists; rows past the first 5000 do not count towards a
    // width.
    const int rows = qMin(m_model->rowCount(), 5000);
    for (int c = 0; c < last; ++c) {
        if (m_view->isColumnHidden(c)) continue;
        // A column of titles (words) keeps its width and shows "..."; one of
        // codes and figures (no blank in any of them) is never cut.
        int widest = 0;
        // The first text with a blank ends the scan and leaves the column's width alone. Columns
        // are only ever widened here, never narrowed.
        bool code = rows > 0;
        for (int r = 0; r < rows && code; ++r) {
            const QString text = m_model->data(m_model->index(r, c), Qt::DisplayRole).toString();
            if (text.contains(QLatin1Char(' '))) code = false;
            widest = qMax(widest, metrics.horizontalAdvance(text));
        }
        if (code && widest + pad > m_view->columnWidth(c)) m_view->setColumnWidth(c, widest + pad);
    }
}

void PickListWindow::setListFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    // The table takes its font from the dialog, so this comes before fitCodeColumns(), which
    // measures with the table's font.
    setFont(f);
    m_view->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 8);
    fitCodeColumns();
}

void PickListWindow::applyFilter(const QString &typed)
{
    m_rows.filter(typed);
    m_model->refresh();
    // The reset has cleared the current row; setting the first one lets Enter take the top match
    // straight after typing.
    if (m_model->rowCount() > 0) m_view->setCurrentIndex(m_model->index(0, 0));
    showCount();
}

void PickListWindow::showCount()
{
    m_count->setText(tr("%1 of %2").arg(m_model->rowCount()).arg(m_rows.rowCount()));
}

bool PickListWindow::chooseCurrent()
{
    // With no current row the index gives -1, which sourceRow() passes on as -1, and the window
    // stays open.
    const int row = m_model->sourceRow(m_view->currentIndex().row());
    if (row < 0) return false;
    // A key field of -1 still accepts the dialog, but with an empty key.
    m_chosen = m_keyField >= 0 ? m_rows.value(row, m_keyField) : QVariant();
    accept();
    return true;
}

bool PickListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: {
            // The rows move; the typed text stays where it is.
            QKeyEvent copy(key->type(), key->key(), key->modifiers());
            // sendEvent() delivers before it returns, so the copy can live on the stack.
            QApplication::sendEvent(m_view, &copy);
            // If the key left the table without a current row, the first row is taken so that
            // Enter has something to choose.
            if (!m_view->currentIndex().isValid() && m_model->rowCount() > 0)
                m_view->setCurrentIndex(m_model->index(0, 0));
            return true;
        }
        case Qt::Key_Return: case Qt::Key_Enter:
            chooseCurrent();
            // Reported as handled even when nothing was chosen, so Enter on an empty list does not
            // reach the dialog's own key handling.
            return true;
        case Qt::Key_Escape:
            m_chosen = QVariant();
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
