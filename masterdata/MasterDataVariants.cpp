#include "MasterDataVariants.h"

namespace MasterDataVariants {

namespace {

using Rule = RequiredCheck::Rule;

const QString SaveValidation = QStringLiteral("Save Validation");
const QString RepetationDiscouraged = QStringLiteral("Repetation Discouraged");

EntryBox titleBox(const QString &control, const QString &column, const QString &label, const QString &labelName)
{
    return EntryBox{column, control, label, labelName, 50, false};
}

// The second title, typed in Urdu through the phonetic keyboard.
EntryBox urduTitle(const QString &label, int maxLength = 100)
{
    return EntryBox{QStringLiteral("Remarks"), QStringLiteral("txt_Remarks"), label, QStringLiteral("Label1"), maxLength,
                    true};
}

// A remark in plain text (business units, stores, unit categories).
EntryBox plainRemark(int maxLength = 100)
{
    return EntryBox{QStringLiteral("Remarks"), QStringLiteral("txt_Remarks"), QStringLiteral("Remarks :"),
                    QStringLiteral("Label1"), maxLength, false};
}

TypeList hospitalOrPanel()
{
    return TypeList{QStringLiteral("Type"), QStringLiteral("Cbo_Type"), QStringLiteral("Type :"), QStringLiteral("Label2"),
                    {QStringLiteral("Hospital"), QStringLiteral("Panel")}};
}

// The flag is kept but neither shown nor changed: a new row is active and
// an update writes the stored flag back.
DiscontinueBox hiddenFlag(const QString &control)
{
    DiscontinueBox d;
    d.control = control;
    return d;
}

DiscontinueBox editableFlag(const QString &control)
{
    DiscontinueBox d;
    d.control = control;
    d.visible = true;
    d.editable = true;
    return d;
}

RequiredCheck titleRequired(const QString &text, const QString &caption = SaveValidation)
{
    return RequiredCheck{Rule::TextNotBlank, EntrySlot::Title, text, caption};
}

RequiredCheck parentRequired(EntrySlot box, const QString &text)
{
    return RequiredCheck{Rule::ParentChosen, box, text, RepetationDiscouraged};
}

// A selection box over the active rows of a parent table, by title.
ParentBox activeRowsOf(const QString &control, const QString &label, const QString &labelName, const QString &table,
                       const QString &key, const QString &title, const QString &notChosenText)
{
    ParentBox p;
    p.control = control;
    p.label = label;
    p.labelName = labelName;
    p.lookupSelect = QStringLiteral("SELECT %1, %2 FROM %3 WHERE Discontinue = 0").arg(key, title, table);
    p.lookupOrder = title + QStringLiteral(", ") + key;
    p.notChosenText = notChosenText;
    p.notChosenCaption = RepetationDiscouraged;
    return p;
}

ParentBox activeRegions()
{
    return activeRowsOf(QStringLiteral("dbc_Region"), QStringLiteral("Region Title :"), {},
                        QStringLiteral("gen_RegionInfo"), QStringLiteral("RegionID"), QStringLiteral("RegionTitle"),
                        QStringLiteral("Please Select a Valid Region"));
}

const QString NoRegion = QStringLiteral("No Region is Defined. Please First Make At least One Region.");

} // namespace

MasterDataVariant regions()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_RegionInfo");
    v.caption = QStringLiteral("Regions Information");
    v.heading = QStringLiteral("Region Information");
    v.clientWidthTwips = 9030;
    v.clientHeightTwips = 4470;
    v.table = QStringLiteral("gen_RegionInfo");
    v.keyColumn = QStringLiteral("RegionID");
    v.title = titleBox(QStringLiteral("txt_Name"), QStringLiteral("RegionTitle"), QStringLiteral("Region Title :"),
                       QStringLiteral("lbl_ComponentName"));
    v.type = hospitalOrPanel();
    v.remarks = urduTitle(QStringLiteral("Title In Urdu :"));
    v.discontinue = hiddenFlag(QStringLiteral("chk_discontinue"));
    v.order = {EntrySlot::Title, EntrySlot::Type, EntrySlot::Remarks, EntrySlot::Discontinue};
    // A region's titles keep what was typed between their ends.
    v.removeLineBreaks = false;
    v.listSelect = QStringLiteral("SELECT RegionID, RegionTitle, Remarks, Discontinue, Type FROM gen_RegionInfo");
    // In key order, so that the last grid row is the newest region.
    v.gridOrder = QStringLiteral("RegionID");
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Title"), 3600, 1, QStringLiteral("RegionTitle")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    v.selectLastRowOnLoad = true;
    v.required = {titleRequired(QStringLiteral(" Please Enter The Region Title "))};
    v.duplicate.text = QStringLiteral("Region Title Already Exists");
    v.relationships = RelationshipGuard::BeforeUsage;
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_AreaInfo WHERE RegionID = ?"),
                QStringLiteral("This Region is Used in Area Information...")}};
    v.enterTargets = {{EntrySlot::Title, EntrySlot::Remarks}};
    return v;
}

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
    ParentBox region = activeRegions();
    region.storedColumn = QStringLiteral("RegionID");
    region.listCondition = QStringLiteral("gen_AreaInfo.RegionID = ?");
    v.parents = {region};
    v.title = titleBox(QStringLiteral("txt_Title"), QStringLiteral("AreaTitle"), QStringLiteral("Area Title :"), {});
    v.type = hospitalOrPanel();
    v.remarks = urduTitle(QStringLiteral("Title in Urdu :"));
    v.discontinue = hiddenFlag(QStringLiteral("chk_Discontinoue"));
    v.order = {EntrySlot::Parent0, EntrySlot::Title, EntrySlot::Type, EntrySlot::Remarks, EntrySlot::Discontinue};
    v.listSelect = QStringLiteral(
        "SELECT gen_AreaInfo.AreaID AS AreaID, gen_AreaInfo.AreaTitle AS AreaTitle, gen_AreaInfo.Remarks AS Remarks,"
        " gen_AreaInfo.Discontinue AS Discontinue, gen_AreaInfo.Type AS Type, gen_AreaInfo.RegionID AS RegionID,"
        " gen_RegionInfo.RegionTitle AS RegionTitle"
        " FROM gen_AreaInfo INNER JOIN gen_RegionInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID");
    v.listCondition = QStringLiteral("0=0");
    // An area whose region row is missing is still listed.
    v.gridSelect = QStringLiteral(
        "SELECT gen_AreaInfo.RegionID AS RegionID, gen_RegionInfo.RegionTitle AS RegionTitle,"
        " gen_AreaInfo.AreaID AS AreaID, gen_AreaInfo.AreaTitle AS AreaTitle, gen_AreaInfo.Remarks AS Remarks"
        " FROM gen_AreaInfo LEFT JOIN gen_RegionInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID");
    v.gridOrder = QStringLiteral("gen_RegionInfo.RegionTitle, gen_AreaInfo.AreaTitle, gen_AreaInfo.AreaID");
    v.grid = {{QStringLiteral("Area ID "), 0, 1, QStringLiteral("AreaID")},
              {QStringLiteral("Area Name "), 3600, 1, QStringLiteral("AreaTitle")},
              {QStringLiteral("Region ID "), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Name "), 0, 1, QStringLiteral("RegionTitle")},
              {QStringLiteral("Remarks "), 0, 1, QStringLiteral("Remarks")}};
    v.required = {parentRequired(EntrySlot::Parent0, region.notChosenText),
                  titleRequired(QStringLiteral(" Please Enter The Area Title "))};
    // Panel areas (designations, stations ...) may repeat a title; an
    // ordinary area's title is used once, whatever the region.
    v.duplicate.scope = QStringLiteral("Type = 0");
    v.duplicate.text = QStringLiteral("Area Name or Title Already Exists");
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_SectorInfo WHERE AreaID = ?"),
                QStringLiteral("This Area is Used in Sector Information...")}};
    v.enterTargets = {{EntrySlot::Title, EntrySlot::Remarks}, {EntrySlot::Parent0, EntrySlot::Title}};
    return v;
}

