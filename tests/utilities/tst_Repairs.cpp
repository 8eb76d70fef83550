/*
 * Runs the repair routines directly on the books, without windows, and compares the tables before
 * and after. Each test starts from freshly made books that have passed the checker, so a violation
 * found later comes from the repair or from what the test itself changed. Two kinds of proof
 * recur: counts taken beforehand that the result must match exactly, and snapshot(), a text of the
 * affected tables that has to be the same after a refused or failed repair. Settings are held by
 * AppConfig apart from the tables, so a test that updates gen_AppConfig must have them loaded
 * again before the routines go by them.
 */
#include "ShopBooks.h"

#include "SaleBooks.h"
#include "accounts/WorkingDays.h"
#include "core/SystemDates.h"
#include "documents/DocumentRecords.h"

#include "core/DbError.h"
#include "platform/db/StatementObserver.h"
#include "shell/AppConfig.h"
#include "utilities/BackDateUnlock.h"
#include "utilities/BooksChecker.h"
#include "utilities/DailySaleSummary.h"
#include "utilities/DataTransfer.h"
#include "utilities/InventoryVoucherReposting.h"
#include "utilities/PartyInvoiceTransfer.h"
#include "utilities/RepairDates.h"
#include "utilities/TransactionDateChange.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The pharmacy's books with two days of trade: a clerk's mix of counter
// sales, credit invoices of CITY HOSPITAL, purchases and vouchers on
// 09-Mar-2026 and on the working date 10-Mar-2026. Every repair must leave
// them as sound as the checker found them, or exactly as they were.
class tst_Repairs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void daysOutsideTheBooksAreRefused_data();
    void daysOutsideTheBooksAreRefused();
    void unlockLiftsTheLockOfTheRangeOnly();
    void dateChangeMovesDocumentsWithTheirStockAndVouchers_data();
    void dateChangeMovesDocumentsWithTheirStockAndVouchers();
    void dateChangeRefusesADayOfAnotherSession();
    void aMovedDaysVouchersNameTheirNewDay();
    void aRepairThatFailsMidwayLeavesTheBooksAsTheyWere_data();
    void aRepairThatFailsMidwayLeavesTheBooksAsTheyWere();
    void partyTransferMovesAndRepostsTheFromPartysInvoices();
    void partyTransferRefusesWhatItCannotDo_data();
    void partyTransferRefusesWhatItCannotDo();
    void partyTransferPostingRefusedMovesNothing();
    void partyTransferTakesACounterSaleOutOfItsDay();
    void aMovedSaleNeverSharesTheDaysNumber();
    void productTransferMovesLinesWithTheirStockRows();
    void accountTransferMovesLinesAndThePartysDocuments();
    void transferOntoWhatIsNoTargetIsRefused_data();
    void transferOntoWhatIsNoTargetIsRefused();
    void dailySummaryKeepsOnePairPerDate();
    void dailySummaryRoundsHalfToEven_data();
    void dailySummaryRoundsHalfToEven();
    void repostingWritesTheVouchersOnThePresentAccounts();
    void repostingRefusedLeavesEveryVoucherAsItWas();

private:
    void clean();
    // Everything the repairs may touch, as one text to compare.
    QString snapshot();
    int count(const QString &sql, const QVariantList &params = {});
    qint64 secondCustomer();
    // The counter keeps the walk-in customer's sales for the day's closing.
    void deferTheCounter();
    // One piece of the product sold on the counter board to the walk-in customer today.
    DocumentRecords::Outcome ringAtTheCounter(qint64 product, const char *amount, const char *cash);

    std::unique_ptr<DbConnection> m_db;
};

namespace {

const QDate kYesterday(2026, 3, 9);
const QDate kToday(2026, 3, 10);

} // namespace

// The checker runs before the test touches anything. Without it a flaw in the made-up books would
// look like the work of the repair under test.
void tst_Repairs::init()
{
    m_db = ShopBooks::withTwoDaysOfTrade(14);
    clean();
}

// The observer refers to local variables of the test that set it. Taking it off here covers a test
// that ended early, before its own reset, so that no later statement calls into variables that are
// gone.
void tst_Repairs::cleanup()
{
    StatementObserver::set({});
    m_db.reset();
}

