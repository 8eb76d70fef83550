/*
 * Reads the settings row, turns what the editor's controls hold into the values to store, and
 * writes back what changed. One static table of columns drives all of it: the SELECT, the
 * comparison with the stored record, the account checks and the write. A caller reads the record
 * first, keeps it together with the controls' values as the baseline, and hands both back when
 * saving. The save takes a lock, reads the row again, and goes on to the checks and the write only
 * when the row still matches or the caller chose to overwrite.
 */
#include "SettingsStore.h"

#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/NumberRule.h"
#include "shell/AppConfigRecords.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>

namespace SettingsStore {

namespace {

// Only the account rows pass a label, since it is used in the refusal messages of the account
// check; for the other rows it stays empty.
Column col(const char *column, const char *control, Kind kind, const char *label = "")
{
    return {QString::fromLatin1(column), QString::fromLatin1(control), kind, QString::fromLatin1(label)};
}

// Texts are left out on purpose, even those made of digits, so sameValue() can tell two texts
// apart that would be equal as numbers. Bool is in, so a ticked option given as true equals a
// stored 1.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The number a margin or account box begins with, read as far as it forms
// one; 0 when it begins with no number. A setting that is no box of its
// own, so a minus in front is read.
double leadingNumber(const QString &text)
{
    return NumberRule::read(NumberRole::SignedAmount, text).toDouble();
}

} // namespace

// The table is built once and not changed afterwards, so the pointers into it that find() and
// SaveSettings() hand around stay valid. Its order is the order of the SELECT, of the account
// checks and of the columns written. The column names go into the SQL exactly as spelt here, so
// correcting an odd spelling would ask for another column.
const QList<Column> &columns()
{
    static const QList<Column> kColumns = {
        col("DefaultOpeiningPrintStyle", "Cbo_OpeningPrintStyle", Kind::StyleText),
        col("DefaultPurchasePrintStyle", "Cbo_PurchasePrintStyle", Kind::StyleText),
        col("DefaultSalesPrintStyle", "Cbo_SalePrintStyle", Kind::StyleText),
        col("DefaultIssuePrintStyle", "Cbo_IssuePrintStyle", Kind::StyleText),
        col("DefaultReceivePrintStyle", "Cbo_DefaultRecivePrintStyle", Kind::StyleText),
        col("DefaultStockOpeiningPrintStyle", "Cbo_DefaultStockOepningPrintStyle", Kind::StyleText),
        col("DefaultPurchaseVoucher", "Cbo_DefaultPurchaseVoucher", Kind::StyleText),
        col("DefaultSalesVoucher", "Cbo_DefaultSalesVoucher", Kind::StyleText),
        col("DefaultNetSalesVoucher", "Cbo_DefaultNetSalesVoucher", Kind::StyleText),
        col("backUpAlias", "txt_BackupAlias", Kind::FreeText),
        col("DefaultBalanceSheetReportStyle", "Cbo_DefaultBalanceSheetReportStyle", Kind::StyleText),
        col("DefaultIncomeReportStyle", "Cbo_DefaultIncomeReportStyle", Kind::StyleText),
        col("DefaultCashBookReportStyle", "Cbo_DefaultCashBookReportStyle", Kind::StyleText),
        col("DefaultAcLedgerReportStyle", "Cbo_DefaultAcLedgerReportStyle", Kind::StyleText),
        col("DefaultProductForm", "Cbo_DefaultProductForm", Kind::ListPosition),
        col("DefaultPReturnVoucher", "Cbo_DefaultPReturnVoucher", Kind::ListPosition),
        col("DefaultSReturnVoucher", "Cbo_DefaultSReturnVoucher", Kind::ListPosition),
        col("LabReportTopMargin", "txt_LabReportTopMargin", Kind::Margin),
        col("LabReportBotttomMargin", "txt_LabReportBotttomMargin", Kind::Margin),
        col("DefaultArmyNo", "txt_DefaultArmyNo", Kind::FreeText),
        col("DefaultArmyNo1", "txt_DefaultArmyNo1", Kind::FreeText),
        col("Warranty", "txt_Warranty", Kind::FreeText),
        col("BarCode", "txt_BarCode", Kind::FreeText),
        col("ShowBUTitleAsCompanyName", "chk_ShowBUTitle", Kind::Option),
        col("AutoPrint", "chk_AutoPrint", Kind::Option),
        col("AutoPrintSales", "chk_AutoPrintSystem", Kind::Option),
        col("AutoPrintInPayRoll", "Chk_AutoPrintInPayRoll", Kind::Option),
        col("AllowDuplicateInAccountsVouchers", "Chk_AllowDuplicateInAccountsVouchers", Kind::Option),
        col("AllowDuplicateInSystemVouchers", "Chk_AllowDuplicateInSystemVouchers", Kind::Option),
        col("AllowDuplicateInPayRollVouchers", "Chk_AllowDuplicateInPayRollVouchers", Kind::Option),
        col("AllowAmountChangeInNetSale", "Chk_AllowAmountChangeInNetSale", Kind::Option),
        col("AutoPostCGSVoucher", "Chk_AutoPostCGSVoucher", Kind::Option),
        col("ModifyBackDateVouchers", "Chk_ModifyBackDateVouchers", Kind::Option),
        col("CheckStockQtyInSales", "Chk_CheckStockQtyInSales", Kind::Option),
        col("AllowGridChangeInAccountVouchers", "Chk_AllowGridChangeInAccountVouchers", Kind::Option),
        col("AddEachDetailEntryInAccountVouchers", "Chk_AddEachDetailEntryInAccountVouchers", Kind::Option),
        col("DsiplayPartyBillPaidFormInVouchers", "Chk_DsiplayPartyBillPaidFormInVouchers", Kind::Option),
        col("PostNetCashSaleVoucherOnDateClosing", "Chk_PostNetCashSaleVoucherOnDateClosing", Kind::Option),
        col("ProductDefaultCode", "Chk_ProductDefaultCode", Kind::Option),
        col("SalesReportDefaultMethod", "Chk_SalesReportDefaultMethod", Kind::Option),
        col("CashPartyID", "dbc_NetCashParty", Kind::Key),
        col("CashBusinessUnitID", "dbc_NetCashBusinessUnit", Kind::Key),
        col("Cash", "txt_CashAccount", Kind::AccountNumber, "Cash in Hand A/c"),
        col("BanksAccount", "txt_BanksAccount", Kind::AccountNumber, "Banks A/c"),
        col("PurchaseAccount", "txt_PurchaseAccount", Kind::AccountNumber, "Purchase A/c"),
        col("PurchaseExpenseAccount", "txt_PurchaseExpenseAccount", Kind::AccountNumber, "Purchase Further Tax / Expense A/c"),
        col("PurchaseDiscountAccount", "txt_PurchaseDiscountAccount", Kind::AccountNumber, "Purchase Discount A/c"),
        col("SalesAccount", "txt_SalesAccount", Kind::AccountNumber, "Sales A/c"),
        col("SalesExpenseAccount", "txt_SalesExpenseAccount", Kind::AccountNumber, "Sales Expense A/c"),
        col("SalesDiscountAccount", "txt_SalesDiscountAccount", Kind::AccountNumber, "Sales Discount A/c"),
        col("CGSAccount", "txt_CGSAccount", Kind::AccountNumber, "CGS A/c"),
        col("DepreciationAccount", "txt_DepreciationAccount", Kind::AccountNumber, "Depreciation A/c"),
        col("FixedAssestsAccount", "txt_FixedAssestsAccount", Kind::AccountNumber, "Fixed Assets A/c"),
        col("EquityAccount", "txt_EquityAccount", Kind::AccountNumber, "Equity A/c"),
        col("StockInAccount", "txt_StockInAccount", Kind::AccountNumber, "Stock In A/c"),
        col("StockOutAccount", "txt_StockOutAccount", Kind::AccountNumber, "Stock Out A/c"),
        col("PurchaseSTAxAccount", "txt_PurchaseSTAxAccount", Kind::AccountNumber, "Purchase S.Tax A/c"),
        col("PurchaseAdvTaxAccount", "txt_PurchaseAdvTaxAccount", Kind::AccountNumber, "Purchase Advance Tax A/c"),
    };
    return kColumns;
}

bool postsLines(const Column &c)
{
    // The banks setting names the group whose accounts the bank vouchers
    // offer; depreciation and fixed assets are only kept. Every other account
    // of the settings takes the lines of the vouchers posted to it.
    static const QStringList groups = {QStringLiteral("BanksAccount"), QStringLiteral("DepreciationAccount"),
                                       QStringLiteral("FixedAssestsAccount")};
    return c.kind == Kind::AccountNumber && !groups.contains(c.column);
}

// The match is exact, case included, and an unknown name gives nullptr, which the caller has to
// test for.
const Column *find(const QString &column)
{
    for (const Column &c : columns())
        if (c.column == column) return &c;
    return nullptr;
}

Stored read(DbConnection &db)
{
    QStringList names;
    for (const Column &c : columns()) names << c.column;
    // The lowest AppConfigID is the settings record; further rows, if there are some, are not
    // looked at.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM gen_AppConfig ORDER BY AppConfigID").arg(names.join(QStringLiteral(", "))));
    Stored s;
    // With no row, exists stays false and values stays empty, and looking up a column there gives
    // a null QVariant.
    if (!q.next()) return s;
    s.exists = true;
    for (int i = 0; i < names.size(); ++i) {
        // The result is read by position, which works because names was filled from columns() in
        // the same order as the SELECT list.
        const QVariant v = q.value(i);
        // A NULL from the driver may carry a column type; it is replaced by the plain empty
        // QVariant, the same one savedValue() gives for an empty box.
        s.values.insert(names[i], v.isNull() ? QVariant() : v);
    }
    return s;
}

// Gives the value in the form the table keeps it, so that it can be compared with sameValue() and
// written as it stands. Each kind has its own answer for an empty box, and these differ: a style
// text stays an empty text, while a free text becomes NULL.
QVariant savedValue(Kind kind, const QVariant &controlValue)
{
    switch (kind) {
    case Kind::StyleText:
        return controlValue.toString().trimmed();
    case Kind::ListPosition:
        // A null has to be caught first, because toInt() would turn it into 0, which is a position
        // in its own right and not "no entry".
        return controlValue.isNull() ? -1 : controlValue.toInt();
    case Kind::Margin:
        return leadingNumber(controlValue.toString());
    case Kind::FreeText: {
        // Trimming comes before the test for empty, so a box holding only spaces is stored as NULL
        // too.
        const QString t = controlValue.toString().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Kind::Option:
        return controlValue.toBool() ? 1 : 0;
    case Kind::Key:
        // Only a null control value gives NULL; a key of 0 is kept as 0.
        return controlValue.isNull() ? QVariant() : QVariant(controlValue.toLongLong());
    case Kind::AccountNumber: {
        // The rounding below sends a half to the even neighbour in the default floating-point
        // mode: 12.5 gives 12, 13.5 gives 14 and 12.7 gives 13.
        const double n = leadingNumber(controlValue.toString());
        // An account number is whole; a typed 12.5 names account 12, as its title look-up does.
        const qint64 whole = qint64(std::nearbyint(n));
        // Zero, a negative number and a box without a number all mean that no account is named,
        // and are stored as NULL.
        return whole > 0 ? QVariant(whole) : QVariant();
    }
    }
    return {};
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // A null equals only another null. Setting a NULL column to the empty text, or to 0, therefore
    // counts as a change.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // One numeric side is enough to compare as numbers, since the database and the control may
    // give different types: 1 and "1.0" are the same setting. Two texts skip this, so "012" and
    // "12" differ. If one side does not read as a number, the texts decide.
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB) return x == y;
    }
    return a.toString() == b.toString();
}

