/*
 * Builds the SQL of the party report windows and of the lists in their criteria boxes, each as a
 * text with its bound values beside it. A function reads the criteria by box name, turns ticks and
 * option texts into a balance shape, a ledger scope, a monthly grid or a set of conditions, and
 * has the statement written from that. No state is kept between calls; where a report needs other
 * criteria than the window's, a copy is changed. Values are bound by position, so a condition and
 * its value must be added together. The option texts compared here have to match the windows'
 * items letter for letter.
 */
#include "PartyReportStatements.h"

#include "LedgerLines.h"

#include "PartyBalance.h"
#include "PartyCriteria.h"
#include "PartyDetailLedgerQuery.h"
#include "MonthlyComparisonGrid.h"
#include "ReportConditions.h"

#include "platform/db/SqlDialect.h"

namespace PartyReportStatements {

namespace PB = PartyBalance;
namespace PL = PartyDetailLedgerQuery;
using namespace PartyCriteria;

namespace {

// The order is joined into the SQL as it stands, because a column name cannot be bound. The two
// callers pass the literals SectorID and SectorTitle; a text typed into a box must not come this
// way.
BoundStatement sectorList(const ReportCriteria &c, const QString &order)
{
    ReportConditions w(c);
    w.add(QStringLiteral("Discontinue = 0"));
    // The sector is tied to a region through its area: with region 3 chosen, the sectors kept are
    // those whose AreaID is among the areas of region 3.
    if (c.has(kRegion)) w.add(QStringLiteral("AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)"), {c.value(kRegion)});
    w.equalsValue(QStringLiteral("AreaID"), kArea);
    return {QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo") + w.whereText() + QStringLiteral(" ORDER BY ") + order,
            w.params()};
}

// Discontinued areas are left out whatever ordinaryOnly says; the flag only adds the Type 0
// condition, so the list of any type is still not every area in the table.
BoundStatement areaList(const ReportCriteria &c, bool ordinaryOnly)
{
    ReportConditions w(c);
    w.add(QStringLiteral("Discontinue = 0"));
    if (ordinaryOnly) w.add(QStringLiteral("Type = 0"));
    w.equalsValue(QStringLiteral("RegionID"), kRegion);
    return {QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo") + w.whereText() + QStringLiteral(" ORDER BY AreaTitle"),
            w.params()};
}

// A text that is neither of the two, an empty one included, gives no order. Other windows use the
// name Frame2 for options of their own, such as Only Recoverable, so this reading fits only the
// windows whose Frame2 holds the two orders.
PB::Order orderOf(const ReportCriteria &c)
{
    const QString order = c.text(QStringLiteral("Frame2"));
    if (order == QLatin1String("Order By Code")) return PB::Order::ByCode;
    if (order == QLatin1String("Order By Name")) return PB::Order::ByName;
    return PB::Order::None;
}

PL::Scope ledgerScope(const ReportCriteria &c)
{
    PL::Scope scope;
    // A chosen party settles the scope alone: the option in Frame2 is not looked at and no account
    // selection is built, so a party with a zero balance can still be opened under Only
    // Recoverable.
    if (c.has(kParty)) {
        scope.partyID = c.value(kParty).toLongLong();
        return scope;
    }
    // The parties the option chooses, of the chosen session (all sessions
    // with none); the walk-in cash party is never listed.
    PB::Shape list;
    // All Parties, or a text that is neither of these two, leaves the shape's filter as it was
    // made. Recoverable keeps any balance other than zero, so a party in credit is listed as well
    // as one in debit.
    const QString option = c.text(QStringLiteral("Frame2"));
    if (option == QLatin1String("Only Recoverable")) list.filter = PB::Filter::NonZero;
    if (option == QLatin1String("Only Fully Recovered")) list.filter = PB::Filter::Zero;
    list.exceptPartyID = c.cashPartyID;
    // The choice of parties goes by their balance over all business units, so the unit is taken
    // off. It is taken off a copy: the ledger itself is built from the caller's criteria, which
    // keep the unit for the lines listed.
    ReportCriteria balances = c;
    balances.businessUnitID.reset();
    scope.accounts = PB::accounts(balances, list);
    return scope;
}

// The year of From, January to December, over the parties the criteria
// choose; a party's account is counted once whatever its sector row says.
BoundStatement monthsOf(const ReportCriteria &c, const QString &key, const QString &title)
{
    MonthlyComparisonGrid g;
    QVariantList params;
    // One row per party account, with the key and title it is totalled under. For sectors the key
    // is SectorID, so accounts of one sector share a key; for parties it is AccountNo again, so
    // each account stands by itself. The conditions add their values to params while the text is
    // joined, which is why the two are paired only afterwards.
    const QString sql = QStringLiteral("SELECT p.AccountNo, p.") + key + QStringLiteral(" AS EntityKey, p.") + title
                        + QStringLiteral(" AS EntityTitle FROM vw_PartiesInfo p WHERE 1 = 1")
                        + partyConditions(c, QStringLiteral("p"), false, params);
    g.entities = {sql, params};
    g.keyName = key;
    g.titleName = title;
    // The window's third choice, Debit - Credit, has no test of its own: it falls to Amount with
    // every other text, an empty one included.
    const QString value = c.text(QStringLiteral("Cbo_Style"));
    if (value == QLatin1String("Debit Amount")) g.measure = MonthlyComparisonGrid::Debit;
    else if (value == QLatin1String("Credit Amount")) g.measure = MonthlyComparisonGrid::Credit;
    else g.measure = MonthlyComparisonGrid::Amount;
    // Only the year of From counts. A From of 15-Aug-2023 gives 1-Jan-2023 to 1-Dec-2023, the last
    // month being named by its first day; an invalid From gives the current year.
    const int year = c.from.isValid() ? c.from.year() : QDate::currentDate().year();
    g.first = QDate(year, 1, 1);
    g.last = QDate(year, 12, 1);
    // Built off the window's thread too: the criteria say which database.
    return g.statement(dialectOf(c));
}

} // namespace

BoundStatement regions(const ReportCriteria &)
{
    return {QStringLiteral("SELECT RegionID, RegionTitle FROM gen_RegionInfo WHERE Discontinue = 0 AND Type = 0 ORDER BY RegionTitle"), {}};
}

// Neither Discontinue nor Type is tested here, unlike in regions above, so regions out of use and
// of other types can be picked too.
BoundStatement allRegions(const ReportCriteria &)
{
    return {QStringLiteral("SELECT RegionID, RegionTitle FROM gen_RegionInfo ORDER BY RegionTitle"), {}};
}

BoundStatement areas(const ReportCriteria &c) { return areaList(c, true); }
BoundStatement areasOfAnyType(const ReportCriteria &c) { return areaList(c, false); }
BoundStatement sectors(const ReportCriteria &c) { return sectorList(c, QStringLiteral("SectorID")); }
BoundStatement sectorsByTitle(const ReportCriteria &c) { return sectorList(c, QStringLiteral("SectorTitle")); }

BoundStatement partyTypes(const ReportCriteria &)
{
    return {QStringLiteral("SELECT PartyTypeID, PartyTypeTitle FROM gen_PartyTypesInfo ORDER BY PartyTypeTitle"), {}};
}

// The condition on Discontinue keeps parties out of use from being picked, and PartyID after the
// title keeps two parties of the same name in a fixed order.
BoundStatement parties(const ReportCriteria &c)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT PartyID, PartyTitle FROM vw_PartiesInfo p WHERE p.Discontinue = 0")
                        + partyConditions(c, QStringLiteral("p"), false, params) + QStringLiteral(" ORDER BY p.PartyTitle, p.PartyID");
    return {sql, params};
}