MasterDataVariant sectors()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_SectorInfo");
    v.caption = QStringLiteral("Sectors Information");
    v.heading = QStringLiteral("Sectors Information");
    v.preconditions = {{QStringLiteral("gen_RegionInfo"), NoRegion},
                       {QStringLiteral("gen_AreaInfo"),
                        QStringLiteral("No Area is Defined. Please First Make At least One Area.")}};
    v.table = QStringLiteral("gen_SectorInfo");
    v.keyColumn = QStringLiteral("SectorID");
    // The region box narrows the areas offered; the sector keeps only its area.
    ParentBox region = activeRegions();
    region.listCondition =
        QStringLiteral("gen_SectorInfo.AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)");
    ParentBox area = activeRowsOf(QStringLiteral("dbc_Area"), QStringLiteral("Area Title :"), {},
                                  QStringLiteral("gen_AreaInfo"), QStringLiteral("AreaID"), QStringLiteral("AreaTitle"),
                                  QStringLiteral("Please Select a Valid Area"));
    area.lookupByPrevious = QStringLiteral("RegionID = ?");
    area.storedColumn = QStringLiteral("AreaID");
    area.listCondition = QStringLiteral("gen_SectorInfo.AreaID = ?");
    area.reloadsWithoutChoice = true;
    v.parents = {region, area};
    v.title = titleBox(QStringLiteral("txt_Title"), QStringLiteral("SectorTitle"), QStringLiteral("Sector Title :"), {});
    v.remarks = urduTitle(QStringLiteral("Title In Urdu :"));
    v.discontinue = hiddenFlag(QStringLiteral("chk_Discontinoue"));
    v.order = {EntrySlot::Parent0, EntrySlot::Parent1, EntrySlot::Title, EntrySlot::Remarks, EntrySlot::Discontinue};
    // Discontinued sectors are not listed here, but their titles stay taken.
    v.listSelect = QStringLiteral(
        "SELECT gen_SectorInfo.SectorID AS SectorID, gen_SectorInfo.SectorTitle AS SectorTitle,"
        " gen_SectorInfo.AreaID AS AreaID, gen_AreaInfo.AreaTitle AS AreaTitle, gen_AreaInfo.RegionID AS RegionID,"
        " gen_RegionInfo.RegionTitle AS RegionTitle, gen_SectorInfo.Remarks AS Remarks,"
        " gen_SectorInfo.Discontinue AS Discontinue"
        " FROM gen_SectorInfo INNER JOIN gen_AreaInfo ON gen_AreaInfo.AreaID = gen_SectorInfo.AreaID"
        " INNER JOIN gen_RegionInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID");
    v.listCondition = QStringLiteral("(gen_SectorInfo.Discontinue = 0)");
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
    v.required = {titleRequired(QStringLiteral(" Please Enter The Sector Title ")),
                  parentRequired(EntrySlot::Parent0, region.notChosenText),
                  parentRequired(EntrySlot::Parent1, area.notChosenText)};
    v.duplicate.text = QStringLiteral("Sector Name or Title Already Exists");
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE SectorID = ?"),
                QStringLiteral("This Sector is Used in Parties Information...")}};
    v.enterTargets = {{EntrySlot::Parent0, EntrySlot::Parent1},
                      {EntrySlot::Parent1, EntrySlot::Title},
                      {EntrySlot::Title, EntrySlot::Remarks}};
    return v;
}

