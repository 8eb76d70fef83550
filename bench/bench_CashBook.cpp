// The cash book over books of 1,000,000 voucher lines (a year of a busy
// shop: cash receipts and payments, journals, posted sales), for one month
// and for the whole year: from Show to the first page painted on the
// window's viewer, and to the whole report laid out, beside the bare
// statements (the same statement text, its rows read once and dropped).
// Run: build/bench/bench_CashBook (RB_TEST_BACKEND=sqlite or postgres under
// tools/with-postgres.sh; RB_BENCH_LINES sets the number of lines).

#include "ReportWindowBench.h"
#include "VoucherBooks.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportView.h"
#include "reports/CashReports.h"
#include "reports/CashReportStatements.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "shell/AppConfig.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <cstdio>

namespace {

void fillYear(int lines)
{
    DbConnection &db = *DbConnection::current();
    TransactionGuard guard(db);
    const QDate start(2026, 1, 1);
    const qint64 contra[] = {VoucherBooks::Rent, VoucherBooks::Tea, 120001, VoucherBooks::Hbl};
    const int vouchers = lines / 2;
    int cp = 0, cr = 0, jv = 0;
    for (int v = 0; v < vouchers; ++v) {
        const QDate d = start.addDays(v * 365 / vouchers);
        const int kind = v % 10;   // 5 receipts, 4 payments, 1 journal in ten
        const QString no = kind < 5 ? QStringLiteral("CR-%1").arg(++cr) : kind < 9 ? QStringLiteral("CP-%1").arg(++cp)
                                                                                 : QStringLiteral("JV-%1").arg(++jv);
        const qint64 id = db.insertReturning(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID, Remarks, ReadOnly)"
                           " VALUES (?, ?, 1, 1, 1, ?, 0)"),
            {d, no, no}, QStringLiteral("VoucherID"));
        const QString amount = QStringLiteral("%1.%2").arg(100 + v % 9000).arg(v % 100, 2, 10, QLatin1Char('0'));
        const bool cashIn = kind < 5 || kind == 9;
        const QString insert = QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, ?)");
        db.exec(insert, {id, qint64(110001), amount, cashIn ? QStringLiteral("Dr") : QStringLiteral("Cr"), QStringLiteral("till")});
        db.exec(insert, {id, contra[v % 4], amount, cashIn ? QStringLiteral("Cr") : QStringLiteral("Dr"), QStringLiteral("counter line")});
    }
    guard.commit();
    // Books of a year have long been vacuumed on the server: the first read
    // of rows just written would pay for marking them.
    db.exec(db.dialect().isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

double bareStatement(const BoundStatement &s, int *rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = DbConnection::current()->execStreaming(s.sql, s.params);
    int n = 0;
    while (q.next())
        for (int i = 0; i < 9; ++i) q.value(i), ++n;
    *rows = n / 9;
    return t.nsecsElapsed() / 1e6;
}

void run(const char *name, const QDate &from, const QDate &to, bool allVouchers)
{
    ReportCriteriaForm form(CashReports::dayBook());
    form.resize(1200, 760);
    form.show();
    QApplication::processEvents();
    form.dtp_From->setValue(from);
    form.dtp_To->setValue(to);
    if (allVouchers) form.findChild<QWidget *>(QStringLiteral("ChK_AllVouchers"))->setProperty("checked", true);
    form.Cbo_Style->setCurrentText(QStringLiteral("Style A"));

    double read = 0;
    const double first = showFirstPage(form, &read);
    QElapsedTimer t;
    t.start();
    const int pages = form.CRViewer->reportLayout()->pageCount();
    const double whole = read + t.nsecsElapsed() / 1e6;

    // The engine's own layout: the same report laid out again from the start.
    QElapsedTimer l;
    l.start();
    ReportLayout again(form.report());
    again.pageCount();
    const double layout = l.nsecsElapsed() / 1e6;

    int rows = 0;
    const double bare = bareStatement(CashReportStatements::cashBook(form.criteria()), &rows);
    std::printf("%-22s %8d rows %6d pages  first page %8.1f ms  whole report %9.1f ms  bare statement %8.1f ms  layout alone %8.1f ms\n",
                name, rows, pages, first, whole, bare, layout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int lines = qEnvironmentVariableIntValue("RB_BENCH_LINES") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_LINES") : 1000000;
    ReportFactory::setSearchPaths({QStringLiteral(RB_FOLIOSET_DIR)});
    auto books = VoucherBooks::fresh();
    QElapsedTimer t;
    t.start();
    fillYear(lines);
    openReportReaderAsAtLogIn();
    std::printf("books of %d voucher lines written in %.1f s (%s)\n", lines, t.nsecsElapsed() / 1e9, qPrintable(TestDb::backend()));
    AppConfig::mutableValues().Cash = 110001;
    run("December", QDate(2026, 12, 1), QDate(2026, 12, 31), false);
    run("the whole year", QDate(2026, 1, 1), QDate(2026, 12, 31), false);
    run("the year, all vouchers", QDate(2026, 1, 1), QDate(2026, 12, 31), true);
    // The first report window of the program also pays for its first form
    // and the page's fonts: December again, without them.
    run("December again", QDate(2026, 12, 1), QDate(2026, 12, 31), false);
    return 0;
}
