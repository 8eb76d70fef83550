/*
 * Runs a statement on a helper thread while the calling thread waits and reports the elapsed time.
 * Both sides share one slot under a single mutex: run() fills it and signals m_wake, serve() takes
 * the statement, stores result or failure and signals m_finished. An exception from the statement
 * is carried back and rethrown in the caller.
 */
#include "StatementWatch.h"

#include <QElapsedTimer>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// One helper per thread that runs statements: two workstations' connections
// driven from two threads of one process (as the tests do) never queue behind
// each other's waits.
class Helper
{
public:
    Helper() : m_thread([this] { serve(); }) {}
    ~Helper()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    bool run(const std::function<bool()> &statement, const std::function<void(qint64)> &waiting)
    {
        std::unique_lock lock(m_mutex);
        m_statement = &statement;
        m_done = false;
        m_failure = nullptr;
        m_wake.notify_all();
        QElapsedTimer clock;
        clock.start();
        auto look = std::chrono::milliseconds(StatementWatch::kNoticeAfterMs);
        // The lock is dropped during `waiting`, so the helper can store its result meanwhile. A
        // statement of 1300 ms is reported at about 1000 and 1250 ms.
        while (!m_finished.wait_for(lock, look, [this] { return m_done; })) {
            lock.unlock();
            if (waiting) waiting(clock.elapsed());
            lock.lock();
            look = 250ms;
        }
        m_statement = nullptr;
        if (m_failure) std::rethrow_exception(m_failure);
        return m_result;
    }

private:
    void serve()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // m_done stays true after a statement until run() resets it, so the helper doesn't run
            // the same one twice.
            m_wake.wait(lock, [this] { return m_stop || (m_statement && !m_done); });
            if (m_stop) return;
            const std::function<bool()> *statement = m_statement;
            lock.unlock();
            bool result = false;
            std::exception_ptr failure;
            try {
                result = (*statement)();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            m_result = result;
            m_failure = failure;
            m_done = true;
            m_finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<bool()> *m_statement = nullptr;
    bool m_done = false;
    bool m_result = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    // Stays the last member: the thread starts in the constructor and uses those above at once.
    std::thread m_thread;
};

} // namespace

namespace StatementWatch {

bool run(const std::function<bool()> &statement, const std::function<void(qint64)> &waiting)
{
    thread_local Helper helper;
    return helper.run(statement, waiting);
}

} // namespace StatementWatch