// The QVERIFY2 returns from this helper only. A violation marks the test as failed, but the lines
// after the call still run.
void tst_Repairs::clean()
{
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

// Each row becomes one line with its values joined by a bar, and each table is sorted by its key,
// so equal contents give equal texts whatever order the database would return them in. Null and
// empty text look the same here. Only the listed columns are compared: a change to
// Voucher.Remarks, for instance, would not show.
QString tst_Repairs::snapshot()
{
    QStringList out;
    for (const char *sql : {"SELECT SalesID, SalesDate, PartyID, ReadOnly, AccountVoucherID, CashVoucherID FROM data_SalesInfo ORDER BY SalesID",
                            "SELECT SalesDetailID, ProductID FROM data_SalesDetail ORDER BY SalesDetailID",
                            "SELECT StockInfoID, StockDate, ProductID, DailyBalancesID FROM data_StockInfo ORDER BY StockInfoID",
                            "SELECT VoucherID, VoucherDate, VoucherNo, DailyBalancesID FROM Voucher ORDER BY VoucherID",
                            "SELECT VoucherDetailID, VoucherID, AccountNo, DrOrCr, Amount FROM VoucherDetails ORDER BY VoucherDetailID",
                            "SELECT ProfitDate, GroupID, Sale, Purchase FROM data_DailySaleSummary ORDER BY ProfitDate, GroupID"}) {
        QSqlQuery q = m_db->exec(QString::fromLatin1(sql));
        // Taken from the result itself, so a column added to one of the statements above needs no
        // change here.
        const int columns = q.record().count();
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < columns; ++i) row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// Also used for keys such as MAX(AccountVoucherID). A null gives 0, which is why callers check
// that a key is above 0 before they use it.
int tst_Repairs::count(const QString &sql, const QVariantList &params)
{
    return m_db->scalar(sql, params).toInt();
}

// Adds a customer without any trade, so whatever it holds after a transfer came from that
// transfer. The ledger account has to exist as well as the party, because moved invoices are
// posted on it. The result is the PartyID, while the account and the party code are both 120003.
qint64 tst_Repairs::secondCustomer()
{
    m_db->exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, ReadOnly,"
               " Discontinue, ThroughSystemOnly) VALUES (120003, 'GENERAL STORE', 'ASSESTS', 'Detail', 120000, 3, 0, 0, 1)");
    return m_db->insertReturning("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo, ShowIn, Discontinue)"
                                 " VALUES ('120003', 'GENERAL STORE', 1, 120003, 0, 0)",
                                 {}, "PartyID");
}

// The update changes only the table. Starting the workstation again brings the new setting into
// AppConfig, so this has to be called before the first sale that is to be kept for the closing.
void tst_Repairs::deferTheCounter()
{
    m_db->exec("UPDATE gen_AppConfig SET PostNetCashSaleVoucherOnDateClosing = 1");
    ShopBooks::startWorkstation();
}

// With a single piece the rate is also the amount of the line. What the cash does not cover stays
// owed: "50" with "0" leaves 50.00 on the customer, "100" with "100" leaves nothing.
DocumentRecords::Outcome tst_Repairs::ringAtTheCounter(qint64 product, const char *amount, const char *cash)
{
    const SettingsRecord &s = AppConfig::values();
    DocumentRecords board(DocumentKind::counterSaleBoard());
    DocumentDraft e(board.kind());
    e.sessionID = s.CurrentSessionID;
    e.businessUnitID = 1;
    e.partyID = s.CashPartyID;
    e.date = kToday;
    // The next number is asked for on each call, so sales rung one after the other do not take the
    // same one.
    e.number = DocumentRules::DocumentNumber::of(board.NextDocumentNo(e.sessionID));
    const Money rate = Money::parse(QString::fromLatin1(amount));
    e.lines << SaleBooks::counterLine(product, Money::fromWhole(1), DocumentRules::LevelPrice{"C", rate, rate, rate});
    e.cash = Money::parse(QString::fromLatin1(cash));
    return board.InsertDocument(e, 7);
}

// An empty refusal marks a pair of days that must be accepted. The order says how the two days
// relate: Ascending for a range, where From may not lie after To, and Distinct for a move, where
// To may lie before From but not on it.
void tst_Repairs::daysOutsideTheBooksAreRefused_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("refusal");
    const QDate first(2026, 3, 1);
    const int range = int(RepairDates::Order::Ascending), distinct = int(RepairDates::Order::Distinct);
    // Both ends of the books are still inside: 1 March as the first day and 10 March as the
    // working date.
    QTest::newRow("the first day and the working date") << first << kToday << range << QString();
    QTest::newRow("before the first day") << first.addDays(-1) << kToday << range
                                          << "From Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date.";
    // From on 11 March also lies after To on 10 March. The refusal expected is the one about the
    // working date, so that check has to come before the one about the order of the days.
    QTest::newRow("after the working date") << kToday.addDays(1) << kToday << range
                                            << "From Date Must Be Equal To Current Date. So! Please Enter a Valid Date.";
    QTest::newRow("to before the first day") << first << first.addDays(-1) << distinct
                                             << "Changed To Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date.";
    QTest::newRow("to after the working date") << first << kToday.addDays(1) << distinct
                                               << "Change To Date Must Be Equal To Current Date. So! Please Enter a Valid Date.";
    QTest::newRow("a range that ends before it begins") << kToday << kYesterday << range
                                                        << "From Date Must Not Be After The To Date. So! Please Enter a Valid Date.";
    // The same two days as in the row above, accepted here because a move may go backwards.
    QTest::newRow("a day moved back") << kToday << kYesterday << distinct << QString();
    QTest::newRow("a day moved onto itself") << kToday << kToday << distinct
                                             << "From Date And To Date are the same. So! Please Enter a Valid Date.";
}

void tst_Repairs::daysOutsideTheBooksAreRefused()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, order);
    QFETCH(QString, refusal);
    // No refusal comes back as an empty optional, which is turned into an empty string to match
    // the table.
    const auto refused = RepairDates::checkDays(from, to, AppConfig::values().FirstDailyDate, kToday, RepairDates::Order(order));
    QCOMPARE(refused ? refused->text : QString(), refusal);
}

// The count the repair reports must equal the locked documents counted beforehand. Requiring that
// some were locked keeps the test from passing over a day with nothing to do.
void tst_Repairs::unlockLiftsTheLockOfTheRangeOnly()
{
    // The settings load locked yesterday's documents and left today's open.
    const int locked = count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ? AND ReadOnly = 1", {kYesterday});
    QVERIFY(locked > 0);
    const int openToday = count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ? AND ReadOnly = 0", {kToday});
    RepairOutcome r = BackDateUnlock::UnlockInventoryDates(*m_db, kYesterday, kYesterday);
    QVERIFY(r.ok);
    QCOMPARE(r.changed, locked);
    // Counted over all dates. It can be 0 because only yesterday carried locks, and the next check
    // shows that the open documents of today were left alone.
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly <> 0"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ? AND ReadOnly = 0", {kToday}), openToday);
    // Again: nothing is left to unlock, and the answer says so.
    r = BackDateUnlock::UnlockInventoryDates(*m_db, kYesterday, kYesterday);
    QVERIFY(r.ok);
    QCOMPARE(r.changed, 0);
    clean();
}

// Vouchers fall into two kinds, those the operator typed and those posted from documents. Posted
// ones go with their documents, so the accounts scope leaves them behind and the inventory scope
// takes them along.
void tst_Repairs::dateChangeMovesDocumentsWithTheirStockAndVouchers_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("documentsMove");
    QTest::addColumn<bool>("userVouchersMove");
    QTest::addColumn<bool>("postedVouchersMove");
    using S = TransactionDateChange::Scope;
    QTest::newRow("accounts only") << int(S::Accounts) << false << true << false;
    QTest::newRow("inventory only") << int(S::Inventory) << true << false << true;
    QTest::newRow("both") << int(S::Both) << true << true << true;
}

