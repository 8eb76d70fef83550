// The report window engine and the cash reports on the books: the runner's
// steps (statements, sub-reports, caption, formulas, opening), a throwaway
// window declared for the test, and the worked examples of the cash book,
// the cash-in-hand ledger, the daily vouchers and the daily transactions.

#include "CashBooks.h"
#include "DamagedBooks.h"
#include "PrintedFigures.h"
#include "ReportFixtures.h"

#include "ledger/AccountLookups.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "reports/CashReportStatements.h"
#include "reports/CashReports.h"
#include "reports/LedgerReports.h"
#include "reports/LedgerStatements.h"
#include "reports/ReportBuild.h"
#include "reports/ReportConditions.h"
#include "reports/ReportReader.h"
#include "reports/ReportRunner.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <QSignalSpy>
#include <atomic>
#include <memory>
#include <QTest>

using namespace CashBooks;

namespace {

// Hands out the one shared Folioset by reference. A null instance ends the whole test program
// through qFatal, so callers can use the result without a check of their own.
Cls_Business &factory()
{
    Cls_Business *f = ReportFactory::instance();
    if (!f) qFatal("Folioset was not found");
    return *f;
}

// Builds a finished report the way a window does, plan and rows together. A null report stops the
// program here, because the tests below dereference the result at once.
ReportPtr run(const ReportWindowDeclaration &d, const ReportCriteria &c)
{
    ReportPtr r = ReportRunner::build(factory(), d, c);
    if (!r) qFatal("no report");
    return r;
}

// Turns a cell into comparable text. Null and invalid values become an empty string, which is how
// a cash payment with no document shows up in the style C check. Amounts go through Money at two
// decimals, so 300 and 300.00 compare equal whatever type the database gave back.
QString cellText(const QVariant &v, bool amount)
{
    if (!v.isValid() || v.isNull()) return QString();
    return amount ? Money::fromVariant(v).toString(2) : v.toString();
}

// A column of the rows bound, by position (1 for the first column).
QStringList column(const ReportObject &r, int position, bool amount = false)
{
    QStringList out;
    const auto src = r.dataSource();
    // Positions count from 1 as in the report's own numbering, while the data source counts from
    // 0, so position 4 reads index 3.
    for (int i = 0; i < src->rowCount(); ++i) out << cellText(src->value(i, position - 1), amount);
    return out;
}

QStringList subColumn(ReportObject &r, const QString &name, int position, bool amount = false)
{
    // A missing sub-report yields a list of one telling text rather than an empty list. An empty
    // list could pass for a sub-report that has no rows, while this text shows up in the failed
    // comparison.
    ReportObject *sub = r.openSubreport(name);
    return sub ? column(*sub, position, amount) : QStringList{QStringLiteral("no sub-report")};
}

// Half a year of vouchers written in no order of their days, from a seed:
// cash receipts and payments, journals and sales' vouchers of one to four
// lines, quiet days and busy ones, some posted by a document.
void halfAYearOfVouchers(quint32 seed)
{
    // All the draws come from this one generator, so the same seed writes the same books again.
    // Adding, dropping or moving a draw changes every voucher after it and makes an older seed
    // useless for repeating a failure.
    QRandomGenerator random(seed);
    const QList<qint64> others{Hbl, Rent, Tea, Ahmed};
    const QStringList series{QStringLiteral("CP-"), QStringLiteral("CR-"), QStringLiteral("JV-"), QStringLiteral("SV-")};
    // All 420 vouchers go into one transaction, which is committed after the loop.
    TransactionGuard save(DbConnection::require());
    // The counter runs across the four series, so no voucher number repeats, though each series
    // has gaps. Every third voucher falls on 5 to 18 October, which is 140 of them; the others are
    // spread over the 184 days from 1 July to 31 December.
    for (int n = 1; n <= 420; ++n) {
        // A busy fortnight in October; otherwise any day of the half-year.
        const QDate date = n % 3 == 0 ? QDate(2026, 10, 5).addDays(random.bounded(14)) : QDate(2026, 7, 1).addDays(random.bounded(184));
        const QString kind = series.at(random.bounded(4));
        QStringList lines;
        // The upper bound is exclusive, so this gives one to three lines. The cash line added
        // below can make a fourth.
        const int count = random.bounded(1, 4);
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("%1 %2 %3.%4").arg(others.at(random.bounded(4))).arg(random.bounded(2) ? "Dr" : "Cr")
                         .arg(random.bounded(1, 90000)).arg(random.bounded(100), 2, 10, QLatin1Char('0'));
        // Four vouchers in five get a cash line and the rest have none, so statements that look
        // for the cash side meet both kinds. The sides aren't made to balance: the test compares
        // two readings of the same rows and needs no true totals.
        if (random.bounded(5)) lines << QStringLiteral("%1 %2 %3").arg(Cash).arg(random.bounded(2) ? "Dr" : "Cr").arg(random.bounded(1, 500));
        // The unit is 1 or 2 at random. The last argument is 1 for the SV- series only, the same
        // value the tests below give to vouchers posted by a document.
        const qint64 id = voucher(kind + QString::number(n), date, lines, 1 + random.bounded(2), kind == QLatin1String("SV-") ? 1 : 0);
        // About one voucher in six gets a SALES document. It takes n as its number, so document
        // numbers don't repeat either.
        if (random.bounded(6) == 0) document(QStringLiteral("SALES"), n, id, date);
    }
    save.commit();
}

// The rows as texts, the lines of one voucher (which come in no set order)
// sorted among themselves; the order of days and vouchers is kept.
QList<QStringList> rowsOf(QSqlQuery q)
{
    QList<QStringList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        // A null gets a text of its own, so a null in one reading and an empty string in the other
        // count as a difference.
        for (int i = 0; i < columns; ++i) row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << row;
    }
    // A read that breaks off ends the loop just as the last row does. The error becomes a row of
    // its own, so a reading cut short can't pass for a complete one.
    if (q.lastError().isValid()) rows << QStringList{QStringLiteral("refused: ") + q.lastError().databaseText()};
    // Neighbouring rows whose first two columns agree form one group, and only the rows inside a
    // group are sorted. With rows (7, d, b), (7, d, a), (8, d, c) the first group runs from 0 to 2
    // and becomes a, b; the next starts at 2 and holds one row. Groups never change places, so a
    // wrong order of vouchers still shows.
    for (qsizetype at = 0; at < rows.size();) {
        qsizetype end = at + 1;
        while (end < rows.size() && rows.at(end).mid(0, 2) == rows.at(at).mid(0, 2)) ++end;
        std::sort(rows.begin() + at, rows.begin() + end);
        at = end;
    }
    return rows;
}

} // namespace

// Each test works on books of its own, opened in init and dropped in cleanup. The helpers voucher,
// opening and document take no connection, so they depend on init having run first.
class tst_CashReports : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init, so the report library is chosen before any test asks for
    // the factory.
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    // Qt Test calls this before each test function and again before each data row, so rows never
    // see one another's vouchers.
    void init() { m_books = CashBooks::fresh(); }
    // The old books are let go here rather than by the next assignment in init, which would open
    // the new books while the old ones were still held.
    void cleanup() { m_books.reset(); }

    void throwawayWindowRunsItsDeclaration();
    void buildOffTheWindowsThread();
    void everyWindowReadsOnTheOneReader();
    void theReadersConnectionClosesWithTheBooks();
    // Qt Test pairs a data slot with its test by name alone: the test's name followed by _data.
    // Rename both together, or the test runs without its rows and its QFETCH fails.
    void cashBookWorkedExamples_data();
    void cashBookWorkedExamples();
    void cashBookSubReports_data();
    void cashBookSubReports();
    void cashBookStylesCAndDListEveryCashMovement();
    void aVouchersLinesComeAsEntered_data();
    void aVouchersLinesComeAsEntered();
    void captionTexts_data();
    void captionTexts();
    void decimalsReachFormulaAndSubReports();
    void openingOnTheFirstWorkingDay_data();
    void openingOnTheFirstWorkingDay();
    void openingOfOneBusinessUnit();
    void openingWithNoSessionCountsCarryForwardOnce();
    void cashInHandLedgerSides();
    void dailyVouchersCriteria_data();
    void dailyVouchersCriteria();
    void dailyVouchersOrderNumbersAsNumbers();
    void dailyVouchersOfDamagedBooksAreRefused();
    void dailyTransactionsSides();
    void dayByDayStatementsReadAsTheirWholeStatement_data();
    void dayByDayStatementsReadAsTheirWholeStatement();

