#pragma once
// The bills of a period party by party: one row per document with its
// stored amounts (the summary), or one row per document line with the
// bill's net amount and the line's product (the detail). Documents of every
// type but stock issues and receipts; "Cbo_Type" other than "All" narrows
// them to that one type, the party criteria to the parties they choose.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

namespace PartyBillsStatements {

// Document key, number, date, party key and title, then the bill's total,
// expense, gross amount, invoice discount and cash as stored.
BoundStatement summary(const ReportCriteria &c);
// Party code and title, customer name, bill number and date, the bill's net
// amount, product code and title, quantity, rate, quantity x rate, the
// line's remarks (the bill's where the line has none) and the bill's key;
// in the order the form prints them.
BoundStatement detail(const ReportCriteria &c);

} // namespace PartyBillsStatements
