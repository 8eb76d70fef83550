#pragma once
// The settings record and the values every window reads besides it: the
// current accounting session, the first working day, the working date with
// its working-day row, and the company texts for the report heads.
//
//   Cash = 110001              the cash line of every cash voucher
//   CurrentSessionID = 3       every saved document and voucher carries it
//   WorkingDate = 15-Dec-2026  new documents are dated on it; older ones lock
//
// Only LoadAppConfig assigns these values; everything else reads them.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

struct SettingsRecord
{
    // Ledger accounts of posting (account numbers of the chart).
    qint64 Cash = 0;
    qint64 BanksAccount = 0;
    qint64 PurchaseAccount = 0;
    qint64 PurchaseExpenseAccount = 0;
    qint64 PurchaseDiscountAccount = 0;
    qint64 SalesAccount = 0;
    qint64 SalesDiscountAccount = 0;
    qint64 SalesExpenseAccount = 0;
    qint64 DepreciationAccount = 0;
    qint64 FixedAssestsAccount = 0;
    qint64 EquityAccount = 0;
    qint64 StockInAccount = 0;
    qint64 StockOutAccount = 0;
    qint64 CGSAccount = 0;
    qint64 PurchaseSTAxAccount = 0;
    qint64 PurchaseAdvTaxAccount = 0;
    // Options.
    bool ShowBUTitleAsCompanyName = false;
    bool AutoPrint = false;
    bool AutoPrintSales = false;
    bool AutoPrintInPayRoll = false;
    bool AllowDuplicateInAccountsVouchers = false;
    bool AllowDuplicateInSystemVouchers = false;
    bool AllowDuplicateInPayRollVouchers = false;
    bool AllowAmountChangeInNetSale = false;
    bool AutoPostCGSVoucher = false;
    bool ModifyBackDateVouchers = false;
    bool CheckStockQtyInSales = false;
    bool AllowGridChangeInAccountVouchers = false;
    bool AddEachDetailEntryInAccountVouchers = false;
    bool DsiplayPartyBillPaidFormInVouchers = false;
    bool PostNetCashSaleVoucherOnDateClosing = false;
    bool ProductDefaultCode = false;
    bool SalesReportDefaultMethod = false;
    // Window variants and margins.
    qint16 DefaultProductForm = 0;
    qint16 DefaultPReturnVoucher = 0;
    qint16 DefaultSReturnVoucher = 0;
    double LabReportTopMargin = 0;
    double LabReportBotttomMargin = 0;
    qint32 CashPartyID = 0;
    qint32 CashBusinessUnitID = 0;
    // Styles and texts.
    QString DefaultOpeiningPrintStyle;
    QString DefaultPurchasePrintStyle;
    QString DefaultSalesPrintStyle;
    QString DefaultIssuePrintStyle;
    QString DefaultReceivePrintStyle;
    QString DefaultStockOpeiningPrintStyle;
    QString DefaultPurchaseVoucher;
    QString DefaultSalesVoucher;
    QString DefaultNetSalesVoucher;
    QString DefaultBalanceSheetReportStyle;
    QString DefaultIncomeReportStyle;
    QString DefaultCashBookReportStyle;
    QString DefaultAcLedgerReportStyle;
    QString DefaultArmyNo;
    QString DefaultArmyNo1;
    QString Warranty;
    QString BarCode;
    QString backUpAlias;

    // Values the loader sets besides the record.
    qint32 CurrentSessionID = 0;
    QString CurrentSessionTitle;
    QDate FirstDailyDate;
    QDate WorkingDate;
    qint64 CurrentDailyBalancesID = 0;
    QString CompanyName;
    QString LetterHeadFooter;
    QString ContactName;
};

namespace AppConfig {

// The process-wide values (read them at the moment they are needed).
const SettingsRecord &values();
// Tests and the settings editor's own tests may start from a clean slate.
SettingsRecord &mutableValues();
void resetToUnloaded();

// Reloads every value from the current connection and locks the documents not
// dated on the working date. Database errors go to the caller (DbError); the
// steps done before the error keep their new values.
void LoadAppConfig();

// The setting of the stored record (or of the defaults, when there is no
// record) that names the account, as the record's column calls it ("Cash",
// "SalesAccount"...); empty when none does. Read from the books, not from the
// loaded values: another workstation may have saved the settings since.
QString settingNamingAccount(qint64 accountNo);
// What the settings are while gen_AppConfig holds no row, by column name, as
// the table would hold them (an account number of 0 names no account and is
// a null value): the settings editor shows these on new books, so that its
// first save keeps what the program was running on.
QHash<QString, QVariant> defaultColumns();
// The columns of gen_AppConfig that hold an account number of the chart.
QStringList accountColumns();

} // namespace AppConfig
