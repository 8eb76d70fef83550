/*
 * Runs the database layer against a real SQLite or PostgreSQL database, from opening and schema
 * upgrade through statements, transactions, numbering and waiting to a lost or interrupted
 * connection. Most tests get an open, empty database from TestDb::fresh; those where several
 * connections meet start from bare settings and open their own. Statements go through
 * DbConnection, TransactionGuard brackets what must be saved as a whole, and the outcome is read
 * back with scalar, exec or execStreaming. The tests share no fields, so each stands alone, but
 * the server setting and the wait notice outlive a connection and are put back by the test that
 * changes them.
 */
#include "TestDb.h"
#include "core/Money.h"
#include "platform/db/NumberSeries.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTest>
#include <thread>

namespace {
// Gives the same part at two stages: upTo 1 only creates the table, 2 or more also adds Remarks.
// Tests upgrade with samplePart(1) and samplePart(2) to play an older and a newer program on the
// same books.
SchemaPart samplePart(int upTo)
{
    SchemaPart p;
    p.name = QStringLiteral("sample");
    // {ID} is no SQL type; it stands in for the server's own generated key column and has to be
    // filled in before the statement is run.
    p.steps.append({1, {QStringLiteral("CREATE TABLE gen_Sample (SampleID {ID}, SampleTitle VARCHAR(50) NOT NULL, "
                                        "Amount NUMERIC(19,4) DEFAULT 0, EntryDate DATE)")}, {}});
    if (upTo >= 2)
        p.steps.append({2, {QStringLiteral("ALTER TABLE gen_Sample ADD COLUMN Remarks VARCHAR(100)")}, {}});
    return p;
}
} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data is run
// first to fill a table, and the slot of the same name then runs once for each row, fetching its
// columns by name with QFETCH.
class tst_DbConnection : public QObject
{
    Q_OBJECT
private slots:
    void boundValuesRoundTrip();
    void streamedReadsFindTheSameRows();
    void aValueNeverBecomesPartOfAStatement_data();
    void aValueNeverBecomesPartOfAStatement();
    void insertReturningGivesNewKeys();
    void guardRollsBackUnlessCommitted();
    void innerFailureAbandonsWholeSave();
    void refusedStatementThrows();
    void upgradeKeepsRowsOfAnEarlierBuild();
    void preparedStatementsAreReused();
    void keptStatementsSeeOtherWorkstations();
    void existsReadsNoRowPastTheFirst();
    void readStatementsGoBackToTheCache();
    void aLoopThatAsksTheBooksKeepsEveryRow_data();
    void aLoopThatAsksTheBooksKeepsEveryRow();
    void aFullCacheGivesUpTheStatementUsedLongestAgo();
    void numberSeries_data();
    void numberSeries();
    void unreachableServerIsReported();
    void amountsAtTheLimitsReadBackExactly_data();
    void amountsAtTheLimitsReadBackExactly();
    void newerBooksAreRefused_data();
    void newerBooksAreRefused();
    void twoFirstStartsTakeTurns();
    void aSaveWaitingForAnotherIsToldAndGivesUpPlainly_data();
    void aSaveWaitingForAnotherIsToldAndGivesUpPlainly();
    void foldedTextFoldsEveryLetter_data();
    void foldedTextFoldsEveryLetter();
    void controlCharactersNeverReachTheBooks_data();
    void controlCharactersNeverReachTheBooks();
    void lostConnectionAtCommitSaysTheOutcomeIsUnknown();
    void anInterruptStopsALongReadAndTheConnectionReadsOn();
};

void tst_DbConnection::boundValuesRoundTrip()
{
    auto db = TestDb::fresh({samplePart(1)});
    // Right-to-left letters, a quote and a semicolon in one value: it comes back unchanged only if
    // it travels as a value and in an encoding that holds every letter.
    const QString urdu = QString::fromUtf8("\u0627\u0631\u062f\u0648 O'Brien; DROP TABLE x");
    RB_VERIFY_NO_THROW(db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount, EntryDate) VALUES (?, ?, ?)"),
                                {urdu, Money::parse("1234.5678").toVariant(), QDate(2026, 12, 15)}));
    QSqlQuery q = db->exec(QStringLiteral("SELECT SampleTitle, Amount, EntryDate FROM gen_Sample WHERE EntryDate = ?"),
                           {QDate(2026, 12, 15)});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), urdu);
    // Comparing the SQL text rather than a floating-point number shows that all four decimals
    // survived the trip.
    QCOMPARE(Money::fromVariant(q.value(1)).toSqlText(), QStringLiteral("1234.5678"));
    QCOMPARE(q.value(2).toDate(), QDate(2026, 12, 15));
    // Column names are found whatever case the database keeps them in.
    QCOMPARE(q.value(QStringLiteral("SampleTitle")).toString(), urdu);
}

// A long read finds just what the bound statement finds: a quote or a question mark in a value or in the text
// stays a character, never a part of the statement.
void tst_DbConnection::streamedReadsFindTheSameRows()
{
    auto db = TestDb::fresh({samplePart(1)});
    const QString title = QString::fromUtf8("\u0627\u0631\u062f\u0648 O'Brien? '; DELETE FROM gen_Sample; --");
    RB_VERIFY_NO_THROW(db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount, EntryDate) VALUES (?, ?, ?), ('other', 1, ?)"),
                                {title, Money::parse("-1234.5678").toVariant(), QDate(2026, 12, 15), QDate(2026, 12, 16)}));
    // The statement holds six question marks but takes five values, because the one in 'why?' is
    // part of a text literal and must not be counted or filled.
    const QString sql = QStringLiteral("SELECT SampleTitle, Amount, EntryDate, 'why?' AS Said FROM gen_Sample"
                                       " WHERE SampleTitle = ? AND Amount = ? AND EntryDate BETWEEN ? AND ? AND SampleID > ?");
    // The first row matches every condition, the lower bound 0 on SampleID included. The row
    // titled 'other' differs in title and amount and is dated a day past the range, so exactly one
    // row may come back.
    const QVariantList values{title, Money::parse("-1234.5678").toVariant(), QDate(2026, 12, 1), QDate(2026, 12, 15), 0};
    QSqlQuery q;
    RB_VERIFY_NO_THROW(q = db->execStreaming(sql, values));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), title);
    QCOMPARE(Money::fromVariant(q.value(1)).toSqlText(), QStringLiteral("-1234.5678"));
    QCOMPARE(q.value(2).toDate(), QDate(2026, 12, 15));
    QCOMPARE(q.value(3).toString(), QStringLiteral("why?"));
    QVERIFY(!q.next());
    // Both rows are still there, so the DELETE inside the title was only ever text.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 2);
    // Values that do not fit the statement are refused, never run.
    QVERIFY_THROWS_EXCEPTION(DbError, db->execStreaming(sql, values.mid(1)));
    // Six values equal the number of question marks if the one in 'why?' is counted too, so this
    // also catches a count that doesn't look for literals. The call before it, with four values,
    // is the plain case of too few.
    QVERIFY_THROWS_EXCEPTION(DbError, db->execStreaming(sql, values + QVariantList{1}));
}