MasterDataVariant businessUnits()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_BusinessUnitInfo");
    v.caption = QStringLiteral("Business Unit Information");
    v.heading = QStringLiteral("Business Unit Information");
    v.table = QStringLiteral("gen_BusinessUnitsInfo");
    v.keyColumn = QStringLiteral("BusinessUnitID");
    v.title = titleBox(QStringLiteral("txt_Name"), QStringLiteral("BusinessUnitTitle"), QStringLiteral("B.U Name :"),
                       QStringLiteral("lbl_ComponentName"));
    v.remarks = plainRemark();
    v.discontinue = editableFlag(QStringLiteral("chk_discontinue"));
    v.order = {EntrySlot::Title, EntrySlot::Remarks, EntrySlot::Discontinue};
    v.listSelect =
        QStringLiteral("SELECT BusinessUnitID, BusinessUnitTitle, Remarks, Discontinue FROM gen_BusinessUnitsInfo");
    v.gridOrder = QStringLiteral("BusinessUnitTitle, BusinessUnitID");
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("BusinessUnitID")},
              {QStringLiteral("Business Unit"), 3600, 1, QStringLiteral("BusinessUnitTitle")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    v.gridFollowsRowChange = false;
    v.required = {titleRequired(QStringLiteral(" Please Enter The Business Unit Title "), QString())};
    v.duplicate.text = QStringLiteral("Business Unit Title Already Exists");
    v.duplicate.caption = QString();
    // The stores first, with this window's own words; then whatever else
    // the books list as naming a business unit (vouchers, documents,
    // employees, the cash business unit of the settings).
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_StoreInfo WHERE BusinessUnitID = ?"),
                QStringLiteral("This Business Unit is Used in Stores Infromation...")}};
    v.relationships = RelationshipGuard::AfterUsage;
    v.noRecordCaption = QString();
    v.closeRefusalCaption = QString();
    v.enterTargets = {{EntrySlot::Remarks, EntrySlot::NewButton}};
    return v;
}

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
    ParentBox unit = activeRowsOf(QStringLiteral("dbc_BusinessUnit"), QStringLiteral("Business Unit :"),
                                  QStringLiteral("lbl_TerminalName"), QStringLiteral("gen_BusinessUnitsInfo"),
                                  QStringLiteral("BusinessUnitID"), QStringLiteral("BusinessUnitTitle"),
                                  QStringLiteral("Please Select The Business Unit"));
    unit.storedColumn = QStringLiteral("BusinessUnitID");
    unit.listCondition = QStringLiteral("gen_StoreInfo.BusinessUnitID = ?");
    v.parents = {unit};
    v.title = titleBox(QStringLiteral("txt_Title"), QStringLiteral("StoreName"), QStringLiteral("Store Title :"),
                       QStringLiteral("lbl_TerminalCode"));
    v.remarks = plainRemark();
    v.discontinue = hiddenFlag(QStringLiteral("chk_Discontinoue"));
    v.order = {EntrySlot::Parent0, EntrySlot::Title, EntrySlot::Remarks, EntrySlot::Discontinue};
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
    v.grid = {{QStringLiteral("SID "), 0, 1, QStringLiteral("StoreID")},
              {QStringLiteral("Store Name "), 1500, 1, QStringLiteral("StoreName")},
              {QStringLiteral("BUID "), 0, 1, QStringLiteral("BusinessUnitID")},
              {QStringLiteral("Business Unit"), 2300, 1, QStringLiteral("BusinessUnitTitle")},
              {QStringLiteral("Remarks "), 0, 1, QStringLiteral("Remarks")}};
    v.required = {parentRequired(EntrySlot::Parent0, unit.notChosenText),
                  titleRequired(QStringLiteral(" Please Enter The Store Title "))};
    v.duplicate.text = QStringLiteral("Store Name or Title Already Exists");
    v.usage = {{QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE StoreID = ?"),
                QStringLiteral("This Store is Used in System Vouchers...")}};
    v.enterTargets = {{EntrySlot::Parent0, EntrySlot::Title},
                      {EntrySlot::Title, EntrySlot::Remarks},
                      {EntrySlot::Remarks, EntrySlot::NewButton}};
    return v;
}

