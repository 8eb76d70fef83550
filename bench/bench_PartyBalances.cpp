// The parties' current balances over 10,000 parties and 1,000,000 voucher
// lines: Show to the first page painted, beside the bare statement that
// groups the same lines by account, and the report's own statement alone.
// Run: tools/with-postgres.sh build/bench/bench_PartyBalances (RB_TEST_BACKEND=sqlite or postgres);
// RB_BENCH_PARTIES and RB_BENCH_LINES set smaller books.

#include "ReportWindowBench.h"
#include "VoucherBooks.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportView.h"
#include "reports/PartyReportStatements.h"
#include "reports/PartyReports.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

constexpr qint64 kFirstParty = 300001;

// Reads a positive whole number from the environment; an unset, unreadable, zero or negative value
// gives the fallback.
int setting(const char *name, int fallback)
{
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}

// Parties on six-digit accounts, each with an opening in paisa; vouchers
// over 2026, each debiting one party and crediting another.
void fill(int parties, int lines)
{
    DbConnection &db = *DbConnection::current();
    const SqlDialect &d = db.dialect();
    TransactionGuard tx(db);
    // Counts from 0 to parties - 1, so that kFirstParty + i starts at 300001 itself. The text ends
    // in a blank and is put before two different INSERTs.
    const QString partyNumbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(parties - 1);
    db.exec(partyNumbers + QStringLiteral(
                "INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                " SELECT %1 + i, 'PARTY ' || CAST(i AS VARCHAR(10)), 'ASSESTS', 'Detail', 120000, 3 FROM n").arg(kFirstParty));
    // One arg call fills all three places marked %1, so code and account number of a party are the
    // same figure and match the Accounts row above. Party types alternate between 1 and 2.
    db.exec(partyNumbers + QStringLiteral(
                "INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, AccountNo, Discontinue, ShowIn)"
                " SELECT CAST(%1 + i AS VARCHAR(8)), 'PARTY ' || CAST(i AS VARCHAR(10)), 1, 1, 1 + i % 2, %1 + i, 0, 0 FROM n")
                .arg(kFirstParty));
    // Account 300001 opens with 300001 % 977 + 0.35 = 62.35.
    db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                           " SELECT 1, AccountNo, (AccountNo % 977) + 0.35, 0, 0 FROM Accounts WHERE AccountNo >= %1").arg(kFirstParty));
    // A voucher has two lines, so an odd number of lines loses one.
    const int vouchers = lines / 2;
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(vouchers);
    // The ids start at 1001 and leave the lower ones free. Dates run through the whole of 2026,
    // past the last day the report asks for.
    db.exec(numbers + QStringLiteral(
                "INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                " SELECT 1000 + i, %1, 'JV-' || CAST(1000 + i AS VARCHAR(10)), 1, 1, NULL, 1, 0 FROM n")
                .arg(d.addDays(QStringLiteral("'2026-01-01'"), QStringLiteral("i % 365"))));
    for (const char *side : {"Dr", "Cr"}) {
        // Moves the credit away from the debit. The two accounts differ as long as 5003 is not a
        // multiple of the number of parties.
        const int shift = qstrcmp(side, "Dr") == 0 ? 0 : 5003;
        // With 10,000 parties voucher i = 1 debits 300001 + 7919 = 307920 and credits 300001 +
        // 12922 % 10000 = 302923, both with 1.25. The cast keeps the product in 64 bits: half a
        // million times 7919 is more than 32 bits hold.
        db.exec(numbers + QStringLiteral(
                    "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr)"
                    " SELECT 1000 + i, %1 + (CAST(i AS BIGINT) * 7919 + %2) % %3, (i % 997) + 0.25, '%4' FROM n")
                    .arg(kFirstParty).arg(shift).arg(parties).arg(QLatin1String(side)));
    }
    // Explicit voucher ids leave the identity counter behind; where the dialect returns a
    // statement, it brings the counter up to date.
    const QString resync = d.resyncIdentity(QStringLiteral("Voucher"), QStringLiteral("VoucherID"));
    if (!resync.isEmpty()) db.exec(resync);
    tx.commit();
    // Books of a year have long been vacuumed on the server: the first read
    // of rows just written would pay for marking them.
    db.exec(db.dialect().isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// Times a statement from sending it to its last row and reads each column, so wide results pay for
// their width. The values themselves are dropped and the number of rows goes out through rows.
double readAll(const BoundStatement &s, int *rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = DbConnection::current()->execStreaming(s.sql, s.params);
    int n = 0;
    // Taken from the result, which lets one routine serve statements of different shapes.
    const int columns = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columns; ++i) q.value(i);
        ++n;
    }
    *rows = n;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int parties = setting("RB_BENCH_PARTIES", 10000);
    const int lines = setting("RB_BENCH_LINES", 1000000);
    ReportFactory::setSearchPaths({QStringLiteral(RB_FOLIOSET_DIR)});
    // fill writes through the current connection, so the books must be there first.
    auto books = VoucherBooks::fresh();
    QElapsedTimer t;
    t.start();
    fill(parties, lines);
    openReportReaderAsAtLogIn();
    std::printf("books of %d parties and %d voucher lines written in %.1f s (%s)\n", parties, lines, t.nsecsElapsed() / 1e9,
                qPrintable(TestDb::backend()));

    // 15 December is day 349 of the year, so vouchers with i % 365 of 349 or more lie after the
    // period and are filtered out.
    const QDate from(2026, 12, 1), to(2026, 12, 15);
    // The second run repeats everything with a new window, once the first has read the same
    // tables.
    for (int run = 0; run < 2; ++run) {
        ReportCriteriaForm form(PartyReports::currentBalances());
        form.resize(1200, 760);
        form.show();
        QApplication::processEvents();
        form.dbc_Session->setBoundKey(1);
        form.dtp_From->setValue(from);
        form.dtp_To->setValue(to);
        // Taken before the two statements below, so in the first run the page does not profit from
        // their reads.
        const double first = showFirstPage(form);

        int rows = 0, groups = 0;
        // Built from the criteria of the same form, so the statement alone is asked exactly what
        // the window was asked.
        const double statement = readAll(PartyReportStatements::currentBalances(form.criteria()), &rows);
        // There is a last date but no first one: a balance needs the movements before the period
        // as well.
        const double bare = readAll({QStringLiteral("SELECT d.AccountNo, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END),"
                                                    " SUM(CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END)"
                                                    " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
                                                    " WHERE v.SessionID = 1 AND v.VoucherDate <= ? GROUP BY d.AccountNo"),
                                     {to}},
                                    &groups);
        int crossed = 0;
        // The same sums with CROSS JOIN. SQLite keeps the written order of such a join, so the
        // lines are the outer loop and the vouchers are looked up for each. PostgreSQL plans it
        // like the inner join above.
        const double alongAccounts = readAll({QStringLiteral("SELECT d.AccountNo, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END),"
                                                             " SUM(CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END)"
                                                             " FROM VoucherDetails d CROSS JOIN Voucher v WHERE v.VoucherID = d.VoucherID"
                                                             " AND v.SessionID = 1 AND v.VoucherDate <= ? GROUP BY d.AccountNo"),
                                              {to}},
                                             &crossed);
        std::printf("        the same grouped along the lines' account index %8.1f ms\n", alongAccounts);
        // The ratio is taken against the inner join; the CROSS JOIN figure is information alone
        // and has its own line.
        std::printf("run %d: %d parties listed  first page %8.1f ms  statement %8.1f ms  bare grouped statement (%d accounts) %8.1f ms"
                    "  first page / bare %.2f\n",
                    run + 1, rows, first, statement, groups, bare, first / bare);
    }
    return 0;
}