// The target, 1 March, has no trade of its own, so what stands there afterwards is exactly what
// was moved.
void tst_Repairs::dateChangeMovesDocumentsWithTheirStockAndVouchers()
{
    QFETCH(int, scope);
    QFETCH(bool, documentsMove);
    QFETCH(bool, userVouchersMove);
    QFETCH(bool, postedVouchersMove);
    const QDate target(2026, 3, 1);
    const QString docs = "SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?";
    // The second value is ReadOnly: 0 finds the vouchers typed by the operator, 1 the posted ones.
    const QString vouchers = "SELECT COUNT(*) FROM Voucher WHERE VoucherDate = ? AND ReadOnly = ?";
    const int documents = count(docs, {kYesterday}), user = count(vouchers, {kYesterday, 0}), posted = count(vouchers, {kYesterday, 1});
    QVERIFY(documents > 0 && user > 0 && posted > 0);
    const int today = count(docs, {kToday});

    const RepairOutcome r = TransactionDateChange::ChangeTransactionsDate(*m_db, kYesterday, target, TransactionDateChange::Scope(scope));
    QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
    // The repair counts documents and vouchers together. With 5 documents, 2 typed and 6 posted
    // vouchers the accounts scope would report 2, the inventory scope 11 and both together 13.
    QCOMPARE(r.changed, (documentsMove ? documents : 0) + (userVouchersMove ? user : 0) + (postedVouchersMove ? posted : 0));
    QCOMPARE(count(docs, {target}), documentsMove ? documents : 0);
    QCOMPARE(count(vouchers, {target, 0}), userVouchersMove ? user : 0);
    QCOMPARE(count(vouchers, {target, 1}), postedVouchersMove ? posted : 0);
    QCOMPARE(count(docs, {kToday}), today);
    // The stock ledger dates the moved documents' goods on the new day, in its working day.
    const qint64 day = m_db->scalar("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ?", {target}).toLongLong();
    // Looks for stock rows of documents on the target day that carry another date or another
    // working day; there must be none. With the accounts scope no document stands on that day, so
    // the query has nothing to find.
    QCOMPARE(count("SELECT COUNT(*) FROM data_StockInfo s JOIN data_SalesInfo i ON i.SalesID = s.VoucherID"
                   " WHERE i.SalesDate = ? AND (s.StockDate <> ? OR s.DailyBalancesID <> ?)",
                   {target, target, day}),
             0);
    clean();
}

// A move may not carry trade from one accounting session into another. The refusal has to come
// before anything is written, which the snapshot shows.
void tst_Repairs::dateChangeRefusesADayOfAnotherSession()
{
    // The first week of March closed as a session of its own.
    m_db->exec("UPDATE SessionInfo SET SessionFrom = '2026-03-08' WHERE SessionID = 1");
    m_db->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession)"
               " VALUES (3, 'MARCH 1-7', '2026-03-01', '2026-03-07', 0)");
    const QString before = snapshot();
    const RepairOutcome r = TransactionDateChange::ChangeTransactionsDate(*m_db, kYesterday, QDate(2026, 3, 5),
                                                                          TransactionDateChange::Scope::Both);
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{"Changed To Date Lies In Another Accounting Session. So! Please Enter a Valid Date."});
    QCOMPARE(snapshot(), before);
    // Within the session the day moves.
    QVERIFY(TransactionDateChange::ChangeTransactionsDate(*m_db, kYesterday, QDate(2026, 3, 8), TransactionDateChange::Scope::Both).ok);
    clean();
}

// The counter's day, kept for its closing and posted by it, moved back a day
// and then on again: the day's vouchers, their lines and their cash receipt
// name the day they stand on each time; the vouchers the operator typed keep
// their own words.
void tst_Repairs::aMovedDaysVouchersNameTheirNewDay()
{
    deferTheCounter();
    const qint64 panadol = m_db->scalar("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = '100000000017'").toLongLong();
    // The second sale is rung only when the first was accepted, and both must be in the books
    // before the day is closed. One is paid in full, so there is cash to receive, and the other is
    // owed.
    QVERIFY(ringAtTheCounter(panadol, "100", "100").ok && ringAtTheCounter(panadol, "50", "0").ok);
    // An empty optional means that the day was closed.
    QCOMPARE(WorkingDays::closeDay(kToday, kToday.addDays(1), WorkingDays::DayMode::Close), std::nullopt);
    // The highest key among today's documents is taken as the day's voucher, since the closing
    // posts after the other documents have been posted. The cash receipt is found in the same way.
    const qint64 sv = count("SELECT MAX(AccountVoucherID) FROM data_SalesInfo WHERE SalesDate = ?", {kToday});
    const qint64 cr = count("SELECT MAX(CashVoucherID) FROM data_SalesInfo WHERE SalesDate = ?", {kToday});
    QVERIFY(sv > 0 && cr > 0);
    // Puts the remark of the voucher first and then each different remark of its lines. A single
    // line still naming the old day would add a further part to the text and fail the comparison.
    const auto remarks = [this](qint64 voucher) {
        QStringList out{m_db->scalar("SELECT Remarks FROM Voucher WHERE VoucherID = ?", {voucher}).toString()};
        QSqlQuery q = m_db->exec("SELECT DISTINCT Remarks FROM VoucherDetails WHERE VoucherID = ?", {voucher});
        while (q.next()) out << q.value(0).toString();
        return out.join(QLatin1String(" | "));
    };
    const QString typed = "SELECT Remarks FROM Voucher WHERE ReadOnly = 0 ORDER BY VoucherID";
    // The operator's remarks are kept in VoucherID order, which a change of date does not alter,
    // so the lists can be compared entry by entry after each move.
    QStringList operators;
    for (QSqlQuery q = m_db->exec(typed); q.next();) operators << q.value(0).toString();
    // The day goes from 10 March to the 8th and back. The 8th has no trade, so the way back takes
    // only what the first move brought; the 9th would have mixed in its own documents.
    for (const QDate &to : {kYesterday.addDays(-1), kToday}) {
        const QDate from = to == kToday ? kYesterday.addDays(-1) : kToday;
        const RepairOutcome r = TransactionDateChange::ChangeTransactionsDate(*m_db, from, to, TransactionDateChange::Scope::Both);
        QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
        const QString day = SystemDates::listText(to);
        // arg() fills both places of %1 with the same day, once for the voucher and once for its
        // lines.
        QCOMPARE(remarks(sv), QStringLiteral("Auto Net Cash Sales Voucher as on %1 | Auto Net Cash Sales Voucher as on %1").arg(day));
        QCOMPARE(remarks(cr), QStringLiteral("Auto Sales Voucher On %1 | Auto Net Cash Sales Voucher as on %1").arg(day));
        QStringList now;
        for (QSqlQuery q = m_db->exec(typed); q.next();) now << q.value(0).toString();
        QCOMPARE(now, operators);
        clean();
    }
}

// Text without a # is the beginning of the statement to be refused, so "UPDATE Voucher" would also
// catch an update of VoucherDetails. The names with a # stand for a place in the run that a
// beginning alone cannot give, and the test works them out itself.
void tst_Repairs::aRepairThatFailsMidwayLeavesTheBooksAsTheyWere_data()
{
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("failingStatement");   // the statement refused, after others have run
    QTest::newRow("date change") << "date" << "UPDATE Voucher";
    QTest::newRow("product transfer") << "product" << "UPDATE data_SalesDetail";
    QTest::newRow("account transfer") << "account" << "UPDATE data_SalesInfo";
    QTest::newRow("party transfer, at its last document") << "party" << "#last";
    // By the second date the rows of the first have already been replaced. Only a rebuild that
    // takes back the whole run can pass the snapshot.
    QTest::newRow("daily summary rebuild, at its second date") << "summary" << "#second";
    QTest::newRow("re-posting, at its fifth document") << "repost" << "#fifth";
}

