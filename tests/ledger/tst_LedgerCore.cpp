// Voucher lines, voucher numbers, balances and the chart look-ups.

#include "LedgerFixture.h"
#include "core/SystemDates.h"
#include "ledger/AccountLookups.h"
#include "ledger/VoucherLines.h"
#include "ledger/VoucherSeries.h"
#include "ledger/VoucherWriter.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <QTest>

using LedgerFixture::Line;

namespace {

// Vouchers are dated on this day unless a test needs another. It is also the day the balances are
// asked at, so lines before, on and after it can be told apart.
const QDate kDay(2026, 3, 10);

// Joins a voucher's lines in the order of their keys, so an expected text fixes the order of
// writing as well as the account, side, amount and remark. It reads through the current
// connection, which must be the one the code under test writes to.
QString lineText(qint64 voucherID)
{
    QStringList out;
    QSqlQuery q = DbConnection::current()->exec(
        QStringLiteral("SELECT AccountNo, DrOrCr, Amount, Remarks FROM VoucherDetails WHERE VoucherID = ? ORDER BY VoucherDetailID"),
        {voucherID});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                               Money::fromVariant(q.value(2)).toString(2), q.value(3).toString());
    return out.join(QStringLiteral("; "));
}

// The table name is joined to the statement because SQL cannot bind a name as a parameter, so pass
// only names written in the test itself.
int count(const QString &table)
{
    return DbConnection::current()->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

// Tests of the ledger's free functions and of VoucherWriter against a real database. Qt Test runs
// init() before each test and before each row of its data, so keys, voucher numbers and settings
// start anew and no row depends on an earlier one.
class tst_LedgerCore : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void lineRule_data();
    void lineRule();
    void deleteVoucherKeepsOrDropsTheHeader();
    void writerCommitsOnlyBalancedVouchers_data();
    void writerCommitsOnlyBalancedVouchers();
    void writerJoinedToASaveLeavesTheCommitToIt();

    void series_data();
    void series();
    void seriesOfTheCurrentSession();
    void numberIsTakenOnlyInsideTheSave();

    void balances_data();
    void balances();

    void childAccountNumbers_data();
    void childAccountNumbers();
    void chartLookups();
    void workingDayAndSessionDates();
    void partyAccounts();

private:
    // Replaced by init(). Tests use it directly while the helpers above go through
    // DbConnection::current(); both must mean the same books.
    std::unique_ptr<DbConnection> m_db;
};

// The new books are opened before the assignment releases the old connection.
void tst_LedgerCore::init()
{
    m_db = LedgerFixture::fresh();
    // The settings live outside the database, so new books alone would not clear them:
    // seriesOfTheCurrentSession() moves the current session to 2, and without this reset the tests
    // after it would inherit that.
    AppConfig::resetToUnloaded();
    AppConfig::mutableValues().CurrentSessionID = 1;
}

// The sign chooses the side and is then dropped: 12.50 is kept as Cr 12.50, -12.50 as Dr 12.50.
// Zero has no sign and falls on the debit side.
void tst_LedgerCore::lineRule_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("stored");
    QTest::newRow("positive is a credit") << "12.50" << "110001 Cr 12.50 cash";
    QTest::newRow("negative is a debit") << "-12.50" << "110001 Dr 12.50 cash";
    QTest::newRow("zero is a debit of 0") << "0" << "110001 Dr 0.00 cash";
}

void tst_LedgerCore::lineRule()
{
    QFETCH(QString, amount);
    QFETCH(QString, stored);
    // The voucher starts without lines, so the text compared below holds the one line added next.
    const qint64 v = LedgerFixture::voucher("JV-1", kDay, 1, {});
    RB_VERIFY_NO_THROW(AddVoucherDetail(v, 110001, Money::parse(amount), QStringLiteral("cash")));
    QCOMPARE(lineText(v), stored);
}

void tst_LedgerCore::deleteVoucherKeepsOrDropsTheHeader()
{
    // Two lines of 5 that balance, then a debit of 1 alone. AddVoucherDetail does not check the
    // balance, and the odd amount lets the query below pick that line by Amount = 1.
    const qint64 v = LedgerFixture::voucher("JV-1", kDay, 1, {{110001, "-5"}, {120001, "5"}});
    // A remark is stored as typed, apostrophe and blanks included.
    AddVoucherDetail(v, 110001, Money::parse("-1"), QStringLiteral(" Ali's bill "));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Remarks FROM VoucherDetails WHERE Amount = 1")).toString(),
             QStringLiteral(" Ali's bill "));

    // With false only the lines go and the header keeps its key. With true the header goes as
    // well, even when no lines are left.
    DeleteVoucher(v, false);
    QCOMPARE(count("VoucherDetails"), 0);
    QCOMPARE(count("Voucher"), 1);
    DeleteVoucher(v, true);
    QCOMPARE(count("Voucher"), 0);
    // A key that no voucher has is passed over without an error.
    RB_VERIFY_NO_THROW(DeleteVoucher(v + 100, true));
}

