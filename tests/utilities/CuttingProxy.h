#pragma once
// A line between a workstation and the PostgreSQL server that can be cut at
// the moment that matters most for a save: its COMMIT. The proxy listens on
// 127.0.0.1 (a port of its own), passes every connection through to the
// server and reads the workstation's side message by message.
//
//   CuttingProxy line(serverPort);
//   line.arm(CuttingProxy::Cut::AfterCommit);   // the next COMMIT reaches the
//                                               // server, its reply never returns
//
// After a cut the proxy goes on taking new connections, as a network that
// came back would.

#include "platform/db/DbConnection.h"

#include <QtGlobal>

#include <atomic>
#include <thread>

class CuttingProxy
{
public:
    enum class Cut {
        None,
        AfterCommit,    // the COMMIT is carried out; the reply is lost
        BeforeCommit,   // the line dies as the COMMIT is sent; the server never sees it
        InsideSave,     // the line dies at the first statement after BEGIN
        InsidePosting,  // the line dies as the connection's first voucher is written
    };

    explicit CuttingProxy(quint16 serverPort);
    // The proxy in front of the server the books are on.
    explicit CuttingProxy(const ConnectionSettings &books) : CuttingProxy(quint16(books.port)) {}
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy &) = delete;
    CuttingProxy &operator=(const CuttingProxy &) = delete;

    quint16 port() const { return m_port; }
    // Opens a workstation's connection to the books through the line and
    // makes it the process's one.
    bool connect(DbConnection &workstation, ConnectionSettings books) const
    {
        books.port = m_port;
        if (!workstation.open(books)) return false;
        DbConnection::setCurrent(&workstation);
        return true;
    }
    void arm(Cut cut) { m_cut = cut; }
    // How many cuts were made.
    int cuts() const { return m_cuts; }

private:
    void run();

    quint16 m_serverPort;
    quint16 m_port = 0;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<Cut> m_cut{Cut::None};
    std::atomic<int> m_cuts{0};
    std::thread m_thread;
};
