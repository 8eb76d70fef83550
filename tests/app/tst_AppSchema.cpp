#include "TestBooks.h"
#include "app/AppSchema.h"
#include "platform/db/SchemaRunner.h"

#include <QTest>

class tst_AppSchema : public QObject
{
    Q_OBJECT
private slots:
    void newDatabaseHasEveryTable_data();
    void newDatabaseHasEveryTable();
    void secondStartChangesNothing();
};

void tst_AppSchema::newDatabaseHasEveryTable_data()
{
    QTest::addColumn<QString>("table");
    const char *tables[] = {"gen_AppConfig", "TableRelationships", "sec_RightsObjects", "LoginInfo", "sys_Connections"};
    for (const char *t : tables) QTest::newRow(t) << QString::fromLatin1(t);
}

void tst_AppSchema::newDatabaseHasEveryTable()
{
    QFETCH(QString, table);
    auto db = TestBooks::fresh();
    QVERIFY2(db->tableExists(table), qPrintable(table));
}

void tst_AppSchema::secondStartChangesNothing()
{
    auto db = TestBooks::fresh();
    QVERIFY(SchemaRunner::isCurrent(*db, AppSchema::parts()));
    RB_VERIFY_NO_THROW(SchemaRunner::upgrade(*db, AppSchema::parts()));
}

QTEST_GUILESS_MAIN(tst_AppSchema)
#include "tst_AppSchema.moc"
