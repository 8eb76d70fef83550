#include "RefusedKey.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

void RefusedKey::tell(QWidget *box, const QString &why)
{
    QApplication::beep();
    if (box && box->isVisible()) QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), why, box);
}

QString RefusedKey::lengthLimit(int chars)
{
    return QStringLiteral("This box takes %1 characters at the most").arg(chars);
}