void tst_LedgerCore::writerCommitsOnlyBalancedVouchers_data()
{
    // Each row writes JV-1 and JV-2; "=" lines the writer wrote, "+" lines
    // another routine added to JV-1 that the writer was told of.
    QTest::addColumn<QStringList>("jv1");
    QTest::addColumn<QStringList>("jv2");
    QTest::addColumn<bool>("removeJv2");
    QTest::addColumn<QString>("unbalanced");   // "JV-2 Dr 10.00 Cr 9.99"; empty: committed
    QTest::newRow("both balance") << QStringList{"=-10", "=10"} << QStringList{"=-3.50", "=1.75", "=1.75"} << false << "";
    // Debits 10.00 against credits 9.99: a difference of 0.01 is enough to refuse the save, and
    // the totals of the voucher at fault are reported.
    QTest::newRow("the second is a paisa off") << QStringList{"=-10", "=10"} << QStringList{"=-10", "=9.99"} << false
                                               << "JV-2 Dr 10.00 Cr 9.99";
    // The extra debit of 4 goes through AddVoucherDetail and not through the writer, yet the
    // expected total has it: 10 + 4 = 14.00 Dr against 10.00 Cr.
    QTest::newRow("lines added beside the writer count")
        << QStringList{"=-10", "=10", "+-4"} << QStringList{"=-1", "=1"} << false << "JV-1 Dr 14.00 Cr 10.00";
    // JV-2 has a lone debit of 10 and would be refused, but it is removed before the commit, so
    // only JV-1 is left to check.
    QTest::newRow("a voucher taken away is not checked")
        << QStringList{"=-10", "=10"} << QStringList{"=-10"} << true << "";
    QTest::newRow("a voucher without lines balances") << QStringList{} << QStringList{"=-2", "=2"} << false << "";
    // 99999999999.98 + 0.01 must equal 99999999999.99 to the last digit, which calls for exact
    // decimal sums. JV-2 has no lines here and passes as 0 against 0.
    QTest::newRow("beyond what a float adds exactly")
        << QStringList{"=-99999999999.99", "=99999999999.98", "=0.01"} << QStringList{} << false << "";
}

void tst_LedgerCore::writerCommitsOnlyBalancedVouchers()
{
    QFETCH(QStringList, jv1);
    QFETCH(QStringList, jv2);
    QFETCH(bool, removeJv2);
    QFETCH(QString, unbalanced);
    // Holds what commit() answers: no value when the save went through, otherwise the number and
    // both totals of the voucher that was refused.
    std::optional<VoucherWriter::Unbalanced> refused;
    RB_VERIFY_NO_THROW({
        VoucherWriter writer(*m_db);
        QList<qint64> ids;
        for (const QStringList &lines : {jv1, jv2}) {
            VoucherWriter::Header h;
            h.VoucherDate = kDay;
            // The list still lacks this voucher's key, so its size plus one gives JV-1 and then
            // JV-2.
            h.VoucherNo = QStringLiteral("JV-%1").arg(ids.size() + 1);
            h.SessionID = 1;
            h.BusinessUnitID = 1;
            h.DailyBalancesID = 1;
            const qint64 id = writer.insert(h);
            ids << id;
            int n = 0;
            for (const QString &l : lines) {
                // Drops the "=" or "+" mark and keeps the sign: "=-10" becomes -10, a debit.
                const Money amount = Money::parse(l.mid(1));
                // Accounts alternate within a voucher, cash first. The balance is taken over the
                // whole voucher, so the choice of account has no bearing on the result.
                const qint64 account = (n++ % 2) ? 120001 : 110001;
                if (l.startsWith(QLatin1Char('+'))) AddVoucherDetail(id, account, amount, QStringLiteral("beside"));
                else writer.addLine(id, account, amount, QStringLiteral("writer"));
            }
        }
        if (removeJv2) writer.remove(ids.at(1));
        refused = writer.commit();
    });
    // No save surrounds the writer here, so it has to end its own transaction, whether it
    // committed or refused.
    QVERIFY(!m_db->inTransaction());
    if (unbalanced.isEmpty()) {
        QVERIFY(!refused);
        QCOMPARE(count("Voucher"), removeJv2 ? 1 : 2);
        return;
    }
    QVERIFY(refused);
    QCOMPARE(QStringLiteral("%1 Dr %2 Cr %3").arg(refused->voucherNo, refused->debits.toString(2), refused->credits.toString(2)),
             unbalanced);
    // Nothing of a refused save stays, the balanced voucher beside it neither.
    QCOMPARE(count("Voucher"), 0);
    QCOMPARE(count("VoucherDetails"), 0);
}

