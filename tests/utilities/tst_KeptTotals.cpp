/*
 * Checks that stored account totals and document counts still equal what the voucher lines and
 * sales rows add up to after inserts, updates, deletes and rollbacks made with plain SQL. Each
 * test starts from the same small books, changes them, then asks BooksChecker for differences; the
 * account tests also read balances back through GetAccountBalanceBefore. Two tests falsify the
 * stored figures on purpose, to show that the checker names the difference and that a rebuild
 * removes it. Rebuilds run inside a TransactionGuard and count only once it is committed.
 */
#include "TestBooks.h"
#include "documents/DocumentDayCounts.h"
#include "ledger/AccountLookups.h"
#include "ledger/KeptTotals.h"
#include "platform/db/TransactionGuard.h"
#include "utilities/BooksChecker.h"

#include <QTest>

// The day totals the books keep beside the voucher lines, whatever road
// writes, moves or removes a line. Books of one session with two vouchers
// of 15-Dec, unit 1:
//   CP-1  Dr 510001 1,250.75 / Cr 110001 1,250.75
//   CR-1  Dr 110001   400.10 / Cr 120001   400.10
class tst_KeptTotals : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so no road sees what an
    // earlier one changed.
    void init();
    void cleanup() { m_db.reset(); }
    void everyRoadKeepsThem_data();
    void everyRoadKeepsThem();
    void aRolledBackSaveLeavesThemAsTheyWere();
    void aSavingTransactionSeesItsOwnLines();
    void paisaAddUpExactly();
    void aRebuildGivesTheSameTotals();
    void documentCountsAreProvedAndRebuilt();

private:
    // Runs the whole checker but returns only the violations of the kept-totals rule.
    QList<BooksChecker::Violation> keptTotalsFaults();
    std::unique_ptr<DbConnection> m_db;
};

// The lines leave account 110001 at 400.10 - 1250.75 = -850.65, the figure the expected balances
// below start from.
void tst_KeptTotals::init()
{
    m_db = TestBooks::fresh();
    DbConnection &db = *m_db;
    // The vouchers of December 2026 fall in session 2; session 1 is there so that a road can move
    // a voucher out of it.
    db.exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession)"
            " VALUES (1, '2025 - 2026', '2025-07-01', '2026-06-30', 0), (2, '2026 - 2027', '2026-07-01', '2027-06-30', 1)");
    db.exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
            " VALUES (510000, 'OFFICE', 'EXPENSES', 'General', 500000, 2), (510001, 'RENT', 'EXPENSES', 'Detail', 510000, 3)");
    db.exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID)"
            " VALUES (1, '2026-12-15', 'CP-1', 2, 1, 1), (2, '2026-12-15', 'CR-1', 2, 1, 1)");
    db.exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES"
            " (1, 510001, 1250.75, 'Dr'), (1, 110001, 1250.75, 'Cr'), (2, 110001, 400.1, 'Dr'), (2, 120001, 400.1, 'Cr')");
}

QList<BooksChecker::Violation> tst_KeptTotals::keptTotalsFaults()
{
    QList<BooksChecker::Violation> faults;
    // Other rules are passed over because some roads break them on purpose: turning the credit of
    // voucher 1 into a debit leaves that voucher unbalanced. The text must match the checker's
    // rule name exactly, or this list stays empty whatever the totals hold.
    for (const BooksChecker::Violation &v : BooksChecker::check(*m_db))
        if (v.rule == QLatin1String("kept totals differ from the lines")) faults << v;
    return faults;
}

