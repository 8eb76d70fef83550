/*
 * Checks how a menu becomes a numbered list of rights objects and how the rights of users and
 * groups stay attached to it. A test builds a menu with MenuKit, hands the result of walk() to
 * RightsObjectBuilder, and reads back the scrambled or the plain table. Rights are strings with
 * one letter per object: the letter at place n belongs to ObjectId n, so a change of the numbering
 * must move the letters too. The calls that take no connection, such as GetRightsString, depend on
 * the books opened in init().
 */
#include "TestBooks.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/RightsObjectBuilder.h"
#include "shell/UserRights.h"
#include "shell/frmCreateRightsObjects.h"
#include "shell/frm_Main.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>

namespace {

// A small menu as the shop's menu is built: top menus, a submenu, separators.
struct SmallMenu
{
    // Declared before the kit, which takes the addresses of both: members are built in this order
    // and destroyed in reverse, so the kit never outlives them.
    QMenuBar bar;
    QToolBar tools;
    MenuKit kit{&bar, &tools};

    // General > Chart of Accounts, ---(mnuUtilline1), Regions; Utilities > Backup, ---(mnuUtilline1); Window
    void build(bool withRegions = true, bool chartFirst = true)
    {
        QMenu *general = kit.addTopMenu("mnu_General", "&General");
        if (chartFirst) kit.addCommand(general, "mnuAccCOA", "Chart of Accounts", "Ctrl+E");
        kit.addSeparator(general, "mnuUtilline1");
        if (withRegions) kit.addCommand(general, "mnuGeneralRegion", "Regions Information");
        if (!chartFirst) kit.addCommand(general, "mnuAccCOA", "Chart of Accounts", "Ctrl+E");
        QMenu *utilities = kit.addTopMenu("mnuUtiltities", "Utilities");
        kit.addCommand(utilities, "mnuUtilBackupDatabase", "Daily Backup");
        // The same key as the separator above, so a key alone does not identify an object; code
        // that matches by key must keep such repeats in order.
        kit.addSeparator(utilities, "mnuUtilline1");
        kit.addTopMenu("mnuwin", "Window");
    }
};

struct Plain
{
    int id;
    QString caption;
    QString type;
    QString key;
    QString letters;
};

// Reads a table in number order, so the row at index i is object i + 1 while the numbers have no
// gaps. Only the texts are unscrambled; ObjectId is stored as it is in both tables. The table name
// is put into the SQL text because a placeholder can stand only for a value.
QList<Plain> readObjects(DbConnection &db, const QString &table, bool scrambled)
{
    QList<Plain> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters FROM %1 ORDER BY ObjectId").arg(table));
    auto text = [scrambled](const QVariant &v) { return scrambled ? UnscrambleText(v.toString()) : v.toString(); };
    while (q.next()) out.append({q.value(0).toInt(), text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4))});
    return out;
}

} // namespace

class tst_RightsObjects : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void numberedInMenuOrder();
    void scrambledWidthsAndSeparators();
    void longCaptionsCutOnlyWhenScrambled();
    void rebuildTwiceGivesTheSameObjects();
    void theTwoTablesStayApart();
    void lettersFollowTheirKeysAfterAMenuChange();
    void failedRebuildChangesNothing();
    void newBooksGiveTheAdministratorEverything();
    void firstActivationBuildsFromTheWholeMenu();
    void builderWindow();

private:
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_RightsObjects::init()
{
    m_db = TestBooks::fresh();
    m_messages = std::make_unique<ScriptedMessages>();
}

void tst_RightsObjects::cleanup()
{
    m_messages.reset();
    m_db.reset();
}

void tst_RightsObjects::numberedInMenuOrder()
{
    // Three top items, the second with two sub-items: 1, 2, 3 and 4, 5.
    QMenuBar bar;
    MenuKit kit(&bar, nullptr);
    kit.addTopMenu("mnuA", "A");
    QMenu *b = kit.addTopMenu("mnuB", "B");
    kit.addCommand(b, "mnuB1", "B one");
    kit.addCommand(b, "mnuB2", "B two");
    kit.addTopMenu("mnuC", "C");
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, kit.walk()));
    const QList<Plain> objects = readObjects(*m_db, "sec_RightsObjects", true);
    QStringList keys;
    for (const Plain &o : objects) keys << QStringLiteral("%1:%2").arg(o.id).arg(o.key);
    QCOMPARE(keys, QStringList({"1:mnuA", "2:mnuB", "3:mnuB1", "4:mnuB2", "5:mnuC"}));
    QCOMPARE(objects.at(2).caption, QStringLiteral("B one"));
    QCOMPARE(objects.at(2).type, QStringLiteral("Form"));
    QCOMPARE(objects.at(2).letters, QStringLiteral("NA"));
}

