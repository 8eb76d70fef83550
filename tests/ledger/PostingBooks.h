#pragma once
// Books for the posting tests: the whole schema of a new database, session 1
// current, every posting account set, and a few lines to state documents,
// products and stock in the tests' own words.
//
//   const qint64 sale = PostingBooks::document("SALES", 125, {2011, 3, 5}, {"1000", "50", "1050", "30", "500"});
//   PostingBooks::lines(voucherID)  ->  {"400001 Cr 1000.0000 Auto Sales Voucher", ...}

#include "TestDb.h"
#include "core/Money.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace PostingBooks {

// The accounts the settings name in these books.
enum Account : qint64 {
    Cash = 110001,
    Customer = 120001,       // the cash party's account
    Supplier = 210001,
    Purchase = 500001,
    PurchaseExpense = 500002,
    PurchaseSalesTax = 500003,
    PurchaseAdvTax = 500004,
    PurchaseDiscount = 400005,
    Sales = 400001,
    SalesExpense = 400002,
    SalesDiscount = 500005,
    CostOfGoods = 500006,
    StockIn = 500007,
    StockOut = 500008,
};

std::unique_ptr<DbConnection> fresh();
// Puts every account of the settings back (a test may clear one).
void resetSettings();

qint64 supplier();   // a supplier with its own account (Supplier)
qint64 product(const QString &code, const char *unitCost = "0", const char *scale = "0");

// The five amounts in the order TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived.
qint64 document(const QString &type, qint64 number, const QDate &date, const QList<const char *> &amounts,
                qint64 partyID = 1, int sessionID = 1, const QVariant &remarks = QVariant());
void setAmounts(qint64 salesID, const QList<const char *> &amounts);
void line(qint64 salesID, qint64 productID, const char *quantity, const char *rate);

// The voucher's lines as "account side amount remark", in the order written.
QStringList lines(qint64 voucherID);
// Lines as lines() gives them balance: as much debited as credited, and some.
bool balanced(const QStringList &lines);
QString voucherNo(qint64 voucherID);
QString voucherRemark(qint64 voucherID);
qint64 accountVoucher(qint64 salesID);   // 0 when the key is empty
qint64 cashVoucher(qint64 salesID);
int count(const QString &sql, const QVariantList &params = {});

// Runs a posting in a save of its own, committed only when the posting succeeds.
bool save(const std::function<bool()> &posting);

} // namespace PostingBooks
