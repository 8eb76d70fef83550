/*
 * Runs the record navigator against a small voucher table whose keys have gaps, and checks where
 * each move lands. A test builds a fresh database and passes a list statement, a table, a key
 * column and a NavigationState that is carried from call to call; verifyState then compares key,
 * place, count and bounds in one go. Because the state remembers the previous move, the order of
 * calls within a test matters. The later tests also watch the statements sent, to show that a save
 * past the newest record does not count the whole list again.
 */
#include "TestDb.h"
#include "platform/db/StatementObserver.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/RecordNavigator.h"

#include <QTest>

namespace {

// Vouchers 3, 7, 9 of session 1 between vouchers 5 and 8 of session 2, and
// voucher 4 alone in session 3; two lines on voucher 7.
SchemaPart voucherBooks()
{
    // The keys of the sessions interleave, so a move that ignored the list's condition would land
    // on another session's voucher. Voucher numbers repeat between sessions ('CP-1' occurs three
    // times), so only the key identifies a record. Voucher 9 has a single line of amount 0, which
    // the derived table test relies on.
    SchemaPart p;
    p.name = QStringLiteral("navigator");
    p.steps.append({1,
                    {QStringLiteral("CREATE TABLE tst_Voucher (VoucherID INTEGER NOT NULL PRIMARY KEY,"
                                    " SessionID INTEGER NOT NULL, VoucherNo VARCHAR(20))"),
                     QStringLiteral("CREATE TABLE tst_VoucherLine (LineID INTEGER NOT NULL PRIMARY KEY,"
                                    " VoucherID INTEGER NOT NULL, Amount INTEGER NOT NULL)"),
                     QStringLiteral("INSERT INTO tst_Voucher VALUES (3, 1, 'CP-1'), (4, 3, 'CP-1'), (5, 2, 'CP-1'),"
                                    " (7, 1, 'CP-2'), (8, 2, 'CP-2'), (9, 1, 'CP-3')"),
                     QStringLiteral("INSERT INTO tst_VoucherLine VALUES (1, 7, 100), (2, 7, 250), (3, 9, 0)")},
                    {}});
    return p;
}

// The list used by most tests: keys 3, 7 and 9 at positions 1, 2 and 3. It selects VoucherID
// because verifyState reads that column from the record.
const BoundStatement kSessionOne{QStringLiteral("SELECT VoucherID, VoucherNo FROM tst_Voucher WHERE SessionID = ?"),
                                 {1}};

// Positions count from 1. A current key of 0 means that the state holds no record, and its
// position is then 0 as well.
struct Expect
{
    qint64 current, position, count, minKey, maxKey;
};

// A failing QCOMPARE returns from this helper only, so the calling test is marked as failed but
// runs on to its next statement.
void verifyState(const NavigationState &s, const Expect &e)
{
    QCOMPARE(s.CurrentKey, e.current);
    QCOMPARE(s.Position, e.position);
    QCOMPARE(s.ListCount, e.count);
    QCOMPARE(s.MinKey, e.minKey);
    QCOMPARE(s.MaxKey, e.maxKey);
    QCOMPARE(s.hasRecord(), e.current != 0);
    // Checks that the record held is really the one the key names, not a leftover from an earlier
    // move. Without a record there is no value to read.
    if (e.current != 0) QCOMPARE(s.value(QStringLiteral("VoucherID")).toLongLong(), e.current);
}

} // namespace

// Tests with a partner ending in _data run once for each row that the partner adds. Each test
// builds its own database and state, so none depends on another having run.
class tst_RecordNavigator : public QObject
{
    Q_OBJECT
private slots:
    void findsTheTopLevelCondition_data();
    void findsTheTopLevelCondition();
    void walksThreeSevenNine();
    void stopsAtBothEndsOfTheList();
    void listWithoutCondition();
    void conditionAfterADerivedTableWithItsOwnValues();
    void keyOutsideTheList();
    void emptyList();
    void newestFindsANewRecord();
    void aRecordJustSavedIsReachedByItsKeyAlone_data();
    void aRecordJustSavedIsReachedByItsKeyAlone();
    void savesPastTheNewestAreAddedWithoutCountingTheListAgain_data();
    void savesPastTheNewestAreAddedWithoutCountingTheListAgain();
    void subQueryNarrowsTheList();
    void orInTheConditionKeepsItsMeaning();
};

