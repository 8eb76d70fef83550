// Books of a shop's whole life (bench/TenYearBooks.h: one or ten years of
// vouchers, documents and stock rows through the program's own schema and
// triggers), and what a clerk meets on them, each figure beside its bare
// statement, medians of alternating rounds:
//   - the start of the program to its log-in window: a child process that
//     runs the program's own opening road (main's: the windows registered,
//     the books opened and brought up to date, the splash, the log-in
//     window shown), beside a child that only opens the books bare;
//   - the trial balance's whole process: a child that opens the books as the
//     program does and reads the trial balance of the last year to its
//     figures, beside the same statement read on an open connection;
//   - every report window the menus open, with the criteria a clerk takes
//     (the last year, the cash account, the busiest party and product): Show
//     to its first page painted and to the whole report laid out, beside its
//     statements (the main one and its sub-reports') read to the last row
//     on the books' connection.
// Run: RB_TEST_BACKEND=sqlite QT_QPA_PLATFORM=offscreen build/bench/bench_TenYears
//      tools/with-postgres.sh env RB_TEST_BACKEND=postgres QT_QPA_PLATFORM=offscreen build/bench/bench_TenYears
// RB_BENCH_YEARS (1,10: one year's books, then ten years', each in a process
// of its own), RB_BENCH_VOUCHERS (a year's vouchers, 100,000) and
// RB_BENCH_ROUNDS (5) size it; RB_BENCH_WINDOWS (window names, comma
// separated) times only those windows; RB_BENCH_BOOKS names an SQLite file
// to make the books in, or to take them from when it is already there (for
// each size its own: books.sqlite.1y, books.sqlite.10y); on PostgreSQL it
// names a database of the cluster to keep them in, which lasts as long as
// the cluster does (RB_PG_KEEP of tools/with-postgres.sh):
//   RB_PG_KEEP=books/pg tools/with-postgres.sh env RB_TEST_BACKEND=postgres RB_BENCH_BOOKS=tenyears ...
// RB_BENCH_LIST lists every window's criteria and styles instead,
// RB_BENCH_SQL prints each window's main statement with its values,
// RB_BENCH_START_TRACE where each start to the log-in window spent its time,
// and RB_BENCH_SPLIT each whole report's build (rows read into the report)
// and its page count apart.
// Beside each window's whole report stands the memory it added: the
// process's peak from Show to the pages counted, beside the same process
// just before Show (the peak is set back to the present at each Show).
// Every figure is a median of the rounds, the roads taken in turn within
// each round (the children, the trial balance's statement, every window).

#include "ReportWindowBench.h"
#include "TenYearBooks.h"
#include "TestBooks.h"

#include "app/AppRules.h"
#include "app/AppSchema.h"
#include "app/AppWindows.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/TransactionGuard.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/LedgerStatements.h"
#include "reports/ReportReader.h"
#include "reports/ReportRunner.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/StartApplication.h"
#include "shell/frm_Main.h"
#include "utilities/DatabaseBackup.h"
#include "utilities/DatabaseRestore.h"
#include "utilities/windows/BackupRoutine.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

DbConnection &db() { return *DbConnection::current(); }

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Rows read to the last and dropped; how many.
qint64 drain(DbConnection &on, const BoundStatement &s)
{
    QSqlQuery q = on.execStreaming(s.sql, s.params);
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        for (int i = 0; i < columns; ++i) q.value(i);
        ++rows;
    }
    return rows;
}

// The process's resident memory now and its peak, in MiB (Linux's own count).
double residentMiB(const char *which)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(which) + ':';
    for (const QByteArray &l : status.readAll().split('\n'))
        if (l.startsWith(key)) return l.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The peak set back to the memory resident now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// ---- the children ---------------------------------------------------------

