// The party tool windows driven through their real widgets.

#include "PartyBooks.h"
#include "tests/reportlib/ReportFixtures.h"

#include "parties/windows/frm_PartyAreaSectorChange.h"
#include "parties/windows/frm_PartyBillPaid.h"
#include "parties/windows/frm_PartyOpening.h"
#include "parties/windows/frm_UpdatePartyInfo.h"
#include "platform/db/DbConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTest>

#include "core/Money.h"

using namespace PartyBooks;

namespace {

// The window, shown and past its first activation.
template <class Window>
std::unique_ptr<Window> openWindow()
{
    // The caller owns the window, so it goes when the test's scope ends. A window may refuse to
    // open and close itself at once, so the wait accepts either outcome; if neither comes, only a
    // warning is given and the test's own checks decide.
    auto w = std::make_unique<Window>();
    w->show();
    w->activateWindow();
    if (!Waits::activeOrClosed(w.get())) qWarning("the window was not shown");
    Waits::settled();
    return w;
}

QWidget *focused()
{
    // Null when no widget of this application has the focus, in which case a comparison with an
    // expected widget simply fails.
    return QApplication::focusWidget();
}

void typeInto(QWidget *box, const QString &text)
{
    // The box gets the focus first and the text goes in as single key presses, so the window's
    // handlers for focus and for each change run as they do under a user's hands.
    box->setFocus();
    QTest::keyClicks(box, text);
}

void screenshot(QWidget *w, const QString &name)
{
    // Without RB_SCREENSHOT_DIR nothing is written, so an ordinary run leaves no files behind.
    // grab() renders the widget itself and not the screen, so other windows do not get into the
    // picture.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Each test fills fresh books, opens a window over them, works its boxes, buttons and grid, and
// then checks the messages, the widgets and the tables. A ScriptedMessages object is made before
// any window and stands in for the message boxes; an answer has to be queued before the key that
// raises the question. The QTRY_ checks are used where a window gets on with its work only after
// control returns to the event loop.
class tst_PartyWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the report library is set before any window prints;
    // init() then resets the books for every test and data row.
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init() { reset(); }

    void shiftingNeedsASessionADayAndAParty_data();
    void shiftingNeedsASessionADayAndAParty();
    void shiftingAPartyByItsCode();
    void shiftingRefusesWhatIsNotChosen();
    void billsAreListedAndMarkedByClicks();
    void openingsAreTypedIntoTheGrid();
    void contactsAreCorrectedInTheGrid();
    void theTwoGridsPrint();
};

void tst_PartyWindows::shiftingNeedsASessionADayAndAParty_data()
{
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("message");
    // The first column names the table to be emptied, so each row takes away one precondition and
    // leaves the other in place.
    QTest::newRow("session") << "SessionInfo" << "No Accounting Session is Strarted. Please First Strart A New Session.";
    QTest::newRow("day") << "DailyBalances" << "No Accounting Date is Strarted. Please First Strart A New Date.";
}

void tst_PartyWindows::shiftingNeedsASessionADayAndAParty()
{
    QFETCH(QString, empty);
    QFETCH(QString, message);
    // The rows are put aside and copied back at the end, so the session or the day is there again
    // afterwards. The table name is joined into the text because an SQL placeholder can stand for
    // a value but not for a table.
    db().exec("CREATE TABLE keep_aside AS SELECT * FROM " + empty);
    db().exec("DELETE FROM " + empty);
    ScriptedMessages messages;
    {
        // The inner block ends the window before the table is filled again. Message and closing
        // are both waited for, since the window is shown first and turns the user away afterwards.
        auto w = openWindow<frm_PartyAreaSectorChange>();
        QTRY_COMPARE(messages.lastText(), message);
        QTRY_VERIFY(!w->isVisible());
    }
    db().exec("INSERT INTO " + empty + " SELECT * FROM keep_aside");
    db().exec("DROP TABLE keep_aside");
}

void tst_PartyWindows::shiftingAPartyByItsCode()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const Place south = addPlace("SOUTH", "CANAL ROAD");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    ScriptedMessages messages;
    auto w = openWindow<frm_PartyAreaSectorChange>();
    // The status text shows that the window has done its start-up work, so nothing is typed into
    // boxes that are still being filled.
    QTRY_COMPARE(w->statusBar()->currentMessage(), QString("Party Data Shifting..."));

