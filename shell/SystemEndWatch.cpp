#include "SystemEndWatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t g_writeEnd = -1;

// Only what a signal handler may do: one byte down the pipe.
extern "C" void tellTheWatch(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    if (g_writeEnd >= 0) (void)!::write(g_writeEnd, &byte, 1);
    errno = saved;
}
} // namespace

SystemEndWatch::SystemEndWatch(QObject *parent)
    : QObject(parent)
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("The program can't hear the system end it: %s", strerror(errno));
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    g_writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SystemEndWatch::heard);
    struct sigaction action = {};
    action.sa_handler = &tellTheWatch;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

SystemEndWatch::~SystemEndWatch()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
    g_writeEnd = -1;
    for (int &fd : m_pipe)
        if (fd >= 0) ::close(fd);
}

void SystemEndWatch::heard()
{
    char bytes[16];
    ssize_t n;
    while ((n = ::read(m_pipe[0], bytes, sizeof bytes)) > 0)
        if (!m_signal) m_signal = bytes[0];
    if (!m_signal) return;
    // Heard once: a second signal while the program closes changes nothing.
    m_notifier->setEnabled(false);
    qInfo("The system ends the program (signal %d): it closes as at Shut Down, without asking.", m_signal);
    emit systemEnds(m_signal);
}
