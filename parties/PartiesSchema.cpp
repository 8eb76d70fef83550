#include "PartiesSchema.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaSeed.h"

namespace {

// What no window creates: the two fixed party types with their control
// accounts, the walk-in cash party that every counter sale is preset to
// (the settings' CashPartyID default, 1) and a staff group for the first
// employees. The accounts themselves belong to the chart of accounts:
// 120000 CUSTOMERS under 100000, 210000 SUPPLIERS under 200000, and the
// cash party's detail account 120001 under 120000.
void seedParties(DbConnection &db)
{
    const QString type = QStringLiteral(
        "INSERT INTO gen_PartyTypesInfo (PartyTypeID, PartyTypeTitle, Remarks, Discontinue, AssociatedAccouunt, ParentAccount) "
        "VALUES (?, ?, NULL, 0, ?, ?)");
    db.exec(type, {1, QStringLiteral("CUSTOMERS"), 120000, 100000});
    db.exec(type, {2, QStringLiteral("SUPPLIERS"), 210000, 200000});
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_PartyTypesInfo"), QStringLiteral("PartyTypeID"));

    // The cash party sits in the ordinary region's area and sector and is
    // offered on the sale screens only.
    db.exec(QStringLiteral(
        "INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, "
        "Discontinue, AccountNo, ShowIn) VALUES (1, '120001', 'NET CASH SALE', 1, 1, 1, 0, 120001, 2)"));
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_PartiesInfo"), QStringLiteral("PartyID"));

    db.exec(QStringLiteral("INSERT INTO gen_StaffGroups (StaffGroupID, StaffGroupTitle, Discontinue) VALUES (1, 'GENERAL', 0)"));
    SchemaSeed::resyncIdentity(db, QStringLiteral("gen_StaffGroups"), QStringLiteral("StaffGroupID"));

    using R = SchemaSeed::TableReference;
    SchemaSeed::addTableReferences(db, {
        R{"gen_AreaInfo", "AreaID", "gen_PartiesInfo", "AreaID",
          "This Area is Used in Parties Information..."},
        R{"gen_SectorInfo", "SectorID", "gen_PartiesInfo", "SectorID",
          "This Sector is Used in Parties Information..."},
        R{"gen_PartyTypesInfo", "PartyTypeID", "gen_PartiesInfo", "PartyTypeID",
          "This Party Type is Used in Parties Information..."},
        R{"gen_PartiesInfo", "PartyID", "gen_AppConfig", "CashPartyID",
          "This Party is the Cash Party of the Application Settings..."},
        R{"gen_BusinessUnitsInfo", "BusinessUnitID", "Employees", "BusinessUnitID",
          "This Business Unit is Used in Employees Information..."},
        R{"gen_StaffGroups", "StaffGroupID", "Employees", "StaffGroupID",
          "This Staff Group is Used in Employees Information..."},
    });
}

} // namespace

