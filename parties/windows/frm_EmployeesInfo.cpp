#include "frm_EmployeesInfo.h"

#include "PartyEditorVariants.h"

#include "shell/DataBoundList.h"

frm_EmployeesInfo::frm_EmployeesInfo(QWidget *parent)
    : MasterDataEditor(PartyEditorVariants::employees(), parent)
{
}

void frm_EmployeesInfo::entryControlsSet(bool entry)
{
    // With one business unit there is nothing to choose: every employee
    // belongs to it, and the box only shows it.
    auto *units = box<DataBoundList>(QStringLiteral("dbc_BusinessUnit"));
    units->setEnabled(entry && units->rows().size() >= 2);
}
