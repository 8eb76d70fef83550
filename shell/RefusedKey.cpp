#include "RefusedKey.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace {

// The tip window Qt shows (one at a time) lets every click through to the
// window under it and never takes the keyboard: the clerk who clicks the
// button the tip lies over presses that button.
void makeTipReadOnly()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->inherits("QTipLabel") || !w->isVisible()) continue;
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
        if (QWindow *window = w->windowHandle()) {
            window->setFlag(Qt::WindowTransparentForInput, true);
            window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        }
    }
}

} // namespace

void RefusedKey::tell(QWidget *box, const QString &why)
{
    QApplication::beep();
    showTip(box, why);
}

void RefusedKey::showTip(QWidget *box, const QString &text)
{
    if (!box || !box->isVisible()) return;
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box);
    makeTipReadOnly();
}

QString RefusedKey::lengthLimit(int chars)
{
    return QStringLiteral("This box takes %1 characters at the most").arg(chars);
}
