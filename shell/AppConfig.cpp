/*
 * Loads the program's settings into one process-wide record and answers questions about the
 * columns behind it. A table pairs each database column with a pointer to its record member, and
 * the member's type decides how a value is cleared, read or handed out, so loading, defaults and
 * account lookups all walk the same table. LoadAppConfig fills the record in steps: settings row,
 * session, first day, working date, followers, company texts. The followers need the working date,
 * so they must come after it.
 */
#include "AppConfig.h"

#include "core/SystemDates.h"
#include "platform/db/DbConnection.h"
#include "AppConfigFollowers.h"
#include "SessionRecords.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <variant>

namespace {

// values() hands out a reference to this one object, and loading and resetting assign into it, so
// a reference held elsewhere sees the new values at once.
SettingsRecord g_values;

using Field = std::variant<qint64 SettingsRecord::*, bool SettingsRecord::*, qint16 SettingsRecord::*,
                           qint32 SettingsRecord::*, double SettingsRecord::*, QString SettingsRecord::*>;

// One setting: its column in gen_AppConfig and the record member it fills. A new setting needs
// both the member and a row in kColumns; without the row it is neither loaded nor given a default
// by column.
struct Column
{
    const char *name;
    Field field;
};

// The columns in the order the loader reads them.
const Column kColumns[] = {
    {"Cash", &SettingsRecord::Cash},
    {"BanksAccount", &SettingsRecord::BanksAccount},
    {"PurchaseAccount", &SettingsRecord::PurchaseAccount},
    {"PurchaseExpenseAccount", &SettingsRecord::PurchaseExpenseAccount},
    {"PurchaseDiscountAccount", &SettingsRecord::PurchaseDiscountAccount},
    {"SalesAccount", &SettingsRecord::SalesAccount},
    {"SalesDiscountAccount", &SettingsRecord::SalesDiscountAccount},
    {"SalesExpenseAccount", &SettingsRecord::SalesExpenseAccount},
    {"DepreciationAccount", &SettingsRecord::DepreciationAccount},
    {"FixedAssestsAccount", &SettingsRecord::FixedAssestsAccount},
    {"EquityAccount", &SettingsRecord::EquityAccount},
    {"StockInAccount", &SettingsRecord::StockInAccount},
    {"StockOutAccount", &SettingsRecord::StockOutAccount},
    {"CGSAccount", &SettingsRecord::CGSAccount},
    {"PurchaseSTAxAccount", &SettingsRecord::PurchaseSTAxAccount},
    {"PurchaseAdvTaxAccount", &SettingsRecord::PurchaseAdvTaxAccount},
    {"ShowBUTitleAsCompanyName", &SettingsRecord::ShowBUTitleAsCompanyName},
    {"AutoPrint", &SettingsRecord::AutoPrint},
    {"AutoPrintSales", &SettingsRecord::AutoPrintSales},
    {"AutoPrintInPayRoll", &SettingsRecord::AutoPrintInPayRoll},
    {"AllowDuplicateInAccountsVouchers", &SettingsRecord::AllowDuplicateInAccountsVouchers},
    {"AllowDuplicateInSystemVouchers", &SettingsRecord::AllowDuplicateInSystemVouchers},
    {"AllowDuplicateInPayRollVouchers", &SettingsRecord::AllowDuplicateInPayRollVouchers},
    {"AllowAmountChangeInNetSale", &SettingsRecord::AllowAmountChangeInNetSale},
    {"AutoPostCGSVoucher", &SettingsRecord::AutoPostCGSVoucher},
    {"ModifyBackDateVouchers", &SettingsRecord::ModifyBackDateVouchers},
    {"CheckStockQtyInSales", &SettingsRecord::CheckStockQtyInSales},
    {"AllowGridChangeInAccountVouchers", &SettingsRecord::AllowGridChangeInAccountVouchers},
    {"AddEachDetailEntryInAccountVouchers", &SettingsRecord::AddEachDetailEntryInAccountVouchers},
    {"DsiplayPartyBillPaidFormInVouchers", &SettingsRecord::DsiplayPartyBillPaidFormInVouchers},
    {"PostNetCashSaleVoucherOnDateClosing", &SettingsRecord::PostNetCashSaleVoucherOnDateClosing},
    {"ProductDefaultCode", &SettingsRecord::ProductDefaultCode},
    {"SalesReportDefaultMethod", &SettingsRecord::SalesReportDefaultMethod},
    {"DefaultProductForm", &SettingsRecord::DefaultProductForm},
    {"DefaultPReturnVoucher", &SettingsRecord::DefaultPReturnVoucher},
    {"DefaultSReturnVoucher", &SettingsRecord::DefaultSReturnVoucher},
    {"LabReportTopMargin", &SettingsRecord::LabReportTopMargin},
    {"LabReportBotttomMargin", &SettingsRecord::LabReportBotttomMargin},
    {"CashPartyID", &SettingsRecord::CashPartyID},
    {"CashBusinessUnitID", &SettingsRecord::CashBusinessUnitID},
    {"DefaultOpeiningPrintStyle", &SettingsRecord::DefaultOpeiningPrintStyle},
    {"DefaultPurchasePrintStyle", &SettingsRecord::DefaultPurchasePrintStyle},
    {"DefaultSalesPrintStyle", &SettingsRecord::DefaultSalesPrintStyle},
    {"DefaultIssuePrintStyle", &SettingsRecord::DefaultIssuePrintStyle},
    {"DefaultReceivePrintStyle", &SettingsRecord::DefaultReceivePrintStyle},
    {"DefaultStockOpeiningPrintStyle", &SettingsRecord::DefaultStockOpeiningPrintStyle},
    {"DefaultPurchaseVoucher", &SettingsRecord::DefaultPurchaseVoucher},
    {"DefaultSalesVoucher", &SettingsRecord::DefaultSalesVoucher},
    {"DefaultNetSalesVoucher", &SettingsRecord::DefaultNetSalesVoucher},
    {"DefaultBalanceSheetReportStyle", &SettingsRecord::DefaultBalanceSheetReportStyle},
    {"DefaultIncomeReportStyle", &SettingsRecord::DefaultIncomeReportStyle},
    {"DefaultCashBookReportStyle", &SettingsRecord::DefaultCashBookReportStyle},
    {"DefaultAcLedgerReportStyle", &SettingsRecord::DefaultAcLedgerReportStyle},
    {"DefaultArmyNo", &SettingsRecord::DefaultArmyNo},
    {"DefaultArmyNo1", &SettingsRecord::DefaultArmyNo1},
    {"Warranty", &SettingsRecord::Warranty},
    {"BarCode", &SettingsRecord::BarCode},
    {"backUpAlias", &SettingsRecord::backUpAlias},
};

// Settings used when the table holds no row at all.
void applyDefaults(SettingsRecord &s)
{
    // Everything in the table is cleared first, because the record may still hold values from an
    // earlier load. The named defaults below then overwrite some of the cleared members, so the
    // order matters.
    for (const Column &c : kColumns) {
        std::visit([&s](auto member) {
            using T = std::decay_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, QString>) s.*member = QString();
            else s.*member = T{};
        }, c.field);
    }
    s.Cash = 110001;
    s.CashPartyID = 1;
    s.CashBusinessUnitID = 1;
    for (QString *style : {&s.DefaultOpeiningPrintStyle, &s.DefaultPurchasePrintStyle, &s.DefaultSalesPrintStyle,
                           &s.DefaultIssuePrintStyle, &s.DefaultReceivePrintStyle, &s.DefaultStockOpeiningPrintStyle,
                           &s.DefaultPurchaseVoucher, &s.DefaultSalesVoucher, &s.DefaultNetSalesVoucher})
        *style = QStringLiteral("Style-1");
    for (QString *style : {&s.DefaultBalanceSheetReportStyle, &s.DefaultIncomeReportStyle,
                           &s.DefaultCashBookReportStyle, &s.DefaultAcLedgerReportStyle})
        *style = QStringLiteral("Style A");
    s.DefaultArmyNo = QStringLiteral("123456");
    s.DefaultArmyNo1 = QStringLiteral("123456");
    s.Warranty = QStringLiteral(".");
    s.BarCode = QStringLiteral(".");
    s.backUpAlias = QStringLiteral(".");
}

