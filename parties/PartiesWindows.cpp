/*
 * Enters the party tools in the window registry, each under its name with a factory that builds
 * the window only when called.
 */
#include "PartiesWindows.h"

#include "parties/frm_PartyAreaSectorChange.h"
#include "parties/frm_PartyBillPaid.h"
#include "platform/ui/WindowRegistry.h"

void registerPartiesWindows(WindowRegistry &registry)
{
    // The party tools.
    registry.add(QStringLiteral("frm_PartyAreaSectorChange"), [](QWidget *parent) { return new frm_PartyAreaSectorChange(parent); });
    registry.add(QStringLiteral("frm_PartyBillPaid"), [](QWidget *parent) { return new frm_PartyBillPaid(parent); });
}
