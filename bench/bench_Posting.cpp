// Times posting one 10-line voucher through the posting protocol (number under
// the series lock, header, lines by the line rule, balance check, commit)
// against the bare inserts of the same rows in one transaction.
// Run: tools/with-postgres.sh build/bench/bench_Posting (RB_TEST_BACKEND=sqlite or postgres).

#include "TestBooks.h"
#include "ledger/PostingClass.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kRounds = 300;
constexpr int kLines = 10;

qint64 account(int line) { return line % 2 == 0 ? 110001 : 120001; }
Money amount(int round, int line) { return Money::parse(QStringLiteral("%1.25").arg(10 + round % 50 + line / 2)); }

class TenLinePosting : public PostingClass
{
public:
    bool post(int round)
    {
        return runPosting([&] {
            SystemVoucher v;
            v.VoucherDate = QDate(2026, 3, 10);
            v.VoucherNo = QStringLiteral("JV-%1").arg(takeVoucherNumber(QStringLiteral("JV-"), 1));
            v.SessionID = 1;
            v.BusinessUnitID = 1;
            v.Remarks = QStringLiteral("bench");
            const qint64 id = insertSystemVoucher(v);
            for (int l = 0; l < kLines; ++l)
                addLine(id, account(l), l % 2 == 0 ? -amount(round, l) : amount(round, l), QStringLiteral("line"));
            return true;
        });
    }
};

double posting(DbConnection &db, int firstRound)
{
    TenLinePosting p;
    QElapsedTimer t;
    t.start();
    for (int r = firstRound; r < firstRound + kRounds; ++r) {
        TransactionGuard tx(db);
        if (!p.post(r)) qFatal("posting failed: %s", qPrintable(p.failureReason()));
        tx.commit();
    }
    return t.nsecsElapsed() / 1e6 / kRounds;
}

double bareInserts(DbConnection &db, int firstRound)
{
    QSqlQuery header(db.database());
    header.prepare(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                                  " VALUES (?, ?, 1, 1, 'bench', 1, 1) RETURNING VoucherID"));
    QSqlQuery line(db.database());
    line.prepare(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, 'line')"));
    QElapsedTimer t;
    t.start();
    for (int r = firstRound; r < firstRound + kRounds; ++r) {
        TransactionGuard tx(db);
        header.bindValue(0, QDate(2026, 3, 10));
        header.bindValue(1, QStringLiteral("BJ-%1").arg(r));
        if (!header.exec() || !header.next()) qFatal("header insert failed");
        const qint64 id = header.value(0).toLongLong();
        header.finish();
        for (int l = 0; l < kLines; ++l) {
            line.bindValue(0, id);
            line.bindValue(1, account(l));
            line.bindValue(2, amount(r, l).toVariant());
            line.bindValue(3, l % 2 == 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"));
            if (!line.exec()) qFatal("line insert failed");
        }
        tx.commit();
    }
    return t.nsecsElapsed() / 1e6 / kRounds;
}

// The same rows through the database layer's one-shot statements (each
// prepared for its one run), to tell the layer's cost from the posting's.
double layerInserts(DbConnection &db, int firstRound)
{
    QElapsedTimer t;
    t.start();
    for (int r = firstRound; r < firstRound + kRounds; ++r) {
        TransactionGuard tx(db);
        const qint64 id = db.insertReturning(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                           " VALUES (?, ?, 1, 1, 'bench', 1, 1)"),
            {QDate(2026, 3, 10), QStringLiteral("BR-%1").arg(r)}, QStringLiteral("VoucherID"));
        for (int l = 0; l < kLines; ++l)
            db.exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, 'line')"),
                    {id, account(l), amount(r, l).toVariant(), l % 2 == 0 ? QStringLiteral("Dr") : QStringLiteral("Cr")});
        tx.commit();
    }
    return t.nsecsElapsed() / 1e6 / kRounds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto db = TestBooks::fresh();
    // Warm up both roads alike, then measure them in turn.
    posting(*db, 0);
    bareInserts(*db, 0);
    layerInserts(*db, 0);
    const double postMs = posting(*db, kRounds);
    const double bareMs = bareInserts(*db, kRounds);
    const double layerMs = layerInserts(*db, kRounds);
    std::printf("%s: posting a %d-line voucher %.3f ms, bare inserts %.3f ms, ratio %.2f (mean of %d)\n",
                qPrintable(TestDb::backend()), kLines, postMs, bareMs, postMs / bareMs, kRounds);
    std::printf("%s: the same inserts through one-shot statements %.3f ms, ratio to bare %.2f\n",
                qPrintable(TestDb::backend()), layerMs, layerMs / bareMs);
    if (db->kind() == ConnectionSettings::Kind::Sqlite) {
        // What syncing every commit to the disk costs: the same posting with
        // the journal synced only at checkpoints, as the books were once kept.
        db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        posting(*db, 2 * kRounds);
        const double normalMs = posting(*db, 3 * kRounds);
        std::printf("sqlite: the posting with synchronous FULL %.3f ms, with NORMAL %.3f ms, FULL costs %.2fx\n", postMs,
                    normalMs, postMs / normalMs);
    }
    return 0;
}
