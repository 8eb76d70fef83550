/*
 * Catches a DbError thrown while an event is delivered, logs and shows it, and returns false;
 * other exceptions pass through.
 */
#include "GuardedApplication.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        qWarning("An action was refused: %s", qPrintable(e.message()));
        MessageService::instance().critical(activeWindow(), e.message());
        return false;
    }
}
