/*
 * Filters a combo box's key presses to swallow a plain Space, with one filter per box, owned by
 * it.
 */
#include "ListKeys.h"

#include <QComboBox>
#include <QKeyEvent>

ListKeys::ListKeys(QComboBox *box)
    : QObject(box)
{
    box->installEventFilter(this);
}

void ListKeys::install(QComboBox *box)
{
    if (box && !box->findChild<ListKeys *>(QString(), Qt::FindDirectChildrenOnly)) new ListKeys(box);
}

bool ListKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto *box = qobject_cast<QComboBox *>(watched);
    if (!box || box->isEditable()) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // True ends the event here, so the box never sees the Space; Ctrl+Space and other keys go
    // through.
    return key->key() == Qt::Key_Space && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
