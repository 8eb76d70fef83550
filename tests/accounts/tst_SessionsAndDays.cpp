// Starting and closing accounting sessions, registering, closing and
// reverting working days, and the opening balances, on the books as the
// program makes them.

#include "TestBooks.h"
#include "accounts/AccountRules.h"
#include "accounts/OpeningBalances.h"
#include "accounts/SessionProcedures.h"
#include "accounts/SessionStart.h"
#include "accounts/WorkingDays.h"
#include "core/SystemDates.h"
#include "ledger/VoucherLines.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "utilities/BooksChecker.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

// Exercises the accounting procedures against books made anew for each test: opening and closing
// sessions, closing and reverting days, entering opening balances and renumbering accounts.
// Helpers write settings, accounts, vouchers and counter sales straight into the database; a test
// then calls one procedure and compares its refusal value, the rows left behind and the values
// held by AppConfig. The pinned clock and AppConfig are shared state, so a test that moves the day
// or edits gen_AppConfig by hand has to load AppConfig again before the next call. Signs matter
// throughout: a debit is negative in a voucher line passed to the helper, but positive in a stored
// opening balance.
Q_DECLARE_METATYPE(SessionStart::Refusal)
Q_DECLARE_METATYPE(std::optional<SessionStart::Refusal>)

namespace {

using Refusal = SessionStart::Refusal;

// Dereferences the current connection without a check, so the helpers below can be used only while
// init's books are open.
DbConnection &db() { return *DbConnection::current(); }

// Reads one integer, which need not be a count: some tests fetch a flag or an account number with
// it. A NULL value turns into 0 through toInt, so a comparison with 0 cannot tell NULL from a
// stored zero.
int count(const QString &sql, const QVariantList &params = {})
{
    return db().scalar(sql, params).toInt();
}

// Like count, but goes through Money, so that sums are compared as decimal amounts and not as
// floating-point numbers.
Money money(const QString &sql, const QVariantList &params = {})
{
    return Money::fromVariant(db().scalar(sql, params));
}

// Creates an account through the program's own rules, so the parent has to exist first: the tests
// create a General account before the Detail accounts under it. QCOMPARE returns from this helper
// alone when it fails; the failure is recorded, but the calling test runs on.
void account(qint64 no, const char *title, const char *type, const char *nature, qint64 parent)
{
    QCOMPARE(AccountRules::createAccount({no, QString::fromLatin1(title), QString::fromLatin1(type),
                                          QString::fromLatin1(nature), parent, QString()}),
             AccountRules::SaveResult::Saved);
}

// Replaces the settings with a single row. The columns not named here, SalesAccount among them,
// keep the table's defaults, so tests that need a sales account set it with an UPDATE afterwards
// and load AppConfig again. An equityAccount of 0 stands for no equity account chosen.
void settingsRow(qint64 equityAccount, bool deferCashSales = false)
{
    // Deleting first keeps the table at one row however often a test calls this, as
    // closingNeedsAnEquityAccount does in a loop.
    db().exec(QStringLiteral("DELETE FROM gen_AppConfig"));
    db().exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, EquityAccount, CashPartyID, PostNetCashSaleVoucherOnDateClosing)"
                             " VALUES (110001, ?, 1, ?)"),
              {equityAccount, deferCashSales ? 1 : 0});
    // The procedures work from the loaded values, so without this the new row would go unnoticed.
    AppConfig::LoadAppConfig();
}

// Writes a voucher with its lines and returns its VoucherID. Nothing checks that the lines
// balance, which lets the revert test use vouchers of a single line. A negative amount is a debit:
// {110001, -200.25} raises the cash balance by 200.25. BusinessUnitID and DailyBalancesID are
// fixed at 1.
qint64 voucher(const QDate &day, int session, const QList<std::pair<qint64, Money>> &lines,
               const QString &remarks = QStringLiteral("typed"), int readOnly = 0)
{
    // Every voucher a number of its own, as the books give them.
    static int journals = 0;
    // The counter is static, so numbers run on from one test to the next although each test has
    // new books; no test may rely on a particular JV number.
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                       " VALUES (?, ?, ?, 1, ?, 1, ?)"),
        {day, QStringLiteral("JV-%1").arg(++journals), session, remarks, readOnly}, QStringLiteral("VoucherID"));
    // The voucher's remarks are repeated on each of its lines.
    for (const auto &[no, amount] : lines) AddVoucherDetail(id, no, amount, remarks);
    return id;
}

// A walk-in sale of 100 with no voucher yet, held back for the closing; of
// another party (2), a bill the closing does not post.
qint64 cashSale(const QDate &day, int readOnly = 0, int party = 1)
{
    // Static like the voucher counter: SalesVNo keeps rising through the whole run. The sale goes
    // to the session AppConfig holds at that moment, so the session has to be started before this
    // is called. AccountVoucherID and CashVoucherID are left out of the INSERT, which is what
    // marks the sale as not yet posted.
    static int sales = 0;
    return db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, StoreID, PartyID,"
                       " TotalAmount, GrossAmount, CashReceived, ReadOnly) VALUES ('SALES', ?, ?, ?, 1, 1, ?, 100, 100, 100, ?)"),
        {++sales, day, AppConfig::values().CurrentSessionID, party, readOnly}, QStringLiteral("SalesID"));
}

// Builds what the session window would hand over. Without a start date the first working day is
// the session's first date: entry("2027", 1-Jan, 31-Dec) starts working on 1-Jan.
SessionStart::Entry entry(const char *title, const QDate &from, const QDate &to, const QDate &start = {})
{
    return {QString::fromLatin1(title), from, to, start.isValid() ? start : from};
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, and init and cleanup run around every row, so no row
// sees the books of another.
class tst_SessionsAndDays : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closingWindowChecks_data();
    void closingWindowChecks();
    void firstSessionSeedsTheBooks();
    void yearOfVouchersClosesToTheCent();
    void closingNeedsAnEquityAccount();
    void closingRefusedWhenClosedElsewhere();
    void closingPostsTheHeldBackSales_data();
    void closingPostsTheHeldBackSales();
    void recalculatedOpenings();

    void dayClosing();
    void dayClosingPostsOnceAndOnlyWhenItCommits();
    void revertUndoesTheClosing();
    void theNextRevertUndoesACatchUpOverSkippedDays();
    void onlyTheLastClosingIsReverted();
    void deferredCashSalesReachTheBooks_data();
    void deferredCashSalesReachTheBooks();
    void rangeClosing_data();
    void rangeClosing();

    void openingBalances_data();
    void openingBalances();
    void openingBalancesMustBalance();

    void changingANumberMovesTheAccountsRows();
    void changingANumberCarriesEveryReference_data();
    void changingANumberCarriesEveryReference();

private:
    // Not a slot, so Qt Test does not take it for a test.
    void firstSession();
    std::unique_ptr<DbConnection> m_db;
};

// The order matters: the books come first because loading AppConfig reads from them, and the clock
// is pinned before the load because the working date is taken from it.
void tst_SessionsAndDays::init()
{
    // The assignment makes the new books before it destroys the connection kept from the previous
    // test.
    m_db = TestBooks::fresh();
    SystemDates::pinToday(QDate(2026, 12, 15));
    // Drops the values of the previous test, so that the load below starts from nothing and not
    // from another test's session.
    AppConfig::resetToUnloaded();
    AppConfig::LoadAppConfig();
    WorkingDays::setDayPosting({});
}

// Runs even when a test stopped at a failed check. The posting hook may hold references to that
// test's local variables, so it must not outlive the test; the clock is handed an invalid date in
// place of the pinned one.
void tst_SessionsAndDays::cleanup()
{
    WorkingDays::setDayPosting({});
    SystemDates::pinToday(QDate());
}

// Starts the session most tests build on: all of 2026, with 15-Dec, the pinned today, as its first
// working day. That day becomes row 1 of DailyBalances and the current day. A failure here ends
// this helper but not the test that called it.
void tst_SessionsAndDays::firstSession()
{
    QVERIFY(SessionStart::startFirstSession(entry("2026", QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 15))).ok());
}

