#include "TestDb.h"

#include "shell/AmountBox.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/GridCellEditor.h"
#include "shell/QuantityBox.h"
#include "shell/TitleListModel.h"
#include "platform/db/ChangeCounts.h"
#include "platform/db/TransactionGuard.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

SchemaPart groupBooks()
{
    SchemaPart p;
    p.name = QStringLiteral("groups");
    p.steps.append({1,
                    {QStringLiteral("CREATE TABLE tst_Group (GroupID INTEGER NOT NULL PRIMARY KEY, GroupTitle VARCHAR(30),"
                                    " Discontinue INTEGER)"),
                     QStringLiteral("INSERT INTO tst_Group VALUES (7, 'GROCERY', 0), (3, 'SYRUPS', 0), (9, 'OLD', 1)")},
                    {}});
    return p;
}

// A window holding the box under test and a second box to move the focus to.
struct Bench
{
    QWidget window;
    QLineEdit *other = nullptr;

    template <typename Box> Box *hold(Box *box)
    {
        auto *layout = new QVBoxLayout(&window);
        box->setParent(&window);
        layout->addWidget(box);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        box->setFocus();
        return box;
    }
};

} // namespace

class tst_EntryWidgets : public QObject
{
    Q_OBJECT
private slots:
    void dataBoundListFromAQuery();
    void dataBoundListMatchesTypedText();
    void dataBoundListThatTakesTypedText();
    void sharedTitlesFoundByKeyAndTitle();
    void sharedTitlesReadAgainOnlyAfterAWrite();
    void sharedTitlesComeInWhileTheWindowIsUsed();
    void amountKeys_data();
    void amountKeys();
    void dateBoxThatMayBeEmpty();
    void gridCellEditorKeys();
};

void tst_EntryWidgets::dataBoundListFromAQuery()
{
    auto db = TestDb::fresh({groupBooks()});
    DataBoundList box;
    RB_VERIFY_NO_THROW(
        box.fill("SELECT GroupID, GroupTitle FROM tst_Group WHERE Discontinue = ? ORDER BY GroupTitle", {0}));
    QCOMPARE(box.count(), 2);
    QVERIFY(!box.hasChoice());
    QVERIFY(box.boundKey().isNull());
    box.setBoundKey(3);
    QCOMPARE(box.currentText(), QStringLiteral("SYRUPS"));
    QCOMPARE(box.boundKey().toInt(), 3);
    // A key no row has is no choice, not the last choice kept.
    box.setBoundKey(9);
    QVERIFY(!box.hasChoice());
    QVERIFY(box.boundKey().isNull());
    QSignalSpy changed(&box, &DataBoundList::choiceChanged);
    box.choose(0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), 7);
}

void tst_EntryWidgets::dataBoundListMatchesTypedText()
{
    Bench bench;
    auto *box = bench.hold(new DataBoundList);
    box->setMatchesTypedText(true);
    box->setRows({{7, QStringLiteral("GROCERY")}, {3, QStringLiteral("SYRUPS")}});
    QVERIFY(Waits::active(&bench.window));
    QSignalSpy changed(box, &DataBoundList::choiceChanged);
    QTest::keyClicks(box, QStringLiteral("syrups"));
    QCOMPARE(box->boundKey().toInt(), 3);
    QVERIFY(!changed.isEmpty());
    // Leaving shows the row's own text.
    bench.other->setFocus();
    QTRY_COMPARE(box->currentText(), QStringLiteral("SYRUPS"));
    // A text that names no row is no choice, and leaving the box empties it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("TEA"));
    QVERIFY(!box->hasChoice());
    bench.other->setFocus();
    QTRY_COMPARE(box->currentText(), QString());
    QVERIFY(box->boundKey().isNull());
}

