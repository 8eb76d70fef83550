#pragma once
// Stops the statement a connection runs, from another thread: a report's
// Cancel reaches the statement the report reader is waiting on (one held
// behind another workstation's save, or still working towards its first
// rows), not only the rows after it.
//
//   interrupt.attachSqlite(handle) / attachPostgres(line)   // at the opening
//   interrupt.request();     // any thread: the statement stops, the next ones refuse
//   interrupt.clear();       // the connection's own thread, before its next work
//
// On PostgreSQL the server is sent a cancel request (the driver's line
// carries the key for it); SQLite is interrupted and its wait for another
// connection's lock (the busy handler) asks requested() and gives up.

#include <QMutex>
#include <atomic>

struct pg_conn;
struct pg_cancel;
struct sqlite3;

class StatementInterrupt
{
public:
    StatementInterrupt() = default;
    ~StatementInterrupt();
    StatementInterrupt(const StatementInterrupt &) = delete;
    StatementInterrupt &operator=(const StatementInterrupt &) = delete;

    void attachSqlite(sqlite3 *handle);
    void attachPostgres(pg_conn *line);
    // Before the connection closes: nothing is sent to it after.
    void detach();

    void request();
    void clear() { m_requested.store(false, std::memory_order_release); }
    bool requested() const { return m_requested.load(std::memory_order_acquire); }

private:
    QMutex m_mutex;
    std::atomic<bool> m_requested{false};
    sqlite3 *m_sqlite = nullptr;
    pg_cancel *m_cancel = nullptr;
};
