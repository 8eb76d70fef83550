/*
 * Fills and empties the master tables for the editor tests, with the editor's window name deciding
 * which rows are written. A test clears the tables, adds the parent rows and passes their keys to
 * openEditor, which sets them as choices before loading. entry then gives a filled-in row to save,
 * and referTo with releaseReferences makes a record used and unused again. Rows added by referTo
 * carry fixed USED titles, and most of the clean-up finds them by those.
 */
#include "MasterDataBooks.h"

#include "masterdata/MasterDataVariants.h"
#include "platform/db/DbConnection.h"

namespace MasterDataBooks {

namespace {

// Returns the key the database gave the new row; the last argument names the column that key is
// read from.
qint64 add(DbConnection &db, const QString &sql, const QVariantList &params, const QString &key)
{
    return db.insertReturning(sql, params, key);
}

qint64 addRegion(DbConnection &db, const QString &title)
{
    return add(db, "INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES (?, 0, 0)", {title}, "RegionID");
}

qint64 addArea(DbConnection &db, const QString &title, qint64 region)
{
    return add(db, "INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES (?, ?, 0, 0)",
               {title, region}, "AreaID");
}

} // namespace

void clearMasterTables(DbConnection &db)
{
    // Tables that point at others come first: sales before stores, parties before sectors, sectors
    // before areas, areas before regions, products before units and categories. No step leaves a
    // row naming a parent already gone, so a new table belongs ahead of those it refers to.
    for (const char *table : {"data_SalesDetail", "data_SalesInfo", "gen_PartiesInfo", "gen_ProductsInfo",
                              "gen_SectorInfo", "gen_AreaInfo", "gen_RegionInfo", "gen_StoreInfo",
                              "gen_BusinessUnitsInfo", "gen_Units", "gen_UnitCategoriesInfo", "gen_CategoryInfo",
                              "gen_GroupInfo"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

// Returns an empty list for an editor that stands on no parent, which openEditor takes as no
// choices to set.
QVariantList addParents(DbConnection &db, const QString &windowName)
{
    if (windowName == "frm_AreaInfo") return {addRegion(db, "NORTH")};
    if (windowName == "frm_SectorInfo") {
        const qint64 region = addRegion(db, "NORTH");
        // The area is created inside the region just added, so the two choices fit together;
        // region comes first because the position is the box number.
        return {region, addArea(db, "CANTT", region)};
    }
    if (windowName == "frm_StoreInfo")
        return {add(db, "INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, Discontinue) VALUES ('CITY BRANCH', 0)", {},
                    "BusinessUnitID")};
    if (windowName == "frm_UnitsInformation")
        return {add(db, "INSERT INTO gen_UnitCategoriesInfo (UnitCategory, Discontinue) VALUES ('WEIGHT', 0)", {},
                    "UnitCategoryId")};
    if (windowName == "frm_CategoryInfo")
        return {add(db, "INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (1, 'TABLETS', 0)", {},
                    "GroupID")};
    return {};
}

// Each branch inserts one row whose foreign key is the given key. A window name not listed adds
// nothing and raises no error.
void referTo(DbConnection &db, const QString &windowName, qint64 key)
{
    if (windowName == "frm_RegionInfo") addArea(db, "USED AREA", key);
    else if (windowName == "frm_AreaInfo")
        db.exec("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES ('USED SECTOR', ?, 0)", {key});
    else if (windowName == "frm_SectorInfo")
        db.exec("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, SectorID, Discontinue) VALUES ('9', 'USED PARTY', ?, 0)",
                {key});
    else if (windowName == "frm_BusinessUnitInfo")
        db.exec("INSERT INTO gen_StoreInfo (StoreName, BusinessUnitID, Discontinue) VALUES ('USED STORE', ?, 0)", {key});
    else if (windowName == "frm_StoreInfo")
        db.exec("INSERT INTO data_SalesInfo (Type, SalesVNo, StoreID) VALUES ('SALES', 1, ?)", {key});
    else if (windowName == "frm_UnitCategories")
        db.exec("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale, Discontinue) VALUES ('USED UNIT', ?, 1, 0)", {key});
    else if (windowName == "frm_UnitsInformation")
        db.exec("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitID) VALUES ('U1', 'USED PRODUCT', ?)", {key});
    else if (windowName == "frm_GroupInfo")
        db.exec("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, GroupID) VALUES ('G1', 'USED PRODUCT', ?)", {key});
    else if (windowName == "frm_CategoryInfo")
        db.exec("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, CategoryID) VALUES ('C1', 'USED PRODUCT', ?)",
                {key});
}

// The final else serves units, groups and categories together, since referTo gives all three a
// product titled USED PRODUCT. For stores every sales row is deleted, not just the one added.
void releaseReferences(DbConnection &db, const QString &windowName)
{
    if (windowName == "frm_RegionInfo") db.exec("DELETE FROM gen_AreaInfo WHERE AreaTitle = 'USED AREA'");
    else if (windowName == "frm_AreaInfo") db.exec("DELETE FROM gen_SectorInfo WHERE SectorTitle = 'USED SECTOR'");
    else if (windowName == "frm_SectorInfo") db.exec("DELETE FROM gen_PartiesInfo WHERE PartyTitle = 'USED PARTY'");
    else if (windowName == "frm_BusinessUnitInfo") db.exec("DELETE FROM gen_StoreInfo WHERE StoreName = 'USED STORE'");
    else if (windowName == "frm_StoreInfo") db.exec("DELETE FROM data_SalesInfo");
    else if (windowName == "frm_UnitCategories") db.exec("DELETE FROM gen_Units WHERE UnitTitle = 'USED UNIT'");
    else db.exec("DELETE FROM gen_ProductsInfo WHERE ProductTitle = 'USED PRODUCT'");
}

MasterDataRecords openEditor(const QString &windowName, const QVariantList &parents)
{
    MasterDataRecords records(MasterDataVariants::byWindowName(windowName));
    // Choices are set before load, so that the records are read with their parents already known.
    // Position i in the list is parent box i.
    for (int i = 0; i < parents.size(); ++i) records.setChoice(i, parents.at(i));
    records.load();
    return records;
}

MasterDataEntry entry(const MasterDataRecords &records, const QString &title, const QString &remarks)
{
    MasterDataEntry e = records.clearedEntry();
    const MasterDataVariant &v = records.variant();
    // The title box has a different name in each editor, so it is taken from the variant. Type,
    // scale and code are filled only where the variant has such a field.
    e.set(v.titleControl, title);
    e.set(QStringLiteral("txt_Remarks"), remarks);
    if (v.field(QStringLiteral("Cbo_Type"))) e.set(QStringLiteral("Cbo_Type"), 0);
    if (v.field(QStringLiteral("txt_Scale"))) e.set(QStringLiteral("txt_Scale"), QStringLiteral("12"));
    // The proposed code is read from the records at the time of the call, so an entry made before
    // another save may carry a code that is taken by then.
    if (v.field(QStringLiteral("txt_Code"))) e.set(QStringLiteral("txt_Code"), QString::number(records.nextCode()));
    return e;
}

qint64 rowCount(DbConnection &db, const QString &table)
{
    // A table name can't be bound as a parameter and goes into the SQL as text, so it must be a
    // plain table name.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

} // namespace MasterDataBooks
