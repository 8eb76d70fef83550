/*
 * Runs the settings loader against a new test database and compares the record it fills with what
 * the tables hold. Each test prepares rows with SQL, calls LoadAppConfig and reads the result
 * through AppConfig::values(). That record lives in AppConfig and not in the test, so a second
 * load in one test starts from what the first left behind; several tests build on that. Between
 * tests init puts the record back to unloaded, and the pinned day keeps dates, session titles and
 * locks repeatable.
 */
#include "TestBooks.h"
#include "core/SystemDates.h"
#include "shell/AppConfig.h"

#include <QTest>

// The settings loader against books as the shop keeps them.
class tst_AppConfig : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs init before and cleanup after every test function, so each one gets its own
    // database and an unloaded record.
    void init();
    void cleanup();
    void emptyTableGivesExactDefaults();
    void nullColumnKeepsPreviousValue();
    void onlyFirstRowCounts();
    void noSessionGivesOneAndYearTitle();
    void currentSessionIsTaken();
    void workingDayRow();
    void documentLockTouchesOnlyUnlockedOtherDates();
    void companyTexts();

private:
    std::unique_ptr<DbConnection> m_db;
};

void tst_AppConfig::init()
{
    // The expected dates, the session title and the choice of locked documents below are all
    // worked out from this day.
    SystemDates::pinToday(QDate(2025, 3, 14));
    // Without this, a Null column could pick up a value that an earlier test had loaded.
    AppConfig::resetToUnloaded();
    m_db = TestBooks::fresh();
}

void tst_AppConfig::cleanup()
{
    m_db.reset();
    // The null date replaces the pinned one, so 14 March does not outlast the test.
    SystemDates::pinToday(QDate());
}

void tst_AppConfig::emptyTableGivesExactDefaults()
{
    m_db->exec("DELETE FROM gen_AppConfig");
    RB_VERIFY_NO_THROW(AppConfig::LoadAppConfig());
    const SettingsRecord &s = AppConfig::values();
    // The casts give the expected numbers the type of their field, so both sides of QCOMPARE
    // agree.
    QCOMPARE(s.Cash, qint64(110001));
    QCOMPARE(s.SalesAccount, qint64(0));
    QCOMPARE(s.CashPartyID, 1);
    QCOMPARE(s.CashBusinessUnitID, 1);
    QCOMPARE(s.DefaultNetSalesVoucher, QStringLiteral("Style-1"));
    QCOMPARE(s.DefaultCashBookReportStyle, QStringLiteral("Style A"));
    QCOMPARE(s.DefaultArmyNo1, QStringLiteral("123456"));
    QCOMPARE(s.backUpAlias, QStringLiteral("."));
    QCOMPARE(s.ModifyBackDateVouchers, false);
    QCOMPARE(s.DefaultProductForm, qint16(0));
    // The loader writes nothing into an empty settings table.
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig").toInt(), 0);
}

void tst_AppConfig::nullColumnKeepsPreviousValue()
{
    m_db->exec("DELETE FROM gen_AppConfig");
    // The 5 is there to show that a flag need not be exactly 1 to read as true.
    m_db->exec("INSERT INTO gen_AppConfig (Cash, SalesAccount, DefaultSalesPrintStyle, ModifyBackDateVouchers) "
               "VALUES (NULL, 410001, 'Style-3', 5)");
    AppConfig::LoadAppConfig();
    // At the first load a Null column reads as zero, not as the default 110001.
    QCOMPARE(AppConfig::values().Cash, qint64(0));
    QCOMPARE(AppConfig::values().SalesAccount, qint64(410001));
    QVERIFY(AppConfig::values().ModifyBackDateVouchers);
    // Gives Cash a value for the next load to keep. It must come from this load, because the first
    // one left 0 in the record.
    m_db->exec("UPDATE gen_AppConfig SET Cash = 110001");
    AppConfig::LoadAppConfig();
    // Both columns are Null at the third load, so 110001 and Style-3 can only be left over from
    // the second.
    m_db->exec("UPDATE gen_AppConfig SET Cash = NULL, DefaultSalesPrintStyle = NULL");
    AppConfig::LoadAppConfig();
    QCOMPARE(AppConfig::values().Cash, qint64(110001));
    QCOMPARE(AppConfig::values().DefaultSalesPrintStyle, QStringLiteral("Style-3"));
}

void tst_AppConfig::onlyFirstRowCounts()
{
    m_db->exec("DELETE FROM gen_AppConfig");
    m_db->exec("INSERT INTO gen_AppConfig (AppConfigID, Cash) VALUES (1, 110002)");
    m_db->exec("INSERT INTO gen_AppConfig (AppConfigID, Cash) VALUES (2, 110003)");
    AppConfig::LoadAppConfig();
    // Either row may come first, but the default 110001 must not appear.
    QVERIFY(AppConfig::values().Cash == 110002 || AppConfig::values().Cash == 110003);
    m_db->exec("DELETE FROM gen_AppConfig WHERE AppConfigID = 2");
    AppConfig::LoadAppConfig();
    // With row 2 gone the answer is certain, whichever row the load before had taken.
    QCOMPARE(AppConfig::values().Cash, qint64(110002));
}

void tst_AppConfig::noSessionGivesOneAndYearTitle()
{
    m_db->exec("DELETE FROM SessionInfo");
    AppConfig::LoadAppConfig();
    QCOMPARE(AppConfig::values().CurrentSessionID, 1);
    // The title is the year of the pinned day and the year after it: 2025 gives "2025 - 2026".
    QCOMPARE(AppConfig::values().CurrentSessionTitle, QStringLiteral("2025 - 2026"));
}