// Customers and suppliers, their types, and the staff. Each party has its own
// detail ledger account (AccountNo, with PartyCode the same number as text)
// under the control account of its type (AssociatedAccouunt). Account numbers
// carry no foreign key: an employee without an account holds 0, and a party
// may be linked to an account that existed before it.
SchemaPart partiesSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("parties");
    part.steps.append({1,
        {
            // Types 1 (customers) and 2 (suppliers) are fixed. ParentAccount is
            // the top-level account above the type's control account.
            QStringLiteral(
                "CREATE TABLE gen_PartyTypesInfo ("
                " PartyTypeID {ID},"
                " PartyTypeTitle VARCHAR(50),"
                " Remarks VARCHAR(100),"
                " Discontinue INTEGER DEFAULT 0,"
                " AssociatedAccouunt INTEGER,"
                " ParentAccount INTEGER)"),
            // Address holds the party's second name in Urdu, not a postal
            // address. ShowIn: 0 both, 1 purchase screens, 2 sale screens.
            // A party's area is not guarded when the area is deleted, so it
            // carries no foreign key; sector and type are.
            QStringLiteral(
                "CREATE TABLE gen_PartiesInfo ("
                " PartyID {ID},"
                " PartyCode VARCHAR(8),"
                " PartyTitle VARCHAR(100),"
                " AreaID INTEGER,"
                " SectorID INTEGER REFERENCES gen_SectorInfo (SectorID),"
                " PartyTypeID INTEGER REFERENCES gen_PartyTypesInfo (PartyTypeID),"
                " BusinessType VARCHAR(100),"
                " HireDate DATE,"
                " Address VARCHAR(150),"
                " City VARCHAR(50),"
                " Country VARCHAR(50),"
                " NICNO VARCHAR(20),"
                " MobilePhone VARCHAR(20),"
                " Email VARCHAR(30),"
                " HomePhone VARCHAR(20),"
                " Discontinue INTEGER DEFAULT 0,"
                " Remarks VARCHAR(100),"
                " AccountNo INTEGER,"
                " ShowIn INTEGER DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_PartiesInfo_Code ON gen_PartiesInfo (PartyCode)"),
            QStringLiteral("CREATE INDEX ix_PartiesInfo_Account ON gen_PartiesInfo (AccountNo)"),
            QStringLiteral("CREATE INDEX ix_PartiesInfo_TitleFolded ON gen_PartiesInfo (lower(PartyTitle))"),
            QStringLiteral("CREATE INDEX ix_PartiesInfo_Sector ON gen_PartiesInfo (SectorID)"),
            QStringLiteral("CREATE INDEX ix_PartiesInfo_Area ON gen_PartiesInfo (AreaID)"),
            QStringLiteral("CREATE INDEX ix_PartiesInfo_Type ON gen_PartiesInfo (PartyTypeID)"),
            // The party lists of every window: a party with the titles of its
            // area, sector and the area's region. A party whose area or sector
            // is missing is still listed.
            QStringLiteral(
                "CREATE VIEW vw_PartiesInfo AS SELECT"
                " p.PartyID, p.PartyCode, p.PartyTitle, p.AreaID, p.SectorID, p.PartyTypeID, p.BusinessType,"
                " p.HireDate, p.Address, p.City, p.Country, p.NICNO, p.MobilePhone, p.Email, p.HomePhone,"
                " p.Discontinue, p.Remarks, p.AccountNo, p.ShowIn,"
                " a.AreaTitle, s.SectorTitle, a.RegionID, r.RegionTitle"
                " FROM gen_PartiesInfo p"
                " LEFT JOIN gen_AreaInfo a ON a.AreaID = p.AreaID"
                " LEFT JOIN gen_SectorInfo s ON s.SectorID = p.SectorID"
                " LEFT JOIN gen_RegionInfo r ON r.RegionID = a.RegionID"),
            // No window writes the staff groups.
            QStringLiteral(
                "CREATE TABLE gen_StaffGroups ("
                " StaffGroupID {ID},"
                " StaffGroupTitle VARCHAR(100),"
                " Discontinue INTEGER DEFAULT 0)"),
            // EmployeeCode is the user code of the log-in and what documents
            // keep as the user who entered or changed them. AccountNo is 0 for
            // an employee without a ledger account.
            QStringLiteral(
                "CREATE TABLE Employees ("
                " EmployeeID {ID},"
                " EmployeeCode INTEGER,"
                " EmployeeName VARCHAR(50),"
                " StaffGroupID INTEGER REFERENCES gen_StaffGroups (StaffGroupID),"
                " NICNO VARCHAR(20),"
                " HireDate TIMESTAMP,"
                " Address VARCHAR(200),"
                " City VARCHAR(50),"
                " Country VARCHAR(50),"
                " HomePhone VARCHAR(20),"
                " MobilePhone VARCHAR(20),"
                " Email VARCHAR(30),"
                " Remarks VARCHAR(200),"
                " Discontinue INTEGER DEFAULT 0,"
                " Salesman INTEGER DEFAULT 0,"
                " BusinessUnitID INTEGER,"
                " AccountNo INTEGER DEFAULT 0,"
                " SalariedEmployee INTEGER DEFAULT 0,"
                " MonthlySalary NUMERIC(19,4) DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_Employees_Code ON Employees (EmployeeCode)"),
        },
        seedParties});
    part.steps.append({2,
        {
            // The parties' opening amounts for bill tracking: one row per
            // party ledger account, for the whole database (no session).
            QStringLiteral(
                "CREATE TABLE SessionBalancesPaid ("
                " ID {ID},"
                " AccountNo INTEGER NOT NULL,"
                " OpeningBal1st NUMERIC(19,4),"
                " OpeningBal NUMERIC(19,4))"),
            QStringLiteral("CREATE INDEX ix_SessionBalancesPaid_Account ON SessionBalancesPaid (AccountNo)"),
            // The party editor offers the business types already used.
            QStringLiteral("CREATE INDEX ix_PartiesInfo_Business ON gen_PartiesInfo (BusinessType)"),
            // The editor's list is one sector's parties of one type, which the
            // navigator counts and bounds at every move: all of it in one index.
            QStringLiteral("CREATE INDEX ix_PartiesInfo_List ON gen_PartiesInfo (SectorID, PartyTypeID, AreaID, Discontinue, PartyID)"),
            // Two document tables that only the employees' delete check reads;
            // nothing writes them (purchases are kept with the sales).
            // EmployeeID holds the employee's code, as on the sales.
            QStringLiteral("CREATE TABLE data_PurchaseInfo (PurchaseID {ID}, EmployeeID INTEGER)"),
            QStringLiteral("CREATE TABLE data_PurchaseReturnInfo (PurchaseReturnID {ID}, EmployeeID INTEGER)"),
        },
        {}});
    return part;
}