namespace {
// The server's own setting, as a new session of a plain client would find it.
QString serverSetting(const ConnectionSettings &settings)
{
    const QString name = QStringLiteral("plain-client");
    QString value;
    {
        // The inner block matters: the database handle and the query must be gone before
        // removeDatabase is called, or Qt warns that the connection is still in use.
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        plain.setHostName(settings.host);
        plain.setPort(settings.port);
        plain.setDatabaseName(settings.database);
        plain.setUserName(settings.user);
        // If the connection can't be opened the result stays empty, which matches neither "on" nor
        // "off", so the caller's polling simply tries again.
        if (plain.open()) {
            QSqlQuery q(plain);
            if (q.exec(QStringLiteral("SHOW standard_conforming_strings")) && q.next()) value = q.value(0).toString();
        }
        plain.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

// Changes the server's setting for every session that has not set its own,
// as a server's administrator may while the shop works.
void setServerSetting(DbConnection &admin, const QString &value)
{
    // ALTER SYSTEM takes no bound values and refuses to run inside a transaction block, so the
    // value is joined into the text and admin must have no transaction open. Callers pass only
    // "on", "off" or an empty string, which means back to the default.
    admin.exec(value.isEmpty() ? QStringLiteral("ALTER SYSTEM RESET standard_conforming_strings")
                               : QStringLiteral("ALTER SYSTEM SET standard_conforming_strings = ") + value);
    // ALTER SYSTEM only writes the configuration; sessions take the new value up after this
    // reload.
    admin.exec(QStringLiteral("SELECT pg_reload_conf()"));
    const QString expected = value.isEmpty() ? QStringLiteral("on") : value;
    // The reload reaches the server's processes a little later, so the setting is polled through a
    // new session each time until it shows. After a reset the expected value is "on", PostgreSQL's
    // default.
    QTRY_COMPARE(serverSetting(admin.settings()), expected);
}
} // namespace

// Whatever a clerk types, and whatever the server is told about quotes and
// backslashes while the program is connected, a value is stored and read
// back as typed, on the reports' road and on a save's, and never runs as
// part of a statement; NUL is refused in the program's words.
void tst_DbConnection::aValueNeverBecomesPartOfAStatement_data()
{
    // An empty text in either column means that the setting is left alone at that point.
    QTest::addColumn<QString>("atConnecting");
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("as the server has it") << QString() << QString();
    // The setting exists only on PostgreSQL, so SQLite runs the first row alone.
    if (!TestDb::isPostgres()) return;
    QTest::newRow("switched off after connecting") << QStringLiteral("on") << QStringLiteral("off");
    QTest::newRow("switched on after connecting") << QStringLiteral("off") << QStringLiteral("on");
}

void tst_DbConnection::aValueNeverBecomesPartOfAStatement()
{
    QFETCH(QString, atConnecting);
    QFETCH(QString, afterwards);
    auto admin = TestDb::fresh({samplePart(1)});
    // The first row of a fresh table gets SampleID 1; the checks at the end look for it under that
    // key to see that no typed value altered it.
    RB_VERIFY_NO_THROW(admin->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('first')")));
    // Set up before the first change, so the server's setting is put back even when a failed check
    // returns early. It is declared after admin and therefore runs while that connection still
    // exists.
    const auto restore = qScopeGuard([&] {
        if (!atConnecting.isEmpty()) setServerSetting(*admin, QString());
    });
    if (!atConnecting.isEmpty()) setServerSetting(*admin, atConnecting);
    // Opened between the two switches on purpose: its session begins with atConnecting and meets
    // afterwards while already connected. Quoting that relied on what was found at connecting
    // would be wrong by then.
    DbConnection clerk;
    QVERIFY(clerk.open(admin->settings()));
    if (!afterwards.isEmpty()) setServerSetting(*admin, afterwards);

    // With the setting off, a backslash in a plain literal escapes the next character. The first
    // value, quoted merely by doubling its quote, would then end the literal early and its UPDATE
    // would run, turning titles into P. The others try double quotes, placeholder marks, dollar
    // quoting, comment marks and letters outside ASCII.
    const QStringList typed = {
        QStringLiteral("x\\'; UPDATE gen_Sample SET SampleTitle=$$P$$; --"),
        QStringLiteral("C:\\new\\x"),
        QStringLiteral("O'Brien's \"shop\""),
        QStringLiteral("why? and ?? and $1"),
        QStringLiteral("$$ -- /* not a comment */ $tag$"),
        QString::fromUtf8("D\u2019Souza \u0627\u0631\u062f\u0648"),
        QString::fromUtf8("bad \xff\xfe bytes"),     // read as the replacement character, kept as such
        QStringLiteral("\\'"),
    };
    for (const QString &value : typed) {
        {
            // The block ends the guard before the reads below, so they find a committed row and
            // run outside the save.
            TransactionGuard save(clerk);
            RB_VERIFY_NO_THROW(clerk.exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, EntryDate) VALUES (?, ?)"),
                                          {value, QDate(2026, 12, 17)}));
            save.commit();
        }
        QSqlQuery bound;
        RB_VERIFY_NO_THROW(bound = clerk.exec(QStringLiteral("SELECT SampleTitle FROM gen_Sample WHERE SampleTitle = ?"), {value}));
        QVERIFY2(bound.next(), qPrintable(value));
        QCOMPARE(bound.value(0).toString(), value);
        QSqlQuery streamed;
        // The same value goes through the streaming read as well. The count of 1 and the missing
        // second row show that it matched its own row and no other.
        RB_VERIFY_NO_THROW(streamed = clerk.execStreaming(
                               QStringLiteral("SELECT SampleTitle, COUNT(*) FROM gen_Sample WHERE SampleTitle = ? AND EntryDate = ?"
                                              " GROUP BY SampleTitle"),
                               {value, QDate(2026, 12, 17)}));
        QVERIFY2(streamed.next(), qPrintable(value));
        QCOMPARE(streamed.value(0).toString(), value);
        QCOMPARE(streamed.value(1).toInt(), 1);
        QVERIFY(!streamed.next());
    }
    // P is the title the first typed value would have written had any part of it been run.
    QCOMPARE(admin->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample WHERE SampleTitle = 'P'")).toInt(), 0);
    QCOMPARE(admin->scalar(QStringLiteral("SELECT SampleTitle FROM gen_Sample WHERE SampleID = 1")).toString(), QStringLiteral("first"));
    // One row for each typed value plus 'first': eight values make nine rows.
    QCOMPARE(admin->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), int(typed.size()) + 1);
    // NUL never reaches the books, on either road.
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    QVERIFY_THROWS_EXCEPTION(DbError, clerk.execStreaming(QStringLiteral("SELECT SampleTitle FROM gen_Sample WHERE SampleTitle = ?"), {nul}));
    QVERIFY_THROWS_EXCEPTION(DbError, clerk.exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (?)"), {nul}));
}

void tst_DbConnection::insertReturningGivesNewKeys()
{
    auto db = TestDb::fresh({samplePart(1)});
    // The last argument names the key column whose generated value is handed back.
    const qint64 a = db->insertReturning(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (?)"), {"A"}, "SampleID");
    const qint64 b = db->insertReturning(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (?)"), {"B"}, "SampleID");
    QVERIFY(a > 0);
    // Consecutive keys can be expected here because the table is fresh and nobody else is
    // inserting.
    QCOMPARE(b, a + 1);
    // Rows seeded with explicit keys do not collide with the next generated one.
    db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleID, SampleTitle) VALUES (10, 'ten')"));
    // A key written by hand doesn't move PostgreSQL's sequence, which would go on from 3 and later
    // run into the 10. The dialect returns an empty text where nothing needs doing; after the
    // resync the next key is 10 + 1 = 11.
    const QString resync = db->dialect().resyncIdentity("gen_Sample", "SampleID");
    if (!resync.isEmpty()) db->exec(resync);
    QCOMPARE(db->insertReturning(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (?)"), {"C"}, "SampleID"), qint64(11));
}

void tst_DbConnection::guardRollsBackUnlessCommitted()
{
    auto db = TestDb::fresh({samplePart(1)});
    {
        // Leaving the block without commit() makes the guard's destructor roll back, so the count
        // after it is 0.
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('lost')"));
    }
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 0);
    {
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('kept')"));
        tx.commit();
    }
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 1);
    // Both guards are gone, and neither the rolled back nor the committed one may leave the
    // connection inside a transaction.
    QVERIFY(!db->inTransaction());
}

void tst_DbConnection::innerFailureAbandonsWholeSave()
{
    auto db = TestDb::fresh({samplePart(1)});
    bool threw = false;
    {
        TransactionGuard outer(*db);
        db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('header')"));
        {
            // A second guard on the same connection joins the save already open. When it ends
            // uncommitted the whole save is spoilt, the header row included, though outer is still
            // alive.
            TransactionGuard inner(*db);
            db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('line')"));
            // inner ends without commit: a posting gave up
        }
        // The commit has to throw: a quiet return would let the caller report a document as saved
        // while its lines are missing. The rows themselves are gone once outer leaves its block,
        // as the count of 0 shows.
        try {
            outer.commit();
        } catch (const DbError &) {
            threw = true;
        }
    }
    QVERIFY2(threw, "an abandoned save must not be reported as committed");
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 0);
}

void tst_DbConnection::refusedStatementThrows()
{
    auto db = TestDb::fresh({samplePart(1)});
    // SampleTitle is declared NOT NULL, so the server itself turns this insert down.
    QVERIFY_THROWS_EXCEPTION(DbError, db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (NULL)")));
    // The connection stays usable after a refused statement outside a transaction.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 0);
}

void tst_DbConnection::upgradeKeepsRowsOfAnEarlierBuild()
{
    // Only settings are taken here, not an open connection, because two connections open the same
    // books one after the other.
    const ConnectionSettings where = TestDb::freshSettings();
    {
        // Plays the earlier program. It lives in its own block so that it is closed before the
        // newer one opens the books.
        DbConnection older;
        QVERIFY(older.open(where));
        SchemaRunner::upgrade(older, {samplePart(1)});
        older.exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('from the old build')"));
        QCOMPARE(SchemaRunner::installedVersion(older, "sample"), 1);
    }
    DbConnection newer;
    QVERIFY(newer.open(where));
    // The books stand at version 1 while the list goes up to 2, so they don't count as current and
    // the upgrade has one step left to run.
    QVERIFY(!SchemaRunner::isCurrent(newer, {samplePart(2)}));
    RB_VERIFY_NO_THROW(SchemaRunner::upgrade(newer, {samplePart(2)}));
    QCOMPARE(SchemaRunner::installedVersion(newer, "sample"), 2);
    QCOMPARE(newer.scalar(QStringLiteral("SELECT SampleTitle FROM gen_Sample")).toString(), QStringLiteral("from the old build"));
    // The statement is refused unless step 2 really added the column, so it checks the table
    // itself and not just the recorded version.
    newer.exec(QStringLiteral("UPDATE gen_Sample SET Remarks = 'new column'"));
    // Running it again changes nothing.
    RB_VERIFY_NO_THROW(SchemaRunner::upgrade(newer, {samplePart(2)}));
    QCOMPARE(newer.scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 1);
}

void tst_DbConnection::preparedStatementsAreReused()
{
    auto db = TestDb::fresh({samplePart(1)});
    const QString insert = QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount) VALUES (?, ?)");
    const QString byTitle = QStringLiteral("SELECT Amount FROM gen_Sample WHERE SampleTitle = ?");
    for (int i = 1; i <= 3; ++i)
        db->exec(insert, {QStringLiteral("row %1").arg(i), i * 10});
    // The same text with new values gives the new answer every time.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(Money::fromVariant(db->scalar(byTitle, {QStringLiteral("row %1").arg(i)})), Money::fromWhole(i * 10));
    // No matching row gives an invalid QVariant, which callers can tell apart from a stored zero.
    QVERIFY(!db->scalar(byTitle, {QStringLiteral("none")}).isValid());
    // Rows being read are not disturbed by the same text run again meanwhile
    // (a tree walked level by level runs one statement inside its own loop).
    // PostgreSQL's driver streams a result read forward only and loses it to
    // any second statement, cached or not: there the rows are read first.
    const QString above = QStringLiteral("SELECT SampleTitle FROM gen_Sample WHERE Amount > ? ORDER BY Amount");
    if (db->kind() == ConnectionSettings::Kind::Sqlite) {
        QStringList outer, inner;
        // The outer result stays open while the same text runs again with 20. Only row 3, with 30,
        // lies above 20, so three outer rows give "row 3" three times; a shared statement would be
        // reset under the outer loop and lose rows.
        QSqlQuery q = db->exec(above, {0});
        while (q.next()) {
            outer << q.value(0).toString();
            QSqlQuery nested = db->exec(above, {20});
            while (nested.next()) inner << nested.value(0).toString();
        }
        QCOMPARE(outer, (QStringList{"row 1", "row 2", "row 3"}));
        QCOMPARE(inner, (QStringList{"row 3", "row 3", "row 3"}));
    }
    // A changed table and a new connection both start from fresh statements.
    db->exec(QStringLiteral("ALTER TABLE gen_Sample ADD COLUMN Remarks VARCHAR(100)"));
    db->exec(QStringLiteral("UPDATE gen_Sample SET Remarks = ? WHERE SampleTitle = ?"), {"note", "row 2"});
    // SELECT * must show the column added a moment ago, so no statement or column list from before
    // the ALTER TABLE may be used for it.
    QSqlQuery all = db->exec(QStringLiteral("SELECT * FROM gen_Sample WHERE SampleTitle = ?"), {"row 2"});
    QVERIFY(all.next());
    QCOMPARE(all.value(QStringLiteral("Remarks")).toString(), QStringLiteral("note"));
    const ConnectionSettings where = db->settings();
    // Prepared statements belong to the connection that made them. After closing and opening the
    // same object, a text used before has to be prepared anew.
    db->close();
    QVERIFY(db->open(where));
    QCOMPARE(Money::fromVariant(db->scalar(byTitle, {"row 2"})), Money::fromWhole(20));
}

void tst_DbConnection::keptStatementsSeeOtherWorkstations()
{
    auto db = TestDb::fresh({samplePart(1)});
    DbConnection other;
    QVERIFY(other.open(db->settings()));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM gen_Sample WHERE Amount >= ?");
    // The first run leaves its statement kept for later. It must also be finished: in SQLite a
    // statement left in mid-read holds its read open, which can block the other connection's write
    // or hide its row, depending on the journal mode.
    QCOMPARE(db->scalar(count, {0}).toInt(), 0);
    QVERIFY(!db->exists(QStringLiteral("SELECT 1 FROM gen_Sample WHERE Amount >= ?"), {0}));
    other.exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount) VALUES (?, ?)"), {"from the shop", 5});
    // The same text and value now give another answer, so what is kept is the statement and never
    // its result.
    QCOMPARE(db->scalar(count, {0}).toInt(), 1);
    QVERIFY(db->exists(QStringLiteral("SELECT 1 FROM gen_Sample WHERE Amount >= ?"), {0}));
}

// "Is there one?" asks the books for one row, never for all of them (on
// PostgreSQL a statement's rows come over all at once): a row past the first
// that the statement cannot work out is never reached.
void tst_DbConnection::existsReadsNoRowPastTheFirst()
{
    // The amounts go in as 10, 20, 0, so the row that can't be divided by comes last. 100 / 10
    // already answers the question; on PostgreSQL, going on to the 0 would raise a division error,
    // while SQLite yields NULL there and carries on.
    auto db = TestDb::fresh({samplePart(1)});
    for (const int amount : {10, 20, 0})
        db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount) VALUES (?, ?)"), {QStringLiteral("row %1").arg(amount), amount});
    RB_VERIFY_NO_THROW(QVERIFY(db->exists(QStringLiteral("SELECT 1 FROM gen_Sample WHERE 100 / Amount > 0"))));
    RB_VERIFY_NO_THROW(QVERIFY(db->exists(QStringLiteral("SELECT 1 FROM gen_Sample WHERE 100 / Amount > ?"), {0})));
    QVERIFY(!db->exists(QStringLiteral("SELECT 1 FROM gen_Sample WHERE Amount > ?"), {20}));
    // A statement with its own ORDER BY has to stay valid when only its first row is asked for,
    // and no match must come out as false.
    QVERIFY(!db->exists(QStringLiteral("SELECT SampleTitle FROM gen_Sample WHERE Amount > 20 ORDER BY SampleTitle")));
}

