#include "PartRows.h"

#include "BoundStream.h"
#include "DbConnection.h"
#include "DbError.h"

#include <QSqlError>

PartRows::PartRows(const QSqlDriver *driver, const DbConnection &db, std::unique_ptr<RowParts> parts,
                   const std::shared_ptr<LiveReads> &live)
    : QSqlResult(driver)
    , m_db(db)
    , m_parts(std::move(parts))
{
    setForwardOnly(true);
    // The first part is refused as the whole statement would be: at once.
    const BoundStatement first = m_parts->first(m_db);
    setQuery(first.sql);
    m_part.emplace(m_db.execStreaming(first.sql, first.params));
    m_partRows = dynamic_cast<BoundStream *>(const_cast<QSqlResult *>(m_part->result()));
    m_record = m_part->record();
    if (live) {
        m_live = live;
        live->add(this);
    }
    setSelect(true);
    setActive(true);
    setAt(QSql::BeforeFirstRow);
}

PartRows::~PartRows()
{
    letGo();
}

void PartRows::letGo()
{
    if (auto live = m_live.lock()) live->remove(this);
    m_live.reset();
}

bool PartRows::nextPart()
{
    if (m_done) return false;
    // Once a page's worth of lines is in, or the first parts are read, the
    // rest is one statement again, planned for all of it.
    const std::optional<BoundStatement> part = m_parts->next(m_lines >= kFirstLines || m_asked >= kFirstParts);
    if (!part) {
        m_done = true;
        return false;
    }
    ++m_asked;
    // The part's own statement is no other statement to read out for.
    const std::shared_ptr<LiveReads> live = m_live.lock();
    if (live) live->remove(this);
    try {
        m_part.emplace(m_db.execStreaming(part->sql, part->params));
        m_partRows = dynamic_cast<BoundStream *>(const_cast<QSqlResult *>(m_part->result()));
    } catch (const DbError &e) {
        m_done = true;
        letGo();
        setLastError(QSqlError(QStringLiteral("PartRows"), e.message(), QSqlError::StatementError));
        return false;
    }
    if (live) live->add(this);
    return true;
}

bool PartRows::nextOfTheParts(QVariant *cells, int columns)
{
    for (;;) {
        if (m_part) {
            const bool taken = cells && m_partRows ? m_partRows->takeNext(cells, columns) : m_part->next();
            if (taken) {
                if (cells && !m_partRows)
                    for (int c = 0; c < qMin(columns, m_record.count()); ++c) cells[c] = m_part->value(c);
                ++m_lines;
                return true;
            }
            // The end of the part, or a refusal after its first rows: that
            // ends the rows, never passing for their end.
            const QSqlError e = m_part->lastError();
            m_partRows = nullptr;
            m_part.reset();
            if (e.isValid()) {
                m_done = true;
                setLastError(e);
                return false;
            }
        }
        if (!nextPart()) return false;
    }
}

QVariantList PartRows::rowOfThePart() const
{
    QVariantList row;
    row.reserve(m_record.count());
    for (int i = 0; i < m_record.count(); ++i) row.append(m_part->value(i));
    return row;
}

QVariant PartRows::data(int column)
{
    // A row of the part being read is passed as it stands on the part.
    if (!m_onThePart) return m_current.value(column);
    return m_partRows ? m_partRows->currentRow().value(column) : m_part->value(column);
}

void PartRows::readOut()
{
    // The parts left are asked now, inside the same moment, before the
    // statement that is about to run takes the line; the row the caller
    // stands on is kept.
    letGo();
    if (m_onThePart) {
        m_current = rowOfThePart();
        m_onThePart = false;
    }
    while (nextOfTheParts()) m_ahead.push_back(rowOfThePart());
}

bool PartRows::fetchNext()
{
    if (m_ahead.empty()) {
        m_onThePart = false;
        if (!nextOfTheParts()) return false;
        m_onThePart = true;
    } else {
        m_onThePart = false;
        m_current = std::move(m_ahead.front());
        m_ahead.pop_front();
    }
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

bool PartRows::takeNext(QVariant *cells, int columns)
{
    m_onThePart = false;
    if (m_ahead.empty()) {
        if (!nextOfTheParts(cells, columns)) return false;
    } else {
        QVariantList &row = m_ahead.front();
        for (int c = 0; c < qMin(columns, int(row.size())); ++c) cells[c] = std::move(row[c]);
        m_ahead.pop_front();
    }
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

bool PartRows::fetch(int row)
{
    if (row == at()) return true;
    if (row != (at() < 0 ? 0 : at() + 1)) return false;
    return fetchNext();
}
