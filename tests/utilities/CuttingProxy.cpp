/*
 * Relays loopback connections to the server from one background thread, which sleeps in poll() on
 * the listening socket, a wake-up pipe and both sockets of each connection. Bytes from the server
 * go back as they come; bytes from the client are held until a whole message is there, so that a
 * cut falls between messages and BEGIN and COMMIT can be followed for each connection. The armed
 * cut and the count are atomics shared with the caller's thread, and a cut disarms itself, so one
 * arming cuts at most one line. The destructor wakes the thread through the pipe and joins it.
 */
#include "CuttingProxy.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const char *data, qsizetype size)
{
    // send() may take only part of the data, so the rest is offered again. MSG_NOSIGNAL turns a
    // peer that has gone into a false here instead of a SIGPIPE that would end the test program.
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// One workstation's connection and the proxy's own to the server.
struct Pair
{
    int client = -1;
    int server = -1;
    QByteArray fromClient;     // not yet passed on: an incomplete message
    bool startup = true;       // before the startup message, messages have no type byte
    bool inSave = false;       // a BEGIN went by
    bool dead = false;
};

} // namespace

CuttingProxy::CuttingProxy(quint16 serverPort)
    : m_serverPort(serverPort)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(m_listen, 16);
    // No port was named above, so the kernel chose a free one; it is read back before the thread
    // starts and before port() can be asked.
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
    m_port = ntohs(a.sin_port);
    if (::pipe(m_wake) != 0) m_wake[0] = m_wake[1] = -1;
    m_thread = std::thread([this] { run(); });
}

CuttingProxy::~CuttingProxy()
{
    if (m_wake[1] >= 0) {
        const char c = 'x';
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
    }
    // The thread polls these descriptors until it sees the byte, so they are closed only after the
    // join.
    m_thread.join();
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0) ::close(fd);
}

void CuttingProxy::run()
{
    std::vector<Pair> pairs;
    auto kill = [](Pair &p) {
        if (p.client >= 0) ::close(p.client);
        if (p.server >= 0) ::close(p.server);
        // Set to -1 so that a second call cannot close a descriptor number that has since been
        // given to something else.
        p.client = p.server = -1;
        p.dead = true;
    };
    // Passes on what the workstation sent, whole messages only, and cuts the
    // line where it is armed to.
    auto relayClient = [&](Pair &p) {
        // One read can bring several messages or a piece of one: the loop takes out the whole ones
        // and leaves the rest for the next read.
        for (;;) {
            if (p.fromClient.size() < (p.startup ? 4 : 5)) return;
            const int head = p.startup ? 0 : 1;
            const qint32 length = qFromBigEndian<qint32>(p.fromClient.constData() + head);
            // The length counts its own four bytes but not the type byte. A simple query BEGIN has
            // length 4 + 6 = 10 with its closing zero, so the whole message is 11 bytes and its
            // text starts at offset 5.
            const qsizetype whole = head + length;
            if (p.fromClient.size() < whole) return;
            const QByteArray message = p.fromClient.left(whole);
            p.fromClient.remove(0, whole);
            if (p.startup) {
                // SSL and GSS requests come before the startup message itself.
                const qint32 code = qFromBigEndian<qint32>(message.constData() + 4);
                if (code != 80877103 && code != 80877104) p.startup = false;
            } else {
                const char type = message.at(0);
                // The closing zero survives trimmed(), hence startsWith() below and not a
                // comparison of the whole text.
                const QByteArray text = type == 'Q' ? message.mid(5).trimmed().toUpper() : QByteArray();
                const Cut cut = m_cut.load();
                // Tested before BEGIN sets inSave further down, so BEGIN itself passes and the
                // connection's next message, of whatever type, is the one lost.
                if (cut == Cut::InsideSave && p.inSave) {
                    m_cut = Cut::None;
                    // Counted before the sockets close: a client that sees its line go already
                    // finds the cut in cuts().
                    ++m_cuts;
                    kill(p);
                    return;
                }
                // A prepared statement names its SQL in its Parse message.
                if (cut == Cut::InsidePosting && p.inSave && message.toUpper().contains("INSERT INTO VOUCHER")) {
                    m_cut = Cut::None;
                    ++m_cuts;
                    kill(p);
                    return;
                }
                if (text.startsWith("BEGIN")) p.inSave = true;
                if (text.startsWith("COMMIT") || text.startsWith("ROLLBACK")) p.inSave = false;
                if (text.startsWith("COMMIT") && (cut == Cut::AfterCommit || cut == Cut::BeforeCommit)) {
                    m_cut = Cut::None;
                    ++m_cuts;
                    if (cut == Cut::AfterCommit && sendAll(p.server, message.constData(), message.size())) {
                        // The server answers once the commit is done; the
                        // answer goes nowhere.
                        pollfd w{p.server, POLLIN, 0};
                        ::poll(&w, 1, 5000);
                    }
                    kill(p);
                    return;
                }
            }
            if (!sendAll(p.server, message.constData(), message.size())) {
                kill(p);
                return;
            }
        }
    };
    for (;;) {
        // Slots 0 and 1 are fixed; pair i has its client at 2 + 2i and its server at 3 + 2i, so
        // pair 1 sits at 4 and 5. The list of pairs must therefore keep its order until the loop
        // below is through, and dead pairs are erased only after it.
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (const Pair &p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) continue;
        if (fds[1].revents) return;
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair &p = pairs[i];
            char buffer[65536];
            if (fds[2 + 2 * i].revents) {
                const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
                if (n <= 0) kill(p);
                else {
                    p.fromClient.append(buffer, n);
                    relayClient(p);
                }
            }
            // relayClient() may just have killed this pair, which leaves its server socket at -1.
            if (!p.dead && fds[3 + 2 * i].revents) {
                const ssize_t n = ::recv(p.server, buffer, sizeof buffer, 0);
                if (n <= 0 || !sendAll(p.client, buffer, n)) kill(p);
            }
        }
        std::erase_if(pairs, [](const Pair &p) { return p.dead; });
        // Taken in after the loop, a new pair has no slot in this round and is first polled in the
        // next.
        if (fds[0].revents) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            const int server = connectTo(m_serverPort);
            if (server < 0) {
                ::close(client);
                continue;
            }
            Pair p;
            p.client = client;
            p.server = server;
            pairs.push_back(std::move(p));
        }
    }
}
