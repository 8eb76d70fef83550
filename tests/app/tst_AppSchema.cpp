/*
 * Checks a newly made database against what the program expects to find in it: tables and views,
 * starting rows, keys that continue after the seeded ones, and the TableRelationships rows that
 * guard deletes. One connection, made before the first test, is shared by all of them, so a test
 * must leave the data as it found it. Most checks are tables of cases: a slot ending in _data
 * fills the rows, and the slot of the same name runs once for each row and fetches its columns by
 * name.
 */
#include "TestBooks.h"
#include "app/AppSchema.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>
#include <QTest>

class tst_AppSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newDatabaseHasEveryTable_data();
    void newDatabaseHasEveryTable();
    void secondStartChangesNothing();
    void newDatabaseHoldsStartingData_data();
    void newDatabaseHoldsStartingData();
    void newKeysFollowTheSeededOnes_data();
    void newKeysFollowTheSeededOnes();
    void deleteGuardKnowsEveryReference_data();
    void deleteGuardKnowsEveryReference();
    void everyReferenceNamesARealColumn();

private:
    // One new database for the whole run: the tests only read it, or roll back what they write.
    std::unique_ptr<DbConnection> m_db;
};

// Qt Test calls this once, before the first test, unlike an init() slot, which would run again for
// every data row.
void tst_AppSchema::initTestCase()
{
    m_db = TestBooks::fresh();
}

// The list mixes tables with views (the vw_ names), so tableExists() has to find both. Each row is
// named after its table, so a failure says which one is absent.
void tst_AppSchema::newDatabaseHasEveryTable_data()
{
    QTest::addColumn<QString>("table");
    const char *tables[] = {"gen_AppConfig", "TableRelationships", "sec_RightsObjects", "LoginInfo", "sys_Connections",
                            "gen_RegionInfo", "gen_AreaInfo", "gen_SectorInfo", "gen_BusinessUnitsInfo", "gen_StoreInfo",
                            "gen_UnitCategoriesInfo", "gen_Units", "gen_GroupInfo", "gen_CategoryInfo",
                            "gen_ProductsInfo", "gen_PartiesInfo", "gen_PartyTypesInfo", "Employees", "gen_StaffGroups",
                            "data_SalesInfo", "data_SalesDetail", "vw_PartiesInfo",
                            "vw_ProductsInfo", "vw_StockDetail", "vw_ProductPurchaseSalesLedger"};
    for (const char *t : tables) QTest::newRow(t) << QString::fromLatin1(t);
}

void tst_AppSchema::newDatabaseHasEveryTable()
{
    QFETCH(QString, table);
    DbConnection *db = m_db.get();
    QVERIFY2(db->tableExists(table), qPrintable(table));
}

// fresh() must leave the schema current, and a further upgrade must then pass without an error.
// Slots run in the order they are declared, so the starting data and key tests below also see the
// database after this second upgrade.
void tst_AppSchema::secondStartChangesNothing()
{
    DbConnection *db = m_db.get();
    QVERIFY(SchemaRunner::isCurrent(*db, AppSchema::parts()));
    RB_VERIFY_NO_THROW(SchemaRunner::upgrade(*db, AppSchema::parts()));
}

