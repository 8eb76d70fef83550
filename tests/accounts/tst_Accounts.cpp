// The chart of accounts, the session balances and their carry-forward, and
// the ledger views.

#include "LedgerFixture.h"
#include "accounts/AccountRules.h"
#include "accounts/SessionProcedures.h"
#include "ledger/AccountLookups.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Rows of a statement as text, one line per row, fields joined by "|".
// Money columns are given by name and shown with two decimals, dates in ISO
// form, an empty value as "-": the same text on both databases.
QStringList rows(const QString &sql, const QStringList &moneyColumns = {}, const QStringList &dateColumns = {})
{
    // Stays empty when the statement gives no row, so a comparison with expected lines then fails
    // on the list size.
    QStringList out;
    QSqlQuery q = DbConnection::current()->exec(sql);
    while (q.next()) {
        QStringList fields;
        // The column names are taken from the record, so an alias in the SELECT decides whether a
        // column counts as money or as a date.
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = q.value(i);
            const QString name = rec.fieldName(i).toLower();
            // Null is tested before the formats. A null amount therefore reads "-" and a stored
            // zero reads "0.00", which lets the expected lines tell a missing value from a zero.
            if (v.isNull()) fields << QStringLiteral("-");
            else if (moneyColumns.contains(name, Qt::CaseInsensitive)) fields << Money::fromVariant(v).toString(2);
            else if (dateColumns.contains(name, Qt::CaseInsensitive)) fields << v.toDate().toString(Qt::ISODate);
            else fields << v.toString();
        }
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// Puts a third-level Detail account straight into the chart through the fixture, without the
// checks of AccountRules::createAccount. The title and type are taken as written, which
// closedSessionBooks uses to store the type "Equity" in mixed case.
void detail(qint64 no, const char *title, const char *type, qint64 parent)
{
    LedgerFixture::account(no, QString::fromLatin1(title), QString::fromLatin1(type), QStringLiteral("Detail"), parent, 3);
}

} // namespace

// Qt Test runs the private slots as tests and calls init before each of them. closedSessionBooks
// is an ordinary private method, so it runs only where a test calls it.
class tst_Accounts : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void newBooksHoldTheStartingChart();
    void proposalsForANewAccount_data();
    void proposalsForANewAccount();
    void newAccountGetsItsZeroBalanceRow();
    void accountInUseIsNotDeleted();

    void seedingGivesEveryAccountAndProductOneRow();
    void carryForwardOfAccounts();
    void endingBalancesOfAClosedSession();
    void carryForwardOfStock();

    void viewsGiveTheSameRowsOnBothDatabases();

private:
    void closedSessionBooks();
    // Keeps the connection of the running test open. The tests write through it while rows() reads
    // through DbConnection::current(), so both have to reach the same database.
    std::unique_ptr<DbConnection> m_db;
};

void tst_Accounts::init()
{
    // New books for each test, so no test sees the accounts, vouchers or sessions another one
    // wrote.
    m_db = LedgerFixture::fresh();
    AppConfig::resetToUnloaded();
    // Session 3 is set after the reset, which would otherwise wipe it. The number comes back in
    // newAccountGetsItsZeroBalanceRow, where the balance rows of new accounts must carry it.
    AppConfig::mutableValues().CurrentSessionID = 3;
}

void tst_Accounts::newBooksHoldTheStartingChart()
{
    // These ten accounts are the ground the other tests count on: the seeding test expects 10
    // balance rows, and the closing test expects 14 after adding four accounts. A change to the
    // starting chart therefore changes those numbers too.
    QCOMPARE(rows(QStringLiteral("SELECT AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel,"
                                 " ReadOnly, ThroughSystemOnly, Discontinue FROM Accounts ORDER BY AccountNo")),
             (QStringList{
                 "100000|ASSESTS|ASSESTS|General|0|1|1|0|0",
                 "110000|CASH AND BANK|ASSESTS|General|100000|2|1|0|0",
                 "110001|CASH IN HAND|ASSESTS|Detail|110000|3|0|0|0",
                 "120000|CUSTOMERS|ASSESTS|General|100000|2|1|1|0",
                 "120001|NET CASH SALE|ASSESTS|Detail|120000|3|1|1|0",
                 "200000|LIABILITIES|LIABILITIES|General|0|1|1|0|0",
                 "210000|SUPPLIERS|LIABILITIES|General|200000|2|1|1|0",
                 "300000|EQUITY|EQUITY|General|0|1|1|0|0",
                 "400000|REVENUES|REVENUES|General|0|1|1|0|0",
                 "500000|EXPENSES|EXPENSES|General|0|1|1|0|0",
             }));
}

