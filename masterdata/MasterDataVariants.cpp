/*
 * Declares the nine master-data editors, from regions to product categories, as plain data: each
 * function fills a MasterDataVariant with its window texts, table, fields, queries, checks and
 * delete guards and returns it by value. Nothing here touches the database; the SQL is only text
 * for the engine to run. Small helpers build the fields and rules that several editors share, so
 * that control names, lengths and captions agree. Within a function the order of statements
 * matters, because later rules read the title control and the parent boxes set earlier. The result
 * is reached by calling one function, by taking the whole list, or by looking up a window name.
 */
#include "MasterDataVariants.h"

#include "MasterDataFields.h"

namespace MasterDataVariants {

namespace {

using namespace MasterDataFields;
using Rule = RequiredCheck::Rule;

// Captions shared by the refusals below. They are namespace-scope objects, so a declaration must
// not be built from another file's static initialiser, where they may not exist yet.
const QString SaveValidation = QStringLiteral("Save Validation");
// The same text, spelling included, as the default caption of DuplicateRule, so a parent box left
// empty and a repeated title are refused under one caption. Change both together.
const QString RepetationDiscouraged = QStringLiteral("Repetation Discouraged");

// The box for a record's title. Its length is fixed here rather than passed in, since the title
// column of each table declared below is VARCHAR(50); a longer box would admit text the column has
// no room for.
MasterDataField titleBox(const QString &control, const QString &column, const QString &label, const QString &labelName)
{
    return text(control, column, label, 50, labelName);
}

// The second title, typed in Urdu through the phonetic keyboard.
MasterDataField urduTitle(const QString &label, int maxLength = 100)
{
    // Control and column are fixed, as they are in plainRemark, so a declaration can use only one
    // of the two: MasterDataVariant::field returns the first field with a given control name and
    // would never reach the second. The default of 100 matches the VARCHAR(100) remarks; units
    // must pass 50.
    return urdu(QStringLiteral("txt_Remarks"), QStringLiteral("Remarks"), label, maxLength, QStringLiteral("Label1"));
}

// A remark in plain text (business units, stores, unit categories).
MasterDataField plainRemark(int maxLength = 100)
{
    // The length has to follow the table: 100 for business units and stores, 50 for unit
    // categories, whose Remarks column is VARCHAR(50).
    return notes(QStringLiteral("txt_Remarks"), QStringLiteral("Remarks"), QStringLiteral("Remarks :"), maxLength,
                 QStringLiteral("Label1"));
}

// The Type box of regions and areas. The entries stand in the order of the stored values, Hospital
// for Type 0 and Panel for Type 1, so they must not be reordered, and a new kind belongs at the
// end.
MasterDataField hospitalOrPanel()
{
    return choice(QStringLiteral("Cbo_Type"), QStringLiteral("Type"), QStringLiteral("Type :"),
                  {QStringLiteral("Hospital"), QStringLiteral("Panel")}, QStringLiteral("Label2"));
}

// Sets the control that Enter moves to from this box, where that is not the next field. The field
// is taken and returned by value, so calls can be nested around a maker and the argument itself is
// left unchanged.
MasterDataField goesTo(MasterDataField f, const QString &control)
{
    // The target is held as a name only, and nothing here checks it: a renamed control has to be
    // renamed in the goesTo calls too. It may also be a button, as with cmd_New.
    f.enterTo = control;
    return f;
}

// A title that is blank is refused with the given text. The caption is a parameter because the
// business units window passes its own.
RequiredCheck titleRequired(const QString &control, const QString &text, const QString &caption = SaveValidation)
{
    return RequiredCheck{Rule::TextNotBlank, control, text, caption};
}

// Refuses a save while nothing is chosen in a parent box. Control and message are both read from
// the finished field, so the box and its check cannot drift apart; pass the same field that goes
// into the variant's list.
RequiredCheck parentRequired(const MasterDataField &box)
{
    return RequiredCheck{Rule::Chosen, box.control, box.lookup.notChosenText, RepetationDiscouraged};
}

// Builds a rule with no scope, for inserts and updates alike: the value is compared with all rows
// of the table, discontinued ones and those under other parents included. Callers that need less
// change the returned rule before storing it.
DuplicateRule titleUsedOnce(const QString &control, const QString &text)
{
    DuplicateRule d;
    d.control = control;
    d.text = text;
    return d;
}

// The region box of the areas and sectors windows. The caller gives the condition by which a
// chosen region filters its own list, with one '?' for the region's key, and the column that
// stores the choice. Without a stored column the box only filters, which is what sectors need,
// since gen_SectorInfo has no RegionID.
MasterDataField activeRegions(const QString &listCondition, const QString &storedColumn = {})
{
    return parentBox(QStringLiteral("dbc_Region"), QStringLiteral("Region Title :"), QStringLiteral("gen_RegionInfo"),
                     QStringLiteral("RegionID"), QStringLiteral("RegionTitle"), listCondition,
                     QStringLiteral("Please Select a Valid Region"), storedColumn);
}

// Marks a text field so that line breaks inside it are kept. Like goesTo it works on a copy, so
// the two can be nested in either order.
MasterDataField keepLineBreaks(MasterDataField f)
{
    f.lineBreaks = LineBreaks::Keep;
    return f;
}

// Shared by areas and sectors, which both need a region before they can be used.
const QString NoRegion = QStringLiteral("No Region is Defined. Please First Make At least One Region.");

} // namespace

// The regions editor, the top of region, area and sector. It has no precondition because a region
// has no parent. Enter goes from the title straight to the Urdu title, passing over the Type box
// that stands between them.
MasterDataVariant regions()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_RegionInfo");
    v.caption = QStringLiteral("Regions Information");
    v.heading = QStringLiteral("Region Information");
    // Twips are 1/1440 inch, 15 to a pixel at 96 dpi, so this client area is 602 by 298 pixels
    // there.
    v.clientWidthTwips = 9030;
    v.clientHeightTwips = 4470;
    v.table = QStringLiteral("gen_RegionInfo");
    v.keyColumn = QStringLiteral("RegionID");
    // A region's titles keep what was typed between their ends.
    v.fields = {goesTo(keepLineBreaks(titleBox(QStringLiteral("txt_Name"), QStringLiteral("RegionTitle"),
                                               QStringLiteral("Region Title :"), QStringLiteral("lbl_ComponentName"))),
                       QStringLiteral("txt_Remarks")),
                hospitalOrPanel(), keepLineBreaks(urduTitle(QStringLiteral("Title In Urdu :"))),
                hiddenFlag(QStringLiteral("chk_discontinue"))};
    // Set before the required and duplicate rules below, which copy this name. Moved after them,
    // it would leave both rules naming no control.
    v.titleControl = QStringLiteral("txt_Name");
    // Holds the key and the column of each field above, Type and Discontinue included, although
    // the grid shows neither. With no gridSelect given, this query also feeds the grid.
    v.listSelect = QStringLiteral("SELECT RegionID, RegionTitle, Remarks, Discontinue, Type FROM gen_RegionInfo");
    // In key order, so that the last grid row is the newest region.
    v.gridOrder = QStringLiteral("RegionID");
    // Each entry has a heading, a width in twips and the query column it shows. The title's 3600
    // twips are 240 pixels at 96 dpi; the key and the remark are given width 0.
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Title"), 3600, 1, QStringLiteral("RegionTitle")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    v.required = {titleRequired(v.titleControl, QStringLiteral(" Please Enter The Region Title "))};
    // Regions of both types share one set of titles: with the seeded rows, neither "general"
    // (region 1) nor "station" (region 4) can be used again, as letter case is ignored.
    v.duplicates = {titleUsedOnce(v.titleControl, QStringLiteral("Region Title Already Exists"))};
    // A new database lists the area reference in its relationships, with the same words, so there
    // the first step already refuses. The direct query gives the same answer where the books do
    // not list that reference.
    v.deleteGuards = {DeleteGuard::relationships(),
                      DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_AreaInfo WHERE RegionID = ?"),
                                          QStringLiteral("This Region is Used in Area Information..."))};
    return v;
}

