/*
 * Groups the key statement's rows into places, then hands out one statement per place and a last
 * one for the rest; next() walks the places first() filled, so first() runs before it.
 */
#include "KeyRows.h"

#include "BoundStatement.h"
#include "DbConnection.h"
#include "DbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

KeyRows::KeyRows(const KeyParts &parts)
    : m_parts(parts)
{
}

BoundStatement KeyRows::first(const DbConnection &db)
{
    QSqlQuery q = db.exec(m_parts.keys.sql, m_parts.keys.params);
    const int columns = q.record().count();
    QVariantList place;
    while (q.next()) {
        QVariantList at;
        for (int c = 1; c < columns; ++c) at << q.value(c);
        // Only neighbouring rows are compared, so a place's keys must come together; the empty()
        // test opens the first place even when there are no place columns.
        if (m_places.empty() || at != place) {
            m_places.emplace_back();
            place = at;
        }
        m_places.back() << q.value(0);
    }
    // Keys cut short would leave their parties' rows out, never a shorter report.
    if (q.lastError().isValid()) throw DbError(q.lastError().databaseText(), m_parts.keys.sql);
    const std::optional<BoundStatement> part = next(m_places.empty());
    return part ? *part : m_parts.over({}, true);
}

std::optional<BoundStatement> KeyRows::next(bool rest)
{
    if (m_nextPlace >= m_places.size()) return std::nullopt;
    QVariantList keys;
    size_t end = m_nextPlace;
    if (!rest) {
        // The limit counts all keys asked, since the last statement lists them: 300 asked and 250
        // here make 550, so the rest is read now.
        if (m_asked.size() + m_places[end].size() <= kMostKeys) keys << m_places[end++];
        rest = keys.isEmpty();
    }
    if (rest) {
        m_nextPlace = m_places.size();
        return m_parts.over(m_asked, true);
    }
    m_nextPlace = end;
    m_asked << keys;
    return m_parts.over(keys, false);
}
