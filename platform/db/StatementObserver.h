#pragma once
// A listener told of every statement the connection runs, with its values,
// before it runs: a test that reads the plans of what a screen asks. None
// is set in the program.

#include <QString>
#include <QVariantList>
#include <functional>

class StatementObserver
{
public:
    using Listener = std::function<void(const QString &sql, const QVariantList &params)>;
    // Replaces the listener; an empty one stops the telling.
    static void set(Listener listener);
    static void notify(const QString &sql, const QVariantList &params);
};
