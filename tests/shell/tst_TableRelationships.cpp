/*
 * Checks that CheckTableRelationships refuses a key other tables still refer to and lets through a
 * key nothing refers to. Each test makes a fresh database from the shell's schema and a few tst_
 * tables, writes rows into TableRelationships, then asks about one key. What it judges is the
 * returned flag, the message handed back and the boxes ScriptedMessages recorded. The check is
 * handed no connection, so the test's db has to stay alive until its last call.
 */
#include "TestDb.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/ShellSchema.h"
#include "shell/DeleteGuard.h"

#include <QTest>

namespace {

// Group 1 is used by two categories and one product; group 2 by nothing.
SchemaPart groupBooks()
{
    SchemaPart p;
    p.name = QStringLiteral("groups");
    p.steps.append({1,
                    {QStringLiteral("CREATE TABLE tst_GroupInfo (GroupID INTEGER NOT NULL PRIMARY KEY, GroupTitle VARCHAR(50))"),
                     QStringLiteral("CREATE TABLE tst_CategoryInfo (CategoryID INTEGER NOT NULL PRIMARY KEY, GroupID INTEGER)"),
                     QStringLiteral("CREATE TABLE tst_ProductsInfo (ProductID INTEGER NOT NULL PRIMARY KEY, GroupID INTEGER)"),
                     QStringLiteral("INSERT INTO tst_GroupInfo VALUES (1, 'Tablets'), (2, 'Syrups')"),
                     QStringLiteral("INSERT INTO tst_CategoryInfo VALUES (10, 1), (11, 1)"),
                     QStringLiteral("INSERT INTO tst_ProductsInfo VALUES (100, 1)")},
                    {}});
    return p;
}

// The owning table and key are stored in capitals while the tests ask for tst_GroupInfo and
// GroupID, so a match also proves that case is ignored. The names are bound as values, so even one
// holding a statement arrives in the table unchanged.
void addRelationship(DbConnection &db, const QString &foreignTable, const QString &foreignKey, const QString &message)
{
    db.exec(QStringLiteral("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey, ErrorMessage)"
                           " VALUES ('TST_GROUPINFO', 'GROUPID', ?, ?, ?)"),
            {foreignTable, foreignKey, message});
}

} // namespace

class tst_TableRelationships : public QObject
{
    Q_OBJECT
private slots:
    void refusesWithEveryReferringTableInOrder();
    void allowsAKeyNothingRefersTo();
    void passesOverRowsNamingWhatTheBooksDoNotHave_data();
    void passesOverRowsNamingWhatTheBooksDoNotHave();
};

void tst_TableRelationships::refusesWithEveryReferringTableInOrder()
{
    auto db = TestDb::fresh({shellSchema(), groupBooks()});
    // The product row comes first, so its sentence comes first.
    addRelationship(*db, "tst_ProductsInfo", "GroupID", "This Group is used in Products Information...");
    addRelationship(*db, "TST_CATEGORYINFO", "GROUPID", "This Group is used in Categories Information...");
    ScriptedMessages messages;
    // Starts filled, so the comparison below fails if the check appends to the caller's text
    // instead of replacing it.
    QString message = QStringLiteral("left over");
    bool inUse = false;
    RB_VERIFY_NO_THROW(inUse = CheckTableRelationships("tst_GroupInfo", "GroupID", 1, &message));
    QVERIFY(inUse);
    // Every sentence brings its own line break in front, the first one included.
    const QString expected = QStringLiteral("\r\nThis Group is used in Products Information..."
                                            "\r\nThis Group is used in Categories Information...");
    QCOMPARE(message, expected);
    // Two tables refer to the group, yet the operator gets one box with both sentences.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.lastText(), expected);
    QCOMPARE(messages.shown().last().icon, MessageService::Icon::Critical);
    QCOMPARE(messages.shown().last().caption, MessageService::appTitle());
}

void tst_TableRelationships::allowsAKeyNothingRefersTo()
{
    auto db = TestDb::fresh({shellSchema(), groupBooks()});
    addRelationship(*db, "tst_CategoryInfo", "GroupID", "This Group is used in Categories Information...");
    ScriptedMessages messages;
    QString message = QStringLiteral("left over");
    bool inUse = true;
    RB_VERIFY_NO_THROW(inUse = CheckTableRelationships("tst_GroupInfo", "GroupID", 2, &message));
    QVERIFY(!inUse);
    // An allowed key empties the caller's message as well; the old text must not pass for a
    // reason.
    QCOMPARE(message, QString());
    // A table with no rows of its own in TableRelationships is never refused.
    RB_VERIFY_NO_THROW(inUse = CheckTableRelationships("tst_CategoryInfo", "CategoryID", 10, &message));
    QVERIFY(!inUse);
    QVERIFY(messages.shown().isEmpty());
}

void tst_TableRelationships::passesOverRowsNamingWhatTheBooksDoNotHave_data()
{
    QTest::addColumn<QString>("foreignTable");
    QTest::addColumn<QString>("foreignKey");
    QTest::newRow("no such table") << "tst_Missing" << "GroupID";
    QTest::newRow("no such column") << "tst_CategoryInfo" << "ParentGroupID";
    QTest::newRow("statement in the table name") << "tst_CategoryInfo; DELETE FROM tst_GroupInfo --" << "GroupID";
    // Pasted into a WHERE clause this would be true for every row; as a name it matches no column.
    QTest::newRow("expression as column") << "tst_CategoryInfo" << "GroupID OR 1=1";
    // The table exists, but the quotes count as part of the name, so the row is passed over.
    QTest::newRow("quoted name") << "\"tst_CategoryInfo\"" << "GroupID";
}

void tst_TableRelationships::passesOverRowsNamingWhatTheBooksDoNotHave()
{
    QFETCH(QString, foreignTable);
    QFETCH(QString, foreignKey);
    auto db = TestDb::fresh({shellSchema(), groupBooks()});
    // The unusable row goes in first, so the check has to carry on past it to reach the product
    // row.
    addRelationship(*db, foreignTable, foreignKey, "refers by a name the books do not have");
    addRelationship(*db, "tst_ProductsInfo", "GroupID", "This Group is used in Products Information...");
    ScriptedMessages messages;
    QString message;
    bool inUse = false;
    RB_VERIFY_NO_THROW(inUse = CheckTableRelationships("tst_GroupInfo", "GroupID", 1, &message));
    QVERIFY(inUse);
    QCOMPARE(message, QStringLiteral("\r\nThis Group is used in Products Information..."));
    // Both groups are still there, so the DELETE carried in a table name was not run.
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM tst_GroupInfo").toInt(), 2);
}

QTEST_GUILESS_MAIN(tst_TableRelationships)
#include "tst_TableRelationships.moc"
