#include "AppWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "shell/frm_About.h"
#include "utilities/frm_BackUpDB.h"

namespace AppWindows {

void registerAll()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add(QStringLiteral("frm_About"), [](QWidget *parent) { return new frm_About(parent); });
    r.add(QStringLiteral("frm_BackUpDB"), [](QWidget *parent) { return new frm_BackUpDB(parent); });
}

} // namespace AppWindows