private:
    // Owns the connection of the running test. Some tests close and reopen it in place, so the
    // object stays the same while the connection under it changes.
    std::unique_ptr<DbConnection> m_books;
};

// A window of three criteria and two styles: the session, the dates and a
// check box that keeps only the larger lines; style "Lines" lists voucher
// lines, style "Totals" their vouchers' totals.
void tst_CashReports::throwawayWindowRunsItsDeclaration()
{
    // The three payments each test one condition: CP-1 passes the limit of 100, CP-2 with 40 falls
    // below it, and CP-3 lies a day before the dates asked for.
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    voucher(QStringLiteral("CP-2"), workingDate, {QStringLiteral("510002 Dr 40"), QStringLiteral("110001 Cr 40")});
    voucher(QStringLiteral("CP-3"), workingDate.addDays(-1), {QStringLiteral("510001 Dr 999"), QStringLiteral("110001 Cr 999")});

    ReportWindowDeclaration d;
    d.windowName = QStringLiteral("frm_rpt_Throwaway");
    d.heading = QStringLiteral("Throwaway");
    // No business unit is declared here, although the conditions below ask for one. That shows a
    // criterion the window lacks adds nothing to the statement.
    d.criteria = {ReportCriterion::session(), ReportCriterion::dates(),
                  ReportCriterion::check(QStringLiteral("ChK_Large"), QStringLiteral("Large Only"))};
    // Both styles capture a copy of this lambda, so they filter by the same rules and differ only
    // in what they select.
    auto conditions = [](ReportConditions &w, const ReportCriteria &c) {
        w.session(QStringLiteral("SessionID")).businessUnit(QStringLiteral("BusinessUnitID")).dates(QStringLiteral("VoucherDate"));
        // The limit is bound as a parameter and stands after the earlier conditions, so its value
        // must also come after theirs. ReportConditions keeps the text and the values together for
        // this reason.
        if (c.isTicked(QStringLiteral("ChK_Large"))) w.add(QStringLiteral("Debit > ?"), {100});
    };
    ReportStyle lines{QStringLiteral("Lines"), &Cls_Business::rpt_DailyVouchersReports,
                      [conditions](const ReportCriteria &c) {
                          ReportConditions w(c);
                          // Keeps only the debit line of each voucher. Without it CP-1 would be
                          // listed twice, once for the rent and once for the cash.
                          w.add(QStringLiteral("Debit > 0"));
                          conditions(w, c);
                          return BoundStatement(QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Debit,"
                                                               " Credit, DrOrCr, Remarks FROM VW_Vouchers")
                                                    + w.whereText() + QStringLiteral(" ORDER BY VoucherNo"),
                                                w.params());
                      },
                      {}, QStringLiteral("Throwaway"), ReportFormulas::standard};
    // Starts from a full copy, so the caption heading and the formulas stay those of the first
    // style. Only the text, the factory method and the statement are replaced.
    ReportStyle totals = lines;
    totals.text = QStringLiteral("Totals");
    totals.method = &Cls_Business::rpt_DailyVoucherReport;
    totals.statement = [conditions](const ReportCriteria &c) {
        ReportConditions w(c);
        conditions(w, c);
        // Fills the same nine positions as the Lines statement, in the same order, so the number
        // is still column 3 and the debit column 6. Columns outside GROUP BY need MIN or a
        // constant, as PostgreSQL refuses them bare. The cash line adds 0 to the debit sum, so
        // CP-1 totals 300.
        return BoundStatement(QStringLiteral("SELECT MIN(VoucherID), MIN(VoucherDate), VoucherNo, 0, 'TOTAL', SUM(Debit), SUM(Credit),"
                                             " 'Dr', '' FROM VW_Vouchers")
                                  + w.whereText() + QStringLiteral(" GROUP BY VoucherNo ORDER BY VoucherNo"),
                              w.params());
    };
    d.styles = {lines, totals};

    // With no dates given, both ends are the working day, 15 December. That leaves out CP-3 and
    // makes the caption say "As on Date" instead of a range.
    ReportCriteria c = criteria(QStringLiteral("Lines"));
    // A unit the window doesn't show puts no condition: the form never sets it.
    ReportPtr r = run(d, c);
    QCOMPARE(r->name(), QStringLiteral("rpt_DailyVouchersReports"));
    QCOMPARE(column(*r, 3), (QStringList{QStringLiteral("CP-1"), QStringLiteral("CP-2")}));
    QCOMPARE(r->formula(2).toString(), QStringLiteral("Throwaway, Session : 2026,  As on Date : 15-Dec-2026"));

    // Ticking the box adds Debit > 100 to the statement: 300 stays and 40 goes.
    c.values.insert(QStringLiteral("ChK_Large"), true);
    QCOMPARE(column(*run(d, c), 3), QStringList{QStringLiteral("CP-1")});

    c.style = QStringLiteral("Totals");
    // The tick has to go before the totals are read, or the limit would drop CP-2 from them as
    // well.
    c.values.clear();
    c.from = QDate();   // From empty: no date condition
    ReportPtr t = run(d, c);
    QCOMPARE(t->name(), QStringLiteral("rpt_DailyVoucherReport"));
    // CP-3 of the day before appears now, since without From there is no date condition left to
    // hold it back.
    QCOMPARE(column(*t, 3), (QStringList{QStringLiteral("CP-1"), QStringLiteral("CP-2"), QStringLiteral("CP-3")}));
    QCOMPARE(column(*t, 6, true), (QStringList{QStringLiteral("300.00"), QStringLiteral("40.00"), QStringLiteral("999.00")}));
}

// Sends the cash book through ReportBuild, which reads in the background and answers by signal,
// where the other tests call ReportRunner directly.
void tst_CashReports::buildOffTheWindowsThread()
{
    for (int i = 1; i <= 30; ++i)
        voucher(QStringLiteral("CP-%1").arg(i), workingDate, {QStringLiteral("510001 Dr 10"), QStringLiteral("110001 Cr 10")});
    // The declaration is copied into shared ownership, so it stays alive for as long as the build
    // still holds it, whatever becomes of the caller.
    const auto d = std::make_shared<const ReportWindowDeclaration>(CashReports::dayBook());
    ReportBuild build;
    // Both spies are connected before start, so a signal can't slip by unseen.
    QSignalSpy done(&build, &ReportBuild::finished);
    QSignalSpy failed(&build, &ReportBuild::failed);
    build.start(DbConnection::require(), d, criteria(QStringLiteral("Style B")));
    QVERIFY(build.isRunning());
    // Waits for either outcome. A build that fails ends the wait at once and is reported by the
    // next line, instead of running into the timeout.
    QTRY_COMPARE(done.count() + failed.count(), 1);
    QCOMPARE(failed.count(), 0);
    const ReportRead read = build.takeRows();
    const ReportRows &rows = read.rows;
    QCOMPARE(read.plan.style, d->style(QStringLiteral("Style B")));
    QVERIFY(!rows.cancelled);
    // Each of the 30 vouchers has two lines, but the cash book lists the other side of a cash
    // payment and not the cash line, so 30 rows are due and not 60.
    QCOMPARE(rows.main->rowCount(), 30);
    QCOMPARE(rows.subreports.size(), 2);
    // Sub-reports are held in order as pairs of name and rows. The second is the expenses.
    QCOMPARE(rows.subreports.at(1).second->rowCount(), 30);   // every payment is an expense
}