void tst_DbConnection::readStatementsGoBackToTheCache()
{
    auto db = TestDb::fresh({samplePart(1)});
    for (int i = 1; i <= 3; ++i)
        db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount) VALUES (?, ?)"), {QStringLiteral("row %1").arg(i), i * 10});
    const QString above = QStringLiteral("SELECT SampleTitle FROM gen_Sample WHERE Amount > ? ORDER BY Amount");
    // Counted from here, because setting up the table and its rows has prepared statements of its
    // own.
    const quint64 before = db->preparations();
    // A result read (or dropped half-read) leaves its statement for the next run.
    for (int run = 0; run < 3; ++run) {
        // The query is dropped at the end of each pass after one row. With bounds 0, 10 and 20
        // there are three, two and one rows to read, so the first two passes leave some unread and
        // the statement must still be free for the next.
        QSqlQuery q = db->exec(above, {run * 10});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("row %1").arg(run + 1));
    }
    // The same text inside its own loop, on either server: the outer rows
    // were read before the inner run took the statement.
    QStringList outer, inner;
    QSqlQuery q = db->exec(above, {0});
    while (q.next()) {
        outer << q.value(QStringLiteral("SampleTitle")).toString();
        QSqlQuery nested = db->exec(above, {20});
        while (nested.next()) inner << nested.value(0).toString();
    }
    QCOMPARE(outer, (QStringList{"row 1", "row 2", "row 3"}));
    QCOMPARE(inner, (QStringList{"row 3", "row 3", "row 3"}));
    // Seven runs of one text, three in the first loop, the outer read and three nested ones, cost
    // a single preparation.
    QCOMPARE(db->preparations(), before + 1);

    // A long result is read to its last row in order, and the text runs again.
    {
        // One transaction for all 1997 inserts saves a commit for each row. They start at 4
        // because rows 1 to 3 are already there.
        TransactionGuard tx(*db);
        for (int i = 4; i <= 2000; ++i)
            db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount) VALUES (?, ?)"), {QStringLiteral("row %1").arg(i), i * 10});
        tx.commit();
    }
    // EntryDate is never filled, so the loop also checks that an empty column still reads as NULL
    // in a long result.
    const QString amounts = QStringLiteral("SELECT Amount, EntryDate FROM gen_Sample WHERE Amount > ? ORDER BY Amount");
    for (int run = 0; run < 2; ++run) {
        QSqlQuery all = db->exec(amounts, {0});
        int rows = 0;
        // Gathered in one flag and checked after the loop; row n must hold n * 10, so a skipped,
        // doubled or misplaced row clears it.
        bool inOrder = true;
        while (all.next()) {
            ++rows;
            inOrder = inOrder && Money::fromVariant(all.value(0)) == Money::fromWhole(rows * 10) && all.isNull(1);
        }
        QCOMPARE(rows, 2000);
        QVERIFY(inOrder);
    }
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample WHERE Amount > ?"), {0}).toInt(), 2000);
}

