#pragma once
// The product document lines windows, declared for the report criteria form:
// one design over a pair of document types, the tick box choosing one.
//
//   frm_rpt_ProductSalePurchaseReport        sales, or purchases
//   frm_rpt_ProductSalePurchaseReturnReport  sales returns, or purchase returns
//   frm_rpt_ProductIssueReceiveReport        stock issues, or stock receipts

#include "ReportDeclaration.h"

namespace DocumentLineReports {

const ReportWindowDeclaration &salePurchase();
const ReportWindowDeclaration &salePurchaseReturn();
const ReportWindowDeclaration &issueReceive();

QList<const ReportWindowDeclaration *> all();

} // namespace DocumentLineReports
