#include "DocumentsSchema.h"

#include "DocumentDayCounts.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaSeed.h"

#include <QSqlQuery>

namespace {

// A party, product, business unit, store, session, employee or panel list
// entry that a document names cannot be deleted. Nothing outside a document
// refers to the document itself: its lines and stock-ledger rows go with it
// when it is deleted, so the document's own delete guard finds no reference.
void addDocumentReferences(DbConnection &db)
{
    using R = SchemaSeed::TableReference;
    SchemaSeed::addTableReferences(db, {
        R{"gen_PartiesInfo", "PartyID", "data_SalesInfo", "PartyID",
          "This Party is Used in System Vouchers..."},
        R{"gen_ProductsInfo", "ProductID", "data_SalesDetail", "ProductID",
          "This Product is Used in System Vouchers..."},
        R{"gen_BusinessUnitsInfo", "BusinessUnitID", "data_SalesInfo", "BusinessUnitID",
          "This Business Unit is Used in System Vouchers..."},
        R{"gen_StoreInfo", "StoreID", "data_SalesInfo", "StoreID",
          "This Store is Used in System Vouchers..."},
        R{"SessionInfo", "SessionID", "data_SalesInfo", "SessionID",
          "This Session is Used in System Vouchers..."},
        R{"Employees", "EmployeeID", "data_SalesInfo", "EmployeeID",
          "This Employee is Used in System Vouchers..."},
        R{"gen_AreaInfo", "AreaID", "data_SalesInfo", "DesgID",
          "This Designation is Used in Panel Invoices..."},
        R{"gen_AreaInfo", "AreaID", "data_SalesInfo", "RelatID",
          "This Relation is Used in Panel Invoices..."},
        R{"gen_AreaInfo", "AreaID", "data_SalesInfo", "StatID",
          "This Station is Used in Panel Invoices..."},
        R{"gen_AreaInfo", "AreaID", "data_SalesInfo", "RetID",
          "This Retired / Serving Entry is Used in Panel Invoices..."},
    });
}

// PostgreSQL changes a column's type only while no view reads it: the views
// over the documents (the product ledger's) are set aside and made again as
// they were. SQLite keeps any length already.
void widenRemarks(DbConnection &db)
{
    if (!db.dialect().isPostgres()) return;
    QList<QPair<QString, QString>> views;
    QSqlQuery q = db.exec(QStringLiteral("SELECT viewname, definition FROM pg_views WHERE schemaname = current_schema()"
                                         " AND definition ILIKE '%data_salesinfo%'"));
    while (q.next()) views.append({q.value(0).toString(), q.value(1).toString()});
    for (const auto &v : views) db.exec(QStringLiteral("DROP VIEW ") + v.first);
    db.exec(QStringLiteral("ALTER TABLE data_SalesInfo ALTER COLUMN Remarks TYPE VARCHAR(150)"));
    for (const auto &v : views) db.exec(QStringLiteral("CREATE VIEW ") + v.first + QStringLiteral(" AS ") + v.second);
}

} // namespace

