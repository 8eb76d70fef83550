#include "DocumentHeaderLists.h"

#include "shell/DataBoundList.h"

void FillSessionAndBusinessUnitLists(DataBoundList *sessions, DataBoundList *businessUnits)
{
    sessions->fill(QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo WHERE CurrentSession = 1"
                                  " ORDER BY SessionID DESC"));
    if (!sessions->rows().isEmpty()) sessions->setBoundKey(sessions->rows().first().key);
    businessUnits->fill(QStringLiteral("SELECT BusinessUnitID, BusinessUnitTitle FROM gen_BusinessUnitsInfo"
                                       " WHERE Discontinue = 0 ORDER BY BusinessUnitTitle"));
    if (!businessUnits->rows().isEmpty()) businessUnits->setBoundKey(businessUnits->rows().first().key);
}