void tst_RightsObjects::scrambledWidthsAndSeparators()
{
    SmallMenu menu;
    menu.build();
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, menu.kit.walk()));
    // Object 3 is the separator, after General as 1 and Chart of Accounts as 2. The query reads
    // the raw columns, because unscrambling would take off the fill whose width is checked here.
    QSqlQuery q = m_db->exec("SELECT ObjectName, ObjectType, MenuName, ObjectLetters FROM sec_RightsObjects WHERE ObjectId = 3");
    QVERIFY(q.next());
    // The separator: its caption is empty, so its name is the end mark and 39 fill characters.
    const QString name = q.value(0).toString();
    QCOMPARE(name.size(), 40);
    QCOMPARE(name.at(0), QChar(TextScrambler::kEndMark));
    QCOMPARE(q.value(1).toString().size(), 15);
    // The key has 12 characters and still takes up 40: each text column is filled to its own fixed
    // width, whatever the length of the text.
    QCOMPARE(q.value(2).toString().size(), 40);
    QCOMPARE(q.value(3).toString().size(), 20);
    QCOMPARE(UnscrambleText(q.value(2).toString()), QStringLiteral("mnuUtilline1"));
    // The heading's caption keeps its accelerator.
    QCOMPARE(readObjects(*m_db, "sec_RightsObjects", true).first().caption, QStringLiteral("&General"));
}

void tst_RightsObjects::longCaptionsCutOnlyWhenScrambled()
{
    QMenuBar bar;
    MenuKit kit(&bar, nullptr);
    const QString caption = QStringLiteral("Product Purchases Sales Return Report of the Day");   // 48
    const QString key = QStringLiteral("mnuProductWiseDailySPReturnsrptAndMoreKeys");      // 42
    kit.addCommand(kit.addTopMenu("mnuMiscReport", " Reports "), key, caption);
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, kit.walk()));
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuildPlain(*m_db, kit.walk()));
    const Plain scrambled = readObjects(*m_db, "sec_RightsObjects", true).at(1);
    const Plain plain = readObjects(*m_db, "RightsObjects", false).at(1);
    // The scrambled column holds 40 characters: the caption is cut after "of" and the key loses
    // its final "ys". At that length no fill is left, and reading back must still give all 40.
    QCOMPARE(scrambled.caption, caption.left(40));
    QCOMPARE(scrambled.key, key.left(40));
    QCOMPARE(plain.caption, caption);
    QCOMPARE(plain.key, key);
    QCOMPARE(readObjects(*m_db, "RightsObjects", false).first().caption, QStringLiteral(" Reports "));
}

void tst_RightsObjects::rebuildTwiceGivesTheSameObjects()
{
    SmallMenu menu;
    menu.build();
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, menu.kit.walk()));
    const QList<Plain> first = readObjects(*m_db, "sec_RightsObjects", true);
    // Taken raw before the second rebuild overwrites it. Because the fill differs from one rebuild
    // to the next, stored texts cannot be compared to find out whether an object changed; they
    // have to be unscrambled first.
    const QString fill = m_db->scalar("SELECT ObjectType FROM sec_RightsObjects WHERE ObjectId = 1").toString();
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, menu.kit.walk()));
    const QList<Plain> second = readObjects(*m_db, "sec_RightsObjects", true);
    QCOMPARE(second.size(), first.size());
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(second.at(i).id, first.at(i).id);
        QCOMPARE(second.at(i).key, first.at(i).key);
        QCOMPARE(second.at(i).caption, first.at(i).caption);
    }
    // Only the fill differs.
    QVERIFY(m_db->scalar("SELECT ObjectType FROM sec_RightsObjects WHERE ObjectId = 1").toString() != fill);
}

