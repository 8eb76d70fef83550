// Ten years of ledger books (bench/TenYearBooks.h) made by the database's own
// bulk statements (a session a year, 100,000 vouchers and 600,000 lines a
// year on 1,000 accounts, the cash account on every voucher), then the
// figures that read the kept day totals beside the statements over the
// lines they replace and beside the bare read, each compared to the paisa
// with the lines' own sums:
//   - the trial balance of the last year, and from its July (opening of the
//     first half);
//   - the ledger of the cash account over the last year, and its opening at
//     December (the cash book's);
//   - the cash account's balance look-up at the year's end;
//   - a sale of 20 lines through the saving road, with the totals kept and
//     with their triggers off, in alternating rounds.
// Run: tools/with-postgres.sh env RB_TEST_BACKEND=postgres build/bench/bench_KeptTotals
//      RB_TEST_BACKEND=sqlite build/bench/bench_KeptTotals
// RB_BENCH_YEARS (10) and RB_BENCH_VOUCHERS (a year's vouchers, 100,000) size the books.

#include "TenYearBooks.h"
#include "TestBooks.h"

#include "documents/DocumentSaver.h"
#include "ledger/AccountLookups.h"
#include "platform/db/TransactionGuard.h"
#include "reports/LedgerOpening.h"
#include "reports/LedgerStatements.h"
#include "shell/AppConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using TenYearBooks::account;
using TenYearBooks::firstYear;
using TenYearBooks::kCash;

DbConnection &db() { return *DbConnection::current(); }

void makeBooks(int years, int vouchers)
{
    TenYearBooks::makeLedger(years, vouchers);
    TenYearBooks::settle();
}

double msOf(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

// The median of alternating rounds of each road.
std::vector<double> rounds(int n, const std::vector<std::function<void()>> &roads)
{
    std::vector<std::vector<double>> ms(roads.size());
    for (int r = 0; r < n; ++r)
        for (size_t i = 0; i < roads.size(); ++i) ms[i].push_back(msOf(roads[i]));
    std::vector<double> out;
    for (auto &m : ms) {
        std::sort(m.begin(), m.end());
        out.push_back(m[m.size() / 2]);
    }
    return out;
}

struct Sums
{
    Money opening, debits, credits;
};

// Rows of AccountNo and three amounts, by account.
QHash<qint64, Sums> readSums(const BoundStatement &s, int noCol, int openingCol, int creditCol, int debitCol)
{
    QHash<qint64, Sums> out;
    QSqlQuery q = db().exec(s.sql, s.params);
    while (q.next())
        out.insert(q.value(noCol).toLongLong(),
                   {openingCol < 0 ? Money() : Money::fromVariant(q.value(openingCol)), Money::fromVariant(q.value(debitCol)),
                    Money::fromVariant(q.value(creditCol))});
    return out;
}

// The trial balance as it was read before the totals were kept: one grouped
// pass over the lines joined to their vouchers.
BoundStatement overTheLines(const ReportCriteria &c)
{
    return {QStringLiteral(
                "SELECT a.AccountNo, COALESCE(o.Opening, 0) + COALESCE(m.Before, 0), COALESCE(m.Credits, 0), COALESCE(m.Debits, 0)"
                " FROM Accounts a LEFT JOIN (SELECT AccountNo, SUM(OpeningBal) AS Opening FROM SessionBalances WHERE SessionID = ?"
                " GROUP BY AccountNo) o ON o.AccountNo = a.AccountNo LEFT JOIN (SELECT d.AccountNo,"
                " SUM(CASE WHEN v.VoucherDate < ? THEN CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END ELSE 0 END) AS Before,"
                " SUM(CASE WHEN d.DrOrCr = 'Cr' AND v.VoucherDate >= ? AND v.VoucherDate <= ? THEN d.Amount ELSE 0 END) AS Credits,"
                " SUM(CASE WHEN d.DrOrCr = 'Dr' AND v.VoucherDate >= ? AND v.VoucherDate <= ? THEN d.Amount ELSE 0 END) AS Debits"
                " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID WHERE v.VoucherDate <= ? AND v.SessionID = ?"
                " GROUP BY d.AccountNo) m ON m.AccountNo = a.AccountNo WHERE a.AccountNature = 'Detail'"),
            {*c.sessionID, c.from, c.from, c.to, c.from, c.to, c.to, *c.sessionID}};
}

// The bare read of the kept totals the trial balance needs.
BoundStatement bareTotals(const ReportCriteria &c)
{
    return {QStringLiteral("SELECT AccountNo, SUM(DebitUnits), SUM(CreditUnits) FROM AccountMonthTotals"
                           " WHERE SessionID = ? AND TotalDate <= ? GROUP BY AccountNo"),
            {*c.sessionID, c.to}};
}

// The same figures as the trial balance in the plainest statement over the
// month totals: the session's openings, the months before From for the rest
// of the opening, the months from From to To for the sums. Only for periods
// of whole months.
BoundStatement bareFigures(const ReportCriteria &c)
{
    return {QStringLiteral(
                "SELECT a.AccountNo, COALESCE(o.Opening, 0) + COALESCE(m.Before, 0), COALESCE(m.Credits, 0), COALESCE(m.Debits, 0)"
                " FROM Accounts a LEFT JOIN (SELECT AccountNo, SUM(OpeningBal) AS Opening FROM SessionBalances WHERE SessionID = ?"
                " GROUP BY AccountNo) o ON o.AccountNo = a.AccountNo LEFT JOIN (SELECT AccountNo,"
                " SUM(CASE WHEN TotalDate < ? THEN DebitUnits - CreditUnits ELSE 0 END) / 10000.0 AS Before,"
                " SUM(CASE WHEN TotalDate >= ? THEN CreditUnits ELSE 0 END) / 10000.0 AS Credits,"
                " SUM(CASE WHEN TotalDate >= ? THEN DebitUnits ELSE 0 END) / 10000.0 AS Debits"
                " FROM AccountMonthTotals WHERE SessionID = ? AND TotalDate <= ? GROUP BY AccountNo) m ON m.AccountNo = a.AccountNo"
                " WHERE a.AccountNature = 'Detail'"),
            {*c.sessionID, c.from, c.from, c.from, *c.sessionID, c.to}};
}

void drain(const BoundStatement &s)
{
    QSqlQuery q = db().exec(s.sql, s.params);
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i) q.value(i);
}