// Inside a caller's transaction the writer's commit() checks the balance but leaves the
// transaction open. The same rewrite is run twice, first dropped and then kept by the guard around
// it.
void tst_LedgerCore::writerJoinedToASaveLeavesTheCommitToIt()
{
    const qint64 kept = LedgerFixture::voucher("JV-1", kDay, 1, {{110001, "-5"}, {120001, "5"}});
    // The typed voucher's session and number stay as they were.
    auto redate = [&](bool saveCommits) {
        // Declared before the writer, so it is destroyed after it. Leaving the scope without
        // save.commit() rolls everything back.
        TransactionGuard save(*m_db);
        VoucherWriter writer(*m_db);
        // VoucherNo and SessionID are left unset on purpose: rewrite() must keep the stored JV-1
        // and session 1, as checked at the end.
        VoucherWriter::Header h;
        h.VoucherDate = kDay.addDays(1);
        h.BusinessUnitID = 1;
        h.DailyBalancesID = 1;
        writer.rewrite(kept, h);
        // Here the side is given in words and the amount is positive, unlike addLine(), where the
        // sign decides. Only these two lines are expected afterwards, so rewrite() must have
        // cleared the old ones.
        writer.addLines(kept, {{110001, Money::parse("7"), QStringLiteral("Dr"), QStringLiteral("a")},
                               {120001, Money::parse("7"), QStringLiteral("Cr"), QStringLiteral("b")}});
        QVERIFY(!writer.commit());
        // The writer found the voucher balanced, yet the transaction is still the guard's to end.
        QVERIFY(m_db->inTransaction());
        if (saveCommits) save.commit();
    };
    // The save around it changes its mind: the rewrite goes too.
    redate(false);
    QCOMPARE(lineText(kept), QStringLiteral("110001 Dr 5.00 JV-1; 120001 Cr 5.00 JV-1"));
    redate(true);
    QCOMPARE(lineText(kept), QStringLiteral("110001 Dr 7.00 a; 120001 Cr 7.00 b"));
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT VoucherNo, SessionID, VoucherDate FROM Voucher WHERE VoucherID = ?"), {kept});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("JV-1"));
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toDate(), kDay.addDays(1));
}

void tst_LedgerCore::series_data()
{
    QTest::addColumn<QStringList>("numbers");   // vouchers of session 1, "@2" marks session 2
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("next");
    QTest::newRow("empty series starts at 1") << QStringList{} << "JV-" << qint64(1);
    // 7 + 1 = 8; the unused numbers 3 to 6 are not filled.
    QTest::newRow("highest plus one, gaps stay") << QStringList{"JV-1", "JV-2", "JV-7"} << "JV-" << qint64(8);
    // Compared as text CP-9 would come after CP-10, and the answer would be 10, a number already
    // in use.
    QTest::newRow("numbers compare as numbers") << QStringList{"CP-9", "CP-10"} << "CP-" << qint64(11);
    // Only CP-3 has both the prefix and the session asked for, hence 4.
    QTest::newRow("other prefixes and sessions do not count")
        << QStringList{"CP-3", "CR-5", "CP-40@2", "JV-99"} << "CP-" << qint64(4);
    QTest::newRow("a new session starts at 1") << QStringList{"CP-40@2"} << "CP-" << qint64(1);
    QTest::newRow("document numbers share the series") << QStringList{"SV-1057", "SV-12"} << "SV-" << qint64(1058);
    QTest::newRow("prefix compared with its letter case") << QStringList{"jv-50", "JV-4"} << "JV-" << qint64(5);
    QTest::newRow("a number that is not a whole number is passed over")
        << QStringList{"JV-3", "JV-7A", "JV-", "JV-x9"} << "JV-" << qint64(4);
    // JV-0000999 counts as 999 and so gives 1000, although as text it sorts before JV-100.
    QTest::newRow("leading zeros are read at their value")
        << QStringList{"JV-0000099", "JV-100", "JV-0000999"} << "JV-" << qint64(1000);
    // JV-900X to JV-944X, 45 texts that sort after JV-8 but are no whole numbers. The search must
    // get past them all to reach 8 and answer 9.
    QStringList junk{"JV-8"};
    for (int i = 0; i < 45; ++i) junk << QStringLiteral("JV-9%1X").arg(i, 2, 10, QLatin1Char('0'));
    QTest::newRow("many texts that are no number before the highest") << junk << "JV-" << qint64(9);
}

