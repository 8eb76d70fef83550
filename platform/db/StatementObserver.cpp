/*
 * Keeps one process-wide listener in a function-local static; notify() calls it when set, and
 * set() replaces it.
 */
#include "StatementObserver.h"

namespace {

StatementObserver::Listener &listener()
{
    static StatementObserver::Listener l;
    return l;
}

} // namespace

void StatementObserver::set(Listener l)
{
    listener() = std::move(l);
}

void StatementObserver::notify(const QString &sql, const QVariantList &params)
{
    if (listener()) listener()(sql, params);
}
