// The counter sale board on big books (100,000 products, 200,000 documents
// by default): opening the board until its window is painted, a product code
// typed until its line shows in the grid, and saving a 20-line sale until the
// next sale is ready; each as p50/p99, beside the bare statements that step
// runs, in the same run; and the memory the open board adds.
// Run: tools/with-postgres.sh build/bench/bench_SaleBoard (RB_TEST_BACKEND=sqlite or postgres;
// RB_BENCH_PRODUCTS and RB_BENCH_DOCUMENTS set the size of the books; RB_BENCH_BOARD=2
// measures the patient sale board, which lists every sale of the session).
// Growth: RB_BENCH_GROWTH=1 runs the bench afresh at 10,000, 100,000 and
// 1,000,000 products with twice as many documents each (RB_BENCH_SIZES=a,b,...
// for other sizes), one process per size.
// RB_BENCH_BOARD=frm_SalesBoard3 measures the working-day board in place of the counter's.
// The 20-line save and its bare save run in alternating rounds (RB_BENCH_ROUNDS, 7,
// of 10 saves each), and where each one's time goes is printed, statement by
// statement, beside the other's.
// RB_BENCH_NAVIGATOR=1 times only the counter's navigator (its count and bounds,
// a step each way, first, last, a key, and the move after a save) on books of
// RB_BENCH_DOCUMENTS documents; with RB_BENCH_GROWTH=1 at 10,000, 100,000 and
// 1,000,000 documents; RB_BENCH_PLANS=1 prints the plan of its statements, and
// in the whole bench the plan of every statement of one save on the board;
// RB_BENCH_ORDER=1 lists the statements of one save and of its bare save in
// the order they run, with the time to the next.

#include "SaleBooks.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/frm_SalesBoard.h"
#include "documents/windows/frm_SalesBoard2.h"
#include "documents/windows/frm_SalesBoard3.h"
#include "ledger/StockQueries.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/TransactionGuard.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/RecordNavigator.h"
#include "shell/ScalarLookups.h"
#include "shell/TitleListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

DbConnection &db() { return *DbConnection::current(); }

struct Figures
{
    double p50 = 0;
    double p99 = 0;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

Figures timed(int runs, const std::function<void()> &before, const std::function<void()> &work)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        before();
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return figures(ms);
}

QString code(int n) { return QStringLiteral("1%1").arg(n, 11, 10, QLatin1Char('0')); }

// The books are filled by the database's own bulk statements: a million
// products and two million documents take minutes, not hours.
void fillBooks(int products, int documents)
{
    const bool pg = db().kind() == DbConnection::Kind::Postgres;
    // The numbers 1..n: a series of the server's own, or a recursive row source.
    const QString numbers = pg ? QStringLiteral("generate_series(1, ?) AS g(n)")
                               : QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < ?)"
                                                " SELECT n FROM s) AS g");
    TransactionGuard tx(db());
    // Millions of rows in one statement outlast the wait a clerk's save is given.
    if (pg) db().exec(QStringLiteral("SET LOCAL statement_timeout = 0"));
    db().exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitPrice, UnitPrice2, SalePrice,"
                             " SalePrice2, Discontinue) SELECT ")
                  + (pg ? QStringLiteral("'1' || lpad(n::text, 11, '0'), 'PRODUCT ' || lpad(n::text, 6, '0') || ' TABLETS'")
                        : QStringLiteral("printf('1%011d', n), printf('PRODUCT %06d TABLETS', n)"))
                  + QStringLiteral(", 10.5 + n % 90, 9.25 + n % 90, 12.75 + n % 90, 11 + n % 90, 0 FROM ") + numbers
                  + QStringLiteral(" ORDER BY n"),
              {products});
    // Documents of the last two years, half the walk-in customer's, two lines each.
    const QDate working = AppConfig::values().WorkingDate;
    db().exec(QStringLiteral("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID,"
                             " StoreID, PartyID, TotalAmount, GrossAmount, CashReceived, Paid, ReadOnly) SELECT n, 'SALES', n, ")
                  + (pg ? QStringLiteral("CAST(? AS DATE) - CAST(730 - 730 * n / ? AS INTEGER)")
                        : QStringLiteral("date(?, '-' || (730 - 730 * n / ?) || ' days')"))
                  + QStringLiteral(", 1, 1, 1, 2 - n % 2, 100, 100, 100, 1, 1 FROM ") + numbers,
              {working, qint64(documents), documents});
    db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount)"
                             " SELECT n, 1 + (n * 7 + k) % ?, 1, 50, 50 FROM ")
                  + numbers + QStringLiteral(" CROSS JOIN (SELECT 0 AS k UNION ALL SELECT 1) AS l ORDER BY n, k"),
              {products, documents});
    tx.commit();
    if (pg) {
        db().exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('data_SalesInfo', 'salesid'), ?)"), {documents});
        // As the server's own vacuum leaves books that have been in use a while.
        db().exec(QStringLiteral("VACUUM ANALYZE"));
    } else {
        db().exec(QStringLiteral("ANALYZE"));
    }
}

