/*
 * Loads a query into memory and answers each typed text with a list of row numbers. The cells lie
 * in one flat list, row after row, and are never moved: sorting and filtering work on the numbers
 * in m_order and m_visible alone. load() has to run before filter(), and it starts by clearing the
 * former list.
 */
#include "PickListRows.h"

#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>

namespace {

bool isNumericType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

void PickListRows::clear()
{
    m_fields = QSqlRecord();
    m_cells.clear();
    m_searchText.clear();
    m_order.clear();
    m_visible.clear();
    // An empty last text makes the next filter() start from m_order, not narrow a list that is
    // gone.
    m_lastTyped.clear();
    m_rowCount = 0;
}

int PickListRows::fieldIndex(const QString &name) const
{
    return name.isEmpty() ? -1 : m_fields.indexOf(name);
}

bool PickListRows::isNumericField(int field) const
{
    return field >= 0 && field < m_fields.count() && isNumericType(m_fields.field(field).metaType().id());
}

void PickListRows::load(QSqlQuery &query, const QString &searchField, const QString &listField, int searchMode)
{
    clear();
    m_mode = searchMode;
    m_fields = query.record();
    const int n = m_fields.count();
    const int search = fieldIndex(searchField);
    const int list = fieldIndex(listField);
    while (query.next()) {
        for (int f = 0; f < n; ++f) m_cells.append(query.value(f));
        QVariant s = search >= 0 ? query.value(search) : QVariant();
        // The text is chosen row by row, so one list can mix rows searched by code with rows
        // searched by what they show.
        if ((s.isNull() || s.toString().isEmpty()) && list >= 0) s = query.value(list);
        m_searchText.append(s.toString().toCaseFolded());
        ++m_rowCount;
    }

    m_order.resize(m_rowCount);
    for (int r = 0; r < m_rowCount; ++r) m_order[r] = r;
    if (list >= 0) {
        bool numeric = isNumericField(list);
        if (numeric) {
            QVector<double> keys(m_rowCount);
            // Keys are worked out once per row, so the sort does not convert cells at each
            // comparison. The sort is stable: rows with equal keys stay in query order.
            for (int r = 0; r < m_rowCount; ++r) keys[r] = value(r, list).toDouble();
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        } else {
            QVector<QString> keys(m_rowCount);
            for (int r = 0; r < m_rowCount; ++r) keys[r] = value(r, list).toString().toCaseFolded();
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        }
    }
    m_visible = m_order;
}

bool PickListRows::matches(int row, const QString &folded) const
{
    const QString &text = m_searchText.at(row);
    return m_mode == Anywhere ? text.contains(folded) : text.startsWith(folded);
}

const QVector<int> &PickListRows::filter(const QString &typed)
{
    const QString folded = typed.toCaseFolded();
    if (folded.isEmpty()) {
        m_visible = m_order;
    } else {
        // More letters on the same text can only drop rows.
        const bool narrowing = !m_lastTyped.isEmpty() && folded.startsWith(m_lastTyped);
        // Going from "ab" to "abc" tests just the rows still visible; going back to "a" starts
        // from m_order again, since rows dropped earlier may match. Either source is in list
        // order, so the result needs no sorting.
        const QVector<int> from = narrowing ? m_visible : m_order;
        QVector<int> kept;
        kept.reserve(from.size());
        for (int row : from)
            if (matches(row, folded)) kept.append(row);
        m_visible = std::move(kept);
    }
    m_lastTyped = folded;
    return m_visible;
}