// The areas editor. An area belongs to one region, which is stored in the row and also filters the
// list. The Type box separates ordinary areas from the entries of the panel invoice's lists, and
// the title rule depends on it.
MasterDataVariant areas()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_AreaInfo");
    v.caption = QStringLiteral("Areas Information");
    v.heading = QStringLiteral("Areas Information");
    v.clientWidthTwips = 9030;
    v.clientHeightTwips = 4305;
    v.preconditions = {{QStringLiteral("gen_RegionInfo"), NoRegion}};
    v.table = QStringLiteral("gen_AreaInfo");
    v.keyColumn = QStringLiteral("AreaID");
    // Kept in a variable because it is used twice, as the first field and in the required check.
    // The condition names its table, since RegionID exists in both tables the list joins and would
    // be ambiguous on its own.
    const MasterDataField region = goesTo(
        activeRegions(QStringLiteral("gen_AreaInfo.RegionID = ?"), QStringLiteral("RegionID")), QStringLiteral("txt_Title"));
    v.fields = {region,
                goesTo(titleBox(QStringLiteral("txt_Title"), QStringLiteral("AreaTitle"), QStringLiteral("Area Title :"), {}),
                       QStringLiteral("txt_Remarks")),
                hospitalOrPanel(), urduTitle(QStringLiteral("Title in Urdu :")),
                hiddenFlag(QStringLiteral("chk_Discontinoue"))};
    v.titleControl = QStringLiteral("txt_Title");
    // The aliases give the joined columns the plain names that the fields and keyColumn use. The
    // INNER JOIN leaves out an area whose RegionID is null or matches no region, so such an area
    // is in the grid but not among the records walked.
    v.listSelect = QStringLiteral(
        "SELECT gen_AreaInfo.AreaID AS AreaID, gen_AreaInfo.AreaTitle AS AreaTitle, gen_AreaInfo.Remarks AS Remarks,"
        " gen_AreaInfo.Discontinue AS Discontinue, gen_AreaInfo.Type AS Type, gen_AreaInfo.RegionID AS RegionID,"
        " gen_RegionInfo.RegionTitle AS RegionTitle"
        " FROM gen_AreaInfo INNER JOIN gen_RegionInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID");
    // True for every row, so by itself it leaves nothing out; only the region box narrows the
    // list.
    v.listCondition = QStringLiteral("0=0");
    // An area whose region row is missing is still listed.
    v.gridSelect = QStringLiteral(
        "SELECT gen_AreaInfo.RegionID AS RegionID, gen_RegionInfo.RegionTitle AS RegionTitle,"
        " gen_AreaInfo.AreaID AS AreaID, gen_AreaInfo.AreaTitle AS AreaTitle, gen_AreaInfo.Remarks AS Remarks"
        " FROM gen_AreaInfo LEFT JOIN gen_RegionInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID");
    // The key comes last so that panel areas with the same region and title keep a steady order
    // from one reload to the next.
    v.gridOrder = QStringLiteral("gen_RegionInfo.RegionTitle, gen_AreaInfo.AreaTitle, gen_AreaInfo.AreaID");
    v.grid = {{QStringLiteral("Area ID "), 0, 1, QStringLiteral("AreaID")},
              {QStringLiteral("Area Name "), 3600, 1, QStringLiteral("AreaTitle")},
              {QStringLiteral("Region ID "), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Name "), 0, 1, QStringLiteral("RegionTitle")},
              {QStringLiteral("Remarks "), 0, 1, QStringLiteral("Remarks")}};
    // The checks run in this order, so with both boxes empty the operator is told of the region
    // first, which is also the first box.
    v.required = {parentRequired(region), titleRequired(v.titleControl, QStringLiteral(" Please Enter The Area Title "))};
    // Panel areas (designations, stations ...) may repeat a title; an
    // ordinary area's title is used once, whatever the region.
    DuplicateRule once = titleUsedOnce(v.titleControl, QStringLiteral("Area Name or Title Already Exists"));
    // The scope limits the rows compared. With the seeded areas, a new ordinary area named RETIRED
    // is accepted, because area 2 is of Type 1, while one named General clashes with area 1. Type
    // is written without a table name although gen_RegionInfo has one too, so it suits a check
    // over gen_AreaInfo alone, not over the joined list.
    once.scope = QStringLiteral("Type = 0");
    v.duplicates = {once};
    // The sectors with this window's own words; then whatever else the books
    // list as naming an area: the parties, and the designations, relations
    // and stations that panel invoices carry.
    v.deleteGuards = {DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_SectorInfo WHERE AreaID = ?"),
                                          QStringLiteral("This Area is Used in Sector Information...")),
                      DeleteGuard::relationships()};
    return v;
}