// With RB_BENCH_START_TRACE, what the start waited on: the time in main
// before its first statement, each statement with the time until the next
// (its own and what the program did after it), and the time after the last,
// the longest first, on stderr.
struct StartTrace
{
    QElapsedTimer clock;
    QList<std::pair<qint64, QString>> asked;  // when, what
    StartTrace()
    {
        clock.start();
        if (!qEnvironmentVariableIsSet("RB_BENCH_START_TRACE")) return;
        StatementObserver::set([this](const QString &sql, const QVariantList &) { asked.append({clock.nsecsElapsed(), sql}); });
    }
    // At the log-in window shown.
    void shown()
    {
        if (!qEnvironmentVariableIsSet("RB_BENCH_START_TRACE")) return;
        StatementObserver::set({});
        const qint64 end = clock.nsecsElapsed();
        QList<std::pair<double, QString>> spans;
        spans.append({(asked.isEmpty() ? end : asked.first().first) / 1e6, QStringLiteral("in main before the first statement")});
        for (qsizetype i = 0; i < asked.size(); ++i)
            spans.append({((i + 1 < asked.size() ? asked.at(i + 1).first : end) - asked.at(i).first) / 1e6, asked.at(i).second.left(90)});
        std::sort(spans.begin(), spans.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        std::fprintf(stderr, "    the start, %.1f ms in main, %d statements:\n", end / 1e6, int(asked.size()));
        for (qsizetype i = 0; i < std::min<qsizetype>(8, spans.size()); ++i)
            std::fprintf(stderr, "    %7.1f ms  %s\n", spans.at(i).first, qPrintable(spans.at(i).second));
    }
};

// The program's opening road, as main() runs it, to the log-in window shown.
int startToLogIn()
{
    StartTrace trace;
    QApplication::setApplicationName(QStringLiteral("ravenbook"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ravenbook"));
    QApplication::setQuitOnLastWindowClosed(false);
    AppWindows::registerAll();
    AppRules::wire();
    LoginManager::instance().setPrepareDatabase([](DbConnection &books) {
        SchemaRunner::upgrade(books, AppSchema::parts());
        DatabaseBackup::keepBackupsPrivate();
        DatabaseRestore::clearLeftovers(books);
    });
    int rc = 1;
    // A message in the way of the log-in window (a file others can read, a
    // connection refused) is told, and the child ends without its line.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                std::fprintf(stderr, "in the way of the log-in: %s %s %s\n", w->metaObject()->className(), qPrintable(w->windowTitle()),
                             qPrintable(w->property("text").toString()));
        QCoreApplication::exit(3);
        std::exit(3);
    });
    watch.start(60000);
    {
        frm_Main mainWindow;
        mainWindow.setBackupRoutine(&DatabaseBackup::BackupDatabase);
        if (StartApplication(&mainWindow)) {
            QApplication::processEvents();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("QDialog")) w->grab();
            trace.shown();
            std::printf("shown\n");
            std::fflush(stdout);
            rc = 0;
        }
        LoginManager::instance().reset();
    }
    return rc;
}

// The books opened bare, a connection that checks nothing.
int bareOpening(const ConnectionSettings &settings)
{
    DbConnection books;
    QString error;
    if (!books.open(settings, &error, DbConnection::Opening::Alongside)) return 2;
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}

// The trial balance of the current session from a process's start to its
// figures: the books opened as the program opens them, the settings loaded.
int trialBalanceProcess(const ConnectionSettings &settings)
{
    DbConnection books;
    QString error;
    if (!books.open(settings, &error, DbConnection::Opening::Books)) {
        std::fprintf(stderr, "the books did not open: %s\n", qPrintable(error));
        return 2;
    }
    DbConnection::setCurrent(&books);
    AppConfig::LoadAppConfig();
    const SettingsRecord &s = AppConfig::values();
    const int year = books.scalar(QStringLiteral("SELECT SessionTitle FROM SessionInfo WHERE SessionID = ?"), {s.CurrentSessionID}).toInt();
    ReportCriteria c = TenYearBooks::trialBalanceCriteria(s.CurrentSessionID, year);
    c.firstDailyDate = s.FirstDailyDate;
    c.databaseKind = books.dialect().kind();
    const BoundStatement tb = LedgerStatements::TrialBalanceQuery(c);
    QSqlQuery q = books.execStreaming(tb.sql, tb.params);
    const int columns = q.record().count();
    Money sum;
    int rows = 0;
    while (q.next()) {
        for (int i = 2; i < columns; ++i) sum += Money::fromVariant(q.value(i));
        ++rows;
    }
    std::printf("%d accounts, %s\n", rows, qPrintable(sum.toString(2, true)));
    return 0;
}

// Milliseconds from the start of a child to its first line; a line it did not write fails the bench.
double childToFirstLine(const QStringList &args, const QProcessEnvironment &env, QString *line = nullptr)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    while (!child.canReadLine())
        if (!child.waitForReadyRead(120000)) qFatal("the child %s wrote nothing", qPrintable(args.join(QLatin1Char(' '))));
    const double ms = t.nsecsElapsed() / 1e6;
    const QString first = QString::fromUtf8(child.readLine()).trimmed();
    if (line) *line = first;
    child.waitForFinished(120000);
    return ms;
}