// The rows are judged against the session made by firstSession, titled 2026 and starting on
// 1-Jan-2026. Each row breaks one rule or sits just inside a limit.
void tst_SessionsAndDays::closingWindowChecks_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("refusal");   // -1: accepted
    // A full year after the existing session, so the rows that use both dates cannot clash with
    // it.
    const QDate f(2027, 1, 1), t(2027, 12, 31);
    QTest::newRow("blank title") << "   " << f << t << f << int(Refusal::TitleBlank);
    QTest::newRow("title taken, blanks and case aside") << "  2026 " << f << t << f << int(Refusal::TitleTaken);
    // The working day also lies before the start date here, so the row fixes that reversed dates
    // are reported ahead of StartBeforeFrom.
    QTest::newRow("session ends before it starts") << "2027" << t << f << f << int(Refusal::DatesReversed);
    QTest::newRow("working day before the session") << "2027" << f << t << f.addDays(-1) << int(Refusal::StartBeforeFrom);
    QTest::newRow("working day after the session") << "2027" << f << t << t.addDays(1) << int(Refusal::StartAfterTo);
    // Both ends of the session are allowed as the first working day; the two rows before this one
    // go one day past them.
    QTest::newRow("working day on the first date") << "2027" << f << t << f << -1;
    QTest::newRow("working day on the last date") << "2027" << f << t << t << -1;
    // The new session would end on 1-Jan-2026, the very day the existing one starts. Ending a day
    // earlier, as in the next row, gives a different refusal.
    QTest::newRow("a session starts on the last date") << "2027" << QDate(2025, 1, 1) << QDate(2026, 1, 1)
                                                       << QDate(2025, 6, 1) << int(Refusal::SameDateSession);
    QTest::newRow("a session starts after the last date") << "2027" << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                                                          << QDate(2025, 6, 1) << int(Refusal::BackDateSession);
    // Only the new session's last date is held against the start of the existing one. 1-Jan-2026
    // falls before 31-Dec-2027, so the entry passes although the two periods overlap.
    QTest::newRow("a session starts inside the new one") << "2027" << QDate(2025, 6, 1) << t << f << -1;
}

// Asks for the verdict alone; no session is closed.
void tst_SessionsAndDays::closingWindowChecks()
{
    QFETCH(QString, title);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QDate, start);
    QFETCH(int, refusal);
    firstSession();
    const auto refused = SessionStart::validateClosingEntry({title, from, to, start});
    // Turning the optional into an int lets one column hold both outcomes, with -1 for an accepted
    // entry.
    QCOMPARE(refused ? int(*refused) : -1, refusal);
}

// Starts a session whose first day is tomorrow, then looks at what was seeded: one current day, a
// balance row for each account and a stock row for the one product entered beforehand.
void tst_SessionsAndDays::firstSessionSeedsTheBooks()
{
    db().exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES ('100000000001', 'SOAP')"));
    // Today has no row: row 1 is some other day and must not be touched.
    QVERIFY(!SessionStart::currentSessionExists());
    // The blanks and the line break around the title must be gone in the stored row, which the
    // next query looks up by the bare title.
    const auto out = SessionStart::startFirstSession(
        entry("  2026 - 2027\r\n", QDate(2026, 12, 16), QDate(2027, 12, 15), QDate(2026, 12, 16)));
    QVERIFY(out.ok());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE CurrentSession = 1 AND SessionTitle = '2026 - 2027'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1 AND SessionId = ? AND DailyDate = ?"),
                   {out.newSessionID, QDate(2026, 12, 16)}), 1);
    // Compared with the number of accounts rather than a fixed figure, so the check holds when new
    // books come with more accounts.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {out.newSessionID}),
             count(QStringLiteral("SELECT COUNT(*) FROM Accounts")));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ?"), {out.newSessionID}), 1);
    // The program's values follow the commit.
    QCOMPARE(AppConfig::values().CurrentSessionID, out.newSessionID);
    // No LoadAppConfig is called in between: startFirstSession itself has to bring the loaded
    // values up to date.
    QCOMPARE(AppConfig::values().CurrentSessionTitle, QStringLiteral("2026 - 2027"));
    // A second first session (another workstation was quicker) is refused.
    QCOMPARE(SessionStart::startFirstSession(entry("OTHER", QDate(2026, 1, 1), QDate(2026, 12, 31))).refusal,
             std::optional(Refusal::SessionStartedMeanwhile));
    // The refused attempt has left no row behind.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
}

