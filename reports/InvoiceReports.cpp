/*
 * Describes the three invoice report windows: their criteria boxes, their report styles and the
 * functions that word the title and the caption. Small builders make the boxes, and the caption
 * functions turn what was chosen into text. The statements behind the styles look at the same
 * boxes and compare the same list texts, so a text changed here has to change there too. Each
 * declaration is a function-local static, built at the first call and then shared as const, so its
 * functions take a run's choices from their arguments and keep none themselves.
 */
#include "InvoiceReports.h"

#include "InvoiceReportStatements.h"
#include "PartyCriteria.h"
#include "PartyReportStatements.h"

#include "core/SystemDates.h"
#include "shell/AppConfig.h"

#include <cmath>

// The panel organisation the letters go to, a fixed text of the
// installation, given when the program is built.
#ifndef RB_PANEL_ORGANISATION
#define RB_PANEL_ORGANISATION "PANEL"
#endif
#ifndef RB_PANEL_OFFICE_CITY
// Either macro must expand to a quoted string literal when the build sets it, since
// addresseeBlock() passes it to QStringLiteral, which accepts nothing else.
#define RB_PANEL_OFFICE_CITY "ISLAMABAD"
#endif

namespace InvoiceReports {

namespace S = InvoiceReportStatements;
using namespace PartyCriteria;

namespace {

// Ends the lines of the letter's head, the last one included.
const QString kCrLf = QStringLiteral("\r\n");

// A box whose rows come from a statement built from the current criteria. `narrowedBy` names the
// boxes that statement reads: S::salesAreas filters on kRegion, so its list names kRegion. Keep
// the two in step when a statement gains or loses a condition.
ReportCriterion list(const QString &name, const QString &label, std::function<BoundStatement(const ReportCriteria &)> rows,
                     const QStringList &narrowedBy = {}, int row = 0)
{
    ReportCriterion c = ReportCriterion::lookUp(name, label, QString());
    c.listStatement = std::move(rows);
    c.narrowedBy = narrowedBy;
    c.row = row;
    return c;
}

// `initial` is a position in `items`, counted from 0, so putting an item in front of it changes
// what the box opens on.
ReportCriterion fixed(const QString &name, const QString &label, const QStringList &items, int initial, int row)
{
    ReportCriterion c = ReportCriterion::choice(name, label, items);
    c.initial = initial;
    c.row = row;
    return c;
}

// `holds` is empty for the customer's number, which is matched as typed, and DocumentNumber for
// the invoice numbers. The statements read an invoice number that does not parse as 0, the same as
// an empty box.
ReportCriterion entryBox(const QString &name, const QString &label, int row, std::optional<NumberRole> holds,
                         int maxLength = 0)
{
    ReportCriterion c = ReportCriterion::textBox(name, label);
    c.row = row;
    c.numberRole = holds;
    c.maxLength = maxLength;
    return c;
}

// The party box without a caption label of its own: the caption functions below write the label,
// "Dr : " in the sales summary and "Party : " in the other two windows.
ReportCriterion partyBox(std::function<BoundStatement(const ReportCriteria &)> rows, const QStringList &narrowedBy, int row)
{
    ReportCriterion c = ReportCriterion::party(QStringLiteral("txt_PCode"));
    c.captionLabel.clear();
    c.listStatement = std::move(rows);
    c.narrowedBy = narrowedBy;
    c.row = row;
    // Enter in the party boxes runs Show, as Enter anywhere else; F1 picks.
    c.picksOnEnter = false;
    return c;
}

ReportCriterion datesAt(int row)
{
    ReportCriterion c = ReportCriterion::dates();
    c.row = row;
    return c;
}

ReportCriterion tick(const QString &name, const QString &text, bool ticked, int row)
{
    ReportCriterion c = ReportCriterion::check(name, text);
    c.ticked = ticked;
    c.row = row;
    return c;
}

// The invoice windows' criteria text: each entry joined to the text before
// it by ", " (nothing when that text is still empty).
void append(QString &text, const QString &entry)
{
    if (!text.isEmpty()) text += QStringLiteral(", ");
    text += entry;
}

// " From :01-Dec-2026 To 15-Dec-2026", or `oneDate` and the day when the two
// are one day; nothing without a From date.
void appendDates(QString &text, const ReportCriteria &c, const QString &oneDate)
{
    if (!c.from.isValid()) return;
    const QString to = c.to.isValid() ? SystemDates::listText(c.to) : QString();
    // A missing To differs from a valid From, so it takes the range form with nothing after " To
    // ".
    if (c.from != c.to)
        append(text, QStringLiteral(" From :") + SystemDates::listText(c.from) + QStringLiteral(" To ") + to);
    else
        append(text, oneDate + SystemDates::listText(c.from));
}

// Writes the text the box shows, not the value behind it, which for a list is the id the
// statements bind. A box without a choice adds neither label nor separator.
void appendChosen(QString &text, const ReportCriteria &c, const QString &criterion, const QString &label = {})
{
    if (c.has(criterion)) append(text, label + c.shown.value(criterion));
}

// One tick decides the whole letter form of the sales summary: the addressee block, the missing
// title, company name and footer, and the page margins.
bool letterMode(const ReportCriteria &c) { return c.isTicked(S::kHideCompany); }

// The document type, or the panel summary, the type list chooses.
QString salesStyleOf(const ReportCriteria &c)
{
    // The result must be one of the style names in salesSummary(). Plain "PANEL" is no style: it
    // prints as "Summary", and documentSummary() binds it as the document type. For the two panel
    // summaries the statement binds "PANEL" itself.
    const QString type = c.text(S::kType);
    if (type == QLatin1String("PANEL Summary A") || type == QLatin1String("PANEL Summary B")) return type;
    return QStringLiteral("Summary");
}

// Outside a letter, area North, treatment OPD and the single day 01-Dec-2026 give "Area : North,
// OPD,  Dated :01-Dec-2026"; the second blank comes from the date's own text.
QString salesCaption(const ReportCriteria &c)
{
    QString text;
    if (letterMode(c)) text = addresseeBlock(c.shown.value(kArea));
    // The area follows the letter's head directly, on the line after it.
    if (c.has(kArea)) text += QStringLiteral("Area : ") + c.shown.value(kArea);
    const QString treatment = c.text(S::kTreatment);
    // "ALL" puts no condition on the rows, so it is not named as a criterion.
    if (!treatment.isEmpty() && treatment != QLatin1String("ALL")) append(text, treatment);
    appendChosen(text, c, kSector);
    appendChosen(text, c, S::kDesignation, QStringLiteral("Desg.: "));
    appendChosen(text, c, S::kRetired, QStringLiteral("Staff: "));
    appendChosen(text, c, kParty, QStringLiteral("Dr : "));
    appendDates(text, c, QStringLiteral(" Dated :"));
    return text;
}

// A letter goes without the company's name and footer: it is printed on the
// shop's own letter paper, between the margins the settings give.
QVariantList salesFormulas(const ReportContext &x, bool panel)
{
    // The values go by position: company name, caption, footer. A letter therefore blanks the
    // first and the third instead of leaving them out, which would move the caption. The panel
    // reports take a fourth, "0" to hide the header and footer and "1" to show them.
    const bool letter = letterMode(x.criteria);
    QVariantList f{letter ? QString() : x.criteria.companyName, x.caption, letter ? QString() : x.criteria.letterHeadFooter};
    if (panel) f << (x.criteria.isTicked(S::kHideHeaderFooter) ? QStringLiteral("0") : QStringLiteral("1"));
    return f;
}

// A margin as the report engine takes it: whole twips, halves to even.
int twips(double margin)
{
    // std::nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and
    // 3.5 gives 4, where std::round would give 3 for the first.
    return int(std::nearbyint(margin));
}

// Party type and the paid or unpaid choice narrow the rows too, but are not part of this text.
QString purchaseCaption(const ReportCriteria &c)
{
    QString text;
    appendChosen(text, c, kRegion, QStringLiteral("Region : "));
    appendChosen(text, c, kArea, QStringLiteral("Area : "));
    appendChosen(text, c, kSector, QStringLiteral("Sector : "));
    appendChosen(text, c, kParty, QStringLiteral("Party : "));
    appendDates(text, c, QStringLiteral(" Date :"));
    return text;
}

// The date entry is written here and not by appendDates() because the cases differ: a range
// without a To shows the From day alone, and without a From the bare " Date :" still appears.
QString detailCaption(const ReportCriteria &c)
{
    QString text;
    appendChosen(text, c, kRegion, QStringLiteral("Region : "));
    appendChosen(text, c, kArea, QStringLiteral("Area : "));
    const QString treatment = c.text(S::kTreatment);
    if (!treatment.isEmpty() && treatment != QLatin1String("ALL")) append(text, treatment);
    appendChosen(text, c, kSector);
    appendChosen(text, c, S::kProduct, QStringLiteral("Item : "));
    appendChosen(text, c, kParty, QStringLiteral("Party : "));
    // One day, or a range with an end missing: the one date From names.
    if (c.from.isValid() && c.to.isValid() && c.from != c.to)
        append(text, QStringLiteral(" From :") + SystemDates::listText(c.from) + QStringLiteral(" To ") + SystemDates::listText(c.to));
    else
        append(text, QStringLiteral(" Date :") + (c.from.isValid() ? SystemDates::listText(c.from) : QString()));
    return text;
}

} // namespace

// The empty first entry makes the block begin with a line break. The join puts breaks only between
// entries, so one more is added at the end; salesCaption() relies on it to start "Area : " on a
// line of its own. An empty `areaTitle` leaves its line blank and the lines below it in place.
QString addresseeBlock(const QString &areaTitle)
{
    const QString organisation = QStringLiteral(RB_PANEL_ORGANISATION);
    const QStringList lines{QString(),
                            QStringLiteral(" TO"),
                            QStringLiteral("Regional Coordinator"),
                            organisation + QStringLiteral(" Regional"),
                            QStringLiteral("Office ") + QStringLiteral(RB_PANEL_OFFICE_CITY),
                            QStringLiteral(" "),
                            QStringLiteral(" TO"),
                            QStringLiteral("Medical Officer / Field Manager / Party Chief"),
                            areaTitle,
                            organisation};
    return lines.join(kCrLf) + kCrLf;
}

// One type list drives both the rows and the layout: salesStyleOf() turns the chosen type into a
// style name, and that style's statement reads the type again for its conditions.
const ReportWindowDeclaration &salesSummary()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_SalesSummaryReport");
        d.caption = QStringLiteral(" Invoice Wise Sales Summary Report");
        d.heading = QStringLiteral("Invoice Wise Sales Summary Report");
        ReportCriterion retired = list(S::kRetired, QStringLiteral("R/S :"), S::retiredOrServing, {}, 1);
        retired.clearsUnmatched = false;
        // Counted from 0, the type list opens on item 6, "PANEL Summary A", and the treatment on
        // item 2, "ALL". The item texts are also compared in salesStyleOf(), isPanelType() and the
        // statements, so rename them everywhere together.
        d.criteria = {
            list(kRegion, QStringLiteral("Region Title :"), S::salesRegions),
            list(kArea, QStringLiteral("Area Title :"), S::salesAreas, {kRegion}),
            list(kSector, QStringLiteral("Panel :"), S::panels, {kRegion, kArea}),
            fixed(S::kType, QStringLiteral("V.Type :"),
                  {QStringLiteral("PURCHASE"), QStringLiteral("PRETURN"), QStringLiteral("SALES"), QStringLiteral("SRETURN"),
                   QStringLiteral("PENDING"), QStringLiteral("PANEL"), QStringLiteral("PANEL Summary A"), QStringLiteral("PANEL Summary B")},
                  6, 0),
            list(S::kDesignation, QStringLiteral("Desg. :"), S::designations, {}, 3),
            partyBox(PartyReportStatements::parties, {kRegion, kArea, kSector}, 1),
            fixed(S::kTreatment, QStringLiteral("OPD :"), {QStringLiteral("OPD"), QStringLiteral("In Door"), QStringLiteral("ALL")}, 2, 1),
            retired,
            entryBox(S::kCustomerNo, QStringLiteral("ID. # :"), 1, std::nullopt),
            datesAt(2),
            entryBox(S::kFirstNo, QStringLiteral("Inv # :"), 2, NumberRole::DocumentNumber),
            entryBox(S::kLastNo, QStringLiteral("Inv # To:"), 3, NumberRole::DocumentNumber),
        };
        // salesConditions() compares the last two texts letter for letter; "All Invoices" matches
        // neither and so adds no condition on the balance.
        ReportCriterion payment = ReportCriterion::options(
            S::kPayment, {QStringLiteral("All Invoices"), QStringLiteral("Only Recoverable"), QStringLiteral("Only Fully Recovered")}, 0);
        payment.itemNames = {QStringLiteral("Opt_All"), QStringLiteral("Opt_Recoverable"), QStringLiteral("Opt_FullyRecovered")};
        payment.row = 2;
        // Both ticks start set, so the window opens in its letter form.
        d.criteria << payment << tick(S::kHideCompany, QStringLiteral("Hide Company"), true, 3)
                   << tick(S::kHideHeaderFooter, QStringLiteral("Hide Header Footer"), true, 3);
        const auto summary = [](const ReportContext &x) { return salesFormulas(x, false); };
        const auto panel = [](const ReportContext &x) { return salesFormulas(x, true); };
        // The two panel styles share one report and one set of formulas. They differ in the
        // statement: A gives the employee's name alone, B puts the party's title and "*" before
        // it.
        d.styles = {reportStyle(QStringLiteral("Summary"), &Cls_Business::rpt_InvoiceWiseSummarizeReport, S::documentSummary, summary),
                    reportStyle(QStringLiteral("PANEL Summary A"), &Cls_Business::rpt_PanelA, S::panelSummaryA, panel),
                    reportStyle(QStringLiteral("PANEL Summary B"), &Cls_Business::rpt_PanelA, S::panelSummaryB, panel)};
        d.styleOf = salesStyleOf;
        d.title = [](const ReportCriteria &c) {
            if (letterMode(c)) return QString();
            return c.text(S::kType) == QLatin1String("PRETURN") ? QStringLiteral("Invoice Wise Return Summary Report")
                                                                 : QStringLiteral("Invoice Wise Summary Report");
        };
        d.captionText = salesCaption;
        // Top margin first, then bottom. The settings are read inside the function because the
        // declaration is built only once: read outside it, the margins would stay as they were at
        // the first call. Other than for a letter no margins are given.
        d.pageMargins = [](const ReportCriteria &c) -> std::optional<QPair<int, int>> {
            if (!letterMode(c)) return std::nullopt;
            const SettingsRecord &s = AppConfig::values();
            return QPair<int, int>{twips(s.LabReportTopMargin), twips(s.LabReportBotttomMargin)};
        };
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &purchaseSummary()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_PurchaseSummaryReport");
        d.caption = QStringLiteral(" Invoice Wise Purchase Summary Report");
        d.heading = QStringLiteral("Invoice Wise Purchase Summary Report");
        ReportCriterion payment = ReportCriterion::options(
            S::kPayment, {QStringLiteral("All Invoices"), QStringLiteral("Paid Bills"), QStringLiteral("UnPaid Bills")}, 0);
        // The names stand in the order of the options, so here Opt_Recoverable goes with "Paid
        // Bills". The statement goes by the option's text: "Paid Bills" keeps s.Paid = 1, "UnPaid
        // Bills" s.Paid = 0.
        payment.itemNames = {QStringLiteral("Opt_All"), QStringLiteral("Opt_Recoverable"), QStringLiteral("Opt_FullyRecovered")};
        payment.row = 2;
        d.criteria = {list(kRegion, QStringLiteral("Region Title :"), PartyReportStatements::regions),
                      list(kArea, QStringLiteral("Area Title :"), PartyReportStatements::areas, {kRegion}),
                      list(kSector, QStringLiteral("Sector Title :"), PartyReportStatements::sectors, {kRegion, kArea}),
                      list(kPartyType, QStringLiteral("P.Types :"), PartyReportStatements::partyTypes, {}, 1),
                      partyBox(PartyReportStatements::parties, {kRegion, kArea, kSector, kPartyType}, 1),
                      fixed(S::kType, QStringLiteral("V.Type :"), {QStringLiteral("PURCHASE"), QStringLiteral("PRETURN")}, 0, 1),
                      datesAt(0),
                      payment};
        // The window's only style, so it has no name and no styleOf is set. The S:: is needed:
        // plain purchaseSummary is the function being defined here, which returns a declaration
        // and not a statement.
        d.styles = {reportStyle(QString(), &Cls_Business::rpt_InvoiceWiseSummarizeReport, S::purchaseSummary, ReportFormulas::firstThree)};
        d.title = [](const ReportCriteria &c) {
            return c.text(S::kType) == QLatin1String("PRETURN") ? QStringLiteral("Invoice Wise Purchase Return Summary Report")
                                                                 : QStringLiteral("Invoice Wise Purchase Summary Report");
        };
        d.captionText = purchaseCaption;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &invoiceDetail()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_InvoiceWiseDetailReport");
        d.caption = QStringLiteral(" Invoice Wise Detail Report");
        d.heading = QStringLiteral("Invoice Wise Detail Report");
        ReportCriterion product = list(S::kProduct, QStringLiteral("Product :"), S::products, {}, 1);
        product.picksProduct = true;
        // The type list opens on item 3, "SALES". "All" leaves out the ISSUE and RECEIVE
        // documents, as documentType() has it.
        d.criteria = {list(kRegion, QStringLiteral("Region Title :"), PartyReportStatements::regions),
                      list(kArea, QStringLiteral("Area Title :"), PartyReportStatements::areas, {kRegion}, 1),
                      list(kSector, QStringLiteral("Panel :"), PartyReportStatements::sectors, {kRegion, kArea}, 2),
                      fixed(S::kType, QStringLiteral("V.Type :"),
                            {QStringLiteral("All"), QStringLiteral("PURCHASE"), QStringLiteral("PRETURN"), QStringLiteral("SALES"),
                             QStringLiteral("SRETURN"), QStringLiteral("PENDING"), QStringLiteral("PANEL")},
                            3, 0),
                      product,
                      partyBox(S::partiesOfPlaces, {kRegion, kArea, kSector}, 2),
                      entryBox(S::kCustomerNo, QStringLiteral("ID. # :"), 0, std::nullopt, 10),
                      entryBox(S::kFirstNo, QStringLiteral("Inv # :"), 1, NumberRole::DocumentNumber, 10),
                      entryBox(S::kLastNo, QStringLiteral("Inv # To:"), 2, NumberRole::DocumentNumber, 10),
                      fixed(S::kTreatment, QStringLiteral("OPD :"), {QStringLiteral("OPD"), QStringLiteral("In Door"), QStringLiteral("ALL")}, 2, 0),
                      datesAt(1)};
        // Styles A to C lay out the same rows in three reports. The boxes do not act alike on
        // every style: region, area and sector filter the rows of Style D only, and otherwise just
        // narrow the party list, while the customer's number filters the slips and not Style D.
        d.styles = {reportStyle(QStringLiteral("Style A"), &Cls_Business::rpt_SaleSlipE, S::saleSlips, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Style B"), &Cls_Business::rpt_SaleSlipD, S::saleSlips, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Style C"), &Cls_Business::rpt_SaleSlipC, S::saleSlips, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Style D"), &Cls_Business::rpt_InvoiceWiseDetailReport, S::invoiceDetail, ReportFormulas::firstThree)};
        // The style names repeat those in d.styles; a name not matched here gets the title "Sale
        // Invoice".
        d.title = [](const ReportCriteria &c) {
            if (c.style == QLatin1String("Style B")) return QString();
            return c.style == QLatin1String("Style D") ? QStringLiteral("Invoice Wise Detail Report") : QStringLiteral("Sale Invoice");
        };
        d.captionText = detailCaption;
        d.focusOnActivation = kParty;
        return d;
    }();
    return d;
}

// Calling this builds whichever declarations do not exist yet. The pointers lead to function-local
// statics, so they stay valid while the program runs and the caller must not delete them.
QList<const ReportWindowDeclaration *> all()
{
    return {&salesSummary(), &purchaseSummary(), &invoiceDetail()};
}

} // namespace InvoiceReports