void tst_EntryWidgets::dataBoundListThatTakesTypedText()
{
    Bench bench;
    auto *box = bench.hold(new DataBoundList);
    box->setTakesTypedText(true);
    box->setRows({{QStringLiteral("ACME"), QStringLiteral("ACME")}});
    QVERIFY(Waits::active(&bench.window));
    QTest::keyClicks(box, QStringLiteral("Zenith"));
    bench.other->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    // A brand no product has yet stays as typed.
    QCOMPARE(box->currentText(), QStringLiteral("Zenith"));
    QCOMPARE(box->boundKey().toString(), QStringLiteral("Zenith"));
    box->setBoundKey(QStringLiteral("OTHER"));
    QCOMPARE(box->currentText(), QStringLiteral("OTHER"));
}

void tst_EntryWidgets::sharedTitlesFoundByKeyAndTitle()
{
    auto db = TestDb::fresh({groupBooks()});
    std::shared_ptr<TitleListModel> list;
    RB_VERIFY_NO_THROW({
        db->exec("INSERT INTO tst_Group VALUES (11, 'ÇAY', 0), (12, 'apple', 0), (13, 'Syrup B', 0), (14, 'SYRUPS', 0)");
        list = TitleListModel::read(*db, "SELECT GroupID, GroupTitle FROM tst_Group WHERE Discontinue = 0 ORDER BY GroupID");
    });
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->text(list->rowOfKey(11)), QStringLiteral("ÇAY"));
    QCOMPARE(list->rowOfKey(9), -1);
    // A title letter case aside, in any alphabet; of two equal titles the first row.
    QCOMPARE(list->key(list->rowOfText("çay")), 11);
    QCOMPARE(list->key(list->rowOfText("syrups")), 3);
    QCOMPARE(list->rowOfText("SYRUP"), -1);
    // The completer's order is the titles' letter case aside, each mapped to its row.
    QStringList order;
    for (int i = 0; i < list->count(); ++i)
        order << list->completionModel()->index(i, 0).data().toString();
    QCOMPARE(order, (QStringList{"apple", "GROCERY", "Syrup B", "SYRUPS", "SYRUPS", "ÇAY"}));
    // Read in the order of the titles: as it stands in capitals, sorted
    // letter case aside where small letters put it out of that order.
    for (const char *where : {"", " AND GroupTitle = UPPER(GroupTitle)"}) {
        std::shared_ptr<TitleListModel> byTitle;
        RB_VERIFY_NO_THROW(byTitle = TitleListModel::read(*db, QStringLiteral("SELECT GroupID, GroupTitle FROM tst_Group"
                                                                               " WHERE Discontinue = 0%1 ORDER BY GroupTitle")
                                                                    .arg(QLatin1String(where))));
        QStringList titles;
        for (int i = 0; i < byTitle->count(); ++i) titles << byTitle->completionModel()->index(i, 0).data().toString();
        QStringList expected = order;
        if (*where) expected.removeIf([](const QString &t) { return t != t.toUpper(); });
        QCOMPARE(titles, expected);
    }
    for (int i = 0; i < list->count(); ++i) {
        const QModelIndex source = list->completionModel()->mapToSource(list->completionModel()->index(i, 0));
        QCOMPARE(list->completionModel()->mapFromSource(source).row(), i);
    }

    Bench bench;
    auto *box = bench.hold(new DataBoundList);
    box->setMatchesTypedText(true);
    box->setSharedRows(list);
    QVERIFY(Waits::active(&bench.window));
    QVERIFY(!box->hasChoice());
    box->setBoundKey(13);
    QCOMPARE(box->currentText(), QStringLiteral("Syrup B"));
    box->setBoundKey(QStringLiteral("not a key"));
    QVERIFY(!box->hasChoice());
    // Typing a beginning completes it from the shared titles and chooses that row.
    box->setFocus();
    QSignalSpy changed(box, &DataBoundList::choiceChanged);
    QTest::keyClicks(box, QStringLiteral("gro"));
    QCOMPARE(box->lineEdit()->text().toUpper(), QStringLiteral("GROCERY"));
    QTest::keyClick(box, Qt::Key_End);
    bench.other->setFocus();
    QTRY_COMPARE(box->boundKey().toInt(), 7);
    QCOMPARE(box->currentText(), QStringLiteral("GROCERY"));
    QVERIFY(!changed.isEmpty());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : QStringLiteral("çay")) {
        // A letter no plain key types, as a keyboard of that alphabet sends it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box->lineEdit(), &press);
    }
    QCOMPARE(box->boundKey().toInt(), 11);
    bench.other->setFocus();
    QTRY_COMPARE(box->currentText(), QStringLiteral("ÇAY"));
    // The box's own rows again, when it is given them.
    box->setRows({{1, QStringLiteral("ONE")}});
    QCOMPARE(box->count(), 1);
    QVERIFY(!box->sharedRows());
}