void tst_RightsObjects::theTwoTablesStayApart()
{
    SmallMenu menu;
    menu.build();
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuildPlain(*m_db, menu.kit.walk()));
    QVERIFY(!m_db->exists("SELECT 1 FROM sec_RightsObjects"));
    QCOMPARE(readObjects(*m_db, "RightsObjects", false).at(1).key, QStringLiteral("mnuAccCOA"));
    // Emptied so that any row found here after the next rebuild could only have come from it.
    m_db->exec("DELETE FROM RightsObjects");
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, menu.kit.walk()));
    QVERIFY(!m_db->exists("SELECT 1 FROM RightsObjects"));
}

void tst_RightsObjects::lettersFollowTheirKeysAfterAMenuChange()
{
    // Before: 1 General, 2 Chart, 3 ---, 4 Regions, 5 Utilities, 6 Backup, 7 ---, 8 Window.
    SmallMenu before;
    before.build();
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, before.kit.walk()));
    RB_VERIFY_NO_THROW(RightsStore::setUserLetters(*m_db, 7, QStringLiteral("ABCDEFGH")));
    const int group = RightsStore::addGroup(*m_db, QStringLiteral("Counter"));
    RB_VERIFY_NO_THROW(RightsStore::setGroupLetters(*m_db, group, QStringLiteral("QQNQQNQQ")));
    // A user whose letters are empty; the rebuild must leave them empty rather than fill in one
    // per object.
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (8, '')");

    // After: Regions gone, Chart moved behind the separator.
    // 1 General, 2 ---, 3 Chart, 4 Utilities, 5 Backup, 6 ---, 7 Window.
    SmallMenu after;
    after.build(false, false);
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, after.kit.walk()));
    // By place the old letters were A General, B Chart, C first separator, D Regions, E Utilities,
    // F Backup, G second separator, H Window. D goes with its item and B follows Chart to place 3,
    // giving ACBEFGH. The two separators share a key, yet C and G keep their order.
    QCOMPARE(RightsStore::userLetters(*m_db, 7), QStringLiteral("ACBEFGH"));
    QCOMPARE(RightsStore::groupLetters(*m_db, group), QStringLiteral("QNQQNQQ"));
    QCOMPARE(RightsStore::userLetters(*m_db, 8), QString());
    // The rights of each command are what they were.
    QCOMPARE(GetRightsString("mnuAccCOA", 7), RightsLetterText("B"));
    QCOMPARE(GetRightsString("mnuUtilBackupDatabase", 7), RightsLetterText("F"));
    QCOMPARE(GetRightsString("mnuwin", 7), RightsLetterText("H"));
}

void tst_RightsObjects::failedRebuildChangesNothing()
{
    SmallMenu menu;
    menu.build();
    RB_VERIFY_NO_THROW(RightsObjectBuilder::rebuild(*m_db, menu.kit.walk()));
    RB_VERIFY_NO_THROW(RightsStore::setUserLetters(*m_db, 7, QStringLiteral("ABCDEFGH")));
    // The carrying over of the letters fails after the objects were rewritten.
    m_db->exec("ALTER TABLE sec_LoginGroups RENAME TO sec_LoginGroupsAway");
    // This menu has seven objects, one fewer than the stored eight, so the count at the end tells
    // old rows from new.
    SmallMenu changed;
    changed.build(false, true);
    QVERIFY_THROWS_EXCEPTION(DbError, RightsObjectBuilder::rebuild(*m_db, changed.kit.walk()));
    // The table is put back before the checks, which read rights again. They pass only if the
    // failed rebuild undid its object rows together with the letters: Regions is still object 4
    // with letter D.
    m_db->exec("ALTER TABLE sec_LoginGroupsAway RENAME TO sec_LoginGroups");
    QCOMPARE(readObjects(*m_db, "sec_RightsObjects", true).size(), 8);
    QCOMPARE(GetRightsString("mnuGeneralRegion", 7), RightsLetterText("D"));
    QCOMPARE(RightsStore::userLetters(*m_db, 7), QStringLiteral("ABCDEFGH"));
}

