/*
 * Tests BooksChecker::check() from both sides: sound books must give no finding, and a planted
 * fault must be named. init() lays down small balanced books, most tests then change them with
 * plain SQL, past the program's own saving code, and compare the rule and detail of the violations
 * that come back. Further tests try the unique indexes that refuse repeated numbers, and the
 * upgrade of older books, which they imitate by dropping indexes and setting the schema version
 * back. Rules are compared as whole strings, so rewording one in the checker means changing it
 * here too.
 */
#include "TestBooks.h"
#include "accounts/AccountRules.h"
#include "shell/AppConfig.h"
#include "utilities/BooksChecker.h"
#include "documents/LineArithmetic.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

// Books of one session with one counter sale of two lines, posted as its
// sales voucher and cash voucher:
//   sale 1    2 lines, 2 stock rows    SV-1  Dr 120001 875.50 / Cr 410001 875.50
//                                      CR-1  Dr 110001 875.50 / Cr 120001 875.50
class tst_BooksChecker : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every data row as well as before every plain test, so breaches do not pile up
    // from one row to the next.
    void init();
    void cleanup() { m_db.reset(); }
    void cleanBooksAreClean();
    void eachBreachIsNamed_data();
    void eachBreachIsNamed();
    void aBillOfZeroWithItsEmptyVoucherIsNoFinding();
    void daySummaryRoundedToTheRupeeIsClean();
    void linesWithinTheirRatesRoundingAreClean();
    void everyLineOffByAPaisaIsFoundWhateverItsRate();
    void renumberedAccountLeavesNothingBehind();
    void booksRefuseARepeatedNumber_data();
    void booksRefuseARepeatedNumber();
    void olderBooksWithARepeatedNumberStillOpen();
    void olderDayVouchersTakeTheirLastSalesNumber();
    void commitsReachTheDisk();
    void aFileOthersCanReadIsAFindingLeftAsItLies();

private:
    std::unique_ptr<DbConnection> m_db;
};

// The checker only reads: books copied by hand at 0644 are reported, and
// stay as they lie (the program makes them private when it opens them).
void tst_BooksChecker::aFileOthersCanReadIsAFindingLeftAsItLies()
{
    if (TestDb::isPostgres()) QSKIP("A server's books are no file of this workstation.");
    // Path and settings are copied out while the connection exists, since m_db is gone two lines
    // further on.
    const QString path = m_db->databaseName();
    const ConnectionSettings settings = m_db->settings();
    // The books are closed before the mode is changed, so that the new mode is met by a fresh
    // opening and not by a connection already at work. cleanup() resets the pointer again, which
    // does nothing on null.
    m_db.reset();
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, readable));
    DbConnection looked;
    // Opened in the Checking mode, which must leave the file's permissions alone; the last
    // comparison of this test holds it to that.
    QVERIFY(looked.open(settings, nullptr, DbConnection::Opening::Checking));
    const QList<BooksChecker::Violation> v = BooksChecker::check(looked);
    // The file and the journals SQLite made beside it with the file's mode.
    QVERIFY(!v.isEmpty());
    for (const BooksChecker::Violation &f : v) QCOMPARE(f.rule, QStringLiteral("books file others can read"));
    // The books file itself has to come first in the list, before any journal beside it.
    QCOMPARE(v.first().detail, path + QStringLiteral(" (mode 0644)"));
    looked.close();
    // Qt reports the rights of the current user beside those of the owner, so 0644 comes back with
    // ReadUser and WriteUser added. They are masked out to compare with the four bits that were
    // set.
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(path) & ~userBits, readable);
}

