#pragma once
// What follows in the books when the settings are loaded — at start, after
// log-off, after the settings editor saves, after a closing — that is another
// subsystem's rule to keep (the documents not dated on the working date
// become read-only). The program wires each follower once at start;
// LoadAppConfig runs them with the values just read, in the order wired.

#include "AppConfig.h"

#include <QString>
#include <functional>

namespace AppConfig {

using Follower = std::function<void(const SettingsRecord &loaded)>;

// Adds the follower under its name; the same name again replaces it.
void follow(const QString &name, Follower follower);
// Runs every follower; a DbError goes to the caller of LoadAppConfig.
void runFollowers(const SettingsRecord &loaded);

} // namespace AppConfig
