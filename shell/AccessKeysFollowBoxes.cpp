/*
 * Keeps a caption enabled just while its buddy box is, through a follower object owned by the
 * caption. The constructor sets the first state, and the event filter on the box repeats it at
 * each EnabledChange.
 */
#include "AccessKeysFollowBoxes.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

AccessKeysFollowBoxes::AccessKeysFollowBoxes(QLabel *caption) : QObject(caption), m_caption(caption)
{
    // A caption let go is not greyed: it still names its box.
    QPalette p = caption->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, p.color(QPalette::Active, QPalette::WindowText));
    caption->setPalette(p);
    caption->buddy()->installEventFilter(this);
    follow();
}

void AccessKeysFollowBoxes::install(QWidget *window)
{
    if (!window) return;
    const QList<QLabel *> captions = window->findChildren<QLabel *>();
    // A caption that already has a follower as a direct child is passed over, so install may run
    // again on the same window without doubling the filters.
    for (QLabel *l : captions)
        if (l->buddy() && l->text().contains(QLatin1Char('&')) && !l->findChild<AccessKeysFollowBoxes *>(QString(), Qt::FindDirectChildrenOnly))
            new AccessKeysFollowBoxes(l);
}

void AccessKeysFollowBoxes::follow()
{
    // A disabled caption's shortcut matches no key press.
    if (QWidget *box = m_caption->buddy()) m_caption->setEnabled(box->isEnabled());
}

bool AccessKeysFollowBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caption->buddy() && event->type() == QEvent::EnabledChange) follow();
    return QObject::eventFilter(watched, event);
}