void tst_KeptTotals::everyRoadKeepsThem_data()
{
    QTest::addColumn<QString>("road");
    // The cash account's balance before 16-Dec in session 2 afterwards.
    QTest::addColumn<QString>("cashBefore16Dec");
    QTest::newRow("lines added to a day that has totals")
        << "INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID) VALUES (3, '2026-12-15', 'CR-2', 2, 1);"
           " INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (3, 110001, 99.99, 'Dr'), (3, 120001, 99.99, 'Cr')"
        << "-750.66";
    QTest::newRow("an amount changed") << "UPDATE VoucherDetails SET Amount = 500 WHERE VoucherID = 2" << "-750.75";
    QTest::newRow("a line's side changed") << "UPDATE VoucherDetails SET DrOrCr = 'Dr' WHERE VoucherID = 1 AND AccountNo = 110001"
                                           << "1650.85";
    QTest::newRow("a line moved to another account (a transfer)")
        << "UPDATE VoucherDetails SET AccountNo = 110002 WHERE VoucherID = 1 AND AccountNo = 110001" << "400.10";
    // The 400.10 debit now belongs to a voucher of 20-Dec, past the cut-off, so only the credit of
    // 1250.75 is left in the balance.
    QTest::newRow("a line moved to another voucher")
        << "INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID) VALUES (3, '2026-12-20', 'JV-1', 2, 1);"
           " UPDATE VoucherDetails SET VoucherID = 3 WHERE VoucherID = 2 AND AccountNo = 110001"
        << "-1250.75";
    QTest::newRow("a voucher's lines cleared and written again")
        << "DELETE FROM VoucherDetails WHERE VoucherID = 2;"
           " INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (2, 110001, 300, 'Dr'), (2, 120001, 300, 'Cr')"
        << "-950.75";
    // The look-up counts days strictly before the date asked for, so a voucher moved to 16-Dec
    // itself drops out and 400.10 remains.
    QTest::newRow("a voucher re-dated (the date change)") << "UPDATE Voucher SET VoucherDate = '2026-12-16' WHERE VoucherID = 1"
                                                          << "400.10";
    QTest::newRow("a voucher moved to another session") << "UPDATE Voucher SET SessionID = 1 WHERE VoucherID = 1" << "400.10";
    // The balance is asked for without a unit, so it stays at -850.65 here and in the next row;
    // what these two prove is that the checker still finds the totals in step.
    QTest::newRow("a voucher moved to another unit") << "UPDATE Voucher SET BusinessUnitID = 2 WHERE VoucherID = 2" << "-850.65";
    QTest::newRow("a voucher's unit taken away") << "UPDATE Voucher SET BusinessUnitID = NULL WHERE VoucherID = 2" << "-850.65";
    QTest::newRow("a voucher deleted with its lines")
        << "DELETE FROM VoucherDetails WHERE VoucherID = 1; DELETE FROM Voucher WHERE VoucherID = 1" << "400.10";
    // The added lines are written while the voucher stands on 20-Dec and must come back with it:
    // -850.65 + 10 = -840.65.
    QTest::newRow("a voucher re-dated, then given lines, then re-dated back")
        << "UPDATE Voucher SET VoucherDate = '2026-12-20' WHERE VoucherID = 2;"
           " INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (2, 110001, 10, 'Dr'), (2, 120001, 10, 'Cr');"
           " UPDATE Voucher SET VoucherDate = '2026-12-15' WHERE VoucherID = 2"
        << "-840.65";
}

void tst_KeptTotals::everyRoadKeepsThem()
{
    QFETCH(QString, road);
    QFETCH(QString, cashBefore16Dec);
    {
        TransactionGuard tx(*m_db);
        // The split is on every semicolon, so no statement of a road may hold one inside a quoted
        // value.
        for (const QString &statement : road.split(QLatin1Char(';'), Qt::SkipEmptyParts)) m_db->exec(statement.trimmed());
        tx.commit();
    }
    const QList<BooksChecker::Violation> faults = keptTotalsFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(BooksChecker::report(faults)));
    // The balance look-up reads the totals: the figure is the lines' own.
    QCOMPARE(GetAccountBalanceBefore(110001, QDate(2026, 12, 16), 2).toString(), cashBefore16Dec);
}

void tst_KeptTotals::aRolledBackSaveLeavesThemAsTheyWere()
{
    {
        // The guard leaves its scope without a commit, which undoes both statements before the
        // totals are looked at.
        TransactionGuard tx(*m_db);
        m_db->exec("UPDATE Voucher SET VoucherDate = '2026-12-01' WHERE VoucherID = 1");
        m_db->exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (2, 110001, 5, 'Dr'), (2, 120001, 5, 'Cr')");
    }
    QVERIFY(keptTotalsFaults().isEmpty());
    QCOMPARE(GetAccountBalanceBefore(110001, QDate(2026, 12, 16), 2).toString(), QStringLiteral("-850.65"));
}

void tst_KeptTotals::aSavingTransactionSeesItsOwnLines()
{
    // A save that asks for a balance after writing its lines (a voucher
    // showing the account's balance) counts them before its commit.
    TransactionGuard tx(*m_db);
    m_db->exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (2, 110001, 49.9, 'Dr'), (2, 120001, 49.9, 'Cr')");
    // -850.65 + 49.90 = -800.75, first from the uncommitted lines and again after the commit, so
    // the commit must neither lose nor double them.
    QCOMPARE(GetAccountBalanceBefore(110001, QDate(2026, 12, 16), 2).toString(), QStringLiteral("-800.75"));
    tx.commit();
    QCOMPARE(GetAccountBalanceBefore(110001, QDate(2026, 12, 16), 2).toString(), QStringLiteral("-800.75"));
    QVERIFY(keptTotalsFaults().isEmpty());
}