// A year of random vouchers and stock movements over every class of account.
// The closing must carry every balance-sheet account's and every product's
// ending balance, open the revenues and expenses at zero, put the year's
// result on the equity account, and leave a new session whose openings net
// to zero -- to the cent, on both databases.
void tst_SessionsAndDays::yearOfVouchersClosesToTheCent()
{
    // General accounts come before the Detail accounts below them. The parents 110000, 210000,
    // 300000, 400000 and 500000, as well as 110001 and 120001, are there already in new books.
    account(110002, "BANK", "ASSESTS", "Detail", 110000);
    account(210001, "SUPPLIER", "LIABILITIES", "Detail", 210000);
    account(310000, "CAPITAL ACCOUNTS", "EQUITY", "General", 300000);
    account(310001, "CAPITAL", "EQUITY", "Detail", 310000);
    account(410000, "SALES", "REVENUES", "General", 400000);
    account(410001, "COUNTER SALES", "REVENUES", "Detail", 410000);
    account(410002, "OTHER INCOME", "REVENUES", "Detail", 410000);
    account(510000, "RUNNING EXPENSES", "EXPENSES", "General", 500000);
    account(510001, "RENT", "EXPENSES", "Detail", 510000);
    account(510002, "WAGES", "EXPENSES", "Detail", 510000);
    // The equity account has to be set before the closing, which posts the year's result to it.
    settingsRow(310001);
    QVERIFY(SessionStart::startFirstSession(entry("2026", QDate(2026, 1, 1), QDate(2026, 12, 31))).ok());
    const int closing = AppConfig::values().CurrentSessionID;
    // The stock lines below name products 1, 2 and 3, so the test counts on new books numbering
    // these three from 1 in this order.
    for (const char *title : {"SOAP", "RICE", "SALT"})
        db().exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductTitle) VALUES (?)"), {QString::fromLatin1(title)});
    sp_InsertIntoStockBalances(closing);   // as the product editor gives new products their rows

    // The nine accounts that take vouchers: five of the balance sheet, two revenues and two
    // expenses. A pair drawn from them may touch any class of account.
    const QList<qint64> all{110001, 110002, 120001, 210001, 310001, 410001, 410002, 510001, 510002};
    // The test's own ledger, kept beside the books with debits positive. It is worked out without
    // reading the database, so an error in the closing cannot slip into both sides of the
    // comparison.
    QHash<qint64, Money> expected;
    {
        // One transaction holds the openings, the 730 vouchers and the stock lines.
        // OpeningBalances::update is called inside it and therefore has to cope with a transaction
        // the caller has already opened.
        TransactionGuard tx(db());
        // The debit and the credit are both entered as positive figures; the credit turns negative
        // when stored, as the expected value for 310001 shows.
        const QList<OpeningBalances::Row> openings{{110001, {}, Money::parse("1000.50"), {}},
                                                   {310001, {}, {}, Money::parse("1000.50")}};
        QCOMPARE(OpeningBalances::update(closing, openings), std::nullopt);
        expected[110001] = Money::parse("1000.50");
        expected[310001] = Money::parse("-1000.50");

        // A fixed seed gives the same vouchers on each run, so a difference of one cent can be
        // reproduced.
        QRandomGenerator rng(20261215);
        // Two vouchers a day over the 365 days of 2026; the loop ends when the date turns to 2027.
        for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
            for (int n = 0; n < 2; ++n) {
                // The two draws are independent and may hit the same account. The voucher then
                // debits and credits it alike, and the two changes to expected cancel out in the
                // same way.
                const qint64 dr = all.at(rng.bounded(int(all.size())));
                const qint64 cr = all.at(rng.bounded(int(all.size())));
                // bounded leaves out its upper limit, so the amounts run from 0.01 to 49999.99.
                // Money counts ten-thousandths here: 1 paisa times 100 is 100 units, or 0.01.
                const Money amount = Money::fromUnits(qint64(rng.bounded(1, 5000000)) * 100);   // paisa
                voucher(day, closing, {{dr, -amount}, {cr, amount}});
                // The signs are the reverse of the voucher line's: a debit of 40 is passed as -40
                // and adds 40 to the balance.
                expected[dr] += amount;
                expected[cr] -= amount;
            }
        }
        // Stock: product 1 in 10 at 7.25, out 3; product 2 out 4 without stock; product 3 untouched.
        for (const auto &[product, in, out, inAmount, outAmount] :
             QList<std::tuple<int, const char *, const char *, const char *, const char *>>{
                 {1, "10", "0", "72.50", "0"}, {1, "0", "3", "0", "21.75"}, {2, "0", "4", "0", "40.10"}})
            db().exec(QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut,"
                                     " UnitCost, InAmount, OutAmount, VoucherID, Type) VALUES (?, ?, 1, ?, ?, ?, 0, ?, ?, 1, 'SALES')"),
                      {QDate(2026, 6, 1), closing, product, QString::fromLatin1(in), QString::fromLatin1(out),
                       QString::fromLatin1(inAmount), QString::fromLatin1(outAmount)});
        // Committed before the closing starts, so that the closing reads finished books.
        tx.commit();
    }

    // The progress reports must never go back and must end at 6 of 6. The QCOMPARE inside the
    // callback leaves only the callback when it fails, yet it still fails the test.
    QList<int> steps;
    const auto out = SessionStart::closeCurrentSession(entry("2027", QDate(2027, 1, 1), QDate(2027, 12, 31)),
                                                       [&](int done, int total) { steps << done; QCOMPARE(total, 6); });
    QVERIFY(out.ok());
    QCOMPARE(steps.last(), 6);
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    const int opened = out.newSessionID;
    QCOMPARE(AppConfig::values().CurrentSessionID, opened);
    // The old session keeps its row but gives up the current flag.
    QCOMPARE(count(QStringLiteral("SELECT CurrentSession FROM SessionInfo WHERE SessionID = ?"), {closing}), 0);

    // The year's result with debits positive. Revenues of -500 and expenses of 300 give -200, a
    // profit, which makes the equity account's credit balance larger by 200.
    Money result;
    for (qint64 no : {410001, 410002, 510001, 510002}) result += expected.value(no);
    for (qint64 no : all) {
        const QString type = db().scalar(QStringLiteral("SELECT AccountType FROM Accounts WHERE AccountNo = ?"), {no}).toString();
        // The type is read from the books and not from a list here, so it is the class the closing
        // itself sees.
        const bool income = type == QLatin1String("REVENUES") || type == QLatin1String("EXPENSES");
        // Revenues and expenses start the new session at zero; the other accounts carry their
        // ending balance over.
        Money want = income ? Money() : expected.value(no);
        // The equity account takes two parts: its own ending balance, vouchers of the year
        // included, and the result of the four income accounts.
        if (no == 310001) want += result;
        // Compared as text with two decimals, which is the precision promised, and a mismatch
        // prints as readable amounts.
        QCOMPARE(money(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"), {opened, no})
                     .toString(2),
                 want.toString(2));
        // What was cleared from an income account is kept in SessionBalancesInc under the closed
        // session, not the new one. An account that happens to end at zero is left out, as the
        // test does not ask for a row there.
        if (income && !expected.value(no).isZero())
            QCOMPARE(money(QStringLiteral("SELECT Amount FROM SessionBalancesInc WHERE SessionID = ? AND AccountNo = ?"), {closing, no})
                         .toString(2),
                     expected.value(no).toString(2));
    }
    // Each voucher adds as much as it takes away and the two openings of 1000.50 cancel, so any
    // remainder would come from the closing itself.
    QCOMPARE(money(QStringLiteral("SELECT SUM(OpeningBal) FROM SessionBalances WHERE SessionID = ?"), {opened}).toString(2),
             QStringLiteral("0.00"));
    // Both sides of the equity row follow its new balance.
    const Money equity = money(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = 310001"), {opened});
    // One of the two columns holds the signed balance and the other is zero, so their sum equals
    // OpeningBal whichever side it falls on. This catches a result added to OpeningBal alone.
    QCOMPARE(money(QStringLiteral("SELECT DrAmount + CrAmount FROM SessionBalances WHERE SessionID = ? AND AccountNo = 310001"), {opened}),
             equity);

    // 10 in and 3 out leave 7.
    QCOMPARE(money(QStringLiteral("SELECT OpeningBal FROM StockBalances WHERE SessionID = ? AND ProductID = 1"), {opened}).toString(2),
             QStringLiteral("7.00"));
    // 72.50 in less 21.75 out leaves 50.75, which is the remaining 7 at 7.25.
    QCOMPARE(money(QStringLiteral("SELECT StockAmount FROM StockBalances WHERE SessionID = ? AND ProductID = 1"), {opened}).toString(2),
             QStringLiteral("50.75"));
    // Stock that went out without ever coming in is carried forward as a negative figure in
    // StockOut and is not cut off at zero.
    QCOMPARE(money(QStringLiteral("SELECT StockOut FROM StockBalances WHERE SessionID = ? AND ProductID = 2"), {opened}).toString(2),
             QStringLiteral("-4.00"));
    // Product 3 never moved and still gets its row, as later movements of the new session need one
    // to build on.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ?"), {opened}), 3);
    // The new session's first day is the one current day.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
    // Reads the session number of the one current day, which must be the new session and not the
    // closed one.
    QCOMPARE(count(QStringLiteral("SELECT SessionId FROM DailyBalances WHERE CurrentDate = 1")), opened);
}

// Four settings that cannot take the year's result are tried on the same books. Since a refusal
// must write nothing, each pass finds the books as the previous one did.
void tst_SessionsAndDays::closingNeedsAnEquityAccount()
{
    firstSession();
    const int before = AppConfig::values().CurrentSessionID;
    // No setting, an income account, the cash in hand (an asset) or no account at all: refused, nothing written.
    for (qint64 equity : {qint64(0), qint64(400000), qint64(110001), qint64(999999)}) {
        // Only the setting changes between passes, so it alone explains the refusal.
        settingsRow(equity);
        QCOMPARE(SessionStart::closeCurrentSession(entry("2027", QDate(2027, 1, 1), QDate(2027, 12, 31))).refusal,
                 std::optional(Refusal::NoEquityAccount));
        // firstSession made one session and one day; a closing that stopped half-way would show up
        // as a second row in either table.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 1);
        QCOMPARE(AppConfig::values().CurrentSessionID, before);
    }
}

// The session number loaded in AppConfig is out of date here, because the database has moved on.
// The closing has to look at the stored flag and refuse, or two sessions would follow the same
// one.
void tst_SessionsAndDays::closingRefusedWhenClosedElsewhere()
{
    firstSession();
    account(300001, "OWNER", "EQUITY", "Detail", 300000);
    // A valid equity account is set so that NoEquityAccount cannot be the answer in place of the
    // one tested.
    settingsRow(300001);
    // Another workstation closed this session and started its own meanwhile.
    db().exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0"));
    // AppConfig is not loaded again after this, just as a workstation would not know of the
    // other's work.
    db().exec(QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) VALUES ('THEIRS', ?, ?, 1)"),
              {QDate(2027, 1, 1), QDate(2027, 12, 31)});
    QCOMPARE(SessionStart::closeCurrentSession(entry("MINE", QDate(2027, 1, 1), QDate(2027, 12, 31))).refusal,
             std::optional(Refusal::SessionClosedMeanwhile));
    // The old session and the other workstation's; no third one for MINE.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 2);
}

// The road numbers are matched by the branches of the test below. Roads 0 and 1 are plain
// closings, road 2 changes a setting after the sales were made, and road 3 makes the posting fail.
void tst_SessionsAndDays::closingPostsTheHeldBackSales_data()
{
    QTest::addColumn<int>("road");
    QTest::newRow("two sales of a day, the session closed before the day") << 0;
    QTest::newRow("sales on several days, one of them closed") << 1;
    QTest::newRow("the setting cleared since the sales") << 2;
    QTest::newRow("the posting refused") << 3;
}

