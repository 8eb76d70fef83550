#include "TestDb.h"
#include "app/AppSchema.h"
#include "platform/db/SchemaRunner.h"

#include <QSqlQuery>
#include <QTest>

// Books written by an earlier build are brought up to date in place.
class tst_SchemaUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void booksOfAnEarlierBuildKeepTheirRows();
    void vouchersOfAnEarlierBuildGetTheirDayTotals();
    void daysOfAnEarlierBuildGetTheirFirstAndLastSales();
};

namespace {
// What the first build knew: the settings and log-in tables, each at its first step.
QList<SchemaPart> firstBuild()
{
    QList<SchemaPart> parts;
    for (SchemaPart part : AppSchema::parts()) {
        if (part.name != QLatin1String("shell") && part.name != QLatin1String("login")) continue;
        part.steps = part.steps.mid(0, 1);
        parts << part;
    }
    return parts;
}

// Every part as it stands, but one at only its first steps: books of the
// build before that part's later steps.
QList<SchemaPart> beforeLaterSteps(const char *name, int steps)
{
    QList<SchemaPart> parts = AppSchema::parts();
    for (SchemaPart &part : parts)
        if (part.name == QLatin1String(name)) part.steps = part.steps.mid(0, steps);
    return parts;
}
} // namespace

void tst_SchemaUpgrade::booksOfAnEarlierBuildKeepTheirRows()
{
    const ConnectionSettings where = TestDb::freshSettings();
    {
        DbConnection older;
        QVERIFY(older.open(where));
        RB_VERIFY_NO_THROW(SchemaRunner::upgrade(older, firstBuild()));
        older.exec("INSERT INTO gen_AppConfig (Cash, SalesAccount, backUpAlias) VALUES (110001, 410001, 'DAILY')");
        older.exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (7, 'xyz')");
    }
    DbConnection newer;
    QVERIFY(newer.open(where));
    QVERIFY(!SchemaRunner::isCurrent(newer, AppSchema::parts()));
    RB_VERIFY_NO_THROW(SchemaRunner::upgrade(newer, AppSchema::parts()));
    QVERIFY(SchemaRunner::isCurrent(newer, AppSchema::parts()));
    QCOMPARE(newer.scalar("SELECT SalesAccount FROM gen_AppConfig").toInt(), 410001);
    QCOMPARE(newer.scalar("SELECT backUpAlias FROM gen_AppConfig").toString(), QStringLiteral("DAILY"));
    QCOMPARE(newer.scalar("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = 7").toString(), QStringLiteral("xyz"));
    // The parts the earlier build did not have arrive with their starting data.
    QVERIFY(newer.exists("SELECT 1 FROM gen_PartiesInfo WHERE PartyID = 1"));
    QVERIFY(newer.exists("SELECT 1 FROM Accounts WHERE AccountNo = 110001"));
}

// Books whose ledger kept no day totals get them built from their lines, and
// kept from then on.
void tst_SchemaUpgrade::vouchersOfAnEarlierBuildGetTheirDayTotals()
{
    const QList<SchemaPart> before = beforeLaterSteps("ledger", 3);
    const ConnectionSettings where = TestDb::freshSettings();
    {
        DbConnection older;
        QVERIFY(older.open(where));
        RB_VERIFY_NO_THROW(SchemaRunner::upgrade(older, before));
        older.exec("INSERT INTO Voucher (VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID) VALUES"
                   " (1, '2026-03-02', 'CP-1', 1, 1), (2, '2026-03-02', 'CP-2', 1, 1), (3, '2026-03-03', 'CP-3', 1, NULL)");
        older.exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES"
                   " (1, 510001, 100.25, 'Dr'), (1, 110001, 100.25, 'Cr'), (2, 510001, 0.75, 'Dr'), (2, 110001, 0.75, 'Cr'),"
                   " (3, 510001, 7, 'Dr'), (3, 110001, 7, 'Cr')");
    }
    DbConnection newer;
    QVERIFY(newer.open(where));
    RB_VERIFY_NO_THROW(SchemaRunner::upgrade(newer, AppSchema::parts()));
    QSqlQuery q = newer.exec("SELECT TotalDate, BusinessUnitID, DebitUnits, CreditUnits, Lines FROM vw_AccountDayTotals"
                             " WHERE AccountNo = 510001 ORDER BY TotalDate");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDate(), QDate(2026, 3, 2));
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toLongLong(), 1'010'000LL);
    QCOMPARE(q.value(3).toLongLong(), 0LL);
    QCOMPARE(q.value(4).toInt(), 2);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toLongLong(), 70'000LL);
    QVERIFY(!q.next());
    // The next line is kept by the books themselves.
    newer.exec("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (3, 110001, 1, 'Dr'), (3, 510001, 1, 'Cr')");
    QCOMPARE(newer.scalar("SELECT CreditUnits FROM vw_AccountDayTotals WHERE AccountNo = 510001 AND TotalDate = ?",
                          {QDate(2026, 3, 3)}).toLongLong(), 10'000LL);
}