void tst_DbConnection::aLoopThatAsksTheBooksKeepsEveryRow_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("rows");
    // The number of the row, counted from 1, at which the loop begins to run a second statement;
    // earlier rows are only read.
    QTest::addColumn<int>("askFrom");
    // A report walks its parties and asks each one's balance as it goes.
    QTest::newRow("plain text, short") << false << 40 << 1;
    QTest::newRow("plain text, long, asked from the first row") << false << 1500 << 1;
    QTest::newRow("bound values, long, asked past the rows read first") << true << 1500 << 700;
    QTest::newRow("bound values, long, asked on the last row only") << true << 1500 << 1500;
}

void tst_DbConnection::aLoopThatAsksTheBooksKeepsEveryRow()
{
    QFETCH(bool, bound);
    QFETCH(int, rows);
    QFETCH(int, askFrom);
    auto db = TestDb::fresh({samplePart(1)});
    {
        TransactionGuard tx(*db);
        for (int i = 1; i <= rows; ++i)
            db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount) VALUES (?, ?)"), {QStringLiteral("party %1").arg(i), i});
        tx.commit();
    }
    // A statement without values and one with a bound value are both tried, since each must keep
    // its rows while others run on the connection. The bound 0 lets every row through, so both
    // give the same result.
    QSqlQuery all = bound ? db->exec(QStringLiteral("SELECT Amount, SampleTitle FROM gen_Sample WHERE Amount > ? ORDER BY Amount"), {0})
                          : db->exec(QStringLiteral("SELECT Amount, SampleTitle FROM gen_Sample ORDER BY Amount"));
    int seen = 0;
    Money asked;
    bool inOrder = true;
    while (all.next()) {
        ++seen;
        // Amounts were stored as 1, 2, 3 and so on, which makes the running count the amount
        // expected in each row.
        inOrder = inOrder && Money::fromVariant(all.value(0)) == Money::fromWhole(seen);
        if (seen < askFrom) continue;
        // This runs between two calls of next() on the open result, on the same connection: the
        // moment at which unread rows could be lost.
        asked += Money::fromVariant(db->scalar(QStringLiteral("SELECT Amount FROM gen_Sample WHERE SampleTitle = ?"),
                                               {all.value(1).toString()}));
        // The title is read again after the second statement, so the current row must survive it
        // as well as the rows still to come.
        inOrder = inOrder && all.value(1).toString() == QStringLiteral("party %1").arg(seen);
    }
    QCOMPARE(seen, rows);
    QVERIFY(inOrder);
    // The sum from askFrom to rows, which is 820 for 1 to 40 and 881100 for 700 to 1500. It shows
    // that every question got the answer for its own party.
    qint64 expected = 0;
    for (int i = askFrom; i <= rows; ++i) expected += i;
    QCOMPARE(asked, Money::fromWhole(expected));
}