void tst_AppConfig::currentSessionIsTaken()
{
    // Session 7 covers the pinned 14 March 2025 but is not flagged as current; session 8 starts
    // later and is. Expecting 8 shows that the flag decides and not the dates.
    m_db->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) "
               "VALUES (7, '2024 - 2025', ?, ?, 0)", {QDate(2024, 7, 1), QDate(2025, 6, 30)});
    m_db->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) "
               "VALUES (8, '2025 - 2026', ?, ?, 1)", {QDate(2025, 7, 1), QDate(2026, 6, 30)});
    AppConfig::LoadAppConfig();
    // The number is the telling check here, since the title is the same as the one given when no
    // session exists.
    QCOMPARE(AppConfig::values().CurrentSessionID, 8);
    QCOMPARE(AppConfig::values().CurrentSessionTitle, QStringLiteral("2025 - 2026"));
}

void tst_AppConfig::workingDayRow()
{
    m_db->exec("DELETE FROM DailyBalances");
    AppConfig::LoadAppConfig();
    // With no day stored, both dates come out as the pinned day and the row number as 1.
    QCOMPARE(AppConfig::values().FirstDailyDate, QDate(2025, 3, 14));
    QCOMPARE(AppConfig::values().WorkingDate, QDate(2025, 3, 14));
    QCOMPARE(AppConfig::values().CurrentDailyBalancesID, qint64(1));

    m_db->exec("INSERT INTO DailyBalances (DailyBalancesID, DailyDate, SessionId) VALUES (41, ?, 1)", {QDate(2025, 3, 13)});
    m_db->exec("INSERT INTO DailyBalances (DailyBalancesID, DailyDate, SessionId) VALUES (42, ?, 1)", {QDate(2025, 3, 14)});
    AppConfig::LoadAppConfig();
    // Row 42 carries the pinned day, while the first date comes from row 41, one day earlier.
    QCOMPARE(AppConfig::values().CurrentDailyBalancesID, qint64(42));
    QCOMPARE(AppConfig::values().WorkingDate, QDate(2025, 3, 14));
    QCOMPARE(AppConfig::values().FirstDailyDate, QDate(2025, 3, 13));
    // A later day stored first (or moved to the end by an update) is not taken for the first.
    m_db->exec("DELETE FROM DailyBalances");
    // The 14th gets the lower number 50 and the 12th gets 51, so taking the lowest number as the
    // first day would give the wrong date.
    m_db->exec("INSERT INTO DailyBalances (DailyBalancesID, DailyDate, SessionId) VALUES (50, ?, 1)", {QDate(2025, 3, 14)});
    m_db->exec("INSERT INTO DailyBalances (DailyBalancesID, DailyDate, SessionId) VALUES (51, ?, 1)", {QDate(2025, 3, 12)});
    m_db->exec("UPDATE DailyBalances SET CurrentDate = 0 WHERE DailyBalancesID = 51");
    AppConfig::LoadAppConfig();
    QCOMPARE(AppConfig::values().FirstDailyDate, QDate(2025, 3, 12));
}

void tst_AppConfig::documentLockTouchesOnlyUnlockedOtherDates()
{
    // The four bound values are SalesID, SalesDate, SalesVNo and ReadOnly; the other columns are
    // equal in every row, so only date and lock can make a difference.
    const QString insert = QStringLiteral(
        "INSERT INTO data_SalesInfo (SalesID, SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, ReadOnly) "
        "VALUES (?, ?, ?, 1, 1, 1, 'SALES', ?)");
    m_db->exec(insert, {1, QDate(2025, 3, 13), 1, 0});   // yesterday, open
    m_db->exec(insert, {2, QDate(2025, 3, 14), 2, 0});   // today
    m_db->exec(insert, {3, QDate(2025, 3, 15), 3, 0});   // tomorrow
    m_db->exec(insert, {4, QDate(2025, 3, 1), 4, 1});    // already locked
    AppConfig::LoadAppConfig();
    QSqlQuery q = m_db->exec("SELECT SalesID, ReadOnly FROM data_SalesInfo ORDER BY SalesID");
    QList<int> flags;
    while (q.next()) flags << q.value(1).toInt();
    // In order of SalesID: yesterday and tomorrow become locked, today stays open, and the row
    // that was locked before stays locked.
    QCOMPARE(flags, (QList<int>{1, 0, 1, 1}));
}

void tst_AppConfig::companyTexts()
{
    m_db->exec("DELETE FROM CompanyInfo");
    AppConfig::LoadAppConfig();
    QCOMPARE(AppConfig::values().CompanyName, QStringLiteral("Orvane"));
    QVERIFY(!AppConfig::values().LetterHeadFooter.isEmpty());
    m_db->exec("INSERT INTO CompanyInfo (CompanyName, ContactName, LetterHeadFooter) VALUES ('Rehman Traders', NULL, 'Main Bazar')");
    // This second load is what makes the Null check below mean something: ContactName already
    // holds text from the first load.
    AppConfig::LoadAppConfig();
    QCOMPARE(AppConfig::values().CompanyName, QStringLiteral("Rehman Traders"));
    QCOMPARE(AppConfig::values().LetterHeadFooter, QStringLiteral("Main Bazar"));
    QVERIFY(!AppConfig::values().ContactName.isEmpty());   // a Null keeps the text it had
}

// This main creates no GUI application, so tests in this file must not create widgets.
QTEST_GUILESS_MAIN(tst_AppConfig)
#include "tst_AppConfig.moc"