// ---- the report windows ---------------------------------------------------

struct Books
{
    int years = 0;
    int session = 0;
    int year = 0;
    qint64 partyID = 0;
    qint64 productID = 0;
};

// The report windows the program registers, by name: every one the menus open.
QStringList reportWindows()
{
    QStringList names;
    for (const QString &n : WindowRegistry::instance().names())
        if (n.startsWith(QLatin1String("frm_rpt_"), Qt::CaseInsensitive)) names << n;
    names.sort();
    return names;
}

// The criteria a clerk takes on opening a window, beyond the last year's
// dates: the one account, party or product the window is about, a group
// account Show cannot do without, the kind of document most looked at. A
// window not named here is taken as it opens (all parties, all products).
const std::map<QString, QStringList> &clerksChoices()
{
    static const std::map<QString, QStringList> choices{
        {QStringLiteral("frm_rpt_AccountLedgerReport"), {QStringLiteral("dbc_AccountTitle=cash")}},
        {QStringLiteral("frm_rpt_SubSidiarySheetReport"), {QStringLiteral("dbc_AccountTitle=150000")}},
        {QStringLiteral("frm_rpt_AccountComparissionReport"), {QStringLiteral("dbc_ParentAccount=150000")}},
        {QStringLiteral("frm_rpt_AccountLedgerPartyWiseReport"), {QStringLiteral("dbc_Party=busiest")}},
        {QStringLiteral("frm_rpt_ProductLedgerReport"), {QStringLiteral("dbc_Product=busiest")}},
        {QStringLiteral("frm_rpt_SalesSummaryReport"), {QStringLiteral("Cbo_Type=SALES")}},
    };
    return choices;
}

void takeCriteria(ReportCriteriaForm &form, const Books &b)
{
    if (form.dtp_From && form.dtp_From->isEnabled()) {
        form.dtp_From->setValue(QDate(b.year, 1, 1));
        form.dtp_To->setValue(QDate(b.year, 12, 31));
    }
    const auto it = clerksChoices().find(form.declaration().windowName);
    if (it == clerksChoices().end()) return;
    for (const QString &choice : it->second) {
        const QString name = choice.section(QLatin1Char('='), 0, 0);
        const QString value = choice.section(QLatin1Char('='), 1);
        if (auto *list = form.findChild<DataBoundList *>(name)) {
            QVariant key = value;
            if (value == QLatin1String("cash")) key = TenYearBooks::kCash;
            else if (value == QLatin1String("busiest")) key = name == QLatin1String("dbc_Party") ? b.partyID : b.productID;
            else key = value.toLongLong();
            // As the operator picks it: the boxes kept in step follow.
            list->setBoundKey(key);
            if (list->hasChoice()) list->choose(list->chosenRow());
        } else if (auto *combo = form.findChild<QComboBox *>(name)) {
            combo->setCurrentText(value);
        }
    }
}

// A clerk's first page of any report, at one year of books or ten.
constexpr double kFirstPageAim = 250;

struct Figure
{
    std::vector<double> first, whole, bare, added;
    qint64 rows = 0;
    int pages = 0;
    QString style;
    QString note;
};