// The reader's connection, as the reader's thread sees it: its opening's serial.
static quint64 readerConnection()
{
    // Shared with the task because the task runs on the reader's thread and may still be waiting
    // when this function gives up. A plain local would then be written to after it was gone. Zero
    // means the task hasn't run yet.
    auto serial = std::make_shared<std::atomic<quint64>>(0);
    ReportReader::shared().run(DbConnection::require(), [serial](DbConnection *db, const QString &) {
        // Stores 1 when the reader got no connection, which ends the wait below. Callers therefore
        // ask for a serial above 1: neither this case nor the 0 of a timeout passes for an open
        // connection.
        serial->store(db ? db->openSerial() : 1);
    });
    if (!Waits::until([&] { return serial->load() != 0; }, "the report reader to open the books")) return 0;
    return serial->load();
}

// Reads the connection's serial before and after several builds. An unchanged serial proves that
// the builds shared one connection, and a new one that the reader opened the books again.
void tst_CashReports::everyWindowReadsOnTheOneReader()
{
    for (int i = 1; i <= 3; ++i)
        voucher(QStringLiteral("CP-%1").arg(i), workingDate, {QStringLiteral("510001 Dr 10"), QStringLiteral("110001 Cr 10")});
    const auto style = std::make_shared<const ReportWindowDeclaration>(CashReports::dayBook());
    const quint64 first = readerConnection();
    QVERIFY(first > 1);

    // A window closed while its build waits: the reader drops its rows and
    // goes on with the next window's.
    {
        // Destroyed at the end of this block, straight after start, while its rows may still be
        // waiting or being read.
        ReportBuild closed;
        closed.start(DbConnection::require(), style, criteria(QStringLiteral("Style B")));
    }
    ReportBuild build;
    QSignalSpy done(&build, &ReportBuild::finished);
    build.start(DbConnection::require(), style, criteria(QStringLiteral("Style B")));
    QTRY_COMPARE(done.count(), 1);
    // Three rows are the whole of this build's own answer, with nothing lost or added by the build
    // dropped before it.
    QCOMPARE(build.takeRows().rows.main->rowCount(), 3);
    QCOMPARE(readerConnection(), first);

    // The books opened again (a reconnect, a log-in): the reader follows them.
    DbConnection &books = DbConnection::require();
    // Opens the same connection object again with its own settings. The books are the same, but
    // the opening gets a new serial, which is what the reader has to notice.
    QVERIFY(books.open(books.settings()));
    const quint64 again = readerConnection();
    QVERIFY(again > 1);
    QVERIFY(again != first);
    // The same build object is started a second time after its rows were taken. The spy goes on
    // counting, so the second answer is awaited as count 2.
    build.start(books, style, criteria(QStringLiteral("Style B")));
    QTRY_COMPARE(done.count(), 2);
    QCOMPARE(build.takeRows().rows.main->rowCount(), 3);
}

// The program that ends on a lost display closes the reports' connection
// beside its books: on SQLite its last close then writes the journal into
// the file, and no journal with pages is left for the next start to check
// the whole file for; on the server the reader's session ends. The next
// report opens it again.
void tst_CashReports::theReadersConnectionClosesWithTheBooks()
{
    // Makes the reader open its connection first, so there is one to close.
    const quint64 first = readerConnection();
    QVERIFY(first > 1);
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 45250.75"), QStringLiteral("110001 Cr 45250.75")});
    DbConnection &books = DbConnection::require();
    // A copy, taken while the books are open: they are closed below and opened again from it.
    const ConnectionSettings settings = books.settings();
    const QString sessions = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()");
    // Counts the server's sessions on this database while the reader is still connected. On SQLite
    // there is nothing to count and the figure isn't used.
    const int before = settings.kind == ConnectionSettings::Kind::Postgres ? books.scalar(sessions).toInt() : 0;
    ReportReader::closeConnection();
    if (settings.kind == ConnectionSettings::Kind::Postgres) {
        // Asked repeatedly, because the server may take a moment to end a session after its client
        // has left. Exactly one session must go: the reader's.
        QTRY_COMPARE(books.scalar(sessions).toInt(), before - 1);
    } else {
        // The reader has already closed, so this is the last connection to leave the file. SQLite
        // moves the write-ahead log into the database only at that last close, so a reader still
        // open would leave pages behind.
        books.close();
        const QFileInfo journal(settings.sqlitePath + QStringLiteral("-wal"));
        // SQLite normally deletes the log at the last close. An empty file is accepted too, since
        // it holds no pages.
        QVERIFY2(!journal.exists() || journal.size() == 0, qPrintable(QStringLiteral("%1 bytes left in the journal").arg(journal.size())));
        QVERIFY(books.open(settings));
    }
    const quint64 again = readerConnection();
    QVERIFY(again > 1);
    // The voucher was saved before the connections closed, so this shows that it outlived the
    // closing and the reopening.
    QCOMPARE(DbConnection::require().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toInt(), 1);
}

// A journal voucher debiting cash 500 and a cash payment of rent 300.
void tst_CashReports::cashBookWorkedExamples_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("allVouchers");
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QStringList>("debits");    // the result column named Debit
    QTest::addColumn<QStringList>("credits");   // the result column named Credit
    // The figures below stand by the names of the result columns. What comes into the till is in
    // Credit and what goes out is in Debit, as seen from the account on the other side.
    const QString rent = QStringLiteral("510001"), cash = QStringLiteral("110001");
    const QString d300 = QStringLiteral("300.00"), d500 = QStringLiteral("500.00"), zero = QStringLiteral("0.00");
    QTest::newRow("A") << "Style A" << false << QStringList{rent} << QStringList{d300} << QStringList{zero};
    // Ticking all vouchers brings in the journal, which is listed by its cash line: 500 came in,
    // so it stands in Credit. The rent paid stays in Debit with 300. Without the tick the first
    // row shows the rent alone.
    QTest::newRow("A all vouchers") << "Style A" << true << QStringList{cash, rent} << QStringList{zero, d300}
                                    << QStringList{d500, zero};
    QTest::newRow("C all vouchers") << "Style C" << true << QStringList{cash, rent} << QStringList{zero, d300}
                                    << QStringList{d500, zero};
}

// Runs one pair of vouchers through the styles, with and without the journals. The journal is
// written first, so it leads the expected lists.
void tst_CashReports::cashBookWorkedExamples()
{
    QFETCH(QString, style);
    QFETCH(bool, allVouchers);
    voucher(QStringLiteral("JV-1"), workingDate, {QStringLiteral("110001 Dr 500"), QStringLiteral("130001 Cr 500")});
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    ReportCriteria c = criteria(style);
    if (allVouchers) c.values.insert(QStringLiteral("ChK_AllVouchers"), true);
    ReportPtr r = run(CashReports::dayBook(), c);
    // The same tick that lets in the journals also renames the report.
    QCOMPARE(r->title(), allVouchers ? QStringLiteral("Day Book Report") : QStringLiteral("Cash Book Report"));
    QTEST(column(*r, 4), "accounts");
    // Style A gives Debit, Credit; style C Credit, Debit.
    const bool receiptsFirst = style == QLatin1String("Style C");
    // Style C has the two columns the other way round, so Debit is at position 7 there and at 6 in
    // style A. Read by name like this, both styles give the same expected lists.
    QTEST(column(*r, receiptsFirst ? 7 : 6, true), "debits");
    QTEST(column(*r, receiptsFirst ? 6 : 7, true), "credits");
}

