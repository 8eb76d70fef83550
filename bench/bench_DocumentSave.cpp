// Times saving sale documents of 5 lines through the document saving road
// (number under the series lock, header, lines, a stock row per line, the
// sales voucher and the cash receipt, balance check, one transaction per
// document) against bare prepared inserts of the same rows, one transaction
// per document, in the same run.
// Run: tools/with-postgres.sh build/bench/bench_DocumentSave (RB_TEST_BACKEND=sqlite or postgres;
// RB_BENCH_DOCUMENTS sets the number of documents, 10,000 by default).

#include "TestBooks.h"
#include "documents/DocumentSaver.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Lines per sale. Each line costs the bare road two inserts, detail and stock, so a document there
// takes 1 + 5 x 2 + 2 + 4 + 1 = 18 statements.
constexpr int kLines = 5;

// What one measured run comes to: the rate is taken over the whole run, while the percentiles, in
// milliseconds, come from the single document times.
struct Figures
{
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
};

// Takes its own copy of the times, so sorting does not disturb the caller's order. It needs at
// least one time, since the percentiles index into the list.
Figures figures(std::vector<double> ms, double totalMs)
{
    std::sort(ms.begin(), ms.end());
    Figures f;
    // totalMs also holds the building of the documents between saves. 10,000 documents in 20,000
    // ms give 500 a second.
    f.perSecond = ms.size() / (totalMs / 1000.0);
    f.p50 = ms[ms.size() / 2];
    // Of 10,000 sorted times this reads index 9,900, so 99 in 100 documents were at least as
    // quick.
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return f;
}

// The document depends only on n and the product list, so both roads write the same sales for the
// same n. The product list must not be empty.
InventoryDocument sale(int n, const QList<qint64> &products)
{
    InventoryDocument d;
    d.SalesDate = QDate(2026, 3, 10);
    d.SessionID = 1;
    d.BusinessUnitID = 1;
    d.StoreID = 1;
    d.PartyID = 1;
    for (int l = 0; l < kLines; ++l) {
        DocumentLine line;
        // Wraps around the list: with 200 products, n = 198 takes indexes 198, 199, 0, 1 and 2.
        line.ProductID = products.at((n + l) % products.size());
        line.Quantity = Money::fromWhole(1 + l);
        // Rates run from 10.25 to 49.25 and then start again. For n = 0 the quantities 1 to 5 at
        // 10.25 to 14.25 add up to 193.75.
        line.UnitRate = Money::parse(QStringLiteral("%1.25").arg(10 + (n + l) % 40));
        line.Amount = line.Quantity.times(line.UnitRate);
        line.RateChoice = QStringLiteral("C");
        d.TotalAmount += line.Amount;
        d.lines << line;
    }
    d.GrossAmount = d.TotalAmount;
    // Paid in full in cash, which is why the bare road writes a receipt for the whole amount
    // beside the sales voucher.
    d.CashReceived = d.GrossAmount;
    return d;
}

Figures throughTheSaver(int documents, const QList<qint64> &products)
{
    DocumentSaver saver(DocumentSaver::salesInvoice());
    std::vector<double> ms;
    ms.reserve(documents);
    QElapsedTimer total, one;
    total.start();
    for (int n = 0; n < documents; ++n) {
        InventoryDocument d = sale(n, products);
        // Started after the document is built, so the single times hold the save alone.
        one.start();
        const auto r = saver.save(d);
        ms.push_back(one.nsecsElapsed() / 1e6);
        // A failed save ends the program, so no figure is printed from a run with documents left
        // out.
        if (!r.ok) qFatal("save failed: %s %s", qPrintable(r.message), qPrintable(r.reason));
    }
    return figures(ms, total.nsecsElapsed() / 1e6);
}

// Prepared once for a whole run, so the cost of preparing falls outside the single document times.
QSqlQuery prepared(DbConnection &db, const QString &sql)
{
    QSqlQuery q(db.database());
    if (!q.prepare(sql)) qFatal("prepare failed: %s", qPrintable(sql));
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
    if (!q.exec()) qFatal("insert failed");
}

// For inserts ending in RETURNING: the new key comes back as the first column of the one row read.
qint64 returning(QSqlQuery &q, const QVariantList &values)
{
    run(q, values);
    if (!q.next()) qFatal("no key returned");
    const qint64 id = q.value(0).toLongLong();
    // Lets go of the result but keeps the statement prepared, ready for the next document's
    // values.
    q.finish();
    return id;
}