void tst_LedgerCore::series()
{
    QFETCH(QStringList, numbers);
    QFETCH(QString, prefix);
    QFETCH(qint64, next);
    for (const QString &n : numbers) {
        // "CP-40@2" becomes number CP-40 in session 2; without a mark the voucher belongs to
        // session 1.
        const QStringList parts = n.split(QLatin1Char('@'));
        LedgerFixture::voucher(parts.at(0), kDay, parts.size() > 1 ? parts.at(1).toInt() : 1, {});
    }
    qint64 got = 0;
    // This look-up works without a transaction, unlike TakeNextVoucherNumber below.
    RB_VERIFY_NO_THROW(got = NextVoucherNumber(prefix, 1));
    QCOMPARE(got, next);
}

void tst_LedgerCore::seriesOfTheCurrentSession()
{
    LedgerFixture::voucher("CP-3", kDay, 2, {});
    const qint64 top = LedgerFixture::voucher("CP-4", kDay, 2, {});
    LedgerFixture::voucher("BR-8", kDay, 2, {});
    // The vouchers are in session 2, so the calls below give these answers only if they follow the
    // current session. Each has its own prefix: CP-4 gives 5, BR-8 gives 9, and series without a
    // voucher give 1.
    AppConfig::mutableValues().CurrentSessionID = 2;
    QCOMPARE(GetNextCPVNo(), qint64(5));
    QCOMPARE(GetNextBRVNo(), qint64(9));
    QCOMPARE(GetNextCRVNo(), qint64(1));
    QCOMPARE(GetNextJVNo(), qint64(1));
    QCOMPARE(GetNextBJVNo(), qint64(1));
    QCOMPARE(GetNextBPVNo(), qint64(1));
    QCOMPARE(GetNextSVNo(), qint64(1));
    // Deleting the highest voucher gives its number out again.
    DeleteVoucher(top, true);
    QCOMPARE(GetNextCPVNo(), qint64(4));
}

// A number taken outside a transaction could be given to a second save before the first has stored
// its voucher, so the call throws there. Inside one, JV-4 leads to 5.
void tst_LedgerCore::numberIsTakenOnlyInsideTheSave()
{
    LedgerFixture::voucher("JV-4", kDay, 1, {});
    QVERIFY_THROWS_EXCEPTION(DbError, TakeNextVoucherNumber(QStringLiteral("JV-"), 1));
    TransactionGuard tx(*m_db);
    QCOMPARE(TakeNextVoucherNumber(QStringLiteral("JV-"), 1), qint64(5));
    tx.commit();
}

// Account 110001 opens session 1 with the given balance (empty: no opening
// row); its lines are stated as "day:signed amount" in March 2026, "@2" for
// session 2. The balances are asked at 10 March.
void tst_LedgerCore::balances_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("atDate");       // GetAccountBalance, dates before 10 March; "-" no value
    QTest::addColumn<QString>("allDates");     // GetAccountBalance over the session
    QTest::addColumn<QString>("before");       // GetAccountBalanceBefore

    // Balances count debits as positive, the opposite of the sign on a line: 500 + 200 - 300 =
    // 400.
    QTest::newRow("opening 500 Dr, debits 200, credits 300")
        << "500" << QStringList{"1:-200", "2:300"} << "400.00" << "400.00" << "400.00";
    QTest::newRow("credits of 900 give a credit balance")
        << "500" << QStringList{"1:-200", "2:900"} << "-200.00" << "-200.00" << "-200.00";
    // The date is exclusive: the debit of 70 on the 10th is left out and 500 remains. Over the
    // session it is 500 + 70 - 20 = 550.
    QTest::newRow("movements on the day itself are not before it")
        << "500" << QStringList{"10:-70", "11:20"} << "500.00" << "550.00" << "500.00";
    // The balance before any movement is the opening balance.
    QTest::newRow("no movement: the opening balance")
        << "-250" << QStringList{} << "-250.00" << "-250.00" << "-250.00";
    // GetAccountBalance tells "nothing known" from a balance of zero by giving no value;
    // GetAccountBalanceBefore has no such answer and gives 0.00.
    QTest::newRow("neither movement nor opening row")
        << "" << QStringList{} << "-" << "-" << "0.00";
    QTest::newRow("lines of another session do not count")
        << "500" << QStringList{"1:-90@2"} << "500.00" << "500.00" << "500.00";
    // Movements count even where the session has no opening row for the account.
    QTest::newRow("movements without an opening row")
        << "" << QStringList{"1:-90", "3:40"} << "50.00" << "50.00" << "50.00";
}

