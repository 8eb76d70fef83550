#pragma once
// The system ends the program at a shut-down or a log-out (SIGTERM), when its
// terminal goes (SIGHUP) or at Ctrl+C in it (SIGINT). The program then closes
// as Shut Down closes it, only without asking: a signal handler may do no such
// work, so it only writes the signal down a pipe of the watch's own, and the
// event loop hears of it here.
//
// The display the program shows on may go away too (the X server ends, the
// remote desktop is cut). Qt then ends the program on its own, with status
// 1, as soon as the warning it logs of the broken connection returns: no
// event loop is left to hear of it. So the watch hears that warning and
// closes the program's books there and then (`displayGoneEnd`), as a signal
// closes them, and ends it with status 0.

#include <QObject>
#include <functional>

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

    // What closes the program when its display goes away; the program then
    // ends with status 0, before Qt would end it.
    void setDisplayGoneEnd(std::function<void()> end) { m_displayGoneEnd = std::move(end); }

signals:
    void systemEnds(int signal);

private:
    void heard();
    // Every message of the program passes here on its way to the log.
    static void messageHeard(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void displayGone();

    int m_pipe[2] = {-1, -1};
    int m_signal = 0;
    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_displayGoneEnd;
    QtMessageHandler m_previousHandler = nullptr;
};