void tst_DbConnection::aFullCacheGivesUpTheStatementUsedLongestAgo()
{
    auto db = TestDb::fresh({samplePart(1)});
    // Both %1 marks become the same number, so each i gives a different text with the same
    // meaning. The cache goes by text and must keep them apart.
    auto text = [](int i) { return QStringLiteral("SELECT COUNT(*) FROM gen_Sample WHERE Amount > ? AND %1 = %1").arg(i); };
    const int limit = DbConnection::preparedLimit();
    const quint64 start = db->preparations();
    // Fills the cache with texts 0 to limit - 1, each prepared once; text 0 is then the one used
    // longest ago.
    for (int i = 0; i < limit; ++i) QCOMPARE(db->scalar(text(i), {0}).toInt(), 0);
    QCOMPARE(db->preparations(), start + quint64(limit));
    // Text 0 was used again just now, so the new text pushes out text 1 alone.
    QSqlQuery first = db->exec(text(0), {0});
    QVERIFY(first.next());
    db->scalar(text(limit), {0});
    const quint64 full = db->preparations();
    // Using text 0 again cost nothing, so only the new text was prepared.
    QCOMPARE(full, start + quint64(limit) + 1);
    // The survivors are tried before text 1, because preparing text 1 again pushes another
    // statement out of the full cache.
    db->scalar(text(0), {0});
    db->scalar(text(2), {0});
    db->scalar(text(limit - 1), {0});
    QCOMPARE(db->preparations(), full);
    db->scalar(text(1), {0});
    QCOMPARE(db->preparations(), full + 1);
}