void tst_BooksChecker::init()
{
    // Accounts 110001 and 120001 and party 1 are used below without being inserted here, so they
    // have to come with TestBooks::fresh().
    m_db = TestBooks::fresh();
    DbConnection &db = *m_db;
    db.exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession)"
            " VALUES (1, '2026 - 2027', '2026-07-01', '2027-06-30', 1)");
    db.exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
            " VALUES (410000, 'SALES', 'REVENUES', 'General', 400000, 2), (410001, 'COUNTER SALES', 'REVENUES', 'Detail', 410000, 3)");
    // The openings cancel out, 5000 against -5000, because the checker also wants the trial
    // balance to net to zero.
    db.exec("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (1, 110001, 5000), (1, 120001, -5000)");
    db.exec("INSERT INTO gen_ProductsInfo (ProductID, ProductCode, ProductTitle) VALUES (1, '100000000001', 'PANADOL'), (2, '100000000002', 'BRUFEN')");
    db.exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, DailyBalancesID, ReadOnly)"
            " VALUES (1, '2026-12-15', 'SV-1', 1, 1, 1), (2, '2026-12-15', 'CR-1', 1, 1, 1)");
    db.exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES"
            " (1, 120001, 875.5, 'Dr'), (1, 410001, 875.5, 'Cr'), (2, 110001, 875.5, 'Dr'), (2, 120001, 875.5, 'Cr')");
    // Voucher keys 1 and 2 tie the sale to SV-1 and CR-1. The total of 875.50 is the sum of the
    // two lines below and the amount on both vouchers; change one and the others must follow.
    db.exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
            " TotalAmount, GrossAmount, CashReceived, AccountVoucherID, CashVoucherID)"
            " VALUES (1, 'SALES', 1, '2026-12-15', 1, 1, 1, 875.5, 875.5, 875.5, 1, 2)");
    // 3 x 125.50 = 376.50 and 2 x 249.50 = 499.00, together 875.50.
    db.exec("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount) VALUES"
            " (1, 1, 3, 125.5, 376.5), (1, 2, 2, 249.5, 499)");
    // VoucherID in this table holds the key of the document, here sale 1, and is read together
    // with Type. It is not a key of the Voucher table.
    db.exec("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockOut, UnitCost, OutAmount, VoucherID, Type)"
            " VALUES ('2026-12-15', 1, 1, 1, 3, 125.5, 376.5, 1, 'SALES'), ('2026-12-15', 1, 1, 2, 2, 249.5, 499, 1, 'SALES')");
}

