#include "ShellWindows.h"

#include "frmCreateRightsObjects.h"
#include "frm_Cruption.h"
#include "platform/ui/WindowRegistry.h"

namespace ShellWindows {

void registerAll()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add(QStringLiteral("frmCreateRightsObjects"), [](QWidget *parent) { return new frmCreateRightsObjects(parent); });
    r.add(QStringLiteral("frm_Cruption"), [](QWidget *parent) { return new frm_Cruption(parent); });
}

} // namespace ShellWindows