// Counter sales kept back for their day's closing reach the books when the
// session closes first: each day posted once, the balances carried forward
// hold their cash, and the checker finds every sale of the closed session
// with its voucher.
void tst_SessionsAndDays::closingPostsTheHeldBackSales()
{
    QFETCH(int, road);
    account(300001, "CAPITAL", "EQUITY", "Detail", 300000);
    account(400001, "SALES", "REVENUES", "Detail", 400000);
    // The first working day is 13-Dec, two days before the pinned date, which gives road 1 room
    // for a day that was closed and one that was not.
    QVERIFY(SessionStart::startFirstSession(entry("2026", QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 13))).ok());
    // The second argument turns on the holding back of cash sales until closing. The sales account
    // has to be added separately, as settingsRow does not set it.
    settingsRow(300001, true);
    db().exec(QStringLiteral("UPDATE gen_AppConfig SET SalesAccount = 400001"));
    AppConfig::LoadAppConfig();
    const int closing = AppConfig::values().CurrentSessionID;
    // Moves the clock and then loads AppConfig, in that order, because the working date follows
    // the clock only on a load.
    const auto workOn = [](const QDate &day) {
        SystemDates::pinToday(day);
        AppConfig::LoadAppConfig();
    };
    const QDate first(2026, 12, 15);
    // The expected totals, kept in step with the sales rung up: 2 sales on 1 day, or 4 sales on 3
    // days on road 1.
    int sales = 2, days = 1;
    workOn(first);
    cashSale(first);
    cashSale(first);
    if (road == 1) {
        // The 13th closed with its sale; the 14th was never closed.
        workOn(QDate(2026, 12, 13));
        // The two sales of 15-Dec are already in the books when 13-Dec is closed.
        cashSale(QDate(2026, 12, 13));
        QCOMPARE(WorkingDays::closeDay(QDate(2026, 12, 13), QDate(2026, 12, 14), WorkingDays::DayMode::Close), std::nullopt);
        workOn(QDate(2026, 12, 14));
        cashSale(QDate(2026, 12, 14));
        workOn(first);
        sales += 2;
        days += 2;
    }
    // The sales were made while the setting was on. Clearing it afterwards must not strand them
    // without a voucher.
    if (road == 2) db().exec(QStringLiteral("UPDATE gen_AppConfig SET PostNetCashSaleVoucherOnDateClosing = 0"));
    // Without a sales account the posting has nowhere to put the credit and refuses.
    if (road == 3) db().exec(QStringLiteral("UPDATE gen_AppConfig SET SalesAccount = 0"));
    AppConfig::LoadAppConfig();
    // Taken after the road is prepared. Road 3 compares against it to show that the refused
    // closing left no voucher.
    const int vouchersBefore = count(QStringLiteral("SELECT COUNT(*) FROM Voucher"));

    const SessionStart::Outcome out =
        SessionStart::closeCurrentSession(entry("2027", QDate(2026, 12, 16), QDate(2027, 12, 15), QDate(2026, 12, 16)));
    // The posting runs as part of the closing, so its failure has to undo the session as well: one
    // session row, the same number of vouchers and the old session still loaded.
    if (road == 3) {
        // Refused in the posting's own words; nothing of the closing remains.
        QCOMPARE(out.refusal, std::optional(Refusal::PostingFailed));
        QCOMPARE(out.postingMessages, QStringList{QStringLiteral("Sales Account is missing in Configuration...")});
        // The old session alone remains.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), vouchersBefore);
        QCOMPARE(AppConfig::values().CurrentSessionID, closing);
        // Had the session closed without them, the checker would say so.
        db().exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0"));
        // The flag was cleared by hand just before, which imitates a session closed without
        // posting. The checker reports one violation for each of the two unposted sales.
        const QList<BooksChecker::Violation> faults = BooksChecker::check(db());
        QCOMPARE(faults.size(), 2);
        for (const BooksChecker::Violation &v : faults)
            QCOMPARE(v.rule, QStringLiteral("cash sale of a closed session without a voucher"));
        // The checks below are for a closing that succeeded.
        return;
    }
    QVERIFY(out.ok());
    // The loaded session follows the closing without a separate load.
    QCOMPARE(AppConfig::values().CurrentSessionID, out.newSessionID);
    // Every sale of the closed session has one voucher of its own day, one pair a day.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo s INNER JOIN Voucher v ON v.VoucherID = s.AccountVoucherID"
                                  " WHERE v.VoucherDate = s.SalesDate AND s.SessionID = ?"), {closing}),
             sales);
    // Both sales of 15-Dec share one voucher, so the number of days and not of sales is expected:
    // 1 on roads 0 and 2, and 3 on road 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'")), days);
    // The second voucher of each day's pair, counted the same way.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'CR-%'")), days);
    // The cash of the held-back sales opens the new session.
    QCOMPARE(money(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = 110001"),
                   {out.newSessionID}),
             Money::fromWhole(100 * sales));

    // The next day's sale is the new session's, posted at its own closing.
    workOn(QDate(2026, 12, 16));
    // Road 2 cleared the setting; it is turned on again so that the next sale is rung up under the
    // same setting as on the other roads.
    if (road == 2) {
        db().exec(QStringLiteral("UPDATE gen_AppConfig SET PostNetCashSaleVoucherOnDateClosing = 1"));
        AppConfig::LoadAppConfig();
    }
    // Belongs to the new session, because cashSale takes the session number AppConfig now holds.
    cashSale(QDate(2026, 12, 16));
    QCOMPARE(WorkingDays::closeDay(QDate(2026, 12, 16), QDate(2026, 12, 17), WorkingDays::DayMode::Close), std::nullopt);
    // Each sale is worth 100, so any sale posted twice or left out shifts the total: 300 on roads
    // 0 and 2, 500 on road 1.
    QCOMPARE(money(QStringLiteral("SELECT SUM(Amount) FROM VoucherDetails WHERE AccountNo = 400001 AND DrOrCr = 'Cr'")),
             Money::fromWhole(100 * (sales + 1)));
    // The checker runs over both sessions at the end and has to find nothing.
    const QList<BooksChecker::Violation> faults = BooksChecker::check(db());
    QVERIFY2(faults.isEmpty(), qPrintable(BooksChecker::report(faults)));
}

// The two repairs of a session's openings, from the movements before a cut-off.
void tst_SessionsAndDays::recalculatedOpenings()
{
    // The repairs read the previous session's openings and movements up to, but not including, the
    // cut-off. Each kind of movement is therefore entered once before 31-Dec and once on it.
    account(300001, "CAPITAL", "EQUITY", "Detail", 300000);
    settingsRow(300001);
    firstSession();
    const int previous = AppConfig::values().CurrentSessionID;
    db().exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductTitle) VALUES ('SOAP')"));
    const qint64 soap = db().scalar(QStringLiteral("SELECT MAX(ProductID) FROM gen_ProductsInfo")).toLongLong();
    // Gives the product its row for this session; without it the UPDATE of StockBalances below
    // would match nothing.
    sp_InsertIntoStockBalances(previous);
    // Written directly, because a lone debit of 50 would be refused by OpeningBalances::update for
    // totals that differ.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 50, DrAmount = 50 WHERE SessionID = ? AND AccountNo = 110001"),
              {previous});
    db().exec(QStringLiteral("UPDATE StockBalances SET OpeningBal = 4 WHERE SessionID = ? AND ProductID = ?"), {previous, soap});
    // A debit of 200.25 to the cash and a credit to the capital, well before the cut-off. These
    // are the only amounts that should join the openings.
    voucher(QDate(2026, 6, 1), previous, {{110001, Money::parse("-200.25")}, {300001, Money::parse("200.25")}});
    voucher(QDate(2026, 12, 31), previous, {{110001, Money::parse("999")}, {300001, Money::parse("-999")}});   // on the cut-off: left out
    int number = 0;
    // Enters a stock document of one line. The type decides how the quantity counts: PURCHASE
    // adds, SALES takes away.
    const auto document = [&](const char *type, const QDate &day, const char *qty) {
        const qint64 id = db().insertReturning(
            QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID)"
                           " VALUES (?, ?, ?, ?, 1)"),
            {QString::fromLatin1(type), ++number, day, previous}, QStringLiteral("SalesID"));
        db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity) VALUES (?, ?, ?)"),
                  {id, soap, QString::fromLatin1(qty)});
    };
    document("PURCHASE", QDate(2026, 5, 1), "10");
    document("SALES", QDate(2026, 5, 2), "3");
    document("SRETURN", QDate(2026, 5, 3), "1");     // other kinds do not count
    document("SALES", QDate(2026, 12, 31), "7");     // on the cut-off
    // The new session starts on 31-Dec, the same day as the cut-off, so that day's movements
    // belong after the opening and not in it.
    const auto out = SessionStart::closeCurrentSession(entry("2027", QDate(2026, 12, 31), QDate(2027, 12, 30)));
    QVERIFY(out.ok());
    // Books whose carried openings went astray.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 7, DrAmount = 7, CrAmount = 0 WHERE SessionID = ?"),
              {out.newSessionID});
    // Wrong figures on purpose, unlike any right answer, so that a row left alone by the repair
    // can be told from one worked out anew.
    db().exec(QStringLiteral("UPDATE StockBalances SET OpeningBal = 99 WHERE SessionID = ?"), {out.newSessionID});

    // Takes the session to read from, the cut-off and the session to repair, in that order.
    RecalcSessionOpenings(previous, QDate(2026, 12, 31), out.newSessionID);
    RecalcStockOpenings(previous, QDate(2026, 12, 31), out.newSessionID);
    // Returns OpeningBal, DrAmount and CrAmount of one account in the new session, each with two
    // decimals.
    const auto opening = [&](qint64 no) {
        QSqlQuery q = db().exec(QStringLiteral("SELECT OpeningBal, DrAmount, CrAmount FROM SessionBalances"
                                               " WHERE SessionID = ? AND AccountNo = ?"), {out.newSessionID, no});
        q.next();
        return QStringList{Money::fromVariant(q.value(0)).toString(2), Money::fromVariant(q.value(1)).toString(2),
                           Money::fromVariant(q.value(2)).toString(2)};
    };
    // 50 opening plus the debit of 200.25 gives 250.25. The credit of 999 dated on the cut-off
    // would have turned it negative.
    QCOMPARE(opening(110001), (QStringList{"250.25", "250.25", "0.00"}));
    // A credit balance stands as a negative figure in OpeningBal and in CrAmount, with the debit
    // side at zero.
    QCOMPARE(opening(300001), (QStringList{"-200.25", "0.00", "-200.25"}));
    QCOMPARE(opening(120001), (QStringList{"7.00", "7.00", "0.00"}));   // no line before the cut-off: kept
    // 4 opening plus 10 bought less 3 sold makes 11. The return of 1 and the sale of 7 on the
    // cut-off do not enter into it.
    QCOMPARE(money(QStringLiteral("SELECT OpeningBal FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
                   {out.newSessionID, soap}), Money::fromWhole(11));
}