BoundStatement currentBalances(const ReportCriteria &c)
{
    PB::Shape s;
    // The window picks the Style B template by the same tick, so the columns and the template
    // change together. Reading the tick differently here would feed a template the wrong columns.
    s.columns = c.isTicked(QStringLiteral("Chk_StyleB")) ? PB::Columns::Contacts : PB::Columns::Basic;
    s.lastVoucherDate = true;
    s.filter = c.isTicked(QStringLiteral("chk_ShowZeroBalance")) ? PB::Filter::All : PB::Filter::NonZero;
    s.order = orderOf(c);
    return PB::statement(c, s);
}

BoundStatement sectorBalances(const ReportCriteria &c)
{
    ReportCriteria current = c;
    // The window of this report has no session box, so the session is set here to the current one,
    // on a copy of the criteria.
    current.sessionID = c.currentSessionID;
    PB::Shape s;
    s.columns = PB::Columns::Classification;
    s.debitCreditNames = true;
    s.filter = PB::Filter::NonZero;
    s.ignoresParty = true;
    // The ORDER BY is appended to the finished text, so the shape must not ask for an order of its
    // own: a second ORDER BY would make the statement invalid. The columns rely on the alias p of
    // the balance statement.
    BoundStatement statement = PB::statement(current, s);
    // The templates total by region, area and sector, in the order of their
    // keys: each sector's parties stand together, by name.
    statement.sql += QStringLiteral(" ORDER BY ") + groupKeyOrder(QStringLiteral("p.RegionID")) + QStringLiteral(", ")
                     + groupKeyOrder(QStringLiteral("p.AreaID")) + QStringLiteral(", ") + groupKeyOrder(QStringLiteral("p.SectorID"))
                     + QStringLiteral(", p.PartyTitle, p.PartyID");
    return statement;
}

