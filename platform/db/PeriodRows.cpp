/*
 * Cuts a period into date ranges that follow on without gap or overlap, each twice as long as the
 * one before, until the caller asks for all the rest.
 */
#include "PeriodRows.h"

#include <algorithm>

PeriodRows::PeriodRows(const PeriodParts &parts, int firstDays)
    : m_parts(parts)
    , m_next(parts.from)
    , m_days(std::max(1, firstDays))
{
}

BoundStatement PeriodRows::first(const DbConnection &)
{
    const std::optional<BoundStatement> part = next(false);
    return *part;
}

std::optional<BoundStatement> PeriodRows::next(bool rest)
{
    if (!m_next.isValid() || m_next > m_parts.to) return std::nullopt;
    // Both ends count, hence the minus one: two days from Jan 2 end on Jan 3.
    const QDate end = rest ? m_parts.to : std::min(m_parts.to, m_next.addDays(m_days - 1));
    m_days *= 2;
    const BoundStatement part = m_parts.over(m_next, end);
    m_next = end.addDays(1);
    return part;
}
