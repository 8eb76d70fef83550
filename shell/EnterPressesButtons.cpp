/*
 * One event filter on the application turns Enter into a click on the focused push button. Default
 * and auto-default buttons, and those marked through leaveEnterTo(), keep their usual handling of
 * the key.
 */
#include "EnterPressesButtons.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

void EnterPressesButtons::install()
{
    static QPointer<EnterPressesButtons> installed;
    if (installed || !qApp) return;
    installed = new EnterPressesButtons(qApp);
    qApp->installEventFilter(installed);
}

namespace {
const char kOwnEnter[] = "rbOwnEnter";
}

void EnterPressesButtons::leaveEnterTo(QWidget *button)
{
    button->setProperty(kOwnEnter, true);
}

bool EnterPressesButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the number pad carries KeypadModifier, so that one passes; with Ctrl, Shift or Alt
    // the key is left alone.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    // A dialog presses its buttons itself (the message boxes' default among them).
    if (!button || !button->hasFocus() || button->autoDefault() || button->isDefault() ||
        button->property(kOwnEnter).toBool())
        return false;
    // A key held down presses once.
    if (key->isAutoRepeat()) return true;
    if (button->isEnabled() && button->isVisible()) button->click();
    // The key is consumed even when the button was disabled or hidden.
    return true;
}
