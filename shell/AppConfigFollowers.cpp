/*
 * Keeps one process-wide list of named callbacks and runs them in order with the loaded settings.
 */
#include "AppConfigFollowers.h"

#include <QList>
#include <utility>

namespace {
struct Named
{
    QString name;
    AppConfig::Follower follower;
};

QList<Named> &followers()
{
    static QList<Named> all;
    return all;
}
} // namespace

namespace AppConfig {

void follow(const QString &name, Follower follower)
{
    // A replaced follower keeps its place in the order. An empty one stays listed but is skipped
    // when run.
    for (Named &n : followers()) {
        if (n.name != name) continue;
        n.follower = std::move(follower);
        return;
    }
    followers().append({name, std::move(follower)});
}

void runFollowers(const SettingsRecord &loaded)
{
    for (const Named &n : std::as_const(followers()))
        if (n.follower) n.follower(loaded);
}

} // namespace AppConfig