// Plain numbered columns (a master-data code, a document number in a
// session); the prefixed series are those of the vouchers.
void tst_DbConnection::numberSeries_data()
{
    // "5@1 9@2" makes code 5 in session 1 and code 9 in session 2.
    QTest::addColumn<QString>("rows");          // "code@session", blank code: no number
    QTest::addColumn<bool>("perSession");
    QTest::addColumn<qint64>("next");
    QTest::newRow("an empty table starts at 1") << "" << false << qint64(1);
    QTest::newRow("highest plus one, gaps stay") << "1@1 2@1 7@1" << false << qint64(8);
    QTest::newRow("rows without a number do not count") << "@1 3@1 @1" << false << qint64(4);
    QTest::newRow("the whole table without sessions") << "5@1 9@2" << false << qint64(10);
    QTest::newRow("only the session's rows") << "5@1 9@2" << true << qint64(6);
    QTest::newRow("a new session starts at 1") << "9@2" << true << qint64(1);
}

void tst_DbConnection::numberSeries()
{
    QFETCH(QString, rows);
    QFETCH(bool, perSession);
    QFETCH(qint64, next);
    SchemaPart part;
    part.name = QStringLiteral("numbered");
    part.steps.append({1, {QStringLiteral("CREATE TABLE gen_Numbered (RowID {ID}, Code INTEGER, SessionID INTEGER)")}, {}});
    auto db = TestDb::fresh({part});
    // Skipping empty parts lets an empty string stand for an empty table. The split at @ keeps
    // them, so "@1" still gives two pieces, a blank code and session 1, and the blank is stored as
    // a NULL of integer type.
    for (const QString &row : rows.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = row.split(QLatin1Char('@'));
        db->exec(QStringLiteral("INSERT INTO gen_Numbered (Code, SessionID) VALUES (?, ?)"),
                 {p.at(0).isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(p.at(0).toInt()), p.at(1).toInt()});
    }
    // With no session column named, the highest code of the whole table counts. For "5@1 9@2" and
    // session 1 the next number is 6 with the column and 10 without it.
    const NumberSeries series{QStringLiteral("gen_Numbered"), QStringLiteral("Code"), {},
                              perSession ? QStringLiteral("SessionID") : QString()};
    // next() may be asked outside a save and reserves nothing: take() below still gets the same
    // number.
    QCOMPARE(series.next(*db, 1), next);
    // The number a save writes is taken inside it, and only there.
    QVERIFY_THROWS_EXCEPTION(DbError, series.take(*db, 1));
    // take() insists on an open transaction, so that the number and the row carrying it are saved
    // or abandoned together.
    TransactionGuard tx(*db);
    QCOMPARE(series.take(*db, 1), next);
    tx.commit();
}

void tst_DbConnection::unreachableServerIsReported()
{
    DbConnection db;
    QString error;
    // Port 1 on this same machine normally has no listener, so the attempt is refused at once and
    // the test needn't wait for a timeout.
    QVERIFY(!db.open(ConnectionSettings::postgres("127.0.0.1", 1, "nothing", "nobody"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!db.isOpen());
}

void tst_DbConnection::amountsAtTheLimitsReadBackExactly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");
    // The largest amount has eleven digits before the point and four after it. The column,
    // NUMERIC(19,4), has room for fifteen before the point, so the last two rows can be stored and
    // must be stopped when they are read.
    QTest::newRow("largest") << "99999999999.9999" << true;
    QTest::newRow("smallest") << "-99999999999.9999" << true;
    QTest::newRow("all digits") << "12345678901.2345" << true;
    QTest::newRow("half a paisa near the top") << "99999999999.9950" << true;
    QTest::newRow("one ten-thousandth") << "0.0001" << true;
    // What a damaged or foreign file may hold: an error, never a wrong amount.
    QTest::newRow("just past the largest") << "100000000000.0000" << false;
    QTest::newRow("far past") << "98765432109876.5432" << false;
}

void tst_DbConnection::amountsAtTheLimitsReadBackExactly()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);
    auto db = TestDb::fresh({samplePart(1)});
    // The amount is bound as plain text and not through Money, which is how a value outside
    // Money's range gets into the table.
    db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle, Amount) VALUES ('x', ?)"), {stored});
    const QVariant value = db->scalar(QStringLiteral("SELECT Amount FROM gen_Sample"));
    // Starts as the opposite of what is expected, so the comparison can only pass if fromVariant
    // really sets it.
    bool ok = !kept;
    const Money read = Money::fromVariant(value, &ok);
    QCOMPARE(ok, kept);
    if (kept) {
        QCOMPARE(read.toSqlText(), stored);
        // And a total of what was read goes back exactly as well.
        db->exec(QStringLiteral("UPDATE gen_Sample SET Amount = ?"), {(read - read + read).toVariant()});
        QCOMPARE(Money::fromVariant(db->scalar(QStringLiteral("SELECT Amount FROM gen_Sample"))).toSqlText(), stored);
    } else {
        // Given a flag, fromVariant reports through it; without one it throws, so a caller who
        // doesn't ask can't go on with a wrong amount.
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, Money::fromVariant(value));
    }
}

void tst_DbConnection::newerBooksAreRefused_data()
{
    QTest::addColumn<QString>("partName");
    // Words that the refusal must contain, so that the user learns which part or which versions
    // don't fit.
    QTest::addColumn<QStringList>("named");
    QTest::newRow("a part at a newer version") << QStringLiteral("sample") << QStringList{"version 2", "version 1"};
    // A newer program's part that this one doesn't list at all.
    QTest::newRow("a part this program doesn't know") << QStringLiteral("loyalty") << QStringList{"\"loyalty\""};
}

void tst_DbConnection::newerBooksAreRefused()
{
    QFETCH(QString, partName);
    QFETCH(QStringList, named);
    const ConnectionSettings where = TestDb::freshSettings();
    DbConnection newer;
    QVERIFY(newer.open(where));
    SchemaPart made = samplePart(2);
    // For any other name a part is built that also ends at version 2, with a second step that has
    // nothing to run.
    if (partName != made.name)
        made = {partName, {{1, {QStringLiteral("CREATE TABLE gen_Loyalty (LoyaltyID {ID})")}, {}}, {2, {}, {}}}};
    // The unknown part is installed beside sample at version 1, the version the older program
    // expects, so that the unknown part is the only reason left to refuse.
    SchemaRunner::upgrade(newer, partName == QLatin1String("sample") ? QList<SchemaPart>{made}
                                                                      : QList<SchemaPart>{samplePart(1), made});
    DbConnection older;
    QVERIFY(older.open(where));
    try {
        SchemaRunner::upgrade(older, {samplePart(1)});
        QFAIL("books of a newer schema were taken");
    } catch (const DbError &e) {
        for (const QString &word : named) QVERIFY2(e.message().contains(word), qPrintable(e.message()));
    }
    // The refusal came before anything was changed: the recorded version is still the newer
    // program's.
    QCOMPARE(SchemaRunner::installedVersion(older, partName), 2);
}