void tst_EntryWidgets::sharedTitlesReadAgainOnlyAfterAWrite()
{
    auto db = TestDb::fresh({groupBooks()});
    TitleListModel::forgetShared();
    const QString sql = QStringLiteral("SELECT GroupID, GroupTitle FROM tst_Group WHERE Discontinue = 0 ORDER BY GroupTitle");
    const QStringList sources{QStringLiteral("tst_Group")};
    std::shared_ptr<TitleListModel> first, again, afterWrite, inTransaction;
    RB_VERIFY_NO_THROW({
        // Without counts nothing is kept.
        first = TitleListModel::shared(sql, sources);
        QVERIFY(TitleListModel::shared(sql, sources) != first);
        ChangeCounts::createTable(*db);
        ChangeCounts::watch(*db, "tst_Group");
        first = TitleListModel::shared(sql, sources);
        again = TitleListModel::shared(sql, sources);
        // Rows still being read may already hold a write made meanwhile.
        first->waitUntilRead();
        db->exec("INSERT INTO tst_Group VALUES (12, 'TEA', 0)");
        afterWrite = TitleListModel::shared(sql, sources);
        TransactionGuard tx(*db);
        inTransaction = TitleListModel::shared(sql, sources);
    });
    QCOMPARE(again, first);
    QVERIFY(afterWrite != first);
    QCOMPARE(first->count(), 2);
    QCOMPARE(afterWrite->count(), 3);
    // Rows read inside a transaction are its own and are not kept.
    QVERIFY(inTransaction != afterWrite);
    std::shared_ptr<TitleListModel> later;
    RB_VERIFY_NO_THROW(later = TitleListModel::shared(sql, sources));
    QVERIFY(later != inTransaction);
    QCOMPARE(TitleListModel::shared(sql, sources), later);

    // A long transaction of writes raises the count, and costs each write
    // the same: on the server one raise for the whole transaction.
    QList<qint64> before, after;
    RB_VERIFY_NO_THROW({
        QVERIFY(ChangeCounts::read(*db, sources, &before));
        TransactionGuard tx(*db);
        for (int i = 0; i < 40; ++i) db->exec("UPDATE tst_Group SET GroupTitle = GroupTitle WHERE GroupID = ?", {7});
        tx.commit();
        QVERIFY(ChangeCounts::read(*db, sources, &after));
    });
    QCOMPARE(after.first() - before.first(), TestDb::isPostgres() ? 1 : 40);
    QVERIFY(TitleListModel::shared(sql, sources) != later);
    // The next transaction raises it again.
    RB_VERIFY_NO_THROW({
        db->exec("UPDATE tst_Group SET Discontinue = 0 WHERE GroupID = ?", {3});
        QVERIFY(ChangeCounts::read(*db, sources, &before));
    });
    QCOMPARE(before.first(), after.first() + 1);
}

void tst_EntryWidgets::amountKeys_data()
{
    QTest::addColumn<bool>("sign");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("money");
    QTest::newRow("one decimal point") << false << "12.5.5" << "12.55" << "12.55";
    QTest::newRow("blanks, signs, commas and dollars") << false << " +1,2$-3" << "123" << "123";
    QTest::newRow("letters") << false << "1a2b" << "12" << "12";
    QTest::newRow("a lone point does not start a number") << false << ".5" << "5" << "5";
    QTest::newRow("minus in front where allowed") << true << "-12.5" << "-12.5" << "-12.5";
    QTest::newRow("minus only in front") << true << "12-5" << "125" << "125";
    QTest::newRow("empty is nothing") << false << "" << "" << "0";
    // Never read as 0: the twelfth digit would leave what the books keep.
    QTest::newRow("no digit beyond the books' range") << true << "-1234567890123" << "-12345678901" << "-12345678901";
}

