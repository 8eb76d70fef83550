#include "PickSearch.h"

#include "PickListWindow.h"
#include "platform/db/ChangeCounts.h"
#include "platform/db/DbConnection.h"

#include <QApplication>
#include <QSqlQuery>

PickSearch &PickSearch::shared()
{
    static PickSearch control;
    return control;
}

void PickSearch::setSQL(const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
    m_columns.clear();
    m_sourceTables.clear();
}

void PickSearch::forgetRows()
{
    m_rowsKept = false;
    m_rowsKey = RowsKey();
    m_rows.clear();
}

void PickSearch::AddColumn(const QString &name, const QString &heading, int widthTwips)
{
    m_columns.append({name, heading, widthTwips});
}

PickListWindow *PickSearch::open()
{
    m_owned.reset();
    m_returnValue = QVariant();
    DbConnection *db = m_connection ? m_connection : &DbConnection::require();

    // The counts are read before the rows: rows read after a count are at
    // least as new as it. Inside an open transaction the connection sees its
    // own unsaved writes, which a rollback can take back without the count
    // showing it, so such rows are neither kept nor taken from the last time.
    RowsKey key{db, db->openSerial(), m_sql, m_params, m_searchField, m_listField, m_searchMode, m_sourceTables, {}};
    const bool keepable = !m_sourceTables.isEmpty() && !db->inTransaction()
        && ChangeCounts::read(*db, m_sourceTables, &key.counts);
    m_reused = keepable && m_rowsKept && key == m_rowsKey;
    if (!m_reused) {
        m_rowsKept = false;
        QSqlQuery query = db->exec(m_sql, m_params);
        m_rows.load(query, m_searchField, m_listField, m_searchMode);
        query.finish();
        m_rowsKept = keepable;
        m_rowsKey = keepable ? key : RowsKey();
    }

    m_owned = std::make_unique<PickListWindow>(m_rows, m_columns, m_rows.fieldIndex(m_keyField),
                                               QApplication::activeWindow());
    PickListWindow *window = m_owned.get();
    window->setWindowTitle(m_caption);
    if (m_fontSize > 0) window->setListFontSize(m_fontSize);
    const int dpi = window->logicalDpiX();
    if (m_listWidth > 0 && m_listHeight > 0)
        window->resize((m_listWidth * dpi + 720) / 1440, (m_listHeight * dpi + 720) / 1440);
    QObject::connect(window, &QDialog::finished, window, [this, window](int result) {
        m_returnValue = result == QDialog::Accepted ? window->chosenKey() : QVariant();
    });
    m_window = window;
    window->setModal(true);
    window->show();
    // The list takes the keyboard at once: the user goes on typing into it.
    window->activateWindow();
    return window;
}

void PickSearch::Show()
{
    PickListWindow *window = open();
    window->exec();
    m_owned.reset();
    if (!m_rowsKept) m_rows.clear();
}