// Books whose days kept their counts of documents but not their first and
// last keys get them from their documents, and keep them from then on: the
// triggers of the earlier build (here ones that count a hundred for every
// document) give way to the ones that keep both.
void tst_SchemaUpgrade::daysOfAnEarlierBuildGetTheirFirstAndLastSales()
{
    const ConnectionSettings where = TestDb::freshSettings();
    {
        DbConnection older;
        QVERIFY(older.open(where));
        RB_VERIFY_NO_THROW({
            SchemaRunner::upgrade(older, beforeLaterSteps("documents", 4));
            if (older.dialect().isSqlite()) {
                older.exec("CREATE TRIGGER tr_SalesInfo_CountInsert AFTER INSERT ON data_SalesInfo BEGIN"
                           " UPDATE DocumentDayCounts SET Documents = Documents + 100; END");
            } else {
                older.exec("CREATE FUNCTION rb_DocumentDayCounts() RETURNS trigger AS $$ BEGIN"
                           " UPDATE DocumentDayCounts SET Documents = Documents + 100; RETURN NULL; END $$ LANGUAGE plpgsql");
                older.exec("CREATE TRIGGER tr_SalesInfo_CountInsert AFTER INSERT ON data_SalesInfo"
                           " FOR EACH STATEMENT EXECUTE FUNCTION rb_DocumentDayCounts()");
            }
            older.exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID) VALUES"
                       " (4, 'SALES', 1, '2026-03-02', 1, 1, 1), (2, 'SALES', 2, '2026-03-02', 1, 1, 1),"
                       " (7, 'SALES', 3, '2026-03-02', 1, 1, 1), (3, 'SALES', 4, '2026-03-03', 1, 1, 1)");
        });
    }
    DbConnection newer;
    QVERIFY(newer.open(where));
    const auto day = [&newer](const char *date) {
        QSqlQuery q = newer.exec("SELECT Documents, FirstSalesID, LastSalesID FROM DocumentDayCounts WHERE Type = 'SALES'"
                                 " AND PartyID = 1 AND SalesDate = ? AND SessionID = 1",
                                 {QDate::fromString(QString::fromLatin1(date), Qt::ISODate)});
        return q.next() ? QStringLiteral("%1 %2..%3").arg(q.value(0).toInt()).arg(q.value(1).toLongLong()).arg(q.value(2).toLongLong())
                        : QStringLiteral("none");
    };
    RB_VERIFY_NO_THROW(SchemaRunner::upgrade(newer, AppSchema::parts()));
    QCOMPARE(day("2026-03-02"), QStringLiteral("3 2..7"));
    QCOMPARE(day("2026-03-03"), QStringLiteral("1 3..3"));
    RB_VERIFY_NO_THROW({
        newer.exec("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID) VALUES"
                   " (9, 'SALES', 5, '2026-03-02', 1, 1, 1)");
        newer.exec("DELETE FROM data_SalesInfo WHERE SalesID = 2");
    });
    QCOMPARE(day("2026-03-02"), QStringLiteral("3 4..9"));
}

QTEST_GUILESS_MAIN(tst_SchemaUpgrade)
#include "tst_SchemaUpgrade.moc"