// The sectors editor, with two parent boxes in a chain: the region narrows the areas offered, and
// the area is what the row stores. A sector therefore moves to another region only by getting
// another area, or when its area is moved.
MasterDataVariant sectors()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_SectorInfo");
    v.caption = QStringLiteral("Sectors Information");
    v.heading = QStringLiteral("Sectors Information");
    // Regions come before areas, because an area cannot be entered without a region; the operator
    // is sent first to the window that has to be filled first.
    v.preconditions = {{QStringLiteral("gen_RegionInfo"), NoRegion},
                       {QStringLiteral("gen_AreaInfo"),
                        QStringLiteral("No Area is Defined. Please First Make At least One Area.")}};
    v.table = QStringLiteral("gen_SectorInfo");
    v.keyColumn = QStringLiteral("SectorID");
    // The region box narrows the areas offered; the sector keeps only its area.
    const MasterDataField region = goesTo(
        activeRegions(QStringLiteral("gen_SectorInfo.AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)")),
        QStringLiteral("dbc_Area"));
    // Not const, unlike the region, because its lookup is completed below. That has to happen
    // before v.fields takes its copy; later changes to this variable would not reach the editor.
    MasterDataField area = goesTo(parentBox(QStringLiteral("dbc_Area"), QStringLiteral("Area Title :"),
                                            QStringLiteral("gen_AreaInfo"), QStringLiteral("AreaID"),
                                            QStringLiteral("AreaTitle"), QStringLiteral("gen_SectorInfo.AreaID = ?"),
                                            QStringLiteral("Please Select a Valid Area"), QStringLiteral("AreaID")),
                                  QStringLiteral("txt_Title"));
    // Taken from the region field itself, so the link holds if that control is renamed.
    area.lookup.narrowedBy = region.control;
    // A condition on gen_AreaInfo, the table this box is filled from, with '?' for the chosen
    // region's key. With the seeded rows, region 1 offers GENERAL, and region 5 offers RETIRED and
    // SERVING.
    area.lookup.narrowing = QStringLiteral("RegionID = ?");
    area.lookup.reloadsWithoutChoice = true;
    v.fields = {region, area,
                goesTo(titleBox(QStringLiteral("txt_Title"), QStringLiteral("SectorTitle"), QStringLiteral("Sector Title :"),
                                {}),
                       QStringLiteral("txt_Remarks")),
                urduTitle(QStringLiteral("Title In Urdu :")), hiddenFlag(QStringLiteral("chk_Discontinoue"))};
    v.titleControl = QStringLiteral("txt_Title");
    // Discontinued sectors are not listed here, but their titles stay taken.
    v.listSelect = QStringLiteral(
        "SELECT gen_SectorInfo.SectorID AS SectorID, gen_SectorInfo.SectorTitle AS SectorTitle,"
        " gen_SectorInfo.AreaID AS AreaID, gen_AreaInfo.AreaTitle AS AreaTitle, gen_AreaInfo.RegionID AS RegionID,"
        " gen_RegionInfo.RegionTitle AS RegionTitle, gen_SectorInfo.Remarks AS Remarks,"
        " gen_SectorInfo.Discontinue AS Discontinue"
        " FROM gen_SectorInfo INNER JOIN gen_AreaInfo ON gen_AreaInfo.AreaID = gen_SectorInfo.AreaID"
        " INNER JOIN gen_RegionInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID");
    // Discontinue may be null in this table, and a null is not equal to 0, so rows written by
    // other means must store 0 to be listed.
    v.listCondition = QStringLiteral("(gen_SectorInfo.Discontinue = 0)");
    // The grid uses the same inner joins, so a sector whose area or region is missing appears in
    // neither, unlike the areas and stores grids, which use a LEFT JOIN.
    v.gridSelect = v.listSelect;
    v.gridOrder = QStringLiteral("gen_RegionInfo.RegionTitle, gen_AreaInfo.AreaTitle, gen_SectorInfo.SectorTitle,"
                                 " gen_SectorInfo.SectorID");
    v.grid = {{QStringLiteral("SectorID "), 0, 1, QStringLiteral("SectorID")},
              {QStringLiteral("Sector Name "), 3600, 1, QStringLiteral("SectorTitle")},
              {QStringLiteral("Area ID "), 0, 1, QStringLiteral("AreaID")},
              {QStringLiteral("Area Name "), 0, 1, QStringLiteral("AreaTitle")},
              {QStringLiteral("Region ID "), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Name "), 0, 1, QStringLiteral("RegionTitle")}};
    v.gridShowsEndAfterFill = true;
    // The title is asked for first here, before the region and the area, although its box stands
    // below them.
    v.required = {titleRequired(v.titleControl, QStringLiteral(" Please Enter The Sector Title ")),
                  parentRequired(region), parentRequired(area)};
    // Compared over all sectors, not within one area: the seeded GENERAL sector of area 1 keeps
    // that title from a sector of any other area.
    v.duplicates = {titleUsedOnce(v.titleControl, QStringLiteral("Sector Name or Title Already Exists"))};
    // There is no relationships() step in this editor, so references listed in the books are not
    // consulted. Another table that comes to name a sector needs a usedIn step of its own here.
    v.deleteGuards = {DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE SectorID = ?"),
                                          QStringLiteral("This Sector is Used in Parties Information..."))};
    return v;
}