void tst_BooksChecker::cleanBooksAreClean()
{
    // The base for the rest of the tests: if these books gave a finding, a breach planted in them
    // could not be told apart from it.
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

void tst_BooksChecker::eachBreachIsNamed_data()
{
    // "breach" is one or more SQL statements parted by semicolons, "rule" the exact rule expected,
    // and "names" a piece of text the detail must contain.
    QTest::addColumn<QString>("breach");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("names");
    // Leaves 875.50 Dr against 875.49 Cr. The trial balance is then out by the same paisa, which
    // is the second finding the test allows for.
    QTest::newRow("a line changed by a paisa")
        << "UPDATE VoucherDetails SET Amount = 875.49 WHERE VoucherID = 1 AND DrOrCr = 'Cr'" << "unbalanced voucher" << "SV-1";
    // Both sides of CR-1 go together, so the trial balance still nets to zero and just the empty
    // header is left to notice.
    QTest::newRow("a header left without lines") << "DELETE FROM VoucherDetails WHERE VoucherID = 2" << "voucher without lines" << "CR-1";
    QTest::newRow("a stock row lost") << "DELETE FROM data_StockInfo WHERE ProductID = 2" << "stock rows do not match the lines" << "SALES 1";
    QTest::newRow("a document deleted, its stock left")
        << "DELETE FROM data_SalesDetail; DELETE FROM data_SalesInfo" << "stock rows without a document" << "document key 1";
    QTest::newRow("a voucher deleted under its document")
        << "DELETE FROM VoucherDetails WHERE VoucherID = 2; DELETE FROM Voucher WHERE VoucherID = 2"
        << "document names a missing voucher" << "CashVoucherID 2";
    // Only books made before they refused a repeated number can hold one.
    QTest::newRow("one number given twice")
        << "DROP INDEX ux_Voucher_Number; INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID) VALUES (3, '2026-12-15', 'CR-1', 1);"
           " INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (3, 110001, 1, 'Dr'), (3, 120001, 1, 'Cr')"
        << "voucher number given twice" << "CR-1 in session 1";
    // The index has to go before the second SV-1 can be inserted. The new voucher balances, 1
    // against 1, so its number is what is wrong with it, and its remark marks it as a day's
    // cash-sales voucher.
    QTest::newRow("a day's cash sales numbered as a sale of its own")
        << "DROP INDEX ux_Voucher_SalesNumber; INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, Remarks)"
           " VALUES (3, '2026-12-15', 'SV-1', 1, 'Auto Net Cash Sales Voucher as on 15-Dec-2026');"
           " INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (3, 120001, 1, 'Dr'), (3, 410001, 1, 'Cr')"
        << "two vouchers of one session with one number" << "SV-1 in session 1: 2 vouchers";
    QTest::newRow("a document number given twice")
        << "DROP INDEX ux_SalesInfo_Number; INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID) VALUES (2, 'SALES', 1, '2026-12-15', 1)"
        << "document number given twice" << "SALES 1 in session 1";
    // Changes the account's own row alone, so the Cr line of SV-1 still names 410001.
    // renumberedAccountLeavesNothingBehind() makes the same change through AccountRules and
    // expects no finding.
    QTest::newRow("an account renumbered, its lines left behind")
        << "UPDATE Accounts SET AccountNo = 410009 WHERE AccountNo = 410001" << "voucher line on a missing account"
        << "SV-1 (session 1, key 1): account 410001";
    QTest::newRow("stock rows of a product no longer held")
        << "UPDATE data_StockInfo SET ProductID = 99 WHERE ProductID = 2" << "stock rows of a missing product" << "product key 99: 1 rows";
    QTest::newRow("a party deleted under its sale")
        << "UPDATE data_SalesInfo SET PartyID = 99" << "document names a missing party" << "SALES 1 (session 1, key 1): party key 99";
    // Both sides go, so the trial balance holds. The sale has 875.50 to post, which sets it apart
    // from the bill of zero whose empty voucher is accepted.
    QTest::newRow("a sale's voucher left without lines")
        << "DELETE FROM VoucherDetails WHERE VoucherID = 1" << "voucher without lines" << "SV-1";
    // The sale and both vouchers move to the 14th together, which leaves the two stock rows as the
    // ones still on the 15th.
    QTest::newRow("a sale re-dated without its stock rows")
        << "UPDATE data_SalesInfo SET SalesDate = '2026-12-14'; UPDATE Voucher SET VoucherDate = '2026-12-14'" << "stock rows of another date or session than their document"
        << "SALES 1 (session 1, key 1): 2 rows";
    // Both lines are now of product 2 while the stock rows are still one of each product. The
    // number of rows agrees, so a count alone would miss this.
    QTest::newRow("a line moved to another product without its stock row")
        << "UPDATE data_SalesDetail SET ProductID = 2 WHERE ProductID = 1" << "stock rows of other products than the lines"
        << "SALES 1 (session 1, key 1): product key 2";
    // SV-1 and the stock rows keep the sale's date, so the finding has to name CR-1.
    QTest::newRow("a sale's cash voucher re-dated alone")
        << "UPDATE Voucher SET VoucherDate = '2026-12-14' WHERE VoucherID = 2" << "voucher of another date than its document"
        << "SALES 1 (session 1, key 1): CR-1";
    // The vouchers themselves stay in the books and balance. What the sale has lost is its keys to
    // them, in a session that is no longer current.
    QTest::newRow("a cash sale of a closed session without its voucher")
        << "UPDATE SessionInfo SET CurrentSession = 0; UPDATE data_SalesInfo SET AccountVoucherID = NULL, CashVoucherID = NULL"
        << "cash sale of a closed session without a voucher" << "SALES 1 (session 1, key 1) of 15-Dec-2026";
    // Party 2 posts to the same account 120001 as the voucher's line, so neither accounts nor
    // amounts show the fault. It takes the remark on SV-1 together with the sale's party to see
    // it.
    QTest::newRow("a customer's sale left in the day's cash-sales voucher")
        << "UPDATE Voucher SET Remarks = 'Auto Net Cash Sales Voucher as on 15-Dec-2026' WHERE VoucherID = 1;"
           " INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, PartyTypeID, AccountNo) VALUES (2, '120002', 'CITY HOSPITAL', 1, 120001);"
           " UPDATE data_SalesInfo SET PartyID = 2"
        << "sale of another party in the day's cash-sales voucher" << "SALES 1 (session 1, key 1) of party key 2: SV-1";
    // Group 2 keeps 10500.00 where the lines give 875.50. The zero row of group 1 is sound, as
    // daySummaryRoundedToTheRupeeIsClean() shows with the same row.
    QTest::newRow("a day's summary kept apart from its lines")
        << "INSERT INTO data_DailySaleSummary (ProfitDate, GroupID, Sale, Purchase) VALUES ('2026-12-15', 1, 0, 0), ('2026-12-15', 2, 10500, 0)"
        << "day's sale summary differs from its lines" << "15-Dec-2026 group S: kept sale 10500.00, purchase 0.00; the lines 875.50, 0.00";
    // 3 at 125.50 are 376.50: a line kept at 376.00 is further from them than the rate's half paisa a piece.
    QTest::newRow("a sale line apart from its quantity and rate")
        << "UPDATE data_SalesDetail SET Amount = 376 WHERE ProductID = 1" << "line amount apart from its quantity and rate"
        << "SALES 1 (session 1, key 1): product key 1, 3.0000 x 125.5000 beside 376.00";
    // 1 pack at 375.10 and 1 piece at 1.25 come to 376.35, while the line still keeps 376.50.
    QTest::newRow("a pack line apart from its packs and pieces")
        << "UPDATE data_SalesDetail SET PackQty = 1, LoseQty = 1, PackRate = 375.1, UnitRate = 1.25 WHERE ProductID = 1"
        << "line amount apart from its quantity and rate" << "product key 1";
    // The party stays 1 here. A bill of party 2 marked paid with no cash at all is accepted in
    // linesWithinTheirRatesRoundingAreClean().
    QTest::newRow("the walk-in's bill marked paid beyond its cash")
        << "UPDATE data_SalesInfo SET Paid = 1, CashReceived = 800" << "bill marked paid beyond its cash"
        << "SALES 1 (session 1, key 1): cash 800.00, net 875.50";
    // 5000.01 against -5000 leaves 0.01. The vouchers are untouched and balance, so the difference
    // comes from the openings.
    QTest::newRow("an opening that does not net to zero")
        << "UPDATE SessionBalances SET OpeningBal = 5000.01 WHERE AccountNo = 110001" << "trial balance does not net to zero" << "0.01";
}

void tst_BooksChecker::eachBreachIsNamed()
{
    QFETCH(QString, breach);
    QFETCH(QString, rule);
    QFETCH(QString, names);
    // The split knows nothing of SQL quoting, so a row's statements must not carry a semicolon
    // inside a text value. They run in the order written, which the rows that drop an index first
    // depend on.
    for (const QString &statement : breach.split(QLatin1Char(';'), Qt::SkipEmptyParts)) m_db->exec(statement.trimmed());
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    // The breach is named (an unbalanced voucher also leaves the trial balance out, and says so too).
    bool named = false;
    for (const BooksChecker::Violation &one : v) named = named || (one.rule == rule && one.detail.contains(names));
    QVERIFY2(named, qPrintable(BooksChecker::report(v)));
    // Leaves room for one finding that follows from the breach; more than that would mean sound
    // parts of the books are being reported.
    QVERIFY(v.size() <= 2);
}

// The summary window keeps a day's figures in whole rupees: 875.50 kept as 876.
// A line of a rate that no four-place rate gives back (7,500 for 360 at
// 20.8333), packs and pieces at their own rates (30 at 250 and 2 at 20.8333,
// 7,541.67), and a bill on account marked paid by hand: all sound.
void tst_BooksChecker::linesWithinTheirRatesRoundingAreClean()
{
    // 360 x 20.8333 = 7499.988, which is 7499.99 and not the 7500 kept. The line is sound because
    // 7500 / 360 gives 20.8333 again at four places.
    m_db->exec("UPDATE data_SalesDetail SET Quantity = 360, UnitRate = 20.8333, Amount = 7500 WHERE ProductID = 1");
    // 30 packs at 250 and 2 pieces at 20.8333 make 7541.6666, kept as 7541.67. Worked from the 362
    // pieces alone it would be 7541.65, so the checker has to go by the pack columns.
    m_db->exec("UPDATE data_SalesDetail SET Quantity = 362, UnitRate = 20.8333, Amount = 7541.67, PackQty = 30, LoseQty = 2,"
               " PackRate = 250 WHERE ProductID = 2");
    m_db->exec("UPDATE data_StockInfo SET StockOut = 360 WHERE ProductID = 1");
    m_db->exec("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, PartyTypeID, AccountNo) VALUES (2, '120002', 'CITY HOSPITAL', 1, 120001)");
    // Marked paid with no cash against a bill of 100, for party 2. The same mark on party 1's sale
    // is a breach in eachBreachIsNamed_data().
    m_db->exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, PartyID, TotalAmount, GrossAmount,"
               " CashReceived, Paid) VALUES (2, 'SALES', 2, '2026-12-15', 1, 2, 0, 100, 0, 1)");
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

// Sale lines planted at rates with and without trailing zeros (12.00, 400.00
// and 0.5000 beside 399.90, 20.8333 and 125.55) on 1, 100 and 10,000 pieces,
// then on quantities and amounts drawn from the seed: a line stands when its
// amount is what the screens work from its quantity and rate, or a typed
// amount its rate was worked back from (10,000 pieces typed at 120,000.01
// are at 12.0000 a piece); any other is found, a paisa off or more. A rate
// is kept to four places however many of its last digits are zeros. Lines
// in packs and pieces at their two rates: exact, clean; a rupee off, found.
void tst_BooksChecker::everyLineOffByAPaisaIsFoundWhateverItsRate()
{
    // Without the variable the seed differs from run to run, so the amounts tried differ too. Text
    // that is not a number gives seed 0.
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    qInfo("seed %u (RB_TEST_SEED repeats it)", seed);
    QRandomGenerator random(seed);
    const auto m = [](const char *text) { return Money::parse(QString::fromLatin1(text)); };
    // Money counts in ten-thousandths, so a paisa is 100 units and a whole piece or rupee 10,000.
    const auto paisa = [](qint64 n) { return Money::fromUnits(n * 100); };
    // The order matters: the edge lines below take the first three, the rates that end in zeros.
    const QList<Money> rates{m("12.00"), m("400.00"), m("0.5000"), m("399.90"), m("20.8333"), m("125.55")};
    const QList<Money> pieces{m("1"), m("100"), m("10000")};
    // packs, loose and packRate count just when inPacks is set. For other lines "stands" is worked
    // out later, when the line is written to the books.
    struct Line
    {
        Money quantity, rate, amount;
        bool inPacks = false;
        Money packs, loose, packRate;
        bool stands = true;
    };
    QList<Line> lines;
    // The edge: each rate on 1, 100 and 10,000 pieces, exact and a paisa either way.
    for (const Money &rate : rates.mid(0, 3))
        for (const Money &quantity : pieces)
            for (const qint64 off : {0, 1, -1})
            {
                Line l;
                l.quantity = quantity;
                l.rate = rate;
                // 100 pieces at 12.0000 typed at 1,200.01 work back to 12.0001, so that line is
                // wrong. 10,000 pieces at 120,000.01 work back to 12.000001, kept as 12.0000, so
                // that one stands. With a paisa either way on 1 and on 100 pieces, each rate gives
                // four wrong lines, and the three rates twelve.
                l.amount = LineArithmetic::lineAmount(quantity, rate) + paisa(off);
                lines.append(l);
            }
    for (int round = 0; round < 60; ++round) {
        Line l;
        l.rate = rates.at(int(random.bounded(rates.size())));
        // Whole pieces from 1 to 20,000, as the upper bound is left out. Zero cannot come up,
        // which the division for the rate below needs.
        l.quantity = Money::fromUnits(10000 * qint64(random.bounded(1, 20001)));
        const int kind = int(random.bounded(4));
        if (kind == 0) {
            // Typed, the rate worked back from it.
            l.amount = paisa(qint64(random.bounded(1, 500'000'000)));
            // Replaces the rate drawn above. The optional is read without a test, which holds
            // because the quantity is at least 1.
            l.rate = *LineArithmetic::rateFromAmount(l.amount, l.quantity);
        } else {
            l.amount = LineArithmetic::lineAmount(l.quantity, l.rate) + paisa(kind == 1 ? 0 : qint64(random.bounded(1, 60)) * (kind == 2 ? 1 : -1));
        }
        lines.append(l);
    }
    // 7 packs at 120.00 and 3 pieces at 12.00 are 840 + 36 = 876.00, for 73 pieces in packs of
    // ten. The offsets are in paisa, so 100 makes 877.00 or 875.00. Whether the line stands is
    // settled here, since the loop below leaves pack lines as they are.
    for (const qint64 off : {0, 100, -100}) {
        Line l;
        l.inPacks = true;
        l.rate = m("12.00");
        l.packRate = m("120.00");
        l.packs = m("7");
        l.loose = m("3");
        l.quantity = m("73");
        l.amount = m("876.00") + paisa(off);
        l.stands = off == 0;
        lines.append(l);
    }
    QSet<qint64> wrong;
    QStringList planted;
    // The lines and stock rows of sale 1 go together, so that no mismatch between the two adds a
    // finding of its own.
    m_db->exec("DELETE FROM data_StockInfo");
    m_db->exec("DELETE FROM data_SalesDetail");
    // The first key used is 101, well clear of sale 1. It serves as SalesID and as SalesVNo, so
    // the index on document numbers is not hit either.
    qint64 key = 100;
    for (Line &l : lines) {
        if (!l.inPacks) {
            // Empty when no rate can be worked back; the line then stands or falls by its product
            // alone.
            const std::optional<Money> worked = LineArithmetic::rateFromAmount(l.amount, l.quantity);
            // Its quantity at its rate, to half a paisa; or typed, its rate worked back from it.
            const Money product = LineArithmetic::amount(l.quantity, l.rate);
            // 50 units are half a paisa. 3 pieces at 20.8333 come to 62.4999, so 62.50 stands;
            // 62.51 is too far off and works back to 20.8367, so it does not. The drawn lines are
            // judged here and not by their kind, because a paisa or more spread over many pieces
            // can vanish in the fourth place of the rate.
            l.stands = (l.amount - product).abs() <= Money::fromUnits(50) || (worked && *worked == l.rate);
        }
        // A small line made too low can fall below zero: 1 piece at 0.5000 less 59 paisa is -0.09.
        // Such lines are left out of the books and of the count.
        if (l.amount.isNegative()) continue;
        ++key;
        if (!l.stands) wrong.insert(key);
        planted << QStringLiteral("key %1: %2 x %3 = %4%5").arg(key).arg(l.quantity.toString(4), l.rate.toString(4), l.amount.toString(),
                                                                  l.inPacks ? QStringLiteral(" (in packs)") : QString());
        // One sale for each line, so that a finding's document key leads back to a single line.
        // The totals stay at zero whatever the line's amount, which must not count as a finding of
        // another rule.
        m_db->exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
                   " TotalAmount, GrossAmount) VALUES (?, 'SALES', ?, '2026-12-15', 1, 1, 1, 0, 0)", {key, key});
        // The three pack columns are NULL for a line sold by the piece.
        m_db->exec("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, PackQty, LoseQty, PackRate)"
                   " VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
                   {key, l.quantity.toVariant(), l.rate.toVariant(), l.amount.toVariant(), l.inPacks ? l.packs.toVariant() : QVariant(),
                    l.inPacks ? l.loose.toVariant() : QVariant(), l.inPacks ? l.packRate.toVariant() : QVariant()});
        // Gives the line a stock row of the same product, date and quantity, so that the stock
        // rules have nothing to report.
        m_db->exec("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockOut, UnitCost, OutAmount, VoucherID, Type)"
                   " VALUES ('2026-12-15', 1, 1, 1, ?, 1, 1, ?, 'SALES')", {l.quantity.toVariant(), key});
    }
    // The edge rows alone hold 12 lines a paisa off that no rate's rounding explains.
    QVERIFY(wrong.size() >= 12);
    QSet<qint64> found;
    QStringList others;
    for (const BooksChecker::Violation &v : BooksChecker::check(*m_db)) {
        // A finding of another rule would mean the planted sales are at fault in some way not
        // intended, so these are gathered and fail the test before the lines are compared.
        if (v.rule != QLatin1String("line amount apart from its quantity and rate")) {
            others << v.rule + QStringLiteral(": ") + v.detail;
            continue;
        }
        // The detail reads like "SALES 101 (session 1, key 101): product key 1, ...". The first
        // "key " is the document's, and the text from there to the closing bracket is its number.
        // A detail that put the product first would break this.
        const qsizetype at = v.detail.indexOf(QLatin1String("key "));
        found.insert(v.detail.mid(at + 4).section(QLatin1Char(')'), 0, 0).toLongLong());
    }
    QVERIFY2(others.isEmpty(), qPrintable(others.join(u'\n')));
    QStringList missed, wronglyFound;
    for (const QString &line : std::as_const(planted)) {
        // Takes the key back out of the text made above: the second word of "key 101: ..." is
        // "101:", and chopping the colon leaves 101.
        const qint64 k = line.section(QLatin1Char(' '), 1, 1).chopped(1).toLongLong();
        if (wrong.contains(k) && !found.contains(k)) missed << line;
        if (!wrong.contains(k) && found.contains(k)) wronglyFound << line;
    }
    QVERIFY2(missed.isEmpty() && wronglyFound.isEmpty(),
             qPrintable(QStringLiteral("off by a paisa or more, not found:\n%1\nstanding, found:\n%2")
                            .arg(missed.join(u'\n'), wronglyFound.join(u'\n'))));
}