// An observer sees each statement and throws a DbError at the chosen one, as a lost connection
// would. The repair has to report the failure and undo what it had already written.
void tst_Repairs::aRepairThatFailsMidwayLeavesTheBooksAsTheyWere()
{
    QFETCH(QString, repair);
    QFETCH(QString, failingStatement);
    const qint64 general = secondCustomer();
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const qint64 lastInvoice = m_db->scalar("SELECT MAX(SalesVNo) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = ?", {hospital}).toLongLong();
    // Taken after the second customer was added, since that customer belongs to the state the
    // repair must come back to.
    const QString before = snapshot();

    // Counts the matching deletions for "#second" and "#fifth". It goes up only when the beginning
    // matches, because && skips the count otherwise.
    int seen = 0;
    StatementObserver::set([&](const QString &sql, const QVariantList &params) {
        bool fail = false;
        // For "#last" the second bound value of the update is compared with the highest SalesID
        // still held by the hospital, so the failure comes at that document after the others have
        // moved. The query made here begins with SELECT and cannot match the test that led to it.
        if (failingStatement == QLatin1String("#last"))
            fail = sql.startsWith("UPDATE data_SalesInfo SET PartyID") && params.value(1).toLongLong() ==
                       m_db->scalar("SELECT MAX(SalesID) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = ?", {hospital}).toLongLong();
        else if (failingStatement == QLatin1String("#second"))
            fail = sql.startsWith("DELETE FROM data_DailySaleSummary") && ++seen == 2;
        else if (failingStatement == QLatin1String("#fifth"))
            fail = sql.startsWith("DELETE FROM VoucherDetails") && ++seen == 5;
        else
            fail = sql.startsWith(failingStatement);
        if (fail) throw DbError(QStringLiteral("the line to the books went dead"), sql);
    });
    RepairOutcome r;
    // The ranges are left open or wide, so that each repair has enough rows to be well under way
    // when its statement fails.
    if (repair == "date")
        r = TransactionDateChange::ChangeTransactionsDate(*m_db, kYesterday, QDate(2026, 3, 1), TransactionDateChange::Scope::Both);
    else if (repair == "product")
        r = DataTransfer::TransferProductData(*m_db, {1, m_db->scalar("SELECT MIN(ProductID) FROM gen_ProductsInfo").toLongLong(),
                                                      m_db->scalar("SELECT MAX(ProductID) FROM gen_ProductsInfo").toLongLong(), {}, {}});
    else if (repair == "account")
        r = DataTransfer::TransferAccountData(*m_db, {1, 120002, 120003, {}, {}});
    else if (repair == "party")
        r = PartyInvoiceTransfer::TransferPartyInvoices(*m_db, {1, int(hospital), int(general), "SALES", 1, lastInvoice});
    else if (repair == "summary")
        r = DailySaleSummary::RebuildDailySaleSummary(*m_db, 1);
    else
        r = InventoryVoucherReposting::RepostInventoryVouchers(*m_db, {1, {}});
    // Taken off before the checks below, which send statements of their own, and while the
    // variables it refers to still exist.
    StatementObserver::set({});
    QVERIFY(!r.ok);
    // A posting class keeps the database's words as its reason.
    QVERIFY2((r.messages.join('\n') + r.reason).contains("the line to the books went dead"), qPrintable(r.messages.join('\n')));
    QCOMPARE(snapshot(), before);
    clean();
}

// The number range takes in sales of other customers too, which have to stay where they are. The
// counts before and after show that the party decides what moves and the numbers only narrow it.
void tst_Repairs::partyTransferMovesAndRepostsTheFromPartysInvoices()
{
    const qint64 general = secondCustomer();
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const int invoices = count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = ?", {hospital});
    QVERIFY(invoices >= 2);
    const int counterSales = count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID <> ?", {hospital});
    QVERIFY(counterSales > 0);
    // The highest sales number of all parties, not only the hospital's, so that counter sales
    // really lie inside the range.
    const qint64 last = m_db->scalar("SELECT MAX(SalesVNo) FROM data_SalesInfo WHERE Type = 'SALES'").toLongLong();
    // Takes a party and an account, and counts the lines on that account in the vouchers of that
    // party's documents. The same text later serves for the new party, with the old account and
    // then with the new one.
    const QString hospitalLines = "SELECT COUNT(*) FROM VoucherDetails d JOIN data_SalesInfo i ON i.AccountVoucherID = d.VoucherID"
                                  " WHERE i.PartyID = ? AND d.AccountNo = ?";
    QVERIFY(count(hospitalLines, {hospital, 120002}) >= invoices);

    // The whole range of numbers: only the hospital's invoices are in it to move.
    int told = 0;
    // The callback only counts how often progress is told. It must come more often than there are
    // invoices, so it is not simply one call for each.
    const RepairOutcome r = PartyInvoiceTransfer::TransferPartyInvoices(*m_db, {1, int(hospital), int(general), "SALES", 1, last},
                                                                        [&](int, int, const QString &) { ++told; });
    QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
    QCOMPARE(r.changed, invoices);
    QVERIFY(told > invoices);
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = ?", {general}), invoices);
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID NOT IN (?, ?)", {hospital, general}),
             counterSales);
    // Every moved invoice books on the new party's ledger account, none on the old one.
    QCOMPARE(count(hospitalLines, {general, 120002}), 0);
    QVERIFY(count(hospitalLines, {general, 120003}) >= invoices);
    clean();

    // Nothing of the hospital's is left: a run over nothing says so.
    const RepairOutcome again = PartyInvoiceTransfer::TransferPartyInvoices(*m_db, {1, int(hospital), int(general), "SALES", 1, last});
    QVERIFY(again.ok);
    QCOMPARE(again.changed, 0);
}

// Each row spoils one field and leaves the others usable, so the message expected can only belong
// to that field. A type of a single blank counts as no type.
void tst_Repairs::partyTransferRefusesWhatItCannotDo_data()
{
    QTest::addColumn<int>("session");
    QTest::addColumn<bool>("fromParty");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no session") << 0 << true << "SALES" << 1 << "Pleases Select A Valid Session To Transfer Its Transactions.";
    QTest::newRow("a session not current") << 2 << true << "SALES" << 1 << "Pleases Select A Valid Session To Transfer Its Transactions.";
    QTest::newRow("no party to move from") << 1 << false << "SALES" << 1
                                           << "Pleases Select A Valid Party Title From To Transfer Transactions.";
    QTest::newRow("no type") << 1 << true << " " << 1 << "Pleases Select A Valid Invoice Type To Transfer Its Transactions.";
    QTest::newRow("no number") << 1 << true << "SALES" << 0 << "Pleases Select A Valid Invoice No To Transfer Its Transactions.";
}