// The business units editor. Units have no parent, so there is neither a filter box nor a
// precondition. Enter in the remark goes to the New button, which lets several units be entered
// one after another from the keyboard.
MasterDataVariant businessUnits()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_BusinessUnitInfo");
    v.caption = QStringLiteral("Business Unit Information");
    v.heading = QStringLiteral("Business Unit Information");
    v.table = QStringLiteral("gen_BusinessUnitsInfo");
    v.keyColumn = QStringLiteral("BusinessUnitID");
    v.fields = {titleBox(QStringLiteral("txt_Name"), QStringLiteral("BusinessUnitTitle"), QStringLiteral("B.U Name :"),
                         QStringLiteral("lbl_ComponentName")),
                goesTo(plainRemark(), QStringLiteral("cmd_New")), editableFlag(QStringLiteral("chk_discontinue"))};
    v.titleControl = QStringLiteral("txt_Name");
    v.listSelect =
        QStringLiteral("SELECT BusinessUnitID, BusinessUnitTitle, Remarks, Discontinue FROM gen_BusinessUnitsInfo");
    v.gridOrder = QStringLiteral("BusinessUnitTitle, BusinessUnitID");
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("BusinessUnitID")},
              {QStringLiteral("Business Unit"), 3600, 1, QStringLiteral("BusinessUnitTitle")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    // The record changes on a click only; moving through the grid with the arrow keys leaves the
    // boxes as they are.
    v.gridFollowsRowChange = false;
    v.required = {titleRequired(v.titleControl, QStringLiteral(" Please Enter The Business Unit Title "), QString())};
    // Held in a variable because titleUsedOnce takes no caption; this window replaces the default
    // one before the rule is stored.
    DuplicateRule once = titleUsedOnce(v.titleControl, QStringLiteral("Business Unit Title Already Exists"));
    once.caption = QString();
    v.duplicates = {once};
    // The stores first, with this window's own words; then whatever else
    // the books list as naming a business unit (vouchers, documents,
    // employees, the cash business unit of the settings).
    v.deleteGuards = {DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_StoreInfo WHERE BusinessUnitID = ?"),
                                          QStringLiteral("This Business Unit is Used in Stores Infromation...")),
                      DeleteGuard::relationships()};
    v.noRecordCaption = QString();
    v.closeRefusalCaption = QString();
    return v;
}

