/*
 * A shortcut on the window sends Esc to pressed(), which closes an open popup or else runs the
 * window's own action. An event filter on the lists' popup windows notes one that has just hidden,
 * so that the same key press does not also reach that action.
 */
#include "EscapeKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QShortcut>
#include <QTimer>

EscapeKey::EscapeKey(QWidget *window, std::function<void()> windowsOwn)
    : QObject(window), m_window(window), m_windowsOwn(std::move(windowsOwn))
{
    // Lists built after the window was are watched when it is shown.
    window->installEventFilter(this);
    watchLists();
}

QShortcut *EscapeKey::install(QWidget *window, std::function<void()> windowsOwn)
{
    auto *key = new EscapeKey(window, std::move(windowsOwn));
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, key, &EscapeKey::pressed);
    return esc;
}

void EscapeKey::watchLists()
{
    for (QComboBox *list : m_window->findChildren<QComboBox *>()) {
        QWidget *popup = list->view()->window();
        if (m_watched.contains(popup)) continue;
        m_watched.insert(popup);
        // A destroyed popup's address may be used again; left in the set, it would make a new
        // popup there go unwatched.
        connect(popup, &QObject::destroyed, this, [this, popup] { m_watched.remove(popup); });
        popup->installEventFilter(this);
    }
}

bool EscapeKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show) watchLists();
    } else if (event->type() == QEvent::Hide) {
        // A list that closed itself on this very key has had it.
        m_listJustClosed = true;
        // The mark is cleared once control returns to the event loop, so a later Esc counts again.
        QTimer::singleShot(0, this, [this] { m_listJustClosed = false; });
    }
    return QObject::eventFilter(watched, event);
}

void EscapeKey::pressed()
{
    if (m_listJustClosed) return;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        // Climbing the popup's parents finds the combo that owns it, if any; another kind of popup
        // is closed directly.
        for (QWidget *w = popup; w; w = w->parentWidget())
            if (auto *list = qobject_cast<QComboBox *>(w)) return list->hidePopup();
        popup->close();
        return;
    }
    m_windowsOwn();
}
