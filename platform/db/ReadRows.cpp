/*
 * Hands over a statement's rows from up to three places, numbered as one run: the rows the
 * constructor read, then the statement itself or, once readOut() has emptied it, the tail copied
 * from it. After a constructor that stopped at its limit, readOnFrom() has to take the statement
 * over before later rows can be reached. fetch() and takeNext() move along the run, and letGo()
 * drops the statement and the place in LiveReads when the rows end, are read out or the result is
 * destroyed.
 */
#include "ReadRows.h"

#include "DbError.h"
#include "SqliteSteps.h"

#include <QSqlDriver>

ReadRows::ReadRows(QSqlQuery &statement, int limit)
    : QSqlResult(statement.driver())
{
    m_record = statement.record();
    m_affected = statement.numRowsAffected();
    const int columns = m_record.count();
    m_whole = true;
    while (m_rows.size() < limit) {
        if (!statement.next()) {
            m_refusal = statement.lastError();
            break;
        }
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << statement.value(c);
        m_rows.append(std::move(row));
    }
    // Exactly `limit` rows count as not whole, since only another step would tell whether more
    // follow: with a limit of 100, 99 rows are whole and 100 are not.
    if (m_rows.size() >= limit) m_whole = false;
    // The row the statement stands on: after 100 rows it is 99, and the next step brings row 100.
    m_restAt = int(m_rows.size()) - 1;
    setQuery(statement.lastQuery());
    setForwardOnly(true);
    setSelect(true);
    setActive(true);
    setAt(QSql::BeforeFirstRow);
}

// Looks at the list afresh each turn, as every readOut() shortens it; a read that stayed on the
// list would keep this loop running for ever.
void LiveReads::readOut()
{
    // Reading out lets go of the statement, which takes it off the list.
    while (!m_reading.empty()) m_reading.back()->readOut();
}

ReadRows::~ReadRows()
{
    letGo();
}

void ReadRows::readOnFrom(QSqlQuery statement, const std::shared_ptr<LiveReads> &live, Refusal refuse)
{
    m_refuse = std::move(refuse);
    m_rest.emplace(std::move(statement));
    // Without a SQLite handle m_steps stays empty, and the rows are read through the query itself.
    if (sqlite3_stmt *steps = SqliteSteps::statementOf(*m_rest)) m_steps = std::make_unique<SqliteSteps>(*m_rest, steps);
    m_texts.setColumns(m_record.count());
    m_live = live;
    if (live) live->add(this);
}

void ReadRows::letGo()
{
    // The steps read the statement: they go first.
    m_steps.reset();
    m_rest.reset();
    // The list is held weakly, so a result may outlive it.
    if (auto live = m_live.lock()) live->remove(this);
    m_live.reset();
}

void ReadRows::readOut()
{
    if (!m_rest) return;
    const int columns = m_record.count();
    const auto rowOf = [this, columns] {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << restValue(c);
        return row;
    };
    // The row the caller stands on is the statement's; it is kept with the rest.
    m_tailFrom = m_restAt;
    // With 100 rows read first and the statement still on row 99, that row is already in m_rows
    // and the tail starts at 100; on row 150, the row is copied and the tail starts at 150.
    if (m_restAt >= m_rows.size()) m_tail.append(rowOf());
    else m_tailFrom = m_restAt + 1;
    // A refusal on the way is told when the caller reaches the end of the rows read out.
    while (stepRest()) m_tail.append(rowOf());
    letGo();
}

bool ReadRows::endOfTheRows()
{
    letGo();
    if (!m_refusal.isValid()) return false;
    // Taken out before the throw, so a refusal is told once and a further call finds a plain end.
    const QSqlError refusal = std::exchange(m_refusal, QSqlError());
    if (m_refuse) throw m_refuse(refusal);
    throw DbError(refusal.databaseText(), lastQuery());
}

bool ReadRows::fetch(int row)
{
    if (row < 0) return false;
    if (row < m_rows.size()) {
        setAt(row);
        return true;
    }
    if (m_tailFrom >= 0) {
        if (row < m_tailFrom) return false;
        if (row >= m_tailFrom + m_tail.size()) return endOfTheRows();
        setAt(row);
        return true;
    }
    // The statement can't go back; rows skipped on the way forward are passed without being kept.
    if (!m_rest || row < m_restAt) return false;
    while (m_restAt < row) {
        if (!stepRest()) return endOfTheRows();
        ++m_restAt;
    }
    setAt(row);
    return true;
}

bool ReadRows::stepRest()
{
    if (m_steps ? m_steps->step() : m_rest->next()) return true;
    m_refusal = m_steps ? m_steps->refusal() : m_rest->lastError();
    return false;
}

QVariant ReadRows::restValue(int column)
{
    if (m_steps) return m_steps->value(column, m_texts);
    QVariant value = m_rest->value(column);
    m_texts.share(column, value);
    return value;
}

bool ReadRows::takeNext(QVariant *cells, int columns)
{
    // Both places outside the rows are negative (-1 before, -2 after), so without this check a
    // call after the end would start again at row 0.
    if (!isActive() || at() == QSql::AfterLastRow) return false;
    // The same step as next(): the rows read first, then those read out,
    // then the statement's; its end, or its refusal thrown, on the way.
    const int row = at() < 0 ? 0 : at() + 1;
    if (!fetch(row)) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    const int n = qMin(columns, m_record.count());
    if (row < m_rows.size()) {
        const QVariantList &kept = m_rows.at(row);
        for (int c = 0; c < qMin(n, int(kept.size())); ++c) cells[c] = kept.at(c);
    } else if (m_tailFrom >= 0) {
        const QVariantList &kept = m_tail.at(row - m_tailFrom);
        for (int c = 0; c < qMin(n, int(kept.size())); ++c) cells[c] = kept.at(c);
    } else {
        for (int c = 0; c < n; ++c) cells[c] = restValue(c);
    }
    return true;
}

bool ReadRows::fetchLast()
{
    // Only a result read whole knows its last row without passing it.
    if (!m_whole || m_rows.isEmpty()) return false;
    setAt(int(m_rows.size()) - 1);
    return true;
}

// The row's number alone tells where its values stand, by the same bounds as in fetch().
QVariant ReadRows::data(int column)
{
    const int row = at();
    if (row >= 0 && row < m_rows.size()) return m_rows.at(row).value(column);
    if (m_tailFrom >= 0 && row >= m_tailFrom) return m_tail.value(row - m_tailFrom).value(column);
    if (m_rest && row == m_restAt) return restValue(column);
    return QVariant();
}

bool ReadRows::isNull(int column)
{
    const int row = at();
    if (row >= 0 && row < m_rows.size()) return m_rows.at(row).value(column).isNull();
    if (m_tailFrom >= 0 && row >= m_tailFrom) return m_tail.value(row - m_tailFrom).value(column).isNull();
    if (m_rest && row == m_restAt) return m_steps ? m_steps->isNull(column) : m_rest->isNull(column);
    return true;
}

int ReadRows::size()
{
    return m_whole ? int(m_rows.size()) : -1;
}