// A column that is Null keeps the value it had.
void takeColumn(SettingsRecord &s, const Column &c, const QVariant &v)
{
    if (v.isNull()) return;
    std::visit([&s, &v](auto member) {
        using T = std::decay_t<decltype(s.*member)>;
        // The member's type picks the conversion. An option is true for any non-zero number, so a
        // stored 1 or -1 turns it on and 0 turns it off; the last branch takes the three integer
        // widths.
        if constexpr (std::is_same_v<T, QString>) s.*member = v.toString();
        else if constexpr (std::is_same_v<T, bool>) s.*member = v.toDouble() != 0.0;
        else if constexpr (std::is_same_v<T, double>) s.*member = v.toDouble();
        else s.*member = T(v.toLongLong());
    }, c.field);
}

// Only the first row counts; without one every setting takes its default.
void readSettingsRow(DbConnection &db, SettingsRecord &s)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM gen_AppConfig"));
    if (!q.next()) {
        applyDefaults(s);
        return;
    }
    const QSqlRecord rec = q.record();
    for (const Column &c : kColumns) {
        // Columns are found by name, so their order in the table does not matter. One the table
        // lacks gives -1 and, like a null, leaves the member as it was.
        const int i = rec.indexOf(QLatin1String(c.name));
        if (i >= 0) takeColumn(s, c, q.value(i));
    }
}

} // namespace

