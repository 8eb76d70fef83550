#pragma once
// The two header lists every document window and its finder open on: the
// current accounting session (highest key first, chosen) and the business
// units in use by title (the first chosen).

class DataBoundList;

void FillSessionAndBusinessUnitLists(DataBoundList *sessions, DataBoundList *businessUnits);
