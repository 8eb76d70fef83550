#include "InvoiceReportStatements.h"

#include "PartyCriteria.h"
#include "ReportConditions.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace InvoiceReportStatements {

using namespace PartyCriteria;

namespace {

// A bill's net, and what is still owed on it; an amount left empty on the
// bill counts as nothing, so a bill without a discount still has its net.
const QString kNet = QStringLiteral("ROUND(COALESCE(s.GrossAmount, 0) - COALESCE(s.SpecialDiscount, 0), 4)");
const QString kBalance =
    QStringLiteral("ROUND(COALESCE(s.GrossAmount, 0) - COALESCE(s.SpecialDiscount, 0) - COALESCE(s.CashReceived, 0), 4)");

// The number a document-number box reads as; 0 for an empty box.
double numberIn(const ReportCriteria &c, const QString &box)
{
    bool ok = false;
    const double n = QLocale::c().toDouble(c.text(box).trimmed(), &ok);
    return ok && std::isfinite(n) ? n : 0;
}

// The first and last document numbers: the first alone is that one
// document, both a range, the last alone nothing. Numbers are whole, so a
// range keeps the whole numbers inside it, and a number that is not whole
// (or lies past every number a document can carry) names no document.
void documentNumbers(ReportConditions &w, const ReportCriteria &c)
{
    const double first = numberIn(c, kFirstNo);
    if (first == 0) return;
    const double last = numberIn(c, kLastNo);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (last != 0) {
        const double from = std::ceil(first);
        const double to = std::floor(last);
        if (from > highest || to < lowest) {
            w.add(QStringLiteral("1 = 0"));
            return;
        }
        w.add(QStringLiteral("s.SalesVNo BETWEEN ? AND ?"), {qint64(std::max(from, lowest)), qint64(std::min(to, highest))});
        return;
    }
    if (first != std::floor(first) || first > highest || first < lowest) {
        w.add(QStringLiteral("1 = 0"));
        return;
    }
    w.add(QStringLiteral("s.SalesVNo = ?"), {qint64(first)});
}

// "OPD" the out-patients' bills (OPD 0), "In Door" the in-door (OPD 1);
// "ALL" every document, those that are neither included.
void treatment(ReportConditions &w, const ReportCriteria &c)
{
    const QString kind = c.text(kTreatment);
    if (kind == QLatin1String("OPD")) w.add(QStringLiteral("s.OPD = 0"));
    else if (kind == QLatin1String("In Door")) w.add(QStringLiteral("s.OPD = 1"));
}

// The customer's number as typed, blanks and all; a box of blanks only is
// no criterion.
void customerNumber(ReportConditions &w, const ReportCriteria &c)
{
    const QString number = c.text(kCustomerNo);
    if (!number.trimmed().isEmpty()) w.add(QStringLiteral("s.ArmyNo = ?"), {number});
}

// Every document the invoice reports list, or the one type chosen.
void documentType(ReportConditions &w, const QString &type)
{
    w.add(QStringLiteral("s.SalesID > 0"));
    if (type.isEmpty() || type == QLatin1String("All"))
        w.add(QStringLiteral("s.Type NOT IN ('ISSUE', 'RECEIVE')"));
    else
        w.add(QStringLiteral("s.Type = ?"), {type});
}

// The sales summary's criteria (the payment option included), on the
// documents `s` and their parties `p`. A panel bill's party is the panel
// organisation: its region is no criterion, and its area only as a station.
ReportConditions salesConditions(const ReportCriteria &c, const QString &type)
{
    ReportConditions w(c);
    const bool panel = isPanelType(c.text(kType));
    documentType(w, type);
    treatment(w, c);
    w.dates(QStringLiteral("s.SalesDate"));
    customerNumber(w, c);
    documentNumbers(w, c);
    if (!panel) {
        w.equalsValue(QStringLiteral("p.RegionID"), kRegion);
        w.equalsValue(QStringLiteral("p.AreaID"), kArea);
    } else if (c.has(kArea) && c.has(kRegion) && c.value(kRegion).toInt() == kStationRegion) {
        w.equalsValue(QStringLiteral("s.StatID"), kArea);
    }
    w.equalsValue(QStringLiteral("p.SectorID"), kSector);
    w.equalsValue(QStringLiteral("s.PartyID"), kParty);
    w.equalsValue(QStringLiteral("s.DesgID"), kDesignation);
    w.equalsValue(QStringLiteral("s.RetID"), kRetired);
    const QString payment = c.text(kPayment);
    if (payment == QLatin1String("Only Fully Recovered")) w.add(kBalance + QStringLiteral(" = 0"));
    else if (payment == QLatin1String("Only Recoverable")) w.add(kBalance + QStringLiteral(" <> 0"));
    return w;
}

BoundStatement panelSummary(const ReportCriteria &c, const QString &employee)
{
    const ReportConditions w = salesConditions(c, QStringLiteral("PANEL"));
    // By station, a bill without one first, as the panel's own list has it.
    return {QStringLiteral("SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.PartyID, COALESCE(s.ArmyNo, '') AS SNo,"
                           " COALESCE(s.BillNo, '') AS KVNo, COALESCE(s.CustomerName, '') AS PatientName, ")
                + employee
                + QStringLiteral(" AS EmpName, s.RelatID, rel.AreaTitle AS Relation, s.DesgID, dsg.AreaTitle AS Desg,"
                                 " s.StatID, st.AreaTitle AS Station, COALESCE(s.CardNo, '') AS CardNo,"
                                 " s.TotalAmount AS Amount, s.Expense AS Exp, s.GrossAmount AS Gross, s.SpecialDiscount AS Disc, ")
                + kNet + QStringLiteral(" AS Net, s.CashReceived AS Received, ") + kBalance
                + QStringLiteral(" AS Balance"
                                 " FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID"
                                 " LEFT JOIN gen_AreaInfo st ON st.AreaID = s.StatID"
                                 " LEFT JOIN gen_AreaInfo rel ON rel.AreaID = s.RelatID"
                                 " LEFT JOIN gen_AreaInfo dsg ON dsg.AreaID = s.DesgID")
                + w.whereText()
                + QStringLiteral(" ORDER BY CASE WHEN st.AreaTitle IS NULL THEN 0 ELSE 1 END, st.AreaTitle, s.SalesDate, s.SalesVNo,"
                                 " s.SalesID"),
            w.params()};
}

// The detail window's conditions on the documents and their lines, in the
// window's order; `withPlaces` adds the party's region, area and sector.
ReportConditions lineConditions(const ReportCriteria &c, bool withPlaces)
{
    ReportConditions w(c);
    documentType(w, c.text(kType));
    treatment(w, c);
    w.dates(QStringLiteral("s.SalesDate"));
    if (withPlaces) {
        w.equalsValue(QStringLiteral("p.RegionID"), kRegion);
        w.equalsValue(QStringLiteral("p.AreaID"), kArea);
        w.equalsValue(QStringLiteral("p.SectorID"), kSector);
    }
    w.equalsValue(QStringLiteral("s.PartyID"), kParty);
    w.equalsValue(QStringLiteral("d.ProductID"), kProduct);
    if (!withPlaces) customerNumber(w, c);
    documentNumbers(w, c);
    return w;
}

BoundStatement fixedAreas(int region)
{
    return {QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE Discontinue = 0 AND RegionID = ? ORDER BY AreaID"), {region}};
}

} // namespace

bool isPanelType(const QString &type)
{
    return type == QLatin1String("PANEL") || type == QLatin1String("PANEL Summary A") || type == QLatin1String("PANEL Summary B");
}

BoundStatement salesRegions(const ReportCriteria &)
{
    return {QStringLiteral("SELECT RegionID, RegionTitle FROM gen_RegionInfo WHERE Discontinue = 0 AND RegionID NOT IN (2, 3, 5)"
                           " ORDER BY RegionTitle"),
            {}};
}

BoundStatement salesAreas(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("Discontinue = 0")).add(QStringLiteral("RegionID NOT IN (2, 5)")).equalsValue(QStringLiteral("RegionID"), kRegion);
    return {QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo") + w.whereText() + QStringLiteral(" ORDER BY AreaTitle"), w.params()};
}

BoundStatement panels(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("Discontinue = 0"));
    if (c.has(kRegion)) w.add(QStringLiteral("AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)"), {c.value(kRegion)});
    w.equalsValue(QStringLiteral("AreaID"), kArea);
    return {QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo") + w.whereText() + QStringLiteral(" ORDER BY SectorID"),
            w.params()};
}