MasterDataVariant unitCategories()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_UnitCategories");
    v.caption = QStringLiteral(" Unit Categories Information");
    v.heading = QStringLiteral("Unit Categories Information");
    v.table = QStringLiteral("gen_UnitCategoriesInfo");
    v.keyColumn = QStringLiteral("UnitCategoryId");
    v.title = titleBox(QStringLiteral("txt_Name"), QStringLiteral("UnitCategory"), QStringLiteral("M.Unit Title :"),
                       QStringLiteral("lbl_ComponentName"));
    v.remarks = plainRemark(50);
    // Nothing else can retire a unit category, so its flag is set here as
    // a unit's is in the units window.
    v.discontinue = editableFlag(QStringLiteral("chk_discontinue"));
    v.order = {EntrySlot::Title, EntrySlot::Remarks, EntrySlot::Discontinue};
    v.listSelect =
        QStringLiteral("SELECT UnitCategoryId, UnitCategory, Remarks, Discontinue FROM gen_UnitCategoriesInfo");
    v.gridOrder = QStringLiteral("UnitCategoryId");
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("UnitCategoryId")},
              {QStringLiteral("Unit Category Title"), 3700, 1, QStringLiteral("UnitCategory")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    v.gridFollowsRowChange = false;
    v.required = {titleRequired(QStringLiteral(" Please Enter The Unit Category Title "))};
    v.duplicate.text = QStringLiteral("Unit Category Title Already Exists");
    v.relationships = RelationshipGuard::BeforeUsage;
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_Units WHERE UnitCategoryId = ?"),
                QStringLiteral("This Unit Category Title  is Used in Unit Information...")}};
    v.deleteNeedsTitle = true;
    v.enterTargets = {{EntrySlot::Remarks, EntrySlot::NewButton}};
    v.cancelReloadsLookups = true;
    return v;
}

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
    ParentBox category = activeRowsOf(QStringLiteral("dbc_Group"), QStringLiteral("Base Unit :"),
                                      QStringLiteral("lbl_TerminalName"), QStringLiteral("gen_UnitCategoriesInfo"),
                                      QStringLiteral("UnitCategoryId"), QStringLiteral("UnitCategory"),
                                      QStringLiteral("Please Select a Valid Unit Category"));
    category.storedColumn = QStringLiteral("UnitCategoryId");
    category.listCondition = QStringLiteral("gen_Units.UnitCategoryId = ?");
    v.parents = {category};
    v.title = titleBox(QStringLiteral("txt_Title"), QStringLiteral("UnitTitle"), QStringLiteral("Unit Title :"),
                       QStringLiteral("lbl_TerminalCode"));
    v.remarks = urduTitle(QStringLiteral("Title In Urdu :"), 50);
    v.scale = EntryBox{QStringLiteral("Scale"), QStringLiteral("txt_Scale"), QStringLiteral("Scale Size :"),
                       QStringLiteral("Label5"), 5, false};
    v.discontinue = editableFlag(QStringLiteral("chk_Discontinoue"));
    v.order = {EntrySlot::Parent0, EntrySlot::Title, EntrySlot::Remarks, EntrySlot::Scale, EntrySlot::Discontinue};
    v.listSelect = QStringLiteral(
        "SELECT gen_Units.UnitId AS UnitId, gen_Units.UnitTitle AS UnitTitle, gen_Units.Scale AS Scale,"
        " gen_Units.Remarks AS Remarks, gen_Units.Discontinue AS Discontinue, gen_Units.UnitCategoryId AS UnitCategoryId,"
        " gen_UnitCategoriesInfo.UnitCategory AS UnitCategory"
        " FROM gen_Units INNER JOIN gen_UnitCategoriesInfo"
        " ON gen_UnitCategoriesInfo.UnitCategoryId = gen_Units.UnitCategoryId");
    v.gridSelect = QStringLiteral(
        "SELECT gen_Units.UnitId AS UnitId, gen_Units.UnitTitle AS UnitTitle, gen_Units.UnitCategoryId AS UnitCategoryId,"
        " gen_UnitCategoriesInfo.UnitCategory AS UnitCategory"
        " FROM gen_Units LEFT JOIN gen_UnitCategoriesInfo"
        " ON gen_UnitCategoriesInfo.UnitCategoryId = gen_Units.UnitCategoryId");
    v.gridOrder = QStringLiteral("gen_UnitCategoriesInfo.UnitCategory, gen_Units.UnitTitle, gen_Units.UnitId");
    v.grid = {{QStringLiteral("Unit ID "), 0, 1, QStringLiteral("UnitId")},
              {QStringLiteral("Unit Title "), 2000, 1, QStringLiteral("UnitTitle")},
              {QStringLiteral("UCID "), 0, 1, QStringLiteral("UnitCategoryId")},
              {QStringLiteral("Unit Category "), 1650, 1, QStringLiteral("UnitCategory")}};
    v.selectLastRowAfterUpdate = true;
    // A scale of 0 is accepted: the windows that divide by it cope with it.
    v.required = {titleRequired(QStringLiteral(" Please Enter The Unit Title ")),
                  parentRequired(EntrySlot::Parent0, category.notChosenText),
                  RequiredCheck{Rule::TextNotBlank, EntrySlot::Scale, QStringLiteral(" Please Enter The Valid Scale No. "),
                                SaveValidation}};
    v.duplicate.text = QStringLiteral("Unit Title Already Exists");
    v.relationships = RelationshipGuard::BeforeUsage;
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE UnitID = ?"),
                QStringLiteral("This Unit is Used in Products Information...")}};
    v.cancelReloadsLookups = true;
    return v;
}