    typeInto(w->dbc_Area->lineEdit(), "SOUTH");
    // Typing the area has narrowed the sector box: SOUTH has only CANAL ROAD.
    QCOMPARE(w->dbc_Sector->count(), 1);
    typeInto(w->dbc_Sector->lineEdit(), "CANAL ROAD");
    // A code that matches nobody chooses nobody; Enter then goes to the party box.
    typeInto(w->txt_PCode, "999");
    QCOMPARE(w->dbc_Party->currentText(), QString());
    QTest::keyClick(w->txt_PCode, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->dbc_Party));
    // The box is emptied first, or the digits of the real code would be added to the 999.
    w->txt_PCode->clear();
    typeInto(w->txt_PCode, QString::number(accountOf(z)));
    QCOMPARE(w->dbc_Party->currentText(), QString("ZAFAR STORE"));
    // Now that the code has found its party, Enter passes over the party box and goes straight to
    // the Transfer button, unlike after the 999 above.
    QTest::keyClick(w->txt_PCode, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->cmd_Transfer));

    // No keeps everything as it was.
    messages.answer(QMessageBox::No);
    // Space on the focused button works as a click. The question is asked while this key is being
    // handled, which is why the No had to be queued beforehand.
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Space);
    QCOMPARE(count("SELECT SectorID FROM gen_PartiesInfo WHERE PartyID = ?", {z}), north.sectorID);
    QCOMPARE(w->dbc_Party->currentText(), QString("ZAFAR STORE"));

    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Space);
    QSqlQuery q = db().exec("SELECT AreaID, SectorID FROM gen_PartiesInfo WHERE PartyID = ?", {z});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), south.areaID);
    QCOMPARE(q.value(1).toLongLong(), south.sectorID);
    // The last text is no longer the question but the confirmation that follows it, made up from
    // the party's code and title.
    QVERIFY(messages.lastText().contains("[ " + QString::number(accountOf(z)) + "  -  ZAFAR STORE ]"));
    QCOMPARE(messages.shown().last().caption, QString("Shifting Data Confirmation"));
    QTRY_VERIFY(!w->isVisible());
}

void tst_PartyWindows::shiftingRefusesWhatIsNotChosen()
{
    addParty(1, addPlace("NORTH", "MALL ROAD"), "ZAFAR STORE");
    ScriptedMessages messages;
    auto w = openWindow<frm_PartyAreaSectorChange>();
    QTRY_COMPARE(w->statusBar()->currentMessage(), QString("Party Data Shifting..."));
    // Transfer is pressed three times in this test, each time with one more choice made. The
    // checks go from area to sector to party and stop at the first one missing, so each press
    // gives only one message.
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Space);
    QCOMPARE(messages.texts(), QStringList{"Pleases Select a Valid Area Title..."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->dbc_Area));
    // A text that names no area is emptied when the box is left.
    typeInto(w->dbc_Area->lineEdit(), "NOWHERE");
    // The text is judged when the focus leaves the area box and not while it is typed, so moving
    // on is what empties it.
    w->dbc_Sector->setFocus();
    QCOMPARE(w->dbc_Area->currentText(), QString());
    // setEditText() changes the text without any key, and that alone must make the sector list
    // follow the area.
    w->dbc_Area->setEditText("NORTH");
    QCOMPARE(w->dbc_Sector->count(), 1);
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Space);
    QCOMPARE(messages.lastText(), QString("Pleases Select a Valid Sector Title..."));
    w->dbc_Sector->setEditText("MALL ROAD");
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Space);
    QCOMPARE(messages.lastText(), QString("Pleases Select A Valid Party To Shifts Its Area And Sector."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->dbc_Party));
}