void tst_Accounts::proposalsForANewAccount_data()
{
    QTest::addColumn<qint64>("parent");
    QTest::addColumn<qint64>("held");        // a number some other account holds already (0: none)
    QTest::addColumn<QString>("proposal");   // "number nature", or "-" for none
    // 100000 already has the children 110000 and 120000, so the next second-level number is 120000
    // + 10000 = 130000.
    QTest::newRow("under a first-level account: General") << qint64(100000) << qint64(0) << "130000 General";
    // Its first child: the parent's number plus a step, never a number Save refuses.
    QTest::newRow("first-level account without children") << qint64(300000) << qint64(0) << "310000 General";
    // Detail numbers go up by one instead of by 10000: the last child of 110000 is 110001, so
    // 110002 follows.
    QTest::newRow("under a second-level account: Detail") << qint64(110000) << qint64(0) << "110002 Detail";
    QTest::newRow("second-level account without children") << qint64(210000) << qint64(0) << "210001 Detail";
    // A series of another parent that ran into the block is stepped over.
    QTest::newRow("next Detail number held elsewhere") << qint64(110000) << qint64(110002) << "110003 Detail";
    // The first choice, 300000 + 10000 = 310000, is taken by the stray account, so the proposal
    // moves one whole step on to 320000 and not to 310001.
    QTest::newRow("first General number held elsewhere") << qint64(300000) << qint64(310000) << "320000 General";
    QTest::newRow("nothing under a Detail account") << qint64(110001) << qint64(0) << "-";
    QTest::newRow("nothing under a missing account") << qint64(999990) << qint64(0) << "-";
}

void tst_Accounts::proposalsForANewAccount()
{
    QFETCH(qint64, parent);
    QFETCH(qint64, held);
    QFETCH(QString, proposal);
    // The stray account is filed under 510000, not under the parent being tried. It is thus no
    // child of that parent and can affect the proposal only by holding the number.
    if (held > 0)
        m_db->exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                                  " AccountLevel, Discontinue, ReadOnly) VALUES (?, 'STRAY', 'EXPENSES', 'Detail', 510000, 3, 0, 0)"),
                   {held});
    const auto p = AccountRules::proposeChild(parent);
    // An empty result is turned into "-", so the rows that expect no proposal are compared in the
    // same way as the others.
    QCOMPARE(p ? QStringLiteral("%1 %2").arg(p->accountNo).arg(p->nature) : QStringLiteral("-"), proposal);
}

