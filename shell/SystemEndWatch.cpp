#include "SystemEndWatch.h"

#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t g_writeEnd = -1;
SystemEndWatch *g_watch = nullptr;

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
    g_watch = this;
    m_previousHandler = qInstallMessageHandler(&SystemEndWatch::messageHeard);
}

SystemEndWatch::~SystemEndWatch()
{
    qInstallMessageHandler(m_previousHandler);
    g_watch = nullptr;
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

void SystemEndWatch::messageHeard(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    SystemEndWatch *watch = g_watch;
    // Qt hands back its own handler where none was set before.
    if (watch && watch->m_previousHandler) watch->m_previousHandler(type, context, message);
    // Qt's own words as it gives up the X connection; it ends the program
    // with status 1 as soon as they are logged.
    if (watch && type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) watch->displayGone();
}

void SystemEndWatch::displayGone()
{
    static bool closing = false;
    if (closing) return;
    closing = true;
    m_signal = SIGHUP;
    qInfo("The display of the program went away: it closes as at Shut Down, without asking.");
    if (m_displayGoneEnd) m_displayGoneEnd();
    // Ended here: what would end the program's windows in order would speak
    // to the display that is gone (and Qt, hearing of it again, would end
    // the program with status 1).
    std::fflush(nullptr);
    std::_Exit(0);
}