// The stores editor. Each store belongs to one business unit, which is stored in the row and
// filters the list, much as a region does for areas.
MasterDataVariant stores()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_StoreInfo");
    v.caption = QStringLiteral("Stores Information");
    v.heading = QStringLiteral("Stores Information");
    v.preconditions = {{QStringLiteral("gen_BusinessUnitsInfo"),
                        QStringLiteral("No Business Unit is Defined. Please First Make At least one Business Unit.")}};
    v.table = QStringLiteral("gen_StoreInfo");
    v.keyColumn = QStringLiteral("StoreID");
    // The same field serves the list of inputs and the required check, so the message for a
    // missing business unit is written once, here.
    const MasterDataField unit = goesTo(
        parentBox(QStringLiteral("dbc_BusinessUnit"), QStringLiteral("Business Unit :"),
                  QStringLiteral("gen_BusinessUnitsInfo"), QStringLiteral("BusinessUnitID"),
                  QStringLiteral("BusinessUnitTitle"), QStringLiteral("gen_StoreInfo.BusinessUnitID = ?"),
                  QStringLiteral("Please Select The Business Unit"), QStringLiteral("BusinessUnitID"),
                  QStringLiteral("lbl_TerminalName")),
        QStringLiteral("txt_Title"));
    v.fields = {unit,
                goesTo(titleBox(QStringLiteral("txt_Title"), QStringLiteral("StoreName"), QStringLiteral("Store Title :"),
                                QStringLiteral("lbl_TerminalCode")),
                       QStringLiteral("txt_Remarks")),
                goesTo(plainRemark(), QStringLiteral("cmd_New")), hiddenFlag(QStringLiteral("chk_Discontinoue"))};
    v.titleControl = QStringLiteral("txt_Title");
    // Both tables have Remarks, Discontinue and BusinessUnitID, so each column names its table. A
    // store without a matching business unit drops out of this list but stays in the grid query
    // below.
    v.listSelect = QStringLiteral(
        "SELECT gen_StoreInfo.StoreID AS StoreID, gen_StoreInfo.StoreName AS StoreName, gen_StoreInfo.Remarks AS Remarks,"
        " gen_StoreInfo.Discontinue AS Discontinue, gen_StoreInfo.BusinessUnitID AS BusinessUnitID,"
        " gen_BusinessUnitsInfo.BusinessUnitTitle AS BusinessUnitTitle"
        " FROM gen_StoreInfo INNER JOIN gen_BusinessUnitsInfo"
        " ON gen_BusinessUnitsInfo.BusinessUnitID = gen_StoreInfo.BusinessUnitID");
    v.listCondition = QStringLiteral("0=0");
    v.gridSelect = QStringLiteral(
        "SELECT gen_StoreInfo.BusinessUnitID AS BusinessUnitID, gen_BusinessUnitsInfo.BusinessUnitTitle AS BusinessUnitTitle,"
        " gen_StoreInfo.StoreID AS StoreID, gen_StoreInfo.StoreName AS StoreName, gen_StoreInfo.Remarks AS Remarks"
        " FROM gen_StoreInfo LEFT JOIN gen_BusinessUnitsInfo"
        " ON gen_BusinessUnitsInfo.BusinessUnitID = gen_StoreInfo.BusinessUnitID");
    v.gridOrder = QStringLiteral("gen_BusinessUnitsInfo.BusinessUnitTitle, gen_StoreInfo.StoreName, gen_StoreInfo.StoreID");
    // The only grid besides that of units with two columns of non-zero width, 1500 and 2300 twips,
    // because the same list mixes stores of different business units.
    v.grid = {{QStringLiteral("SID "), 0, 1, QStringLiteral("StoreID")},
              {QStringLiteral("Store Name "), 1500, 1, QStringLiteral("StoreName")},
              {QStringLiteral("BUID "), 0, 1, QStringLiteral("BusinessUnitID")},
              {QStringLiteral("Business Unit"), 2300, 1, QStringLiteral("BusinessUnitTitle")},
              {QStringLiteral("Remarks "), 0, 1, QStringLiteral("Remarks")}};
    v.required = {parentRequired(unit), titleRequired(v.titleControl, QStringLiteral(" Please Enter The Store Title "))};
    // One store title for the whole company: the seeded MAIN STORE under business unit 1 cannot be
    // used again under another unit.
    v.duplicates = {titleUsedOnce(v.titleControl, QStringLiteral("Store Name or Title Already Exists"))};
    // Only sales rows are looked at, and no relationships() step follows. Any further table that
    // should keep a store from being deleted has to be added as another guard.
    v.deleteGuards = {DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE StoreID = ?"),
                                          QStringLiteral("This Store is Used in System Vouchers..."))};
    return v;
}

