#include "TestBooks.h"
#include "utilities/BooksChecker.h"

#include <QTest>

// A disk that fills up in the middle of a save: on SQLite the books' page
// count is capped so that a voucher of many lines cannot be written whole.
class tst_DiskFull : public QObject
{
    Q_OBJECT
private slots:
    void aSaveThatFillsTheDiskLeavesNothingHalfWritten();

private:
    // A journal of `lines` lines of 10.00 each side, in one transaction.
    static void saveJournal(DbConnection &db, int number, int lines);
};

void tst_DiskFull::saveJournal(DbConnection &db, int number, int lines)
{
    TestBooks::journal(db, QStringLiteral("JV-%1").arg(number), lines);
}

void tst_DiskFull::aSaveThatFillsTheDiskLeavesNothingHalfWritten()
{
    std::unique_ptr<DbConnection> db = TestBooks::fresh();
    QCOMPARE(db->kind(), ConnectionSettings::Kind::Sqlite);
    saveJournal(*db, 1, 2);
    const int pages = db->scalar("PRAGMA page_count").toInt();
    db->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 8));

    QString message;
    try {
        saveJournal(*db, 2, 400);
    } catch (const DbError &e) {
        message = e.message();
    }
    QVERIFY2(message.startsWith("The disk that holds the books is full"), qPrintable(message));
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = 'JV-2'").toInt(), 0);
    QList<BooksChecker::Violation> v = BooksChecker::check(*db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));

    // Room again: the same save goes through.
    db->exec("PRAGMA max_page_count = 1073741823");
    saveJournal(*db, 2, 400);
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID"
                        " WHERE v.VoucherNo = 'JV-2'").toInt(), 800);
    v = BooksChecker::check(*db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

QTEST_GUILESS_MAIN(tst_DiskFull)
#include "tst_DiskFull.moc"