// One round of one window: Show to the first page and to the whole report
// laid out, then its main statement bare on the same connection.
void timeWindow(const QString &name, const Books &b, Figure &f)
{
    QWidget *w = WindowRegistry::instance().create(name);
    auto *form = qobject_cast<ReportCriteriaForm *>(w);
    if (!form) {
        // A window that shows its one report as it opens (the chart of
        // accounts): Show to its first page painted, and to the whole laid out.
        auto *viewer = w ? w->findChild<ReportView *>(QStringLiteral("CRViewer")) : nullptr;
        if (!viewer || name != QLatin1String("frm_rpt_COA")) {
            f.note = QStringLiteral("not a report window");
            delete w;
            return;
        }
        resetPeak();
        const double before = residentMiB("VmRSS");
        QElapsedTimer t;
        t.start();
        w->show();
        QApplication::processEvents();
        viewer->pageWidget()->grab();
        f.first.push_back(t.nsecsElapsed() / 1e6);
        f.pages = viewer->reportLayout() ? viewer->reportLayout()->pageCount() : 0;
        f.whole.push_back(t.nsecsElapsed() / 1e6);
        f.added.push_back(residentMiB("VmHWM") - before);
        delete w;
        QElapsedTimer bare;
        bare.start();
        f.rows = drain(db(), {QStringLiteral("SELECT AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel,"
                                             " Remarks, Discontinue, ReadOnly FROM Accounts ORDER BY AccountNo"),
                              {}});
        f.bare.push_back(bare.nsecsElapsed() / 1e6);
        return;
    }
    form->resize(1200, 760);
    form->show();
    QApplication::processEvents();
    takeCriteria(*form, b);
    const ReportCriteria c = form->criteria();
    const ReportWindowDeclaration &d = form->declaration();
    if (!d.required.isEmpty() && !c.has(d.required)) {
        f.note = QStringLiteral("no %1 to choose").arg(d.required);
        delete form;
        return;
    }
    if (d.refusal && !d.refusal(c).isEmpty()) {
        f.note = QStringLiteral("refused: %1").arg(d.refusal(c));
        delete form;
        return;
    }
    // The style outlives the window: its statements are read after it closed.
    const ReportStyle *chosen = ReportRunner::styleFor(d, c);
    if (qEnvironmentVariableIsSet("RB_BENCH_SQL") && chosen) {
        // The statement with its values, to be read beside the database's plan of it.
        const BoundStatement s = chosen->statement(c);
        QStringList values;
        for (const QVariant &v : s.params) values << v.toString();
        std::printf("%s\n  %s\n  values: %s\n", qPrintable(name), qPrintable(s.sql), qPrintable(values.join(QStringLiteral(", "))));
    }
    const std::optional<ReportStyle> style = chosen ? std::optional<ReportStyle>(*chosen) : std::nullopt;
    if (!style) {
        f.note = QStringLiteral("no style");
        delete form;
        return;
    }
    f.style = style->text;
    resetPeak();
    const double before = residentMiB("VmRSS");
    double built = 0;
    const double first = showFirstPage(*form, &built);
    QElapsedTimer t;
    t.start();
    ReportLayout *layout = form->CRViewer->reportLayout();
    f.pages = layout ? layout->pageCount() : 0;
    f.first.push_back(first);
    f.whole.push_back(built + t.nsecsElapsed() / 1e6);
    f.added.push_back(residentMiB("VmHWM") - before);
    if (qEnvironmentVariableIsSet("RB_BENCH_SPLIT")) std::fprintf(stderr, "    built %.1f ms, pages counted in %.1f ms\n", built, t.nsecsElapsed() / 1e6);
    delete form;

    // The bare statements: the main rows and each sub-report's, read to the
    // last row on the books' connection (a style that works its rows out
    // first does so in a transaction that is rolled back).
    DbConnection &books = DbConnection::require();
    QElapsedTimer bare;
    bare.start();
    const auto readAll = [&] {
        f.rows = drain(books, style->statement(c));
        for (const ReportSubreport &sub : style->subreports)
            if (sub.statement) drain(books, sub.statement(c));
    };
    if (style->prepare) {
        TransactionGuard tx(books);
        style->prepare(books, c);
        readAll();
    } else {
        readAll();
    }
    f.bare.push_back(bare.nsecsElapsed() / 1e6);
}