void tst_BooksChecker::daySummaryRoundedToTheRupeeIsClean()
{
    m_db->exec("INSERT INTO data_DailySaleSummary (ProfitDate, GroupID, Sale, Purchase) VALUES ('2026-12-15', 1, 0, 0),"
               " ('2026-12-15', 2, 876, 0)");
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

void tst_BooksChecker::aBillOfZeroWithItsEmptyVoucherIsNoFinding()
{
    // A bill of zero posts its sales voucher with no lines, and names it.
    m_db->exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, DailyBalancesID, ReadOnly)"
               " VALUES (3, '2026-12-15', 'SV-2', 1, 1, 1)");
    // The sale names voucher 3, which has a header and no lines. With every amount at zero there
    // was nothing to post.
    m_db->exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
               " TotalAmount, GrossAmount, SpecialDiscount, Expense, AccountVoucherID) VALUES (2, 'SALES', 2, '2026-12-15', 1, 1, 1,"
               " 0, 0, 0, 0, 3)");
    QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
    // The same header under a sale that had something to post is a fault.
    m_db->exec("UPDATE data_SalesInfo SET TotalAmount = 10, GrossAmount = 10 WHERE SalesID = 2");
    v = BooksChecker::check(*m_db);
    // Just the two amounts have changed since the clean check, so one finding is expected: 10 to
    // post, and voucher 3 still without lines.
    QCOMPARE(v.size(), 1);
    QCOMPARE(v.first().rule, QStringLiteral("voucher without lines"));
}