void tst_SessionsAndDays::dayClosing()
{
    // Row 1 is the session's first day, 10-Dec; the working date has no row.
    QVERIFY(SessionStart::startFirstSession(entry("2026", QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 10))).ok());
    // closeDay takes the day being closed first and the day to register next.
    const QDate today(2026, 12, 15), tomorrow(2026, 12, 16);
    // The current row is that of 10-Dec, as 15-Dec was never registered.
    QCOMPARE(AppConfig::values().CurrentDailyBalancesID, qint64(1));
    // A bill already locked and one still open, both of party 2, so that the closing has to lock
    // the second without posting either.
    const qint64 earlier = cashSale(today.addDays(-1), 1, 2);
    const qint64 todays = cashSale(today, 0, 2);
    QCOMPARE(WorkingDays::closingMode(), WorkingDays::DayMode::Close);
    QCOMPARE(WorkingDays::closeDay(today, tomorrow, WorkingDays::DayMode::Close), std::nullopt);
    // Closing registers the next day and makes it current.
    QCOMPARE(count(QStringLiteral("SELECT CurrentDate FROM DailyBalances WHERE DailyDate = ?"), {tomorrow}), 1);
    // The session's first day gives the flag up too: one current day.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 1 AND SalesID IN (?, ?)"), {earlier, todays}), 2);
    QCOMPARE(AppConfig::values().WorkingDate, today);   // the clock, not the register, names the working date
    // Without a posting asked for, no voucher.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);

    // Closing again, or behind a later date: refused, nothing written.
    const int rows = count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances"));
    // 16-Dec is registered by now, so asking for it again is refused.
    QCOMPARE(WorkingDays::closeDay(today, tomorrow, WorkingDays::DayMode::Close), std::optional(WorkingDays::Refusal::SameDateExists));
    // Would register 13-Dec while 16-Dec is there already; days cannot be added behind a later one
    // this way.
    QCOMPARE(WorkingDays::closeDay(today.addDays(-3), today.addDays(-2), WorkingDays::DayMode::Close),
             std::optional(WorkingDays::Refusal::LaterDateExists));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), rows);
}

// Replaces the posting with a hook that writes a voucher and then reports success or failure as
// told. This shows whether the posting shares the closing's transaction.
void tst_SessionsAndDays::dayClosingPostsOnceAndOnlyWhenItCommits()
{
    firstSession();
    // A day's closing needs no equity account, so 0 will do; the setting that holds back cash
    // sales is on.
    settingsRow(0, true);
    const QDate today(2026, 12, 15), tomorrow(2026, 12, 16);
    cashSale(today);
    // Lives in memory and is not undone with the database, so it counts the attempts that failed
    // as well.
    QList<QDate> posted;
    bool succeed = false;
    // The hook holds references to posted and succeed. It is cleared before they go out of scope,
    // either further down or by cleanup when a check stops the test early.
    WorkingDays::setDayPosting([&](const QDate &day, QStringList *) {
        posted << day;
        // Written before the hook reports failure, so on the first attempt there is a voucher the
        // closing must undo.
        voucher(day, AppConfig::values().CurrentSessionID, {{120001, Money::parse("-100")}, {400000, Money::parse("100")}},
                QStringLiteral("Auto Net Cash Sales Voucher as on 15-Dec-2026"), 1);
        return succeed;
    });
    // A failed posting leaves nothing: no voucher, no new day, no lock.
    QCOMPARE(WorkingDays::closeDay(today, tomorrow, WorkingDays::DayMode::Close), std::optional(WorkingDays::Refusal::PostingFailed));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
    // Neither the next day's row nor the lock on the day's sale survives the failed posting.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {tomorrow}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 1")), 0);

    succeed = true;
    QCOMPARE(WorkingDays::closeDay(today, tomorrow, WorkingDays::DayMode::Close), std::nullopt);
    // A second workstation that asked before the first committed is refused inside, before posting.
    QCOMPARE(WorkingDays::closeDay(today, tomorrow, WorkingDays::DayMode::Close), std::optional(WorkingDays::Refusal::SameDateExists));
    // Two calls for three closings: the failed one and the successful one. The third was refused
    // before it reached the hook, otherwise the day would have been posted twice.
    QCOMPARE(posted, (QList<QDate>{today, today}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 1);

    // The day's cash-sales posting itself, without a sales account: refused
    // with the posting's own reason for the window to show.
    WorkingDays::setDayPosting({});
    // The clock moves on to the day registered by the successful closing, so the next closing is
    // an ordinary one.
    SystemDates::pinToday(tomorrow);
    AppConfig::LoadAppConfig();
    cashSale(tomorrow);
    QStringList why;
    // The optional last argument collects the posting's messages; the calls above do without it.
    QCOMPARE(WorkingDays::closeDay(tomorrow, tomorrow.addDays(1), WorkingDays::DayMode::Close, &why),
             std::optional(WorkingDays::Refusal::PostingFailed));
    QCOMPARE(why, QStringList{QStringLiteral("Sales Account is missing in Configuration...")});
}

// revertDay takes the registered day first and the closed day second, the reverse of closeDay.
void tst_SessionsAndDays::revertUndoesTheClosing()
{
    firstSession();
    const QDate day(2026, 12, 15), next(2026, 12, 16);
    // The session's first day was registered by no closing: nothing to revert.
    QCOMPARE(WorkingDays::revertDay(day, day.addDays(-1)), std::optional(WorkingDays::Refusal::NothingToRevert));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {day}), 1);
    QCOMPARE(WorkingDays::closeDay(day, next, WorkingDays::DayMode::Close), std::nullopt);
    // Rung up after the closing, so no voucher belongs to it yet; the two vouchers below are tied
    // to it by hand.
    const qint64 sale = cashSale(day);
    // What the closing posted for the day, and a voucher a sale window posted that day.
    const qint64 daySales = voucher(day, 1, {{120001, Money::parse("-100")}}, QStringLiteral("Auto Net Cash Sales Voucher as on 15-Dec-2026"), 1);
    const qint64 dayCash = voucher(day, 1, {{110001, Money::parse("-100")}}, QStringLiteral("Auto Sales Voucher On 15-Dec-2026"), 1);
    // Has the same remarks as the day's cash voucher. Only the link from a sale tells the two
    // apart, so a revert that went by the remarks alone would delete this one too.
    const qint64 ownSale = voucher(day, 1, {{120001, Money::parse("-5")}}, QStringLiteral("Auto Sales Voucher On 15-Dec-2026"), 1);
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE SalesID = ?"), {daySales, dayCash, sale});
    // Finds the two linked vouchers and leaves out the third.
    QCOMPARE(WorkingDays::closingVouchers(day), (QList<qint64>{daySales, dayCash}));

    // The revert is made on the following day, when the newly registered date is the working date.
    SystemDates::pinToday(next);
    AppConfig::LoadAppConfig();
    QCOMPARE(WorkingDays::revertDay(next, day), std::nullopt);
    // One voucher is left, and the next check makes sure it is the sale window's own.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {ownSale}), 1);
    // The lines have to go along with their vouchers, or they would still count in the balances.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID IN (?, ?)"), {daySales, dayCash}), 0);
    // The sale loses both links, which makes it unposted again. It was inserted with ReadOnly 0
    // after the closing and is expected to read 1 here, while the sale in
    // onlyTheLastClosingIsReverted, entered before its closing, comes back as 0.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND AccountVoucherID IS NULL"
                                  " AND CashVoucherID IS NULL AND ReadOnly = 1"), {sale}), 1);
    // The day added by the closing is gone and the closed day takes the current flag back.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {next}), 0);
    QCOMPARE(count(QStringLiteral("SELECT CurrentDate FROM DailyBalances WHERE DailyDate = ?"), {day}), 1);
    // The loaded values follow the revert without a separate load.
    QCOMPARE(AppConfig::values().CurrentDailyBalancesID, qint64(1));
    // Nothing more to revert.
    QCOMPARE(WorkingDays::revertDay(next, day), std::optional(WorkingDays::Refusal::NothingToRevert));
}