void tst_EntryWidgets::amountKeys()
{
    QFETCH(bool, sign);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, money);
    Bench bench;
    AmountBox *box = bench.hold(sign ? new AmountBox(NumberRole::SignedAmount) : new QuantityBox);
    QTest::keyClicks(box, keys);
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->money(), Money::parse(money));
    // Pasted text is held to the same rule.
    box->selectAll();
    box->insert(QStringLiteral("1.2.3"));
    QCOMPARE(box->text(), shown);
}

void tst_EntryWidgets::dateBoxThatMayBeEmpty()
{
    Bench bench;
    auto *box = bench.hold(new DateBox);
    QVERIFY(Waits::active(&bench.window));
    box->setValue(QDate(2026, 12, 16));
    QCOMPARE(box->text(), QStringLiteral("16-Dec-2026"));
    // A box that must hold a date shows today for no date.
    box->setValue(QDate());
    QCOMPARE(box->value(), QDate::currentDate());

    box->setEmptyAllowed(true);
    box->setValue(QDate());
    QVERIFY(box->isEmpty());
    QVERIFY(box->value().isNull());
    QCOMPARE(box->text().trimmed(), QString());
    // Stepping into an empty box starts from today; Delete over the whole text empties it.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), QDate::currentDate());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QVERIFY(box->value().isNull());
}

void tst_EntryWidgets::gridCellEditorKeys()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new QTableWidget(3, 3, &window);
    layout->addWidget(grid);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
    window.show();
    window.activateWindow();
    QVERIFY(Waits::active(&window));

    GridCellEditor editor(grid);
    editor.setEditableColumns({1});
    // The window moves the grid and places the editor again after each key.
    QList<GridCellEditor::Move> moves;
    connect(&editor, &GridCellEditor::moved, &editor, [&](GridCellEditor::Move m, int row, int) {
        moves << m;
        if (m == GridCellEditor::Move::Down || m == GridCellEditor::Move::Forward) grid->setCurrentCell(row + 1, 1);
        else grid->setCurrentCell(row - 1, 1);
        editor.place();
    });
    grid->setCurrentCell(0, 0);
    QVERIFY(!editor.place());   // not a column it opens on
    grid->setCurrentCell(0, 1);
    QVERIFY(editor.place());
    QTRY_VERIFY(editor.hasFocus());
    QCOMPARE(editor.geometry(), grid->visualRect(grid->model()->index(0, 1)));
    QCOMPARE(editor.selectedText(), QStringLiteral("01"));

    // Typed text replaces the cell's; Enter stores it and moves on.
    QTest::keyClicks(&editor, QStringLiteral("5"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("5"));
    QCOMPARE(editor.row(), 1);
    // Down stores as well; Up goes back.
    QTest::keyClicks(&editor, QStringLiteral("6"));
    QTest::keyClick(&editor, Qt::Key_Down);
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("6"));
    QTest::keyClick(&editor, Qt::Key_Up);
    QCOMPARE(editor.row(), 1);
    QCOMPARE(moves, (QList<GridCellEditor::Move>{GridCellEditor::Move::Forward, GridCellEditor::Move::Down,
                                                 GridCellEditor::Move::Up}));
    // Esc hides the editor and the cell keeps its old text.
    QTest::keyClicks(&editor, QStringLiteral("99"));
    QTest::keyClick(&editor, Qt::Key_Escape);
    QVERIFY(!editor.isVisible());
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("6"));
    // A scrolled grid takes the box away without storing.
    editor.place();
    QTest::keyClicks(&editor, QStringLiteral("77"));
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    emit grid->verticalScrollBar()->valueChanged(1);
    QVERIFY(!editor.isVisible());
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("6"));
}


