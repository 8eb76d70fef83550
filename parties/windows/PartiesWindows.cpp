/*
 * Gives the window registry a maker for each party window under the window's name. No window is
 * built here: a lambda creates its window when it is called.
 */
#include "PartiesWindows.h"

#include "parties/windows/frm_EmployeesInfo.h"
#include "parties/windows/frm_PartiesInfo.h"
#include "parties/windows/frm_PartyAreaSectorChange.h"
#include "parties/windows/frm_PartyBillPaid.h"
#include "parties/windows/frm_PartyOpening.h"
#include "parties/windows/frm_PartyTypeInfo.h"
#include "parties/windows/frm_PayablesInfo.h"
#include "parties/windows/frm_UpdatePartyInfo.h"
#include "platform/ui/WindowRegistry.h"

// Each maker hands its parent on, and by Qt's rule a parent widget deletes its children; a window
// made with a null parent is its caller's to delete.
void registerPartiesWindows(WindowRegistry &registry)
{
    // Customers, suppliers, party types (opened by no command) and employees.
    registry.add(QStringLiteral("frm_PartiesInfo"), [](QWidget *parent) { return new frm_PartiesInfo(parent); });
    // The suppliers' window. Its name here is also the windowName in the suppliers' declaration,
    // so the two are changed together.
    registry.add(QStringLiteral("frm_PayablesInfo"), [](QWidget *parent) { return new frm_PayablesInfo(parent); });
    registry.add(QStringLiteral("frm_PartyTypeInfo"), [](QWidget *parent) { return new frm_PartyTypeInfo(parent); });
    registry.add(QStringLiteral("frm_EmployeesInfo"), [](QWidget *parent) { return new frm_EmployeesInfo(parent); });
    // The party tools.
    registry.add(QStringLiteral("frm_PartyAreaSectorChange"), [](QWidget *parent) { return new frm_PartyAreaSectorChange(parent); });
    registry.add(QStringLiteral("frm_PartyBillPaid"), [](QWidget *parent) { return new frm_PartyBillPaid(parent); });
    registry.add(QStringLiteral("frm_PartyOpening"), [](QWidget *parent) { return new frm_PartyOpening(parent); });
    registry.add(QStringLiteral("frm_UpdatePartyInfo"), [](QWidget *parent) { return new frm_UpdatePartyInfo(parent); });
}
