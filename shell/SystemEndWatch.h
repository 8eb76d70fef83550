#pragma once
// The system ends the program at a shut-down or a log-out (SIGTERM), when its
// terminal goes (SIGHUP) or at Ctrl+C in it (SIGINT). The program then closes
// as Shut Down closes it, only without asking: a signal handler may do no such
// work, so it only writes the signal down a pipe of the watch's own, and the
// event loop hears of it here.

#include <QObject>

class QSocketNotifier;

class SystemEndWatch : public QObject
{
    Q_OBJECT
public:
    // Catches the signals for as long as the watch lives; one watch at a time.
    explicit SystemEndWatch(QObject *parent = nullptr);
    ~SystemEndWatch() override;

    // The system asked the program to end.
    bool ended() const { return m_signal != 0; }
    int signal() const { return m_signal; }

signals:
    void systemEnds(int signal);

private:
    void heard();

    int m_pipe[2] = {-1, -1};
    int m_signal = 0;
    QSocketNotifier *m_notifier = nullptr;
};
