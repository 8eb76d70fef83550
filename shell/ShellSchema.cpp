#include "ShellSchema.h"

// The settings record, the delete guard's table of references, the rights
// tables and the list of databases the stand-alone log-in can open.
SchemaPart shellSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("shell");
    part.steps.append({1,
        {
            // One row: the ledger accounts posting uses, styles, window variants and options.
            // Account numbers are whole numbers of the chart; options are 1 or 0.
            QStringLiteral(
                "CREATE TABLE gen_AppConfig ("
                " AppConfigID {ID},"
                " Cash INTEGER, BanksAccount INTEGER, PurchaseAccount INTEGER, PurchaseExpenseAccount INTEGER,"
                " PurchaseDiscountAccount INTEGER, SalesAccount INTEGER, SalesDiscountAccount INTEGER,"
                " SalesExpenseAccount INTEGER, DepreciationAccount INTEGER, FixedAssestsAccount INTEGER,"
                " EquityAccount INTEGER, StockInAccount INTEGER, StockOutAccount INTEGER, CGSAccount INTEGER,"
                " PurchaseSTAxAccount INTEGER, PurchaseAdvTaxAccount INTEGER,"
                " ShowBUTitleAsCompanyName INTEGER DEFAULT 0, AutoPrint INTEGER DEFAULT 0,"
                " AutoPrintSales INTEGER DEFAULT 0, AutoPrintInPayRoll INTEGER DEFAULT 0,"
                " AllowDuplicateInAccountsVouchers INTEGER DEFAULT 0, AllowDuplicateInSystemVouchers INTEGER DEFAULT 0,"
                " AllowDuplicateInPayRollVouchers INTEGER DEFAULT 0, AllowAmountChangeInNetSale INTEGER DEFAULT 0,"
                " AutoPostCGSVoucher INTEGER DEFAULT 0, ModifyBackDateVouchers INTEGER DEFAULT 0,"
                " CheckStockQtyInSales INTEGER DEFAULT 0, AllowGridChangeInAccountVouchers INTEGER DEFAULT 0,"
                " AddEachDetailEntryInAccountVouchers INTEGER DEFAULT 0, DsiplayPartyBillPaidFormInVouchers INTEGER DEFAULT 0,"
                " PostNetCashSaleVoucherOnDateClosing INTEGER DEFAULT 0, ProductDefaultCode INTEGER DEFAULT 0,"
                " SalesReportDefaultMethod INTEGER DEFAULT 0,"
                " DefaultProductForm SMALLINT DEFAULT 0, DefaultPReturnVoucher SMALLINT DEFAULT 0,"
                " DefaultSReturnVoucher SMALLINT DEFAULT 0,"
                " LabReportTopMargin DOUBLE PRECISION DEFAULT 0, LabReportBotttomMargin DOUBLE PRECISION DEFAULT 0,"
                " CashPartyID INTEGER DEFAULT 1, CashBusinessUnitID INTEGER DEFAULT 1,"
                " DefaultOpeiningPrintStyle VARCHAR(20), DefaultPurchasePrintStyle VARCHAR(20),"
                " DefaultSalesPrintStyle VARCHAR(20), DefaultIssuePrintStyle VARCHAR(20),"
                " DefaultReceivePrintStyle VARCHAR(20), DefaultStockOpeiningPrintStyle VARCHAR(20),"
                " DefaultPurchaseVoucher VARCHAR(20), DefaultSalesVoucher VARCHAR(20), DefaultNetSalesVoucher VARCHAR(20),"
                " DefaultBalanceSheetReportStyle VARCHAR(20), DefaultIncomeReportStyle VARCHAR(20),"
                " DefaultCashBookReportStyle VARCHAR(20), DefaultAcLedgerReportStyle VARCHAR(20),"
                " DefaultArmyNo VARCHAR(50), DefaultArmyNo1 VARCHAR(50),"
                " Warranty VARCHAR(500), BarCode VARCHAR(100), backUpAlias VARCHAR(200),"
                " BarCodeImage {BLOB})"),
            // Which column refers to which key, and what to say when a delete is refused.
            // Rows are read in the order of RelationshipID.
            QStringLiteral(
                "CREATE TABLE TableRelationships ("
                " RelationshipID {ID},"
                " TableName VARCHAR(100) NOT NULL, PrimaryKey VARCHAR(100) NOT NULL,"
                " ForeignTableName VARCHAR(100) NOT NULL, ForeignKey VARCHAR(100) NOT NULL,"
                " ErrorMessage VARCHAR(500))"),
            // Every menu item is a rights object, numbered in menu order; texts are kept scrambled.
            QStringLiteral(
                "CREATE TABLE sec_RightsObjects ("
                " ObjectId INTEGER NOT NULL PRIMARY KEY,"
                " ObjectName VARCHAR(60), ObjectType VARCHAR(30), MenuName VARCHAR(60), ObjectLetters VARCHAR(30))"),
            // Each user's rights letters, one per rights object, scrambled.
            QStringLiteral(
                "CREATE TABLE LoginInfo ("
                " EmployeeCode INTEGER NOT NULL PRIMARY KEY,"
                " RightsString TEXT)"),
            // Databases the stand-alone log-in window offers.
            QStringLiteral(
                "CREATE TABLE sys_Connections ("
                " ApplicationID {ID},"
                " ApplicationCodeName VARCHAR(50), Alias VARCHAR(100), DefaultDB VARCHAR(260),"
                " ServerName VARCHAR(260), ServerType VARCHAR(50))"),
        },
        {}});
    // The older rights-object table: the same objects in plain text. Nothing reads it.
    part.steps.append({2,
        {QStringLiteral(
            "CREATE TABLE RightsObjects ("
            " ObjectId INTEGER NOT NULL PRIMARY KEY,"
            " ObjectName VARCHAR(200), ObjectType VARCHAR(30), MenuName VARCHAR(200), ObjectLetters VARCHAR(30))")},
        {}});
    return part;
}