void tst_LedgerCore::balances()
{
    QFETCH(QString, opening);
    QFETCH(QStringList, lines);
    QFETCH(QString, atDate);
    QFETCH(QString, allDates);
    QFETCH(QString, before);

    if (!opening.isEmpty()) {
        LedgerFixture::opening(1, 110001, opening.toLatin1().constData());
        // A second, zero row beside the real one changes nothing.
        LedgerFixture::opening(1, 110001, "0");
    }
    int n = 0;
    for (const QString &l : lines) {
        // "1:-90@2" is taken apart in three steps: day 1 here, then the amount -90, then session
        // 2.
        const QStringList daySession = l.section(QLatin1Char(':'), 0, 0).split(QLatin1Char('@'));
        const QByteArray amount = l.section(QLatin1Char(':'), 1).section(QLatin1Char('@'), 0, 0).toLatin1();
        // The same amount with its sign turned goes to 120001, so each voucher balances while only
        // 110001 is asked about.
        const QByteArray contra = Money::parse(QString::fromLatin1(amount)).operator-().toSqlText().toLatin1();
        const int session = l.contains(QLatin1Char('@')) ? l.section(QLatin1Char('@'), 1).toInt() : 1;
        LedgerFixture::voucher(QStringLiteral("JV-%1").arg(++n), QDate(2026, 3, daySession.at(0).toInt()), session,
                               {{110001, amount.constData()}, {120001, contra.constData()}});
    }
    auto text = [](const std::optional<Money> &m) { return m ? m->toString(2) : QStringLiteral("-"); };
    // The last argument chooses the span: false stops before the day, true takes the whole
    // session, later days included.
    QCOMPARE(text(GetAccountBalance(110001, kDay, 1, false)), atDate);
    QCOMPARE(text(GetAccountBalance(110001, kDay, 1, true)), allDates);
    QCOMPARE(GetAccountBalanceBefore(110001, kDay, 1).toString(2), before);
}

void tst_LedgerCore::childAccountNumbers_data()
{
    QTest::addColumn<qint64>("parent");
    QTest::addColumn<QList<qint64>>("children");
    QTest::addColumn<qint64>("nextGeneral");
    QTest::addColumn<qint64>("nextDetail");
    // A General number is the highest child plus a tenth of the parent's unit: 100000 steps by
    // 10000, so 130000 gives 140000. A Detail number is the highest child plus 1, so 130001.
    QTest::newRow("100000 with 110000 and 130000") << qint64(100000) << QList<qint64>{110000, 130000}
                                                   << qint64(140000) << qint64(130001);
    QTest::newRow("110000 with 111000") << qint64(110000) << QList<qint64>{111000} << qint64(112000) << qint64(111001);
    // The step of 1000 is added to the highest child as it stands, without rounding: 110002 + 1000
    // = 111002.
    QTest::newRow("110000 with Detail children") << qint64(110000) << QList<qint64>{110001, 110002}
                                                 << qint64(111002) << qint64(110003);
    // Without a child there is nothing to step from and the General answer is 0, while Detail
    // numbers start at the parent plus 1.
    QTest::newRow("no child yet") << qint64(110000) << QList<qint64>{} << qint64(0) << qint64(110001);
    QTest::newRow("parent not ending in 0") << qint64(110001) << QList<qint64>{110005} << qint64(0) << qint64(110006);
}