void tst_Repairs::partyTransferRefusesWhatItCannotDo()
{
    QFETCH(int, session);
    QFETCH(bool, fromParty);
    QFETCH(QString, type);
    QFETCH(int, number);
    QFETCH(QString, refusal);
    const qint64 general = secondCustomer();
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const QString before = snapshot();
    // The target party is a good one in each row. The To number stays 0 throughout, and the
    // refusal expected is still the one for the spoilt field.
    const RepairOutcome r = PartyInvoiceTransfer::TransferPartyInvoices(
        *m_db, {session, fromParty ? int(hospital) : 0, int(general), type, number, 0});
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{refusal});
    QCOMPARE(snapshot(), before);
}

// The request itself is in order, and the refusal comes only from the posting of the moved
// invoice. The change of party must then be undone too.
void tst_Repairs::partyTransferPostingRefusedMovesNothing()
{
    // A party whose ledger account is not in the chart cannot be posted to.
    const qint64 general = secondCustomer();
    m_db->exec("UPDATE gen_PartiesInfo SET AccountNo = 0 WHERE PartyID = ?", {general});
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const QString before = snapshot();
    const RepairOutcome r = PartyInvoiceTransfer::TransferPartyInvoices(*m_db, {1, int(hospital), int(general), "SALES", 1, 10000});
    QVERIFY(!r.ok);
    // Only the last message is compared, as the posting may put its own reasons before it.
    QCOMPARE(r.messages.last(), QStringLiteral("Error Found Updating Sales Account Voucher Transaction...."));
    QCOMPARE(snapshot(), before);
}

// The counter keeps the walk-in customer's sales for the day's closing: two
// of them, 100.00 paid and 50.00 owed, posted by the closing. The owed one
// moved to the hospital leaves the day's vouchers for a voucher of its own on
// the hospital's account; the day's vouchers go on over the paid one alone,
// and stay so when the closing is reverted and made again. Moved too, the
// paid one takes the day's vouchers with it; a sale moved back to the
// walk-in customer keeps its own voucher. Every figure is booked once.
void tst_Repairs::partyTransferTakesACounterSaleOutOfItsDay()
{
    // Switched on before the two sales, so that they wait for the closing and are posted together
    // on the day's voucher.
    deferTheCounter();
    const SettingsRecord &s = AppConfig::values();
    const qint64 walkIn = s.CashPartyID;
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const qint64 panadol = m_db->scalar("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = '100000000017'").toLongLong();
    const auto ring = [&](const char *amount, const char *cash) { return ringAtTheCounter(panadol, amount, cash); };
    const DocumentRecords::Outcome paid = ring("100", "100"), owed = ring("50", "0");
    QVERIFY(paid.ok && owed.ok);
    // Pins the day and then loads the settings again, in that order, so that they are loaded for
    // the new day.
    const auto workOn = [](const QDate &day) {
        SystemDates::pinToday(day);
        AppConfig::LoadAppConfig();
    };
    const QDate tomorrow = kToday.addDays(1);
    QCOMPARE(WorkingDays::closeDay(kToday, tomorrow, WorkingDays::DayMode::Close), std::nullopt);
    const qint64 sv = count("SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?", {paid.salesID});
    QVERIFY(sv > 0);
    // Both sales name the same voucher, which is the starting point: one voucher of the day for
    // the two of them.
    QCOMPARE(count("SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?", {owed.salesID}), int(sv));

    const QString voucherOf = "SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?";
    // What the two sales book: sales, the hospital's account, the walk-in's.
    const auto booked = [&](qint64 account, const char *side) {
        return Money::fromVariant(m_db->scalar(
            "SELECT SUM(Amount) FROM VoucherDetails WHERE AccountNo = ? AND DrOrCr = ? AND VoucherID IN"
            " (SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID IN (?, ?))",
            {account, QString::fromLatin1(side), paid.salesID, owed.salesID}));
    };
    const qint64 hospitalAccount = 120002;
    const qint64 walkInAccount = m_db->scalar("SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = ?", {walkIn}).toLongLong();
    // The number range begins and ends with the sale's own number, so exactly one document can be
    // moved.
    const auto move = [&](qint64 from, qint64 to, const DocumentRecords::Outcome &sale) {
        const RepairOutcome r = PartyInvoiceTransfer::TransferPartyInvoices(
            *m_db, {s.CurrentSessionID, int(from), int(to), "SALES", sale.number, sale.number});
        QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
        QCOMPARE(r.changed, 1);
    };
    // Sales must stay at 150 in credit wherever the two sales are posted. The debit on the
    // hospital is the amount given, and the walk-in customer has the rest: with "50" on the
    // hospital, 100 is left for the walk-in customer.
    const auto everyFigureOnce = [&](const char *onHospital) {
        QCOMPARE(booked(s.SalesAccount, "Cr"), Money::fromWhole(150));
        QCOMPARE(booked(hospitalAccount, "Dr"), Money::parse(QString::fromLatin1(onHospital)));
        QCOMPARE(booked(hospitalAccount, "Dr") + booked(walkInAccount, "Dr"), Money::fromWhole(150));
    };

    move(walkIn, hospital, owed);
    QCOMPARE(count(voucherOf, {paid.salesID}), int(sv));
    const int own = count(voucherOf, {owed.salesID});
    // The moved sale needs a voucher, and it must not be the day's voucher, which goes on for the
    // paid sale alone.
    QVERIFY(own > 0 && own != int(sv));
    everyFigureOnce("50");
    clean();

    // The closing reverted and made again: the moved sale keeps its voucher.
    workOn(tomorrow);
    QCOMPARE(WorkingDays::revertDay(tomorrow, kToday), std::nullopt);
    workOn(kToday);
    QCOMPARE(WorkingDays::closeDay(kToday, tomorrow, WorkingDays::DayMode::Close), std::nullopt);
    QCOMPARE(count(voucherOf, {owed.salesID}), own);
    // Only that there is a voucher is asked, not which one, because the second closing posts the
    // day anew. The moved sale, in contrast, must still name the same key.
    QVERIFY(count(voucherOf, {paid.salesID}) > 0);
    everyFigureOnce("50");
    clean();

    // Every sale of the day moved: the day's vouchers are gone with them.
    const int day = count(voucherOf, {paid.salesID});
    // The paid sale was the last on the day's voucher, so moving it has to remove that voucher and
    // not leave it empty.
    move(walkIn, hospital, paid);
    QCOMPARE(count("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?", {day}), 0);
    everyFigureOnce("150");
    clean();

    // Moved back to the walk-in customer, it is still posted once, on its own.
    move(hospital, walkIn, owed);
    QCOMPARE(count(voucherOf, {owed.salesID}), own);
    everyFigureOnce("100");
    clean();
    ShopBooks::startWorkstation();
}

