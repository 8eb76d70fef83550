#pragma once
// A test's first window, shown and made active by the window manager.
//
//   QVERIFY(Waits::shownActive(&w));
//
// An activation asked for straight after show(), before the window is
// mapped and with no input seen yet, may be passed over by the window
// manager (as focus stealing, or as a request about a window it does not
// manage yet), and nothing then ever asks again: on two busy cores no window
// at all was active a minute later. So the activation is asked for once the
// window is on the screen, and again every two seconds while it is not
// active, up to the one ceiling of every wait.

#include "Waits.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

namespace Waits {

[[nodiscard]] inline bool shownActive(QWidget *window)
{
    window->show();
    if (!exposed(window)) return false;
    const QDeadlineTimer ceiling(ceilingMs);
    do {
        window->raise();
        window->activateWindow();
        const qint64 left = qMax<qint64>(1, ceiling.remainingTime());
        if (QTest::qWaitForWindowActive(window, int(qMin<qint64>(2000, left)))) return true;
    } while (!ceiling.hasExpired());
    qWarning("Gave up after %d s waiting for %s to become active (asked again every 2 s; active: %s)", ceilingMs / 1000,
             nameOf(window).constData(), nameOf(QApplication::activeWindow()).constData());
    return false;
}

} // namespace Waits