// Each row gives a statement, whether a WHERE outside all brackets is found, and the text expected
// from it. That text runs to the end of the statement, starts with the blank before WHERE and
// keeps its letter case.
void tst_RecordNavigator::findsTheTopLevelCondition_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("condition");
    QTest::newRow("none") << "SELECT RegionID FROM gen_RegionInfo" << false << "";
    QTest::newRow("plain") << "SELECT RegionID FROM gen_RegionInfo WHERE Discontinue = 0" << true
                           << " WHERE Discontinue = 0";
    QTest::newRow("any letter case") << "select a from t where b = 1" << true << " where b = 1";
    QTest::newRow("derived table first")
        << "SELECT a FROM (SELECT a FROM t WHERE b = 1) x WHERE x.a > 2" << true << " WHERE x.a > 2";
    QTest::newRow("subquery in the condition")
        << "SELECT a FROM t WHERE a IN (SELECT a FROM u WHERE c = 1)" << true
        << " WHERE a IN (SELECT a FROM u WHERE c = 1)";
    QTest::newRow("only inside brackets") << "SELECT a FROM (SELECT a FROM t WHERE b = 1) x" << false << "";
    // A line break before WHERE is not accepted as the blank, so a list statement written that way
    // counts as having no condition.
    QTest::newRow("needs a blank on each side") << "SELECT a FROM t\nWHERE b = 1" << false << "";
}

void tst_RecordNavigator::findsTheTopLevelCondition()
{
    QFETCH(QString, statement);
    QFETCH(bool, found);
    QFETCH(QString, condition);
    // When nothing is found the condition must be empty too, which the rows with false check.
    const TopLevelWhere w = FindTopLevelWhere(statement);
    QCOMPARE(w.found, found);
    QCOMPARE(w.condition, condition);
}

void tst_RecordNavigator::walksThreeSevenNine()
{
    auto db = TestDb::fresh({voucherBooks()});
    // Records any message that would be shown, so the test can prove at its end that the moves
    // showed none.
    ScriptedMessages messages;
    NavigationState s;
    // The argument after the state is either a mode such as Newest or Next, or the key of a record
    // to move onto.
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Newest));
    verifyState(s, {9, 3, 3, 3, 9});
    // This count follows the list's own condition: 3 for session 1, although the table holds 6
    // vouchers.
    QCOMPARE(s.TableCount, 3);
    QCOMPARE(s.value("VoucherNo").toString(), QStringLiteral("CP-3"));

    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, 7));
    verifyState(s, {7, 2, 3, 3, 9});
    // Vouchers 8 and 5 of the other session are passed over.
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Next));
    verifyState(s, {9, 3, 3, 3, 9});
    // Goes back to the middle so that Previous starts from 7 and has to pass over 5 and 4 to reach
    // 3.
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, 7));
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Previous));
    verifyState(s, {3, 1, 3, 3, 9});
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Last));
    verifyState(s, {9, 3, 3, 3, 9});
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, First));
    verifyState(s, {3, 1, 3, 3, 9});
    QVERIFY(messages.shown().isEmpty());
}

