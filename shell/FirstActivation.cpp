#include "FirstActivation.h"

#include "ActivationWatch.h"
#include "CenterInMdi.h"
#include "frm_Main.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>

FirstActivation::FirstActivation(QWidget *window, std::function<void()> activate, std::function<void()> cameBack,
                                 ActivationWatch::Reach reach)
    : QObject(window), m_window(window), m_activate(std::move(activate)), m_cameBack(std::move(cameBack)), m_reach(reach)
{
    window->installEventFilter(this);
}

bool FirstActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show && !m_queued) {
        m_queued = true;
        arrange();
    }
    return QObject::eventFilter(watched, event);
}

void FirstActivation::arrange()
{
    FitFrameToWorkArea(qobject_cast<QMdiSubWindow *>(m_window->parentWidget()));
    CenterInMdi(m_window, frm_Main::instance());
    // A window closed before its turn came (Esc typed ahead of the load) reads
    // nothing: it is on its way out, and loading it would work on a window
    // being taken apart.
    QTimer::singleShot(0, this, [this] {
        if (m_window->isVisible()) m_activate();
    });
    if (!m_cameBack) return;
    auto *watch = new ActivationWatch(m_window, m_reach);
    connect(watch, &ActivationWatch::cameBack, this, [this] { m_cameBack(); });
}
