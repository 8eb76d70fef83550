// Times saving 10-line journal vouchers through the voucher windows' rules
// (checks, number under the series lock, header, lines, the stored balance,
// one transaction per voucher) against bare prepared inserts of the same rows,
// one transaction per voucher, in the same run; and the voucher finder's
// search over books of 100,000 vouchers of the six series.
// Run: tools/with-postgres.sh build/bench/bench_Vouchers (RB_TEST_BACKEND=sqlite or postgres;
// RB_BENCH_VOUCHERS sets the number of vouchers saved, 2,000 by default).

#include "VoucherBooks.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "vouchers/VoucherBook.h"
#include "vouchers/VoucherFinder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Must stay even and no larger than accounts[], which has ten entries: journal() indexes that
// array by line, and an odd count would leave a debit without its credit.
constexpr int kLines = 10;
// Not a multiple of six, so the series come out uneven: the first four prefixes get 16,667
// vouchers each and the last two 16,666.
constexpr int kFinderVouchers = 100000;

struct Figures
{
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
};

// Takes its own copy of the samples, since sorting reorders them, and needs at least one. With
// 2,000 samples p50 is element 1000 and p99 element 1980 of the sorted list. The rate uses the
// wall time of the whole loop, not the sum of the samples: 2,000 vouchers in 4,000 ms is 500 a
// second.
Figures figures(std::vector<double> ms, double totalMs)
{
    std::sort(ms.begin(), ms.end());
    Figures f;
    f.perSecond = ms.size() / (totalMs / 1000.0);
    f.p50 = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return f;
}

// Position decides the side: journal() debits the even positions and credits the odd ones, so Rent
// is debited and Tea credited.
const qint64 accounts[] = {VoucherBooks::Rent, VoucherBooks::Tea, VoucherBooks::Depreciation, VoucherBooks::Hbl,
                           VoucherBooks::Mcb, 110001, 120001, 510001, 510002, 510003};

// Five debits and five credits of the same sums, with paisa.
VoucherEntry journal(int n)
{
    // The entry depends on n alone, so both roads save the same sums to the same accounts.
    VoucherEntry e;
    e.date = VoucherBooks::workingDate;
    e.sessionID = 1;
    e.businessUnitID = 1;
    e.remarks = QStringLiteral("JV.No. %1").arg(n);
    e.numberText = QString::number(n + 1);
    for (int l = 0; l < kLines; ++l) {
        const Money amount = Money::parse(QStringLiteral("%1.%2").arg(100 + (n + l / 2) % 900).arg(10 + l / 2));
        e.lines << VoucherLine{accounts[l], {}, amount, l % 2 ? QStringLiteral("Cr") : QStringLiteral("Dr"),
                               QStringLiteral("line %1").arg(l)};
    }
    return e;
}

Figures throughTheRules(int vouchers)
{
    const VoucherBook book(VoucherKind::journal());
    std::vector<double> ms;
    ms.reserve(vouchers);
    QElapsedTimer total, one;
    total.start();
    for (int n = 0; n < vouchers; ++n) {
        // Built before the single clock starts, so the percentiles leave it out, while the total
        // clock and the rate include it. bareInserts() does the same, which keeps the two
        // comparable.
        const VoucherEntry e = journal(n);
        one.start();
        const VoucherBook::Saved s = book.insert(e);
        ms.push_back(one.nsecsElapsed() / 1e6);
        // A refusal ends the run, because a save turned away early would otherwise count as a fast
        // one.
        if (!s.ok()) qFatal("save refused: %s", qPrintable(s.refusal->text));
    }
    return figures(ms, total.nsecsElapsed() / 1e6);
}

QSqlQuery prepared(DbConnection &db, const QString &sql)
{
    QSqlQuery q(db.database());
    if (!q.prepare(sql)) qFatal("prepare failed: %s", qPrintable(sql));
    return q;
}

// Binds by position, so the values must come in the order of the placeholders. The result is left
// open for a caller that reads a returned key.
void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
    if (!q.exec()) qFatal("insert failed");
}

