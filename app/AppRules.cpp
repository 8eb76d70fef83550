#include "AppRules.h"

#include "documents/BackDatedDocuments.h"
#include "shell/AppConfigFollowers.h"

namespace AppRules {

void wire()
{
    AppConfig::follow(QStringLiteral("back-dated documents"),
                      [](const SettingsRecord &loaded) { BackDatedDocuments::lockAllBut(loaded.WorkingDate); });
}

} // namespace AppRules