// The memory the process holds, in megabytes.
double residentMegabytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Runs the bench afresh at each size, one process each, its figures printed as they come.
int growth(const QString &program)
{
    const QString sizes = qEnvironmentVariable("RB_BENCH_SIZES", QStringLiteral("10000,100000,1000000"));
    for (const QString &size : sizes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("RB_BENCH_GROWTH"));
        // The navigator grows with the documents alone.
        const bool navigator = qEnvironmentVariableIsSet("RB_BENCH_NAVIGATOR");
        env.insert(QStringLiteral("RB_BENCH_PRODUCTS"), navigator ? QStringLiteral("1000") : size.trimmed());
        env.insert(QStringLiteral("RB_BENCH_DOCUMENTS"), QString::number((navigator ? 1 : 2) * size.trimmed().toLongLong()));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        std::printf("== %s %s ==\n", qPrintable(size.trimmed()), navigator ? "documents" : "products");
        std::fflush(stdout);
        run.start(program, {});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            std::printf("the run at %s products failed\n", qPrintable(size.trimmed()));
            return 1;
        }
    }
    return 0;
}


double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What a statement is, in the words of the breakdown.
QString statementPart(const QString &sql)
{
    const QString s = sql.simplified();
    if (s.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) return QStringLiteral("COMMIT");
    if (s.startsWith(QLatin1String("INSERT INTO data_SalesDetail"))) return QStringLiteral("sale lines");
    if (s.startsWith(QLatin1String("INSERT INTO data_StockInfo"))) return QStringLiteral("stock rows");
    if (s.contains(QLatin1String("DocumentDayCounts"))) return QStringLiteral("the navigator's count and bounds");
    return s.left(110);
}

// Where the time of `runs` runs of `work` goes, statement by statement (from
// each one's start to the next's, the last to the end of the run), per run.
struct Breakdown
{
    double total = 0;
    QList<std::pair<double, QString>> parts;   // ms per run, "n x statement", the largest first
};

Breakdown breakdown(int runs, const std::function<void()> &before, const std::function<void()> &work)
{
    QHash<QString, std::pair<double, int>> spent;
    QElapsedTimer clock;
    double total = 0;
    for (int r = 0; r < runs; ++r) {
        before();
        QString last;
        qint64 lastAt = 0;
        clock.start();
        const auto close = [&](qint64 now) {
            if (last.isEmpty()) return;
            auto &e = spent[last];
            e.first += (now - lastAt) / 1e6;
            ++e.second;
        };
        StatementObserver::set([&](const QString &sql, const QVariantList &) {
            const qint64 now = clock.nsecsElapsed();
            close(now);
            last = statementPart(sql);
            lastAt = now;
        });
        work();
        StatementObserver::set({});
        const qint64 end = clock.nsecsElapsed();
        close(end);
        total += end / 1e6;
    }
    Breakdown b;
    b.total = total / runs;
    for (auto it = spent.cbegin(); it != spent.cend(); ++it)
        b.parts.append({it.value().first / runs, QStringLiteral("%1x %2").arg(it.value().second / runs).arg(it.key())});
    std::sort(b.parts.begin(), b.parts.end(), [](const auto &a, const auto &c) { return a.first > c.first; });
    return b;
}