void tst_RecordNavigator::stopsAtBothEndsOfTheList()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    NavigationState s;
    NavigationResult at;
    RB_VERIFY_NO_THROW(at = NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Newest));
    // Landing on the last record is not reported as an end; only a further step that cannot be
    // made is.
    QVERIFY(!at.atEnd());
    // The state already stands on 9, so this step has nowhere to go. It reports AtLast and leaves
    // record, position and bounds as they were.
    RB_VERIFY_NO_THROW(at = NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Next));
    QCOMPARE(at.stop, NavigationResult::Stop::AtLast);
    QCOMPARE(at.message(), QStringLiteral("You are at the Last Record..."));
    // The navigator shows nothing itself: the window tells the user.
    QVERIFY(messages.shown().isEmpty());
    verifyState(s, {9, 3, 3, 3, 9});

    // A single voucher in session 3: both ways end at once.
    messages.clear();
    // The same state is reused with another list, so its count and bounds must be replaced: 3, 3
    // and 9 become 1, 4 and 4.
    const BoundStatement single{QStringLiteral("SELECT VoucherID FROM tst_Voucher WHERE SessionID = ?"), {3}};
    RB_VERIFY_NO_THROW(NavigateRecord(single, "tst_Voucher", "VoucherID", s, Newest));
    verifyState(s, {4, 1, 1, 4, 4});
    QStringList told;
    // The order of the modes fixes the order of the messages compared below.
    for (NavigationMode mode : {Previous, Next}) {
        RB_VERIFY_NO_THROW(at = NavigateRecord(single, "tst_Voucher", "VoucherID", s, mode));
        told << at.message();
    }
    QCOMPARE(told, (QStringList{"You are at the First Record...", "You are at the Last Record..."}));
    verifyState(s, {4, 1, 1, 4, 4});
}

void tst_RecordNavigator::listWithoutCondition()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    NavigationState s;
    const BoundStatement all(QStringLiteral("SELECT VoucherID, VoucherNo FROM tst_Voucher"));
    RB_VERIFY_NO_THROW(NavigateRecord(all, "tst_Voucher", "VoucherID", s, 7));
    // Without a condition the list is 3, 4, 5, 7, 8, 9, so key 7 stands fourth of six.
    verifyState(s, {7, 4, 6, 3, 9});
    RB_VERIFY_NO_THROW(NavigateRecord(all, "tst_Voucher", "VoucherID", s, Next));
    verifyState(s, {8, 5, 6, 3, 9});
    QCOMPARE(s.TableCount, 6);
}

void tst_RecordNavigator::conditionAfterADerivedTableWithItsOwnValues()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    // The derived table binds a value of its own before the list's condition does.
    const BoundStatement list{
        QStringLiteral("SELECT tst_Voucher.VoucherID, t.Total FROM tst_Voucher LEFT JOIN"
                       " (SELECT VoucherID, SUM(Amount) AS Total FROM tst_VoucherLine WHERE Amount > ?"
                       " GROUP BY VoucherID) t ON t.VoucherID = tst_Voucher.VoucherID"
                       " WHERE tst_Voucher.SessionID = ?"),
        {0, 1}};
    // Values bind in the order of their question marks: 0 goes to the amount inside the derived
    // table, 1 to the session. If the outer condition were used with the first value, the list
    // would be that of session 0, which is empty.
    NavigationState s;
    RB_VERIFY_NO_THROW(NavigateRecord(list, "tst_Voucher", "VoucherID", s, Newest));
    verifyState(s, {9, 3, 3, 3, 9});
    // Voucher 9 has only a line of amount 0, which Amount > 0 drops, so the left join finds no
    // total for it.
    QVERIFY(s.value("Total").isNull());
    RB_VERIFY_NO_THROW(NavigateRecord(list, "tst_Voucher", "VoucherID", s, Previous));
    verifyState(s, {7, 2, 3, 3, 9});
    // The two lines of voucher 7 add up: 100 + 250.
    QCOMPARE(s.value("Total").toInt(), 350);
}

void tst_RecordNavigator::keyOutsideTheList()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    NavigationState s;
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Newest));
    // Voucher 5 exists in the table but belongs to session 2. The state loses its record and
    // position, while the count and bounds still describe the list of session 1.
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, 5));
    verifyState(s, {0, 0, 3, 3, 9});
    QVERIFY(messages.shown().isEmpty());
}

