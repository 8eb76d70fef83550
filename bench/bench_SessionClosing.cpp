// Times closing a session over 1,000 accounts, 10,000 products and
// 1,000,000 voucher lines (with 500,000 stock-ledger rows) beside the bare
// aggregate statements that read the same movements.
// Run: tools/with-postgres.sh build/bench/bench_SessionClosing (RB_TEST_BACKEND=sqlite or postgres).

#include "TestBooks.h"
#include "accounts/SessionStart.h"
#include "core/SystemDates.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Voucher lines choose their account by a remainder modulo kAccounts added to kFirstAccount, so
// they land on 510001 to 511000, the very numbers fill() inserts. Change the count or the first
// number here only, so that both sides move together.
constexpr int kAccounts = 1000;
constexpr int kProducts = 10000;
constexpr int kVouchers = 500000;     // two lines each
constexpr int kStockRows = 500000;
constexpr qint64 kFirstAccount = 510001;

// Half the accounts under the assets, a quarter each under the revenues and
// the expenses; vouchers over 2026 debit one account and credit another with
// paisa; products move in and out.
void fill(DbConnection &db)
{
    const SqlDialect &d = db.dialect();
    // All the rows go in under one transaction, committed near the end of fill().
    TransactionGuard tx(db);
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                           " VALUES (510000, 'TRADE', 'EXPENSES', 'General', 500000, 2)"));
    // The recursive n counts from 1 to kAccounts. Of every four accounts, remainder 0 is a
    // revenue, 1 an expense, and 2 and 3 fall to the ELSE, which gives 250, 250 and 500.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                           " INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                           " SELECT %2 + i - 1, 'ACCOUNT ' || CAST(i AS VARCHAR(10)),"
                           " CASE WHEN i % 4 = 0 THEN 'REVENUES' WHEN i % 4 = 1 THEN 'EXPENSES' ELSE 'ASSESTS' END,"
                           " 'Detail', 510000, 3 FROM n")
                .arg(kAccounts).arg(kFirstAccount));
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                           " VALUES (300001, 'CAPITAL', 'EQUITY', 'Detail', 300000, 3)"));
    // ProductID is left to the database. The stock rows below compute IDs from 1 to kProducts, so
    // they count on a fresh table whose numbering starts at 1.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                           " INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) SELECT CAST(100000000000 + i AS VARCHAR(20)),"
                           " 'PRODUCT ' || CAST(i AS VARCHAR(10)) FROM n")
                .arg(kProducts));
    db.exec(QStringLiteral("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                           " VALUES (1, '2026', '2026-01-01', '2026-12-31', 1)"));
    // SessionID 1 was written explicitly, which does not move an identity counter on PostgreSQL;
    // without the resync the next session could be given 1 again. An empty string means the
    // dialect has nothing to run.
    const QString resyncSessions = d.resyncIdentity(QStringLiteral("SessionInfo"), QStringLiteral("SessionID"));
    if (!resyncSessions.isEmpty()) db.exec(resyncSessions);
    db.exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES ('2026-12-15', 1, 1)"));
    // Reads Accounts, so it has to follow the account inserts: each account there gets one zero
    // row for session 1.
    db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                           " SELECT 1, AccountNo, 0, 0, 0 FROM Accounts"));
    // Product 123 opens with 123 % 50 = 23 units at 10, an amount of 230; product 50 opens with
    // none.
    db.exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate, StockAmount)"
                           " SELECT 1, ProductID, ProductID % 50, ProductID % 50, 0, 10, (ProductID % 50) * 10 FROM gen_ProductsInfo"));
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // Each literal fills its own %1: arg() binds to the second one before the + joins them. Days
    // run from 0 to 364, so voucher 364 falls on 2026-12-31 and voucher 365 is back on 2026-01-01,
    // all inside the session.
    db.exec(numbers.arg(kVouchers) + QStringLiteral(
                "INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                " SELECT i, %1, 'JV-' || CAST(i AS VARCHAR(10)), 1, 1, NULL, 1, 0 FROM n")
                .arg(d.addDays(QStringLiteral("'2026-01-01'"), QStringLiteral("i % 365"))));
    // Both passes compute the same amount from i, so each voucher balances.
    for (const char *side : {"Dr", "Cr"}) {
        // The credit side is shifted by 500, half of kAccounts, so a voucher never debits and
        // credits one account. Voucher 1 debits 510001 + 919 = 510920 and credits 510001 + 419 =
        // 510420, 1.25 each.
        const int shift = qstrcmp(side, "Dr") == 0 ? 0 : 500;
        // The cast to BIGINT is needed because 500,000 * 7919 is about 3.96 billion, beyond a
        // 32-bit integer. As 7919 shares no factor with 1000, any thousand consecutive vouchers
        // reach every account once on each side.
        db.exec(numbers.arg(kVouchers) + QStringLiteral(
                    "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr)"
                    " SELECT i, %1 + (CAST(i AS BIGINT) * 7919 + %2) % %3, (i % 997) + 0.25, '%4' FROM n")
                    .arg(kFirstAccount).arg(shift).arg(kAccounts).arg(QLatin1String(side)));
    }
    // Every third row brings in 5 units at 10.25 (51.25), the others take out 2 (20.50). Row 1
    // takes from product 7920, row 3 adds to product 3758, and each product gets 50 rows.
    // VoucherID is i, so kStockRows must not exceed kVouchers if each row is to name an existing
    // voucher.
    db.exec(numbers.arg(kStockRows) + QStringLiteral(
                "INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut, UnitCost,"
                " InAmount, OutAmount, VoucherID, Type)"
                " SELECT %1, 1, 1, 1 + (CAST(i AS BIGINT) * 7919) % %2,"
                " CASE WHEN i % 3 = 0 THEN 5 ELSE 0 END, CASE WHEN i % 3 = 0 THEN 0 ELSE 2 END, 10.25,"
                " CASE WHEN i % 3 = 0 THEN 51.25 ELSE 0 END, CASE WHEN i % 3 = 0 THEN 0 ELSE 20.5 END, i, 'SALES' FROM n")
                .arg(d.addDays(QStringLiteral("'2026-01-01'"), QStringLiteral("i % 365")))
                .arg(kProducts));
    db.exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, EquityAccount, CashPartyID) VALUES (110001, 300001, 1)"));
    // The vouchers too carried explicit IDs, so their counter is moved past them.
    const QString resync = d.resyncIdentity(QStringLiteral("Voucher"), QStringLiteral("VoucherID"));
    if (!resync.isEmpty()) db.exec(resync);
    tx.commit();
    // Gives the planner statistics on the committed rows, so that neither side of the comparison
    // is planned as if the tables were empty.
    db.exec(QStringLiteral("ANALYZE"));
}