// A closing after days the shop did not close: the working date had no row.
// The closing leaves one current day, and the next day's revert undoes it:
// the vouchers of every day that closing posted go, and the last day
// registered before it is current again.
void tst_SessionsAndDays::theNextRevertUndoesACatchUpOverSkippedDays()
{
    account(400001, "SALES", "REVENUES", "Detail", 400000);
    QVERIFY(SessionStart::startFirstSession(entry("2026", QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 10))).ok());
    settingsRow(0, true);
    // Both sales are to be posted by the built-in posting, which needs a sales account.
    db().exec(QStringLiteral("UPDATE gen_AppConfig SET SalesAccount = 400001"));
    AppConfig::LoadAppConfig();
    const QDate today(2026, 12, 15), tomorrow(2026, 12, 16);
    // A sale on a day with no row of its own in DailyBalances; the closing of 15-Dec has to pick
    // it up.
    const qint64 skipped = cashSale(QDate(2026, 12, 12));
    const qint64 todays = cashSale(today);
    QCOMPARE(WorkingDays::closeDay(today, tomorrow, WorkingDays::DayMode::Close), std::nullopt);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
    // Two dates with sales, 12-Dec and 15-Dec, so two vouchers although a single closing made
    // them.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'")), 2);

    SystemDates::pinToday(tomorrow);
    AppConfig::LoadAppConfig();
    QCOMPARE(WorkingDays::revertDay(tomorrow, today), std::nullopt);
    // Both dates' vouchers go, not just those of the day named in the call.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID IN (?, ?) AND AccountVoucherID IS NULL"),
                   {skipped, todays}), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {tomorrow}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
    // 15-Dec has no row to return to, so the flag goes back to 10-Dec, the last day that was
    // registered.
    QCOMPARE(db().scalar(QStringLiteral("SELECT DailyDate FROM DailyBalances WHERE CurrentDate = 1")).toDate(), QDate(2026, 12, 10));

    // Closed again, every sale is posted once.
    QCOMPARE(WorkingDays::closeDay(tomorrow, tomorrow.addDays(1), WorkingDays::DayMode::Close), std::nullopt);
    // The sales of 12-Dec and 15-Dec are posted again by the closing of 16-Dec, once for each
    // date.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'")), 2);
    const QList<BooksChecker::Violation> faults = BooksChecker::check(db());
    QVERIFY2(faults.isEmpty(), qPrintable(BooksChecker::report(faults)));
}

// Closed 15-Dec, then 16-Dec; the same evening (the computer still on
// 16-Dec) the closing of 15-Dec is not the last: undoing it would delete
// 15-Dec's day vouchers and the row of 16-Dec under 17-Dec. Refused, nothing
// written; the last closing is the one proposed, and undone, it leaves the
// day's documents open again as they were before it.
void tst_SessionsAndDays::onlyTheLastClosingIsReverted()
{
    account(400001, "SALES", "REVENUES", "Detail", 400000);
    // Starts on 15-Dec, so the two closings that follow form an unbroken row of registered days.
    firstSession();
    settingsRow(0, true);
    db().exec(QStringLiteral("UPDATE gen_AppConfig SET SalesAccount = 400001"));
    AppConfig::LoadAppConfig();
    const QDate first(2026, 12, 15), second(2026, 12, 16), third(2026, 12, 17);
    cashSale(first);
    QCOMPARE(WorkingDays::closeDay(first, second, WorkingDays::DayMode::Close), std::nullopt);
    SystemDates::pinToday(second);
    AppConfig::LoadAppConfig();
    const qint64 todays = cashSale(second);
    QCOMPARE(WorkingDays::closeDay(second, third, WorkingDays::DayMode::Close), std::nullopt);
    // A snapshot of days, vouchers and sales, each row reduced to its first two columns. The ORDER
    // BY keeps two snapshots comparable.
    const auto rows = [] {
        QStringList out;
        for (const char *sql : {"SELECT DailyDate, CurrentDate FROM DailyBalances ORDER BY DailyDate",
                                "SELECT VoucherID, VoucherNo FROM Voucher ORDER BY VoucherID",
                                "SELECT SalesID, ReadOnly, AccountVoucherID, CashVoucherID FROM data_SalesInfo ORDER BY SalesID"}) {
            QSqlQuery q = db().exec(QString::fromLatin1(sql));
            while (q.next()) out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        }
        return out;
    };
    // Taken after both closings and compared again once the refusal has come back.
    const QStringList closed = rows();
    QCOMPARE(WorkingDays::revertDay(second, first), std::optional(WorkingDays::Refusal::NotLastClosing));
    QCOMPARE(rows(), closed);

    // Names the day the last closing registered and the day it closed, which are the two arguments
    // revertDay wants.
    const std::optional<WorkingDays::Closing> last = WorkingDays::lastClosing();
    QVERIFY(last);
    QCOMPARE(last->registered, third);
    QCOMPARE(last->closed, second);
    // Feeds the proposal straight back, so lastClosing and revertDay have to agree on what the
    // last closing is.
    QCOMPARE(WorkingDays::revertDay(last->registered, last->closed), std::nullopt);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {third}), 0);
    // 16-Dec was registered by the first closing and keeps its row, so it can be current again.
    QCOMPARE(db().scalar(QStringLiteral("SELECT DailyDate FROM DailyBalances WHERE CurrentDate = 1")).toDate(), second);
    // 15-Dec's vouchers stay; 16-Dec's sale is open again, with no voucher.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherDate = ?"), {first}), 2);
    // The vouchers of 16-Dec are gone, while the pair of 15-Dec counted above is untouched.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherDate = ?"), {second}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND ReadOnly = 0 AND AccountVoucherID IS NULL"),
                   {todays}),
             1);
    // And closed again, as the shop does.
    QCOMPARE(WorkingDays::closeDay(second, third, WorkingDays::DayMode::Close), std::nullopt);
    // With 16-Dec closed a second time, no sale may be left without a voucher.
    const QList<BooksChecker::Violation> faults = BooksChecker::check(db());
    QVERIFY2(faults.isEmpty(), qPrintable(BooksChecker::report(faults)));
}

// Four ways for a sale of 15-Dec to miss or outlive its own day's closing. Road 2 is handled by
// the default branch of the switch below.
void tst_SessionsAndDays::deferredCashSalesReachTheBooks_data()
{
    QTest::addColumn<int>("road");
    QTest::newRow("after a range closing") << 0;
    QTest::newRow("after a revert, with a sale rung up after its day's closing") << 1;
    QTest::newRow("a day never closed") << 2;
    QTest::newRow("the setting turned off before the day's closing") << 3;
}