void tst_RecordNavigator::emptyList()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    // No voucher has session 42, so every number in the state must come out as 0, bounds included.
    const BoundStatement none{QStringLiteral("SELECT VoucherID FROM tst_Voucher WHERE SessionID = ?"), {42}};
    NavigationState s;
    RB_VERIFY_NO_THROW(NavigateRecord(none, "tst_Voucher", "VoucherID", s, Newest));
    verifyState(s, {0, 0, 0, 0, 0});
    QCOMPARE(s.TableCount, 0);
    QStringList told;
    // In an empty list both directions count as an end and give the same texts as at the ends of a
    // filled one.
    for (NavigationMode mode : {Previous, Next}) {
        NavigationResult at;
        RB_VERIFY_NO_THROW(at = NavigateRecord(none, "tst_Voucher", "VoucherID", s, mode));
        told << at.message();
    }
    QCOMPARE(told, (QStringList{"You are at the First Record...", "You are at the Last Record..."}));
    QVERIFY(messages.shown().isEmpty());
}

void tst_RecordNavigator::newestFindsANewRecord()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    NavigationState s;
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Newest));
    // Key 12 is the highest in the table but belongs to session 2. The newest of this list is
    // therefore 11, and the count rises by one, not two.
    db->exec(QStringLiteral("INSERT INTO tst_Voucher VALUES (12, 2, 'CP-3'), (11, 1, 'CP-4')"));
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Newest));
    verifyState(s, {11, 4, 4, 3, 11});
}

// A window that saves and clears for the next record moves onto the one
// saved without reading it: the same count, bounds and place as a full move,
// the record's key alone, and nothing for a key the list does not hold.
void tst_RecordNavigator::aRecordJustSavedIsReachedByItsKeyAlone_data()
{
    // With 11 added, session 1 holds 3, 7, 9 and 11, which gives the positions below. Position 0
    // marks a key outside the list, for which the test expects current key 0.
    QTest::addColumn<qint64>("key");
    QTest::addColumn<qint64>("position");
    QTest::newRow("the newest") << qint64(11) << qint64(4);
    QTest::newRow("one inside the list") << qint64(7) << qint64(2);
    QTest::newRow("another session's") << qint64(12) << qint64(0);
}

void tst_RecordNavigator::aRecordJustSavedIsReachedByItsKeyAlone()
{
    QFETCH(qint64, key);
    QFETCH(qint64, position);
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    db->exec(QStringLiteral("INSERT INTO tst_Voucher VALUES (12, 2, 'CP-3'), (11, 1, 'CP-4')"));
    NavigationState s;
    RB_VERIFY_NO_THROW(NavigateToKey(kSessionOne, "tst_Voucher", "VoucherID", s, key));
    verifyState(s, {position ? key : 0, position, 4, 3, 11});
    // VoucherNo is in the list's SELECT, so its absence shows that the record was not read, only
    // its key set.
    if (position) QVERIFY(!s.record().contains(QStringLiteral("VoucherNo")));
    // A full move onto the same key must leave the numbers unchanged and fill in the rest of the
    // record. For the key outside the list CurrentKey is 0, so the key itself is asked for again.
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, s.CurrentKey ? s.CurrentKey : key));
    verifyState(s, {position ? key : 0, position, 4, 3, 11});
    if (position) QVERIFY(!s.value(QStringLiteral("VoucherNo")).toString().isEmpty());
}

// A counter saving sale after sale: each one saved past the list's newest
// is added to the count by the rows past the newest alone (its own and any
// another workstation saved meanwhile), and the window stands where a full
// move would put it; a save that is not then the newest, one outside the
// list and another list are moved to in full. So whether the window goes
// straight on to the next sale (the key alone) or shows the sale it saved
// (to print it, or to look it over): then it holds the whole record.
void tst_RecordNavigator::savesPastTheNewestAreAddedWithoutCountingTheListAgain_data()
{
    // Both rows expect the same positions and counts; they differ in the call used and in how many
    // statements it may send.
    QTest::addColumn<bool>("shown");
    QTest::newRow("straight on to the next sale") << false;
    QTest::newRow("the saved sale shown") << true;
}