void printBreakdown(const char *what, const Breakdown &b)
{
    std::printf("%s, %.2f ms in all:\n", what, b.total);
    for (const auto &[ms, part] : b.parts)
        if (ms >= 0.01) std::printf("  %7.3f ms  %s\n", ms, qPrintable(part));
}

// Runs of `work`, statement by statement in the order it asks them, each
// with the median time from its start to the next one's (the last to the end
// of the run): what runs between two statements is the program's own work.
void printInOrder(const char *what, int runs, const std::function<void()> &before, const std::function<void()> &work)
{
    QStringList order;
    std::vector<std::vector<double>> spans;
    std::vector<double> totals, leads;
    QElapsedTimer clock;
    for (int r = 0; r < runs; ++r) {
        before();
        QList<std::pair<qint64, QString>> asked;
        clock.start();
        StatementObserver::set([&](const QString &sql, const QVariantList &) { asked.append({clock.nsecsElapsed(), sql.simplified()}); });
        work();
        StatementObserver::set({});
        const qint64 end = clock.nsecsElapsed();
        QStringList texts;
        for (const auto &a : std::as_const(asked)) texts << a.second;
        if (r == 0) {
            order = texts;
            spans.assign(order.size(), {});
        } else if (texts != order) {
            continue;   // a run that asked otherwise (a checkpoint, a retry) is left out
        }
        for (int i = 0; i < asked.size(); ++i)
            spans[i].push_back(((i + 1 < asked.size() ? asked.at(i + 1).first : end) - asked.at(i).first) / 1e6);
        totals.push_back(end / 1e6);
        leads.push_back(asked.isEmpty() ? end / 1e6 : asked.first().first / 1e6);
    }
    std::printf("%s, in order, medians of %d runs, %.3f ms in all (%.3f ms before the first statement):\n", what,
                int(totals.size()), median(totals), median(leads));
    for (int i = 0; i < order.size(); ++i) std::printf("  %7.3f ms  %s\n", median(spans[i]), qPrintable(order.at(i).left(150)));
}