void tst_LedgerCore::childAccountNumbers()
{
    QFETCH(qint64, parent);
    QFETCH(QList<qint64>, children);
    QFETCH(qint64, nextGeneral);
    QFETCH(qint64, nextDetail);
    // Start from a bare chart so that only the listed children exist.
    m_db->exec(QStringLiteral("DELETE FROM Accounts"));
    for (qint64 c : children)
        LedgerFixture::account(c, QStringLiteral("A%1").arg(c), QStringLiteral("ASSESTS"), QStringLiteral("General"), parent, 2);
    QCOMPARE(GetNextChildAccount(parent), nextGeneral);
    QCOMPARE(GetMaxChildAccount(parent), nextDetail);
}

void tst_LedgerCore::chartLookups()
{
    // The text is trimmed before it is looked up. An unknown number, or text with letters O in
    // place of zeros, gives 0.
    QCOMPARE(FindAccountNo(QStringLiteral("110001")), qint64(110001));
    QCOMPARE(FindAccountNo(QStringLiteral(" 110001 ")), qint64(110001));
    QCOMPARE(FindAccountNo(QStringLiteral("999999")), qint64(0));
    QCOMPARE(FindAccountNo(QStringLiteral("11OOO1")), qint64(0));
    // The answer is the account number as text, not a yes or no; an account that does not exist
    // gives an empty text.
    QCOMPARE(AccountExists(110001), QStringLiteral("110001"));
    QCOMPARE(AccountExists(999999), QString());
    QCOMPARE(GetAccountTitle(110001), QStringLiteral("CASH IN HAND"));
    QCOMPARE(GetAccountTitle(999999), QString());
    QCOMPARE(GetAccountType(210000), QStringLiteral("LIABILITIES"));
    QCOMPARE(GetAccountType(999999), QString());
    QCOMPARE(GetAccountLevel(100000), QStringLiteral("1"));
    QCOMPARE(GetAccountLevel(110001), QStringLiteral("3"));
    // An unknown account is answered with level 2, and so is a known one whose level is NULL,
    // tested below.
    QCOMPARE(GetAccountLevel(999999), QStringLiteral("2"));
    m_db->exec(QStringLiteral("UPDATE Accounts SET AccountLevel = NULL, AccountTitle = '' WHERE AccountNo = 110001"));
    QCOMPARE(GetAccountLevel(110001), QStringLiteral("2"));
    QCOMPARE(GetAccountTitle(110001), QString());
}

void tst_LedgerCore::workingDayAndSessionDates()
{
    // The last two session dates fall back to today, so today is pinned to a day the test can
    // name.
    SystemDates::pinToday(QDate(2026, 12, 15));
    m_db->exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 0, 1), (?, 1, 1)"),
               {QDate(2026, 3, 9), kDay});
    // 9 March went in first and took key 1, so 10 March has key 2.
    QCOMPARE(GetDailyBalancesID(kDay), qint64(2));
    // A day that is no working day has key 0 (the settings use 1 for it).
    QCOMPARE(GetDailyBalancesID(QDate(2026, 3, 11)), qint64(0));

    LedgerFixture::session(1, QStringLiteral("2026 - 2027"), QDate(2026, 1, 1), QDate(2026, 12, 31), true);
    m_db->exec(QStringLiteral("INSERT INTO SessionInfo (SessionID, SessionTitle, CurrentSession) VALUES (2, 'open', 0)"));
    QCOMPARE(GetSessionDate(1, false), QDate(2026, 1, 1));
    QCOMPARE(GetSessionDate(1, true), QDate(2026, 12, 31));
    // Session 2 has no closing date and session 7 does not exist; both are answered with the
    // pinned today.
    QCOMPARE(GetSessionDate(2, true), QDate(2026, 12, 15));
    QCOMPARE(GetSessionDate(7, false), QDate(2026, 12, 15));
    SystemDates::pinToday(QDate());
}

void tst_LedgerCore::partyAccounts()
{
    QCOMPARE(GetPartyTypeAccount(1), qint64(120000));
    // 120001 is already taken under 120000, so the next is 120002; under type 2 the first number,
    // 210001, is still free.
    QCOMPARE(NextPartyAccountNo(1), qint64(120002));
    QCOMPARE(NextPartyAccountNo(2), qint64(210001));
    QCOMPARE(GetPartyAccountNo(1), QStringLiteral("120001"));
    QCOMPARE(GetPartyAccountNo(42), QString());
    // A party type without a control account offers no number.
    QCOMPARE(GetPartyTypeAccount(3), qint64(0));
    QCOMPARE(NextPartyAccountNo(3), qint64(0));
    QCOMPARE(NextPartyAccountNo(9), qint64(0));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_LedgerCore)
#include "tst_LedgerCore.moc"