// What no window creates and the first counter sale needs.
void tst_AppSchema::newDatabaseHoldsStartingData_data()
{
    QTest::addColumn<QString>("sql");
    // Results are compared as text, so counts, account numbers and titles can share this one
    // column.
    QTest::addColumn<QString>("expected");
    // The range covers 2, 3, 4 and 5, so a count of 4 means that each is present and has Type 1.
    QTest::newRow("regions 2 to 5 are the panel lists")
        << "SELECT COUNT(*) FROM gen_RegionInfo WHERE RegionID BETWEEN 2 AND 5 AND Type = 1" << "4";
    QTest::newRow("designation list") << "SELECT RegionTitle FROM gen_RegionInfo WHERE RegionID = 2" << "Desgination";
    QTest::newRow("retired or serving list")
        << "SELECT RegionTitle FROM gen_RegionInfo WHERE RegionID = 5" << "Retired / Serving Employee";
    QTest::newRow("retired and serving entries")
        << "SELECT COUNT(*) FROM gen_AreaInfo WHERE RegionID = 5 AND Type = 1" << "2";
    QTest::newRow("one ordinary region") << "SELECT COUNT(*) FROM gen_RegionInfo WHERE Type = 0" << "1";
    QTest::newRow("business unit 1") << "SELECT COUNT(*) FROM gen_BusinessUnitsInfo WHERE BusinessUnitID = 1" << "1";
    QTest::newRow("store 1 of business unit 1")
        << "SELECT BusinessUnitID FROM gen_StoreInfo WHERE StoreID = 1" << "1";
    QTest::newRow("a unit category for the first units") << "SELECT COUNT(*) FROM gen_UnitCategoriesInfo" << "1";
    QTest::newRow("customers' control account")
        << "SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeID = 1" << "120000";
    QTest::newRow("suppliers' control account")
        << "SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeID = 2" << "210000";
    QTest::newRow("cash party") << "SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = 1" << "NET CASH SALE";
    // The conditions are part of the check: a cash party with another type or code gives no row,
    // and so not 120001.
    QTest::newRow("cash party's account")
        << "SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = 1 AND PartyTypeID = 1 AND PartyCode = '120001'"
        << "120001";
    // The party editors list only ordinary areas and the sectors of the chosen area.
    QTest::newRow("cash party in an ordinary area and its sector")
        << "SELECT COUNT(*) FROM gen_PartiesInfo p"
           " JOIN gen_SectorInfo s ON s.SectorID = p.SectorID AND s.AreaID = p.AreaID"
           " JOIN gen_AreaInfo a ON a.AreaID = p.AreaID AND a.Type = 0"
           " JOIN gen_RegionInfo r ON r.RegionID = a.RegionID AND r.Type = 0"
           " WHERE p.PartyID = 1 AND p.ShowIn IN (0, 2)"
        << "1";
    // Joining with || gives null if any part is null, so a party without a region, area or sector
    // title fails here too.
    QTest::newRow("cash party in the party list")
        << "SELECT RegionTitle || '/' || AreaTitle || '/' || SectorTitle FROM vw_PartiesInfo WHERE PartyID = 1"
        << "GENERAL/GENERAL/GENERAL";
    QTest::newRow("a staff group") << "SELECT COUNT(*) FROM gen_StaffGroups WHERE Discontinue = 0" << "1";
}

void tst_AppSchema::newDatabaseHoldsStartingData()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    DbConnection *db = m_db.get();
    QVariant value;
    // The query runs inside the macro so that an SQL error fails this row with a report; the value
    // is declared outside to be compared afterwards.
    RB_VERIFY_NO_THROW(value = db->scalar(sql));
    QCOMPARE(value.toString(), expected);
}

// The seeds carry explicit keys; a record made afterwards must not collide with them.
void tst_AppSchema::newKeysFollowTheSeededOnes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    // The highest key among the seeded rows of that table. It has to be raised here when a seed
    // with a higher key is added.
    QTest::addColumn<int>("highestSeeded");
    QTest::newRow("region") << "gen_RegionInfo" << "RegionID" << "RegionTitle" << 5;
    QTest::newRow("area") << "gen_AreaInfo" << "AreaID" << "AreaTitle" << 3;
    QTest::newRow("sector") << "gen_SectorInfo" << "SectorID" << "SectorTitle" << 1;
    QTest::newRow("business unit") << "gen_BusinessUnitsInfo" << "BusinessUnitID" << "BusinessUnitTitle" << 1;
    QTest::newRow("store") << "gen_StoreInfo" << "StoreID" << "StoreName" << 1;
    QTest::newRow("unit category") << "gen_UnitCategoriesInfo" << "UnitCategoryId" << "UnitCategory" << 1;
    QTest::newRow("party type") << "gen_PartyTypesInfo" << "PartyTypeID" << "PartyTypeTitle" << 2;
    QTest::newRow("party") << "gen_PartiesInfo" << "PartyID" << "PartyTitle" << 1;
    QTest::newRow("staff group") << "gen_StaffGroups" << "StaffGroupID" << "StaffGroupTitle" << 1;
}

// Inserts one record without giving a key and looks at the key the database chose. Only the title
// column is filled, so each table listed must accept a row with nothing else set.
void tst_AppSchema::newKeysFollowTheSeededOnes()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(int, highestSeeded);
    DbConnection *db = m_db.get();
    TransactionGuard tx(*db); // rolled back: the other tests see the starting data only
    qint64 newKey = 0;
    RB_VERIFY_NO_THROW(newKey = db->insertReturning(
                           QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, title), {QStringLiteral("NEW ONE")}, key));
    // Regions are seeded up to 5, so a new one must get 6 or more. Numbering that ignored the
    // explicit keys could start again at 1. Gaps are allowed, so the test doesn't ask for exactly
    // 6.
    QVERIFY2(newKey > highestSeeded, qPrintable(QString::number(newKey)));
}

