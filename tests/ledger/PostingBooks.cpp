/*
 * Sets up books for posting tests and reads back what a posting wrote. fresh() makes the database,
 * the chart and the settings; supplier(), product(), document() and line() then insert the rows a
 * posting works on, without posting anything themselves. A test runs its posting through save()
 * and follows accountVoucher() or cashVoucher() to the voucher, whose lines come back as text for
 * comparison. The helpers share the current connection and the program-wide settings, so fresh()
 * comes first and its connection must be kept alive by the caller.
 */
#include "PostingBooks.h"

#include "TestBooks.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace PostingBooks {

namespace {
DbConnection &db() { return *DbConnection::current(); }
// A null key reads as 0, which tests take to mean that the document has no such voucher.
QVariant key(const QVariant &v) { return v.isNull() ? QVariant(0) : v; }
}

void resetSettings()
{
    SettingsRecord &s = AppConfig::mutableValues();
    // The whole record is replaced before the accounts are set, so that nothing an earlier test
    // changed, even in a field not named below, carries over.
    s = SettingsRecord();
    s.Cash = Cash;
    s.PurchaseAccount = Purchase;
    s.PurchaseExpenseAccount = PurchaseExpense;
    s.PurchaseSTAxAccount = PurchaseSalesTax;
    s.PurchaseAdvTaxAccount = PurchaseAdvTax;
    s.PurchaseDiscountAccount = PurchaseDiscount;
    s.SalesAccount = Sales;
    s.SalesExpenseAccount = SalesExpense;
    s.SalesDiscountAccount = SalesDiscount;
    s.CGSAccount = CostOfGoods;
    s.StockInAccount = StockIn;
    s.StockOutAccount = StockOut;
    s.CashPartyID = 1;
    s.CashBusinessUnitID = 1;
    s.CurrentSessionID = 1;
    // The date lies inside session 1 (2026-01-01 to 2026-12-31), the current one; moving it out of
    // that year would put the working day and the session at odds.
    s.WorkingDate = QDate(2026, 3, 10);
}

std::unique_ptr<DbConnection> fresh()
{
    auto conn = TestBooks::fresh();
    // Session 1 is the one resetSettings() selects; session 2 is there for documents that must
    // fall outside it.
    conn->exec(QStringLiteral("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                              " VALUES (1, '2026 - 2027', '2026-01-01', '2026-12-31', 1),"
                              " (2, '2027 - 2028', '2027-01-01', '2027-12-31', 0)"));
    // Every account the settings name is in the chart, as the settings editor
    // insists, so that the books checker finds no line on a missing account.
    const QList<std::tuple<qint64, const char *, const char *, qint64>> chart = {
        {Supplier, "CITY TRADERS", "LIABILITIES", 210000},
        {Sales, "SALES", "REVENUES", 400000},
        {SalesExpense, "SALES FREIGHT", "REVENUES", 400000},
        {PurchaseDiscount, "PURCHASE DISCOUNT", "REVENUES", 400000},
        {Purchase, "PURCHASES", "EXPENSES", 500000},
        {PurchaseExpense, "PURCHASE FURTHER TAX", "EXPENSES", 500000},
        {PurchaseSalesTax, "PURCHASE SALES TAX", "EXPENSES", 500000},
        {PurchaseAdvTax, "PURCHASE ADVANCE TAX", "EXPENSES", 500000},
        {SalesDiscount, "SALES DISCOUNT", "EXPENSES", 500000},
        {CostOfGoods, "COST OF GOODS SOLD", "EXPENSES", 500000},
        {StockIn, "STOCK RECEIVED", "EXPENSES", 500000},
        {StockOut, "STOCK ISSUED", "EXPENSES", 500000},
    };
    // Each account goes in as a level 3 detail account, open and not read-only, under the parent
    // named in its row.
    for (const auto &[no, title, type, parent] : chart)
        conn->exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                                  " AccountLevel, ReadOnly, Discontinue) VALUES (?, ?, ?, 'Detail', ?, 3, 0, 0)"),
                   {no, QString::fromLatin1(title), QString::fromLatin1(type), parent});
    resetSettings();
    return conn;
}

// Each call adds another party, but they share the one Supplier account, so their postings meet
// there.
qint64 supplier()
{
    return db().insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo,"
                                               " ShowIn) VALUES ('210001', 'CITY TRADERS', 2, ?, 1)"),
                                {qint64(Supplier)}, QStringLiteral("PartyID"));
}

