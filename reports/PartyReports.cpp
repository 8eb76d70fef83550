/*
 * Declares the party report windows as data: the boxes each one shows, the styles it can print,
 * and the small functions that choose a style, a title or a refusal from the criteria. A style
 * ties a report method to the statement that fetches its rows and to the formula values its
 * template takes. Box names and option texts are the link between a window and its statement,
 * which reads the criteria by the same strings, and the text styleOf returns has to be the text of
 * a declared style. Each declaration is a local static, built on the first call and then handed
 * out by reference, so its functions must not hold references to locals of the builder.
 */
#include "PartyReports.h"

#include "PartyCriteria.h"
#include "PartyReportStatements.h"

#include "ledger/AccountLookups.h"
#include "shell/AppConfig.h"

namespace PartyReports {

namespace S = PartyReportStatements;
using namespace PartyCriteria;

namespace {

// The base of the look-up boxes below. The list is kept as a function of the criteria, not as a
// finished statement, so it can be built again for the values chosen at that moment; refillOn
// names the boxes whose change calls for that.
ReportCriterion box(const QString &name, const QString &label, const QString &captionLabel,
                    std::function<BoundStatement(const ReportCriteria &)> list, const QStringList &refillOn = {})
{
    ReportCriterion c = ReportCriterion::lookUp(name, label, QString());
    c.captionLabel = captionLabel;
    c.listStatement = std::move(list);
    c.narrowedBy = refillOn;
    return c;
}

// The cascade of the party criteria: a region narrows the areas, sectors
// and parties, an area the sectors and parties, a sector or a party type
// the parties. Each change empties the boxes it narrows.
ReportCriterion region(const QString &label = QStringLiteral("Region Title :"), const QString &caption = QStringLiteral("Region : "))
{
    return box(kRegion, label, caption, S::regions);
}

// No caption parameter here, unlike region: the windows that want none clear the boxes' captions
// by building them with box directly.
ReportCriterion area(const QString &label = QStringLiteral("Area Title :"))
{
    return box(kArea, label, QStringLiteral("Area : "), S::areas, {kRegion});
}

// Depends on the region as well as the area, because a region may be chosen with the area left
// empty; S::sectors then narrows by the region alone. Row 1 is the default place, which a window
// may change on its copy.
ReportCriterion sector(const QString &label = QStringLiteral("Sector Title :"))
{
    ReportCriterion c = box(kSector, label, QStringLiteral("Sector : "), S::sectors, {kRegion, kArea});
    c.row = 1;
    return c;
}

// Its list depends on no other box, so nothing refills it, though the party box may be refilled by
// it.
ReportCriterion partyType(const QString &label = QStringLiteral("P.Types :"))
{
    ReportCriterion c = box(kPartyType, label, QStringLiteral("P.Type : "), S::partyTypes);
    c.row = 1;
    return c;
}

// The code box has a different name from window to window, but the statements read the chosen
// party under kParty. refillOn should name just the boxes the window has: the detail ledger leaves
// out the party type, and the party-wise ledger passes an empty list.
ReportCriterion party(const QString &codeName, const QString &label, const QString &caption, const QStringList &refillOn)
{
    ReportCriterion c = ReportCriterion::party(codeName, label);
    c.captionLabel = caption;
    c.listStatement = S::parties;
    c.narrowedBy = refillOn;
    c.row = 1;
    return c;
}

ReportCriterion unnamedSession()
{
    ReportCriterion c = ReportCriterion::session();
    c.captionLabel.clear();
    return c;
}

// Wraps the criterion's own factory of the same name to give the row in one call, so that boxes
// can be written inside a criteria list.
ReportCriterion check(const QString &name, const QString &text, int row = 1)
{
    ReportCriterion c = ReportCriterion::check(name, text);
    c.row = row;
    return c;
}

// The initial item is counted from 0: with Order By Name and Order By Code, 1 starts on the code.
// The statements compare the chosen item's text, so renaming an item means changing the comparison
// too.
ReportCriterion options(const QString &name, const QStringList &items, int initial, int row = 1)
{
    ReportCriterion c = ReportCriterion::options(name, items, initial);
    c.row = row;
    return c;
}

// The party windows' own: From on the first working day, never empty.
ReportWindowDeclaration partyWindow(const QString &name, const QString &caption, const QString &heading)
{
    ReportWindowDeclaration d;
    d.windowName = name;
    d.caption = caption;
    d.heading = heading;
    // The members set from here on are defaults for the party windows. A window changes them after
    // the call, as both ledgers do with the caption of the single date.
    d.rangeFromFirstDailyDate = true;
    d.oneDateCaption = QStringLiteral(" Date :");
    d.showIsDefault = false;
    return d;
}

// The ledgers open each account with the opening the rows carry: formula 4
// stays empty, which the templates read as "take the row's opening".
QVariantList ledgerFormulas(const ReportContext &x)
{
    // The values go to the template by position, so the empty fourth one has to stay: leaving it
    // out would move the decimals into the opening's place.
    return {x.criteria.companyName, x.caption, x.criteria.letterHeadFooter, QVariant(), QString::number(x.criteria.decimals)};
}

// The summarize ledger's two reports: party by party, or under their areas.
inline constexpr const char *kReportKind = "Frame3";
// Each text is both the item shown in the option group and the value areaWise compares with;
// sharing the constant keeps the two the same.
inline constexpr const char *kPartyWise = "Party Wise Report";
inline constexpr const char *kAreaWise = "Area Wise Report";

// Any text but the area item, an empty one included, counts as party wise.
bool areaWise(const ReportCriteria &c) { return c.text(QLatin1String(kReportKind)) == QLatin1String(kAreaWise); }

// The flag is passed by each style and not read from the tick here, since the sectors list has no
// summary form and passes a fixed false.
QVariantList listFormulas(const ReportContext &x, bool summary)
{
    return {x.criteria.companyName, x.criteria.letterHeadFooter, summary};
}

} // namespace

const ReportWindowDeclaration &currentBalances()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d = partyWindow(QStringLiteral("frm_rpt_PartyWiseEndingBalanceReport"),
                                                QStringLiteral(" Parties Current Balances Report"),
                                                QStringLiteral("Parties Current Balances Report"));
        // The order options start on Order By Code, the second item. The summarize ledger lists
        // the same two the other way round and starts on its first, so both windows open ordered
        // by code.
        d.criteria = {unnamedSession(), ReportCriterion::dates(), region(), area(), sector(), partyType(),
                      party(QStringLiteral("txt_PCode"), QStringLiteral("Party :"), QStringLiteral("Party : "),
                            {kRegion, kArea, kSector, kPartyType}),
                      check(QStringLiteral("chk_ShowZeroBalance"), QStringLiteral("Show Zero Balance"), 2),
                      check(QStringLiteral("Chk_StyleB"), QStringLiteral("Style B"), 2),
                      options(QStringLiteral("Frame2"), {QStringLiteral("Order By Name"), QStringLiteral("Order By Code")}, 1, 2)};
        // Both styles fetch their rows through the same statement, which reads the Style B tick
        // itself to add the contact columns. The tick thus decides the template here and the
        // columns there.
        d.styles = {reportStyle(QStringLiteral("Style A"), &Cls_Business::rpt_PartyWiseEndingBalanceReport, S::currentBalances, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Style B"), &Cls_Business::rpt_PartyWiseEndingBalanceReportA, S::currentBalances,
                          ReportFormulas::firstThree)};
        d.styleOf = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("Chk_StyleB")) ? QStringLiteral("Style B") : QStringLiteral("Style A");
        };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Parties Current Balances Report"); };
        d.focusOnActivation = kParty;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &sectorSummary()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d = partyWindow(QStringLiteral("frm_rpt_SectorWiseSummarizeReport"),
                                                QStringLiteral(" Sector Wise Summarize And Detail Report"),
                                                QStringLiteral("Sector Wise Summarize And Detail Report"));
        // A copy of the usual box with another label; the change to clearsUnmatched stays with
        // this window.
        ReportCriterion types = partyType(QStringLiteral("Party Types :"));
        types.clearsUnmatched = false;
        // There is no session box, and S::sectorBalances sets the current session by itself. There
        // is no party box either, and the statement ignores a party.
        d.criteria = {ReportCriterion::dates(), region(), area(), sector(), types,
                      check(QStringLiteral("chk_ShowDetail"), QStringLiteral("Show Detail Report"), 0)};
        // Summary and detail print the same rows in the same order; only the template differs.
        d.styles = {reportStyle(QStringLiteral("Summary"), &Cls_Business::rpt_SectorWiseSummarizeReport, S::sectorBalances, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Detail"), &Cls_Business::rpt_SectorWiseDetailReport, S::sectorBalances, ReportFormulas::firstThree)};
        d.styleOf = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("chk_ShowDetail")) ? QStringLiteral("Detail") : QStringLiteral("Summary");
        };
        d.title = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("chk_ShowDetail")) ? QStringLiteral("Sector Wise Detail Report")
                                                                 : QStringLiteral("Sector Wise Summarize Report");
        };
        d.refusesEmpty = true;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &sectorMonthlyComparison()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d = partyWindow(QStringLiteral("frm_rpt_SectorWiseAnalysisReport"),
                                                QStringLiteral(" Sector Wise Summarize And Detail Monthly Comparison Report"),
                                                QStringLiteral("Sector Wise Summarize And Detail Monthly Comparison Report"));
        ReportCriterion types = partyType(QStringLiteral("Party Types :"));
        types.clearsUnmatched = false;
        // S::sectorMonths and S::partyMonths compare these texts. Debit Amount and Credit Amount
        // are matched by name, and whatever else stands in the box is taken as debit less credit,
        // so a misspelt item would go unnoticed.
        ReportCriterion value = ReportCriterion::choice(
            QStringLiteral("Cbo_Style"), QStringLiteral("On Value :"),
            {QStringLiteral("Debit - Credit"), QStringLiteral("Debit Amount"), QStringLiteral("Credit Amount")});
        d.criteria = {ReportCriterion::dates(), region(), area(), sector(), types, value,
                      check(QStringLiteral("chk_ShowDetail"), QStringLiteral("Show Detail Report"), 0)};
        // One template for both forms: it reads the key and the title of a
        // row by position, a sector's or a party's.
        d.styles = {reportStyle(QStringLiteral("Summary"), &Cls_Business::rpt_AccountWiseComparisonReportA, S::sectorMonths, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Detail"), &Cls_Business::rpt_AccountWiseComparisonReportA, S::partyMonths, ReportFormulas::firstThree)};
        // Here the tick changes the statement and not the template: totals per sector when
        // cleared, a line per party account when ticked.
        d.styleOf = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("chk_ShowDetail")) ? QStringLiteral("Detail") : QStringLiteral("Summary");
        };
        d.title = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("chk_ShowDetail")) ? QStringLiteral("Sector Wise Detail Monthly Comparison Report")
                                                                 : QStringLiteral("Sector Wise Summarize Monthly Comparison Report");
        };
        d.refusesEmpty = true;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &partiesDetailLedger()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d = partyWindow(QStringLiteral("frm_rpt_PartiesDetailLedgerReport"),
                                                QStringLiteral(" Parties Detail Ledger Report"),
                                                QStringLiteral("Parties Detail Ledger Report"));
        ReportCriterion unit = ReportCriterion::businessUnit();
        unit.captionLabel.clear();
        unit.row = 0;
        // Built with box and not with sector, because this window lists the sectors by title and
        // not by key.
        ReportCriterion sectors = box(kSector, QStringLiteral("Sector :"), QStringLiteral("Sector : "), S::sectorsByTitle,
                                      {kRegion, kArea});
        sectors.row = 1;
        sectors.choosesFirst = true;
        ReportCriterion dates = ReportCriterion::dates();
        dates.row = 1;
        ReportCriterion decimals = ReportCriterion::decimals();
        decimals.row = 2;
        ReportCriterion unpaid = check(QStringLiteral("Chk_ShowUnPaid"), QStringLiteral("Show Un Paid Bills"), 2);
        // Ticked from the start, so the window opens on the Bills style; clearing it gives the
        // plain ledger.
        unpaid.ticked = true;
        // The options in Frame2 choose among parties by balance and count only while no party is
        // chosen. The paid tick is read by the Bills style alone: with both ticks set the paid
        // bills are listed, and with the unpaid tick cleared the paid one has no effect.
        d.criteria = {unnamedSession(), unit, region(QStringLiteral("Region :"), QString()), area(QStringLiteral("Area :")),
                      sectors,
                      party(QStringLiteral("txt_PartyCode"), QStringLiteral("&Party :"), QStringLiteral("Party Name : "),
                            {kRegion, kArea, kSector}),
                      dates, decimals, unpaid,
                      check(QStringLiteral("Chk_ShowOpening"), QStringLiteral("Show Bill Status Paid"), 2),
                      options(QStringLiteral("Frame2"),
                              {QStringLiteral("All Parties"), QStringLiteral("Only Recoverable"), QStringLiteral("Only Fully Recovered")}, 0, 3)};
        // Both styles share ledgerFormulas, as the rows of either form bring the opening of each
        // account with them.
        d.styles = {reportStyle(QStringLiteral("Ledger"), &Cls_Business::rpt_PartyWiseDetailLedgerA, S::partiesLedger, ledgerFormulas),
                    reportStyle(QStringLiteral("Bills"), &Cls_Business::rpt_PartyWiseDetailLedgerB, S::partiesBills, ledgerFormulas)};
        d.styleOf = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("Chk_ShowUnPaid")) ? QStringLiteral("Bills") : QStringLiteral("Ledger");
        };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Parties Detail Ledger Report"); };
        d.oneDateCaption = QStringLiteral(" As on Date :");
        d.opensWithAllUnits = true;
        d.focusOnActivation = kParty;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &partyWiseLedger()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d = partyWindow(QStringLiteral("frm_rpt_AccountLedgerPartyWiseReport"),
                                                QStringLiteral(" Party Wise Detail Ledger Report"),
                                                QStringLiteral("Party Wise Detail Ledger Report"));
        ReportCriterion unit = ReportCriterion::businessUnit();
        unit.captionLabel.clear();
        ReportCriterion decimals = ReportCriterion::decimals();
        decimals.row = 1;
        // The party is the only look-up here that chooses whose ledger is shown. With no region,
        // area, sector or type box in the window its list has nothing to be refilled on, hence the
        // empty list.
        d.criteria = {unnamedSession(), unit, ReportCriterion::dates(),
                      party(QStringLiteral("txt_PartyCode"), QStringLiteral("&Party :"), QStringLiteral("Party Name : "), {}), decimals};
        // Style A's template takes its values in another order than ledgerFormulas gives: the
        // opening is third and the caption fourth. The return type is written out because a lambda
        // cannot deduce it from a braced list.
        d.styles = {reportStyle(QStringLiteral("Style A"), &Cls_Business::rpt_AccountLedgerReport, S::partyAccountLedger,
                          [](const ReportContext &x) -> QVariantList {
                              return {x.criteria.companyName, x.criteria.letterHeadFooter, ReportFormulas::number(x.opening), x.caption,
                                      QString::number(x.criteria.decimals)};
                          }),
                    reportStyle(QStringLiteral("Style B"), &Cls_Business::rpt_PartyWiseDetailLedgerA, S::partyDetailLedger, ledgerFormulas)};
        // Read when the function is called and not when the declaration is built, so the static
        // does not hold on to the setting as it was on first use.
        d.defaultStyle = [] { return AppConfig::values().DefaultAcLedgerReportStyle; };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Party Wise Detail Ledger Report"); };
        // Style A's opening: the party account's balance at From over the
        // lines listed (style B carries its own in the rows).
        d.openingAccount = [](const ReportCriteria &c) { return GetPartyAccountNo(c.value(kParty).toLongLong()).toLongLong(); };
        d.oneDateCaption = QStringLiteral(" As on Date :");
        d.opensWithAllUnits = true;
        // An empty text lets the report go on; any other is the message of the refusal. The party
        // is tested first, so the account is looked up only when there is one, and an account
        // number that does not convert to a number above 0 is refused like a missing party.
        d.refusal = [](const ReportCriteria &c) {
            if (c.has(kParty) && GetPartyAccountNo(c.value(kParty).toLongLong()).toLongLong() > 0) return QString();
            return QStringLiteral("Pleases Select A Valid Party To View its Transactions Ledger.");
        };
        d.focusOnRefusal = kParty;
        d.focusOnActivation = kParty;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &summarizeLedger()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d = partyWindow(QStringLiteral("frm_rpt_PartyWiseSalRecReport"),
                                                QStringLiteral(" Parties Summarize Ledger Report"),
                                                QStringLiteral("Parties Summarize Ledger Report"));
        // Show Zero Balance and the order in Frame2 are read by the party-wise summary only. The
        // activity and the two area forms have a fixed order and cover every session.
        d.criteria = {unnamedSession(), ReportCriterion::dates(), region(), area(), sector(), partyType(),
                      party(QStringLiteral("txt_PCode"), QStringLiteral("Party :"), QStringLiteral("Party : "),
                            {kRegion, kArea, kSector, kPartyType}),
                      check(QStringLiteral("chk_Activity"), QStringLiteral("Activity Report"), 2),
                      check(QStringLiteral("chk_ShowZeroBalance"), QStringLiteral("Show Zero Balance"), 2),
                      options(QLatin1String(kReportKind), {QLatin1String(kPartyWise), QLatin1String(kAreaWise)}, 0, 2),
                      options(QStringLiteral("Frame2"), {QStringLiteral("Order By Code"), QStringLiteral("Order By Name")}, 0, 3)};
        // The item names are set by place: the last but one criterion is the report kind, the last
        // the order. A box added at the end of the list would shift them onto the wrong criteria.
        // Each list needs one name per item, in the items' order.
        d.criteria[d.criteria.size() - 2].itemNames = {QStringLiteral("Opt_PartyWise"), QStringLiteral("Opt_AreaWise")};
        d.criteria.last().itemNames = {QStringLiteral("Opt_Code"), QStringLiteral("Opt_Title")};
        // Area wise: the same parties under their area and sector; the page
        // is shown a little larger on a wide screen, where it has the room.
        auto kind = [](const QString &text, Cls_Business::Method method, ReportStatementFn statement, int wideZoom) {
            ReportStyle s = reportStyle(text, method, std::move(statement), ReportFormulas::firstThree);
            s.wideScreenZoom = wideZoom;
            return s;
        };
        d.styles = {kind(QStringLiteral("Summary"), &Cls_Business::rpt_PartyWiseSaleAndRecoveryReport, S::summarizeLedger, 100),
                    kind(QStringLiteral("Activity"), &Cls_Business::rpt_PartyWiseActivtyReport, S::activityLedger, 100),
                    kind(QStringLiteral("Area Summary"), &Cls_Business::rpt_AreaWisePartiesSummaryReport, S::areaSummarizeLedger, 108),
                    kind(QStringLiteral("Area Activity"), &Cls_Business::rpt_AreaWisePartiesActivityReport, S::areaActivityLedger, 108)};
        // Two choices make four styles: the tick gives Activity or Summary, and the area option
        // puts the word Area in front. Ticked and area wise gives Area Activity, which has to be
        // the exact text of a style above, its space included.
        d.styleOf = [](const ReportCriteria &c) {
            const QString form = c.isTicked(QStringLiteral("chk_Activity")) ? QStringLiteral("Activity") : QStringLiteral("Summary");
            return areaWise(c) ? QStringLiteral("Area ") + form : form;
        };
        d.title = [](const ReportCriteria &c) {
            return areaWise(c) ? QStringLiteral("Area Wise Parties Summarize Ledger Report") : QStringLiteral("Parties Summarize Ledger Report");
        };
        d.refusesEmpty = true;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &partiesList()
{
    static const ReportWindowDeclaration d = [] {
        // Not made by partyWindow: the list takes no dates, so the range settings of the other
        // windows have no place here, and what it shares with them is set below.
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_Rpt_PartiesReport");
        d.caption = QStringLiteral(" Parties Information Report");
        d.heading = QStringLiteral("Parties Information Report");
        ReportCriterion types = partyType();
        // The shared box comes with row 1; here the party type opens the window in row 0, and
        // Summarize stands in row 1 with the sector.
        types.row = 0;
        types.enterWaitsForChoice = true;
        ReportCriterion summarize = check(QStringLiteral("chk_Summarize"), QStringLiteral("Summarize"), 1);
        // The summary shows every party type, so choosing one would make no sense there. Region,
        // area and sector stay open, since they still decide which parties appear under the types.
        summarize.disables = {kPartyType};
        d.criteria = {types, region(), area(), sector(), summarize};
        // The single style has no name and the window no styleOf. The tick given to the template
        // is the one S::partiesList reads to keep the types without parties, so the rows and the
        // layout agree.
        d.styles = {reportStyle(QString(), &Cls_Business::rpt_Parties_Report, S::partiesList, [](const ReportContext &x) {
            return listFormulas(x, x.criteria.isTicked(QStringLiteral("chk_Summarize")));
        })};
        d.title = [](const ReportCriteria &) { return QStringLiteral("Party Types And Parties List."); };
        d.refusesEmpty = true;
        d.showIsDefault = false;
        d.enterMovesOn = true;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &regionsList()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_Rpt_RegionVsAreaReport");
        d.caption = QStringLiteral("  Regions / Areas / Sectors List Report");
        d.heading = QStringLiteral("Regions / Areas / Secotrs List Report");
        const QString regionWise = QStringLiteral("Region / Area Wise Report");
        ReportCriterion summarize = check(QStringLiteral("chk_Summarize"), QStringLiteral("Region Summarize"), 0);
        // Ticked, the whole list: no region, area or sector. Cleared, a region
        // and its areas may be chosen, never a sector (the sectors' list is
        // the other report's).
        summarize.disables = {kRegion, kArea, kSector};
        summarize.disablesWhenClear = {kSector};
        // These lists are wider than the usual ones: regions out of use and of any type, and areas
        // of any type, though discontinued areas and sectors stay out. The caption labels are left
        // empty.
        ReportCriterion regions = box(kRegion, QStringLiteral("Region :"), QString(), S::allRegions);
        ReportCriterion areas = box(kArea, QStringLiteral("Area :"), QString(), S::areasOfAnyType, {kRegion});
        ReportCriterion sectors = box(kSector, QStringLiteral("Sector :"), QString(), S::sectorsByTitle, {kRegion, kArea});
        regions.row = areas.row = sectors.row = 1;
        regions.enterWaitsForChoice = areas.enterWaitsForChoice = sectors.enterWaitsForChoice = true;
        // Regions list their areas only; the sectors list takes no summary.
        ReportCriterion kind = options(QStringLiteral("Frame2"), {regionWise, QStringLiteral("Area / Sector Wise Report")}, 0, 0);
        // One entry per item, in the order of the items. The region report closes the sector box,
        // and the area and sector report closes the summary tick. Below, the first item empties
        // nothing and the second empties region, area and sector, so a choice made for one report
        // does not narrow the other.
        kind.disablesByItem = {{kSector}, {QStringLiteral("chk_Summarize")}};
        kind.emptiesByItem = {{}, {kRegion, kArea, kSector}};
        kind.itemNames = {QStringLiteral("opt_Region"), QStringLiteral("opt_Area")};
        d.criteria = {kind, summarize, regions, areas, sectors};
        // The sectors style passes false whatever the tick says, because the tick is closed for
        // that report and may still be set from before.
        d.styles = {reportStyle(QStringLiteral("Regions"), &Cls_Business::rpt_RegionVsArea_Report, S::regionsAndAreas,
                          [](const ReportContext &x) { return listFormulas(x, x.criteria.isTicked(QStringLiteral("chk_Summarize"))); }),
                    reportStyle(QStringLiteral("Sectors"), &Cls_Business::rpt_RegionVsAreaVsTown_Report, S::sectorsAndAreas,
                          [](const ReportContext &x) { return listFormulas(x, false); })};
        // The text is captured by value: the function lives on in the static declaration, while
        // regionWise ends with the builder, and a reference to it would dangle. A text other than
        // the region item leads to the sectors list.
        d.styleOf = [regionWise](const ReportCriteria &c) {
            return c.text(QStringLiteral("Frame2")) == regionWise ? QStringLiteral("Regions") : QStringLiteral("Sectors");
        };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Regions And Areas List."); };
        d.refusesEmpty = true;
        d.showIsDefault = false;
        d.enterMovesOn = true;
        return d;
    }();
    return d;
}

// The first call builds every declaration named here. The pointers stay valid until the program
// ends, since they point to statics and not to copies; a new window has to be added to this list
// as well as declared.
QList<const ReportWindowDeclaration *> all()
{
    return {&currentBalances(), &sectorSummary(), &partiesDetailLedger(), &partyWiseLedger(), &summarizeLedger(), &partiesList(),
            &regionsList(), &sectorMonthlyComparison()};
}

// Returned by value, so a caller may change rows or labels without touching the windows above. The
// party box is refilled by the other four, so the five belong together: a caller that drops one
// should take its name out of narrowedBy too.
QList<ReportCriterion> partyCriteria()
{
    return {region(), area(), sector(), partyType(),
            party(QStringLiteral("txt_PCode"), QStringLiteral("Party :"), QStringLiteral("Party : "), {kRegion, kArea, kSector, kPartyType})};
}

} // namespace PartyReports
