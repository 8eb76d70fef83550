#pragma once
// The statements of the invoice reports: one line per document (the sales
// and the purchase summaries), one line per panel bill with the patient and
// the employee it was billed for, and one line per document line (the
// detail listing and the sale slips). Every value is bound.
//
// What a bill still owes is its net less the cash taken with it, an empty
// amount counting as nothing:
//
//   gross 1,200.00, discount (none), cash 200.00  ->  net 1,200.00, balance 1,000.00
//
// so "Only Recoverable" lists it and "Only Fully Recovered" does not.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

namespace InvoiceReportStatements {

// The criteria of the invoice windows, by control name.
inline const QString kType = QStringLiteral("Cbo_Type");
inline const QString kTreatment = QStringLiteral("Cbo_OPD");
inline const QString kDesignation = QStringLiteral("dbc_Desg");
inline const QString kRetired = QStringLiteral("dbc_Ret");
inline const QString kCustomerNo = QStringLiteral("txt_ArmyNo");
inline const QString kFirstNo = QStringLiteral("txt_InvNoFrom");
inline const QString kLastNo = QStringLiteral("txt_InvNoTo");
inline const QString kPayment = QStringLiteral("Frame2");
inline const QString kHideCompany = QStringLiteral("Chk_HideCompany");
inline const QString kHideHeaderFooter = QStringLiteral("Chk_HideHF");
// The detail window's product list (it carries that name on the window).
inline const QString kProduct = QStringLiteral("dbc_PartyType");

// The stations' region: an area chosen under it is a station of the panel bills.
inline constexpr int kStationRegion = 4;

// "PANEL", "PANEL Summary A" and "PANEL Summary B": the bills of a panel
// organisation, whose region and area are the panel's own.
bool isPanelType(const QString &type);

// The criteria boxes of the sales summary: the regions and areas of the
// geography and the stations (never the designations, relations' region or
// the retired/serving choices, which have boxes of their own), the panels
// (sectors), the designations and the retired/serving choices.
BoundStatement salesRegions(const ReportCriteria &c);
BoundStatement salesAreas(const ReportCriteria &c);
BoundStatement panels(const ReportCriteria &c);
BoundStatement designations(const ReportCriteria &c);
BoundStatement retiredOrServing(const ReportCriteria &c);
// The detail window's products in use, by title, and its parties in use of
// the region, area and sector chosen (customers and suppliers alike).
BoundStatement products(const ReportCriteria &c);
BoundStatement partiesOfPlaces(const ReportCriteria &c);

// The sales summary of one document type, and the panel summary: variant A
// names the employee, variant B the panel organisation, "*", the employee.
BoundStatement documentSummary(const ReportCriteria &c);
BoundStatement panelSummaryA(const ReportCriteria &c);
BoundStatement panelSummaryB(const ReportCriteria &c);

// The purchases (or purchase returns) of the period, paid, unpaid or all.
BoundStatement purchaseSummary(const ReportCriteria &c);

// The detail window: each document line with its header's figures
// ("Style D"), and the same lines as sale slips ("Style A" to "Style C").
BoundStatement invoiceDetail(const ReportCriteria &c);
BoundStatement saleSlips(const ReportCriteria &c);

} // namespace InvoiceReportStatements
