#include "EnterAsTab.h"

#include "FormToolkit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

EnterAsTab::EnterAsTab(QWidget *window)
    : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

EnterAsTab *EnterAsTab::install(QWidget *window)
{
    if (auto *existing = window->findChild<EnterAsTab *>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new EnterAsTab(window);
}

void EnterAsTab::exempt(QWidget *control)
{
    m_exempt.insert(control);
}

void EnterAsTab::passOver(QWidget *control)
{
    m_passOver.insert(control);
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || !(target == m_window || m_window->isAncestorOf(target))) return false;
    for (const QWidget *w = target; w && w != m_window; w = w->parentWidget())
        if (m_exempt.contains(w)) return false;
    // Enter presses a push button; a tick box or option is passed over like
    // any other input (only the Space bar ticks it).
    if (auto *button = qobject_cast<QAbstractButton *>(target);
        button && !m_passOver.contains(button) && !qobject_cast<QCheckBox *>(button) && !qobject_cast<QRadioButton *>(button)) {
        button->click();
        return true;
    }
    MoveToNextControl(m_window, target, 0);
    // Past the controls Enter passes over; a window of nothing else leaves the focus on the last.
    for (int guard = 0; guard < 64; ++guard) {
        QWidget *now = m_window->focusWidget();
        if (!now || !m_passOver.contains(now)) break;
        MoveToNextControl(m_window, now, 0);
        if (m_window->focusWidget() == now) break;
    }
    return true;
}