// The unit categories editor, the parent of the units. The remark is limited to 50 characters to
// fit this table's shorter column.
MasterDataVariant unitCategories()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_UnitCategories");
    v.caption = QStringLiteral(" Unit Categories Information");
    v.heading = QStringLiteral("Unit Categories Information");
    v.table = QStringLiteral("gen_UnitCategoriesInfo");
    v.keyColumn = QStringLiteral("UnitCategoryId");
    // Nothing else can retire a unit category, so its flag is set here as
    // a unit's is in the units window.
    v.fields = {titleBox(QStringLiteral("txt_Name"), QStringLiteral("UnitCategory"), QStringLiteral("M.Unit Title :"),
                         QStringLiteral("lbl_ComponentName")),
                goesTo(plainRemark(50), QStringLiteral("cmd_New")), editableFlag(QStringLiteral("chk_discontinue"))};
    v.titleControl = QStringLiteral("txt_Name");
    v.listSelect =
        QStringLiteral("SELECT UnitCategoryId, UnitCategory, Remarks, Discontinue FROM gen_UnitCategoriesInfo");
    // In key order, so the newest category is the last row of the grid.
    v.gridOrder = QStringLiteral("UnitCategoryId");
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("UnitCategoryId")},
              {QStringLiteral("Unit Category Title"), 3700, 1, QStringLiteral("UnitCategory")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    v.gridFollowsRowChange = false;
    v.required = {titleRequired(v.titleControl, QStringLiteral(" Please Enter The Unit Category Title "))};
    v.duplicates = {titleUsedOnce(v.titleControl, QStringLiteral("Unit Category Title Already Exists"))};
    // Both steps can refuse for the same reason and with the same words: the units reference is
    // listed by a new database, and the query finds it directly without relying on that list. A
    // changed message has to be changed in the schema's seed as well.
    v.deleteGuards = {DeleteGuard::relationships(),
                      DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_Units WHERE UnitCategoryId = ?"),
                                          QStringLiteral("This Unit Category Title  is Used in Unit Information..."))};
    v.deleteNeedsTitle = true;
    v.cancelReloadsLookups = true;
    return v;
}

// The units editor. A unit belongs to a category and carries a scale, the number of loose units in
// one pack: 10 for a strip of ten, for example.
MasterDataVariant units()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_UnitsInformation");
    v.caption = QStringLiteral(" Units Information          ");
    v.heading = QStringLiteral("Units Information");
    v.preconditions = {{QStringLiteral("gen_UnitCategoriesInfo"),
                        QStringLiteral("No Unit Category is Defined. Please First Make At least One Unit Category.")}};
    v.table = QStringLiteral("gen_Units");
    v.keyColumn = QStringLiteral("UnitId");
    // The control name dbc_Group is also used by the categories window for its group box. That is
    // no clash, because control names are looked up within one variant's own fields.
    const MasterDataField category =
        parentBox(QStringLiteral("dbc_Group"), QStringLiteral("Base Unit :"), QStringLiteral("gen_UnitCategoriesInfo"),
                  QStringLiteral("UnitCategoryId"), QStringLiteral("UnitCategory"),
                  QStringLiteral("gen_Units.UnitCategoryId = ?"), QStringLiteral("Please Select a Valid Unit Category"),
                  QStringLiteral("UnitCategoryId"), QStringLiteral("lbl_TerminalName"));
    // The second title takes 50 characters, not urduTitle's default of 100, because
    // gen_Units.Remarks is VARCHAR(50).
    v.fields = {category,
                titleBox(QStringLiteral("txt_Title"), QStringLiteral("UnitTitle"), QStringLiteral("Unit Title :"),
                         QStringLiteral("lbl_TerminalCode")),
                urduTitle(QStringLiteral("Title In Urdu :"), 50),
                number(QStringLiteral("txt_Scale"), QStringLiteral("Scale"), QStringLiteral("Scale Size :"), 5,
                       QStringLiteral("Label5")),
                editableFlag(QStringLiteral("chk_Discontinoue"))};
    v.titleControl = QStringLiteral("txt_Title");
    v.listSelect = QStringLiteral(
        "SELECT gen_Units.UnitId AS UnitId, gen_Units.UnitTitle AS UnitTitle, gen_Units.Scale AS Scale,"
        " gen_Units.Remarks AS Remarks, gen_Units.Discontinue AS Discontinue, gen_Units.UnitCategoryId AS UnitCategoryId,"
        " gen_UnitCategoriesInfo.UnitCategory AS UnitCategory"
        " FROM gen_Units INNER JOIN gen_UnitCategoriesInfo"
        " ON gen_UnitCategoriesInfo.UnitCategoryId = gen_Units.UnitCategoryId");
    // Scale, Remarks and Discontinue are not in this query, only in the list above, so the boxes
    // cannot be filled from a grid row alone.
    v.gridSelect = QStringLiteral(
        "SELECT gen_Units.UnitId AS UnitId, gen_Units.UnitTitle AS UnitTitle, gen_Units.UnitCategoryId AS UnitCategoryId,"
        " gen_UnitCategoriesInfo.UnitCategory AS UnitCategory"
        " FROM gen_Units LEFT JOIN gen_UnitCategoriesInfo"
        " ON gen_UnitCategoriesInfo.UnitCategoryId = gen_Units.UnitCategoryId");
    v.gridOrder = QStringLiteral("gen_UnitCategoriesInfo.UnitCategory, gen_Units.UnitTitle, gen_Units.UnitId");
    // The two visible widths, 2000 and 1650 twips, add up to 3650, the width of the single title
    // column in the groups and categories grids.
    v.grid = {{QStringLiteral("Unit ID "), 0, 1, QStringLiteral("UnitId")},
              {QStringLiteral("Unit Title "), 2000, 1, QStringLiteral("UnitTitle")},
              {QStringLiteral("UCID "), 0, 1, QStringLiteral("UnitCategoryId")},
              {QStringLiteral("Unit Category "), 1650, 1, QStringLiteral("UnitCategory")}};
    // A scale of 0 is accepted: the windows that divide by it cope with it.
    v.required = {titleRequired(v.titleControl, QStringLiteral(" Please Enter The Unit Title ")), parentRequired(category),
                  RequiredCheck{Rule::TextNotBlank, QStringLiteral("txt_Scale"),
                                QStringLiteral(" Please Enter The Valid Scale No. "), SaveValidation}};
    // Titles are compared across all categories, so two categories cannot each have a unit called
    // BOX.
    v.duplicates = {titleUsedOnce(v.titleControl, QStringLiteral("Unit Title Already Exists"))};
    // The products query stands on its own: it stops the delete of a unit in use even where the
    // books list no such reference.
    v.deleteGuards = {DeleteGuard::relationships(),
                      DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE UnitID = ?"),
                                          QStringLiteral("This Unit is Used in Products Information..."))};
    v.cancelReloadsLookups = true;
    return v;
}