// Both statements are prepared once, outside the clocks. The caller picks firstNumber so that two
// calls never give the same JX- number.
Figures bareInserts(DbConnection &db, int vouchers, int firstNumber)
{
    QSqlQuery header = prepared(db, QStringLiteral(
        "INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID, Remarks)"
        " VALUES (?, ?, 1, 1, 1, ?) RETURNING VoucherID"));
    QSqlQuery line = prepared(db, QStringLiteral(
        "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, ?)"));
    std::vector<double> ms;
    ms.reserve(vouchers);
    QElapsedTimer total, one;
    total.start();
    for (int n = 0; n < vouchers; ++n) {
        const VoucherEntry e = journal(n);
        one.start();
        // Opened and committed inside the timed stretch, so the cost of the commit is part of each
        // sample, as it is for a save through the rules.
        TransactionGuard tx(db);
        run(header, {e.date, QStringLiteral("JX-%1").arg(firstNumber + n), e.remarks});
        if (!header.next()) qFatal("no key returned");
        const qint64 id = header.value(0).toLongLong();
        // The key has been read, so the result is closed before the commit and before the
        // statement runs again; on SQLite a write statement still in progress can make the commit
        // fail.
        header.finish();
        for (const VoucherLine &l : e.lines) run(line, {id, l.accountNo, l.amount.toVariant(), l.side, l.remarks});
        tx.commit();
        ms.push_back(one.nsecsElapsed() / 1e6);
    }
    return figures(ms, total.nsecsElapsed() / 1e6);
}

// 100,000 vouchers of the six series over the year, two lines each.
void fillFinderBooks(DbConnection &db)
{
    const QStringList prefixes{QStringLiteral("CP-"), QStringLiteral("CR-"), QStringLiteral("BP-"),
                               QStringLiteral("BR-"), QStringLiteral("JV-"), QStringLiteral("BJ-")};
    // Each series goes on from the highest number it already has: the books
    // refuse a number given twice in a series and session.
    QList<qint64> after;
    // SUBSTR counts from 1, so a three-letter prefix starts the number at position 4 and CP-57
    // yields 57. The cast makes MAX compare numbers, since as text 9 would beat 10. A series with
    // no vouchers gives 0.
    for (const QString &p : prefixes)
        after << db.scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(SUBSTR(VoucherNo, ?) AS INTEGER)), 0) FROM Voucher"
                                          " WHERE VoucherNo LIKE ?"),
                           {int(p.size()) + 1, p + QLatin1Char('%')})
                     .toLongLong();
    TransactionGuard tx(db);
    const QDate first(2026, 1, 1);
    // Counts both end days, so n % days can land on the working date itself.
    const int days = int(first.daysTo(VoucherBooks::workingDate)) + 1;
    // Keys are given out here rather than by the database, so the detail rows can name their
    // voucher without reading anything back.
    const qint64 base = db.scalar(QStringLiteral("SELECT COALESCE(MAX(VoucherID), 0) FROM Voucher")).toLongLong();
    // Each of the two statements binds four values per voucher, 2,000 for a full batch. Databases
    // cap the values in one statement, so a larger batch has to stay under that cap.
    constexpr int kBatch = 500;
    for (int from = 0; from < kFinderVouchers; from += kBatch) {
        QStringList headers, lines;
        QVariantList hp, lp;
        for (int n = from; n < std::min(kFinderVouchers, from + kBatch); ++n) {
            const qint64 id = base + n + 1;
            headers << QStringLiteral("(?, ?, ?, 1, 1, 1, ?)");
            // The remainder picks the series and the quotient counts within it: n = 13 is CR-, the
            // third new number after the highest one found.
            hp << id << first.addDays(n % days) << prefixes.at(n % 6) + QString::number(after.at(n % 6) + n / 6 + 1)
               << QStringLiteral("Voucher %1").arg(n);
            const QString amount = QStringLiteral("%1.75").arg(100 + n % 5000);
            lines << QStringLiteral("(?, 510001, ?, 'Dr', 'expense')") << QStringLiteral("(?, 110001, ?, 'Cr', 'cash')");
            lp << id << amount << id << amount;
        }
        db.exec(QStringLiteral("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID,"
                               " DailyBalancesID, Remarks) VALUES ") + headers.join(QStringLiteral(", ")), hp);
        db.exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES ")
                    + lines.join(QStringLiteral(", ")), lp);
    }
    tx.commit();
    // Inserting explicit keys need not move the database's own key counter, which could then hand
    // out a key already used. The dialect returns an empty text where no statement is needed.
    const QString resync = db.dialect().resyncIdentity(QStringLiteral("Voucher"), QStringLiteral("VoucherID"));
    if (!resync.isEmpty()) db.exec(resync);
    // Refreshes the planner's statistics after the bulk load, so the searches are not planned from
    // the size of the books before it.
    db.exec(QStringLiteral("ANALYZE"));
}