// Styles B and D print on different templates but must give the same figures in their sub-reports.
void tst_CashReports::cashBookSubReports_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("report");
    QTest::newRow("B") << "Style B" << "rpt_CashBookReport";
    QTest::newRow("D") << "Style D" << "rpt_CashBookReportB";
}

// The receipts and the payments, each figure under the sub-report's Debit,
// as the main report prints what came in.
void tst_CashReports::cashBookSubReports()
{
    QFETCH(QString, style);
    voucher(QStringLiteral("JV-1"), workingDate, {QStringLiteral("110001 Dr 500"), QStringLiteral("130001 Cr 500")});
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    voucher(QStringLiteral("CR-1"), workingDate, {QStringLiteral("110001 Dr 700"), QStringLiteral("120002 Cr 700")});
    ReportCriteria c = criteria(style);
    // Without this tick the journal's 500 would be missing from the receipts and the total would
    // be 700.
    c.values.insert(QStringLiteral("ChK_AllVouchers"), true);
    c.decimals = 2;
    ReportPtr r = run(CashReports::dayBook(), c);
    QTEST(r->name(), "report");
    // The template's own field, by its name: what prints under its heading.
    const auto side = [](ReportObject &report, const char *field) {
        QStringList out;
        // Looked up by the field's name, because the statement's column order and the template's
        // headings are separate things, and it is the heading that decides what a reader sees.
        const int at = int(report.fieldNames().indexOf(QLatin1String(field)));
        for (int i = 0; i < report.rowCount(); ++i) out << Money::fromVariant(report.value(i, at)).toString(2);
        return out;
    };
    // Receipts: the journal's cash debit and the party's payment.
    ReportObject *income = r->openSubreport(QStringLiteral("Sub_Income.rpt"));
    // The journal appears by its own cash account and the receipt by the paying party, so the two
    // rows show different kinds of account.
    QCOMPARE(subColumn(*r, QStringLiteral("Sub_Income.rpt"), 4), (QStringList{QStringLiteral("110001"), QStringLiteral("120002")}));
    QCOMPARE(side(*income, "Debit"), (QStringList{QStringLiteral("500.00"), QStringLiteral("700.00")}));
    QCOMPARE(side(*income, "Credit"), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00")}));
    // Payments: the rent.
    ReportObject *expense = r->openSubreport(QStringLiteral("Sub_Expense.rpt"));
    QCOMPARE(subColumn(*r, QStringLiteral("Sub_Expense.rpt"), 4), QStringList{QStringLiteral("510001")});
    QCOMPARE(side(*expense, "Debit"), QStringList{QStringLiteral("300.00")});
    // The main report's Debit field holds what came in (its balance runs on it).
    QCOMPARE(side(*r, "Debit").value(0), QStringLiteral("500.00"));
    // And on paper: the receipts' total under Debit, none under Credit.
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    // The last argument picks the section: 0 is the main report, 1 the receipts and 2 the
    // payments. The receipts add up to 500 + 700 = 1,200.
    QCOMPARE(PrintedFigures::last(layout, QStringLiteral("total:Debit"), 1), QStringLiteral("1,200.00"));
    QCOMPARE(PrintedFigures::last(layout, QStringLiteral("total:Credit"), 1), QStringLiteral("0.00"));
}

// A sale's receipt names its cash voucher; a posted payment that no document
// names still counts as cash; a sales return's receipt carries "SR-".
void tst_CashReports::cashBookStylesCAndDListEveryCashMovement()
{
    // CR-1 and CP-2 are each tied to a document by the voucher's id. CP-1 is posted in the same
    // way but stays without a document, which is the case most easily lost in a join.
    const qint64 sale = voucher(QStringLiteral("CR-1"), workingDate, {QStringLiteral("110001 Dr 700"), QStringLiteral("120002 Cr 700")}, 1, 1);
    document(QStringLiteral("SALES"), 12, sale, workingDate);
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")}, 1, 1);
    const qint64 back = voucher(QStringLiteral("CP-2"), workingDate, {QStringLiteral("120002 Dr 50"), QStringLiteral("110001 Cr 50")}, 1, 1);
    document(QStringLiteral("SRETURN"), 3, back, workingDate);

    // One entry for each voucher in the order written: the customer of the receipt, the rent, then
    // the customer paid back. Styles A and C must both give this list although they reach the
    // vouchers by different statements.
    const QStringList accounts{QStringLiteral("120002"), QStringLiteral("510001"), QStringLiteral("120002")};
    QCOMPARE(column(*run(CashReports::dayBook(), criteria(QStringLiteral("Style A"))), 4), accounts);
    ReportPtr c = run(CashReports::dayBook(), criteria(QStringLiteral("Style C")));
    QCOMPARE(column(*c, 4), accounts);
    // Column 10 holds the document's own reference. It is empty for CP-1, which shows that a
    // missing document doesn't remove the row.
    QCOMPARE(column(*c, 10), (QStringList{QStringLiteral("SV-12"), QString(), QStringLiteral("SR-3")}));
    ReportPtr d = run(CashReports::dayBook(), criteria(QStringLiteral("Style D")));
    // Style D has no column of its own for the document and joins it to the voucher number with a
    // comma. CP-1 has no document and so no comma either.
    QCOMPARE(subColumn(*d, QStringLiteral("Sub_Income.rpt"), 3), QStringList{QStringLiteral("CR-1,SV-12")});
    QCOMPARE(subColumn(*d, QStringLiteral("Sub_Expense.rpt"), 3), (QStringList{QStringLiteral("CP-1"), QStringLiteral("CP-2,SR-3")}));
}

// Sets out which remarks each window should list: the voucher listings print the cash line too,
// the cash reports only the other side, and the rent's ledger only the rent.
void tst_CashReports::aVouchersLinesComeAsEntered_data()
{
    QTest::addColumn<int>("window");   // 0 cash book, 1 daily vouchers, 2 cash in hand, 3 daily transactions, 4 account ledger
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("lines");   // the lines of each voucher listed, in their order
    const QStringList rent{QStringLiteral("RENT JULY"), QStringLiteral("RENT AUGUST"), QStringLiteral("RENT SEPTEMBER")};
    const QStringList contra = rent + QStringList{QStringLiteral("TEA")};
    // The cash line was entered last, so it must also come last in the listings that show it.
    const QStringList all = contra + QStringList{QStringLiteral("CASH PAID")};
    for (const char *style : {"Style A", "Style B", "Style C", "Style D"}) {
        QTest::newRow(qPrintable(QStringLiteral("cash book ") + QLatin1String(style))) << 0 << style << contra;
        QTest::newRow(qPrintable(QStringLiteral("daily vouchers ") + QLatin1String(style))) << 1 << style << all;
    }
    QTest::newRow("cash in hand") << 2 << "" << contra;
    QTest::newRow("daily transactions") << 3 << "" << contra;
    QTest::newRow("rent's ledger") << 4 << "" << rent;
}

// A day of cash payments, each of three months' rent and the tea, saved
// from two counters at once, so that their lines lie in the books one
// voucher's beside another's: every listing of voucher lines prints each
// voucher's lines as they were entered, on a server that sorts the day's
// lines afresh as on one that keeps them by their keys.
void tst_CashReports::aVouchersLinesComeAsEntered()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    QFETCH(QStringList, lines);
    const QStringList remarks{QStringLiteral("RENT JULY"), QStringLiteral("RENT AUGUST"), QStringLiteral("RENT SEPTEMBER"),
                              QStringLiteral("TEA"), QStringLiteral("CASH PAID")};
    // Matches the remarks above entry by entry, so the two lists must stay of equal length and
    // order. The debits are 300 + 200 + 250.25 + 45.50 = 795.75, the amount of the cash line.
    const QStringList sides{QStringLiteral("510001 Dr 300"), QStringLiteral("510001 Dr 200"), QStringLiteral("510001 Dr 250.25"),
                            QStringLiteral("510002 Dr 45.50"), QStringLiteral("110001 Cr 795.75")};
    QList<qint64> vouchers;
    // The vouchers are made first without lines, so that the loop below can lay their lines down
    // in an order of its own choosing.
    for (int n = 1; n <= 24; ++n) vouchers << voucher(QStringLiteral("CP-%1").arg(n), workingDate, {});
    // The outer loop runs over the lines and the inner one over the vouchers. All 24 first lines
    // are written, then all 24 second lines, so two lines of one voucher lie 24 rows apart.
    // Swapping the loops would store each voucher's lines together and the test would prove much
    // less.
    for (int line = 0; line < sides.size(); ++line)
        for (qint64 id : vouchers) {
            const QStringList p = sides.at(line).split(u' ');
            DbConnection::require().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks)"
                                                        " VALUES (?, ?, ?, ?, ?)"),
                                         {id, p.at(0).toLongLong(), Money::parse(p.at(2)).toVariant(), p.at(1), remarks.at(line)});
        }
    // The server plans on what it knows of the books, as a shop's does.
    if (TestDb::isPostgres()) DbConnection::require().exec(QStringLiteral("ANALYZE"));
    // The order must match the window numbers of the data slot, since the number is used as the
    // index.
    const ReportWindowDeclaration *d[] = {&CashReports::dayBook(), &CashReports::dailyVouchers(), &CashReports::cashInHandLedger(),
                                          &CashReports::dailyTransactions(), &LedgerReports::accountLedger()};
    ReportCriteria c = criteria(style);
    // The account ledger can't run without an account. It takes the number to select by and the
    // shown text separately.
    if (window == 4) {
        c.values.insert(QLatin1String(LedgerStatements::kLedgerAccount), qint64(Rent));
        c.shown.insert(QLatin1String(LedgerStatements::kLedgerAccount), QStringLiteral("RENT"));
    }
    ReportPtr r = run(*d[window], c);
    QMap<qint64, QStringList> printed;   // by voucher
    const auto src = r->dataSource();
    // Collects each cell whose whole text is one of the remarks, under the voucher id in the first
    // column. The remark may stand in a different column from window to window, so no position is
    // fixed. An account title such as RENT doesn't match, because RENT JULY is compared as a
    // whole.
    for (int row = 0; row < src->rowCount(); ++row)
        for (int col = 0; col < src->columnCount(); ++col)
            if (remarks.contains(src->value(row, col).toString())) printed[src->value(row, 0).toLongLong()] << src->value(row, col).toString();
    // A voucher missing from the listing would have no entry in the map and so escape the loop
    // below. Comparing the counts catches it.
    QCOMPARE(printed.size(), vouchers.size());
    for (auto v = printed.cbegin(); v != printed.cend(); ++v)
        QVERIFY2(v.value() == lines, qPrintable(QStringLiteral("voucher %1: ").arg(v.key()) + v.value().join(QStringLiteral(", "))));
}