// Three walk-in sales kept for the closing: the day's voucher carries the
// number of the last, which has no voucher of its own. The first moved to
// the hospital takes its own number, which no voucher holds; the last moved
// takes the day's voucher off its number onto the one left before it; the
// closing reverted and made again numbers the day's voucher so once more.
void tst_Repairs::aMovedSaleNeverSharesTheDaysNumber()
{
    // Kept for the closing, the three sales have no voucher until the day is closed.
    deferTheCounter();
    const SettingsRecord &s = AppConfig::values();
    const qint64 walkIn = s.CashPartyID;
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const qint64 panadol = m_db->scalar("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = '100000000017'").toLongLong();
    const auto ring = [&] {
        const DocumentRecords::Outcome o = ringAtTheCounter(panadol, "40", "40");
        // The lambda has to return an outcome, so QVERIFY, which leaves with a plain return,
        // cannot be used in it. qFatal stops the run with the reason instead.
        if (!o.ok) qFatal("The counter sale was refused: %s", qPrintable(o.messages.join('\n')));
        return o;
    };
    // The three are rung from left to right, so their numbers rise in that order. The checks below
    // depend on last having the highest number.
    const DocumentRecords::Outcome first = ring(), second = ring(), last = ring();
    // The inner join finds no row for a sale without a voucher, and the result is then an empty
    // string.
    const auto numberOf = [&](const DocumentRecords::Outcome &sale) {
        return m_db->scalar("SELECT v.VoucherNo FROM data_SalesInfo s INNER JOIN Voucher v ON v.VoucherID = s.AccountVoucherID"
                            " WHERE s.SalesID = ?", {sale.salesID}).toString();
    };
    const auto sv = [](const DocumentRecords::Outcome &sale) { return QStringLiteral("SV-%1").arg(sale.number); };
    const auto move = [&](const DocumentRecords::Outcome &sale) {
        const RepairOutcome r = PartyInvoiceTransfer::TransferPartyInvoices(
            *m_db, {s.CurrentSessionID, int(walkIn), int(hospital), "SALES", sale.number, sale.number});
        QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
    };
    const QDate tomorrow = kToday.addDays(1);
    QCOMPARE(WorkingDays::closeDay(kToday, tomorrow, WorkingDays::DayMode::Close), std::nullopt);
    // Say the sales are numbered 21, 22 and 23: the voucher that covers them all is SV-23.
    QCOMPARE(numberOf(first), sv(last));
    clean();

    // Sale 21 gets SV-21 for itself, while 22 and 23 remain on SV-23.
    move(first);
    QCOMPARE(numberOf(first), sv(first));
    QCOMPARE(numberOf(second), sv(last));
    clean();
    // Sale 23 now needs SV-23 for its own voucher. The day's voucher has to give the number up
    // first and becomes SV-22, after the only sale still on it.
    move(last);
    QCOMPARE(numberOf(last), sv(last));
    QCOMPARE(numberOf(second), sv(second));
    clean();

    // As after any closing, the reverting is done on the following day, and the settings are
    // loaded again after each change of day.
    SystemDates::pinToday(tomorrow);
    AppConfig::LoadAppConfig();
    QCOMPARE(WorkingDays::revertDay(tomorrow, kToday), std::nullopt);
    SystemDates::pinToday(kToday);
    AppConfig::LoadAppConfig();
    // With the closing reverted the sale that still waits has no voucher at all.
    QCOMPARE(numberOf(second), QString());
    // One more sale while the day is open again, number 24 in the example. The new closing puts 22
    // and 24 together on SV-24, the moved sales keep SV-21 and SV-23, and SV-22 must be held by no
    // voucher.
    const DocumentRecords::Outcome after = ring();
    QCOMPARE(WorkingDays::closeDay(kToday, tomorrow, WorkingDays::DayMode::Close), std::nullopt);
    QCOMPARE(numberOf(second), sv(after));
    QCOMPARE(numberOf(after), sv(after));
    QCOMPARE(numberOf(first), sv(first));
    QCOMPARE(numberOf(last), sv(last));
    QCOMPARE(count("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = ?", {sv(second)}), 0);
    clean();
    ShopBooks::startWorkstation();
}