// Whatever road the working days take, every counter sale kept for the
// closing is posted by the next closing, under a voucher of its own date.
void tst_SessionsAndDays::deferredCashSalesReachTheBooks()
{
    QFETCH(int, road);
    firstSession();
    // The sales account the held-back sales are credited to.
    account(400001, "SALES", "REVENUES", "Detail", 400000);
    settingsRow(0, true);
    db().exec(QStringLiteral("UPDATE gen_AppConfig SET SalesAccount = 400001"));
    AppConfig::LoadAppConfig();
    const QDate first(2026, 12, 15);
    const auto workOn = [](const QDate &day) {
        SystemDates::pinToday(day);
        AppConfig::LoadAppConfig();
    };
    using R = WorkingDays::Refusal;
    using M = WorkingDays::DayMode;
    // Counts what is rung up, so the totals at the end follow the road: 3 sales on road 1, 2 on
    // the others.
    int sales = 0;
    const auto ring = [&sales](const QDate &day) {
        cashSale(day);
        ++sales;
    };
    ring(first);
    switch (road) {
    case 0:
        // Registers 16-Dec to 20-Dec without posting the sale of 15-Dec. The first member of a
        // currentSessions entry is the session number.
        QCOMPARE(WorkingDays::closeRange(WorkingDays::currentSessions().first().first, first.addDays(1), first.addDays(5)),
                 std::nullopt);
        // The working date's own closing finds tomorrow registered.
        QCOMPARE(WorkingDays::closeDay(first, first.addDays(1), M::Close), std::optional(R::SameDateExists));
        // 20-Dec is the last date of the range and so the current day; closing it has to reach
        // back to 15-Dec.
        workOn(first.addDays(5));
        break;
    case 1:
        QCOMPARE(WorkingDays::closeDay(first, first.addDays(1), M::Close), std::nullopt);
        // After the revert this sale and the first one are both unposted, and they must end up in
        // one voucher of 15-Dec.
        ring(first);   // rung up after the day's closing
        workOn(first.addDays(1));
        QCOMPARE(WorkingDays::revertDay(first.addDays(1), first), std::nullopt);
        break;
    case 3:
        // Rung up while held back: its own day's closing posts it all the same.
        db().exec(QStringLiteral("UPDATE gen_AppConfig SET PostNetCashSaleVoucherOnDateClosing = 0"));
        AppConfig::LoadAppConfig();
        QCOMPARE(WorkingDays::closeDay(first, first.addDays(1), M::Close), std::nullopt);
        // Posted although the setting is off by now: what counts is that the sale was held back
        // and has no voucher.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'")), 1);
        // Not loaded here; workOn on the next line does that along with moving the clock.
        db().exec(QStringLiteral("UPDATE gen_AppConfig SET PostNetCashSaleVoucherOnDateClosing = 1"));
        workOn(first.addDays(1));
        break;
    default:
        // Skips to 17-Dec, so 15-Dec is never closed by a call of its own.
        workOn(first.addDays(2));
        break;
    }
    // Read from AppConfig after the road is done: 20-Dec on road 0, 17-Dec on road 2 and 16-Dec on
    // the other two.
    const QDate today = AppConfig::values().WorkingDate;
    ring(today);
    QCOMPARE(WorkingDays::closeDay(today, today.addDays(1), M::Close), std::nullopt);

    // A sale counts only if its voucher has the sale's own date, even when a later closing posted
    // it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo s INNER JOIN Voucher v ON v.VoucherID = s.AccountVoucherID"
                                  " WHERE v.VoucherDate = s.SalesDate AND v.Remarks LIKE 'Auto Net Cash Sales Voucher as on %'")),
             sales);
    // 100 for each sale: 300 on road 1 and 200 on the others. A sale posted twice would be seen
    // here and not in the count above.
    QCOMPARE(money(QStringLiteral("SELECT SUM(Amount) FROM VoucherDetails WHERE AccountNo = 400001 AND DrOrCr = 'Cr'")),
             Money::fromWhole(100 * sales));
    // The other side of the same sales has to reach the cash account in full.
    QCOMPARE(money(QStringLiteral("SELECT SUM(Amount) FROM VoucherDetails WHERE AccountNo = 110001 AND DrOrCr = 'Dr'")),
             Money::fromWhole(100 * sales));
    // One voucher pair a day.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'")), first == today ? 1 : 2);
    const QList<BooksChecker::Violation> faults = BooksChecker::check(db());
    QVERIFY2(faults.isEmpty(), qPrintable(BooksChecker::report(faults)));
}

// Offsets are counted from 15-Dec, the one registered day, which is why a refused range leaves 1
// row.
void tst_SessionsAndDays::rangeClosing_data()
{
    QTest::addColumn<int>("fromOffset");   // days after the working date
    QTest::addColumn<int>("toOffset");
    QTest::addColumn<int>("refusal");      // -1: registered
    QTest::addColumn<int>("rows");         // rows of the current session afterwards
    using R = WorkingDays::Refusal;
    // 30 new dates and the day already there make 31 rows.
    QTest::newRow("the thirty days after the working date") << 1 << 30 << -1 << 31;
    QTest::newRow("one day") << 5 << 5 << -1 << 2;
    // From -40 to -10 are 31 dates with both ends counted, and 1 more makes 32. A range may lie
    // before the registered days, unlike a day's closing, which is refused behind a later date.
    QTest::newRow("before the registered days") << -40 << -10 << -1 << 32;
    // The range from 14-Dec to 16-Dec takes in 15-Dec, which has a row already; nothing of it is
    // registered.
    QTest::newRow("the working date is registered") << -1 << 1 << int(R::DatesInRange) << 1;
    QTest::newRow("the range ends before it starts") << 10 << 9 << int(R::RangeReversed) << 1;
    // With both ends counted, offsets 1 to kMaxRangeDays + 1 span one date more than the limit.
    QTest::newRow("more dates than a range holds") << 1 << WorkingDays::kMaxRangeDays + 1 << int(R::RangeTooLong) << 1;
}

void tst_SessionsAndDays::rangeClosing()
{
    QFETCH(int, fromOffset);
    QFETCH(int, toOffset);
    QFETCH(int, refusal);
    QFETCH(int, rows);
    firstSession();
    const int session = AppConfig::values().CurrentSessionID;
    // The missing session is reported first, although the dates passed are invalid as well.
    QCOMPARE(WorkingDays::closeRange(0, {}, {}), std::optional(WorkingDays::Refusal::NoSessionChosen));
    const QDate today = AppConfig::values().WorkingDate;
    const auto refused = WorkingDays::closeRange(WorkingDays::currentSessions().first().first, today.addDays(fromOffset),
                                                 today.addDays(toOffset));
    QCOMPARE(refused ? int(*refused) : -1, refusal);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE SessionId = ?"), {session}), rows);
    // Holds for accepted and refused ranges alike.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
    // The last date of the range becomes the current day, even when it lies before the day that
    // was current: for the range from -40 to -10 it is 5-Dec.
    if (refusal < 0)
        QCOMPARE(db().scalar(QStringLiteral("SELECT DailyDate FROM DailyBalances WHERE CurrentDate = 1")).toDate(),
                 today.addDays(toOffset));
}

// The stored column shows the signs: a credit of 250 is kept as -250 in OpeningBal and in
// CrAmount, and is shown to the user as 250 again.
void tst_SessionsAndDays::openingBalances_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("stored");   // OpeningBal|DrAmount|CrAmount
    QTest::addColumn<QString>("shown");    // debit|credit read back
    QTest::newRow("a debit") << "500" << "0" << "500.000|500.000|0.000" << "500.000|0.000";
    QTest::newRow("a credit") << "0" << "250" << "-250.000|0.000|-250.000" << "0.000|250.000";
    // 12.3455 lies half-way between 12.345 and 12.346, and the even last digit wins, so 12.346 is
    // stored.
    QTest::newRow("three decimals, half to even") << "12.3455" << "0" << "12.346|12.346|0.000" << "12.346|0.000";
    QTest::newRow("nothing") << "" << "" << "0.000|0.000|0.000" << "0.000|0.000";
}