void tst_PartyWindows::billsAreListedAndMarkedByClicks()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    const qint64 first = addBill(z, "SALES", 1, 0);
    const qint64 second = addBill(z, "PURCHASE", 2, 0);
    ScriptedMessages messages;
    auto w = openWindow<frm_PartyBillPaid>();
    QTRY_COMPARE(w->statusBar()->currentMessage(), QString("Partys Bills Paid Information..."));
    // The grid stays hidden until a list has been asked for with the Show button.
    QVERIFY(!w->Grid->isVisible());

    // The first sector by title is GENERAL, which has only the cash party.
    w->dbc_Sector->setEditText("MALL ROAD");
    QCOMPARE(w->dbc_Party->count(), 1);
    QTest::keyClick(w->cmd_ShowReport, Qt::Key_Space);
    QVERIFY(w->Grid->isVisible());
    QCOMPARE(w->Grid->rowCount(), 2);
    // The bills of one party follow each other by number whatever their type, so SV-1 stands in
    // row 0 and PV-2 in row 1.
    QCOMPARE(w->Grid->item(0, 2)->text(), QString("SV-1"));
    QCOMPARE(w->Grid->item(0, 8)->text(), QString("Un Paid"));
    QCOMPARE(w->statusBar()->currentMessage(), QString("Total Records Found....2"));

    // A click on the status cell toggles it; elsewhere nothing changes.
    const auto click = [&](int row, int column) {
        // The cell is scrolled into view first, since a click at the centre of a hidden cell would
        // miss it. The click goes to the viewport because a table receives its mouse events there,
        // and visualItemRect() is measured in the viewport's coordinates.
        w->Grid->scrollToItem(w->Grid->item(row, column));
        QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {},
                          w->Grid->visualItemRect(w->Grid->item(row, column)).center());
    };
    click(0, 4);
    QCOMPARE(w->Grid->item(0, 8)->text(), QString("Un Paid"));
    click(0, 8);
    QCOMPARE(w->Grid->item(0, 8)->text(), QString("Paid"));

    messages.answer(QMessageBox::Yes);
    // The update asks first and reports afterwards, so the Yes is used up by the question and the
    // last text is the success message.
    QTest::keyClick(w->Cmd_Update, Qt::Key_Space);
    QCOMPARE(messages.lastText(), QString("Parties Selected Bills Infomration has been successfully updated...."));
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {first}), qint64(1));
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {second}), qint64(0));
    // The marked bill has left the list of unpaid bills.
    QCOMPARE(w->Grid->rowCount(), 1);

    // The zero-balance list changes only the bills it counted.
    w->Chk_ShowZero->click();
    // Switching the kind of list empties the grid at once, so bill rows cannot be taken for party
    // rows; the new list appears only after Show is pressed again.
    QCOMPARE(w->Grid->rowCount(), 0);
    w->Chk_ChangeBillStatus->setChecked(true);
    QTest::keyClick(w->cmd_ShowReport, Qt::Key_Space);
    QCOMPARE(w->Grid->rowCount(), 1);
    // The zero-balance list has one row for each party with the number of its bills in column 4.
    // SV-1 is already paid, so only PV-2 is counted, and with the change box set the status reads
    // Paid without a click.
    QCOMPARE(w->Grid->item(0, 4)->text(), QString("1"));
    QCOMPARE(w->Grid->item(0, 5)->text(), QString("Paid"));
    // This bill is added after the list was drawn and belongs to session 2, so the update must
    // pass it by although its party is the one being marked.
    const qint64 otherSession = addBill(z, "SALES", 3, 0, 2);
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->Cmd_Update, Qt::Key_Space);
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {second}), qint64(1));
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {otherSession}), qint64(0));

    // Nothing listed: nothing to update.
    w->Chk_ShowZero->click();
    // Switching back has emptied the grid again. No answer is queued for this press, since the
    // window has nothing to ask about and only says so.
    QTest::keyClick(w->Cmd_Update, Qt::Key_Space);
    QCOMPARE(messages.lastText(), QString("Sorry, No Data Found to update..."));
}