BoundStatement partiesLedger(const ReportCriteria &c) { return PL::statement(c, ledgerScope(c), PL::Form::Plain); }

BoundStatement partiesBills(const ReportCriteria &c)
{
    // Despite its name, Chk_ShowOpening is the box Show Bill Status Paid: ticked, the paid bills
    // are listed in place of the unpaid ones.
    return PL::statement(c, ledgerScope(c), PL::Form::Bills, c.isTicked(QStringLiteral("Chk_ShowOpening")));
}

BoundStatement partyAccountLedger(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.session(QStringLiteral("w.SessionID")).businessUnit(QStringLiteral("w.BusinessUnitID")).dates(QStringLiteral("w.VoucherDate"));
    // Without a party there is no account expression and no value for it; the conditions on
    // session, unit and dates are passed all the same.
    if (!c.has(kParty)) return LedgerLines::statement(QString(), {}, w, QStringLiteral("Remarks"));
    // The account number is looked up inside the statement, so the party's ID is the value bound
    // for it and no query has to run beforehand.
    return LedgerLines::statement(QStringLiteral("(SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = ?)"), {c.value(kParty)}, w,
                                  QStringLiteral("Remarks"));
}

BoundStatement partyDetailLedger(const ReportCriteria &c)
{
    PL::Scope scope;
    if (c.has(kParty)) scope.partyID = c.value(kParty).toLongLong();
    ReportCriteria ledger = c;
    // The classification is removed from a copy, so that a region, area or sector among the
    // criteria cannot narrow the ledger of the party asked for.
    for (const QString &k : {kRegion, kArea, kSector}) ledger.values.remove(k);
    return PL::statement(ledger, scope, PL::Form::Plain);
}

namespace {

// Both lists end in a comma and a space, so they can only stand in front of further columns. The
// area forms put kAreaColumns first.
const QString kPartyColumns = QStringLiteral("p.PartyID, p.PartyCode, p.AccountNo, p.PartyTitle, ");
const QString kAreaColumns = QStringLiteral("p.AreaID, p.AreaTitle, p.SectorID, p.SectorTitle, ");

// The summary's figures: the opening, the range's debits and credits, the
// sales billed and the recoveries.
QString summaryFigures()
{
    // SalesRecovery is taken from the credits no document posted, while Credit holds all of the
    // range's. A sales return credited to the party therefore raises Credit but not SalesRecovery.
    return PB::opening() + QStringLiteral(" AS OpeningBalance, ") + PB::debits() + QStringLiteral(" AS Debit, ") + PB::credits()
           + QStringLiteral(" AS Credit, ") + PB::documents(QStringLiteral("Sales")) + QStringLiteral(" AS TotalSales, ")
           + PB::ownCredits() + QStringLiteral(" AS SalesRecovery");
}

// The activity's: purchases and their returns, one side of the lines no
// document posted, sales and their returns, then the other side. Receipts
// and payments are those lines, so the template's closing (opening + sales
// - returns - receipts + payments - purchases + purchase returns) is the
// ledger's.
QString activityFigures(bool paymentsFirst)
{
    // The flag swaps the places of the two columns and not their names. With an opening of 1,000,
    // sales 500, returns 50, receipts 300, no payments, purchases 200 and purchase returns 20, the
    // closing is 1,000 + 500 - 50 - 300 - 200 + 20 = 970.
    const QString receipts = PB::ownCredits() + QStringLiteral(" AS VoucherCredit");
    const QString payments = PB::ownDebits() + QStringLiteral(" AS VouchersDebit");
    return PB::opening() + QStringLiteral(" AS OpeningBalance, ") + PB::documents(QStringLiteral("Purchase")) + QStringLiteral(" AS Purchase, ")
           + PB::documents(QStringLiteral("PReturn")) + QStringLiteral(" AS PReturn, ") + (paymentsFirst ? payments : receipts)
           + QStringLiteral(", ") + PB::documents(QStringLiteral("Sales")) + QStringLiteral(" AS Sales, ")
           + PB::documents(QStringLiteral("SReturn")) + QStringLiteral(" AS SReturn, ") + (paymentsFirst ? receipts : payments);
}

// Every party of every session: the activity, and the forms by area.
PB::Shape everySession(const QString &selectList)
{
    PB::Shape s;
    s.documents = true;
    s.ignoresSession = true;
    s.selectList = selectList;
    return s;
}

} // namespace