// The steps depend on their order: find what the user changed, lock, read the row again, compare
// it with asRead, check the accounts, then write. Each return before commit() leaves with nothing
// written, and the status tells the caller which step stopped the save.
Outcome SaveSettings(DbConnection &db, const Stored &asRead, const QHash<QString, QVariant> &values,
                     const QHash<QString, QVariant> &baseline, bool overwrite)
{
    Outcome out;
    QList<const Column *> changed;
    for (const Column &c : columns()) {
        // A setting the caller did not supply is left alone, and one without a baseline counts as
        // changed, since there is nothing to show that it is the same.
        if (!values.contains(c.column)) continue;
        if (!baseline.contains(c.column) || !sameValue(values.value(c.column), baseline.value(c.column)))
            changed << &c;
    }

    TransactionGuard guard(db);
    // Two workstations saving at once take turns here, so the second sees what the first stored.
    db.lockSeries(QStringLiteral("gen_AppConfig"));
    // This read has to come after the lock. Taken earlier, it could miss a save that finished
    // while this one was waiting for its turn.
    const Stored now = read(db);
    if (!overwrite) {
        // A row that has appeared or vanished since the window read it is a difference in itself.
        // Otherwise all columns are compared, not just the ones being saved, so another user's
        // change to an unrelated setting stops the save as well.
        bool differs = now.exists != asRead.exists;
        for (const Column &c : columns()) {
            if (differs) break;
            differs = !sameValue(now.values.value(c.column), asRead.values.value(c.column));
        }
        if (differs) {
            out.status = Outcome::Status::ChangedElsewhere;
            return out;
        }
    }
    // Without a row the save goes on even when nothing was changed, because the record itself
    // still has to be created.
    if (now.exists && changed.isEmpty()) {
        out.status = Outcome::Status::NothingToSave;
        return out;
    }

    // The insert names all 58 columns; the update only what was changed.
    const QList<const Column *> written = now.exists ? changed : [] {
        QList<const Column *> all;
        for (const Column &c : columns()) all << &c;
        return all;
    }();

    // Only accounts about to be written are checked, so an old number that this save does not
    // touch cannot block it. The first one refused, in table order, ends the save.
    for (const Column *c : written) {
        if (c->kind != Kind::AccountNumber) continue;
        const QVariant no = values.value(c->column);
        if (no.isNull()) continue;
        // The look-up answers two questions at once: an invalid result means there is no such
        // account, and a valid one tells whether the account may carry lines. The nature is
        // compared without regard to case or surrounding spaces.
        const QVariant nature = db.scalar(QStringLiteral("SELECT AccountNature FROM Accounts WHERE AccountNo = ?"),
                                          {no.toLongLong()});
        QString refusal;
        if (!nature.isValid())
            refusal = QStringLiteral("There is no account %1 in the chart of accounts.\n"
                                     "Please give \"%2\" an existing account number.");
        else if (postsLines(*c) && nature.toString().trimmed().compare(QLatin1String("Detail"), Qt::CaseInsensitive) != 0)
            refusal = QStringLiteral("Account %1 is a group (General) account: it carries no voucher lines.\n"
                                     "Please give \"%2\" a Detail account.");
        if (refusal.isEmpty()) continue;
        out.status = Outcome::Status::Refused;
        // The number fills %1 and the label then fills %2, so both refusal texts have to keep the
        // two places in that order.
        out.message = refusal.arg(no.toLongLong()).arg(c->label.trimmed());
        out.control = c->control;
        return out;
    }

    QStringList names;
    QVariantList params;
    for (const Column *c : written) {
        // When a new row is written, a column the caller did not supply gives a null here and goes
        // in as NULL.
        QVariant v = values.value(c->column);
        // An emptied customer reference is kept as the empty text by the update, as NULL by the insert.
        if (now.exists && v.isNull() && (c->column == QLatin1String("DefaultArmyNo") || c->column == QLatin1String("DefaultArmyNo1")))
            v = QString(QLatin1String(""));
        // Names and values are added in pairs, so the value at each position belongs to the column
        // at the same position.
        names << c->column;
        params << v;
    }
    AppConfigRecords::writeColumns(db, names, params);
    guard.commit();
    out.status = Outcome::Status::Saved;
    return out;
}

} // namespace SettingsStore