void tst_RecordNavigator::savesPastTheNewestAreAddedWithoutCountingTheListAgain()
{
    QFETCH(bool, shown);
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    const BoundStatement sessionTwo{QStringLiteral("SELECT VoucherID, VoucherNo FROM tst_Voucher WHERE SessionID = ?"), {2}};
    NavigationState s;
    RB_VERIFY_NO_THROW(NavigateRecord(kSessionOne, "tst_Voucher", "VoucherID", s, Newest));
    verifyState(s, {9, 3, 3, 3, 9});
    // Writes straight to the table, so the navigator learns of a new voucher only through its own
    // statements.
    const auto save = [&](qint64 key, int session) {
        db->exec(QStringLiteral("INSERT INTO tst_Voucher VALUES (?, ?, ?)"), {key, session, QStringLiteral("CP-%1").arg(key)});
    };
    // What a full move onto the key finds, from nothing known, and the
    // statement it counts the list with (its first).
    QString countOfTheList;
    // Gives the expected result by the long way, from an empty state. It installs its own observer
    // and clears it afterwards, so it may run only once the statements of the move under test have
    // been collected.
    const auto fullMove = [&](const BoundStatement &list, qint64 key) {
        NavigationState fresh;
        QStringList asked;
        StatementObserver::set([&asked](const QString &sql, const QVariantList &) { asked << sql; });
        NavigateRecord(list, "tst_Voucher", "VoucherID", fresh, key);
        StatementObserver::set({});
        countOfTheList = asked.value(0);
        return std::pair{Expect{fresh.CurrentKey, fresh.Position, fresh.ListCount, fresh.MinKey, fresh.MaxKey}, fresh.record()};
    };
    // One save and the move onto it. The steps share one state, so each starts from what the
    // previous one left, and changing their order changes which of them need a full count.
    struct Step
    {
        QList<std::pair<qint64, int>> others;   // saved by another workstation first
        qint64 key;
        int session;
        const BoundStatement *list;
        bool counted;   // the list is counted again
    };
    // Traced for session 1: 11 makes the count 4; then 13 and 15 are past 11 while 14 belongs to
    // session 2, so it becomes 6; 16 makes it 7. With 18 saved before it, 17 is not the newest and
    // the list is counted: 9 records, with 17 eighth. Key 19 is outside the list, and 20 is the
    // first move on the other list.
    const QList<Step> steps{
        {{}, 11, 1, &kSessionOne, false},
        {{{13, 1}, {14, 2}}, 15, 1, &kSessionOne, false},
        {{}, 16, 1, &kSessionOne, false},
        // Another workstation's sale past this one's: the newest is theirs.
        {{{18, 1}}, 17, 1, &kSessionOne, true},
        {{}, 19, 2, &kSessionOne, true},
        {{}, 20, 2, &sessionTwo, true},
        {{}, 21, 2, &sessionTwo, false},
    };
    for (const Step &step : steps) {
        // The other workstation's rows go in first, so they are already there when this window
        // moves onto its own.
        for (const auto &[key, session] : step.others) save(key, session);
        save(step.key, step.session);
        QStringList asked;
        // Set after the saves, so that their inserts are not taken for statements of the move.
        StatementObserver::set([&asked](const QString &sql, const QVariantList &) { asked << sql; });
        if (shown) RB_VERIFY_NO_THROW(NavigateRecord(*step.list, "tst_Voucher", "VoucherID", s, step.key));
        else RB_VERIFY_NO_THROW(NavigateToKey(*step.list, "tst_Voucher", "VoucherID", s, step.key));
        StatementObserver::set({});
        // The expected state is worked out after the step's move, from the same table contents,
        // and also refreshes countOfTheList for the check below.
        const auto [e, record] = fullMove(*step.list, step.key);
        verifyState(s, e);
        if (shown) QCOMPARE(s.value(QStringLiteral("VoucherNo")), record.value(QStringLiteral("VoucherNo")));
        // The list counts as counted again when the very text of the full move's first statement
        // is among those sent. On failure the key and all the statements are printed.
        QVERIFY2(asked.contains(countOfTheList) == step.counted,
                 qPrintable(QStringLiteral("key %1: %2").arg(step.key).arg(asked.join(QStringLiteral(" | ")))));
        // Upper limits on statements for a move: four when the list is counted, otherwise two when
        // the record is read as well and one for the key alone.
        QVERIFY(asked.size() <= (step.counted ? 4 : shown ? 2 : 1));
    }
    // Session 2 now holds 5, 8, 14, 19, 20 and 21, so 21 is sixth of six.
    verifyState(s, {21, 6, 6, 5, 21});
}