void tst_BooksChecker::renumberedAccountLeavesNothingBehind()
{
    // The current session is set by hand, as this test loads no settings from the books.
    AppConfig::resetToUnloaded();
    AppConfig::mutableValues().CurrentSessionID = 1;
    // Saving through AccountRules has to take the line of SV-1 along to 410009; the check that
    // follows would name a line left on 410001.
    QCOMPARE(AccountRules::updateAccount(410001, {410009, QStringLiteral("COUNTER SALES"), {}, {}, 0, QString()}),
             AccountRules::SaveResult::Saved);
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

void tst_BooksChecker::booksRefuseARepeatedNumber_data()
{
    // The repeats are dated a day after the first ones, so a refusal shows that number and session
    // are what count, not the date.
    QTest::addColumn<QString>("statement");
    QTest::newRow("voucher CR-1 again in its session")
        << "INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID) VALUES (10, '2026-12-16', 'CR-1', 1)";
    QTest::newRow("sales voucher SV-1 again in its session")
        << "INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID) VALUES (10, '2026-12-16', 'SV-1', 1)";
    QTest::newRow("sale 1 again in its session")
        << "INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID) VALUES (10, 'SALES', 1, '2026-12-16', 1)";
}

void tst_BooksChecker::booksRefuseARepeatedNumber()
{
    QFETCH(QString, statement);
    bool refused = false;
    try {
        // The unique index answers with a DbError. Just that exception is taken as a refusal.
        m_db->exec(statement);
    } catch (const DbError &) {
        refused = true;
    }
    QVERIFY(refused);
    // The same number in the next session or another series is a number of its own.
    RB_VERIFY_NO_THROW({
        m_db->exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID) VALUES (11, '2027-07-01', 'CR-1', 2),"
                   " (12, '2027-07-01', 'SV-1', 2)");
        m_db->exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID) VALUES (11, 'PURCHASE', 1, '2026-12-16', 1)");
    });
}