// Times two grouped sums over session 1 and returns milliseconds with their fraction. Every result
// row is fetched, since a driver may still be producing rows after exec() returns and that work
// belongs in the figure.
double bareAggregatesMs(DbConnection &db)
{
    QElapsedTimer t;
    t.start();
    int rows = 0;
    // The session is filtered through Voucher because the detail lines carry only their VoucherID.
    // Debits count as positive, credits as negative.
    QSqlQuery a = db.exec(QStringLiteral(
        "SELECT d.AccountNo, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END)"
        " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID WHERE v.SessionID = ? GROUP BY d.AccountNo"),
        {1});
    while (a.next()) ++rows;
    QSqlQuery s = db.exec(QStringLiteral(
        "SELECT ProductID, SUM(StockIn) - SUM(StockOut), SUM(InAmount) - SUM(OutAmount) FROM data_StockInfo"
        " WHERE SessionID = ? GROUP BY ProductID"),
        {1});
    while (s.next()) ++rows;
    Q_UNUSED(rows);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

// Fills fresh books, takes the bare figure, then times one closing and splits it by its progress
// reports. A refused closing ends with exit code 1 before any comparison is printed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto db = TestBooks::fresh();
    db->setCommandTimeout(0);
    // The same day as the DailyBalances row written by fill(), so a run does not depend on the
    // real date.
    SystemDates::pinToday(QDate(2026, 12, 15));
    QElapsedTimer clock;
    clock.start();
    fill(*db);
    const QString backend = TestDb::backend();
    std::printf("%s: %d accounts, %d products, %d voucher lines, %d stock rows written in %.1f s\n", qPrintable(backend),
                kAccounts, kProducts, 2 * kVouchers, kStockRows, clock.elapsed() / 1000.0);
    // Has to come after fill(), which writes the gen_AppConfig row.
    AppConfig::LoadAppConfig();

    bareAggregatesMs(*db);   // warm the caches alike
    const double bare = bareAggregatesMs(*db);

    int steps = 0;
    QElapsedTimer t;
    // Where the time goes: the moment each step of the closing reports.
    QList<QPair<int, double>> marks;
    t.start();
    // The new session begins the day after the old one ends. The callback notes the time of each
    // report and ignores its second argument; it writes to locals by reference, all of which
    // outlive the call.
    const SessionStart::Outcome out = SessionStart::closeCurrentSession(
        {QStringLiteral("2027"), QDate(2027, 1, 1), QDate(2027, 12, 31), QDate(2027, 1, 1)}, [&](int done, int) {
            ++steps;
            marks.append({done, t.nsecsElapsed() / 1e6});
        });
    // Taken before the outcome check and the query below, so neither is counted as closing time.
    const double closing = t.nsecsElapsed() / 1e6;
    if (!out.ok()) {
        std::printf("%s: the closing was refused\n", qPrintable(backend));
        return 1;
    }
    // Openings began at zero and every voucher balances, so this sum lets a reader judge the new
    // openings. It is printed, not tested.
    const Money trial = Money::fromVariant(db->scalar(
        QStringLiteral("SELECT SUM(OpeningBal) FROM SessionBalances WHERE SessionID = ?"), {out.newSessionID}));
    std::printf("%s: bare aggregates of the session's lines and stock %.0f ms\n", qPrintable(backend), bare);
    std::printf("%s: session closing %.0f ms, ratio %.2f (%d progress steps; new session's openings net to %s)\n",
                qPrintable(backend), closing, closing / bare, steps, qPrintable(trial.toString(2)));
    double before = 0;
    // Marks are measured from the start of the closing; the difference gives each step's own time.
    // Marks at 40 and 100 ms print +40 and +60.
    for (const auto &m : marks) {
        std::printf("%s:   step %d reached at %.0f ms (+%.0f)\n", qPrintable(backend), m.first, m.second, m.second - before);
        before = m.second;
    }
    // What is left after the last report. With no reports at all, before stays 0 and this shows
    // the whole closing.
    std::printf("%s:   commit and settings %.0f ms\n", qPrintable(backend), closing - before);
    return 0;
}