// Kept rows are read on a connection of their own while the window opens:
// the box offers nothing until they are in, what the clerk typed stays as it
// is when they come, and a look-up asked before then waits for the whole
// list and answers as the list read in place does.
void tst_EntryWidgets::sharedTitlesComeInWhileTheWindowIsUsed()
{
    auto db = TestDb::fresh({groupBooks()});
    TitleListModel::forgetShared();
    const QString sql = QStringLiteral("SELECT GroupID, GroupTitle FROM tst_Group WHERE Discontinue = 0 ORDER BY GroupTitle");
    const QStringList sources{QStringLiteral("tst_Group")};
    std::shared_ptr<TitleListModel> inPlace, waited, arriving;
    RB_VERIFY_NO_THROW({
        ChangeCounts::createTable(*db);
        ChangeCounts::watch(*db, "tst_Group");
        for (int n = 100; n < 400; ++n)
            db->exec("INSERT INTO tst_Group VALUES (?, ?, 0)", {n, QStringLiteral("GROUP %1").arg(499 - n, 3, 10, QLatin1Char('0'))});
        inPlace = TitleListModel::read(*db, sql);
        waited = TitleListModel::shared(sql, sources);
    });
    QVERIFY(!waited->isRead());
    QCOMPARE(waited->rowOfKey(250), inPlace->rowOfKey(250));
    QVERIFY(waited->isRead());
    QCOMPARE(waited->count(), inPlace->count());
    for (int i = 0; i < inPlace->count(); ++i) {
        QCOMPARE(waited->key(i), inPlace->key(i));
        QCOMPARE(waited->text(i), inPlace->text(i));
    }

    RB_VERIFY_NO_THROW({
        db->exec("UPDATE tst_Group SET GroupTitle = 'SYRUP' WHERE GroupID = 3");
        arriving = TitleListModel::shared(sql, sources);
    });
    QVERIFY(arriving != waited);
    Bench bench;
    auto *box = bench.hold(new DataBoundList);
    box->setMatchesTypedText(true);
    QVERIFY(Waits::active(&bench.window));
    bench.other->setFocus();
    box->setSharedRows(arriving);
    QSignalSpy changed(box, &DataBoundList::choiceChanged);
    if (!arriving->isRead()) {
        QCOMPARE(box->count(), 0);
        box->lineEdit()->setText(QStringLiteral("SYR"));
        box->lineEdit()->setCursorPosition(2);
    }
    QTRY_VERIFY(arriving->isRead());
    QCOMPARE(box->count(), inPlace->count());
    QVERIFY(changed.isEmpty());
    QVERIFY(!box->hasChoice());
    if (box->lineEdit()->text() == QLatin1String("SYR")) QCOMPARE(box->lineEdit()->cursorPosition(), 2);
    box->setBoundKey(3);
    QCOMPARE(box->currentText(), QStringLiteral("SYRUP"));

    // A key chosen before the rows are in is chosen from the whole list.
    std::shared_ptr<TitleListModel> another;
    RB_VERIFY_NO_THROW({
        db->exec("UPDATE tst_Group SET GroupTitle = 'SYRUPS' WHERE GroupID = 3");
        another = TitleListModel::shared(sql, sources);
    });
    box->setSharedRows(another);
    box->setBoundKey(120);
    QCOMPARE(box->currentText(), QStringLiteral("GROUP 379"));
    QCOMPARE(box->count(), inPlace->count());
    // Coming to the box to search a title finds every title.
    std::shared_ptr<TitleListModel> searched;
    RB_VERIFY_NO_THROW({
        db->exec("UPDATE tst_Group SET GroupTitle = 'SYRUP' WHERE GroupID = 3");
        searched = TitleListModel::shared(sql, sources);
    });
    box->setSharedRows(searched);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("group 1"));
    QCOMPARE(box->lineEdit()->text().toUpper(), QStringLiteral("GROUP 100"));
    bench.other->setFocus();
    QTRY_COMPARE(box->boundKey().toInt(), 399);
}

QTEST_MAIN(tst_EntryWidgets)
#include "tst_EntryWidgets.moc"