// The counter's navigator on the books as they are: its count and bounds at
// the newest, a step back and on, first and last, a key in the list, and
// the move onto a sale just saved, in alternating rounds.
int navigatorOnly()
{
    DocumentRecords records(DocumentKind::counterSaleBoard());
    const BoundStatement list = records.listStatement(1);
    const QString table = QStringLiteral("data_SalesInfo"), key = QStringLiteral("SalesID");
    NavigationState at;
    NavigateRecord(list, table, key, at, Newest);
    const qint64 newest = at.CurrentKey;
    NavigationState nav = at;
    for (int i = 0; i < at.ListCount / 2; i += std::max<qint64>(1, at.ListCount / 50)) NavigateRecord(list, table, key, nav, Previous);
    const qint64 middle = nav.CurrentKey;
    std::printf("the counter's list: %lld documents of 31 days, newest %lld, a key in it %lld\n", qlonglong(at.ListCount),
                qlonglong(newest), qlonglong(middle));
    struct Move
    {
        const char *name;
        std::function<void()> run;
        std::vector<double> ms;
    };
    NavigationState s = at;
    QList<Move> moves{
        {"newest (count and bounds, the record)", [&] { NavigateRecord(list, table, key, s, Newest); }, {}},
        {"previous from the newest", [&] { s = at; NavigateRecord(list, table, key, s, Previous); }, {}},
        {"next from a key in the list", [&] { NavigateRecord(list, table, key, s, middle); NavigateRecord(list, table, key, s, Next); }, {}},
        {"first", [&] { s = at; NavigateRecord(list, table, key, s, First); }, {}},
        {"last", [&] { s = at; NavigateRecord(list, table, key, s, Last); }, {}},
        {"a key in the list (its place counted)", [&] { NavigateRecord(list, table, key, s, middle); }, {}},
        {"onto a sale just saved (key only)", [&] { NavigateToKey(list, table, key, s, newest); }, {}},
    };
    QElapsedTimer t;
    for (int round = 0; round < 7; ++round)
        for (Move &m : moves)
            for (int i = 0; i < 20; ++i) {
                t.start();
                m.run();
                m.ms.push_back(t.nsecsElapsed() / 1e6);
            }
    for (const Move &m : moves) std::printf("  %-44s %8.3f ms\n", m.name, median(m.ms));
    const Breakdown b = breakdown(20, [] {}, [&] { NavigateRecord(list, table, key, s, Newest); });
    printBreakdown("  newest, statement by statement", b);
    if (qEnvironmentVariableIsSet("RB_BENCH_PLANS")) {
        QList<std::pair<QString, QVariantList>> asked;
        StatementObserver::set([&](const QString &sql, const QVariantList &params) { asked.append({sql, params}); });
        NavigateRecord(list, table, key, s, Newest);
        NavigateRecord(list, table, key, s, middle);
        NavigateRecord(list, table, key, s, Previous);
        StatementObserver::set({});
        const bool pg = db().dialect().isPostgres();
        for (const auto &[sql, params] : asked) {
            std::printf("-- %s\n", qPrintable(sql.left(200)));
            QSqlQuery q = pg ? db().execStreaming(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql, params)
                             : db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
            while (q.next()) std::printf("   %s\n", qPrintable(q.value(pg ? 0 : 3).toString()));
        }
    }
    return 0;
}

