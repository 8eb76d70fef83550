// The ledger statements over books of 100,000 vouchers / 600,000 lines on
// 1,000 accounts (a year of two units): the trial balance, the balance
// sheet and the ledger of one account, from Show to the first page painted
// on the window's viewer, beside the bare grouped statement (one pass over
// the lines summed per account, its rows read once), and the twelve-month
// grid of one group.
// Run: build/bench/bench_LedgerStatements (RB_TEST_BACKEND=sqlite or postgres
// under tools/with-postgres.sh; RB_BENCH_VOUCHERS sets the number of vouchers).

#include "ReportWindowBench.h"
#include "TestBooks.h"

#include "accounts/SessionStart.h"
#include "core/SystemDates.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportView.h"
#include "reports/LedgerReports.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kAccounts = 1000;
// Matched with kGroups by position: entry g is the type of group g and of the detail accounts
// below it.
const char *const kTypes[] = {"ASSESTS", "LIABILITIES", "EQUITY", "REVENUES", "EXPENSES"};
const qint64 kGroups[] = {150000, 250000, 350000, 450000, 550000};

// Deals the indexes out to the five groups in turn. Index 7 goes to group 7 % 5 = 2 as its second
// account, 350000 + 1 + 7 / 5 = 350002. Different indexes give different numbers while a group
// holds fewer than 100,000 accounts.
qint64 account(int i) { return kGroups[i % 5] + 1 + i / 5; }

// Writes the books in the order their parts refer to each other: groups, detail accounts, session,
// day row, vouchers with their lines. The settings are loaded last, when all of it is in place. It
// works on the current connection, which must exist already.
void fillYear(int vouchers)
{
    DbConnection &db = *DbConnection::current();
    db.exec(QStringLiteral("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, Discontinue) VALUES ('CITY BRANCH', 0)"));
    for (int g = 0; g < 5; ++g)
        db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                               " VALUES (?, ?, ?, 'General', ?, 2)"),
                {kGroups[g], QStringLiteral("GROUP %1").arg(g), QString::fromLatin1(kTypes[g]), (g + 1) * 100000});
    // The index is padded to four digits, as in ACCOUNT 0007, so that sorting by title gives the
    // same order as sorting by index.
    for (int i = 0; i < kAccounts; ++i)
        db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                               " VALUES (?, ?, ?, 'Detail', ?, 3)"),
                {account(i), QStringLiteral("ACCOUNT %1").arg(i, 4, 10, QLatin1Char('0')), QString::fromLatin1(kTypes[i % 5]), kGroups[i % 5]});
    AppConfig::resetToUnloaded();
    // The vouchers below carry session 1 as a fixed number, so going on without a session would
    // make the books useless; the run aborts instead.
    if (!SessionStart::startFirstSession({QStringLiteral("2026"), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1)}).ok())
        qFatal("no session");
    TransactionGuard guard(db);
    // The one day row of the books; the vouchers below name it as DailyBalancesID 1.
    db.exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, 1)"), {QDate(2026, 12, 31)});
    const QString insert = QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, ?)");
    for (int v = 0; v < vouchers; ++v) {
        // Whole-number division spreads the vouchers evenly in date order. Of 100,000 vouchers
        // number 50,000 gets 50,000 * 365 / 100,000 = 182 days, which is 2 July. The last one
        // lands on 31 December when there are at least 365.
        const QDate d = QDate(2026, 1, 1).addDays(v * 365 / vouchers);
        const QString no = QStringLiteral("JV-%1").arg(v + 1);
        // The database assigns the id here, and the six lines below need it as their key.
        const qint64 id = db.insertReturning(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID, Remarks, ReadOnly)"
                           " VALUES (?, ?, 1, ?, 1, ?, 0)"),
            {d, no, 1 + v % 2, no}, QStringLiteral("VoucherID"));
        // Three debits and three credits of the same three amounts.
        for (int k = 0; k < 3; ++k) {
            // Built as decimal text, so no binary fraction comes in between. Voucher index 1 with
            // k = 0 gives 100 + 7 and 1 cent, "107.01". Debit and credit take the same text, which
            // keeps the voucher balanced.
            const QString amount = QStringLiteral("%1.%2").arg(100 + (v * 7 + k) % 9000).arg((v + k) % 100, 2, 10, QLatin1Char('0'));
            // For v = 1 and k = 0 the debit goes to account(13), 450003, and the credit to
            // account(20), 150005. The two indexes of a pair differ by 4 * (v + k) + 3, an odd
            // number, so modulo 1000 they never meet on one account.
            db.exec(insert, {id, account((v * 13 + k * 7) % kAccounts), amount, QStringLiteral("Dr"), no});
            db.exec(insert, {id, account((v * 17 + k * 11 + 3) % kAccounts), amount, QStringLiteral("Cr"), no});
        }
    }
    guard.commit();
    // Books of a year have long been vacuumed on the server: the first read
    // of rows just written would pay for marking them.
    db.exec(db.dialect().isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    AppConfig::LoadAppConfig();
    // Set after the load. account(2) is 350001, the first detail account of the EQUITY group.
    AppConfig::mutableValues().EquityAccount = account(2);
}