void tst_RecordNavigator::subQueryNarrowsTheList()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    const BoundStatement all(QStringLiteral("SELECT VoucherID, VoucherNo FROM tst_Voucher"));
    const BoundStatement sessionTwo{QStringLiteral("SELECT VoucherID FROM tst_Voucher WHERE SessionID = ?"), {2}};
    NavigationState s;
    // The further statement after the mode narrows the list to the keys it selects.
    RB_VERIFY_NO_THROW(NavigateRecord(all, "tst_Voucher", "VoucherID", s, Newest, sessionTwo));
    QCOMPARE(s.ListCount, 2);
    // The two counts part here: ListCount is 2 after narrowing, while TableCount still covers the
    // 6 vouchers of the main statement.
    QCOMPARE(s.TableCount, 6);
    QCOMPARE(s.MinKey, 5);
    QCOMPARE(s.MaxKey, 8);
    // The test leaves open which of the two records Newest lands on, so the next call moves onto 5
    // by key to get a known start.
    QVERIFY(s.CurrentKey == 5 || s.CurrentKey == 8);
    RB_VERIFY_NO_THROW(NavigateRecord(all, "tst_Voucher", "VoucherID", s, 5, sessionTwo));
    RB_VERIFY_NO_THROW(NavigateRecord(all, "tst_Voucher", "VoucherID", s, Next, sessionTwo));
    verifyState(s, {8, 2, 2, 5, 8});
    // Voucher 7 is in the main list but not in the narrowed one, and so counts as outside.
    RB_VERIFY_NO_THROW(NavigateRecord(all, "tst_Voucher", "VoucherID", s, 7, sessionTwo));
    verifyState(s, {0, 0, 2, 5, 8});
}

void tst_RecordNavigator::orInTheConditionKeepsItsMeaning()
{
    auto db = TestDb::fresh({voucherBooks()});
    ScriptedMessages messages;
    // Covers vouchers 3, 7 and 9 of session 1 and voucher 4 of session 3: four records.
    const BoundStatement either{
        QStringLiteral("SELECT VoucherID FROM tst_Voucher WHERE SessionID = ? OR SessionID = ?"), {1, 3}};
    NavigationState s;
    // Voucher 5 belongs to neither session: the key's restriction must not
    // attach itself to the second half of the condition only.
    RB_VERIFY_NO_THROW(NavigateRecord(either, "tst_Voucher", "VoucherID", s, 5));
    // AND binds tighter than OR, so adding the key without brackets would read as session 1, or
    // session 3 with key 5. The vouchers of session 1 would then match, and a record would be
    // found where none belongs.
    verifyState(s, {0, 0, 4, 3, 9});
    RB_VERIFY_NO_THROW(NavigateRecord(either, "tst_Voucher", "VoucherID", s, 3));
    // From 3 the next key in the combined list is 4, the voucher of session 3, so both halves of
    // the condition take part in the step.
    RB_VERIFY_NO_THROW(NavigateRecord(either, "tst_Voucher", "VoucherID", s, Next));
    verifyState(s, {4, 2, 4, 3, 9});
}

// The navigator opens no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_RecordNavigator)
#include "tst_RecordNavigator.moc"
