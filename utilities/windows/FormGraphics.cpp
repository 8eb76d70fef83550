/*
 * Keeps one pixmap, loaded on first use, and stretches it over a window from its paint event.
 */
#include "FormGraphics.h"

#include <QPainter>
#include <QWidget>

namespace FormGraphics {

QPixmap picture()
{
    static const QPixmap kept(QStringLiteral(":/utilities/pictures/formGraphics.png"));
    return kept;
}

void paint(QWidget *window)
{
    QPainter p(window);
    p.drawPixmap(window->rect(), picture());
}

} // namespace FormGraphics