// One grouped pass over the lines: what every statement has to read.
double bareStatement(int *rows)
{
    QElapsedTimer t;
    t.start();
    // The dates are the ones show() puts on the form, 1 July to 31 December. The first sum nets
    // debits less credits before the period, as an opening balance; the other two are the credits
    // and debits within it.
    QSqlQuery q = DbConnection::current()->execStreaming(
        QStringLiteral("SELECT d.AccountNo,"
                       " SUM(CASE WHEN v.VoucherDate < ? THEN CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END ELSE 0 END),"
                       " SUM(CASE WHEN d.DrOrCr = 'Cr' AND v.VoucherDate >= ? THEN d.Amount ELSE 0 END),"
                       " SUM(CASE WHEN d.DrOrCr = 'Dr' AND v.VoucherDate >= ? THEN d.Amount ELSE 0 END)"
                       " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
                       " WHERE v.VoucherDate <= ? AND v.SessionID = 1 GROUP BY d.AccountNo"),
        {QDate(2026, 7, 1), QDate(2026, 7, 1), QDate(2026, 7, 1), QDate(2026, 12, 31)});
    int n = 0;
    while (q.next()) {
        // The values are fetched and dropped, so that the cost of reading the rows is part of the
        // time.
        for (int i = 0; i < 4; ++i) q.value(i);
        ++n;
    }
    *rows = n;
    return t.nsecsElapsed() / 1e6;
}

// Builds a new window for the declaration, fills in its criteria and returns the time measured by
// showFirstPage. Creating and laying out the window happens before that call. The row count is
// handed back through rows, or -1 when the form has no report afterwards.
double show(const ReportWindowDeclaration &d, const QString &style, const std::function<void(ReportCriteriaForm &)> &choose, int *rows)
{
    ReportCriteriaForm form(d);
    form.resize(1200, 760);
    form.show();
    // Lets the pending events of showing the window run before the criteria are set, so that they
    // do not fall into the measurement.
    QApplication::processEvents();
    form.dtp_From->setValue(QDate(2026, 7, 1));
    form.dtp_To->setValue(QDate(2026, 12, 31));
    // The windows differ in their controls: a form without this check box, or with no style list,
    // skips the step.
    if (auto *c = form.findChild<QCheckBox *>(QStringLiteral("Chk_WithOpening"))) c->setChecked(true);
    if (form.Cbo_Style) form.Cbo_Style->setCurrentText(style);
    // Runs after dates and style, so the caller's own choice is the last change before the report
    // is shown. An empty function is skipped.
    if (choose) choose(form);
    const double ms = showFirstPage(form);
    *rows = form.report() ? form.report()->rowCount() : -1;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // An unset, unreadable, zero or negative setting falls back to 100,000; an unset variable
    // reads as 0.
    const int vouchers = qEnvironmentVariableIntValue("RB_BENCH_VOUCHERS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_VOUCHERS") : 100000;
    ReportFactory::setSearchPaths({QStringLiteral(RB_FOLIOSET_DIR)});
    auto books = TestBooks::fresh();
    // Pinned to the last day of the session, so the run does not depend on the date of the
    // machine.
    SystemDates::pinToday(QDate(2026, 12, 31));
    QElapsedTimer t;
    t.start();
    fillYear(vouchers);
    // Opened after the books are committed, before the first window needs it.
    openReportReaderAsAtLogIn();
    std::printf("books of %d vouchers, %d lines, %d accounts written in %.1f s (%s)\n", vouchers, vouchers * 6, kAccounts,
                t.nsecsElapsed() / 1e9, qPrintable(TestDb::backend()));
    int rows = 0;
    // Measured once, ahead of the windows; the ratios in the lines below all divide by this
    // figure.
    const double bare = bareStatement(&rows);
    std::printf("%-28s %6d rows  %8.1f ms\n", "bare grouped statement", rows, bare);
    auto line = [&](const char *name, double ms, int n) {
        std::printf("%-28s %6d rows  %8.1f ms  (%.2f x bare)\n", name, n, ms, ms / bare);
    };
    double ms = show(LedgerReports::trialBalance(), {}, {}, &rows);
    line("trial balance", ms, rows);
    // A later window reads on the reader's connection as it is by then.
    ms = show(LedgerReports::trialBalance(), {}, {}, &rows);
    line("trial balance, a later window", ms, rows);
    ms = show(LedgerReports::balanceSheet(), QStringLiteral("Style F"), {}, &rows);
    line("balance sheet, style F", ms, rows);
    ms = show(LedgerReports::balanceSheet(), QStringLiteral("Style A"), {}, &rows);
    line("balance sheet, style A", ms, rows);
    // The ledger needs an account before it can be shown: account(0), which is 150001. The box is
    // looked up by name and used without a test, so the name must match the window's.
    ms = show(LedgerReports::accountLedger(), {}, [](ReportCriteriaForm &f) {
        f.findChild<DataBoundList *>(QStringLiteral("dbc_AccountTitle"))->setBoundKey(account(0));
    }, &rows);
    line("ledger of one account", ms, rows);
    // kGroups[4] is 550000, the EXPENSES group with 200 of the 1,000 accounts.
    ms = show(LedgerReports::monthlyComparison(), QStringLiteral("Style D"), [](ReportCriteriaForm &f) {
        f.findChild<DataBoundList *>(QStringLiteral("dbc_ParentAccount"))->setBoundKey(kGroups[4]);
    }, &rows);
    line("twelve-month grid, a group", ms, rows);
    return 0;
}