void tst_KeptTotals::paisaAddUpExactly()
{
    // A thousand lines of 0.10 are 100.00, not a floating-point neighbour of it.
    TransactionGuard tx(*m_db);
    QString values;
    // The comma goes before every group but the first, making one INSERT of a thousand rows.
    for (int i = 0; i < 1000; ++i) values += QStringLiteral("%1(2, 120002, 0.1, 'Dr')").arg(i ? QStringLiteral(", ") : QString());
    m_db->exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES ") + values);
    tx.commit();
    // Units are ten-thousandths: 0.10 is 1,000 units, and a thousand such lines make 1,000,000.
    // Account 120002 has no other lines in these books, so both figures are exact.
    QCOMPARE(m_db->scalar("SELECT SUM(DebitUnits) FROM vw_AccountDayTotals WHERE AccountNo = 120002").toLongLong(), 1'000'000LL);
    QCOMPARE(GetAccountBalanceBefore(120002, QDate(2026, 12, 16), 2).units(), 1'000'000LL);
}

void tst_KeptTotals::aRebuildGivesTheSameTotals()
{
    // Tampered totals are named by the checker; a rebuild (as after a
    // restore) makes them the lines' own again.
    m_db->exec("UPDATE AccountDayTotals SET DebitUnits = DebitUnits + 1 WHERE AccountNo = 110001");
    const QList<BooksChecker::Violation> faults = keptTotalsFaults();
    // Both vouchers share one day, session and unit, so the tampering shows as a single fault.
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().detail.contains(QStringLiteral("account 110001, day 2026-12-15 (session 2, unit 1)")),
             qPrintable(faults.first().detail));
    // The day total is put right first, so that the next count of one can come only from the month
    // total.
    m_db->exec("UPDATE AccountDayTotals SET DebitUnits = DebitUnits - 1 WHERE AccountNo = 110001");
    m_db->exec("UPDATE AccountMonthTotals SET CreditUnits = 0 WHERE AccountNo = 110001");
    QCOMPARE(keptTotalsFaults().size(), 1);
    QVERIFY(keptTotalsFaults().first().detail.contains(QStringLiteral("account 110001, month of 2026-12-01")));
    {
        TransactionGuard tx(*m_db);
        KeptTotals::rebuild(*m_db);
        tx.commit();
    }
    QVERIFY(keptTotalsFaults().isEmpty());
}


void tst_KeptTotals::documentCountsAreProvedAndRebuilt()
{
    // Three walk-in sales of 15-Dec and one of 16-Dec; a save rolled back
    // leaves the counts as they were.
    const auto sale = [this](int number, const char *date) {
        m_db->exec("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID) VALUES"
                   " ('SALES', ?, ?, 2, 1, 1)",
                   {number, QString::fromLatin1(date)});
    };
    for (int n = 1; n <= 3; ++n) sale(n, "2026-12-15");
    sale(4, "2026-12-16");
    {
        TransactionGuard tx(*m_db);
        // Never committed: were this sale counted, 15-Dec would show 4 documents and not 3.
        sale(5, "2026-12-15");
    }
    // Gives the detail texts alone, so a comparison covers the whole message, and a failure prints
    // it.
    const auto countFaults = [this] {
        QStringList faults;
        for (const BooksChecker::Violation &v : BooksChecker::check(*m_db))
            if (v.rule == QLatin1String("kept document counts differ from the documents")) faults << v.detail;
        return faults;
    };
    QCOMPARE(countFaults(), QStringList());
    QCOMPARE(m_db->scalar("SELECT Documents FROM DocumentDayCounts WHERE SalesDate = '2026-12-15'").toInt(), 3);
    // The three sales share party, session and day, so one kept count is falsified and one fault
    // is expected.
    m_db->exec("UPDATE DocumentDayCounts SET Documents = 7 WHERE SalesDate = '2026-12-15'");
    QCOMPARE(countFaults(), QStringList{QStringLiteral("SALES of party 1, 2026-12-15 (session 2): kept 7; the documents 3")});
    {
        TransactionGuard tx(*m_db);
        // The rebuild has to count the sales afresh, as the 7 written above gives no way back to
        // 3.
        DocumentDayCounts::rebuild(*m_db);
        tx.commit();
    }
    QCOMPARE(countFaults(), QStringList());
}

QTEST_GUILESS_MAIN(tst_KeptTotals)
#include "tst_KeptTotals.moc"