void tst_Accounts::newAccountGetsItsZeroBalanceRow()
{
    // The blanks around the title are there on purpose: the row read back below must hold "PETTY
    // CASH" without them.
    QCOMPARE(AccountRules::createAccount({110002, QStringLiteral(" PETTY CASH "), QStringLiteral("ASSESTS"),
                                          QStringLiteral("Detail"), 110000, QString()}),
             AccountRules::SaveResult::Saved);
    QCOMPARE(AccountRules::createAccount({130000, QStringLiteral("BANKS"), QStringLiteral("ASSESTS"),
                                          QStringLiteral("General"), 100000, QString()}),
             AccountRules::SaveResult::Saved);
    // The level and the ReadOnly flag are not passed in, they follow from the parent and the
    // nature. The Detail account under second-level 110000 gets level 3 and stays editable, the
    // General one under 100000 gets level 2 and ReadOnly 1.
    QCOMPARE(rows(QStringLiteral("SELECT AccountNo, AccountTitle, AccountLevel, ReadOnly FROM Accounts"
                                 " WHERE AccountNo IN (110002, 130000) ORDER BY AccountNo")),
             (QStringList{"110002|PETTY CASH|3|0", "130000|BANKS|2|1"}));
    // Read without a WHERE clause, so the two lines also show that saving added one row per new
    // account in the current session 3 and none for the accounts that were there before.
    QCOMPARE(rows(QStringLiteral("SELECT SessionID, AccountNo, OpeningBal, DrAmount, CrAmount FROM SessionBalances ORDER BY AccountNo"),
                  {"openingbal", "dramount", "cramount"}),
             (QStringList{"3|110002|0.00|0.00|0.00", "3|130000|0.00|0.00|0.00"}));

    // A number or a title (letter case and blanks aside) already in the chart: nothing is written.
    QCOMPARE(AccountRules::createAccount({110001, QStringLiteral("ANOTHER"), QStringLiteral("ASSESTS"),
                                          QStringLiteral("Detail"), 110000, QString()}),
             AccountRules::SaveResult::NumberTaken);
    // 110003 is free, so the title alone can cause this refusal. It differs from the saved one in
    // letter case and leading blanks.
    QCOMPARE(AccountRules::createAccount({110003, QStringLiteral("  petty cash"), QStringLiteral("ASSESTS"),
                                          QStringLiteral("Detail"), 110000, QString()}),
             AccountRules::SaveResult::TitleTaken);
    // Still the two rows of the accounts saved above: neither refused call left a balance row
    // behind, and 110003 did not reach the chart.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances")).toInt(), 2);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 110003")).toInt(), 0);
}

void tst_Accounts::accountInUseIsNotDeleted()
{
    // Four accounts, each set up to be held by a different thing or by nothing: 110001 has a
    // voucher line, 110003 an opening of -40, 110000 has children, and 110002 has just an opening
    // row of zero.
    detail(110002, "PETTY CASH", "ASSESTS", 110000);
    detail(110003, "SAFE", "ASSESTS", 110000);
    LedgerFixture::opening(1, 110002, "0");
    LedgerFixture::opening(2, 110003, "-40");
    LedgerFixture::voucher("JV-1", QDate(2026, 3, 1), 1, {{110001, "-5"}});
    QCOMPARE(AccountRules::usage(110001), AccountRules::Usage::InVouchers);
    QCOMPARE(AccountRules::usage(110003), AccountRules::Usage::HasOpeningBalance);
    QCOMPARE(AccountRules::usage(110000), AccountRules::Usage::HasChildren);
    // A balance row alone does not make an account used. With an opening of 0 it counts as free,
    // or no account could be deleted once its row had been seeded.
    QCOMPARE(AccountRules::usage(110002), AccountRules::Usage::Free);
    // A setting that names an account keeps it: the postings would read a
    // number that is no longer in the chart. Without a settings row the
    // default cash account counts.
    detail(110004, "DRAWER", "ASSESTS", 110000);
    // With its voucher line gone, 110001 can no longer be reported as InVouchers, so the next
    // check reaches the settings.
    m_db->exec(QStringLiteral("DELETE FROM VoucherDetails"));
    QCOMPARE(AccountRules::usage(110001), AccountRules::Usage::NamedBySetting);
    m_db->exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, SalesDiscountAccount) VALUES (110001, 110004)"));
    // deleteAccount answers with the reason that stopped it, in the same values as usage(), and
    // the account must still be in the chart afterwards.
    QCOMPARE(AccountRules::deleteAccount(110004), AccountRules::Usage::NamedBySetting);
    QVERIFY(!AccountExists(110004).isEmpty());
    // The text quotes the name of the setting column, so the user can see which setting has to
    // change before the account can go.
    QVERIFY(AccountRules::namedBySettingText(110004, QStringLiteral("Account No")).contains(QLatin1String("\"SalesDiscountAccount\"")));
    // Free according to usage() above. The two checks that follow look at the effect: the account
    // is gone, and its zero opening row in SessionBalances went with it.
    AccountRules::deleteAccount(110002);
    QCOMPARE(AccountExists(110002), QString());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110002")).toInt(), 0);
}

