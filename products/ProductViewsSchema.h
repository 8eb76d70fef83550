#pragma once
// Products and their movements as the reading side of the program sees them:
// a product with its group, category and unit; every document line for the
// stock and purchase analyses; every document line as a line of a product's
// ledger, its quantity and amount on the side the stock moved.
//
//   purchase 57, 24 x 12.50   ->  InQuantity 24   InAmount 300.00   OutQuantity 0
//   sale 1057,    3 x 15.00   ->  OutQuantity 3   OutAmount 45.00   InQuantity 0
//
// The views read the document tables, so the program creates them after the
// documents; no product is ever left out of them for want of a group,
// category, unit or party.

#include "platform/db/SchemaPart.h"

SchemaPart productViewsSchema();
