/*
 * Checks the lookups that turn codes, keys and account numbers into one another, against a few
 * rows added to new books. The rows go in once, before the first test, and the tests only read
 * them, so their order does not matter. The lookups take no connection and depend on the books
 * held open for the whole run.
 */
#include "TestBooks.h"
#include "shell/ScalarLookups.h"

#include <QTest>

// Code boxes and selection boxes kept in step, on a small shop's books.
class tst_ScalarLookups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void partyCodesCompareAsNumbers_data();
    void partyCodesCompareAsNumbers();
    void nothingFoundGivesFixedAnswers();
    void keysToCodes();

private:
    std::unique_ptr<DbConnection> m_db;
};

void tst_ScalarLookups::initTestCase()
{
    m_db = TestBooks::fresh();
    m_db->exec("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, PartyTypeID, AccountNo) VALUES (50, '120123', 'Bashir & Sons', 1, 120123)");
    // This party's code is no number, and unit 31 below has no scale: rows that exist but must be
    // answered as though nothing were found.
    m_db->exec("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, PartyTypeID, AccountNo) VALUES (51, 'X1', 'Odd code', 1, 0)");
    m_db->exec("INSERT INTO gen_Units (UnitID, UnitTitle, Scale) VALUES (30, 'Dozen', 12)");
    m_db->exec("INSERT INTO gen_Units (UnitID, UnitTitle, Scale) VALUES (31, 'Loose', NULL)");
}

void tst_ScalarLookups::partyCodesCompareAsNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("partyId");
    QTest::newRow("as stored") << "120123" << 50;
    // Both texts are the number 120123, so the zero in front makes no difference; X1 below equals
    // a stored text exactly and still finds nothing.
    QTest::newRow("leading zero") << "0120123" << 50;
    QTest::newRow("no such code") << "999999" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("stored code that is no number never matches") << "X1" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_ScalarLookups::partyCodesCompareAsNumbers()
{
    QFETCH(QString, typed);
    QFETCH(int, partyId);
    QCOMPARE(GetPartyID(typed), partyId);
}

void tst_ScalarLookups::nothingFoundGivesFixedAnswers()
{
    QCOMPARE(GetPartyCode(9999), QString());
    QCOMPARE(GetPartyIDByAccount(424242), 0);
    QCOMPARE(GetEmployeeID(QStringLiteral("abc")), 0);
    QCOMPARE(GetEmployeeName(9999), QString());
    QCOMPARE(GetProductID(QStringLiteral("NOPE")), 0);
    QCOMPARE(GetProductCode(9999), QString());
    QCOMPARE(GetGroupCode(9999), QString());
    QCOMPARE(GetCategoryCode(9999), QString());
    QCOMPARE(GetProductBrand(9999), QStringLiteral("My Company"));
    // The answer is 1, not 0, so a quantity multiplied or divided by the scale stays as it is.
    QCOMPARE(GetUnitScale(QStringLiteral("")).toString(), QStringLiteral("1"));
    QCOMPARE(GetUnitScale(QStringLiteral("9999")).toString(), QStringLiteral("1"));
    QCOMPARE(GetUnitScale(QStringLiteral("31")).toString(), QStringLiteral("1"));   // Scale is Null
}

void tst_ScalarLookups::keysToCodes()
{
    QCOMPARE(GetPartyCode(50), QStringLiteral("120123"));
    QCOMPARE(GetPartyIDByAccount(120123), 50);
    QCOMPARE(GetUnitScale(QStringLiteral("30")).toString(), QStringLiteral("12"));
    QCOMPARE(GetPartyID(QStringLiteral("120001")), 1);   // the walk-in cash party of a new database
}

// Runs without a graphical application, so the lookups have to work with no widgets.
QTEST_GUILESS_MAIN(tst_ScalarLookups)
#include "tst_ScalarLookups.moc"