namespace AppConfig {

const SettingsRecord &values() { return g_values; }
SettingsRecord &mutableValues() { return g_values; }
// Also empties the session, dates and company texts, which applyDefaults does not touch.
void resetToUnloaded() { g_values = SettingsRecord{}; }

// Reads into a fresh local record, so the loaded values stay untouched. If several settings name
// the account, the first in kColumns order is returned; with no stored row, 110001 gives "Cash"
// from the defaults.
QString settingNamingAccount(qint64 accountNo)
{
    // Unset account settings hold 0, so without this test a 0 would match the first of them.
    if (accountNo == 0) return {};
    SettingsRecord s;
    readSettingsRow(DbConnection::require(), s);
    for (const Column &c : kColumns) {
        // get_if gives null for members that are not qint64. CashPartyID, a qint32, can therefore
        // never be taken for an account number.
        const auto *member = std::get_if<qint64 SettingsRecord::*>(&c.field);
        if (member && s.**member == accountNo) return QString::fromLatin1(c.name);
    }
    return {};
}

// Fills the shared record in place rather than a copy. On a reload, a value whose column is null
// or absent keeps what the previous load left, and an error part way leaves the later steps with
// their old values.
void LoadAppConfig()
{
    DbConnection &db = DbConnection::require();
    SettingsRecord &s = g_values;

    // 1. The settings row: only the first row counts.
    readSettingsRow(db, s);

    // 2. The current accounting session.
    {
        // The statement must give the session's key first and its title second, as they are read
        // by position below.
        QSqlQuery q = db.exec(SessionRecords::listStatement(SessionRecords::Which::Current, SessionRecords::Order::AsStored));
        if (!q.next()) {
            const int year = SystemDates::today().year();
            s.CurrentSessionID = 1;
            // In 2026 this gives "2026 - 2027".
            s.CurrentSessionTitle = QStringLiteral("%1 - %2").arg(year).arg(year + 1);
        } else {
            if (!q.value(0).isNull()) s.CurrentSessionID = q.value(0).toInt();
            if (!q.value(1).isNull()) s.CurrentSessionTitle = q.value(1).toString();
        }
    }

    // Read once for steps 3 and 4, so both fall back to the same day even if midnight passes
    // between their queries.
    const QDate today = SystemDates::today();

    // 3. The first working day on record: the earliest, whatever order the
    //    server keeps the rows in (PostgreSQL moves an updated row to the end).
    {
        // Null dates sort last, so a null comes back only when no row has a date, and then the old
        // value stays. Only a table without rows gives today.
        QSqlQuery q = db.exec(QStringLiteral("SELECT DailyDate FROM DailyBalances "
                                             "ORDER BY CASE WHEN DailyDate IS NULL THEN 1 ELSE 0 END, DailyDate LIMIT 1"));
        if (!q.next()) s.FirstDailyDate = today;
        else if (!q.value(0).isNull()) s.FirstDailyDate = q.value(0).toDate();
    }

    // 4. The working date and its working-day row.
    {
        // The row is looked up by today's date, so the working date ends as today whether or not
        // one is found. What differs is the row key: the one found, or 1.
        QSqlQuery q = db.exec(QStringLiteral("SELECT DailyBalancesID, DailyDate FROM DailyBalances WHERE DailyDate = ?"),
                              {today});
        if (!q.next()) {
            s.CurrentDailyBalancesID = 1;
            s.WorkingDate = today;
        } else {
            if (!q.value(0).isNull()) s.CurrentDailyBalancesID = q.value(0).toLongLong();
            if (!q.value(1).isNull()) s.WorkingDate = q.value(1).toDate();
        }
    }

    // 5. What follows from the working date in the books of other subsystems
    //    (documents not dated on it become read-only), as the program wired it.
    runFollowers(s);

    // 6. The company texts of the report heads.
    {
        // This runs after the followers, so during a reload they still see the company texts of
        // the load before. The fixed texts stand in only when there is no row; a null column in an
        // existing row keeps its old text.
        QSqlQuery q = db.exec(QStringLiteral("SELECT CompanyName, LetterHeadFooter, ContactName FROM CompanyInfo"));
        if (!q.next()) {
            s.CompanyName = QStringLiteral("Orvane");
            s.LetterHeadFooter = QStringLiteral("12 Market Road, Old Town - Tel. 0300 1234567");
            s.ContactName = QStringLiteral("Store Manager");
        } else {
            if (!q.value(0).isNull()) s.CompanyName = q.value(0).toString();
            if (!q.value(1).isNull()) s.LetterHeadFooter = q.value(1).toString();
            if (!q.value(2).isNull()) s.ContactName = q.value(2).toString();
        }
    }
}

QHash<QString, QVariant> defaultColumns()
{
    SettingsRecord s;
    applyDefaults(s);
    QHash<QString, QVariant> out;
    for (const Column &c : kColumns) {
        // Turns each member into the form the table holds. Cash gives 110001, BanksAccount is 0
        // and gives a null, and AutoPrint gives 0 rather than false. Only account numbers turn 0
        // into null; DefaultProductForm stays 0.
        std::visit([&](auto member) {
            using T = std::decay_t<decltype(s.*member)>;
            QVariant v;
            if constexpr (std::is_same_v<T, QString>) v = s.*member;
            else if constexpr (std::is_same_v<T, bool>) v = s.*member ? 1 : 0;
            else if constexpr (std::is_same_v<T, double>) v = s.*member;
            else if constexpr (std::is_same_v<T, qint64>) v = s.*member == 0 ? QVariant() : QVariant(qlonglong(s.*member));
            else v = int(s.*member);
            out.insert(QString::fromLatin1(c.name), v);
        }, c.field);
    }
    return out;
}

// An account column is recognised by its qint64 type alone. A new account setting must have that
// type to be listed here and found by settingNamingAccount, and a setting of another kind must not
// use it.
QStringList accountColumns()
{
    QStringList out;
    for (const Column &c : kColumns)
        if (std::holds_alternative<qint64 SettingsRecord::*>(c.field)) out << QString::fromLatin1(c.name);
    return out;
}

} // namespace AppConfig
