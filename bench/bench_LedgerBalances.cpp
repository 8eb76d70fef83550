// Times the balance look-ups on a ledger of 1,000,000 voucher lines over
// 1,000 accounts against the bare indexed aggregate of the same lines, and the
// next number of a series of 500,000 vouchers.
// Run: tools/with-postgres.sh build/bench/bench_LedgerBalances (RB_TEST_BACKEND=sqlite or postgres).

#include "TestBooks.h"
#include "ledger/AccountLookups.h"
#include "ledger/VoucherSeries.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Also the modulus that spreads the lines over the accounts and the bound of the random picks in
// main, so the detail accounts run from 510001 to 511000.
constexpr int kAccounts = 1000;
constexpr int kVouchers = 500000;   // two lines each
constexpr qint64 kFirstAccount = 510001;

// Vouchers over 2026, nine in ten in session 1; each debits one account and
// credits another, amounts with cents.
void fill(DbConnection &db)
{
    const SqlDialect &d = db.dialect();
    // One transaction covers the inserts below. ANALYZE comes after the commit, so the statistics
    // describe the finished books.
    TransactionGuard tx(db);
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                           " VALUES (510000, 'TRADE', 'EXPENSES', 'General', 500000, 2)"));
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                           " INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                           " SELECT %2 + i - 1, 'ACCOUNT ' || CAST(i AS VARCHAR(10)), 'EXPENSES', 'Detail', 510000, 3 FROM n")
                .arg(kAccounts).arg(kFirstAccount));
    // The opening balance and the debit column get the same figure: 510001 % 97 is 72, so account
    // 510001 opens with 72 on the debit side.
    db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                           " SELECT 1, AccountNo, AccountNo % 97, AccountNo % 97, 0 FROM Accounts WHERE ParentAccount = 510000"));
    // The text ends at the recursive list, so an INSERT that selects from n can be appended to it.
    // Its own %1 is filled here; the arg calls further down bind to the appended literal alone and
    // start again at %1.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kVouchers);
    // Voucher 370 falls 370 % 365 = 5 days after 1 January, on 6 January, and as a multiple of ten
    // goes to session 2. The blank after the percent sign in "i % 365" matters, since QString
    // would take a digit right behind it for a place marker.
    db.exec(numbers + QStringLiteral(
                "INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                " SELECT i, %1, 'JV-' || CAST(i AS VARCHAR(10)), CASE WHEN i % 10 = 0 THEN 2 ELSE 1 END, 1, NULL, 1, 0 FROM n")
                .arg(d.addDays(QStringLiteral("'2026-01-01'"), QStringLiteral("i % 365"))));
    for (const char *side : {"Dr", "Cr"}) {
        // Half of kAccounts, so the credit of a voucher lands 500 accounts away from its debit,
        // never on the same one.
        const int shift = qstrcmp(side, "Dr") == 0 ? 0 : 500;
        // Voucher 1 debits 510001 + 7919 % 1000 = 510920 and credits 510001 + 8419 % 1000 =
        // 510420, both with 1.25. As 7919 shares no factor with 1000, the accounts get equally
        // many lines. The cast is needed because 500,000 * 7919 is beyond 32 bits.
        db.exec(numbers + QStringLiteral(
                    "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr)"
                    " SELECT i, %1 + (CAST(i AS BIGINT) * 7919 + %2) % %3, (i % 997) + 0.25, '%4' FROM n")
                    .arg(kFirstAccount).arg(shift).arg(kAccounts).arg(QLatin1String(side)));
    }
    // The vouchers were inserted with explicit ids, so the identity counter has to be brought up
    // to them; an empty text means there is nothing to run.
    const QString resync = d.resyncIdentity(QStringLiteral("Voucher"), QStringLiteral("VoucherID"));
    if (!resync.isEmpty()) db.exec(resync);
    tx.commit();
    db.exec(QStringLiteral("ANALYZE"));
}

struct Ask
{
    qint64 account;
    QDate date;
};

