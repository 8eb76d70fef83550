#pragma once
// The day-end styles of the purchases and sales summary window
// (frm_rpt_ZozaVurovoReport), in the order its style list shows them:
//
//   "Sales Report A", "Sales Report B"   sales and their cost per product group
//   "Discount Report A", "Discount Report B"   special discounts per day, per invoice
//   "Summary Report 1"                   the daily cash of the fixed cash accounts
//
// The window's declaration takes these styles first and adds its own after
// them; its caption note asks here for the styles of this file.

#include "ReportDeclaration.h"

namespace DailySalesReports {

QList<ReportStyle> styles();
// What the criteria caption ends with: the accounts the daily cash summary
// reads; empty for the other styles.
QString captionNote(const ReportCriteria &c);

} // namespace DailySalesReports