// Pairs the styles that put their heading in front of the caption, B and D, with those that don't,
// A and C. Equal dates give "As on Date", different ones "From ... To".
void tst_CashReports::captionTexts_data()
{
    QTest::addColumn<int>("window");   // 0 cash book, 1 daily vouchers
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("chosen");  // session and unit chosen
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("caption");
    const QDate jul1(2026, 7, 1), jul31(2026, 7, 31), aug15(2026, 8, 15);
    QTest::newRow("A chosen") << 0 << "Style A" << true << jul1 << jul31
                              << "Session : 2026, B-Unit : MAIN BRANCH,  From :01-Jul-2026 To 31-Jul-2026";
    QTest::newRow("B chosen") << 0 << "Style B" << true << jul1 << jul31
                              << "Cash Book Report, Session : 2026, B-Unit : MAIN BRANCH,  From :01-Jul-2026 To 31-Jul-2026";
    QTest::newRow("C nothing") << 0 << "Style C" << false << aug15 << aug15 << " As on Date : 15-Aug-2026";
    QTest::newRow("D nothing") << 0 << "Style D" << false << aug15 << aug15 << "Cash Book Report,  As on Date : 15-Aug-2026";
    QTest::newRow("vouchers C") << 1 << "Style C" << false << aug15 << aug15 << " As on Date : 15-Aug-2026";
    QTest::newRow("vouchers D") << 1 << "Style D" << false << aug15 << aug15
                                << "Party Transaction Ledger,  As on Date : 15-Aug-2026";
}

void tst_CashReports::captionTexts()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    QFETCH(bool, chosen);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    ReportCriteria c = criteria(style, from, to);
    if (chosen) {
        c.businessUnitID = 1;
        c.businessUnitTitle = QStringLiteral("MAIN BRANCH");
    } else {
        // The criteria come with a session already set, so it has to be taken out for the rows in
        // which nothing is chosen.
        c.sessionID.reset();
    }
    // Captions are settled when the report is planned, so the test stops there and builds no
    // report.
    const ReportPlan plan = ReportRunner::prepare(window == 0 ? CashReports::dayBook() : CashReports::dailyVouchers(), c);
    QTEST(plan.caption, "caption");
    // The plan's list counts from 0 and a built report's formulas from 1, so value(1) here is what
    // other tests read as formula(2).
    QCOMPARE(plan.formulas.value(1).toString(), plan.caption);
}

// The number of decimals has to reach the main report and both sub-reports, and the ledger keeps
// it in another place.
void tst_CashReports::decimalsReachFormulaAndSubReports()
{
    ReportCriteria c = criteria(QStringLiteral("Style B"));
    c.decimals = 2;
    ReportPtr r = run(CashReports::dayBook(), c);
    QCOMPARE(r->formula(5).toString(), QStringLiteral("2"));
    QCOMPARE(r->formula(1).toString(), QStringLiteral("AL-NOOR PHARMACY"));
    QCOMPARE(r->formula(3).toString(), QStringLiteral("Main Boulevard, Lahore"));
    // Each sub-report has formulas of its own, counted from 1 again, and the decimals are the
    // first of them. A sub-report left out here would print its amounts to a different number of
    // places than the report around it.
    QCOMPARE(r->openSubreport(QStringLiteral("Sub_Income.rpt"))->formula(1).toString(), QStringLiteral("2"));
    QCOMPARE(r->openSubreport(QStringLiteral("Sub_Expense.rpt"))->formula(1).toString(), QStringLiteral("2"));
    ReportPtr ledger = run(CashReports::cashInHandLedger(), c);
    // The ledger takes From and To as two separate formulas where the cash book has one caption,
    // so the opening moves to 5 and the decimals to 6.
    QCOMPARE(ledger->formula(6).toString(), QStringLiteral("2"));
}

// Cash opens the session at 1,000 on some books; a receipt of 250 and a
// payment of 100 stand before the first working day, a receipt of 75 on it.
void tst_CashReports::openingOnTheFirstWorkingDay_data()
{
    QTest::addColumn<bool>("openingRow");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("opening");
    // On the first working day the session's opening stands alone. The earlier receipt of 250 and
    // payment of 100 are not added to it.
    QTest::newRow("first day, opening row") << true << firstDay << "1000";
    // With no opening row the earlier vouchers have to supply the figure: 250 - 100 = 150.
    QTest::newRow("first day, no opening row") << false << firstDay << "150";
    // Three days later everything before From counts: 1,000 + 250 - 100 + 75 = 1,225.
    QTest::newRow("later day, opening row") << true << firstDay.addDays(3) << "1225";
    // From lies before all three vouchers, so only the opening row is left.
    QTest::newRow("session's first day") << true << QDate(2026, 1, 1) << "1000";
}