// Runs f once per ask and returns the mean in milliseconds, loop included. The list must not be
// empty, as its size is the divisor.
template <typename F>
double meanMs(const QList<Ask> &asks, F f)
{
    QElapsedTimer t;
    t.start();
    for (const Ask &a : asks) f(a);
    return t.nsecsElapsed() / 1e6 / asks.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto db = TestBooks::fresh();
    QElapsedTimer clock;
    // Started after the empty books exist, so the printed time is that of the filling.
    clock.start();
    fill(*db);
    std::printf("%s: ledger of %d lines over %d accounts written in %.1f s\n", qPrintable(TestDb::backend()),
                2 * kVouchers, kAccounts, clock.elapsed() / 1000.0);

    // The fixed seed gives the same 500 questions on each run and each backend, which keeps the
    // figures comparable.
    QRandomGenerator rng(42);
    QList<Ask> asks;
    for (int i = 0; i < 500; ++i)
        asks.append({kFirstAccount + rng.bounded(kAccounts), QDate(2026, 1, 1).addDays(rng.bounded(365))});

    // The storage's own limit: the movements of one account in one session
    // before a date, one statement prepared once and bound again each time.
    QSqlQuery bare(db->database());
    // Session and date stand on the voucher, hence the join. The date test is strict: lines of the
    // asked day itself do not count.
    bare.prepare(QStringLiteral("SELECT SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END),"
                                " SUM(CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END)"
                                " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
                                " WHERE d.AccountNo = ? AND v.SessionID = ? AND v.VoucherDate < ?"));
    // Collects the results of all the runs, warm-up included, and is printed as the checksum, so
    // that the look-ups have a visible use.
    Money sink;
    auto runBare = [&](const Ask &a) {
        bare.bindValue(0, a.account);
        bare.bindValue(1, 1);
        bare.bindValue(2, a.date);
        bare.exec();
        // An aggregate without GROUP BY gives one row even when no line matches, so an account
        // without movements still takes this path.
        if (bare.next()) sink += Money::fromVariant(bare.value(0)) - Money::fromVariant(bare.value(1));
        // Releases the result but keeps the statement prepared for the next binding.
        bare.finish();
    };
    // Warm the caches alike.
    meanMs(asks, runBare);
    meanMs(asks, [&](const Ask &a) { sink += GetAccountBalanceBefore(a.account, a.date, 1); });

    const double bareMs = meanMs(asks, runBare);
    const double beforeMs = meanMs(asks, [&](const Ask &a) { sink += GetAccountBalanceBefore(a.account, a.date, 1); });
    // The look-up may return no value; an empty Money then stands in for it and adds nothing.
    const double atMs = meanMs(asks, [&](const Ask &a) { sink += GetAccountBalance(a.account, a.date, 1, false).value_or(Money()); });
    const double allMs = meanMs(asks, [&](const Ask &a) { sink += GetAccountBalance(a.account, a.date, 1, true).value_or(Money()); });

    std::printf("%s: bare aggregate %.3f ms\n", qPrintable(TestDb::backend()), bareMs);
    std::printf("%s: GetAccountBalanceBefore %.3f ms, ratio %.2f\n", qPrintable(TestDb::backend()), beforeMs, beforeMs / bareMs);
    std::printf("%s: GetAccountBalance %.3f ms, ratio %.2f\n", qPrintable(TestDb::backend()), atMs, atMs / bareMs);
    std::printf("%s: GetAccountBalance over all dates %.3f ms, ratio %.2f (mean of %lld; checksum %s)\n",
                qPrintable(TestDb::backend()), allMs, allMs / bareMs, qint64(asks.size()), qPrintable(sink.toString(2)));

    // The next number of a series as long as a busy year's.
    QElapsedTimer n;
    n.start();
    qint64 next = 0;
    for (int i = 0; i < 20; ++i) next = NextVoucherNumber(QStringLiteral("JV-"), 1);
    // Every tenth voucher went to session 2, so the series asked for in session 1 holds 500,000 *
    // 9 / 10 = 450,000. The time is the mean of the 20 calls.
    std::printf("%s: next number of a series of %d vouchers: %.3f ms (JV-%lld)\n", qPrintable(TestDb::backend()),
                kVouchers * 9 / 10, n.nsecsElapsed() / 1e6 / 20, next);
    return 0;
}