int differences(const QHash<qint64, Sums> &a, const QHash<qint64, Sums> &b)
{
    int n = 0;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const Sums o = b.value(it.key());
        if (o.opening.rounded(2) != it->opening.rounded(2) || o.debits.rounded(2) != it->debits.rounded(2)
            || o.credits.rounded(2) != it->credits.rounded(2))
            ++n;
    }
    return n + int(std::abs(a.size() - b.size()));
}

void figure(const char *name, double ms, double bare, const char *bareName, const QString &agreement)
{
    std::printf("  %-40s %9.1f ms   %-30s %9.1f ms  (%.2f x)   %s\n", name, ms, bareName, bare, ms / bare, qPrintable(agreement));
}

void trialBalance(const char *name, const ReportCriteria &c)
{
    const BoundStatement kept = LedgerStatements::TrialBalanceQuery(c);
    const BoundStatement lines = overTheLines(c);
    const BoundStatement bare = bareTotals(c);
    const QHash<qint64, Sums> a = readSums(kept, 0, 2, 3, 4);
    const QHash<qint64, Sums> b = readSums(lines, 0, 1, 2, 3);
    const int diff = differences(a, b);
    const BoundStatement plain = bareFigures(c);
    const int plainDiff = differences(readSums(plain, 0, 1, 2, 3), b);
    const std::vector<double> ms = rounds(5, {[&] { drain(kept); }, [&] { drain(lines); }, [&] { drain(bare); }, [&] { drain(plain); }});
    figure(name, ms[0], ms[2], "bare read of the totals", diff == 0 ? QStringLiteral("agrees to the paisa") : QStringLiteral("%1 accounts DIFFER").arg(diff));
    figure("  the same", ms[0], ms[3], "bare read of its figures",
           plainDiff == 0 ? QStringLiteral("the bare figures agree") : QStringLiteral("%1 bare accounts DIFFER").arg(plainDiff));
    figure("  the same over the lines (before)", ms[1], ms[2], "bare read of the totals", QString());
}

