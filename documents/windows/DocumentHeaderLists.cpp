/*
 * Fills both lists and chooses the first row of each by its key; when a list comes back empty, no
 * key is set on it here.
 */
#include "DocumentHeaderLists.h"

#include "shell/DataBoundList.h"
#include "shell/SessionRecords.h"
#include "shell/BusinessUnitRecords.h"

void FillSessionAndBusinessUnitLists(DataBoundList *sessions, DataBoundList *businessUnits)
{
    sessions->fill(SessionRecords::listStatement(SessionRecords::Which::Current));
    if (!sessions->rows().isEmpty()) sessions->setBoundKey(sessions->rows().first().key);
    businessUnits->fill(BusinessUnitRecords::listStatement());
    if (!businessUnits->rows().isEmpty()) businessUnits->setBoundKey(businessUnits->rows().first().key);
}