void tst_BooksChecker::olderBooksWithARepeatedNumberStillOpen()
{
    // Books of an earlier version whose vouchers repeat a number: the upgrade
    // keeps them as they are, and only the documents get the refusal.
    RB_VERIFY_NO_THROW({
        m_db->exec("DROP INDEX ux_Voucher_Number");
        m_db->exec("DROP INDEX ux_Voucher_SalesNumber");
        m_db->exec("DROP INDEX ux_SalesInfo_Number");
        m_db->exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID) VALUES (3, '2026-12-15', 'CR-1', 1),"
                   " (4, '2026-12-15', 'SV-1', 1)");
        m_db->exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (3, 110001, 1, 'Dr'), (3, 120001, 1, 'Cr'),"
                   " (4, 120001, 1, 'Dr'), (4, 410001, 1, 'Cr')");
        m_db->exec("DROP TABLE data_DailySaleSummary");
        m_db->exec("UPDATE sys_SchemaVersion SET Version = 1 WHERE PartName = 'utilities'");
    });
    // The expected warnings have to be announced before the upgrade runs. Qt fails the test if one
    // of them does not come, so this also proves that the upgrade speaks up, in exactly these
    // words.
    QTest::ignoreMessage(QtWarningMsg, "Voucher numbers are repeated in these books: the books do not refuse a repeated voucher number.");
    QTest::ignoreMessage(QtWarningMsg,
                         "Sales voucher numbers are repeated in these books: the books do not refuse a repeated sales voucher number.");
    RB_VERIFY_NO_THROW(TestBooks::upgrade(*m_db));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = 'CR-1'").toInt(), 2);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = 'SV-1'").toInt(), 2);
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    // The added vouchers balance and have lines, so just the two repeated numbers remain. The
    // order of the two findings is part of what is tested.
    QCOMPARE(v.size(), 2);
    QCOMPARE(v.at(0).rule, QStringLiteral("voucher number given twice"));
    QCOMPARE(v.at(1).rule, QStringLiteral("two vouchers of one session with one number"));
    // The upgrade has put the document index back, since no sale number was repeated: a second
    // sale 1 in session 1 is refused, even on another date.
    QVERIFY_THROWS_EXCEPTION(DbError, m_db->exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID)"
                                                 " VALUES (2, 'SALES', 1, '2026-12-16', 1)"));
}