// The product groups editor. A group's code is the first part of generated product codes, so
// besides the title the code has its own checks here: it must be above zero, and an edit may not
// take one already in use.
MasterDataVariant groups()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_GroupInfo");
    v.caption = QStringLiteral(" Groups Informations");
    v.heading = QStringLiteral("Groups Informations");
    v.table = QStringLiteral("gen_GroupInfo");
    v.keyColumn = QStringLiteral("GroupID");
    // The fields' order is also the Tab order, as tabOrder is left empty, so the Discontinue box
    // comes between the code and the title.
    v.fields = {generatedCode(QStringLiteral("txt_Code"), QStringLiteral("GroupCode"), QStringLiteral("G.Code :")),
                editableFlag(QStringLiteral("chk_Discontinoue")),
                titleBox(QStringLiteral("txt_Title"), QStringLiteral("GroupTitle"), QStringLiteral("Group Title :"), {}),
                urduTitle(QStringLiteral("Title In Urdu :"))};
    // The title, not the code that stands first, is where New and Edit begin, since the code is
    // generated.
    v.titleControl = QStringLiteral("txt_Title");
    v.listSelect = QStringLiteral("SELECT GroupID, GroupCode, GroupTitle, Remarks, Discontinue FROM gen_GroupInfo");
    v.gridSelect = QStringLiteral("SELECT GroupID, GroupTitle, Remarks FROM gen_GroupInfo");
    v.gridOrder = QStringLiteral("GroupTitle, GroupID");
    v.grid = {{QStringLiteral("Group ID "), 0, 1, QStringLiteral("GroupID")},
              {QStringLiteral("Group Name "), 3650, 1, QStringLiteral("GroupTitle")},
              {QStringLiteral("Remarks "), 0, 1, QStringLiteral("Remarks")}};
    v.gridShowsEndAfterFill = true;
    // NumberAboveZero refuses 0 as well as an empty box, while the unit scale, checked with
    // TextNotBlank, may be 0.
    v.required = {RequiredCheck{Rule::NumberAboveZero, QStringLiteral("txt_Code"),
                                QStringLiteral(" Please Enter The Group Code "), SaveValidation},
                  titleRequired(v.titleControl, QStringLiteral(" Please Enter The Group Title "))};
    // An update may not take another group's code (a new group is given a fresh one).
    DuplicateRule codeTaken = titleUsedOnce(QStringLiteral("txt_Code"), QStringLiteral("Group Code Already Exists"));
    // onUpdate stays true. For example, with groups coded 1 and 2, changing the second group's
    // code to 1 is refused.
    codeTaken.onInsert = false;
    v.duplicates = {codeTaken, titleUsedOnce(v.titleControl, QStringLiteral("Group Name or Title Already Exists"))};
    // Categories of the group stop the delete through the references the
    // books list (a new database lists them), products through both.
    v.deleteGuards = {DeleteGuard::relationships(),
                      DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE GroupID = ?"),
                                          QStringLiteral("This Group is Used in Products Information..."))};
    v.noRecordCaption = QStringLiteral("Edit Validation");
    return v;
}