// The best of five runs of one search, in milliseconds, and its rows.
std::pair<double, qsizetype> timeSearch(const VoucherFinder &finder, const VoucherSearchFilter &f)
{
    double best = 1e9;
    qsizetype rows = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        rows = finder.search(f).size();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return {best, rows};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Each figure is printed as it is measured, so a run cut short keeps what it measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int vouchers = qEnvironmentVariableIsSet("RB_BENCH_VOUCHERS") ? qEnvironmentVariableIntValue("RB_BENCH_VOUCHERS") : 2000;
    auto db = VoucherBooks::fresh();
    // Warm both roads alike, then measure them in turn on the same books.
    throughTheRules(100);
    // The warm-up numbers start at 1,000,000 and the measured ones at 2,000,000, so they stay
    // apart.
    bareInserts(*db, 100, 1000000);
    const QByteArray name = TestDb::backend().toLatin1();
    std::printf("%s: %d journal vouchers of %d lines\n", name.constData(), vouchers, kLines);
    const Figures rules = throughTheRules(vouchers);
    std::printf("  voucher rules: %8.0f vouchers/s   p50 %.3f ms   p99 %.3f ms\n", rules.perSecond, rules.p50, rules.p99);
    const Figures bare = bareInserts(*db, vouchers, 2000000);
    std::printf("  bare inserts:  %8.0f vouchers/s   p50 %.3f ms   p99 %.3f ms\n", bare.perSecond, bare.p50, bare.p99);
    // Above 1 the bare inserts are faster: 1,000 a second against 500 prints 2.00.
    std::printf("  ratio (bare rate / rules rate) %.2f\n", bare.perSecond / rules.perSecond);

    fillFinderBooks(*db);
    const int total = db->scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toInt();
    const VoucherFinder cash(0);
    VoucherSearchFilter f;
    f.number = cash.prefix();
    f.sessionID = 1;
    f.businessUnitID = 1;
    f.from = AppConfig::values().FirstDailyDate;
    f.to = AppConfig::values().WorkingDate;
    std::printf("finder over %d vouchers (%d lines):\n", total,
                db->scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toInt());
    const auto opened = timeSearch(cash, f);
    std::printf("  CP-, first working day to working date: %8.1f ms  %lld rows\n", opened.first, qlonglong(opened.second));
    // The same filter is widened step by step: only the start date changes here, and the search
    // below adds the reference to it.
    f.from = QDate(2026, 1, 1);
    const auto year = timeSearch(cash, f);
    std::printf("  CP-, the whole year:                    %8.1f ms  %lld rows\n", year.first, qlonglong(year.second));
    f.reference = QStringLiteral("12345");
    const auto exact = timeSearch(cash, f);
    std::printf("  CP-12345 exactly, the whole year:       %8.1f ms  %lld rows\n", exact.first, qlonglong(exact.second));
    // Starts from an empty filter, so the prefix, reference, business unit and end date set above
    // do not carry over.
    f = VoucherSearchFilter();
    f.sessionID = 1;
    // The journals saved by both timed roads also bear this date, so the day holds far more
    // vouchers than an even share of the year.
    f.from = VoucherBooks::workingDate;
    const auto oneDay = timeSearch(VoucherFinder(4), f);
    std::printf("  every series, one day:                  %8.1f ms  %lld rows\n", oneDay.first, qlonglong(oneDay.second));
    return 0;
}
