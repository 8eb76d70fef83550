#include "DamagedBooks.h"
#include "TestBooks.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// ravenbook-check on an SQLite books file as it may be found: copied in by
// hand (others may read it), damaged. It says what the file is, in its own
// words, and never takes the journal files its own reading makes for the shop's.
class tst_CheckTool : public QObject
{
    Q_OBJECT
private slots:
    void theCheckersOwnJournalIsNoFinding_data();
    void theCheckersOwnJournalIsNoFinding();
};

void tst_CheckTool::theCheckersOwnJournalIsNoFinding_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("sound books others may read") << false << 1 << "books file others can read";
    QTest::newRow("a damaged page of voucher lines") << true << 2 << "can't be read: the file is damaged";
}

void tst_CheckTool::theCheckersOwnJournalIsNoFinding()
{
    QFETCH(bool, damaged);
    QFETCH(int, status);
    QFETCH(QString, said);
    QString file;
    {
        std::unique_ptr<DbConnection> db = TestBooks::fresh();
        file = db->databaseName();
        db->exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID) VALUES (1, '2026-12-15', 'JV-1', 1)");
        for (int i = 1; i <= 300; ++i)
            db->exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (1, 110001, 0, 'Dr', ?)",
                     {QString(150, QLatin1Char('x'))});
    }
    if (damaged) QVERIFY(DamagedBooks::breakCellPointers(file, QStringLiteral("VoucherDetails")));
    for (const char *side : {"-wal", "-shm"}) QFile::remove(file + QLatin1String(side));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    QProcess check;
    check.start(QStringLiteral(RB_CHECK_TOOL), {file});
    QVERIFY2(check.waitForFinished(60000), "the books checker did not end within a minute");
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    const QString err = QString::fromUtf8(check.readAllStandardError());
    QVERIFY2(check.exitCode() == status, qPrintable(out + err));
    QVERIFY2((out + err).contains(said), qPrintable(out + err));
    QVERIFY2(!out.contains(QLatin1String("-wal")) && !out.contains(QLatin1String("-shm")), qPrintable(out));
    // Not a save's words: the checker keeps nothing and writes nothing.
    QVERIFY2(!err.contains(QLatin1String("kept")), qPrintable(err));
    for (const char *side : {"-wal", "-shm"})
        QVERIFY2(!QFile::exists(file + QLatin1String(side)), side);
}

QTEST_MAIN(tst_CheckTool)
#include "tst_CheckTool.moc"
