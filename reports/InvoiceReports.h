#pragma once
// The invoice report windows, declared for the report criteria form:
//
//   frm_rpt_SalesSummaryReport       one line per document of a type, or per
//                                    panel bill by station; as a letter to the
//                                    panel organisation with "Hide Company"
//   frm_rpt_PurchaseSummaryReport    one line per purchase (or return), paid,
//                                    unpaid or all
//   frm_rpt_InvoiceWiseDetailReport  one line per document line, as a listing
//                                    ("Style D") or as sale slips (A to C)

#include "ReportDeclaration.h"

namespace InvoiceReports {

const ReportWindowDeclaration &salesSummary();
const ReportWindowDeclaration &purchaseSummary();
const ReportWindowDeclaration &invoiceDetail();

QList<const ReportWindowDeclaration *> all();

// The head of the letter the sales summary becomes with "Hide Company":
// ten lines, each ended by a line break, to the panel organisation's
// regional coordinator and to its medical officer at the area chosen.
QString addresseeBlock(const QString &areaTitle);

} // namespace InvoiceReports