// Checks one opening figure in three reports. The cash book and the daily transactions carry it in
// formula 4, the cash-in-hand ledger in formula 5.
void tst_CashReports::openingOnTheFirstWorkingDay()
{
    QFETCH(bool, openingRow);
    QFETCH(QDate, from);
    // A new session gives every account a zero opening row: take cash's away.
    m_books->exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ?"), {qint64(Cash)});
    if (openingRow) opening(Cash, 1, QStringLiteral("1000"));
    voucher(QStringLiteral("CR-1"), QDate(2026, 11, 20), {QStringLiteral("110001 Dr 250"), QStringLiteral("120002 Cr 250")});
    voucher(QStringLiteral("CP-1"), QDate(2026, 11, 25), {QStringLiteral("510001 Dr 100"), QStringLiteral("110001 Cr 100")});
    // Dated on the first working day itself, so it must not count in an opening taken on that day
    // but must count three days later.
    voucher(QStringLiteral("CR-2"), firstDay, {QStringLiteral("110001 Dr 75"), QStringLiteral("120002 Cr 75")});
    const ReportCriteria c = criteria(QStringLiteral("Style A"), from, workingDate);
    for (const ReportWindowDeclaration *d : {&CashReports::dayBook(), &CashReports::dailyTransactions()}) {
        ReportPtr r = run(*d, c);
        QTEST(r->formula(4).toString(), "opening");
    }
    QTEST(run(CashReports::cashInHandLedger(), c)->formula(5).toString(), "opening");
    // Off the first working day the figure is the ledger's own balance.
    if (from != firstDay) QTEST(ReportFormulas::number(GetAccountBalanceBefore(Cash, from, 1)), "opening");
}

// Cash opens at 1,000 for both units together; the main branch takes in
// 400 and the city branch 90 before From.
void tst_CashReports::openingOfOneBusinessUnit()
{
    opening(Cash, 1, QStringLiteral("1000"));
    voucher(QStringLiteral("CR-1"), QDate(2026, 12, 2), {QStringLiteral("110001 Dr 400"), QStringLiteral("120002 Cr 400")}, 1);
    voucher(QStringLiteral("CR-2"), QDate(2026, 12, 3), {QStringLiteral("110001 Dr 90"), QStringLiteral("120002 Cr 90")}, kCityBranch);
    voucher(QStringLiteral("CP-1"), QDate(2026, 12, 4), {QStringLiteral("510002 Dr 15.25"), QStringLiteral("110001 Cr 15.25")}, kCityBranch);
    ReportCriteria c = criteria(QStringLiteral("Style A"), QDate(2026, 12, 10), workingDate);
    // With no unit chosen both branches count: 1,000 + 400 + 90 - 15.25 = 1,474.75.
    QCOMPARE(run(CashReports::dayBook(), c)->formula(4).toString(), QStringLiteral("1474.75"));

    c.businessUnitID = kCityBranch;
    c.businessUnitTitle = QStringLiteral("CITY BRANCH");
    const ReportPlan plan = ReportRunner::prepare(CashReports::dayBook(), c);
    QCOMPARE(ReportFormulas::number(plan.opening), QStringLiteral("1074.75"));   // 1,000 + 90 - 15.25
    // The session's opening isn't divided between units, so the 1,074.75 mixes the whole shop's
    // 1,000 with the movements of one branch. The caption has to tell the reader so.
    QVERIFY2(plan.caption.endsWith(QStringLiteral(", Opening Balance of all B-Units")), qPrintable(plan.caption));

    // Without a session opening the unit's figure is its own alone, and said nothing of.
    m_books->exec(QStringLiteral("DELETE FROM SessionBalances"));
    const ReportPlan own = ReportRunner::prepare(CashReports::dayBook(), c);
    QCOMPARE(ReportFormulas::number(own.opening), QStringLiteral("74.75"));
    QCOMPARE(own.caption, QStringLiteral("Session : 2026, B-Unit : CITY BRANCH,  From :10-Dec-2026 To 15-Dec-2026"));
}

// Session 2026 opens cash at 1,000 and takes in 400; it closes into 2027,
// which opens at the 1,400 carried forward and takes in 100 before From.
void tst_CashReports::openingWithNoSessionCountsCarryForwardOnce()
{
    opening(Cash, 1, QStringLiteral("1000"));
    voucher(QStringLiteral("CR-1"), QDate(2026, 6, 1), {QStringLiteral("110001 Dr 400"), QStringLiteral("120002 Cr 400")});
    const int next = nextSession();
    // The carry forward is the first session's 1,000 + 400 written again as an opening. It is the
    // same money and not a further receipt.
    opening(Cash, next, QStringLiteral("1400"));
    voucher(QStringLiteral("CR-1"), QDate(2027, 1, 5), {QStringLiteral("110001 Dr 100"), QStringLiteral("120002 Cr 100")}, 1, 0, next);
    // Dated after From, so it takes no part in the opening and is the one voucher the report
    // lists.
    voucher(QStringLiteral("CP-1"), QDate(2027, 1, 20), {QStringLiteral("510001 Dr 30"), QStringLiteral("110001 Cr 30")}, 1, 0, next);

    ReportCriteria c = criteria(QStringLiteral("Style A"), QDate(2027, 1, 10), QDate(2027, 1, 31));
    // With no session chosen the vouchers of both sessions come into the opening. Adding both
    // opening rows as well would give 1,000 + 400 + 1,400 + 100 = 2,900.
    c.sessionID.reset();
    ReportPtr r = run(CashReports::dayBook(), c);
    QCOMPARE(r->formula(4).toString(), QStringLiteral("1500"));   // 1,000 + 400 + 100, by hand
    QCOMPARE(column(*r, 3), QStringList{QStringLiteral("CP-1")});
    // The same as the later session's own balance at that date.
    QCOMPARE(ReportFormulas::number(GetAccountBalanceBefore(Cash, c.from, next)), QStringLiteral("1500"));
}

// Covers both ways the ledger shows a movement: cash vouchers by the accounts on the other side,
// journals by the cash line itself.
void tst_CashReports::cashInHandLedgerSides()
{
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    voucher(QStringLiteral("CR-1"), workingDate, {QStringLiteral("110001 Dr 700"), QStringLiteral("120002 Cr 700")});
    voucher(QStringLiteral("JV-1"), workingDate, {QStringLiteral("110001 Dr 500"), QStringLiteral("130001 Cr 500")});
    voucher(QStringLiteral("JV-2"), workingDate, {QStringLiteral("510002 Dr 200"), QStringLiteral("110001 Cr 200")});
    // Two expenses are paid by one cash line of 30. The ledger must split this into rows of 10 and
    // 20 and not show the 30.
    voucher(QStringLiteral("CP-2"), workingDate,
            {QStringLiteral("510001 Dr 10"), QStringLiteral("510002 Dr 20"), QStringLiteral("110001 Cr 30")});
    const ReportCriteria c = criteria({}, QDate(2026, 12, 1), QDate(2026, 12, 31));
    ReportPtr r = run(CashReports::cashInHandLedger(), c);
    QCOMPARE(r->title(), QStringLiteral("Cash In Hand Ledger"));
    QCOMPARE(r->formula(2).toDate(), QDate(2026, 12, 1));
    QCOMPARE(r->formula(3).toDate(), QDate(2026, 12, 31));
    const int debit = r->fieldNames().indexOf(QStringLiteral("Debit"));
    const int credit = r->fieldNames().indexOf(QStringLiteral("Credit"));
    QStringList seen;
    // These positions count from 0: 2 is the voucher number and 3 the account. The amounts are
    // found by field name.
    for (int i = 0; i < r->rowCount(); ++i)
        seen << QStringLiteral("%1 %2 %3 %4").arg(r->value(i, 2).toString(), r->value(i, 3).toString(),
                                                  Money::fromVariant(r->value(i, debit)).toString(0),
                                                  Money::fromVariant(r->value(i, credit)).toString(0));
    // Lines of cash vouchers change sides, so the rent debited with 300 shows as 300 out of the
    // till under Credit. Journals list cash itself and keep their side: JV-1 debits cash with 500
    // and stands under Debit.
    QCOMPARE(seen, (QStringList{QStringLiteral("CP-1 510001 0 300"), QStringLiteral("CR-1 120002 700 0"),
                                QStringLiteral("JV-1 110001 500 0"), QStringLiteral("JV-2 110001 0 200"),
                                QStringLiteral("CP-2 510001 0 10"), QStringLiteral("CP-2 510002 0 20")}));
    QCOMPARE(column(*r, 6), QStringList(6, QStringLiteral("0")));
}