// Every inventory document (counter sale, sales invoice, purchase, returns,
// pending bill, panel invoice, stock issue and receipt) is one header in
// data_SalesInfo and one row per line in data_SalesDetail; Type tells the
// kind ("SALES", "PURCHASE", "SRETURN", "PRETURN", "PENDING", "PANEL",
// "ISSUE", "RECEIVE") and SalesVNo runs per session and number series.
//
// Amounts are money; they default to 0 so that a document kind that does not
// charge an expense or give a discount still carries numbers there. The
// session, party, business unit and voucher keys carry no foreign key: the
// settings preset the cash party 1 and session 1 even where no such row exists.
SchemaPart documentsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("documents");
    part.steps.append({1,
        {
            // ReadOnly is the document lock: set on every document not dated on
            // the working date each time the settings load, cleared for a date
            // range by the back-date utility. A new document starts unlocked.
            // The panel invoice keeps its panel details in InvDiscPercent,
            // BillNo ("KV.No"), CardNo, EmpName and the keys of its four lists
            // (DesgID, RelatID, StatID, RetID: areas of regions 2 to 5).
            // EmployeeID and LoginID hold the code of the user who entered the
            // document, ModifyID the one who last changed it. OPD is 0 for an
            // out-patient, 1 in-door, and empty on documents that are neither.
            QStringLiteral(
                "CREATE TABLE data_SalesInfo ("
                " SalesID {ID},"
                " Type VARCHAR(20),"
                " SalesVNo INTEGER,"
                " SalesDate DATE,"
                " SessionID INTEGER,"
                " BusinessUnitID INTEGER,"
                " StoreID INTEGER,"
                " PartyID INTEGER,"
                " TotalAmount NUMERIC(19,4) DEFAULT 0,"
                " Expense NUMERIC(19,4) DEFAULT 0,"
                " SaleTax NUMERIC(19,4),"
                " AdvTax NUMERIC(19,4),"
                " GrossAmount NUMERIC(19,4) DEFAULT 0,"
                " InvDiscPercent NUMERIC(19,4),"
                " SpecialDiscount NUMERIC(19,4) DEFAULT 0,"
                " CashReceived NUMERIC(19,4) DEFAULT 0,"
                " Received NUMERIC(19,4),"
                " PrvBalance NUMERIC(19,4),"
                " ArmyNo VARCHAR(100),"
                " CustomerName VARCHAR(100),"
                " Remarks VARCHAR(100),"
                " OPD INTEGER,"
                " BillNo VARCHAR(100),"
                " CardNo VARCHAR(100),"
                " EmpName VARCHAR(100),"
                " DesgID INTEGER,"
                " RelatID INTEGER,"
                " StatID INTEGER,"
                " RetID INTEGER,"
                " BillDate DATE,"
                " Paid INTEGER DEFAULT 0,"
                " ReadOnly INTEGER NOT NULL DEFAULT 0,"
                " AccountVoucherID INTEGER,"
                " CashVoucherID INTEGER,"
                " EmployeeID INTEGER,"
                " LoginID INTEGER,"
                " ModifyID INTEGER,"
                " ModifyDateTime TIMESTAMP,"
                " ModifyHostName VARCHAR(255),"
                " EntryDateTime TIMESTAMP DEFAULT CURRENT_TIMESTAMP,"
                " DSRID INTEGER)"),
            // The settings load locks every unlocked document of another date;
            // only the few unlocked ones are in this index, so the lock never
            // walks the whole table.
            QStringLiteral("CREATE INDEX ix_SalesInfo_Unlocked ON data_SalesInfo (SalesDate) WHERE ReadOnly = 0"),
            // The next number of a series, and finding a document by number.
            QStringLiteral("CREATE INDEX ix_SalesInfo_Number ON data_SalesInfo (SessionID, Type, SalesVNo)"),
            QStringLiteral("CREATE INDEX ix_SalesInfo_Party ON data_SalesInfo (PartyID, SalesDate)"),
            QStringLiteral("CREATE INDEX ix_SalesInfo_Date ON data_SalesInfo (SalesDate)"),
            // RateChoice is the line's price level: "C" SalePrice, "A"
            // SalePrice2, "P" UnitPrice, "U" UnitPrice2. Quantity is in loose
            // units; a pack-and-loose line also keeps its packs, loose units
            // and rate per pack.
            QStringLiteral(
                "CREATE TABLE data_SalesDetail ("
                " SalesDetailID {ID},"
                " SalesID INTEGER REFERENCES data_SalesInfo (SalesID),"
                " ProductID INTEGER REFERENCES gen_ProductsInfo (ProductID),"
                " Quantity NUMERIC(19,4) DEFAULT 0,"
                " UnitRate NUMERIC(19,4) DEFAULT 0,"
                " Amount NUMERIC(19,4) DEFAULT 0,"
                " DiscRate NUMERIC(19,4) DEFAULT 0,"
                " DiscAmount NUMERIC(19,4) DEFAULT 0,"
                " CostRate NUMERIC(19,4) DEFAULT 0,"
                " Remarks VARCHAR(100),"
                " RateChoice VARCHAR(1),"
                " PackQty NUMERIC(19,4),"
                " LoseQty NUMERIC(19,4),"
                " PackRate NUMERIC(19,4),"
                " Weight NUMERIC(19,4),"
                " RateKg NUMERIC(19,4),"
                " ExpDate DATE,"
                " Batch VARCHAR(20))"),
            QStringLiteral("CREATE INDEX ix_SalesDetail_Sales ON data_SalesDetail (SalesID)"),
            QStringLiteral("CREATE INDEX ix_SalesDetail_Product ON data_SalesDetail (ProductID)"),
        },
        addDocumentReferences});
    // A screen's list (the counter's 31 days of walk-in sales, an invoice
    // screen's session) is counted at every move: counted from this index
    // alone, without reading the documents.
    part.steps.append({2,
        {
            QStringLiteral("CREATE INDEX ix_SalesInfo_List ON data_SalesInfo (Type, PartyID, SalesDate, SessionID, SalesID)"),
        },
        {}});
    // A purchase's remarks take 150 characters (the line that describes its
    // last line is often longer than 100). SQLite keeps any length already.
    part.steps.append({3,
        {},
        widenRemarks});
    // The counter's list of 31 days holds tens of thousands of sales on books
    // of some years: it is counted by the documents the books count per day.
    part.steps.append({4,
        {},
        [](DbConnection &db) { DocumentDayCounts::install(db); }});
    // The counter's list is bounded at every move, and after every sale:
    // each day keeps its first and last sale beside its count.
    part.steps.append({5,
        {},
        [](DbConnection &db) { DocumentDayCounts::keepKeys(db); }});
    // The bills detail reads party by party, each party's bills by number
    // (a bill without one first, as SQLite orders them anyway): the first
    // party's bills come in their order without a look at any other's.
    part.steps.append({6,
        {},
        [](DbConnection &db) {
            db.exec(QStringLiteral("CREATE INDEX ix_SalesInfo_PartyBills ON data_SalesInfo (PartyID, SalesVNo%1, SalesDate, SalesID)")
                        .arg(db.dialect().isPostgres() ? QStringLiteral(" NULLS FIRST") : QString()));
        }});
    return part;
}