void tst_Accounts::seedingGivesEveryAccountAndProductOneRow()
{
    m_db->exec(QStringLiteral("INSERT INTO gen_ProductsInfo VALUES (1, 0), (2, 0)"));
    // An opening entered before the seeding, in the very session that is seeded. It must be
    // neither overwritten nor doubled.
    LedgerFixture::opening(2, 110001, "75");
    // Run twice because seeding has to be repeatable: the second pass finds the rows of the first
    // and must add nothing.
    for (int i = 0; i < 2; ++i) {
        sp_InsertIntoSessionBalances(2);
        sp_InsertIntoStockBalances(2);
    }
    // The two counts work together. A doubled row would raise the first above 10, and a missing
    // account would lower the second below 10.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = 2")).toInt(), 10);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT AccountNo) FROM SessionBalances WHERE SessionID = 2")).toInt(), 10);
    // The opening typed before stays.
    QCOMPARE(Money::fromVariant(m_db->scalar(QStringLiteral("SELECT SUM(OpeningBal) FROM SessionBalances"))).toString(2),
             QStringLiteral("75.00"));
    QCOMPARE(rows(QStringLiteral("SELECT SessionID, ProductID, OpeningBal FROM StockBalances ORDER BY ProductID"), {"openingbal"}),
             (QStringList{"2|1|0.00", "2|2|0.00"}));
}

// Session 1 (March 2026) is being closed into session 2:
//   110001 cash        opening 1000, Dr 500, Cr 300         -> 1200
//   210001 supplier    Cr 1500                              -> -1500
//   400001 sales       Cr 9000                              -> income row -9000
//   110002 petty cash  Dr 100, Cr 100                       -> 0, untouched
//   300001 capital     type written "Equity"                -> not carried
//   110000 (General)   opening 70                           -> never carried
//   110001             Dr 999 on 5 April, after the range   -> counted only without a range
void tst_Accounts::closedSessionBooks()
{
    // Four accounts on top of the ten of the starting chart, which makes the 14 counted in
    // endingBalancesOfAClosedSession.
    detail(110002, "PETTY CASH", "ASSESTS", 110000);
    detail(210001, "SUPPLIER A", "LIABILITIES", 210000);
    detail(400001, "SALES", "REVENUES", 400000);
    detail(300001, "CAPITAL", "Equity", 300000);
    LedgerFixture::opening(1, 110001, "1000");
    LedgerFixture::opening(1, 110000, "70");
    const QDate d(2026, 3, 15);
    // A negative voucher amount is a debit and a positive one a credit, while balances count
    // debits as positive. Cash with -500 here and 300 in JV-2 therefore ends at 1000 + 500 - 300 =
    // 1200. The lines need not add up to zero, since the tests look at single accounts.
    LedgerFixture::voucher("JV-1", d, 1, {{110001, "-500"}, {210001, "1500"}, {400001, "9000"}});
    LedgerFixture::voucher("JV-2", d, 1, {{110001, "300"}, {110002, "-100"}, {110002, "100"}, {300001, "-50"}});
    LedgerFixture::voucher("JV-3", QDate(2026, 4, 5), 1, {{110001, "-999"}});
    // Number, date and account match the first JV-1, so the session ID alone keeps this debit of 7
    // out. If it were counted, cash would be carried as 1207 instead of 1200.
    LedgerFixture::voucher("JV-1", d, 2, {{110001, "-7"}});   // the new session's own
    // Session 1 is entered as no longer current and session 2 as the current one, which is the
    // state sp_InsertSessionEndingBalances asks for.
    LedgerFixture::session(1, QStringLiteral("2025 - 2026"), QDate(2025, 4, 1), QDate(2026, 3, 31), false);
    LedgerFixture::session(2, QStringLiteral("2026 - 2027"), QDate(2026, 4, 1), QDate(2027, 3, 31), true);
}