QList<qint64> makeProducts()
{
    QList<qint64> products;
    TransactionGuard tx(db());
    for (int i = 0; i < 200; ++i)
        products << db().insertReturning(
            QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitPrice2) VALUES (?, ?, 7.5)"),
            {QStringLiteral("1000000%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("PRODUCT %1").arg(i)}, QStringLiteral("ProductID"));
    tx.commit();
    return products;
}

InventoryDocument sale(int n, const QList<qint64> &products, const QDate &day, int session)
{
    InventoryDocument d;
    d.SalesDate = day;
    d.SessionID = session;
    d.BusinessUnitID = 1;
    d.StoreID = 1;
    d.PartyID = 1;
    for (int l = 0; l < 20; ++l) {
        DocumentLine line;
        line.ProductID = products.at((n + l) % products.size());
        line.Quantity = Money::fromWhole(1 + l % 3);
        line.UnitRate = Money::parse(QStringLiteral("%1.25").arg(10 + (n + l) % 40));
        line.Amount = line.Quantity.times(line.UnitRate);
        line.RateChoice = QStringLiteral("C");
        d.TotalAmount += line.Amount;
        d.lines << line;
    }
    d.GrossAmount = d.TotalAmount;
    d.CashReceived = d.GrossAmount;
    return d;
}

// The triggers that keep the totals, off and on again.
class TotalsTriggers
{
public:
    TotalsTriggers()
    {
        if (db().dialect().isSqlite()) {
            QSqlQuery q = db().exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'tr_%Totals%'"));
            while (q.next()) m_sqlite.append({q.value(0).toString(), q.value(1).toString()});
        }
    }
    void set(bool on)
    {
        if (on == m_on) return;
        m_on = on;
        if (db().dialect().isPostgres()) {
            for (const char *t : {"VoucherDetails", "Voucher"})
                db().exec(QStringLiteral("ALTER TABLE %1 %2 TRIGGER USER").arg(QLatin1String(t), on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")));
            return;
        }
        for (const auto &t : m_sqlite)
            db().exec(on ? t.second : QStringLiteral("DROP TRIGGER ") + t.first);
    }

private:
    QList<std::pair<QString, QString>> m_sqlite;
    bool m_on = true;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int years = qEnvironmentVariableIntValue("RB_BENCH_YEARS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_YEARS") : 10;
    const int vouchers = qEnvironmentVariableIntValue("RB_BENCH_VOUCHERS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_VOUCHERS") : 100000;
    auto books = TestBooks::fresh();
    // A year's lines are one statement: no save of a workstation waits on it.
    books->setCommandTimeout(0);
    const double made = msOf([&] { makeBooks(years, vouchers); });
    const int last = years;
    const int year = firstYear(years) + years - 1;
    std::printf("%s: %d years of %d vouchers, %lld lines, %lld kept day totals, %lld month totals, made in %.1f s\n",
                qPrintable(TestDb::backend()), years, vouchers, db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong(),
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDayTotals")).toLongLong(),
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccountMonthTotals")).toLongLong(), made / 1000);
    AppConfig::LoadAppConfig();

    ReportCriteria c = TenYearBooks::trialBalanceCriteria(last, year);
    c.firstDailyDate = QDate(firstYear(years), 1, 1);
    c.databaseKind = db().dialect().kind();
    trialBalance("trial balance over the last year", c);
    ReportCriteria july = c;
    july.from = QDate(year, 7, 1);
    trialBalance("trial balance from July", july);

    // The cash ledger over the year, as the report reads it, beside the bare
    // read of its lines and the old statement with a session opening summed
    // for every line.
    ReportCriteria cash = c;
    cash.values.insert(QString::fromLatin1(LedgerStatements::kLedgerAccount), kCash);
    const BoundStatement ledger = LedgerStatements::accountLedger(cash);
    const BoundStatement oldLedger{QStringLiteral("SELECT w.VoucherID, w.VoucherDate, w.VoucherNo, w.AccountNo, w.AccountTitle, w.Opening,"
                                                  " w.Debit, w.Credit, w.DrOrCr, w.Remarks FROM vw_VoucherDetailsWithOpening w"
                                                  " WHERE w.AccountNo = ? AND w.SessionID = ? AND w.VoucherDate BETWEEN ? AND ?"
                                                  " ORDER BY w.VoucherDate, w.VoucherID"),
                                   {kCash, last, c.from, c.to}};
    const BoundStatement bareLedger{QStringLiteral("SELECT d.VoucherID, v.VoucherDate, v.VoucherNo, d.AccountNo, d.DrOrCr, d.Amount, d.Remarks"
                                                   " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
                                                   " WHERE d.AccountNo = ? AND v.SessionID = ? AND v.VoucherDate BETWEEN ? AND ?"
                                                   " ORDER BY v.VoucherDate, d.VoucherID"),
                                    {kCash, last, c.from, c.to}};
    const auto ledgerSums = [](const BoundStatement &s, int debitCol, int creditCol, int openingCol) {
        Sums x;
        qint64 rows = 0;
        QSqlQuery q = db().exec(s.sql, s.params);
        while (q.next()) {
            x.debits += Money::fromVariant(q.value(debitCol));
            x.credits += Money::fromVariant(q.value(creditCol));
            if (rows++ == 0) x.opening = Money::fromVariant(q.value(openingCol));
        }
        return std::make_pair(x, rows);
    };
    const auto a = ledgerSums(ledger, 6, 7, 5);
    const auto b = ledgerSums(oldLedger, 6, 7, 5);
    const bool same = a.second == b.second && a.first.debits == b.first.debits && a.first.credits == b.first.credits
                      && a.first.opening == b.first.opening;
    std::vector<double> ms = rounds(3, {[&] { drain(ledger); }, [&] { drain(oldLedger); }, [&] { drain(bareLedger); }});
    figure("ledger of the cash account, the year", ms[0], ms[2], "bare read of its lines",
           same ? QStringLiteral("%1 lines, agree to the paisa").arg(a.second) : QStringLiteral("DIFFER"));
    figure("  the same, opening per line (before)", ms[1], ms[2], "bare read of its lines", QString());

    // The cash book's opening for December and the balance look-up.
    ReportCriteria december = c;
    december.from = QDate(year, 12, 1);
    const BoundStatement oldOpening{QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM vw_VouchersDetail"
                                                   " WHERE AccountNo = ? AND VoucherDate < ? AND SessionID = ?"),
                                    {kCash, december.from, last}};
    const BoundStatement bareOpening{QStringLiteral("SELECT SUM(DebitUnits - CreditUnits) FROM AccountDayTotals"
                                                    " WHERE AccountNo = ? AND SessionID = ? AND TotalDate < ?"),
                                     {kCash, last, december.from}};
    Money opening;
    Money before;
    ms = rounds(5, {[&] { opening = LedgerOpening::of(kCash, december).amount; },
                    [&] { before = Money::fromVariant(db().scalar(oldOpening.sql, oldOpening.params)); },
                    [&] { drain(bareOpening); }});
    const Money sessionOpening = Money::fromVariant(
        db().scalar(QStringLiteral("SELECT SUM(OpeningBal) FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"), {kCash, last}));
    figure("cash book opening at 1-Dec", ms[0], ms[2], "bare read of the totals",
           opening == sessionOpening + before ? QStringLiteral("%1, agrees to the paisa").arg(opening.toString(2, true))
                                              : QStringLiteral("DIFFERS: %1 / %2").arg(opening.toString(), (sessionOpening + before).toString()));
    figure("  the same over the lines (before)", ms[1], ms[2], "bare read of the totals", QString());
    Money balance;
    ms = rounds(5, {[&] { balance = GetAccountBalanceBefore(kCash, QDate(year, 12, 31), last); }, [&] { drain(bareOpening); }});
    figure("balance look-up of the cash account", ms[0], ms[1], "bare read of the totals", balance.toString(2, true));

    // The 20-line sale, its totals kept and not, in alternating rounds.
    SettingsRecord &s = AppConfig::mutableValues();
    s.SalesAccount = account(3);
    s.Cash = kCash;
    s.CurrentSessionID = last;
    const QList<qint64> products = makeProducts();
    DocumentSaver saver(DocumentSaver::salesInvoice());
    TotalsTriggers triggers;
    int n = 0;
    const auto save = [&] {
        InventoryDocument d = sale(n++, products, QDate(year, 12, 20), last);
        const auto r = saver.save(d);
        if (!r.ok) qFatal("save failed: %s %s", qPrintable(r.message), qPrintable(r.reason));
    };
    for (int w = 0; w < 20; ++w) save();
    std::vector<double> kept, plain;
    for (int r = 0; r < 15; ++r) {
        triggers.set(true);
        for (int i = 0; i < 20; ++i) kept.push_back(msOf(save));
        triggers.set(false);
        for (int i = 0; i < 20; ++i) plain.push_back(msOf(save));
    }
    triggers.set(true);
    std::sort(kept.begin(), kept.end());
    std::sort(plain.begin(), plain.end());
    const double k = kept[kept.size() / 2];
    const double p = plain[plain.size() / 2];
    std::printf("  %-40s %9.3f ms   %-30s %9.3f ms  (+%.1f %%)\n", "20-line sale, totals kept", k, "the same without the totals", p,
                (k / p - 1) * 100);

    // The books opened as the program opens them at its start, before the
    // log-in window: after a normal end, and after a program left them open
    // without ending (the whole file read through), beside the bare opening
    // of a connection that checks nothing.
    const ConnectionSettings settings = books->settings();
    qint64 gonePid = 0;
    {
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        gone.waitForFinished(10000);
        gonePid = gone.processId();
    }
    const auto openAs = [&](DbConnection::Opening opening, bool leftOpen) {
        return [&settings, opening, leftOpen, gonePid] {
            if (leftOpen && settings.kind == ConnectionSettings::Kind::Sqlite) {
                QFile mark(settings.sqlitePath + QStringLiteral(".open-%1-1").arg(gonePid));
                mark.open(QIODevice::WriteOnly);
            }
            DbConnection opened;
            QString error;
            if (!opened.open(settings, &error, opening)) qFatal("the books did not open: %s", qPrintable(error));
        };
    };
    const std::vector<double> opens = rounds(5, {openAs(DbConnection::Opening::Books, false), openAs(DbConnection::Opening::Books, true),
                                                 openAs(DbConnection::Opening::Alongside, false)});
    std::printf("  %-40s %9.3f ms   %-30s %9.3f ms\n", "opening the books after a normal end", opens[0], "bare opening", opens[2]);
    std::printf("  %-40s %9.3f ms\n", "opening after a program left them open", opens[1]);
    return 0;
}
