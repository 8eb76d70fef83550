/*
 * Runs the work and turns a DbError into a message and false; other exceptions pass to the caller.
 */
#include "GuardedWork.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"

bool GuardedWork(QWidget *parent, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const DbError &e) {
        MessageService::instance().critical(parent, e.message());
        return false;
    }
}
