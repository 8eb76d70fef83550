#pragma once
// The product report windows, declared for the report criteria form:
//
//   frm_rpt_PurchaseAnalysisReport   each product's last, smallest and largest purchase
//                                    with its stock, or the stock at cost with its expiry
//   frm_rpt_ProductsReport           product lists by group and category, price labels

#include "ReportDeclaration.h"

namespace ProductReports {

const ReportWindowDeclaration &purchaseAnalysis();
const ReportWindowDeclaration &productsInformation();

QList<const ReportWindowDeclaration *> all();

} // namespace ProductReports