// Which tables the delete guard looks in for a record of each guarded table,
// in the order it shows their messages; and where it must not look, because
// those rows are deleted together with the record.
void tst_AppSchema::deleteGuardKnowsEveryReference_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("referringTables");
    QTest::addColumn<QStringList>("deletedWithIt");
    // The guarded table and its key are in capitals because the query compares them with =, as
    // stored. The referring tables keep their mixed case, since they are looked up by exact
    // spelling.
    QTest::newRow("region") << "GEN_REGIONINFO" << "REGIONID" << QStringList{"gen_AreaInfo"} << QStringList{};
    QTest::newRow("unit category") << "GEN_UNITCATEGORIESINFO" << "UNITCATEGORYID" << QStringList{"gen_Units"}
                                   << QStringList{};
    QTest::newRow("unit") << "GEN_UNITS" << "UNITID" << QStringList{"gen_ProductsInfo"} << QStringList{};
    // The order counts here: a group that still has both must be reported for its categories
    // first.
    QTest::newRow("group: its categories, then products")
        << "GEN_GROUPINFO" << "GROUPID" << QStringList{"gen_CategoryInfo", "gen_ProductsInfo"} << QStringList{};
    QTest::newRow("category") << "GEN_CATEGORYINFO" << "CATEGORYID" << QStringList{"gen_ProductsInfo"} << QStringList{};
    QTest::newRow("party") << "GEN_PARTIESINFO" << "PARTYID" << QStringList{"gen_AppConfig", "data_SalesInfo"}
                           << QStringList{};
    QTest::newRow("product") << "GEN_PRODUCTSINFO" << "PRODUCTID" << QStringList{"data_SalesDetail"}
                             << QStringList{"StockBalances"};
    QTest::newRow("session") << "SESSIONINFO" << "SESSIONID" << QStringList{"data_SalesInfo"} << QStringList{};
    // No referring table is required for a document; the row exists for the second list, since its
    // detail and stock rows go with it and must not block the delete.
    QTest::newRow("document") << "DATA_SALESINFO" << "SALESID" << QStringList{}
                              << QStringList{"data_SalesDetail", "data_StockInfo"};
}

void tst_AppSchema::deleteGuardKnowsEveryReference()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QStringList, referringTables);
    QFETCH(QStringList, deletedWithIt);
    DbConnection *db = m_db.get();
    QStringList found;
    // Sorted by RelationshipID, the order in which the messages are shown, so positions in the
    // list can stand for that order.
    RB_VERIFY_NO_THROW({
        QSqlQuery q = db->exec(QStringLiteral("SELECT ForeignTableName FROM TableRelationships "
                                              "WHERE TableName = ? AND PrimaryKey = ? ORDER BY RelationshipID"),
                               {table, key});
        while (q.next()) found << q.value(0).toString();
    });
    const QString foundText = found.join(QLatin1Char(','));
    // Only presence is asked for, so the guard may know further tables without failing the test.
    for (const QString &t : referringTables) QVERIFY2(found.contains(t), qPrintable(foundText));
    // Compares neighbours, so lists of none or one are skipped. For a group, gen_CategoryInfo must
    // stand before gen_ProductsInfo. The loop above has to come first: an absent table has index
    // -1, which would pass as the earlier one.
    for (int i = 1; i < referringTables.size(); ++i)
        QVERIFY2(found.indexOf(referringTables[i - 1]) < found.indexOf(referringTables[i]), qPrintable(foundText));
    // Case is ignored here so that a differently spelt name can't slip past a check for absence.
    for (const QString &t : deletedWithIt) QVERIFY2(!found.contains(t, Qt::CaseInsensitive), qPrintable(foundText));
}

// The guard counts rows with the names it reads from the table, so a
// misspelt table or column would break a delete.
void tst_AppSchema::everyReferenceNamesARealColumn()
{
    // Referring tables that the ledger's part creates before these rows are written.
    const QStringList madeElsewhere = {QStringLiteral("Voucher")};
    DbConnection *db = m_db.get();
    // The rows are copied out first, so the reading query has ended before further statements run
    // on the same connection.
    QList<QStringList> rows;
    RB_VERIFY_NO_THROW({
        QSqlQuery q = db->exec(QStringLiteral("SELECT ForeignTableName, ForeignKey, ErrorMessage FROM TableRelationships"));
        while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    });
    // With no rows the loop would check nothing and the test would pass.
    QVERIFY(!rows.isEmpty());
    for (const QStringList &r : rows) {
        QVERIFY2(!r[2].trimmed().isEmpty(), qPrintable(r[0]));
        if (!db->tableExists(r[0])) {
            // An absent table is accepted only if it is listed above. Its column can't be tried,
            // so the loop goes on to the next row.
            QVERIFY2(madeElsewhere.contains(r[0]), qPrintable(r[0]));
            continue;
        }
        // The count itself doesn't matter: a column that doesn't exist makes the statement fail,
        // and 1 is just a value to bind.
        RB_VERIFY_NO_THROW(db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r[0], r[1]), {1}));
    }
}

// No widgets are used, so this main creates only a QCoreApplication and the test needs no display.
QTEST_GUILESS_MAIN(tst_AppSchema)
#include "tst_AppSchema.moc"