// The plan of every statement one save on the board runs, as the books
// plan it at this size: each run again, its writes taken back.
void printSavePlans(const std::function<void()> &before, const std::function<void()> &save)
{
    before();
    QList<std::pair<QString, QVariantList>> asked;
    StatementObserver::set([&](const QString &sql, const QVariantList &params) { asked.append({sql, params}); });
    save();
    StatementObserver::set({});
    const bool pg = db().dialect().isPostgres();
    std::printf("the plans of one save on the board:\n");
    for (const auto &[sql, params] : asked) {
        const QString head = sql.simplified().section(QLatin1Char(' '), 0, 0).toUpper();
        if (head != QLatin1String("SELECT") && head != QLatin1String("INSERT") && head != QLatin1String("UPDATE")
            && head != QLatin1String("DELETE"))
            continue;
        std::printf("-- %s\n", qPrintable(sql.simplified().left(240)));
        try {
            TransactionGuard t(db());
            QSqlQuery q = pg ? db().execStreaming(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql, params)
                             : db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
            while (q.next()) std::printf("   %s\n", qPrintable(q.value(pg ? 0 : 3).toString()));
            t.rollback();
        } catch (const DbError &e) {
            std::printf("   (refused: %s)\n", qPrintable(e.message()));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each figure is printed as it is measured, so a run cut short keeps what it measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsSet("RB_BENCH_GROWTH")) return growth(QCoreApplication::applicationFilePath());
    ScriptedMessages messages;
    const int products = qEnvironmentVariableIntValue("RB_BENCH_PRODUCTS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_PRODUCTS") : 100000;
    const int documents =
        qEnvironmentVariableIntValue("RB_BENCH_DOCUMENTS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_DOCUMENTS") : 200000;
    auto conn = SaleBooks::fresh();
    db().exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, PartyTypeID, AccountNo, ShowIn,"
                             " Discontinue) VALUES (2, '120002', 'CITY HOSPITAL', 1, 120002, 0, 0)"));
    // The cashier (code 0 here) may do everything on the board.
    db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                             " VALUES (1, ?, ?, ?, ?)"),
              {ScrambleText(QStringLiteral("mnuNetCashSale"), 40), ScrambleText(QStringLiteral("Form"), 15),
               ScrambleText(QStringLiteral("mnuNetCashSale"), 40), ScrambleText(QStringLiteral("NQ"), 20)});
    db().exec(QStringLiteral("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)"),
              {ScrambleText(QStringLiteral("Q"), 10)});
    QElapsedTimer fill;
    fill.start();
    fillBooks(products, documents);
    std::printf("books: %d products, %d documents (%s), filled in %.1f s\n", products, documents,
                qPrintable(TestDb::backend()), fill.nsecsElapsed() / 1e9);
    if (qEnvironmentVariableIsSet("RB_BENCH_NAVIGATOR")) return navigatorOnly();

    // 1. Opening the board until it is painted: the first opening sets the
    // catalogue reading on its own connection, the later ones find it read.
    // RB_BENCH_BOARD=2: the patient board; frm_SalesBoard3: the working-day board.
    const QString which = qEnvironmentVariable("RB_BENCH_BOARD");
    const bool patient = which == QLatin1String("2");
    const bool workingDay = which == QLatin1String("frm_SalesBoard3");
    const DocumentKind kind = patient      ? DocumentKind::patientSaleBoard()
                              : workingDay ? DocumentKind::workingDaySaleBoard()
                                           : DocumentKind::counterSaleBoard();
    std::printf("board: %s\n", qPrintable(kind.windowName));
    std::unique_ptr<DocumentEntryScreen> board;
    // The patient board's rate is typed: one more Enter adds the line.
    const auto enterLine = [&] {
        QTest::keyClick(board->lineBox(QStringLiteral("txt_Quantity")), Qt::Key_Return);
        if (patient) QTest::keyClick(board->lineBox(QStringLiteral("txt_rate")), Qt::Key_Return);
    };
    const auto openBoard = [&] {
        if (patient) board = std::make_unique<frm_SalesBoard2>();
        else if (workingDay) board = std::make_unique<frm_SalesBoard3>();
        else board = std::make_unique<frm_SalesBoard>();
        board->setAttribute(Qt::WA_DeleteOnClose, false);
        board->show();
        board->activateWindow();
        while (!board->isLoaded()) QApplication::processEvents();
        board->repaint();
    };
    const double memoryBefore = residentMegabytes();
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    const Figures firstOpen = timed(1, [] {}, openBoard);
    std::printf("%-44s %10.2f\n", "first open of the board, usable (ms)", firstOpen.p50);
    // The catalogue follows on its own connection; the board is usable before it is in.
    if (auto *products = board->findChild<DataBoundList *>(QStringLiteral("dbc_Product")); products && products->sharedRows()) {
        std::printf("catalogue in when the board was usable: %s\n", products->sharedRows()->isRead() ? "yes" : "no");
        while (!products->sharedRows()->isRead()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        std::printf("%-44s %10.2f\n", "  the catalogue in, from the first open (ms)", sinceOpen.nsecsElapsed() / 1e6);
    }
    const double memoryOpen = residentMegabytes();
    std::printf("%-44s %10.1f\n", "memory the open board adds (MB)", memoryOpen - memoryBefore);
    const Figures open = timed(21, [&] { board.reset(); }, openBoard);
    std::printf("%-44s %10.2f %10.2f\n", "open the board, painted (p50, p99 ms)", open.p50, open.p99);
    // Where a reopen's time goes, statement by statement (the time after the
    // last statement is the window's own).
    printBreakdown("a reopen of the board", breakdown(7, [&] { board.reset(); }, openBoard));
    const Figures openBare = timed(
        7, [] {},
        [&] {
            DocumentRecords r(kind);
            (void)r.missingPrerequisite();
            QSqlQuery q = db().exec(QStringLiteral("SELECT ProductID, ProductTitle FROM vw_ProductsInfo WHERE Discontinue = 0"
                                                   " ORDER BY ProductTitle"));
            while (q.next()) {}
            NavigationState nav;
            NavigateRecord(r.listStatement(1), QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, 0);
            (void)r.storedLines(nav.CurrentKey);
        });
    std::printf("%-44s %10.2f %10.2f\n", "  bare: checks, product list, list, lines", openBare.p50, openBare.p99);

    // 2. A typed product code until its line shows.
    if (!QTest::qWaitForWindowActive(board.get())) qFatal("the board never became active");
    board->cmd_New->click();
    int next = 1;
    const Figures line = timed(
        200, [] {},
        [&] {
            board->txt_ProductCode->setFocus();
            QTest::keyClicks(board->txt_ProductCode, code(next++ * 37 % products + 1));
            QTest::keyClick(board->txt_ProductCode, Qt::Key_Return);
            enterLine();
        });
    std::printf("%-44s %10.2f %10.2f\n", "product code typed to its line shown", line.p50, line.p99);
    {
        // What one typed line asks the books: while the code is typed, at its
        // last character, and at the Enters that add the line.
        int typing = 0, whole = 0, adding = 0;
        int *into = &typing;
        StatementObserver::set([&into](const QString &, const QVariantList &) { ++*into; });
        const QString c = code(next++ * 37 % products + 1);
        board->txt_ProductCode->setFocus();
        QTest::keyClicks(board->txt_ProductCode, c.left(c.size() - 1));
        into = &whole;
        QTest::keyClicks(board->txt_ProductCode, c.right(1));
        into = &adding;
        QTest::keyClick(board->txt_ProductCode, Qt::Key_Return);
        enterLine();
        StatementObserver::set({});
        std::printf("statements of a typed line: %d while typed, %d at its last character, %d adding it\n", typing, whole,
                    adding);
    }
    // The 200 timed lines and the one whose statements were counted.
    const int shown = board->lines()->rowCount(), typed = next - 1;
    int bareNext = 1;
    const Figures lineBare = timed(200, [] {}, [&] {
        const int id = GetProductID(code(bareNext++ * 41 % products + 1));
        (void)GetProductCode(id);
        (void)GetStockQty(1, id, AppConfig::values().WorkingDate, true, true);
        DocumentRecords r(kind);
        (void)r.productPrices(id);
    });
    std::printf("%-44s %10.2f %10.2f\n", "  bare: code, prices and stock look-ups", lineBare.p50, lineBare.p99);
    // The cancelled sale of 200 lines goes; the saves start afresh.
    board->cmd_Close->setFocus();
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(board->cmd_Close, Qt::Key_Space);
    if (board->mode() != DocumentMode::Browse) qFatal("the sale was not cancelled");

    // 3. Saving a 20-line sale until the next sale is ready, beside the bare
    // save of what the board writes for it: the header, 20 lines, 20 stock
    // rows, the sale's voucher and its cash voucher of two lines each, and
    // the header's voucher keys, each statement prepared once and run per
    // row, in one transaction. Each sale is of 20 products spread over the
    // catalogue, as the board's are: the same 20 every time would find their
    // rows and index pages at hand, and the bare would do less than the board.
    // The bare save writes a sale typed on the board just before, as the
    // board's own save follows the typing of its sale: a commit after the
    // disk has stood idle through 20 typed lines takes longer (1.2-1.3 ms
    // right after the last, 2.6-4.0 ms after 20 ms of nothing, on this
    // machine's shared disk) than one that follows the last at once, and
    // that is the disk's, not the save's. The typed sale is cancelled before
    // the next is typed.
    board->cmd_New->click();
    QStringList typedCodes;
    const auto typeSale = [&] {
        if (board->lines()->rowCount() > 0) {
            board->cmd_Close->setFocus();
            messages.answer(QMessageBox::Yes);
            QTest::keyClick(board->cmd_Close, Qt::Key_Space);
            if (board->mode() != DocumentMode::Browse) qFatal("the typed sale was not cancelled");
            board->cmd_New->click();
        }
        typedCodes.clear();
        for (int k = 0; k < 20; ++k) {
            typedCodes << code((next++ * 13) % products + 1);
            board->txt_ProductCode->setFocus();
            QTest::keyClicks(board->txt_ProductCode, typedCodes.last());
            QTest::keyClick(board->txt_ProductCode, Qt::Key_Return);
            enterLine();
        }
    };
    const auto saveOnBoard = [&] {
        board->cmd_New->click();
        if (board->lines()->rowCount() != 0 || board->mode() != DocumentMode::New)
            qFatal("save failed: mode %d, %d lines: %s", int(board->mode()), int(board->lines()->rowCount()),
                   qPrintable(messages.texts().join(QLatin1Char('|'))));
    };
    // Numbers below nought: the board's series (the highest number plus one) never meets them.
    int bareNo = -1;
    QList<int> sold(20);
    const auto nextSale = [&] {
        typeSale();
        for (int k = 0; k < 20; ++k) sold[k] = GetProductID(typedCodes.at(k));
    };
    const auto bareSave = [&] {
        const QDate day = AppConfig::values().WorkingDate;
        const int no = bareNo--;
        TransactionGuard tx(db());
        const qint64 id = db().insertReturning(
            QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
                           " TotalAmount, GrossAmount, CashReceived) VALUES ('SALES', ?, ?, 1, 1, 1, 1000, 1000, 1000)"),
            {no, day}, QStringLiteral("SalesID"));
        for (int k = 0; k < 20; ++k)
            db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount)"
                                     " VALUES (?, ?, 1, 50, 50)"),
                      {id, sold[k]});
        for (int k = 0; k < 20; ++k)
            db().exec(QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn,"
                                     " StockOut, UnitCost, InAmount, OutAmount, VoucherID, Type)"
                                     " VALUES (?, 1, 1, ?, 0, 1, 50, 0, 50, ?, 'SALES')"),
                      {day, sold[k], id});
        qint64 vouchers[2];
        for (int v = 0; v < 2; ++v) {
            vouchers[v] = db().insertReturning(
                QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks,"
                               " DailyBalancesID, ReadOnly) VALUES (?, ?, 1, 1, 'bare', 1, 1)"),
                {day, QStringLiteral("%1-%2").arg(v ? QStringLiteral("BC") : QStringLiteral("BS")).arg(no)},
                QStringLiteral("VoucherID"));
            for (const auto &[account, side] : {std::pair{120001, "Dr"}, std::pair{410001, "Cr"}})
                db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks)"
                                         " VALUES (?, ?, 1000, ?, 'bare')"),
                          {vouchers[v], account, QString::fromLatin1(side)});
        }
        db().exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE SalesID = ?"),
                  {vouchers[0], vouchers[1], id});
        tx.commit();
    };
    // Alternating rounds, and within a round one save each in turn, so that
    // the file's growth and the machine's other work fall on both alike.
    const int rounds = qEnvironmentVariableIntValue("RB_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_ROUNDS") : 7;
    std::vector<double> onBoard, bare, ratios;
    QElapsedTimer t;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> b, r;
        for (int i = 0; i < 10; ++i) {
            typeSale();
            t.start();
            saveOnBoard();
            b.push_back(t.nsecsElapsed() / 1e6);
            nextSale();
            t.start();
            bareSave();
            r.push_back(t.nsecsElapsed() / 1e6);
        }
        ratios.push_back(median(b) / median(r));
        std::printf("  round %d: board %.3f ms, bare %.3f ms, %.2fx\n", round + 1, median(b), median(r), ratios.back());
        onBoard.insert(onBoard.end(), b.begin(), b.end());
        bare.insert(bare.end(), r.begin(), r.end());
    }
    const Figures save = figures(onBoard), saveBare = figures(bare);
    std::printf("%-44s %10.2f %10.2f\n", "save a 20-line sale, next sale ready", save.p50, save.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  bare: what the board writes", saveBare.p50, saveBare.p99);
    std::printf("%-44s %10.2f\n", "  the save / its bare save (median of rounds)", median(ratios));
    if (db().dialect().isPostgres()) {
        // What each save writes to the server's journal: with full_page_writes
        // a page first written since the last checkpoint goes in whole, so
        // a sale of products spread over a larger catalogue writes more.
        const auto journalled = [](const std::function<void()> &before, const std::function<void()> &save) {
            std::vector<double> bytes;
            for (int i = 0; i < 10; ++i) {
                before();
                const QVariant from = db().scalar(QStringLiteral("SELECT pg_current_wal_insert_lsn()"));
                save();
                bytes.push_back(db().scalar(QStringLiteral("SELECT pg_wal_lsn_diff(pg_current_wal_insert_lsn(), CAST(? AS pg_lsn))"), {from})
                                    .toDouble());
            }
            return median(bytes);
        };
        std::printf("%-44s %10.0f\n", "  journal written by a save (bytes)", journalled(typeSale, saveOnBoard));
        std::printf("%-44s %10.0f\n", "  journal written by its bare save (bytes)", journalled(nextSale, bareSave));
    }
    printBreakdown("one save on the board", breakdown(10, typeSale, saveOnBoard));
    printBreakdown("its bare save", breakdown(10, nextSale, bareSave));
    if (qEnvironmentVariableIsSet("RB_BENCH_ORDER")) {
        printInOrder("one save on the board", 15, typeSale, saveOnBoard);
        printInOrder("its bare save", 15, nextSale, bareSave);
    }
    if (qEnvironmentVariableIsSet("RB_BENCH_PLANS")) printSavePlans(typeSale, saveOnBoard);

    // Where a save's time goes: the saving road with its vouchers, and one move of the navigator.
    DocumentRecords road(kind);
    const auto roadSave = [&] {
        DocumentDraft e(road.kind());
        e.sessionID = 1;
        e.businessUnitID = 1;
        e.partyID = 1;
        e.date = AppConfig::values().WorkingDate;
        e.number = DocumentRules::DocumentNumber::of(1);
        for (int k = 0; k < 20; ++k) {
            ShownLine l;
            l.line.ProductID = sold[k];
            l.line.Quantity = Money::fromWhole(1);
            l.line.UnitRate = l.line.DiscRate = l.line.Amount = l.line.CostRate = Money::fromWhole(50);
            l.line.RateChoice = QStringLiteral("C");
            e.lines << l;
        }
        e.cash = Money::fromWhole(1000);
        if (!road.InsertDocument(e, 0).ok) qFatal("the saving road refused");
    };
    const Figures saver = timed(60, nextSale, roadSave);
    printBreakdown("the saving road alone, no window", breakdown(10, nextSale, roadSave));
    const BoundStatement list = road.listStatement(1);
    const Figures move = timed(60, [] {}, [&] {
        NavigationState nav;
        NavigateRecord(list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, 0);
    });

    // The same move with the list counted row by row over its window, as it
    // was before the books counted their documents by day.
    BoundStatement rowByRow = list;
    rowByRow.counts.reset();
    const Figures moveRows = timed(60, [] {}, [&] {
        NavigationState nav;
        NavigateRecord(rowByRow, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, 0);
    });

    std::printf("%-44s %10.2f %10.2f\n", "  of it: the saving road with its vouchers", saver.p50, saver.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  of it: the navigator to the newest", move.p50, move.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  the same, the window counted row by row", moveRows.p50, moveRows.p99);
    std::printf("lines shown: %d of %d\n", shown, typed);
    return 0;
}