BoundStatement summarizeLedger(const ReportCriteria &c)
{
    PB::Shape s;
    // Set because the summary's figures include the sales total taken from the documents.
    s.documents = true;
    s.filter = c.isTicked(QStringLiteral("chk_ShowZeroBalance")) ? PB::Filter::All : PB::Filter::NonZero;
    s.order = orderOf(c);
    s.selectList = kPartyColumns + summaryFigures();
    return PB::statement(c, s);
}

// Neither the zero balance tick nor the order option is read for this form: the order is by name,
// and the session chosen does not narrow it.
BoundStatement activityLedger(const ReportCriteria &c)
{
    PB::Shape s = everySession(kPartyColumns + activityFigures(false));
    s.order = PB::Order::ByName;
    return PB::statement(c, s);
}

namespace {

// The parties under their area and sector, in the order of the keys the
// template groups them by, each sector's parties as they were entered.
BoundStatement byAreaAndSector(BoundStatement s)
{
    // Appended to a finished statement, which must therefore come without an ORDER BY and use the
    // alias p. PartyID ends the order, so the rows of a sector do not change places between runs.
    s.sql += QStringLiteral(" ORDER BY ") + groupKeyOrder(QStringLiteral("p.AreaID")) + QStringLiteral(", ")
             + groupKeyOrder(QStringLiteral("p.SectorID")) + QStringLiteral(", p.PartyID");
    return s;
}

} // namespace

// Every party listed, under its area and sector.
BoundStatement areaSummarizeLedger(const ReportCriteria &c)
{
    return byAreaAndSector(PB::statement(c, everySession(kAreaColumns + kPartyColumns + summaryFigures())));
}

BoundStatement areaActivityLedger(const ReportCriteria &c)
{
    return byAreaAndSector(PB::statement(c, everySession(kAreaColumns + kPartyColumns + activityFigures(true))));
}

BoundStatement partiesList(const ReportCriteria &c)
{
    ReportConditions w(c);
    if (c.has(kRegion))
        w.add(QStringLiteral("gen_PartiesInfo.AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)"), {c.value(kRegion)});
    w.equalsValue(QStringLiteral("gen_PartiesInfo.AreaID"), kArea);
    w.equalsValue(QStringLiteral("gen_PartiesInfo.SectorID"), kSector);
    w.equalsValue(QStringLiteral("gen_PartiesInfo.PartyTypeID"), kPartyType);
    // The conditions are all on the party's side of the join. As part of ON, a type without a
    // matching party keeps one row with empty party columns; as WHERE, the same condition drops
    // that row. With area 5 chosen, a type with no party there shows only when summarized.
    const bool summarize = c.isTicked(QStringLiteral("chk_Summarize"));
    // Summarized, every party type stays, with the parties that meet the
    // conditions; otherwise the conditions choose the rows.
    return {QStringLiteral("SELECT gen_PartyTypesInfo.PartyTypeID, gen_PartyTypesInfo.PartyTypeTitle, gen_PartyTypesInfo.Remarks,"
                           " gen_PartiesInfo.PartyID, gen_PartiesInfo.PartyCode, gen_PartiesInfo.PartyTitle, gen_PartiesInfo.BusinessType,"
                           " gen_PartiesInfo.Address, gen_PartiesInfo.City, gen_PartiesInfo.HomePhone, gen_PartiesInfo.MobilePhone,"
                           " gen_PartiesInfo.NICNO, gen_PartiesInfo.HireDate, gen_PartiesInfo.Remarks"
                           " FROM gen_PartyTypesInfo LEFT JOIN gen_PartiesInfo ON gen_PartyTypesInfo.PartyTypeID = gen_PartiesInfo.PartyTypeID")
                + (summarize ? w.andText() : w.whereText())
                // The template lists the parties under their type, by the type's key.
                + QStringLiteral(" ORDER BY gen_PartyTypesInfo.PartyTypeID, gen_PartiesInfo.PartyTitle, gen_PartiesInfo.PartyID"),
            w.params()};
}