// Each row gives the values chosen, under the names of the window's controls, and the lines that
// should be left. CP-1, SV-1 and JV-1 have two lines each, so an empty choice lists six.
void tst_CashReports::dailyVouchersCriteria_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QVariantMap>("chosen");
    QTest::addColumn<QStringList>("lines0");   // "voucher account"
    const QString cp = QStringLiteral("CP-1 510001"), cpCash = QStringLiteral("CP-1 110001");
    const QString sv = QStringLiteral("SV-1 120002"), svSales = QStringLiteral("SV-1 110001");
    const QString jv = QStringLiteral("JV-1 510002"), jvParty = QStringLiteral("JV-1 120002");
    QTest::newRow("A everything") << "Style A" << QVariantMap{} << QStringList{cp, cpCash, sv, svSales, jv, jvParty};
    QTest::newRow("A series CP") << "Style A" << QVariantMap{{"Cbo_Type", "CP"}} << QStringList{cp, cpCash};
    QTest::newRow("C series CP: no cash lines") << "Style C" << QVariantMap{{"Cbo_Type", "CP"}} << QStringList{cp};
    QTest::newRow("typed in small letters") << "Style A" << QVariantMap{{"Cbo_Type", "jv"}} << QStringList{jv, jvParty};
    // The typed text has to be taken literally. If the percent sign reached a LIKE as a wildcard,
    // all six lines would come back.
    QTest::newRow("a pattern is a character") << "Style A" << QVariantMap{{"Cbo_Type", "%"}} << QStringList{};
    QTest::newRow("series SI") << "Style A" << QVariantMap{{"Cbo_Type", "SI"}} << QStringList{};
    // SV-1 is the one voucher written as posted. Inv keeps it, and A/c with the same series leaves
    // nothing.
    QTest::newRow("Inv with SV") << "Style A" << QVariantMap{{"Cbo_ReadOnly", "Inv"}, {"Cbo_Type", "SV"}} << QStringList{sv, svSales};
    QTest::newRow("A/c with SV") << "Style A" << QVariantMap{{"Cbo_ReadOnly", "A/c"}, {"Cbo_Type", "SV"}} << QStringList{};
    QTest::newRow("sector") << "Style C" << QVariantMap{{"dbc_Sector", -1}} << QStringList{sv, jvParty};
    QTest::newRow("account") << "Style D" << QVariantMap{{"dbc_AccountTitle", 510001}} << QStringList{cp};
}

// Writes three vouchers, applies the chosen values and compares what is left as pairs of voucher
// and account.
void tst_CashReports::dailyVouchersCriteria()
{
    QFETCH(QString, style);
    QFETCH(QVariantMap, chosen);
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    voucher(QStringLiteral("SV-1"), workingDate, {QStringLiteral("120002 Dr 900"), QStringLiteral("110001 Cr 900")}, 1, 1);
    voucher(QStringLiteral("JV-1"), workingDate, {QStringLiteral("510002 Dr 45.5"), QStringLiteral("120002 Cr 45.5")});
    ReportCriteria c = criteria(style);
    // The sector's key comes from saddar() at this point because Qt Test runs the data slots
    // before init, when this row's books don't exist yet.
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        c.values.insert(it.key(), it.key() == QLatin1String("dbc_Sector") ? QVariant(saddar()) : it.value());
    ReportPtr r = run(CashReports::dailyVouchers(), c);
    QStringList lines;
    const QStringList numbers = column(*r, 3), accounts = column(*r, 4);
    for (int i = 0; i < numbers.size(); ++i) lines << numbers.at(i) + u' ' + accounts.at(i);
    // The lines of one voucher come in no set order.
    QFETCH(QStringList, lines0);
    // Both lists are sorted, so this test checks which lines are listed and not their order.
    lines.sort();
    lines0.sort();
    QCOMPARE(lines, lines0);
    QCOMPARE(r->title(), QStringLiteral("Daily Vouchers Report"));
}

// CP-10 is written before CP-9, so three orders can be told apart. By key CP-10 comes first, by
// text as well, and only by number does CP-9 lead.
void tst_CashReports::dailyVouchersOrderNumbersAsNumbers()
{
    voucher(QStringLiteral("CP-10"), workingDate, {QStringLiteral("510001 Dr 10"), QStringLiteral("110001 Cr 10")});
    voucher(QStringLiteral("CP-9"), workingDate, {QStringLiteral("510001 Dr 9"), QStringLiteral("110001 Cr 9")});
    ReportCriteria c = criteria(QStringLiteral("Style C"));
    c.values.insert(QStringLiteral("Cbo_Type"), QStringLiteral("CP"));
    // Style C with a series chosen sorts by the numeric part, so 9 comes before 10.
    QCOMPARE(column(*run(CashReports::dailyVouchers(), c), 3), (QStringList{QStringLiteral("CP-9"), QStringLiteral("CP-10")}));
    c.style = QStringLiteral("Style A");
    ReportPtr a = run(CashReports::dailyVouchers(), c);
    QCOMPARE(column(*a, 3).first(), QStringLiteral("CP-10"));   // by their keys
    QCOMPARE(a->formula(2).toDate(), workingDate);
    QCOMPARE(run(CashReports::dailyVouchers(), criteria(QStringLiteral("Style D")))->formula(4).toString(), QStringLiteral("2"));
}