void tst_RightsObjects::newBooksGiveTheAdministratorEverything()
{
    const int admin = LoginStore::createAdministrator(*m_db, QStringLiteral("pw"));
    m_db->exec("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (31, 'COUNTER CLERK')");
    LoginStore::addUser(*m_db, 31, QStringLiteral("till"));
    SmallMenu menu;
    menu.build();
    QVERIFY(RightsObjectBuilder::seedIfEmpty(*m_db, menu.kit.walk()));
    // One Q for each of the eight objects, headings and separators included. The clerk, who was
    // given no letters, gets NOTHING for the same key.
    QCOMPARE(RightsStore::userLetters(*m_db, admin), QString(8, QLatin1Char('Q')));
    for (const char *key : {"mnu_General", "mnuAccCOA", "mnuUtilline1", "mnuwin"})
        QCOMPARE(GetRightsString(QString::fromLatin1(key), admin), QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT"));
    QCOMPARE(GetRightsString("mnuAccCOA", 31), QStringLiteral("NOTHING"));
    // Books that have their objects are left alone.
    RB_VERIFY_NO_THROW(RightsStore::setUserLetters(*m_db, admin, QStringLiteral("NNNN")));
    QVERIFY(!RightsObjectBuilder::seedIfEmpty(*m_db, menu.kit.walk()));
    QCOMPARE(RightsStore::userLetters(*m_db, admin), QStringLiteral("NNNN"));
}

void tst_RightsObjects::firstActivationBuildsFromTheWholeMenu()
{
    // The administrator has to exist before the first activation, because that is when the full
    // letters are given out.
    const int admin = LoginStore::createAdministrator(*m_db, QStringLiteral("pw"));
    m_db->exec("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) "
               "VALUES (1, '2026 - 2027', ?, ?, 1)", {QDate(2026, 7, 1), QDate(2027, 6, 30)});
    AppConfig::resetToUnloaded();
    frm_Main main;
    main.runFirstActivation();
    // Back-date changes are not allowed on new books, so the menu lost two items,
    // but the objects were built from the whole menu before that.
    QVERIFY(!AppConfig::values().ModifyBackDateVouchers);
    QVERIFY(!main.menuKit()->findItem("mnuModifyBackDateVouchers"));
    const QList<Plain> objects = readObjects(*m_db, "sec_RightsObjects", true);
    // The count includes the items that have since left the menu; had the objects been built after
    // the removal, there would be two fewer and the last check would have no object to look up.
    QCOMPARE(objects.size(), 174);
    QCOMPARE(objects.at(0).key, QStringLiteral("mnu_General"));
    QCOMPARE(objects.at(1).key, QStringLiteral("mnuAccCOA"));
    QCOMPARE(objects.last().key, QStringLiteral("mnuShowToolBar"));
    QCOMPARE(RightsStore::userLetters(*m_db, admin), QString(174, QLatin1Char('Q')));
    QCOMPARE(GetRightsString("mnuModifyBackDateVouchers", admin), QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT"));
}

void tst_RightsObjects::builderWindow()
{
    SmallMenu menu;
    menu.build();
    frmCreateRightsObjects w(nullptr, &menu.kit);
    QCOMPARE(w.windowTitle(), QStringLiteral("Creating Rights Objects "));
    QCOMPARE(w.startButton()->text(), QStringLiteral("Start"));
    QCOMPARE(w.plainButton()->text(), QStringLiteral("Rights Objects Table"));
    w.show();
    // The click runs the whole rebuild before it returns, and the scripted messages stand in for
    // the message box, so the results can be checked at once with no dialog waiting for an answer.
    QTest::mouseClick(w.startButton(), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("All Rights Objects Created Successfully"));
    QCOMPARE(m_messages->shown().last().caption, QStringLiteral("Rights Objects Created"));
    QCOMPARE(m_messages->shown().last().icon, MessageService::Icon::Information);
    QCOMPARE(readObjects(*m_db, "sec_RightsObjects", true).size(), 8);
    QTest::mouseClick(w.plainButton(), Qt::LeftButton);
    QCOMPARE(readObjects(*m_db, "RightsObjects", false).at(3).caption, QStringLiteral("Regions Information"));
    // Two in all: each click reports once.
    QCOMPARE(m_messages->shown().size(), 2);
}

QTEST_MAIN(tst_RightsObjects)
#include "tst_RightsObjects.moc"
