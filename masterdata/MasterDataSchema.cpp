#include "MasterDataSchema.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaSeed.h"

namespace {

// What a new database must hold because no window makes it: the regions the
// panel invoice takes its lists from, one ordinary region with an area and a
// sector for the walk-in cash party, the first business unit and store (the
// document screens refuse to open without them) and a unit category (its
// editor is opened by no command, and the units editor needs one).
void seedMasterData(DbConnection &db)
{
    // Region 1 is the ordinary geography (Type 0, "Hospital"); regions 2 to 5
    // are fixed by their keys: their Type 1 ("Panel") areas are the entries of
    // the panel invoice's four lists.
    const QString region = QStringLiteral("INSERT INTO gen_RegionInfo (RegionID, RegionTitle, Remarks, Type, Discontinue) "
                                          "VALUES (?, ?, NULL, ?, 0)");
    db.exec(region, {1, QStringLiteral("GENERAL"), 0});
    db.exec(region, {2, QStringLiteral("Desgination"), 1});
    db.exec(region, {3, QStringLiteral("Relation"), 1});
    db.exec(region, {4, QStringLiteral("Station"), 1});
    db.exec(region, {5, QStringLiteral("Retired / Serving Employee"), 1});
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_RegionInfo"), QStringLiteral("RegionID"));

    // Designations, relations and stations belong to the panel organisation
    // and are entered in the areas window; whether a panel employee is
    // retired or serving is the same everywhere.
    const QString area = QStringLiteral("INSERT INTO gen_AreaInfo (AreaID, AreaTitle, RegionID, Remarks, Type, Discontinue) "
                                        "VALUES (?, ?, ?, NULL, ?, 0)");
    db.exec(area, {1, QStringLiteral("GENERAL"), 1, 0});
    db.exec(area, {2, QStringLiteral("RETIRED"), 5, 1});
    db.exec(area, {3, QStringLiteral("SERVING"), 5, 1});
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_AreaInfo"), QStringLiteral("AreaID"));

    db.exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorID, SectorTitle, AreaID, Remarks, Discontinue) "
                           "VALUES (1, 'GENERAL', 1, NULL, 0)"));
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_SectorInfo"), QStringLiteral("SectorID"));

    // Business unit 1 is the settings' CashBusinessUnitID default.
    db.exec(QStringLiteral("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitID, BusinessUnitTitle, Remarks, Discontinue) "
                           "VALUES (1, 'MAIN BRANCH', NULL, 0)"));
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_BusinessUnitsInfo"), QStringLiteral("BusinessUnitID"));

    db.exec(QStringLiteral("INSERT INTO gen_StoreInfo (StoreID, StoreName, BusinessUnitID, Remarks, Discontinue) "
                           "VALUES (1, 'MAIN STORE', 1, NULL, 0)"));
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_StoreInfo"), QStringLiteral("StoreID"));

    db.exec(QStringLiteral("INSERT INTO gen_UnitCategoriesInfo (UnitCategoryId, UnitCategory, Remarks, Discontinue) "
                           "VALUES (1, 'GENERAL', NULL, 0)"));
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_UnitCategoriesInfo"), QStringLiteral("UnitCategoryId"));

    // A region, area, business unit, unit category or group that other rows
    // still name cannot be deleted; these are the references among the
    // master tables themselves (and the vouchers and settings that name a
    // business unit).
    using R = SchemaSeed::TableReference;
    SchemaSeed::addTableReferences(db, {
        R{"gen_RegionInfo", "RegionID", "gen_AreaInfo", "RegionID",
          "This Region is Used in Area Information..."},
        R{"gen_AreaInfo", "AreaID", "gen_SectorInfo", "AreaID",
          "This Area is Used in Sector Information..."},
        R{"gen_BusinessUnitsInfo", "BusinessUnitID", "gen_StoreInfo", "BusinessUnitID",
          "This Business Unit is Used in Stores Infromation..."},
        R{"gen_BusinessUnitsInfo", "BusinessUnitID", "Voucher", "BusinessUnitID",
          "This Business Unit is Used in Accounts Vouchers..."},
        R{"gen_BusinessUnitsInfo", "BusinessUnitID", "gen_AppConfig", "CashBusinessUnitID",
          "This Business Unit is the Cash Business Unit of the Application Settings..."},
        R{"gen_UnitCategoriesInfo", "UnitCategoryId", "gen_Units", "UnitCategoryId",
          "This Unit Category Title  is Used in Unit Information..."},
        R{"gen_GroupInfo", "GroupID", "gen_CategoryInfo", "GroupID",
          "This Group is Used in Category Information..."},
    });
}

} // namespace