void line(const QString &name, double ms, double bare, const QString &bareName, const QString &note)
{
    std::printf("  %-46s %10.1f ms   %-34s %10.1f ms  (%6.2f x)  %s\n", qPrintable(name), ms, qPrintable(bareName), bare,
                bare > 0 ? ms / bare : 0.0, qPrintable(note));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
        return a;
    }();
    if (args.value(0) == QLatin1String("--start")) {
        QApplication app(argc, argv);
        return startToLogIn();
    }
    if (args.value(0) == QLatin1String("--bare-start")) {
        QApplication app(argc, argv);
        return bareOpening(TestDb::settingsFromArgs(args.mid(1)));
    }
    if (args.value(0) == QLatin1String("--trial-balance")) {
        QCoreApplication app(argc, argv);
        return trialBalanceProcess(TestDb::settingsFromArgs(args.mid(1)));
    }

    QApplication app(argc, argv);
    // Books of one year and of ten: each size in a process of its own, in turn.
    const QStringList sizes = qEnvironmentVariable("RB_BENCH_YEARS", QStringLiteral("1,10")).split(u',', Qt::SkipEmptyParts);
    if (sizes.size() > 1) {
        for (const QString &size : sizes) {
            std::printf("== %s years ==\n", qPrintable(size.trimmed()));
            std::fflush(stdout);
            QProcessEnvironment sized = QProcessEnvironment::systemEnvironment();
            sized.insert(QStringLiteral("RB_BENCH_YEARS"), size.trimmed());
            // Kept books are kept for each size apart.
            if (sized.contains(QStringLiteral("RB_BENCH_BOOKS")))
                sized.insert(QStringLiteral("RB_BENCH_BOOKS"), sized.value(QStringLiteral("RB_BENCH_BOOKS")) + u'.' + size.trimmed() + u'y');
            QProcess child;
            child.setProcessEnvironment(sized);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), args);
            if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                std::printf("the run of %s years failed\n", qPrintable(size.trimmed()));
                return 1;
            }
        }
        return 0;
    }
    const auto env = [](const char *name, int fallback) {
        const int v = qEnvironmentVariableIntValue(name);
        return v > 0 ? v : fallback;
    };
    const int years = env("RB_BENCH_YEARS", 10);
    const int vouchers = env("RB_BENCH_VOUCHERS", 100000);
    const int roundsWanted = env("RB_BENCH_ROUNDS", 5);
    ReportFactory::setSearchPaths({QStringLiteral(RB_FOLIOSET_DIR)});
    AppWindows::registerAll();

    // The books: made once, or taken from the file (on PostgreSQL the
    // database of a kept cluster) a run before made.
    std::unique_ptr<DbConnection> books;
    const QString keep = qEnvironmentVariable("RB_BENCH_BOOKS");
    QElapsedTimer made;
    made.start();
    bool fresh = true;
    if (!keep.isEmpty()) {
        books = std::make_unique<DbConnection>();
        QString error;
        if (!books->open(TestDb::keptSettings(keep), &error)) qFatal("the books %s did not open: %s", qPrintable(keep), qPrintable(error));
        TestBooks::upgrade(*books);
        DbConnection::setCurrent(books.get());
        fresh = books->scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toLongLong() == 0;
        // The ledger and the documents are a transaction each: books with the
        // one and not the other were cut off while they were made.
        if (!fresh && books->scalar(QStringLiteral("SELECT COUNT(*) FROM data_StockInfo")).toLongLong() == 0)
            qFatal("the books %s were left half made: remove them and run again", qPrintable(keep));
    } else {
        books = TestBooks::fresh();
    }
    // A year's lines are one statement: no save of a workstation waits on it.
    books->setCommandTimeout(0);
    if (fresh) {
        TenYearBooks::makeLedger(years, vouchers);
        TenYearBooks::makeDocuments(years, vouchers);
        TenYearBooks::settle();
    }
    // The shop's administrator: the log-in window, not the first start's questions.
    if (!LoginStore::hasUsers(*books)) LoginStore::createAdministrator(*books, QStringLiteral("Bench#1"));
    const auto count = [](const char *table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong();
    };
    Books b;
    b.session = db().scalar(QStringLiteral("SELECT MAX(SessionID) FROM SessionInfo")).toInt();
    b.years = b.session;
    b.year = db().scalar(QStringLiteral("SELECT SessionTitle FROM SessionInfo WHERE SessionID = ?"), {b.session}).toInt();
    b.partyID = db().scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?"), {TenYearBooks::busiestPartyAccount()}).toLongLong();
    b.productID = db().scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = ?"), {TenYearBooks::busiestProductCode()}).toLongLong();
    std::printf("%s: %d years, %lld vouchers, %lld voucher lines, %lld documents, %lld document lines, %lld stock rows, %lld products,"
                " %lld parties; %s in %.1f s\n",
                qPrintable(TestDb::backend()), b.years, count("Voucher"), count("VoucherDetails"), count("data_SalesInfo"),
                count("data_SalesDetail"), count("data_StockInfo"), count("gen_ProductsInfo"), count("gen_PartiesInfo"),
                fresh ? "made" : "taken from the file", made.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    AppConfig::LoadAppConfig();
    AppConfig::mutableValues().Cash = TenYearBooks::kCash;
    openReportReaderAsAtLogIn();

    // The children's books: the program finds them in its connection file.
    const ConnectionSettings settings = books->settings();
    QTemporaryDir config;
    QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
    childEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    childEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!settings.save(QDir(config.path()).filePath(QStringLiteral("ravenbook/connection.ini")))) qFatal("the connection file was not written");

    QStringList windows = reportWindows();
    if (qEnvironmentVariableIsSet("RB_BENCH_LIST")) {
        for (const QString &w : windows) {
            auto *form = qobject_cast<ReportCriteriaForm *>(WindowRegistry::instance().create(w));
            if (!form) continue;
            const ReportWindowDeclaration &d = form->declaration();
            QStringList cs, ss;
            for (const ReportCriterion &c : d.criteria) cs << QStringLiteral("%1:%2%3").arg(int(c.kind)).arg(c.name, c.items.isEmpty() ? QString() : QStringLiteral("[") + c.items.join(QLatin1Char('|')) + QStringLiteral("]"));
            for (const ReportStyle &st : d.styles) ss << st.text;
            std::printf("%s required=%s default=%s\n   criteria %s\n   styles %s\n", qPrintable(w), qPrintable(d.required),
                        qPrintable(d.defaultStyle ? d.defaultStyle() : QString()), qPrintable(cs.join(QLatin1Char(' '))), qPrintable(ss.join(QLatin1Char(','))));
            delete form;
        }
        return 0;
    }
    const QString only = qEnvironmentVariable("RB_BENCH_WINDOWS");
    if (!only.isEmpty()) windows = only.split(QLatin1Char(','));
    std::map<QString, Figure> figures;
    std::vector<double> start, bareStart, tb, tbBare;
    QString tbFigures;
    const ReportCriteria tbCriteria = [&] {
        ReportCriteria c = TenYearBooks::trialBalanceCriteria(b.session, b.year);
        c.firstDailyDate = AppConfig::values().FirstDailyDate;
        c.databaseKind = db().dialect().kind();
        return c;
    }();
    for (int r = 0; r < roundsWanted; ++r) {
        start.push_back(childToFirstLine({QStringLiteral("--start")}, childEnv));
        bareStart.push_back(childToFirstLine(QStringList{QStringLiteral("--bare-start")} + TestDb::childArgs(settings), childEnv));
        tb.push_back(childToFirstLine(QStringList{QStringLiteral("--trial-balance")} + TestDb::childArgs(settings), childEnv, &tbFigures));
        // Each round's start, to be read beside the server's log of that moment.
        std::fprintf(stderr, "  %s start to the log-in window %.1f ms, bare %.1f ms\n",
                     qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)), start.back(), bareStart.back());
        QElapsedTimer t;
        t.start();
        drain(db(), LedgerStatements::TrialBalanceQuery(tbCriteria));
        tbBare.push_back(t.nsecsElapsed() / 1e6);
        for (const QString &w : windows) {
            Figure &f = figures[w];
            if (!f.note.isEmpty()) continue;
            timeWindow(w, b, f);
            if (!f.first.empty())
                std::fprintf(stderr, "  %s: first page %.1f ms, whole %.1f ms, bare %.1f ms, peak +%.1f MiB\n", qPrintable(w), f.first.back(),
                             f.whole.back(), f.bare.back(), f.added.empty() ? 0.0 : f.added.back());
        }
        std::fprintf(stderr, "round %d done\n", r + 1);
    }
    std::printf("medians of %d alternating rounds\n", roundsWanted);
    line(QStringLiteral("start to the log-in window"), median(start), median(bareStart), QStringLiteral("a child opening the books bare"),
         QString());
    line(QStringLiteral("trial balance, the whole process"), median(tb), median(tbBare), QStringLiteral("its statement, open connection"),
         tbFigures);
    for (const QString &w : windows) {
        const Figure &f = figures[w];
        if (!f.note.isEmpty()) {
            std::printf("  %-46s %s\n", qPrintable(w), qPrintable(f.note));
            continue;
        }
        const double bare = median(f.bare);
        const QString what = QStringLiteral("%1 rows, %2 pages%3").arg(f.rows).arg(f.pages).arg(f.style.isEmpty() ? QString() : QStringLiteral(", ") + f.style);
        line(w + QStringLiteral(" first page"), median(f.first), bare, QStringLiteral("its statement to the last row"),
             what + (median(f.first) > kFirstPageAim ? QStringLiteral(", over %1 ms").arg(kFirstPageAim) : QString()));
        // A report's rows may add at most 100 MiB to the program's memory.
        const double added = median(f.added);
        line(QStringLiteral("  whole report"), median(f.whole), bare, QStringLiteral("its statement to the last row"),
             QStringLiteral("peak +%1 MiB (aim <= 100)%2%3")
                 .arg(added, 0, 'f', 1)
                 .arg(added > 100 ? QStringLiteral(", over its aim") : QString())
                 .arg(median(f.whole) > bare * 1.5 ? QStringLiteral(", over +50 %") : QString()));
    }
    return 0;
}