BoundStatement regionsAndAreas(const ReportCriteria &c)
{
    ReportConditions w(c);
    if (!c.isTicked(QStringLiteral("chk_Summarize"))) {
        // A region without areas has a NULL AreaID after the left join, and NULL > 0 is not true,
        // so this drops it. With the tick set no condition is added and such a region keeps its
        // row.
        w.add(QStringLiteral("gen_AreaInfo.AreaID > 0"));
        w.equalsValue(QStringLiteral("gen_AreaInfo.RegionID"), kRegion);
        w.equalsValue(QStringLiteral("gen_AreaInfo.AreaID"), kArea);
    }
    // The template groups by region: a region's areas stand together, the
    // regions in the order of their keys.
    return {QStringLiteral("SELECT gen_RegionInfo.RegionTitle, gen_RegionInfo.Remarks, gen_AreaInfo.AreaID, gen_AreaInfo.AreaTitle,"
                           " gen_AreaInfo.Remarks, gen_RegionInfo.RegionID"
                           " FROM gen_RegionInfo LEFT JOIN gen_AreaInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID")
                + w.whereText() + QStringLiteral(" ORDER BY gen_RegionInfo.RegionID, gen_AreaInfo.AreaTitle"),
            w.params()};
}

// Discontinue is returned as a column and not tested, so sectors out of use are listed too. A
// sector without an area stays by the outer joins until a region or an area is chosen, since its
// NULL key matches neither.
BoundStatement sectorsAndAreas(const ReportCriteria &c)
{
    ReportConditions w(c);
    w.equalsValue(QStringLiteral("gen_AreaInfo.RegionID"), kRegion);
    w.equalsValue(QStringLiteral("gen_SectorInfo.AreaID"), kArea);
    w.equalsValue(QStringLiteral("gen_SectorInfo.SectorID"), kSector);
    return {QStringLiteral("SELECT gen_SectorInfo.SectorID, gen_SectorInfo.SectorTitle, gen_SectorInfo.Remarks, gen_SectorInfo.Discontinue,"
                           " gen_AreaInfo.RegionID, gen_RegionInfo.RegionTitle, gen_RegionInfo.Remarks AS RegionDesc, gen_SectorInfo.AreaID,"
                           " gen_AreaInfo.AreaTitle"
                           " FROM gen_SectorInfo LEFT OUTER JOIN gen_AreaInfo ON gen_SectorInfo.AreaID = gen_AreaInfo.AreaID"
                           " LEFT OUTER JOIN gen_RegionInfo ON gen_AreaInfo.RegionID = gen_RegionInfo.RegionID")
                // Under their region and area, in the order of the keys the
                // template groups them by; a sector of no area first.
                + w.whereText() + QStringLiteral(" ORDER BY ") + groupKeyOrder(QStringLiteral("gen_AreaInfo.RegionID"))
                + QStringLiteral(", ") + groupKeyOrder(QStringLiteral("gen_SectorInfo.AreaID")) + QStringLiteral(", gen_SectorInfo.SectorTitle"),
            w.params()};
}

BoundStatement sectorMonths(const ReportCriteria &c)
{
    return monthsOf(c, QStringLiteral("SectorID"), QStringLiteral("SectorTitle"));
}

// The account number serves as the key, so every party account has its own line of months, even
// where two parties share a title.
BoundStatement partyMonths(const ReportCriteria &c)
{
    return monthsOf(c, QStringLiteral("AccountNo"), QStringLiteral("PartyTitle"));
}

} // namespace PartyReportStatements