void tst_Accounts::carryForwardOfAccounts()
{
    closedSessionBooks();
    // Gives the accounts their zero rows in session 2 first. Those that are not carried forward
    // then show up below as 0.00 instead of being absent from the result.
    sp_InsertIntoSessionBalances(2);
    // The range is March, so the 999 of 5 April stays out, yet the session's opening of 1000
    // counts in full. A balance above zero is repeated in DrAmount and one below zero in CrAmount,
    // where it keeps its minus sign: -1500.00.
    RB_VERIFY_NO_THROW(CarryForwardAccountBalances(1, QDate(2026, 3, 1), QDate(2026, 3, 31), 2));
    QCOMPARE(rows(QStringLiteral("SELECT AccountNo, OpeningBal, DrAmount, CrAmount FROM SessionBalances"
                                 " WHERE SessionID = 2 AND AccountNo IN (110000, 110001, 110002, 210001, 300001, 400001)"
                                 " ORDER BY AccountNo"),
                  {"openingbal", "dramount", "cramount"}),
             (QStringList{"110000|0.00|0.00|0.00", "110001|1200.00|1200.00|0.00", "110002|0.00|0.00|0.00",
                          "210001|-1500.00|0.00|-1500.00", "300001|0.00|0.00|0.00", "400001|0.00|0.00|0.00"}));
    // The income account is recorded apart, under the closed session 1. Its opening in session 2
    // stays zero, so the new session does not begin with the sales of the old one.
    QCOMPARE(rows(QStringLiteral("SELECT SessionID, AccountNo, Amount FROM SessionBalancesInc"), {"amount"}),
             (QStringList{"1|400001|-9000.00"}));
}

void tst_Accounts::endingBalancesOfAClosedSession()
{
    closedSessionBooks();
    // Takes the closed session alone and finds the new one through the current flag. Session 2 has
    // not been seeded here, so the rows counted next come from the procedure itself.
    RB_VERIFY_NO_THROW(sp_InsertSessionEndingBalances(1));
    // Every account has its row in the new session; the ending counts every voucher of the closed one.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT AccountNo) FROM SessionBalances WHERE SessionID = 2")).toInt(), 14);
    // Without a date range the April voucher counts as well: 1000 + 500 - 300 + 999 = 2199. The 7
    // of session 2 is still left out.
    QCOMPARE(rows(QStringLiteral("SELECT AccountNo, OpeningBal, DrAmount, CrAmount FROM SessionBalances"
                                 " WHERE SessionID = 2 AND OpeningBal <> 0 ORDER BY AccountNo"),
                  {"openingbal", "dramount", "cramount"}),
             (QStringList{"110001|2199.00|2199.00|0.00", "210001|-1500.00|0.00|-1500.00"}));
    QCOMPARE(rows(QStringLiteral("SELECT SessionID, AccountNo, Amount FROM SessionBalancesInc"), {"amount"}),
             (QStringList{"1|400001|-9000.00"}));
    // Closing a session needs the new one to be current already.
    m_db->exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0"));
    // The flag has just been cleared on both sessions, so there is no session to carry the
    // balances into and the call must throw.
    QVERIFY_THROWS_EXCEPTION(DbError, sp_InsertSessionEndingBalances(1));
}

