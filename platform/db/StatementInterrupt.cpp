#include "StatementInterrupt.h"

#include <QtGlobal>
#include <libpq-fe.h>
#include <sqlite3.h>

StatementInterrupt::~StatementInterrupt()
{
    detach();
}

void StatementInterrupt::attachSqlite(sqlite3 *handle)
{
    detach();
    QMutexLocker lock(&m_mutex);
    m_sqlite = handle;
}

void StatementInterrupt::attachPostgres(pg_conn *line)
{
    detach();
    // The cancel key is the session's: made once here, on the connection's
    // own thread, and sent from whichever thread asks.
    pg_cancel *cancel = line ? PQgetCancel(line) : nullptr;
    QMutexLocker lock(&m_mutex);
    m_cancel = cancel;
}

void StatementInterrupt::detach()
{
    QMutexLocker lock(&m_mutex);
    m_sqlite = nullptr;
    if (m_cancel) PQfreeCancel(m_cancel);
    m_cancel = nullptr;
}

void StatementInterrupt::request()
{
    // Set first: a statement about to start refuses instead of running on.
    m_requested.store(true, std::memory_order_release);
    QMutexLocker lock(&m_mutex);
    if (m_sqlite) sqlite3_interrupt(m_sqlite);
    if (m_cancel) {
        char said[256] = {};
        if (!PQcancel(m_cancel, said, int(sizeof said))) qWarning("The server was not reached to stop a statement: %s", said);
    }
}