void tst_PartyWindows::openingsAreTypedIntoTheGrid()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 a = addParty(1, north, "ANWAR TRADERS");
    const qint64 b = addParty(2, north, "BASHIR & CO");
    ScriptedMessages messages;
    auto w = openWindow<frm_PartyOpening>();
    // Opened on an empty table: seeded once, a row for every party's account.
    QTRY_COMPARE(count("SELECT COUNT(*) FROM SessionBalancesPaid"), qint64(3));
    // The window opens on GENERAL, whose only row is the cash party's; choosing another sector
    // reloads the grid without any button.
    QCOMPARE(w->dbc_Sector->currentText(), QString("GENERAL"));
    QCOMPARE(w->Grid->rowCount(), 1);
    w->dbc_Sector->setEditText("MALL ROAD");
    QCOMPARE(w->statusBar()->currentMessage(), QString("Stock Opening Balance of Current MALL ROAD"));
    QCOMPARE(w->Grid->rowCount(), 2);
    QCOMPARE(w->Grid->item(0, 2)->text(), QString("ANWAR TRADERS"));
    QVERIFY(!w->cmd_New->isVisible());

    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    // cmd_New is hidden while the window only shows and serves as the Update button during an
    // edit. The sector box is locked for that time, because a change of sector would replace the
    // rows being typed into.
    QCOMPARE(w->cmd_New->text(), QString("&Update"));
    QVERIFY(!w->dbc_Sector->isEnabled());
    QTRY_COMPARE(focused(), static_cast<QWidget *>(w->Grid));
    w->Grid->setCurrentCell(0, 4);
    // A key on the cell opens the editor and is its first.
    QTest::keyClick(w->Grid, Qt::Key_1);
    QTRY_VERIFY(w->txt_Grid->hasFocus());
    QCOMPARE(w->txt_Grid->text(), QString("1"));
    // The editor takes only what can belong to a number. After the 1 come 2, the point and 5,
    // while the plus, the comma, the dollar sign and the second point are dropped, which leaves
    // 12.5.
    QTest::keyClicks(w->txt_Grid, "2+,$.5.");
    QCOMPARE(w->txt_Grid->text(), QString("12.5"));
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    // Enter puts the text into the cell and opens the editor on the next row, so a whole column
    // can be typed without touching the mouse.
    QCOMPARE(w->Grid->currentRow(), 1);
    QTRY_VERIFY(w->txt_Grid->hasFocus());
    QTest::keyClicks(w->txt_Grid, "-40");
    QTest::keyClick(w->txt_Grid, Qt::Key_Down);
    // Past the last row the Update button is next.
    QCOMPARE(focused(), static_cast<QWidget *>(w->cmd_New));
    // The total follows the cells while they are typed, before anything is saved: 12.5 - 40 is
    // -27.5.
    QCOMPARE(w->txt_NetCredit->text(), QString("-27.5"));
    screenshot(w.get(), "frm_PartyOpening-edit");
    QTest::keyClick(w->cmd_New, Qt::Key_Space);
    QCOMPARE(w->cmd_Edit->text(), QString("&Edit"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT OpeningBal FROM SessionBalancesPaid WHERE AccountNo = ?", {accountOf(a)})),
             Money::parse("12.5"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT OpeningBal FROM SessionBalancesPaid WHERE AccountNo = ?", {accountOf(b)})),
             Money::parse("-40"));
    QCOMPARE(w->Grid->item(1, 4)->text(), QString("-40"));

    // Esc drops what was typed; Cancel brings back what is stored.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    w->Grid->setCurrentCell(0, 4);
    QTest::keyClick(w->Grid, Qt::Key_Return);
    QTRY_VERIFY(w->txt_Grid->hasFocus());
    // The 99 is only in the editor. Esc closes it without touching the cell, so the grid still
    // shows the 12.5 saved before.
    QTest::keyClicks(w->txt_Grid, "99");
    QTest::keyClick(w->txt_Grid, Qt::Key_Escape);
    QCOMPARE(w->Grid->item(0, 4)->text(), QString("12.5"));
    // This time the 77 is taken into the cell with Enter, so Esc can no longer undo it and only
    // cancelling the whole edit does.
    QTest::keyClick(w->Grid, Qt::Key_Return);
    QTest::keyClicks(w->txt_Grid, "77");
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    messages.answer(QMessageBox::Yes);
    // During an edit the Close button cancels it instead of closing the window. After the Yes the
    // rows show the stored 12.5 again, and the unlocked sector box tells that the edit is over.
    QTest::keyClick(w->cmd_Close, Qt::Key_Space);
    QCOMPARE(messages.lastText(), QString("Cancel the Current Voucher???"));
    QCOMPARE(w->Grid->item(0, 4)->text(), QString("12.5"));
    QVERIFY(w->dbc_Sector->isEnabled());
}

void tst_PartyWindows::contactsAreCorrectedInTheGrid()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 a = addParty(1, north, "ANWAR TRADERS");
    addParty(2, north, "BASHIR & CO");
    ScriptedMessages messages;
    auto w = openWindow<frm_UpdatePartyInfo>();
    QTRY_COMPARE(w->dbc_Sector->currentText(), QString("GENERAL"));
    w->dbc_Sector->setEditText("MALL ROAD");
    QCOMPARE(w->statusBar()->currentMessage(), QString("Update Parties Information of Sector : MALL ROAD"));
    QCOMPARE(w->Grid->rowCount(), 2);

    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    w->Grid->setCurrentCell(0, 2);
    QTest::keyClick(w->Grid, Qt::Key_Return);
    QTRY_VERIFY(w->txt_Grid->hasFocus());
    // The blank at the end is typed on purpose: the title must be stored, and shown again in the
    // grid, without it.
    QTest::keyClicks(w->txt_Grid, "ANWAR & SONS ");
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    // On to the contact person of the same row; a negative number becomes 0.
    QCOMPARE(w->Grid->currentColumn(), 3);
    // The minus is kept while it stands alone; once the 5 follows, the text is a negative number
    // and turns into 0 in the editor itself, not only at the save.
    QTest::keyClicks(w->txt_Grid, "-5");
    QCOMPARE(w->txt_Grid->text(), QString("0"));
    screenshot(w.get(), "frm_UpdatePartyInfo-edit");
    QTest::keyClick(w->txt_Grid, Qt::Key_Escape);
    // From the e-mail of the last row the Update button is next.
    w->Grid->setCurrentCell(1, 6);
    QTest::keyClick(w->Grid, Qt::Key_Return);
    QTRY_VERIFY(w->txt_Grid->hasFocus());
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(w->cmd_New));
    QTest::keyClick(w->cmd_New, Qt::Key_Space);
    QCOMPARE(db().scalar("SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = ?", {a}).toString(), QString("ANWAR & SONS"));
    // The party's account is renamed with it.
    QCOMPARE(db().scalar("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?", {accountOf(a)}).toString(),
             QString("ANWAR & SONS"));
    // The grid shows the title as it was stored, without the typed blank, so it has taken on the
    // saved value.
    QCOMPARE(w->Grid->item(0, 2)->text(), QString("ANWAR & SONS"));

    // Another party's name is refused as the party editor refuses it, back at the cell, nothing written.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Edit, Qt::Key_Space);
    w->Grid->setCurrentCell(0, 2);
    QTest::keyClick(w->Grid, Qt::Key_Return);
    QTRY_VERIFY(w->txt_Grid->hasFocus());
    // Ctrl+A selects the old title so that the typed name replaces it. Only the letter case
    // differs from BASHIR & CO, which must not be enough to make it a new name.
    QTest::keyClick(w->txt_Grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txt_Grid, "bashir & co");
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    w->cmd_New->click();
    QCOMPARE(messages.shown().last().text, QString("Party Name Already Exists "));
    QCOMPARE(messages.shown().last().caption, QString("Repetation Discouraged"));
    // The refusal does not end the edit. Enter had moved on from the title, but the window goes
    // back to cell (0, 2) and keeps the typed name there, so it can be corrected without typing
    // the other rows again.
    QCOMPARE(w->mode(), SectorGridWindow::Mode::Edit);
    QCOMPARE(w->Grid->currentRow(), 0);
    QCOMPARE(w->Grid->currentColumn(), 2);
    QCOMPARE(w->Grid->item(0, 2)->text(), QString("bashir & co"));
    QCOMPARE(db().scalar("SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = ?", {a}).toString(), QString("ANWAR & SONS"));
    QVERIFY(!db().inTransaction());
}

