#include "DamagedBooks.h"
#include "TestDb.h"
#include "platform/db/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// A read that stops on an error is an error, never a short answer: on
// SQLite a page of the books damaged on purpose, on PostgreSQL a statement
// that fails on a later row. Books SQLite calls damaged are written no more.
class tst_DamagedBooks : public QObject
{
    Q_OBJECT
private slots:
    void aReadThatStopsOnAnErrorIsRefused_data();
    void aReadThatStopsOnAnErrorIsRefused();
    void damagedBooksAreWrittenNoMore();
    void theCheckFindsAnIndexThatDiffersFromItsTable_data();
    void theCheckFindsAnIndexThatDiffersFromItsTable();
};

namespace {
enum class Road { Text, Bound, Streaming, ReadOutMeanwhile };

// Books of `lines` ledger lines and a sound table of three parties, closed;
// on SQLite the middle page of the lines is then damaged.
std::unique_ptr<DbConnection> booksWithAFailingRead(int lines)
{
    std::unique_ptr<DbConnection> db = TestDb::fresh();
    const ConnectionSettings where = db->settings();
    {
        TransactionGuard save(*db);
        db->exec("CREATE TABLE lines (LineID INTEGER PRIMARY KEY, Narration VARCHAR(80), Amount NUMERIC(19,4))");
        db->exec("CREATE TABLE parties (PartyID INTEGER PRIMARY KEY, PartyName VARCHAR(50))");
        for (int i = 1; i <= lines; ++i)
            db->exec("INSERT INTO lines (LineID, Narration, Amount) VALUES (?, ?, ?)",
                     {i, QStringLiteral("Sale %1 to the counter, paid in cash at the till").arg(i), i * 10});
        for (int i = 1; i <= 3; ++i) db->exec("INSERT INTO parties (PartyID, PartyName) VALUES (?, ?)", {i, QStringLiteral("CITY HOSPITAL %1").arg(i)});
        save.commit();
    }
    if (!TestDb::isPostgres()) {
        db->close();
        if (!DamagedBooks::breakCellPointers(where.sqlitePath, QStringLiteral("lines"))) return {};
        QString error;
        if (!db->open(where, &error)) qWarning("%s", qPrintable(error));
    }
    return db;
}

// The statement of the road: the damaged lines on SQLite, a division by
// zero at the row two thirds down on PostgreSQL.
QString failingRead(bool bound, int lines)
{
    if (!TestDb::isPostgres())
        return bound ? QStringLiteral("SELECT LineID, Narration FROM lines WHERE LineID > ? ORDER BY LineID")
                     : QStringLiteral("SELECT LineID, Narration FROM lines ORDER BY LineID");
    // In the order the rows were written: a sort would work the row out before the first one is handed over.
    const int failsAt = lines * 2 / 3;
    return bound ? QStringLiteral("SELECT LineID, 1000 / (CAST(? AS INTEGER) + %1 - LineID) FROM lines").arg(failsAt)
                 : QStringLiteral("SELECT LineID, 1000 / (%1 - LineID) FROM lines").arg(failsAt);
}

} // namespace

void tst_DamagedBooks::aReadThatStopsOnAnErrorIsRefused_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("road");
    // Fewer rows than the connection reads at the statement's run, and more.
    for (int lines : {150, 1500}) {
        const QByteArray size = lines < 512 ? "short read" : "long read";
        QTest::newRow(size + ", text") << lines << int(Road::Text);
        QTest::newRow(size + ", bound values") << lines << int(Road::Bound);
        QTest::newRow(size + ", streamed") << lines << int(Road::Streaming);
    }
    QTest::newRow("long read, read out for another statement") << 1500 << int(Road::ReadOutMeanwhile);
}

void tst_DamagedBooks::aReadThatStopsOnAnErrorIsRefused()
{
    QFETCH(int, lines);
    QFETCH(int, road);
    std::unique_ptr<DbConnection> db = booksWithAFailingRead(lines);
    QVERIFY(db && db->isOpen());
    const bool bound = road != int(Road::Text);
    const QString sql = failingRead(bound, lines);
    const QVariantList params = bound ? QVariantList{0} : QVariantList{};
    int read = 0;
    QString refusal;
    try {
        QSqlQuery q = road == int(Road::Streaming) ? db->execStreaming(sql, params) : db->exec(sql, params);
        while (q.next()) {
            // Another statement on the line: the rest of the rows are read out first.
            if (++read == 1 && road == int(Road::ReadOutMeanwhile))
                QCOMPARE(db->scalar("SELECT COUNT(*) FROM parties").toInt(), 3);
        }
        // A streamed read of the server tells its refusal where its one caller, the report, looks.
        if (q.lastError().isValid()) refusal = q.lastError().text();
    } catch (const DbError &e) {
        refusal = e.message();
        if (!TestDb::isPostgres()) QCOMPARE(e.cause(), DbError::Cause::Damaged);
    }
    QVERIFY2(!refusal.isEmpty(), qPrintable(QStringLiteral("%1 of %2 rows read, and no error").arg(read).arg(lines)));
    QVERIFY2(read < lines, qPrintable(refusal));
    if (!TestDb::isPostgres()) QVERIFY2(refusal.contains(QLatin1String("is damaged")), qPrintable(refusal));
}