// The product categories editor. A category belongs to one group, and its code forms the second
// part of generated product codes, after the group's.
MasterDataVariant categories()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_CategoryInfo");
    v.caption = QStringLiteral(" Category Information          ");
    v.heading = QStringLiteral("Category Information");
    v.preconditions = {{QStringLiteral("gen_GroupInfo"),
                        QStringLiteral("No Product Group is Defined. Please First Make At least One Product Group.")}};
    v.table = QStringLiteral("gen_CategoryInfo");
    v.keyColumn = QStringLiteral("CategoryID");
    const MasterDataField group =
        parentBox(QStringLiteral("dbc_Group"), QStringLiteral("Group :"), QStringLiteral("gen_GroupInfo"),
                  QStringLiteral("GroupID"), QStringLiteral("GroupTitle"), QStringLiteral("gen_CategoryInfo.GroupID = ?"),
                  QStringLiteral("Please Select a Valid Group"), QStringLiteral("GroupID"), QStringLiteral("lbl_TerminalName"));
    v.fields = {group,
                generatedCode(QStringLiteral("txt_Code"), QStringLiteral("CategoryCode"), QStringLiteral("C.Code :"), 10,
                              QStringLiteral("Label5")),
                editableFlag(QStringLiteral("chk_Discontinoue")),
                titleBox(QStringLiteral("txt_Title"), QStringLiteral("CategoryTitle"), QStringLiteral("Category Title :"),
                         QStringLiteral("lbl_TerminalCode")),
                urduTitle(QStringLiteral("Title In Urdu :"))};
    v.titleControl = QStringLiteral("txt_Title");
    // Read from one table without a join, so a category whose group is missing can be walked here
    // too, not just seen in the grid. The group's title is needed only by the grid query.
    v.listSelect = QStringLiteral(
        "SELECT CategoryID, CategoryCode, CategoryTitle, Remarks, Discontinue, GroupID FROM gen_CategoryInfo");
    // A category whose group row is missing is still listed.
    v.gridSelect = QStringLiteral(
        "SELECT gen_CategoryInfo.CategoryID AS CategoryID, gen_CategoryInfo.CategoryTitle AS CategoryTitle,"
        " gen_CategoryInfo.GroupID AS GroupID, gen_GroupInfo.GroupTitle AS GroupTitle"
        " FROM gen_CategoryInfo LEFT JOIN gen_GroupInfo ON gen_GroupInfo.GroupID = gen_CategoryInfo.GroupID");
    v.gridOrder = QStringLiteral("gen_GroupInfo.GroupTitle, gen_CategoryInfo.CategoryTitle, gen_CategoryInfo.CategoryID");
    // The headings of the zero-width columns are left empty; only the category title has a width.
    v.grid = {{QString(), 0, 1, QStringLiteral("CategoryID")},
              {QStringLiteral("Category Title"), 3650, 1, QStringLiteral("CategoryTitle")},
              {QString(), 0, 1, QStringLiteral("GroupID")},
              {QString(), 0, 1, QStringLiteral("GroupTitle")}};
    v.gridShowsEndAfterFill = true;
    v.required = {titleRequired(v.titleControl, QStringLiteral(" Please Enter The Category Title ")), parentRequired(group),
                  RequiredCheck{Rule::TextNotBlank, QStringLiteral("txt_Code"),
                                QStringLiteral(" Please Enter The Valid CategoryCode No. "), SaveValidation}};
    // No scope, so a title used in one group is taken for all groups.
    v.duplicates = {titleUsedOnce(v.titleControl, QStringLiteral("Category Name or Title Already Exists"))};
    v.deleteGuards = {DeleteGuard::relationships(),
                      DeleteGuard::usedIn(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE CategoryID = ?"),
                                          QStringLiteral("This Category is Used in Products Information..."))};
    v.cancelReloadsLookups = true;
    return v;
}

// Every editor of this file, parents before the tables that refer to them. A new editor has to be
// added here, or byWindowName will not find it.
QList<MasterDataVariant> all()
{
    // Each call builds all nine declarations anew, so a caller may change its copy, for example to
    // attach hooks, without affecting anyone else's.
    return {regions(), areas(), sectors(), businessUnits(), stores(), unitCategories(), units(), groups(), categories()};
}

// Finds a declaration by its exact window name, letter case included, and returns a copy. The
// search goes through a freshly built list: "frm_StoreInfo" matches the fifth entry, after all
// nine have been made, so keep the result rather than asking repeatedly.
MasterDataVariant byWindowName(const QString &windowName)
{
    for (const MasterDataVariant &v : all())
        if (v.windowName == windowName) return v;
    // An unknown name gives a default variant, with no window name, table or fields, and no error.
    // The caller has to test for that before opening an editor with it.
    return {};
}

} // namespace MasterDataVariants