MasterDataVariant groups()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_GroupInfo");
    v.caption = QStringLiteral(" Groups Informations");
    v.heading = QStringLiteral("Groups Informations");
    v.table = QStringLiteral("gen_GroupInfo");
    v.keyColumn = QStringLiteral("GroupID");
    v.code = EntryBox{QStringLiteral("GroupCode"), QStringLiteral("txt_Code"), QStringLiteral("G.Code :"), {}, 10, false};
    v.discontinue = editableFlag(QStringLiteral("chk_Discontinoue"));
    v.title = titleBox(QStringLiteral("txt_Title"), QStringLiteral("GroupTitle"), QStringLiteral("Group Title :"), {});
    v.remarks = urduTitle(QStringLiteral("Title In Urdu :"));
    v.order = {EntrySlot::Code, EntrySlot::Discontinue, EntrySlot::Title, EntrySlot::Remarks};
    v.listSelect = QStringLiteral("SELECT GroupID, GroupCode, GroupTitle, Remarks, Discontinue FROM gen_GroupInfo");
    v.gridSelect = QStringLiteral("SELECT GroupID, GroupTitle, Remarks FROM gen_GroupInfo");
    v.gridOrder = QStringLiteral("GroupTitle, GroupID");
    v.grid = {{QStringLiteral("Group ID "), 0, 1, QStringLiteral("GroupID")},
              {QStringLiteral("Group Name "), 3650, 1, QStringLiteral("GroupTitle")},
              {QStringLiteral("Remarks "), 0, 1, QStringLiteral("Remarks")}};
    v.gridShowsEndAfterFill = true;
    v.required = {RequiredCheck{Rule::NumberAboveZero, EntrySlot::Code, QStringLiteral(" Please Enter The Group Code "),
                                SaveValidation},
                  titleRequired(QStringLiteral(" Please Enter The Group Title "))};
    v.duplicate.text = QStringLiteral("Group Name or Title Already Exists");
    v.codeTakenText = QStringLiteral("Group Code Already Exists");
    // Categories of the group stop the delete through the references the
    // books list (a new database lists them), products through both.
    v.relationships = RelationshipGuard::BeforeUsage;
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE GroupID = ?"),
                QStringLiteral("This Group is Used in Products Information...")}};
    v.noRecordCaption = QStringLiteral("Edit Validation");
    return v;
}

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
    ParentBox group = activeRowsOf(QStringLiteral("dbc_Group"), QStringLiteral("Group :"),
                                   QStringLiteral("lbl_TerminalName"), QStringLiteral("gen_GroupInfo"),
                                   QStringLiteral("GroupID"), QStringLiteral("GroupTitle"),
                                   QStringLiteral("Please Select a Valid Group"));
    group.storedColumn = QStringLiteral("GroupID");
    group.listCondition = QStringLiteral("gen_CategoryInfo.GroupID = ?");
    v.parents = {group};
    v.code = EntryBox{QStringLiteral("CategoryCode"), QStringLiteral("txt_Code"), QStringLiteral("C.Code :"),
                      QStringLiteral("Label5"), 10, false};
    v.discontinue = editableFlag(QStringLiteral("chk_Discontinoue"));
    v.title = titleBox(QStringLiteral("txt_Title"), QStringLiteral("CategoryTitle"), QStringLiteral("Category Title :"),
                       QStringLiteral("lbl_TerminalCode"));
    v.remarks = urduTitle(QStringLiteral("Title In Urdu :"));
    v.order = {EntrySlot::Parent0, EntrySlot::Code, EntrySlot::Discontinue, EntrySlot::Title, EntrySlot::Remarks};
    v.listSelect = QStringLiteral(
        "SELECT CategoryID, CategoryCode, CategoryTitle, Remarks, Discontinue, GroupID FROM gen_CategoryInfo");
    // A category whose group row is missing is still listed.
    v.gridSelect = QStringLiteral(
        "SELECT gen_CategoryInfo.CategoryID AS CategoryID, gen_CategoryInfo.CategoryTitle AS CategoryTitle,"
        " gen_CategoryInfo.GroupID AS GroupID, gen_GroupInfo.GroupTitle AS GroupTitle"
        " FROM gen_CategoryInfo LEFT JOIN gen_GroupInfo ON gen_GroupInfo.GroupID = gen_CategoryInfo.GroupID");
    v.gridOrder = QStringLiteral("gen_GroupInfo.GroupTitle, gen_CategoryInfo.CategoryTitle, gen_CategoryInfo.CategoryID");
    v.grid = {{QString(), 0, 1, QStringLiteral("CategoryID")},
              {QStringLiteral("Category Title"), 3650, 1, QStringLiteral("CategoryTitle")},
              {QString(), 0, 1, QStringLiteral("GroupID")},
              {QString(), 0, 1, QStringLiteral("GroupTitle")}};
    v.selectLastRowAfterUpdate = true;
    v.gridShowsEndAfterFill = true;
    v.required = {titleRequired(QStringLiteral(" Please Enter The Category Title ")),
                  parentRequired(EntrySlot::Parent0, group.notChosenText),
                  RequiredCheck{Rule::TextNotBlank, EntrySlot::Code,
                                QStringLiteral(" Please Enter The Valid CategoryCode No. "), SaveValidation}};
    v.duplicate.text = QStringLiteral("Category Name or Title Already Exists");
    v.relationships = RelationshipGuard::BeforeUsage;
    v.usage = {{QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE CategoryID = ?"),
                QStringLiteral("This Category is Used in Products Information...")}};
    v.cancelReloadsLookups = true;
    return v;
}

QList<MasterDataVariant> all()
{
    return {regions(), areas(), sectors(), businessUnits(), stores(), unitCategories(), units(), groups(), categories()};
}

MasterDataVariant byWindowName(const QString &windowName)
{
    for (const MasterDataVariant &v : all())
        if (v.windowName == windowName) return v;
    return {};
}

} // namespace MasterDataVariants