// Product 1: opening 10 worth 100, in 5 (50), out 3 (30)      -> 12, 120
// Product 2: sold 4 (40) without stock                        -> -4 in StockOut, -40
// Product 3: nothing at all                                   -> zeros, still written
void tst_Accounts::carryForwardOfStock()
{
    m_db->exec(QStringLiteral("INSERT INTO gen_ProductsInfo VALUES (1, 0), (2, 0), (3, 0)"));
    // The opening of product 1: 10 pieces at a rate of 10, worth 100. Products 2 and 3 get no
    // balance row in session 1, so their carry-forward has to start from nothing.
    m_db->exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockAmount, StockRate)"
                              " VALUES (1, 1, 10, 10, 100, 10)"));
    // Writes one stock movement of session 1. Quantities and amounts are passed as text and the
    // unit cost is fixed at 10, so the amounts given should be ten times the quantity.
    auto move = [&](int product, const char *in, const char *out, const char *inAmount, const char *outAmount, const QDate &day) {
        m_db->exec(QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut,"
                                  " UnitCost, InAmount, OutAmount, VoucherID, Type) VALUES (?, 1, 0, ?, ?, ?, 10, ?, ?, 1, 'SALES')"),
                   {day, product, QString::fromLatin1(in), QString::fromLatin1(out), QString::fromLatin1(inAmount),
                    QString::fromLatin1(outAmount)});
    };
    const QDate d(2026, 3, 15);
    move(1, "5", "0", "50", "0", d);
    move(1, "0", "3", "0", "30", d);
    move(2, "0", "4", "0", "40", d);
    // Large enough to turn the balance negative when it counts. It separates the two procedures:
    // the carry-forward by range ignores it, the closing procedure includes it.
    move(1, "0", "100", "0", "1000", QDate(2026, 4, 2));   // after the range
    LedgerFixture::session(1, QStringLiteral("2025 - 2026"), QDate(2025, 4, 1), QDate(2026, 3, 31), false);
    LedgerFixture::session(2, QStringLiteral("2026 - 2027"), QDate(2026, 4, 1), QDate(2027, 3, 31), true);

    // The products get their zero rows in session 2 before the carry-forward writes to them, in
    // the same order as with the accounts.
    sp_InsertIntoStockBalances(2);
    RB_VERIFY_NO_THROW(CarryForwardStockBalances(1, QDate(2026, 3, 1), QDate(2026, 3, 31), 2));
    // Quantities are listed with the money columns so that they too read with two decimals,
    // whatever number type the database returns.
    const QStringList money{"openingbal", "stockin", "stockout", "stockamount", "stockrate"};
    // Product 1 gives 10 + 5 - 3 = 12 pieces worth 100 + 50 - 30 = 120. Product 2 gives -4, which
    // goes to StockOut with its sign. The rate stays 0.00; the 10 of session 1 is not carried
    // over.
    QCOMPARE(rows(QStringLiteral("SELECT ProductID, OpeningBal, StockIn, StockOut, StockAmount, StockRate FROM StockBalances"
                                 " WHERE SessionID = 2 ORDER BY ProductID"), money),
             (QStringList{"1|12.00|12.00|0.00|120.00|0.00", "2|-4.00|0.00|-4.00|-40.00|0.00", "3|0.00|0.00|0.00|0.00|0.00"}));

    // The closing procedure counts every movement of the closed session.
    m_db->exec(QStringLiteral("DELETE FROM StockBalances WHERE SessionID = 2"));
    // Starts from an emptied session 2 and has to create the rows itself, including the zero row
    // of product 3.
    RB_VERIFY_NO_THROW(sp_InsertStockEndingBalances(1));
    // The movement of 2 April now counts: 10 + 5 - 3 - 100 = -88 pieces and 100 + 50 - 30 - 1000 =
    // -880. The negative quantity moves product 1 from StockIn to StockOut.
    QCOMPARE(rows(QStringLiteral("SELECT ProductID, OpeningBal, StockIn, StockOut, StockAmount, StockRate FROM StockBalances"
                                 " WHERE SessionID = 2 ORDER BY ProductID"), money),
             (QStringList{"1|-88.00|0.00|-88.00|-880.00|0.00", "2|-4.00|0.00|-4.00|-40.00|0.00", "3|0.00|0.00|0.00|0.00|0.00"}));
}

