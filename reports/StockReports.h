#pragma once
// The stock report windows, declared for the report criteria form.

#include "ReportDeclaration.h"

namespace StockReports {

// "All Products Stock Report": stock positions, gross profit, indent,
// re-order and expiry, over the stock ledger.
const ReportWindowDeclaration &productWiseStock();

// "Product Wise Stock Report": one product's movements in date order, in
// quantities or in values, opening with its stock before From.
const ReportWindowDeclaration &productLedger();

// The product look-ups of the product reports: groups, the categories of
// the chosen group, the products in use of the chosen group and category,
// and the brands.
ReportCriterion groupList();
ReportCriterion categoryList();
ReportCriterion productList();
ReportCriterion brandList();

} // namespace StockReports
