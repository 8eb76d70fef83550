#include "AppWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "shell/frmCreateRightsObjects.h"
#include "shell/frmTip.h"
#include "shell/frm_About.h"
#include "shell/frm_Cruption.h"
#include "shell/frm_Login.h"
#include "utilities/frm_BackUpDB.h"

namespace AppWindows {

void registerAll()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add(QStringLiteral("frm_About"), [](QWidget *parent) { return new frm_About(parent); });
    // Opened by no command; kept ready for code that asks for them by name.
    r.add(QStringLiteral("frmTip"), [](QWidget *parent) { return new frmTip(parent); });
    r.add(QStringLiteral("frm_Login"), [](QWidget *parent) { return new frm_Login(parent); });
    r.add(QStringLiteral("frmCreateRightsObjects"), [](QWidget *parent) { return new frmCreateRightsObjects(parent); });
    r.add(QStringLiteral("frm_Cruption"), [](QWidget *parent) { return new frm_Cruption(parent); });
    r.add(QStringLiteral("frm_BackUpDB"), [](QWidget *parent) { return new frm_BackUpDB(parent); });
}

} // namespace AppWindows