qint64 product(const QString &code, const char *unitCost, const char *scale)
{
    // A scale of zero leaves the unit null, a product without a pack. Any other scale adds a unit
    // of its own: "12" makes "PACK OF 12" with scale 12.
    QVariant unit;
    if (Money::parse(QString::fromLatin1(scale)) != Money())
        unit = db().insertReturning(
            QStringLiteral("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES (?, 1, ?)"),
            {QStringLiteral("PACK OF ") + QString::fromLatin1(scale), QString::fromLatin1(scale)}, QStringLiteral("UnitId"));
    return db().insertReturning(
        QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitPrice2, UnitID) VALUES (?, ?, ?, ?)"),
        {code, QStringLiteral("PRODUCT ") + code, QString::fromLatin1(unitCost), unit}, QStringLiteral("ProductID"));
}

qint64 document(const QString &type, qint64 number, const QDate &date, const QList<const char *> &amounts,
                qint64 partyID, int sessionID, const QVariant &remarks)
{
    // Business unit and store are fixed at 1. When no remark is passed, a null string is bound, so
    // the column holds null and not an empty text.
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, StoreID, PartyID,"
                       " Remarks) VALUES (?, ?, ?, ?, 1, 1, ?, ?)"),
        {type, number, date, sessionID, partyID,
         remarks.isValid() ? remarks : QVariant(QMetaType::fromType<QString>())},
        QStringLiteral("SalesID"));
    setAmounts(id, amounts);
    return id;
}

void setAmounts(qint64 salesID, const QList<const char *> &amounts)
{
    QVariantList params;
    // The order is total, expense, gross, discount, cash received. Missing amounts become 0 and a
    // sixth or later one is ignored. Nothing is derived: {"50"} stores a total of 50 with gross
    // and cash at 0, and a later call overwrites all five.
    for (int i = 0; i < 5; ++i) params << QString::fromLatin1(i < amounts.size() ? amounts.at(i) : "0");
    params << salesID;
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET TotalAmount = ?, Expense = ?, GrossAmount = ?,"
                             " SpecialDiscount = ?, CashReceived = ? WHERE SalesID = ?"),
              params);
}

void line(qint64 salesID, qint64 productID, const char *quantity, const char *rate)
{
    // The amount is quantity times rate, so 2 at 50 stores 100. The document's totals are not
    // touched; after adding a line, call setAmounts() if they should agree.
    const Money q = Money::parse(QString::fromLatin1(quantity));
    const Money r = Money::parse(QString::fromLatin1(rate));
    db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount)"
                             " VALUES (?, ?, ?, ?, ?)"),
              {salesID, productID, q.toVariant(), r.toVariant(), q.times(r).toVariant()});
}

QStringList lines(qint64 voucherID)
{
    QStringList out;
    QSqlQuery q = db().exec(QStringLiteral("SELECT AccountNo, DrOrCr, Amount, Remarks FROM VoucherDetails"
                                           " WHERE VoucherID = ? ORDER BY VoucherDetailID"),
                            {voucherID});
    // A line reads as account, side, amount, remark, in the order the lines were inserted.
    // Trimming drops the space left at the end when the remark is empty, so expected texts need
    // none.
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2)).toSqlText(),
                        q.value(3).toString())
                   .trimmed();
    return out;
}

bool balanced(const QStringList &lines)
{
    Money dr, cr;
    for (const QString &l : lines) {
        // Works on the texts made by lines(): the second word picks the side and the third is the
        // amount, so spaces in the remark do no harm. Any side other than "Dr" counts as credit.
        const QStringList parts = l.split(QLatin1Char(' '));
        (parts.value(1) == QLatin1String("Dr") ? dr : cr) += Money::parse(parts.value(2));
    }
    // No lines at all is reported as not balanced, so a posting that wrote nothing can't pass for
    // a good one.
    return !lines.isEmpty() && dr == cr;
}

QString voucherNo(qint64 voucherID)
{
    return db().scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {voucherID}).toString();
}

QString voucherRemark(qint64 voucherID)
{
    return db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {voucherID}).toString();
}

qint64 accountVoucher(qint64 salesID)
{
    return key(db().scalar(QStringLiteral("SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {salesID}))
        .toLongLong();
}

qint64 cashVoucher(qint64 salesID)
{
    return key(db().scalar(QStringLiteral("SELECT CashVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {salesID}))
        .toLongLong();
}

int count(const QString &sql, const QVariantList &params)
{
    return db().scalar(sql, params).toInt();
}

bool save(const std::function<bool()> &posting)
{
    // The guard is opened before the posting so that its writes fall inside the transaction.
    // Commit is reached only when the posting returns true; on false, or if it throws, the guard
    // goes out of scope uncommitted.
    TransactionGuard tx(db());
    if (!posting()) return false;
    tx.commit();
    return true;
}

} // namespace PostingBooks