// Moves one day's lines of a product to another and checks three things that must stay: the other
// day's lines, the stock rows without a document, and the soundness of the books.
void tst_Repairs::productTransferMovesLinesWithTheirStockRows()
{
    const qint64 from = m_db->scalar("SELECT MIN(ProductID) FROM gen_ProductsInfo").toLongLong();
    const qint64 to = m_db->scalar("SELECT MAX(ProductID) FROM gen_ProductsInfo").toLongLong();
    const QString lines = "SELECT COUNT(*) FROM data_SalesDetail d JOIN data_SalesInfo i ON i.SalesID = d.SalesID"
                          " WHERE d.ProductID = ? AND i.SalesDate = ?";
    const int yesterday = count(lines, {from, kYesterday}), today = count(lines, {from, kToday});
    const int toBefore = count(lines, {to, kYesterday});
    QVERIFY(yesterday > 0 && today > 0);
    // Stock rows with no document behind them cannot follow a sales line. They have to stay with
    // the old product, and the same count is taken again after the move.
    const int openingRows = count("SELECT COUNT(*) FROM data_StockInfo WHERE ProductID = ? AND VoucherID NOT IN"
                                  " (SELECT SalesID FROM data_SalesInfo)", {from});

    // The check is called by itself, without a transfer, and must give a refusal when a product
    // would be moved onto itself.
    QCOMPARE(DataTransfer::validateProducts({1, from, from, {}, {}})->text,
             QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Product Title To Transfer Transactions."));
    // Yesterday alone (no To date).
    const RepairOutcome r = DataTransfer::TransferProductData(*m_db, {1, from, to, kYesterday, {}});
    QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
    // Each line is counted together with its stock row: 3 lines make 6 changes.
    QCOMPARE(r.changed, 2 * yesterday);
    QCOMPARE(count(lines, {from, kYesterday}), 0);
    QCOMPARE(count(lines, {to, kYesterday}), toBefore + yesterday);
    QCOMPARE(count(lines, {from, kToday}), today);
    QCOMPARE(count("SELECT COUNT(*) FROM data_StockInfo WHERE ProductID = ? AND VoucherID NOT IN (SELECT SalesID FROM data_SalesInfo)",
                   {from}),
             openingRows);
    clean();
    // A day with nothing of the product any more changes nothing, and says so.
    QCOMPARE(DataTransfer::TransferProductData(*m_db, {1, from, to, kYesterday, kYesterday}).changed, 0);
}

// The account numbers lead to the parties: moving account 120002 to 120003 also hands the
// documents of the first account's party to that of the second. The total reported is voucher
// lines plus documents.
void tst_Repairs::accountTransferMovesLinesAndThePartysDocuments()
{
    const qint64 general = secondCustomer();
    const qint64 hospital = m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'").toLongLong();
    const int documents = count("SELECT COUNT(*) FROM data_SalesInfo WHERE PartyID = ?", {hospital});
    const int lines = count("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 120002");
    QVERIFY(documents > 0 && lines > 0);
    const RepairOutcome r = DataTransfer::TransferAccountData(*m_db, {1, 120002, 120003, {}, {}});
    QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
    QCOMPARE(r.changed, lines + documents);
    QCOMPARE(count("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 120002"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE PartyID = ?", {general}), documents);
    clean();
    // An account of no party: its lines move, no document does.
    const int cash = count("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?", {AppConfig::values().Cash});
    // This account belongs to no party, so the number reported must be the voucher lines alone.
    m_db->exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, ReadOnly,"
               " Discontinue) VALUES (110009, 'CASH BOX 2', 'ASSESTS', 'Detail', 110000, 3, 0, 0)");
    QCOMPARE(DataTransfer::TransferAccountData(*m_db, {1, AppConfig::values().Cash, 110009, {}, {}}).changed, cash);
    clean();
}

// The targets are written as qint64 because Qt Test requires a value of exactly the column's type,
// and a plain int would stop the run. Account 120000 exists but is the parent of the customers'
// accounts, so it cannot take lines itself.
void tst_Repairs::transferOntoWhatIsNoTargetIsRefused_data()
{
    QTest::addColumn<bool>("product");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<QString>("message");
    const QString account = QStringLiteral("Pleases Select A Valid Account Title To Transfer Transactions.");
    QTest::newRow("an account the chart does not hold") << false << qint64(999999) << account;
    QTest::newRow("a group account") << false << qint64(120000) << account;
    QTest::newRow("a product the books do not hold") << true << qint64(99999)
                                                      << QStringLiteral("Pleases Select A Valid Product Title To Transfer Transactions.");
}

// Lines moved onto a record the books do not hold would drop out of every
// ledger and stock figure: refused, whatever window or routine asks.
void tst_Repairs::transferOntoWhatIsNoTargetIsRefused()
{
    QFETCH(bool, product);
    QFETCH(qint64, target);
    QFETCH(QString, message);
    // The refusal alone is not enough: the snapshot also shows that no line was moved before the
    // target was looked at.
    const QString before = snapshot();
    const RepairOutcome r =
        product ? DataTransfer::TransferProductData(*m_db, {1, m_db->scalar("SELECT MIN(ProductID) FROM gen_ProductsInfo").toLongLong(),
                                                            target, {}, {}})
                : DataTransfer::TransferAccountData(*m_db, {1, 120002, target, {}, {}});
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{message});
    QCOMPARE(snapshot(), before);
    clean();
}

// Works the day's totals out a second time in the test and holds the routine to them, then stores
// and rebuilds them to see that rows are replaced and not added.
void tst_Repairs::dailySummaryKeepsOnePairPerDate()
{
    // A line sold at no discount rate counts what it was stored for (its rate what the amount gives a piece).
    const qint64 line = m_db->scalar("SELECT MIN(d.SalesDetailID) FROM data_SalesDetail d JOIN data_SalesInfo i ON i.SalesID = d.SalesID"
                                     " WHERE i.Type = 'SALES' AND i.SalesDate = ?", {kYesterday}).toLongLong();
    // One line is forced to a discount rate of 0, so that both ways of reckoning below are used.
    // The unit rate is set to fit the amount: a quantity of 10 gives 123.45 a piece.
    m_db->exec("UPDATE data_SalesDetail SET DiscRate = 0, Amount = 1234.5, UnitRate = ROUND(1234.5 / Quantity, 4) WHERE SalesDetailID = ?", {line});
    Money sale, cost;
    QSqlQuery q = m_db->exec("SELECT d.Quantity, d.DiscRate, d.Amount, d.CostRate FROM data_SalesDetail d"
                             " JOIN data_SalesInfo i ON i.SalesID = d.SalesID WHERE i.Type = 'SALES' AND i.SalesDate = ?", {kYesterday});
    while (q.next()) {
        const Money rate = Money::fromVariant(q.value(1));
        // A line with a discount rate counts quantity times that rate, one without counts its
        // stored amount. So 3 pieces at 10 add 30, and the changed line adds 1234.5. The cost is
        // quantity times cost rate in both cases.
        sale += rate.isZero() ? Money::fromVariant(q.value(2)) : Money::fromVariant(q.value(0)).times(rate);
        cost += Money::fromVariant(q.value(0)).times(Money::fromVariant(q.value(3)));
    }
    // The pharmacy's products are of no group 1: every line is on the S side.
    const DailySaleSummary::Totals t = DailySaleSummary::sumDay(*m_db, kYesterday, 1);
    QCOMPARE(t.saleS, sale);
    QCOMPARE(t.purchaseS, cost);
    QVERIFY(t.saleB.isZero() && t.purchaseB.isZero());

    // Stored twice, and rebuilt: one pair of rows a date, with the last amounts.
    QVERIFY(DailySaleSummary::SaveDailySaleSummary(*m_db, kYesterday, {Money::fromWhole(1), Money::fromWhole(2), Money::fromWhole(3), Money::fromWhole(4)}).ok);
    QVERIFY(DailySaleSummary::SaveDailySaleSummary(*m_db, kYesterday, {Money::fromWhole(5), Money::fromWhole(6), Money::fromWhole(7), Money::fromWhole(8)}).ok);
    QCOMPARE(count("SELECT COUNT(*) FROM data_DailySaleSummary WHERE ProfitDate = ?", {kYesterday}), 2);
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT Sale FROM data_DailySaleSummary WHERE ProfitDate = ? AND GroupID = 2", {kYesterday})),
             Money::fromWhole(7));
    QList<int> told;
    // Progress is told once at the start with 0 and then after each date, hence 0, 1, 2 for two
    // dates. The result counts dates, while the table holds two rows for each, 4 in all.
    const RepairOutcome r = DailySaleSummary::RebuildDailySaleSummary(*m_db, 1, [&](int done, int, const QString &) { told << done; });
    QVERIFY(r.ok);
    QCOMPARE(r.changed, 2);
    QCOMPARE(told, (QList<int>{0, 1, 2}));
    QCOMPARE(count("SELECT COUNT(*) FROM data_DailySaleSummary"), 4);
    // The rebuild has replaced the made-up 7 with the sum worked out from the lines.
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT Sale FROM data_DailySaleSummary WHERE ProfitDate = ? AND GroupID = 2", {kYesterday})),
             sale);
    // A session without sales writes nothing.
    QCOMPARE(DailySaleSummary::RebuildDailySaleSummary(*m_db, 2).changed, 0);
    clean();
}