// After SQLite called the books damaged nothing more is written in them, on
// any connection of the program, and a save that met the damage keeps
// nothing; reads of what is sound still run. The books keep their open mark
// at the close, so that the next start checks the file through.
void tst_DamagedBooks::damagedBooksAreWrittenNoMore()
{
    if (TestDb::isPostgres()) QSKIP("a PostgreSQL server's pages can't be damaged from here; its failing reads are above");
    std::unique_ptr<DbConnection> db = booksWithAFailingRead(1500);
    QVERIFY(db && db->isOpen());
    const QString file = db->databaseName();
    // A save whose own read meets the damage, and which goes on to commit.
    try {
        TransactionGuard save(*db);
        db->exec("INSERT INTO parties (PartyID, PartyName) VALUES (4, 'CITY TRADERS')");
        try {
            db->exec("SELECT SUM(Amount) FROM lines");
        } catch (const DbError &) {
        }
        save.commit();
        QFAIL("a save into damaged books was committed");
    } catch (const DbError &e) {
        QCOMPARE(e.cause(), DbError::Cause::Damaged);
        QVERIFY2(e.message().contains(file + QStringLiteral(" is damaged")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("last good backup")), qPrintable(e.message()));
    }
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM parties").toInt(), 3);

    const QByteArray books = DamagedBooks::bytesOf(file);
    const QByteArray journal = DamagedBooks::bytesOf(file + QStringLiteral("-wal"));
    DbConnection reader;
    QString error;
    QVERIFY2(reader.open(db->settings(), &error, DbConnection::Opening::Alongside), qPrintable(error));
    for (DbConnection *on : {db.get(), &reader}) {
        for (const char *write : {"INSERT INTO parties (PartyID, PartyName) VALUES (5, 'CITY TRADERS')",
                                  "UPDATE parties SET PartyName = 'X' WHERE PartyID = 1", "DELETE FROM lines",
                                  "WITH gone AS (SELECT 1 AS PartyID) DELETE FROM parties WHERE PartyID IN (SELECT PartyID FROM gone)"}) {
            // Each a statement of its own, outside a save: nothing rolls it back.
            try {
                on->exec(QString::fromLatin1(write));
                QFAIL(write);
            } catch (const DbError &e) {
                QCOMPARE(e.cause(), DbError::Cause::Damaged);
            }
        }
        QCOMPARE(on->scalar("SELECT PartyName FROM parties WHERE PartyID = 1").toString(), QStringLiteral("CITY HOSPITAL 1"));
    }
    reader.close();
    QCOMPARE(DamagedBooks::bytesOf(file), books);
    QCOMPARE(DamagedBooks::bytesOf(file + QStringLiteral("-wal")), journal);

    db->close();
    const QFileInfo fi(file);
    QVERIFY2(!fi.dir().entryList({fi.fileName() + QStringLiteral(".open-*")}, QDir::Files | QDir::Hidden).isEmpty(),
             "damaged books lost their open mark at the close");
}

void tst_DamagedBooks::theCheckFindsAnIndexThatDiffersFromItsTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    const QString vouchers = QStringLiteral("CREATE TABLE numbers (NumberID INTEGER PRIMARY KEY, SessionID INTEGER, VoucherNo VARCHAR(30), Locked INTEGER)");
    QTest::newRow("unique") << vouchers << "CREATE UNIQUE INDEX ix_numbers ON numbers (SessionID, VoucherNo)";
    QTest::newRow("partial") << vouchers << "CREATE INDEX ix_numbers ON numbers (VoucherNo) WHERE Locked = 0";
    QTest::newRow("of an expression") << vouchers << "CREATE INDEX ix_numbers ON numbers (lower(VoucherNo))";
    QTest::newRow("of a table without rowids")
        << "CREATE TABLE numbers (SessionID INTEGER, NumberID INTEGER, VoucherNo VARCHAR(30), Locked INTEGER,"
           " PRIMARY KEY (SessionID, NumberID)) WITHOUT ROWID"
        << "CREATE INDEX ix_numbers ON numbers (VoucherNo)";
}

// The books' own check (before a backup, at an opening after an unclean
// end) passes sound books of every kind of index and finds one entry changed.
void tst_DamagedBooks::theCheckFindsAnIndexThatDiffersFromItsTable()
{
    QFETCH(QString, table);
    QFETCH(QString, index);
    if (TestDb::isPostgres()) QSKIP("SQLite's own file");
    std::unique_ptr<DbConnection> db = TestDb::fresh();
    const ConnectionSettings where = db->settings();
    db->exec(table);
    db->exec(index);
    for (int n = 1; n <= 40; ++n)
        db->exec("INSERT INTO numbers (SessionID, NumberID, VoucherNo, Locked) VALUES (1, ?, ?, 0)", {n, QStringLiteral("cp-%1").arg(n)});
    QCOMPARE(db->soundness(), QStringLiteral("ok"));
    db->close();
    QVERIFY(DamagedBooks::changeIndexEntry(where.sqlitePath, QStringLiteral("ix_numbers"), "cp-2", "cp-1"));
    QString error;
    QVERIFY2(db->open(where, &error), qPrintable(error));
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM numbers").toInt(), 40);
    const QString verdict = db->soundness();
    QVERIFY2(verdict.contains(QLatin1String("ix_numbers")), qPrintable(verdict));
}

QTEST_MAIN(tst_DamagedBooks)
#include "tst_DamagedBooks.moc"