BoundStatement designations(const ReportCriteria &) { return fixedAreas(2); }
BoundStatement retiredOrServing(const ReportCriteria &) { return fixedAreas(5); }

BoundStatement products(const ReportCriteria &)
{
    return {QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo WHERE Discontinue = 0 ORDER BY ProductTitle, ProductID"),
            {}};
}

BoundStatement partiesOfPlaces(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("Discontinue = 0"))
        .equalsValue(QStringLiteral("RegionID"), kRegion)
        .equalsValue(QStringLiteral("AreaID"), kArea)
        .equalsValue(QStringLiteral("SectorID"), kSector);
    return {QStringLiteral("SELECT PartyID, PartyTitle FROM vw_PartiesInfo") + w.whereText() + QStringLiteral(" ORDER BY PartyTitle, PartyID"),
            w.params()};
}

BoundStatement documentSummary(const ReportCriteria &c)
{
    const ReportConditions w = salesConditions(c, c.text(kType));
    return {QStringLiteral("SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.PartyID, p.PartyTitle,"
                           " COALESCE(s.ArmyNo, '*') || ' ' || COALESCE(s.CustomerName, '') AS Remarks,"
                           " s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, ")
                + kNet + QStringLiteral(" AS NetAmount, s.CashReceived, ") + kBalance
                + QStringLiteral(" AS Balance FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID")
                + w.whereText() + QStringLiteral(" ORDER BY s.SalesDate, s.SalesVNo, s.SalesID"),
            w.params()};
}

