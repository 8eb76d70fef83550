/*
 * Gives the registry a name and a small factory for each window, so registering builds no window:
 * one is made when its factory is called.
 */
#include "ShellWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "shell/frmCreateRightsObjects.h"
#include "shell/frmTip.h"
#include "shell/frm_About.h"
#include "shell/frm_Cruption.h"
#include "shell/frm_Login.h"

void registerShellWindows(WindowRegistry &registry)
{
    // The lambda captures nothing, so it stays valid after this function returns.
    registry.add(QStringLiteral("frm_About"), [](QWidget *parent) { return new frm_About(parent); });
    // Opened by no command; kept ready for code that asks for them by name.
    registry.add(QStringLiteral("frmTip"), [](QWidget *parent) { return new frmTip(parent); });
    registry.add(QStringLiteral("frm_Login"), [](QWidget *parent) { return new frm_Login(parent); });
    registry.add(QStringLiteral("frmCreateRightsObjects"), [](QWidget *parent) { return new frmCreateRightsObjects(parent); });
    registry.add(QStringLiteral("frm_Cruption"), [](QWidget *parent) { return new frm_Cruption(parent); });
}