// The report the last print put on screen, saved as a PDF for looking at.
ReportPtr lastPrinted(const QString &name)
{
    // The viewer is a window of its own, so it is looked for among the top-level widgets. If the
    // print ended in a message instead, there is none, and the null result fails the caller's
    // check.
    frm_ReportViewer *viewer = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(top)) viewer = v;
    if (!viewer) return nullptr;
    ReportPtr report = viewer->Temp;
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty() && report)
        ReportRun::exportPdf(report, dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    // The report was taken from the viewer before this point. deleteLater() removes the viewer
    // only when the event loop runs again, and closing it keeps it from staying on screen over the
    // next window.
    viewer->close();
    viewer->deleteLater();
    return report;
}

void tst_PartyWindows::theTwoGridsPrint()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 a = addParty(1, north, "ANWAR MEDICAL STORE");
    addParty(2, north, "BASHIR PHARMA DISTRIBUTORS");
    // PartyID > 1 leaves the cash party out. None of these fields is checked below; they fill the
    // lines of the list in the PDF that lastPrinted() can save.
    db().exec("UPDATE gen_PartiesInfo SET City = 'Lahore', MobilePhone = '0300-1234567', HomePhone = '042-35761234',"
              " NICNO = '35202-1234567-1', BusinessType = 'PHARMACY', Remarks = 'Cash on delivery',"
              " Address = 'انور میڈیکل' WHERE PartyID > 1");
    db().exec("UPDATE gen_PartyTypesInfo SET Remarks = 'Receivables' WHERE PartyTypeID = 1");
    ScriptedMessages messages;
    {
        auto w = openWindow<frm_PartyOpening>();
        QTRY_VERIFY(w->Grid->rowCount() > 0);
        w->dbc_Sector->setEditText("MALL ROAD");
        // Only non-zero openings are printed: none yet.
        QTest::keyClick(w->cmd_Print, Qt::Key_Space);
        QCOMPARE(messages.lastText(), QString("No Data Found To Preview Report...."));
        // The amount goes straight into the table while the grid keeps its old cells, so the print
        // can find it only by reading the database.
        db().exec("UPDATE SessionBalancesPaid SET OpeningBal = 125430.75 WHERE AccountNo = ?", {accountOf(a)});
        QTest::keyClick(w->cmd_Print, Qt::Key_Space);
        const ReportPtr printed = lastPrinted("frm_PartyOpening");
        QVERIFY(printed);
        // BASHIR's opening is still zero, so of the two parties in the sector only ANWAR is
        // printed.
        QCOMPARE(printed->rowCount(), 1);
        QCOMPARE(printed->title(), QString("Opening Balances Of MALL ROAD"));
        // Only the beginning is compared, because the date behind it depends on the working date
        // of the books.
        QVERIFY(printed->formula(2).toString().startsWith("As On Date : "));
    }
    auto w = openWindow<frm_UpdatePartyInfo>();
    QTRY_VERIFY(w->Grid->rowCount() > 0);
    w->dbc_Sector->setEditText("MALL ROAD");
    QTest::keyClick(w->cmd_Print, Qt::Key_Space);
    const ReportPtr printed = lastPrinted("frm_UpdatePartyInfo");
    QVERIFY(printed);
    // The types with parties in the sector, each party once.
    QCOMPARE(printed->rowCount(), 2);
    QCOMPARE(printed->title(), QString("Parties Information List Report"));
}

// Widgets need a QApplication, which this main sets up, unlike the one used for tests without
// windows.
QTEST_MAIN(tst_PartyWindows)
#include "tst_PartyWindows.moc"