// firstNumber must start a range no earlier run has used, because the rows of each run stay in the
// books.
Figures bareInserts(DbConnection &db, int documents, const QList<qint64> &products, int firstNumber)
{
    QSqlQuery header = prepared(db, QStringLiteral(
        "INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, StoreID, PartyID, TotalAmount,"
        " Expense, SaleTax, AdvTax, GrossAmount, SpecialDiscount, CashReceived, Remarks, CustomerName, EmployeeID, LoginID)"
        " VALUES ('SALES', ?, ?, 1, 1, 1, 1, ?, 0, 0, 0, ?, 0, ?, NULL, NULL, 0, 0) RETURNING SalesID"));
    QSqlQuery line = prepared(db, QStringLiteral(
        "INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, RateChoice) VALUES (?, ?, ?, ?, ?, 'C')"));
    // Here VoucherID is bound to the sale's SalesID, and UnitCost to the line's selling rate.
    QSqlQuery stock = prepared(db, QStringLiteral(
        "INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut, UnitCost, InAmount,"
        " OutAmount, VoucherID, Type) VALUES (?, 1, 0, ?, 0, ?, ?, 0, ?, ?, 'SALES')"));
    QSqlQuery voucher = prepared(db, QStringLiteral(
        "INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
        " VALUES (?, ?, 1, 1, 'Auto Sales Voucher', 1, 1) RETURNING VoucherID"));
    QSqlQuery detail = prepared(db, QStringLiteral(
        "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, 'Auto Sales Voucher')"));
    // The header goes in before its vouchers exist, so their keys are written back to it at the
    // end of the document.
    QSqlQuery keys = prepared(db, QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE SalesID = ?"));
    std::vector<double> ms;
    ms.reserve(documents);
    QElapsedTimer total, one;
    total.start();
    const QDate day(2026, 3, 10);
    for (int n = 0; n < documents; ++n) {
        const InventoryDocument d = sale(n, products);
        // Started before the transaction opens and read after the commit, so both count in the
        // document's time.
        one.start();
        TransactionGuard tx(db);
        const QVariant amount = d.TotalAmount.toVariant();
        // The one amount fills TotalAmount, GrossAmount and CashReceived, which sale() makes
        // equal.
        const qint64 id = returning(header, {firstNumber + n, day, amount, amount, amount});
        for (const DocumentLine &l : d.lines) {
            run(line, {id, l.ProductID, l.Quantity.toVariant(), l.UnitRate.toVariant(), l.Amount.toVariant()});
            run(stock, {day, l.ProductID, l.Quantity.toVariant(), l.UnitRate.toVariant(), l.Amount.toVariant(), id});
        }
        const qint64 sv = returning(voucher, {day, QStringLiteral("SX-%1").arg(firstNumber + n)});
        // The sale credits 400001 and debits 120001; the receipt below credits 120001 and debits
        // 110001. Each voucher balances, and 120001 ends at zero for the document.
        run(detail, {sv, 400001, amount, QStringLiteral("Cr")});
        run(detail, {sv, 120001, amount, QStringLiteral("Dr")});
        const qint64 cr = returning(voucher, {day, QStringLiteral("CX-%1").arg(firstNumber + n)});
        run(detail, {cr, 120001, amount, QStringLiteral("Cr")});
        run(detail, {cr, 110001, amount, QStringLiteral("Dr")});
        run(keys, {sv, cr, id});
        tx.commit();
        ms.push_back(one.nsecsElapsed() / 1e6);
    }
    return figures(ms, total.nsecsElapsed() / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = qEnvironmentVariableIsSet("RB_BENCH_DOCUMENTS") ? qEnvironmentVariableIntValue("RB_BENCH_DOCUMENTS")
                                                                            : 10000;
    auto db = TestBooks::fresh();
    SettingsRecord &s = AppConfig::mutableValues();
    // The same sales and cash accounts that the bare inserts name outright.
    s.SalesAccount = 400001;
    s.Cash = 110001;
    s.CurrentSessionID = 1;
    QList<qint64> products;
    for (int i = 0; i < 200; ++i)
        products << db->insertReturning(
            QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitPrice2) VALUES (?, ?, 7.5)"),
            {QStringLiteral("1000000%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("PRODUCT %1").arg(i)},
            QStringLiteral("ProductID"));
    // Warm both roads alike, then measure them in turn on the same books.
    throughTheSaver(200, products);
    // The warming run takes numbers 1,000,000 to 1,000,199, clear of the measured run, which
    // starts at 2,000,000.
    bareInserts(*db, 200, products, 1000000);
    const Figures saver = throughTheSaver(documents, products);
    const Figures bare = bareInserts(*db, documents, products, 2000000);
    // Held in a variable because backend points into its bytes until the print below.
    const QByteArray name = TestDb::backend().toLatin1();
    const char *backend = name.constData();
    std::printf("%s: %d sale documents of %d lines\n", backend, documents, kLines);
    std::printf("  saving road:  %8.0f documents/s   p50 %.3f ms   p99 %.3f ms\n", saver.perSecond, saver.p50, saver.p99);
    std::printf("  bare inserts: %8.0f documents/s   p50 %.3f ms   p99 %.3f ms\n", bare.perSecond, bare.p50, bare.p99);
    // Below 1 the saving road is the slower: 400 against 800 documents a second prints 0.50.
    std::printf("  ratio (saving road / bare rate) %.2f\n", saver.perSecond / bare.perSecond);
    return 0;
}
