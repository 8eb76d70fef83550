#include "UtilitiesWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "utilities/windows/frm_ApplicationConfiguration.h"
#include "utilities/windows/frm_BackUpDB.h"
#include "utilities/windows/frm_RestoreDB.h"
#include "utilities/windows/frmCompanyInfo.h"

void registerUtilitiesWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("frm_BackUpDB"), [](QWidget *parent) { return new frm_BackUpDB(parent); });
    registry.add(QStringLiteral("frm_RestoreDB"), [](QWidget *parent) { return new frm_RestoreDB(parent); });
    registry.add(QStringLiteral("frm_ApplicationConfiguration"), [](QWidget *parent) { return new frm_ApplicationConfiguration(parent); });
    registry.add(QStringLiteral("frmCompanyInfo"), [](QWidget *parent) { return new frmCompanyInfo(parent); });
}
