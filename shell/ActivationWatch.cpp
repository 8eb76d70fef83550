#include "ActivationWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

namespace {

// The window that last had the keyboard, and whether it was a dialog. The
// activation events of the next window come before the application hears of
// the change, so while they run this still names the window the keyboard
// comes from; moments when no window of ours has it (a window manager passing
// the focus on) are skipped.
struct KeyboardTrail
{
    QPointer<QWindow> last;
    bool lastWasDialog = false;
};

KeyboardTrail &trail()
{
    static KeyboardTrail t;
    return t;
}

bool isDialog(QWindow *window)
{
    if (!window) return false;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (w->windowHandle() == window) return qobject_cast<QDialog *>(w) != nullptr;
    return false;
}

void followTheKeyboard()
{
    static bool following = false;
    if (following || !qApp) return;
    following = true;
    trail().last = QGuiApplication::focusWindow();
    trail().lastWasDialog = isDialog(trail().last);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *now) {
        if (!now) return;
        trail().last = now;
        trail().lastWasDialog = isDialog(now);
    });
}

} // namespace

ActivationWatch::ActivationWatch(QWidget *window, Reach reach)
    : QObject(window), m_window(window), m_reach(reach)
{
    followTheKeyboard();
    window->installEventFilter(this);
    watchFrame();
}

bool ActivationWatch::answeringDialog()
{
    // A dialog that has closed leaves no window behind: it was the last to
    // have the keyboard, and it is no longer there to take it.
    const KeyboardTrail &t = trail();
    return t.lastWasDialog && (t.last.isNull() || t.last != QGuiApplication::focusWindow());
}

void ActivationWatch::watchFrame()
{
    if (m_reach != WorkAreaToo || m_frame) return;
    auto *frame = qobject_cast<QMdiSubWindow *>(m_window->parentWidget());
    if (!frame) return;
    m_frame = frame;
    connect(frame, &QMdiSubWindow::aboutToActivate, this, &ActivationWatch::frameActivated);
}

void ActivationWatch::frameActivated()
{
    if (!m_window->isVisible() || !m_window->isEnabled()) return;
    if (QWidget *main = m_window->window(); !main || !main->isActiveWindow()) return;
    // The work area makes its frame active again when the main window comes
    // back from a dialog too: that is the dialog's answer.
    if (answeringDialog()) return;
    emit cameBack();
}

bool ActivationWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window) return false;
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        // Put into the work area after it was made.
        watchFrame();
        break;
    case QEvent::WindowActivate:
        if (!answeringDialog()) emit cameBack();
        break;
    default:
        break;
    }
    return false;
}