// Only an exact half goes to the even whole: 12.5 becomes 12 but 13.5 becomes 14, and the same
// holds below zero. A little over the half, as in 12.5001, goes up as usual.
void tst_Repairs::dailySummaryRoundsHalfToEven_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("whole");
    QTest::newRow("12.5") << "12.5" << "12";
    QTest::newRow("13.5") << "13.5" << "14";
    QTest::newRow("-2.5") << "-2.5" << "-2";
    QTest::newRow("-3.5") << "-3.5" << "-4";
    QTest::newRow("12.5001") << "12.5001" << "13";
    QTest::newRow("0.4999") << "0.4999" << "0";
}

void tst_Repairs::dailySummaryRoundsHalfToEven()
{
    QFETCH(QString, amount);
    QFETCH(QString, whole);
    // Compared as text without decimals, so the result must really be a whole amount.
    QCOMPARE(DailySaleSummary::roundedToWhole(Money::parse(amount)).toString(0), whole);
}

// After the change of account only the sales from the given day on are written anew, inside the
// vouchers they already have.
void tst_Repairs::repostingWritesTheVouchersOnThePresentAccounts()
{
    // The settings now book sales on another account.
    m_db->exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, ReadOnly,"
               " Discontinue) VALUES (400009, 'COUNTER SALES', 'REVENUES', 'Detail', 400000, 3, 0, 0)");
    // Kept as a value before the settings are loaded again, because SalesAccount then gives the
    // new account.
    const qint64 oldSales = AppConfig::values().SalesAccount;
    m_db->exec("UPDATE gen_AppConfig SET SalesAccount = 400009");
    // Loads the changed account into AppConfig. With the table alone updated the re-posting would
    // still go by the old one.
    ShopBooks::startWorkstation();
    const QString vouchers = "SELECT AccountVoucherID, CashVoucherID FROM data_SalesInfo WHERE Type = 'SALES' ORDER BY SalesID";
    QStringList keys;
    // Holds each sale's pair of voucher keys as text, such as 15/16, in SalesID order. The same
    // list taken afterwards must be equal, since re-posting replaces the lines and not the
    // vouchers.
    for (QSqlQuery q = m_db->exec(vouchers); q.next();) keys << q.value(0).toString() + '/' + q.value(1).toString();
    const int purchases = count("SELECT COUNT(*) FROM VoucherDetails d JOIN data_SalesInfo i ON i.AccountVoucherID = d.VoucherID"
                                " WHERE i.Type = 'PURCHASE'");
    // From today on: yesterday's sales keep the old account.
    const int yesterdaysOld = count("SELECT COUNT(*) FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                                    " WHERE d.AccountNo = ? AND v.VoucherDate = ?", {oldSales, kYesterday});
    QVERIFY(yesterdaysOld > 0);
    const RepairOutcome r = InventoryVoucherReposting::RepostInventoryVouchers(*m_db, {1, kToday});
    QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
    // Sales and sales returns of today are re-posted, one change for each document.
    QCOMPARE(r.changed, count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type IN ('SALES', 'SRETURN') AND SalesDate = ?", {kToday}));
    QCOMPARE(count("SELECT COUNT(*) FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                   " WHERE d.AccountNo = ? AND v.VoucherDate = ?", {oldSales, kToday}),
             0);
    QVERIFY(count("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 400009") > 0);
    QCOMPARE(count("SELECT COUNT(*) FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                   " WHERE d.AccountNo = ? AND v.VoucherDate = ?", {oldSales, kYesterday}),
             yesterdaysOld);
    // The vouchers keep their keys (and so their numbers); purchases are untouched.
    QStringList after;
    for (QSqlQuery q = m_db->exec(vouchers); q.next();) after << q.value(0).toString() + '/' + q.value(1).toString();
    QCOMPARE(after, keys);
    QCOMPARE(count("SELECT COUNT(*) FROM VoucherDetails d JOIN data_SalesInfo i ON i.AccountVoucherID = d.VoucherID"
                   " WHERE i.Type = 'PURCHASE'"), purchases);
    clean();
}

// Without a sales account no sale can be posted, so the run must stop and leave the vouchers as
// they were.
void tst_Repairs::repostingRefusedLeavesEveryVoucherAsItWas()
{
    m_db->exec("UPDATE gen_AppConfig SET SalesAccount = 0");
    ShopBooks::startWorkstation();
    const QString before = snapshot();
    const RepairOutcome r = InventoryVoucherReposting::RepostInventoryVouchers(*m_db, {1, {}});
    QVERIFY(!r.ok);
    // The first message gives the cause from the settings and the last one says what became of the
    // run. Others may stand between them.
    QCOMPARE(r.messages.first(), QStringLiteral("Sales Account is missing in Configuration..."));
    QCOMPARE(r.messages.last(), QStringLiteral("Sales Vouchers Can't be Re-Posted Due to Sale Voucher Posting Error..."));
    QCOMPARE(snapshot(), before);
    // Session 0 is no session, and its message is the only one, although the sales account is
    // still missing. The session is therefore looked at before the posting begins.
    QCOMPARE(InventoryVoucherReposting::RepostInventoryVouchers(*m_db, {0, {}}).messages,
             QStringList{"Pleases Select A Valid Session to Post its Transactions."});
    clean();
}

// No widget is made in these tests, so the guiless main with its plain core application is enough
// and no display is needed.
QTEST_GUILESS_MAIN(tst_Repairs)
#include "tst_Repairs.moc"