void tst_SessionsAndDays::openingBalances()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    firstSession();
    const int session = AppConfig::values().CurrentSessionID;
    // Reads the grid as the window would show it; the test edits this copy and hands it back to
    // update.
    QList<OpeningBalances::Row> grid = OpeningBalances::rows(session, true);
    QCOMPARE(grid.size(), 2);   // the two detail accounts of new books
    QCOMPARE(grid.first().accountNo, qint64(110001));
    grid[0].debit = Money::parse(debit);
    grid[0].credit = Money::parse(credit);
    // The other side balances it.
    grid[1].debit = grid[0].credit;
    grid[1].credit = grid[0].debit;
    QCOMPARE(OpeningBalances::update(session, grid), std::nullopt);
    QSqlQuery q = db().exec(QStringLiteral("SELECT OpeningBal, DrAmount, CrAmount FROM SessionBalances WHERE AccountNo = 110001"));
    QVERIFY(q.next());
    QCOMPARE(QStringList({Money::fromVariant(q.value(0)).toString(3), Money::fromVariant(q.value(1)).toString(3),
                          Money::fromVariant(q.value(2)).toString(3)}).join(QLatin1Char('|')),
             stored);
    // Read again from the books, so the figures shown come from what was stored and not from the
    // edited grid.
    const OpeningBalances::Row back = OpeningBalances::rows(session, true).first();
    QCOMPARE(back.debit.toString(3) + QLatin1Char('|') + back.credit.toString(3), shown);
}

// Goes through the refusals in turn on the same books, which stay untouched from start to end.
void tst_SessionsAndDays::openingBalancesMustBalance()
{
    firstSession();
    const int session = AppConfig::values().CurrentSessionID;
    QList<OpeningBalances::Row> grid = OpeningBalances::rows(session, false);
    // 100 on both sides of one account: the totals agree, so only the rule against filling both
    // sides can refuse it.
    grid[0].debit = Money::parse("100");
    grid[0].credit = Money::parse("100");
    auto refused = OpeningBalances::update(session, grid);
    QVERIFY(refused);
    QCOMPARE(refused->kind, OpeningBalances::Refusal::Kind::BothSides);
    QCOMPARE(refused->accountNo, grid[0].accountNo);

    // Leaves a debit of 100 on the first account against a credit of 99.50 on the second.
    grid[0].credit = Money();
    grid[1].credit = Money::parse("99.50");
    refused = OpeningBalances::update(session, grid);
    QVERIFY(refused);
    QCOMPARE(refused->kind, OpeningBalances::Refusal::Kind::TotalsDiffer);
    // The refusal carries both totals, so the caller can show how far apart they are.
    QCOMPARE(refused->debit.toString(2), QStringLiteral("100.00"));
    QCOMPARE(refused->credit.toString(2), QStringLiteral("99.50"));
    // Neither attempt has written anything, not even the rows that were right by themselves.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE OpeningBal <> 0 OR DrAmount <> 0 OR CrAmount <> 0")), 0);
    // Only the current session takes updates.
    QCOMPARE(OpeningBalances::update(session + 1, {})->kind, OpeningBalances::Refusal::Kind::NotCurrentSession);
}

// Renumbers an account that has a voucher line and an opening balance, then tries the numbers and
// titles that must be refused.
void tst_SessionsAndDays::changingANumberMovesTheAccountsRows()
{
    firstSession();
    account(110002, "PETTY CASH", "ASSESTS", "Detail", 110000);
    voucher(QDate(2026, 12, 15), 1, {{110002, Money::parse("-40")}, {110001, Money::parse("40")}});
    // An odd figure to recognise the row by after the move. The account was created after the
    // session began, so createAccount must have given it a row here for the check below to find
    // one.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 15 WHERE AccountNo = 110002"));
    // The first argument is the present number, the entry holds the new one. The blanks around the
    // title are to be trimmed.
    QCOMPARE(AccountRules::updateAccount(110002, {110009, QStringLiteral(" PETTY CASH BOX "), {}, {}, 0, QString()}),
             AccountRules::SaveResult::Saved);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 110009")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110009 AND OpeningBal = 15")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 110002")
                   + QStringLiteral(" + (SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110002)")), 0);
    QCOMPARE(db().scalar(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = 110009")).toString(),
             QStringLiteral("PETTY CASH BOX"));

    using S = AccountRules::SaveResult;
    QCOMPARE(AccountRules::updateAccount(110009, {110001, QStringLiteral("X"), {}, {}, 0, {}}), S::NumberTaken);
    // Keeps its own number but asks for a title in use, typed in lower case: titles are compared
    // without regard to case.
    QCOMPARE(AccountRules::updateAccount(110009, {110009, QStringLiteral("cash in hand"), {}, {}, 0, {}}), S::TitleTaken);
    QCOMPARE(AccountRules::updateAccount(100000, {100000, QStringLiteral("ASSETS"), {}, {}, 0, {}}), S::ReadOnlyAccount);
    // 120001 takes vouchers like any Detail account, but its title cannot be changed here.
    QCOMPARE(AccountRules::updateAccount(120001, {120001, QStringLiteral("WALK-IN"), {}, {}, 0, {}}), S::SystemAccount);
    // A General account keeps its number whatever is asked.
    QCOMPARE(AccountRules::updateAccount(110000, {119000, QStringLiteral("CASH AND BANKS"), {}, {}, 0, {}}), S::Saved);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 110000 AND AccountTitle = 'CASH AND BANKS'")), 1);
}

// The two rows differ in whether gen_AppConfig has a row when the account is renumbered.
void tst_SessionsAndDays::changingANumberCarriesEveryReference_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("settings saved") << true;
    // New books run on the defaults, which name the cash in hand all the same.
    QTest::newRow("new books, no settings row") << false;
}

// The cash in hand is renumbered: the cash account of the settings, a bank
// voucher's bank, a party's and an employee's ledger all follow it, and the
// next cash voucher posts to the new number.
void tst_SessionsAndDays::changingANumberCarriesEveryReference()
{
    QFETCH(bool, saved);
    firstSession();
    if (saved) settingsRow(0);
    // With no settings row this UPDATE matches nothing, so SalesAccount stays 0 in that case, as
    // the last check of the test expects.
    db().exec(QStringLiteral("UPDATE gen_AppConfig SET SalesAccount = 110001, PurchaseAccount = 110001"));
    AppConfig::LoadAppConfig();
    // Holds for both rows, since the cash account comes from the saved settings or from the
    // defaults.
    QCOMPARE(AppConfig::values().Cash, 110001);
    const qint64 bank = voucher(QDate(2026, 12, 15), 1, {{110001, Money::parse("-40")}, {120001, Money::parse("40")}});
    // A reference in the voucher's header, apart from the account number on its lines.
    db().exec(QStringLiteral("UPDATE Voucher SET BankAccountID = 110001 WHERE VoucherID = ?"), {bank});
    db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, AccountNo) VALUES (9, 'RAZA', 1, 110001)"));
    db().exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo, ShowIn, Discontinue)"
                             " VALUES ('120009', 'OLD LEDGER', 1, 110001, 0, 0)"));

    // The title stays the same, so the number is all that changes.
    QCOMPARE(AccountRules::updateAccount(110001, {110005, QStringLiteral("CASH IN HAND"), {}, {}, 0, QString()}),
             AccountRules::SaveResult::Saved);
    // No row may keep the old number. A table name cannot be a bound parameter, so it is put into
    // the text, from this fixed list.
    for (const char *table : {"VoucherDetails", "SessionBalances", "gen_PartiesInfo", "Employees"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AccountNo = 110001").arg(QLatin1String(table))), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 110005")), 1);
    QCOMPARE(count(QStringLiteral("SELECT BankAccountID FROM Voucher WHERE VoucherID = ?"), {bank}), 110005);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM gen_PartiesInfo WHERE AccountNo = 110005")), 1);
    QCOMPARE(count(QStringLiteral("SELECT AccountNo FROM Employees WHERE EmployeeCode = 9")), 110005);
    // Without a settings row before, one has to be written now; otherwise the next load would fall
    // back on the default, which still names 110001.
    QCOMPARE(count(QStringLiteral("SELECT Cash FROM gen_AppConfig")), 110005);
    // The loaded value changes too, and the test does not load AppConfig itself after the update.
    QCOMPARE(AppConfig::values().Cash, 110005);
    // These two settings named the same account and have to follow it as the cash setting does.
    if (saved) {
        QCOMPARE(AppConfig::values().SalesAccount, 110005);
        QCOMPARE(AppConfig::values().PurchaseAccount, 110005);
    } else {
        // Written down from the defaults: everything else as the program ran on it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM gen_AppConfig")), 1);
        // Creating the row must not change any other setting: these values are the ones in force
        // before it existed.
        QCOMPARE(AppConfig::values().CashPartyID, 1);
        QCOMPARE(AppConfig::values().DefaultSalesPrintStyle, QStringLiteral("Style-1"));
        QCOMPARE(AppConfig::values().SalesAccount, 0);
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SessionsAndDays)
#include "tst_SessionsAndDays.moc"