// Books of an earlier version numbered a day's cash sales as the next of the
// series: SV-1 beside sale 1's own SV-1. The upgrade gives the day's voucher
// the number of its last sale, and the books then refuse a repeated one.
void tst_BooksChecker::olderDayVouchersTakeTheirLastSalesNumber()
{
    // Voucher 3 stands for the day's cash sales 2 and 3, 10 + 20 = 30 on each side, and the last
    // of them has number 3. The version is set back to 3 so that the upgrade has its later steps
    // to run again.
    RB_VERIFY_NO_THROW({
        m_db->exec("DROP INDEX ux_Voucher_SalesNumber");
        m_db->exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, DailyBalancesID, ReadOnly, Remarks)"
                   " VALUES (3, '2026-12-15', 'SV-1', 1, 1, 1, 'Auto Net Cash Sales Voucher as on 15-Dec-2026')");
        m_db->exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (3, 120001, 30, 'Dr'), (3, 410001, 30, 'Cr')");
        m_db->exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
                   " TotalAmount, GrossAmount, CashReceived, AccountVoucherID) VALUES"
                   " (2, 'SALES', 2, '2026-12-15', 1, 1, 1, 10, 10, 0, 3), (3, 'SALES', 3, '2026-12-15', 1, 1, 1, 20, 20, 0, 3)");
        m_db->exec("UPDATE sys_SchemaVersion SET Version = 3 WHERE PartName = 'utilities'");
    });
    // The shared SV-1 is the one fault before the upgrade, so the clean check afterwards can be
    // put down to the new number.
    QCOMPARE(BooksChecker::check(*m_db).size(), 1);
    RB_VERIFY_NO_THROW(TestBooks::upgrade(*m_db));
    // SV-3 comes from sale 3, the last to name this voucher. Voucher 1 belongs to sale 1 and has
    // to keep SV-1.
    QCOMPARE(m_db->scalar("SELECT VoucherNo FROM Voucher WHERE VoucherID = 3").toString(), QStringLiteral("SV-3"));
    QCOMPARE(m_db->scalar("SELECT VoucherNo FROM Voucher WHERE VoucherID = 1").toString(), QStringLiteral("SV-1"));
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
    // With the repeat gone the upgrade can put the index back, and it now guards the number just
    // given to the day's voucher.
    QVERIFY_THROWS_EXCEPTION(DbError, m_db->exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID)"
                                                 " VALUES (4, '2026-12-16', 'SV-3', 1)"));
}

// SQLite answers 2 for FULL. The setting belongs to a connection and is not stored in the file, so
// it is read through m_db, opened the way the tests open their books.
void tst_BooksChecker::commitsReachTheDisk()
{
    // On SQLite every commit is synced to the disk before it is reported done.
    // (A PostgreSQL server's own setting decides there; the program leaves it as the server has it.)
    if (m_db->kind() == ConnectionSettings::Kind::Sqlite)
        QCOMPARE(m_db->scalar("PRAGMA synchronous").toInt(), 2);
}

// Runs without a GUI application, so a test that needs a window cannot be added here as it stands.
QTEST_GUILESS_MAIN(tst_BooksChecker)
#include "tst_BooksChecker.moc"