void tst_DbConnection::aSaveWaitingForAnotherIsToldAndGivesUpPlainly_data()
{
    QTest::addColumn<bool>("tableLocked");
    QTest::newRow("the numbering series") << false;
    QTest::newRow("the table, locked") << true;
}

// Another workstation holds the books (SQLite), the series or the table
// (PostgreSQL) for longer than a statement may wait: the waiting one hears
// of it within a second and a half and when it's over, gives up in the
// program's words alone with nothing written, and saves at once when the
// other is done.
void tst_DbConnection::aSaveWaitingForAnotherIsToldAndGivesUpPlainly()
{
    QFETCH(bool, tableLocked);
    const ConnectionSettings where = TestDb::freshSettings();
    DbConnection other, self;
    QVERIFY(other.open(where));
    SchemaRunner::upgrade(other, {samplePart(1)});
    QVERIFY(self.open(where));
    // Short, to keep the test quick, but it has to outlast the notice, which is looked for from
    // 1000 ms on.
    self.setCommandTimeout(2);
    QElapsedTimer clock;
    qint64 toldAt = -1;
    int overs = 0;
    // The notice is set for the whole class and not for one connection. The first function is told
    // how long the wait has lasted and may be called repeatedly, so only the first call at 1000 ms
    // or more is recorded; the second counts the waits that ended.
    DbConnection::setWaitNotice({[&](qint64 ms) {
                                     if (toldAt < 0 && ms >= 1000) toldAt = clock.elapsed();
                                 },
                                 [&overs] { ++overs; }});
    // Follows the order of a real save: take the series, write, commit. If either statement gives
    // up, the exception passes through the guard and nothing stays written.
    const auto save = [&self] {
        TransactionGuard tx(self);
        self.lockSeries(QStringLiteral("DOC-SALES-1"));
        self.exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (?)"), {QStringLiteral("mine")});
        tx.commit();
    };
    {
        TransactionGuard held(other);
        // On PostgreSQL this mode blocks other writers but not plain reads, so the waiting save
        // gets its series and is held up at the INSERT. In the other row, and on SQLite in both,
        // it is held up by the lock taken through lockSeries.
        if (tableLocked && TestDb::isPostgres()) other.exec(QStringLiteral("LOCK TABLE gen_Sample IN EXCLUSIVE MODE"));
        else other.lockSeries(QStringLiteral("DOC-SALES-1"));
        other.exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('theirs')"));
        clock.start();
        try {
            // Both connections work on this one thread, so the other can't finish while this call
            // waits. Giving up is the only way out.
            save();
            QFAIL("the save did not wait");
        } catch (const DbError &e) {
            // The whole message is compared, so any driver or server text added to it would fail
            // the test.
            QCOMPARE(e.message(), DbConnection::busyText());
        }
        QVERIFY2(toldAt >= 1000 && toldAt <= 1500, qPrintable(QStringLiteral("told after %1 ms").arg(toldAt)));
        QCOMPARE(overs, 1);
        held.commit();
    }
    // Cleared so that the second save shows it got through without a notice, now that the other
    // has committed.
    toldAt = -1;
    RB_VERIFY_NO_THROW(save());
    QCOMPARE(toldAt, -1);
    // The functions refer to local variables of this test and must not be called once it has
    // returned.
    DbConnection::setWaitNotice({});
    // One row from each side: 'theirs', and 'mine' from the second attempt only.
    QCOMPARE(self.scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 2);
}

void tst_DbConnection::twoFirstStartsTakeTurns()
{
    // Two workstations open one new database at the same moment; the first
    // step takes a while, so the second arrives while it runs.
    const ConnectionSettings where = TestDb::freshSettings();
    SchemaPart slow = samplePart(2);
    // Holds the step of version 1 for 700 ms. The second start comes after 250 ms and so arrives
    // in the middle of it.
    slow.steps[0].run = [](DbConnection &) { QThread::msleep(700); };
    // Each thread writes only its own entry and the entries are read after both have been joined,
    // so no lock is needed.
    QString errors[2];
    std::thread starts[2];
    for (int i = 0; i < 2; ++i) {
        starts[i] = std::thread([&, i] {
            if (i == 1) QThread::msleep(250);
            // Opened inside the thread because Qt allows a database connection to be used only by
            // the thread that created it.
            DbConnection db;
            if (!db.open(where)) { errors[i] = QStringLiteral("not opened"); return; }
            try {
                SchemaRunner::upgrade(db, {slow});
            } catch (const DbError &e) {
                // The message is kept for the main thread to check. An exception leaving a
                // std::thread would end the whole program.
                errors[i] = e.message();
            }
        });
    }
    for (std::thread &t : starts) t.join();
    // If both upgraded at once, the second would find no version recorded and try to create a
    // table that the first is creating too. Taking turns, it finds the work done and reports
    // nothing.
    QCOMPARE(errors[0], QString());
    QCOMPARE(errors[1], QString());
    DbConnection db;
    QVERIFY(db.open(where));
    QCOMPARE(SchemaRunner::installedVersion(db, "sample"), 2);
}

void tst_DbConnection::foldedTextFoldsEveryLetter_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("same");
    QTest::newRow("latin letters") << "Green Tea" << "GREEN TEA" << true;
    // SQLite's built-in lower() and upper() change ASCII letters only, so this row and the Greek
    // and Cyrillic ones need folding that knows the other alphabets.
    QTest::newRow("cedilla") << QString::fromUtf8("ÇAY") << QString::fromUtf8("çay") << true;
    QTest::newRow("greek") << QString::fromUtf8("ΤΣΑΪ") << QString::fromUtf8("τσαϊ") << true;
    QTest::newRow("cyrillic") << QString::fromUtf8("ЧАЙ") << QString::fromUtf8("чай") << true;
    QTest::newRow("urdu has no case") << QString::fromUtf8("چائے") << QString::fromUtf8("چائے") << true;
    // Folding turns É into é and not into e, so the accent still tells the two words apart.
    QTest::newRow("accents are letters of their own") << QString::fromUtf8("CAFÉ") << "cafe" << false;
}