BoundStatement panelSummaryA(const ReportCriteria &c) { return panelSummary(c, QStringLiteral("COALESCE(s.EmpName, '')")); }

BoundStatement panelSummaryB(const ReportCriteria &c)
{
    return panelSummary(c, QStringLiteral("COALESCE(p.PartyTitle, '') || '*' || COALESCE(s.EmpName, '')"));
}

BoundStatement purchaseSummary(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.add(QStringLiteral("s.SalesID > 0")).add(QStringLiteral("s.Type = ?"), {c.has(kType) ? c.text(kType) : QStringLiteral("PURCHASE")});
    w.dates(QStringLiteral("s.SalesDate"));
    w.equalsValue(QStringLiteral("p.RegionID"), kRegion)
        .equalsValue(QStringLiteral("p.AreaID"), kArea)
        .equalsValue(QStringLiteral("p.SectorID"), kSector)
        .equalsValue(QStringLiteral("s.PartyID"), kParty)
        .equalsValue(QStringLiteral("p.PartyTypeID"), kPartyType);
    const QString paid = c.text(kPayment);
    if (paid == QLatin1String("Paid Bills")) w.add(QStringLiteral("s.Paid = 1"));
    else if (paid == QLatin1String("UnPaid Bills")) w.add(QStringLiteral("s.Paid = 0"));
    // A purchase without remarks still shows the name it was bought under.
    return {QStringLiteral("SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.PartyID, p.PartyTitle,"
                           " CASE WHEN s.Remarks IS NULL THEN s.CustomerName"
                           " ELSE s.Remarks || ', ' || COALESCE(s.CustomerName, '') END AS Remarks,"
                           " s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, ")
                + kNet + QStringLiteral(" AS NetAmount, s.CashReceived, ") + kBalance
                + QStringLiteral(" AS Balance FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID")
                + w.whereText() + QStringLiteral(" ORDER BY s.SalesDate, s.SalesVNo, s.SalesID"),
            w.params()};
}

namespace {

BoundStatement invoiceDetailOf(const ReportCriteria &c)
{
    const ReportConditions w = lineConditions(c, true);
    // A document's lines each stand on a row of their own, however alike,
    // each with the amount it was charged (the form's fields end before it).
    return {QStringLiteral("SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.PartyID, p.PartyCode, p.PartyTitle, s.Remarks, d.ProductID,"
                           " COALESCE(pr.ProductCode, '') AS ProductCode, COALESCE(pr.ProductTitle, '') AS ProductTitle,"
                           " d.Quantity, d.UnitRate, d.Remarks AS DetailRemarks,"
                           " s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, s.CashReceived, d.Amount"
                           " FROM data_SalesInfo s INNER JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                           " INNER JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID"
                           " LEFT JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID")
                + w.whereText() + QStringLiteral(" ORDER BY s.SalesDate, s.SalesVNo, s.SalesID, d.SalesDetailID"),
            w.params()};
}

BoundStatement saleSlipsOf(const ReportCriteria &c)
{
    const ReportConditions w = lineConditions(c, false);
    // The customer label: the customer's number ("*" without one) and name
    // ("GEN", a walk-in customer, without one).
    return {QStringLiteral("SELECT d.SalesID, s.SalesDate, s.SalesVNo,"
                           " COALESCE(NULLIF(s.ArmyNo, ''), '*') || ' ' || COALESCE(NULLIF(s.CustomerName, ''), 'GEN') AS Remarks,"
                           " s.ArmyNo, s.CustomerName, d.ProductID, pr.ProductCode, pr.ProductTitle, d.Quantity AS Qty, d.UnitRate,"
                           " d.Amount"
                           " FROM data_SalesInfo s INNER JOIN data_SalesDetail d ON d.SalesID = s.SalesID"
                           " INNER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID")
                + w.whereText() + QStringLiteral(" ORDER BY s.SalesDate, s.SalesVNo, s.SalesID, d.SalesDetailID"),
            w.params()};
}

} // namespace

// A year's lines are read a few days first and then the rest (on the
// server): the lines come in the order of their dates, and a bill has one
// date, so the first page needs only the first days' bills.
BoundStatement invoiceDetail(const ReportCriteria &c) { return dayByDay(c, invoiceDetailOf); }
BoundStatement saleSlips(const ReportCriteria &c) { return dayByDay(c, saleSlipsOf); }

} // namespace InvoiceReportStatements
