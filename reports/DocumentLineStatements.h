#pragma once
// The lines of the inventory documents of one type, product by product:
// what was sold or bought, returned, issued or received, line by line.
// Each document line is its own row, so two lines of one bill with the
// same product at the same quantity and rate are both counted.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

namespace DocumentLineStatements {

// Document key, number and date, the type, the product (key, code and
// title, empty when the product is gone), quantity and rate as stored; the
// lines of products without a title first, then by title.
BoundStatement lines(const ReportCriteria &c, const QString &type);

} // namespace DocumentLineStatements
