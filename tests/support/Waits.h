#pragma once
// What a test waits for comes late on a loaded machine: a window shown,
// activated or maximised by the window manager, a child process started or
// ended, a server ready. On two cores beside a build the window manager was
// seen to take more than five seconds over a window it maximises at once on
// an idle desk. So every wait of the suite waits on the event itself, up to one
// ceiling that only a real hang reaches, and when it gives up it says what it
// waited for.
//
// Every test program takes this header in before its own sources
// (tests/CMakeLists.txt), so the QTRY_ macros keep the same rule.
//
//   QVERIFY(Waits::active(w));
//   QVERIFY(Waits::until([&] { return w->isLoaded(); }, "the board to load"));
//   QVERIFY2(child.waitForFinished(Waits::ceilingMs), "the child never ended");

#include <QByteArray>
#include <QCoreApplication>
#include <QTest>
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#endif
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QPointer>
#include <QWidget>
#endif

namespace Waits {

inline constexpr int ceilingMs = 60000;

// True once the condition holds, the events of the program running all the
// while; false only at the ceiling, with a warning that names what it waited for.
template <typename Condition>
[[nodiscard]] bool until(Condition condition, const char *what)
{
    if (QTest::qWaitFor(condition, ceilingMs)) return true;
    qWarning("Gave up after %d s waiting for %s", ceilingMs / 1000, what);
    return false;
}

// What the program has queued for itself has run (a window's first
// activation, the focus it hands on, its painting) and what the display has
// sent so far is taken in: the queue itself, not a span of the clock. The
// program keeps no timers of its own, so after this nothing more is coming
// from it that a check of "nothing happened" could miss.
inline void settled()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
#ifdef QT_GUI_LIB
    QGuiApplication::sync();
#endif
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

#ifdef QT_WIDGETS_LIB
inline QByteArray nameOf(const QWidget *w)
{
    if (!w) return QByteArrayLiteral("no window");
    QByteArray name = w->metaObject()->className();
    if (!w->objectName().isEmpty()) name += ' ' + w->objectName().toUtf8();
    if (!w->windowTitle().isEmpty()) name += " \"" + w->windowTitle().toUtf8() + '"';
    return name;
}

// The window shown and made active by the window manager (at once where there
// is none, as on the offscreen platform).
[[nodiscard]] inline bool active(QWidget *window)
{
    if (QTest::qWaitForWindowActive(window, ceilingMs)) return true;
    qWarning("Gave up after %d s waiting for %s to become active (active: %s)", ceilingMs / 1000,
             nameOf(window).constData(), nameOf(QApplication::activeWindow()).constData());
    return false;
}

// A window that closes itself as it opens where its books lack what it needs
// (no session, no working day): active, or closed again.
[[nodiscard]] inline bool activeOrClosed(QWidget *window)
{
    QPointer<QWidget> w(window);
    return until([w] { return !w || !w->isVisible() || w->isActiveWindow(); }, "the window to become active or to close itself");
}

// The window on the screen, whether or not it is the active one.
[[nodiscard]] inline bool exposed(QWidget *window)
{
    if (QTest::qWaitForWindowExposed(window, ceilingMs)) return true;
    qWarning("Gave up after %d s waiting for %s to be shown", ceilingMs / 1000, nameOf(window).constData());
    return false;
}
#endif

} // namespace Waits

// Qt's own QTRY_ macros give up after 5 s, and fail a condition that comes true
// later still: here they wait up to the same ceiling, and fail as Qt's do.
#define RB_TRY_UNTIL(expr) \
    (void)QTest::qWaitFor([&]() -> bool { return (QTest::runningTest() && QTest::currentTestFailed()) || bool(expr); }, \
                          Waits::ceilingMs)
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) \
    do { \
        RB_TRY_UNTIL(expr); \
        QVERIFY(expr); \
    } while (false)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    do { \
        RB_TRY_UNTIL(expr); \
        QVERIFY2(expr, messageExpression); \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) \
    do { \
        RB_TRY_UNTIL((expr) == (expected)); \
        QCOMPARE(expr, expected); \
    } while (false)
