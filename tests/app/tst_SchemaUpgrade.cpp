#include "TestDb.h"
#include "app/AppSchema.h"
#include "platform/db/SchemaRunner.h"

#include <QTest>

// Books written by an earlier build are brought up to date in place.
class tst_SchemaUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void booksOfAnEarlierBuildKeepTheirRows();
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

QTEST_GUILESS_MAIN(tst_SchemaUpgrade)
#include "tst_SchemaUpgrade.moc"
