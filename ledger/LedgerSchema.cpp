#include "LedgerSchema.h"

#include "KeptTotals.h"

#include "platform/db/DbConnection.h"

// The general ledger (voucher headers and their lines) and the stock ledger.
//
// The ledger is created before the chart of accounts, so a line's AccountNo
// is a plain number here; posted vouchers carry DailyBalancesID 1 whether or
// not a working day 1 exists, so that column refers to nothing either.
SchemaPart ledgerSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("ledger");
    part.steps.append({1,
        {
            // One row per voucher. VoucherNo is a three-character series prefix
            // and a running number of the session ("JV-12"); ReadOnly 1 marks a
            // voucher posted from a document.
            QStringLiteral(
                "CREATE TABLE Voucher ("
                " VoucherID {ID},"
                " VoucherDate DATE NOT NULL,"
                " VoucherNo VARCHAR(30) NOT NULL,"
                " SessionID INTEGER NOT NULL,"
                " BusinessUnitID INTEGER,"
                " Remarks TEXT,"
                " DailyBalancesID INTEGER,"
                " ReadOnly INTEGER NOT NULL DEFAULT 0,"
                " BankAccountID INTEGER)"),
            // One row per line: a non-negative amount on the side DrOrCr names.
            QStringLiteral(
                "CREATE TABLE VoucherDetails ("
                " VoucherDetailID {ID},"
                " VoucherID INTEGER NOT NULL REFERENCES Voucher (VoucherID),"
                " AccountNo INTEGER NOT NULL,"
                " Amount NUMERIC(19,4) NOT NULL DEFAULT 0 CHECK (Amount >= 0),"
                " DrOrCr VARCHAR(2) NOT NULL CHECK (DrOrCr IN ('Dr', 'Cr')),"
                " Remarks TEXT)"),
            // An account's balance reads its lines by account; the header is
            // then found by key. The amount and side ride along in the index so
            // that the sum never visits the table itself.
            QStringLiteral("CREATE INDEX ix_VoucherDetails_Account ON VoucherDetails (AccountNo, VoucherID, DrOrCr, Amount)"),
            QStringLiteral("CREATE INDEX ix_VoucherDetails_Voucher ON VoucherDetails (VoucherID)"),
            // Day books and reports pick a session's vouchers by date; the
            // number series reads a session's numbers.
            QStringLiteral("CREATE INDEX ix_Voucher_SessionDate ON Voucher (SessionID, VoucherDate)"),
            QStringLiteral("CREATE INDEX ix_Voucher_SessionNo ON Voucher (SessionID, VoucherNo)"),
            QStringLiteral("CREATE INDEX ix_Voucher_Date ON Voucher (VoucherDate)"),

            // The stock ledger: one row per product movement of a document line.
            // VoucherID is the key of the document (data_SalesInfo.SalesID), not
            // of a voucher. Quantities and values are exact decimals.
            QStringLiteral(
                "CREATE TABLE data_StockInfo ("
                " StockInfoID {ID},"
                " StockDate DATE NOT NULL,"
                " SessionID INTEGER NOT NULL,"
                " DailyBalancesID INTEGER,"
                " ProductID INTEGER NOT NULL,"
                " StockIn NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " StockOut NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " UnitCost NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " InAmount NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " OutAmount NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " VoucherID INTEGER NOT NULL,"
                " Type VARCHAR(20) NOT NULL)"),
            // A document's rows are removed by document, product and session;
            // stock on hand is read by product, session and date.
            QStringLiteral("CREATE INDEX ix_StockInfo_Document ON data_StockInfo (VoucherID, ProductID, SessionID)"),
            QStringLiteral("CREATE INDEX ix_StockInfo_Product ON data_StockInfo (ProductID, SessionID, StockDate)"),
        },
        {}});
    part.steps.append({2,
        {
            // The next number of a series is read from the longest, highest
            // numbers of the session down, so that it costs the same in a
            // session of a hundred vouchers as in one of half a million.
            QStringLiteral("CREATE INDEX ix_Voucher_Series ON Voucher"
                           " (SessionID, (SUBSTR(VoucherNo, 1, 3)), (LENGTH(VoucherNo)), VoucherNo)"),
        },
        {}});
    part.steps.append({3,
        {
            // Staff advances, loans and refunds: one document, a line per
            // employee. Type is "ADVANCE", "LOAN" or "REFUND" (empty counts
            // as an advance); AdvanceType ("ADVANCE" or "REPAY") is how the
            // voucher finder lists them.
            QStringLiteral(
                "CREATE TABLE data_EmpAdvanceInfo ("
                " AdvanceID {ID},"
                " AdvanceDate DATE,"
                " AdvanceVNo INTEGER,"
                " SessionID INTEGER,"
                " BusinessUnitID INTEGER,"
                " StaffGroupID INTEGER,"
                " Remarks VARCHAR(100),"
                " Type VARCHAR(20),"
                " AdvanceType VARCHAR(20),"
                " AccountVoucherID INTEGER)"),
            QStringLiteral(
                "CREATE TABLE data_EmpAdvanceDetail ("
                " AdvanceDetailID {ID},"
                " AdvanceID INTEGER NOT NULL REFERENCES data_EmpAdvanceInfo (AdvanceID),"
                " EmployeeID INTEGER,"
                " Amount NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " Remarks VARCHAR(100))"),
            QStringLiteral("CREATE INDEX ix_EmpAdvanceDetail_Advance ON data_EmpAdvanceDetail (AdvanceID)"),
            // A month's payroll: AccountVoucherID is its cash payment of the
            // salaries, CashVoucherID its salary voucher of loans, security
            // and overtime.
            QStringLiteral(
                "CREATE TABLE data_EmpPayRollInfo ("
                " PayRollID {ID},"
                " PayRollDate DATE,"
                " PayRollVNo INTEGER,"
                " SessionID INTEGER,"
                " BusinessUnitID INTEGER,"
                " StaffGroupID INTEGER,"
                " PayRollMonth VARCHAR(20),"
                " Remarks VARCHAR(100),"
                " AccountVoucherID INTEGER,"
                " CashVoucherID INTEGER,"
                " TotalPayable NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " TotalLoan NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " TotalSecurity NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " TotalOverTime NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " TotalGross NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " TotalAdvance NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " TotalRefund NUMERIC(19,4) NOT NULL DEFAULT 0)"),
            // OverTime below zero is short time taken back from the pay.
            QStringLiteral(
                "CREATE TABLE data_EmpPayRollDetail ("
                " PayRollDetailID {ID},"
                " PayRollID INTEGER NOT NULL REFERENCES data_EmpPayRollInfo (PayRollID),"
                " EmployeeID INTEGER,"
                " Payable NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " Loan NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " Security NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " OverTime NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " Gross NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " Allowance NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " Advance NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " Refund NUMERIC(19,4) NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_EmpPayRollDetail_PayRoll ON data_EmpPayRollDetail (PayRollID)"),
            // Salary documents, read by the voucher finder through their voucher.
            QStringLiteral(
                "CREATE TABLE data_EmpSalaryInfo ("
                " SalaryID {ID},"
                " SalaryVNo INTEGER,"
                " SalaryDate DATE,"
                " SessionID INTEGER,"
                " BusinessUnitID INTEGER,"
                " AccountVoucherID INTEGER)"),
        },
        {}});
    part.steps.append({4,
        {},
        // Each account's debits and credits per day, kept by the database
        // beside the lines; books of an earlier version get them built from
        // their lines here.
        [](DbConnection &db) { KeptTotals::install(db); }});
    part.steps.append({5,
        {
            // The stock reports sum every product's movements of a session:
            // with the quantities and values in the index the sums are read
            // from it alone, never from the rows. It serves every look-up the
            // narrower one it replaces served.
            QStringLiteral("CREATE INDEX ix_StockInfo_ProductSums ON data_StockInfo"
                           " (ProductID, SessionID, StockDate, StockIn, StockOut, InAmount, OutAmount)"),
            QStringLiteral("DROP INDEX ix_StockInfo_Product"),
        },
        {}});
    part.steps.append({6,
        {
            // The vouchers summary totals a period's vouchers series by
            // series: each series' vouchers of the period are one range here.
            QStringLiteral("CREATE INDEX ix_Voucher_SeriesDate ON Voucher (SessionID, (SUBSTR(VoucherNo, 1, 3)), VoucherDate)"),
        },
        {}});
    part.steps.append({7,
        {
            // A voucher's lines are read by the voucher (its window, its print,
            // the vouchers summary's totals of a series): with the side, the
            // amount and the account in the index a period's lines are summed
            // from it alone. It serves every look-up the narrower one served.
            QStringLiteral("CREATE INDEX ix_VoucherDetails_VoucherLines ON VoucherDetails (VoucherID, DrOrCr, Amount, AccountNo)"),
            QStringLiteral("DROP INDEX ix_VoucherDetails_Voucher"),
        },
        [](DbConnection &db) {
            // On SQLite an account's kept days (a ledger's opening, a group's
            // monthly comparison) are read from the index alone when the
            // sums ride in it, in the order of the account and the day. The
            // PostgreSQL planner, given the wider index, sums a group's
            // days by hashing and sorts them before the first comes: it keeps
            // the narrower one, whose days it hands over in order.
            if (!db.dialect().isSqlite()) return;
            db.exec(QStringLiteral("CREATE INDEX ix_AccountDayTotals_AccountSums ON AccountDayTotals"
                                   " (AccountNo, SessionID, TotalDate, BusinessUnitID, DebitUnits, CreditUnits, Lines)"));
            db.exec(QStringLiteral("DROP INDEX ix_AccountDayTotals_Account"));
        }});
    return part;
}