// A small ledger read through each view; the expected rows are written once,
// so both databases must give exactly them.
void tst_Accounts::viewsGiveTheSameRowsOnBothDatabases()
{
    // The same account gets different openings in two sessions, 500 and 9, so a view that mixes up
    // the sessions shows the wrong amount.
    LedgerFixture::opening(1, 110001, "500");
    LedgerFixture::opening(1, 120001, "0");
    LedgerFixture::opening(2, 110001, "9");
    // The last two arguments come back below as the business unit and the ReadOnly flag: unit 1
    // and open here, unit 2 and posted for SV-7.
    LedgerFixture::voucher("JV-1", QDate(2026, 3, 1), 1, {{110001, "-150"}, {120001, "150"}}, 1, 0);
    // A posted voucher of the second unit, one line on an account missing from the chart.
    LedgerFixture::voucher("SV-7", QDate(2026, 3, 2), 1, {{120001, "-80"}, {999999, "80"}}, 2, 1);

    const QStringList money{"debit", "credit", "amount", "opening", "openingbal", "currentbalance"};
    const QStringList dates{"voucherdate"};
    QCOMPARE(rows(QStringLiteral("SELECT VoucherDetailID, VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID,"
                                 " BusinessUnitTitle, AccountNo, AccountTitle, ParentAccount, Debit, Credit, DrOrCr, Remarks"
                                 " FROM vw_VouchersDetail ORDER BY VoucherDetailID"), money, dates),
             (QStringList{
                 "1|1|2026-03-01|JV-1|1|1|MAIN STORE|110001|CASH IN HAND|110000|150.00|0.00|Dr|JV-1",
                 "2|1|2026-03-01|JV-1|1|1|MAIN STORE|120001|NET CASH SALE|120000|0.00|150.00|Cr|JV-1",
                 "3|2|2026-03-02|SV-7|1|2|CITY BRANCH|120001|NET CASH SALE|120000|80.00|0.00|Dr|SV-7",
                 "4|2|2026-03-02|SV-7|1|2|CITY BRANCH|999999|-|-|0.00|80.00|Cr|SV-7",
             }));
    // Amount is debit less credit, the opposite sign of the stored voucher amount: cash stored as
    // -150 reads 150.00 and its counterpart stored as 150 reads -150.00.
    QCOMPARE(rows(QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID, AccountNo, AccountTitle,"
                                 " Debit, Credit, DrOrCr, Remarks, ReadOnly, Amount FROM VW_Vouchers ORDER BY VoucherID, AccountNo"),
                  money, dates),
             (QStringList{
                 "1|2026-03-01|JV-1|1|1|110001|CASH IN HAND|150.00|0.00|Dr|JV-1|0|150.00",
                 "1|2026-03-01|JV-1|1|1|120001|NET CASH SALE|0.00|150.00|Cr|JV-1|0|-150.00",
                 "2|2026-03-02|SV-7|1|2|120001|NET CASH SALE|80.00|0.00|Dr|SV-7|1|80.00",
                 "2|2026-03-02|SV-7|1|2|999999|-|0.00|80.00|Cr|SV-7|1|-80.00",
             }));
    // The opening comes from the voucher's own session, so cash shows 500 and not the 9 of session
    // 2. An account without any opening row reads 0.00 here, not "-".
    QCOMPARE(rows(QStringLiteral("SELECT VoucherID, AccountNo, Debit, Credit, Opening FROM vw_VoucherDetailsWithOpening"
                                 " ORDER BY VoucherID, AccountNo"), money),
             (QStringList{"1|110001|150.00|0.00|500.00", "1|120001|0.00|150.00|0.00", "2|120001|80.00|0.00|0.00",
                          "2|999999|0.00|80.00|0.00"}));
    // Opening plus debits less credits, per session: cash 500 + 150 = 650, and 9 where session 2
    // has no vouchers. Account 120001 gives 0 - 150 + 80 = -70. Account 999999, with neither a
    // chart entry nor an opening, gives no row.
    QCOMPARE(rows(QStringLiteral("SELECT AccountNo, SessionID, OpeningBal, CurrentBalance FROM CurrentAccountsBalance"
                                 " ORDER BY AccountNo, SessionID"), money),
             (QStringList{"110001|1|500.00|650.00", "110001|2|9.00|9.00", "120001|1|0.00|-70.00"}));
}

// Runs on a plain QCoreApplication: these tests create no widgets and need no display. The moc
// file is included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_Accounts)
#include "tst_Accounts.moc"
