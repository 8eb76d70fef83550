// Times LoadAppConfig on books holding 200,000 documents against the same six
// statements sent bare. Run: tools/with-postgres.sh build/bench/bench_LoadAppConfig
// (RB_TEST_BACKEND=sqlite or postgres).

#include "TestBooks.h"
#include "core/SystemDates.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/SessionRecords.h"
#include "documents/DocumentRecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {
constexpr int kDocuments = 200000;

void fill(DbConnection &db)
{
    // The 200,000 rows go in one by one; a single transaction spares a commit for each of them.
    TransactionGuard tx(db);
    const QDate first(2026, 1, 1);
    for (int i = 1; i <= kDocuments; ++i) {
        // i % 349 runs from 0 to 348, so the dates reach from 1 January to 15 December 2026, the
        // day main pins as today. The documents start out locked, with ReadOnly 1.
        db.exec(QStringLiteral("INSERT INTO data_SalesInfo (SalesID, SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, ReadOnly) "
                               "VALUES (?, ?, ?, 1, 1, 1, 'SALES', ?)"),
                {i, first.addDays(i % 349), i, 1});
    }
    tx.commit();
}

// Sends the statements one after the other and takes the first row of each. The blocks end each
// query before the next is sent.
double bare(DbConnection &db, const QDate &today)
{
    QElapsedTimer t;
    t.start();
    { QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM gen_AppConfig")); q.next(); }
    { QSqlQuery q = db.exec(SessionRecords::listStatement(SessionRecords::Which::Current, SessionRecords::Order::AsStored)); q.next(); }
    { QSqlQuery q = db.exec(QStringLiteral("SELECT DailyDate FROM DailyBalances")); q.next(); }
    { QSqlQuery q = db.exec(QStringLiteral("SELECT DailyBalancesID, DailyDate FROM DailyBalances WHERE DailyDate = ?"), {today}); q.next(); }
    // Not a copy of the statement but the shared locking routine.
    DocumentRecords::lockDocuments(db, today);
    { QSqlQuery q = db.exec(QStringLiteral("SELECT CompanyName, LetterHeadFooter, ContactName FROM CompanyInfo")); q.next(); }
    return t.nsecsElapsed() / 1e6;
}

double loader()
{
    QElapsedTimer t;
    t.start();
    AppConfig::LoadAppConfig();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SystemDates::pinToday(QDate(2026, 12, 15));
    auto db = TestBooks::fresh();
    fill(*db);
    // Today's sales stay open; the rest were locked by earlier loads.
    db->exec(QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 0, SalesDate = ? WHERE SalesID % 1000 = 0"), {QDate(2026, 12, 15)});
    // Loader and bare statements alternate within a round, so a slow spell of the machine weighs
    // on both. Both sums cover the same 50 rounds, so their ratio is also the ratio of the means.
    const int rounds = 50;
    double loaderMs = 0, bareMs = 0;
    for (int i = 0; i < rounds; ++i) {
        loaderMs += loader();
        bareMs += bare(*db, QDate(2026, 12, 15));
    }
    std::printf("%s: LoadAppConfig %.3f ms, bare statements %.3f ms, ratio %.2f (mean of %d, %d documents)\n",
                qPrintable(TestDb::backend()), loaderMs / rounds, bareMs / rounds, loaderMs / bareMs, rounds, kDocuments);
    // A workstation whose clock moved on: every document of yesterday locks at once.
    db->exec(QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 0 WHERE SalesID % 349 = 0"));
    // Measured once, since this load changes the very rows it is timed on. The multiples of 349
    // carry date offset 0, which is 1 January, and there are 200,000 / 349 = 573 of them.
    const double lockMany = loader();
    std::printf("%s: LoadAppConfig locking %d documents: %.3f ms\n", qPrintable(TestDb::backend()), kDocuments / 349, lockMany);
    return 0;
}