// A page of voucher lines damaged on the disk: the report is refused in the
// words of damaged books, never printed short, and the save after it keeps
// nothing.
void tst_CashReports::dailyVouchersOfDamagedBooksAreRefused()
{
    if (TestDb::isPostgres()) QSKIP("a PostgreSQL server's pages can't be damaged from here (tst_DamagedBooks stops its reads)");
    // Written day by day, so that the damaged page holds the lines of the
    // middle days: the report has handed over the first days when it meets it.
    {
        // The block ends the transaction guard before the books are closed below.
        TransactionGuard save(*m_books);
        // Dividing by 2 puts two vouchers on most days, running from 1 July to 29 October. The
        // criteria below cover this whole span, so no line is left out because of its date.
        for (int n = 1; n <= 240; ++n)
            voucher(QStringLiteral("JV-%1").arg(n), QDate(2026, 7, 1).addDays(n / 2),
                    {QStringLiteral("510001 Dr %1").arg(n), QStringLiteral("120002 Cr %1").arg(n)});
        save.commit();
    }
    const ReportCriteria c = criteria(QStringLiteral("Style A"), QDate(2026, 7, 1), QDate(2026, 12, 31));
    // Counted while the table can still be read. It serves only to say in a failure how much of
    // the 480 lines was handed over.
    const int lines = m_books->scalar("SELECT COUNT(*) FROM VoucherDetails").toInt();
    // Taken as a copy before closing, both to find the file and to open it again.
    const ConnectionSettings books = m_books->settings();
    // The file is changed while this connection is closed, and the reopening makes the next read
    // fetch its pages from the disk.
    m_books->close();
    QVERIFY(DamagedBooks::breakCellPointers(books.sqlitePath, QStringLiteral("VoucherDetails")));
    QString error;
    // Opening must still succeed. The damage is in the pages of one table and is met only when
    // those are read.
    QVERIFY2(m_books->open(books, &error), qPrintable(error));
    // Stays at -1 unless the read returns. A report that came back short would set it to its row
    // count and fail the check below, even though nothing was thrown.
    int read = -1;
    try {
        read = int(ReportRunner::read(*m_books, CashReports::dailyVouchers(), c).rows.main->rowCount());
    } catch (const DbError &e) {
        QCOMPARE(e.cause(), DbError::Cause::Damaged);
    }
    QVERIFY2(read < 0, qPrintable(QStringLiteral("the report read %1 of %2 lines").arg(read).arg(lines)));
    // The vouchers are in another table than the damaged lines, so they can still be counted
    // before and after the refused save.
    const int vouchers = m_books->scalar("SELECT COUNT(*) FROM Voucher").toInt();
    try {
        voucher(QStringLiteral("CP-900"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
        // Reached only if the save returned normally. The expected way out is the exception caught
        // below.
        QFAIL("a voucher was saved into damaged books");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(QLatin1String("is damaged")), qPrintable(e.message()));
    }
    // An equal count shows that the failed save left no voucher behind without its lines.
    QCOMPARE(m_books->scalar("SELECT COUNT(*) FROM Voucher").toInt(), vouchers);
}

// Puts a cash payment, a journal without cash and a journal with cash on both sides through the
// transactions book, which is the case that sets its rule on sides apart from the cash book's.
void tst_CashReports::dailyTransactionsSides()
{
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    voucher(QStringLiteral("JV-1"), workingDate, {QStringLiteral("510002 Dr 200"), QStringLiteral("120002 Cr 200")});
    // Both lines are on the cash account, so there is no other side to show and the voucher gives
    // no row.
    voucher(QStringLiteral("JV-2"), workingDate, {QStringLiteral("110001 Dr 5"), QStringLiteral("110001 Cr 5")});
    ReportPtr r = run(CashReports::dailyTransactions(), criteria());
    QCOMPARE(r->name(), QStringLiteral("rpt_TransactionBookReport"));
    // The payment gives one row, the rent. JV-1 gives both of its lines, the credit line ahead of
    // the debit line although it was entered second.
    QCOMPARE(column(*r, 4), (QStringList{QStringLiteral("510001"), QStringLiteral("120002"), QStringLiteral("510002")}));
    // Result Debit: the payment's rent, and the journal's credit side.
    QCOMPARE(column(*r, 6, true), (QStringList{QStringLiteral("300.00"), QStringLiteral("200.00"), QStringLiteral("0.00")}));
    // JV-1's debit of 200 to 510002 lands in result Credit, so a journal's sides change places,
    // while the rent paid in cash keeps its 300 under result Debit.
    QCOMPARE(column(*r, 7, true), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("200.00")}));
    QCOMPARE(column(*r, 8), (QStringList{QStringLiteral("Dr"), QStringLiteral("Cr"), QStringLiteral("Dr")}));
}

// The names are keys into the map of statements in the test, so each must be spelled the same
// there. Two of them need a value: the tick for every voucher, and an account for the ledger.
void tst_CashReports::dayByDayStatementsReadAsTheirWholeStatement_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantMap>("chosen");
    for (const char *name : {"cash book", "cash book with every voucher", "cash book by documents", "cash book's income",
                             "cash in hand ledger", "daily voucher lines", "daily voucher documents", "daily transactions",
                             "account ledger"})
        QTest::newRow(name) << QString::fromLatin1(name)
                            << (QString::fromLatin1(name) == QLatin1String("cash book with every voucher")
                                    ? QVariantMap{{QStringLiteral("ChK_AllVouchers"), 1}}
                                    : QString::fromLatin1(name) == QLatin1String("account ledger")
                                          ? QVariantMap{{QLatin1String(LedgerStatements::kLedgerAccount), qint64(Rent)}}
                                          : QVariantMap{});
}

void tst_CashReports::dayByDayStatementsReadAsTheirWholeStatement()
{
    namespace S = CashReportStatements;
    // The two cash book names lead to the same builder and differ only in the tick given by the
    // row. A name missing here would yield an empty function, and calling that throws.
    static const QMap<QString, std::function<BoundStatement(const ReportCriteria &)>> statements{
        {QStringLiteral("cash book"), S::cashBook},
        {QStringLiteral("cash book with every voucher"), S::cashBook},
        {QStringLiteral("cash book by documents"), S::cashBookDocuments},
        {QStringLiteral("cash book's income"), S::cashBookDocumentIncome},
        {QStringLiteral("cash in hand ledger"), S::cashInHandLedger},
        {QStringLiteral("daily voucher lines"), S::dailyVoucherLines},
        {QStringLiteral("daily voucher documents"), S::dailyVoucherDocuments},
        {QStringLiteral("daily transactions"), S::dailyTransactions},
        {QStringLiteral("account ledger"), LedgerStatements::accountLedger},
    };
    QFETCH(QString, statement);
    QFETCH(QVariantMap, chosen);
    // New books are written on each run, so the comparison meets other cases over time. The seed
    // goes into the log and into the failure text, and setting it here by hand brings the same
    // books back.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    halfAYearOfVouchers(seed);
    ReportCriteria c = criteria({}, QDate(2026, 7, 1), QDate(2026, 12, 31));
    // Set by hand because the builder is called directly here, without the runner, and has to know
    // which database it is writing for.
    c.databaseKind = DbConnection::require().dialect().kind();
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) c.values.insert(it.key(), it.value());
    const BoundStatement s = statements.value(statement)(c);
    // The period is what allows a statement to be read in parts. A builder that left it out would
    // be read whole both times, and the comparison would prove nothing.
    QVERIFY(s.period);
    int asked = 0;
    // Counts the SELECT statements that actually run, which is the only sign from outside of
    // whether a read was split.
    StatementObserver::set([&asked](const QString &sql, const QVariantList &) {
        if (sql.startsWith(QLatin1String("SELECT"))) ++asked;
    });
    // Takes the observer away again on each way out, including the early return of a failed check.
    // The observer writes to a local of this function, so it must not outlive it.
    auto stop = qScopeGuard([] { StatementObserver::set({}); });
    // Both reads stand on the same snapshot, so a difference between them comes from the splitting
    // and not from a change in the books.
    ReadSnapshot moment(DbConnection::require());
    // Given only the text and its values, the connection knows no period and reads in one piece.
    // This is the reference reading.
    const QList<QStringList> whole = rowsOf(DbConnection::require().execStreaming(s.sql, s.params));
    // Set back so that the SELECT of the whole reading isn't counted with the parts.
    asked = 0;
    // The same statement passed as an object brings its period with it, which lets the connection
    // split the reading.
    const QList<QStringList> parts = rowsOf(DbConnection::require().execStreaming(s));
    // On the server the period was read in parts; SQLite reads it whole.
    QCOMPARE(asked > 1, TestDb::isPostgres());
    // Two empty or tiny results would agree too easily, so the books have to yield a fair number
    // of rows before the comparison counts.
    QVERIFY(whole.size() > 100);
    QVERIFY2(parts == whole, qPrintable(QStringLiteral("seed %1: %2 rows in parts, %3 whole").arg(seed).arg(parts.size()).arg(whole.size())));
}

// Supplies main with an application object, which the signal spies and the waits above need for
// their event loop.
QTEST_MAIN(tst_CashReports)
#include "tst_CashReports.moc"
