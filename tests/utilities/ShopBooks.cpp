/*
 * Builds pharmacy books on a fixed working date and brings the process to the state of a
 * workstation that has logged in on them. fresh() writes the account settings into the books, adds
 * products, stock, a customer and a supplier, and ends in startWorkstation(), which pins the clock
 * and reloads the settings. withTwoDaysOfTrade() starts from those books and lets a SavingClerk
 * save through two pinned days. The clock and the settings belong to the process and not to the
 * returned connection, so a later call changes them for books opened earlier too.
 */
#include "ShopBooks.h"

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "SavingClerk.h"
#include "core/SystemDates.h"
#include "shell/AppConfig.h"

namespace ShopBooks {

namespace {
const QDate kWorkingDate(2026, 3, 10);
}

std::unique_ptr<DbConnection> fresh()
{
    auto books = SaleBooks::fresh();
    // These are the settings in memory after SaleBooks::fresh(). They have to reach the
    // gen_AppConfig row before startWorkstation() below resets them and loads again.
    const SettingsRecord &s = AppConfig::values();
    // The record the settings editor would have saved: every account the
    // postings ask for, the cost of goods posted with each sale, and counter
    // sales posted as they are saved.
    books->exec(QStringLiteral(
                    "INSERT INTO gen_AppConfig (Cash, PurchaseAccount, PurchaseExpenseAccount, PurchaseSTAxAccount,"
                    " PurchaseAdvTaxAccount, PurchaseDiscountAccount, SalesAccount, SalesExpenseAccount, SalesDiscountAccount,"
                    " CGSAccount, StockInAccount, StockOutAccount, CashPartyID, CashBusinessUnitID, AutoPostCGSVoucher,"
                    " PostNetCashSaleVoucherOnDateClosing, DefaultArmyNo, DefaultSalesPrintStyle)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, '123456', 'Style-1')"),
                {s.Cash, s.PurchaseAccount, s.PurchaseExpenseAccount, s.PurchaseSTAxAccount, s.PurchaseAdvTaxAccount,
                 s.PurchaseDiscountAccount, s.SalesAccount, s.SalesExpenseAccount, s.SalesDiscountAccount, s.CGSAccount,
                 s.StockInAccount, s.StockOutAccount, s.CashPartyID, s.CashBusinessUnitID});
    const QList<std::pair<const char *, const char *>> products{
        {"100000000017", "PANADOL 500MG TABLETS"}, {"100000000024", "BRUFEN SYRUP 120ML"}, {"100000000031", "AUGMENTIN 625MG"}};
    // Matched to the products by position, so a new product needs its row of prices here as well.
    const QList<QList<const char *>> prices{{"95.25", "90.10", "120.50", "110.75"},
                                            {"60.40", "55.35", "85.50", "80.25"},
                                            {"310.80", "295.45", "412.65", "399.90"}};
    for (int i = 0; i < products.size(); ++i)
        SaleBooks::opening(SaleBooks::product(QString::fromLatin1(products.at(i).first),
                                              QString::fromLatin1(products.at(i).second), prices.at(i)),
                           "1000000");
    SaleBooks::customer();
    PostingBooks::supplier();
    startWorkstation();
    return books;
}

std::unique_ptr<DbConnection> withTwoDaysOfTrade(int perDay)
{
    auto books = fresh();
    const QDate yesterday = kWorkingDate.addDays(-1);
    books->exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 0, 1)"), {yesterday});
    for (const QDate &day : {yesterday, kWorkingDate}) {
        // The clock moves before the settings are loaded, so that the load already sees the day
        // being traded.
        SystemDates::pinToday(day);
        AppConfig::resetToUnloaded();
        AppConfig::LoadAppConfig();
        // Seeded with the day of the month, 9 and then 10, so a repeated run draws the same work.
        // The notes are dropped.
        SavingClerk clerk(quint32(day.day()), [](const QString &) {});
        int saved = 0;
        // A refused save costs a try but does not count: with perDay at 12 there are up to 48
        // tries. Falling short gives a warning, and the books are still returned.
        for (int i = 0; i < 4 * perDay && saved < perDay; ++i) {
            QString refusal;
            if (clerk.run(clerk.nextWork(false), &refusal)) ++saved;
        }
        if (saved < perDay) qWarning("the clerk saved only %d of %d on %s", saved, perDay, qPrintable(day.toString(Qt::ISODate)));
    }
    startWorkstation();
    return books;
}

void startWorkstation()
{
    SystemDates::pinToday(kWorkingDate);
    AppConfig::resetToUnloaded();
    AppConfig::LoadAppConfig();
}

void addProductGroundwork(DbConnection &db)
{
    // The group goes in first because the category row needs its key.
    const qint64 group = db.insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (1, 'TABLETS', 0)"), {},
        QStringLiteral("GroupID"));
    db.exec(QStringLiteral("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale, Discontinue) VALUES ('TABLET', 1, 1, 0)"));
    db.exec(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue)"
                           " VALUES (1, 'PAIN KILLERS', ?, 0)"), {group});
}

} // namespace ShopBooks