void tst_DbConnection::foldedTextFoldsEveryLetter()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, same);
    auto db = TestDb::fresh({samplePart(1)});
    db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (?)"), {stored});
    const SqlDialect &d = db->dialect();
    // The column and the placeholder are both folded inside the statement, so the stored and the
    // typed text go through the same rules.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM gen_Sample WHERE %1 = %2")
                            .arg(d.folded(QStringLiteral("SampleTitle")), d.folded(QStringLiteral("?")));
    QCOMPARE(db->scalar(sql, {typed}).toInt() == 1, same);
    // A missing text must stay missing when folded and not turn into an empty one.
    QVERIFY(db->scalar(QStringLiteral("SELECT %1").arg(d.folded(QStringLiteral("NULL")))).isNull());
}

void tst_DbConnection::controlCharactersNeverReachTheBooks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("NUL") << QStringLiteral("Tea") + QChar(0) + QStringLiteral("Cups") << false;
    QTest::newRow("bell") << QStringLiteral("Tea\aCups") << false;
    QTest::newRow("escape") << QStringLiteral("Tea\x1b[2J") << false;
    // Code 0x7f is a control character as well, yet text holding it must be kept; refusing every
    // control character would lose such values.
    QTest::newRow("scrambled rights text") << QStringLiteral("LM") + QChar(0x7f) + QChar(0xa5) << true;
    // Carriage return and line feed are let through, since texts of several lines need them.
    QTest::newRow("lines of an address") << QStringLiteral("Shop 4\r\nMain Bazaar") << true;
    QTest::newRow("emoji") << QString::fromUtf8("Tea \U0001F375") << true;
    // The zero width non-joiner and the right-to-left mark can't be seen but belong to the
    // writing, so they must neither be refused nor stripped.
    QTest::newRow("urdu with joiners") << QString::fromUtf8("چائے\u200c\u200fپتی") << true;
}

void tst_DbConnection::controlCharactersNeverReachTheBooks()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    auto db = TestDb::fresh({samplePart(1)});
    const QString insert = QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES (?)");
    if (kept) {
        RB_VERIFY_NO_THROW(db->exec(insert, {text}));
        QCOMPARE(db->scalar(QStringLiteral("SELECT SampleTitle FROM gen_Sample")).toString(), text);
    } else {
        try {
            db->exec(insert, {text});
            QFAIL("a control character reached the books");
        } catch (const DbError &e) {
            // The wording is checked so that a refusal for some other reason doesn't pass for this
            // one.
            QVERIFY2(e.message().contains(QLatin1String("control character")), qPrintable(e.message()));
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 0);
    }
}

void tst_DbConnection::lostConnectionAtCommitSaysTheOutcomeIsUnknown()
{
    if (!TestDb::isPostgres()) QSKIP("an SQLite file has no connection to lose");
    auto db = TestDb::fresh({samplePart(1)});
    DbConnection other;
    // Opened beforehand, as a second session is needed to end the first from outside.
    QVERIFY(other.open(db->settings()));
    // The number of the server process behind db, asked for while that connection still works.
    const QVariant pid = db->scalar(QStringLiteral("SELECT pg_backend_pid()"));
    QString message;
    {
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('invoice 1042')"));
        // The server goes away between the last line of the save and its commit.
        other.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        try {
            // The connection breaks without an answer to the commit. From this side that looks the
            // same whether the server saved or not, so the message may claim neither.
            tx.commit();
        } catch (const DbError &e) {
            message = e.message();
        }
    }
    QVERIFY2(message.contains(QLatin1String("not known whether it was saved")), qPrintable(message));
    QVERIFY(message.contains(QLatin1String("Look the document up")));
    // The next action finds the server again.
    QVERIFY(db->connectionLost());
    RB_VERIFY_NO_THROW(QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 0));
    QVERIFY(!db->connectionLost());
    // A whole save must work on the renewed connection too, with nothing left over from the broken
    // transaction.
    RB_VERIFY_NO_THROW({
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO gen_Sample (SampleTitle) VALUES ('invoice 1042')"));
        tx.commit();
    });
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM gen_Sample")).toInt(), 1);
}

// A report's Cancel interrupts its long read at one moment of the books: the
// read stops well short of its last row, a long read started after it is
// refused, the moment ends cleanly, and once cleared the same connection
// reads on, inside a moment and out of one.
void tst_DbConnection::anInterruptStopsALongReadAndTheConnectionReadsOn()
{
    auto db = TestDb::fresh({samplePart(1)});
    // Both texts count from 1 up to the bound value without any table, so a result of any length
    // is to be had with nothing inserted.
    const QString rows = TestDb::isPostgres()
                             ? QStringLiteral("SELECT g FROM generate_series(1, ?) AS g")
                             : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    // Large enough that rows already on their way when the interrupt comes can't reach the end.
    constexpr int kRows = 5000000;
    int read = 0;
    bool stopped = false;
    {
        ReadSnapshot moment(*db);
        QSqlQuery q = db->execStreaming(rows, {kRows});
        try {
            // The interrupt is given from inside the loop after the tenth row. A few more rows may
            // still arrive, so the checks ask only that the end wasn't reached.
            while (q.next())
                if (++read == 10) db->interrupt();
            // next() returns false both at the end of the rows and on an error; only a valid
            // lastError tells that the read was cut off. A DbError thrown instead counts just the
            // same.
            stopped = q.lastError().isValid();
        } catch (const DbError &) {
            stopped = true;
        }
        // The interrupt holds until it is cleared, so even a read of ten rows is refused before it
        // starts.
        QVERIFY_THROWS_EXCEPTION(DbError, db->execStreaming(rows, {10}));
    }
    QVERIFY(stopped);
    QVERIFY2(read < kRows, qPrintable(QString::number(read)));
    // Checked after the block has ended the snapshot: an interrupted read must not leave its
    // transaction open.
    QVERIFY(!db->inTransaction() && !db->inSnapshot());
    db->clearInterrupt();
    RB_VERIFY_NO_THROW({
        ReadSnapshot again(*db);
        QSqlQuery q = db->execStreaming(rows, {3});
        int n = 0;
        while (q.next()) ++n;
        QCOMPARE(n, 3);
    });
    QCOMPARE(db->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

// Supplies a main() with a QCoreApplication and no window system. The moc file is included because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_DbConnection)
#include "tst_DbConnection.moc"