// The classification tables: region > area > sector for parties, business
// units with their stores, unit categories with their units, and product
// groups with their categories. Titles are VARCHAR(50) and second titles
// (Urdu, or a plain remark) VARCHAR(100), the lengths the editors' boxes take,
// except the units editor whose boxes both take 50.
SchemaPart masterDataSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("masterdata");
    part.steps.append({1,
        {
            // Type 0 "Hospital" is the ordinary geography, Type 1 "Panel" the
            // look-up lists of the panel invoice.
            QStringLiteral(
                "CREATE TABLE gen_RegionInfo ("
                " RegionID {ID},"
                " RegionTitle VARCHAR(50),"
                " Remarks VARCHAR(100),"
                " Type SMALLINT DEFAULT 0,"
                " Discontinue INTEGER DEFAULT 0)"),
            QStringLiteral(
                "CREATE TABLE gen_AreaInfo ("
                " AreaID {ID},"
                " AreaTitle VARCHAR(50),"
                " RegionID INTEGER REFERENCES gen_RegionInfo (RegionID),"
                " Remarks VARCHAR(100),"
                " Type SMALLINT DEFAULT 0,"
                " Discontinue INTEGER DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_AreaInfo_Region ON gen_AreaInfo (RegionID)"),
            // A sector's region is its area's; the row holds none of its own.
            QStringLiteral(
                "CREATE TABLE gen_SectorInfo ("
                " SectorID {ID},"
                " SectorTitle VARCHAR(50),"
                " AreaID INTEGER REFERENCES gen_AreaInfo (AreaID),"
                " Remarks VARCHAR(100),"
                " Discontinue INTEGER DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_SectorInfo_Area ON gen_SectorInfo (AreaID)"),
            // Documents, vouchers, employees and the settings name a business
            // unit; the remark is plain text here, not an Urdu title.
            QStringLiteral(
                "CREATE TABLE gen_BusinessUnitsInfo ("
                " BusinessUnitID {ID},"
                " BusinessUnitTitle VARCHAR(50),"
                " Remarks VARCHAR(100),"
                " Discontinue INTEGER DEFAULT 0)"),
            QStringLiteral(
                "CREATE TABLE gen_StoreInfo ("
                " StoreID {ID},"
                " StoreName VARCHAR(50),"
                " BusinessUnitID INTEGER REFERENCES gen_BusinessUnitsInfo (BusinessUnitID),"
                " Remarks VARCHAR(100),"
                " Discontinue INTEGER DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_StoreInfo_BusinessUnit ON gen_StoreInfo (BusinessUnitID)"),
            QStringLiteral(
                "CREATE TABLE gen_UnitCategoriesInfo ("
                " UnitCategoryId {ID},"
                " UnitCategory VARCHAR(50),"
                " Remarks VARCHAR(50),"
                " Discontinue INTEGER DEFAULT 0)"),
            // Scale: loose units in one pack; stock is held in loose units.
            QStringLiteral(
                "CREATE TABLE gen_Units ("
                " UnitId {ID},"
                " UnitTitle VARCHAR(50),"
                " UnitCategoryId INTEGER REFERENCES gen_UnitCategoriesInfo (UnitCategoryId),"
                " Scale NUMERIC(19,4),"
                " Discontinue INTEGER DEFAULT 0,"
                " Remarks VARCHAR(50))"),
            QStringLiteral("CREATE INDEX ix_Units_Category ON gen_Units (UnitCategoryId)"),
            // GroupCode and CategoryCode are the first two parts of generated
            // product codes: whole numbers, kept distinct by the editors.
            QStringLiteral(
                "CREATE TABLE gen_GroupInfo ("
                " GroupID {ID},"
                " GroupCode INTEGER,"
                " GroupTitle VARCHAR(50),"
                " Remarks VARCHAR(100),"
                " Discontinue INTEGER DEFAULT 0)"),
            QStringLiteral(
                "CREATE TABLE gen_CategoryInfo ("
                " CategoryID {ID},"
                " CategoryCode INTEGER,"
                " CategoryTitle VARCHAR(50),"
                " GroupID INTEGER REFERENCES gen_GroupInfo (GroupID),"
                " Discontinue INTEGER DEFAULT 0,"
                " Remarks VARCHAR(100))"),
            QStringLiteral("CREATE INDEX ix_CategoryInfo_Group ON gen_CategoryInfo (GroupID)"),
        },
        seedMasterData});
    return part;
}
