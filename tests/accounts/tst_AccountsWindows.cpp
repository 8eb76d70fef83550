// The windows of the chart of accounts, the sessions and the working days,
// driven by keys and clicks on the real widgets.

#include "tests/reportlib/ReportFixtures.h"
#include "TestBooks.h"
#include "accounts/windows/FrmDailyClosing.h"
#include "accounts/windows/FrmDailyClosingRevert.h"
#include "accounts/windows/FrmSessionClosing.h"
#include "accounts/SessionStart.h"
#include "accounts/windows/frmDateClosingMulti.h"
#include "accounts/windows/frm_AccountsOpening.h"
#include "accounts/windows/frm_HirearichalChartofAccounts.h"
#include "app/AppWindows.h"
#include "core/SystemDates.h"
#include "ledger/VoucherLines.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/frm_Main.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Dereferences the current connection, so it may be used only after init has opened the books.
DbConnection &db() { return *DbConnection::current(); }

// Reads any single number, not just counts: the working-day test uses it to fetch the CurrentDate
// flag of one day.
int count(const QString &sql, const QVariantList &params = {})
{
    return db().scalar(sql, params).toInt();
}

// The rights objects of the commands these windows answer to, and the
// letters of the user of the tests (employee 0) for them, in that order.
void grant(const QString &letters)
{
    // The position decides which letter goes with which object: the first letter is for the chart,
    // the second for the openings, the third for the daily utilities. "CAA" thus limits the chart
    // with C and gives A to the other two. New keys belong at the end, with a letter added in the
    // calls.
    const QStringList keys{QStringLiteral("mnuAccCOA"), QStringLiteral("mnuAccOpening"), QStringLiteral("mnuUtil_Daily")};
    // init has already granted "QQQ" when a test calls this again, so the old objects are removed
    // first; otherwise IDs 1 to 3 would be inserted a second time.
    db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    for (int i = 0; i < keys.size(); ++i)
        db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {i + 1, ScrambleText(keys.at(i), 40), ScrambleText(QStringLiteral("Form"), 15), ScrambleText(keys.at(i), 40),
                   ScrambleText(QStringLiteral("NA"), 20)});
    RightsStore::setUserLetters(db(), 0, letters);
}

// Does nothing unless RB_SCREENSHOT_DIR is set. The result of the save is not checked, so a
// picture that cannot be written does not fail a test.
void screenshot(QWidget *w, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Shows a window and waits until it is on screen and has settled, so that keys and clicks sent
// next arrive. Returns null if it is not exposed in time; callers check that before using it. The
// caller owns the window, which therefore outlives its own closing and can still be asked for its
// state.
template <typename W>
std::unique_ptr<W> open()
{
    auto w = std::make_unique<W>();
    w->show();
    w->activateWindow();
    if (!Waits::exposed(w.get())) return {};
    Waits::settled();
    return w;
}

// Goes to whichever widget has the focus, as a real key would, so the tests also prove where the
// focus is. The window has to be active, since focusWidget() is null otherwise.
void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test. startSession is not a
// slot and is called by the tests that need an open session.
class tst_AccountsWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartOpensTheFirstSessionWindow();
    void closingASessionShowsItsProgress();
    void sessionClosingShowsWhyThePostingFailed();
    void chartAddsEditsAndDeletesAccounts();
    void chartButtonsFollowTheRights();
    void chartPrintsEveryAccount();
    void openingBalancesAreTypedIntoTheGrid();
    void openingRefusalReadsAsTheGrid();
    void workingDaysFromTheRangeWindow();
    void dayClosingShowsWhyThePostingFailed();
    void escClosesTheWindowAndItsFrame();

private:
    void startSession();
    std::unique_ptr<DbConnection> m_db;
    // Stands in for the user at message boxes: tests queue answers before the action that asks,
    // and read back the texts shown. It exists from init to cleanup.
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_AccountsWindows::initTestCase()
{
    // Needed once per run: the main window opens its windows by name, as the first-start test does
    // with "FrmSessionClosing".
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
}

void tst_AccountsWindows::init()
{
    m_db = TestBooks::fresh();
    // The date is fixed before the configuration is loaded and any window opens, because the
    // windows propose dates from it. The expected dates in the tests are all counted from 15
    // December 2026.
    SystemDates::pinToday(QDate(2026, 12, 15));
    AppConfig::resetToUnloaded();
    AppConfig::LoadAppConfig();
    m_messages = std::make_unique<ScriptedMessages>();
    // Comes last because it writes to the new books. Tests that need narrower rights call grant
    // again before they open their window.
    grant(QStringLiteral("QQQ"));
}

void tst_AccountsWindows::cleanup()
{
    m_messages.reset();
    // The pinned date outlives the test object's members, so it is given back here with an empty
    // date.
    SystemDates::pinToday(QDate());
}

void tst_AccountsWindows::startSession()
{
    // A session for the whole of 2026 whose working date is the pinned day. Later dates follow
    // from it: the next working day is 16 December, and the next session starts on 1 January 2027.
    QVERIFY(SessionStart::startFirstSession({QStringLiteral("2026"), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 15)}).ok());
}

void tst_AccountsWindows::firstStartOpensTheFirstSessionWindow()
{
    // No session is started beforehand, since this test is about books that have none yet.
    frm_Main main;
    QSignalSpy ends(&main, &frm_Main::programEnds);
    main.show();
    main.runFirstActivation();
    auto *w = qobject_cast<FrmSessionClosing *>(main.openedWindow(QStringLiteral("FrmSessionClosing")));
    QVERIFY(w);
    QVERIFY(w->firstSessionMode());
    // The main window stays locked while the first session is undecided, so nothing can be entered
    // without one. It must be enabled again once the session has started, which is checked near
    // the end.
    QVERIFY(!main.isEnabled());
    // The question is not there at once when the window opens, so it is waited for.
    QVERIFY(Waits::until([&] { return m_messages->texts().contains(
        QStringLiteral("Please Verfiry the First Session Title + Date for Normal Accounts Transactions...")); }, "the first session's question"));
    w->activateWindow();
    QVERIFY(Waits::active(w));
    // The first session and its first day are proposed on the working date.
    const QDate working = AppConfig::values().WorkingDate;
    QCOMPARE(w->dtp_DateFrom->date(), working);
    QCOMPARE(w->dtp_StartDate->date(), working);
    // The proposed end lies 365 days after the start: from 15 December 2026 that is 15 December
    // 2027.
    QCOMPARE(w->dtp_DateTo->date(), working.addDays(365));

    // A title of blanks is refused; the window stays and nothing is written.
    w->dbc_Session->setFocus();
    // Three blanks are a text that is not empty, so this passes only if the title is trimmed
    // before it is tested.
    QTest::keyClicks(w->dbc_Session, QStringLiteral("   "));
    QTest::mouseClick(w->CmdOk, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Please Enter a Valid Session Title....."));
    // The session ending before it starts is refused as well.
    w->dbc_Session->setEditText(QStringLiteral("2026 - 2027"));
    // The title is valid by now, so the date order is the only thing left to refuse. One day
    // before the start is the closest wrong value.
    w->dtp_DateTo->setDate(w->dtp_DateFrom->date().addDays(-1));
    QTest::mouseClick(w->CmdOk, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Session End Date can not less then Session Start Date..."));
    // Checked after both refusals, so it covers the blank title and the reversed dates together.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 0);

    // Answering No asks again next time; Yes starts the session.
    w->dtp_DateTo->setDate(w->dtp_DateFrom->date().addDays(364));
    // The answer is queued before the key is sent, because the question is asked and answered
    // while that key is still being handled.
    m_messages->answer(QMessageBox::No);
    w->CmdOk->setFocus();
    pressEnter();
    QCOMPARE(m_messages->lastText(), QStringLiteral("Are You Sure to Start First Working Session"));
    m_messages->answer(QMessageBox::Yes);
    // No second setFocus: after No, the window is still open with the focus on the button, so
    // Enter alone must ask again.
    pressEnter();
    QCOMPARE(m_messages->lastText(), QStringLiteral("Congratulations... Current Session has been successfully Starting"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE CurrentSession = 1 AND SessionTitle = '2026 - 2027'")), 1);
    // With the proposed dates kept, the first day entries accept is today.
    QCOMPARE(AppConfig::values().FirstDailyDate, working);
    QCOMPARE(AppConfig::values().WorkingDate, working);
    QVERIFY(main.isEnabled());
    // The window does not have to be gone when the key returns, so its disappearance is waited
    // for.
    QVERIFY(Waits::until([&] { return !main.openedWindow(QStringLiteral("FrmSessionClosing")); }, "the session closing window to close"));
    // Leaving the first session window could also mean giving up and ending the program. After a
    // successful start that signal must not have been sent.
    QCOMPARE(ends.count(), 0);
}

void tst_AccountsWindows::closingASessionShowsItsProgress()
{
    startSession();
    // The closing is given an equity account, so one is created and then named in the settings
    // together with the cash account and the cash customer.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (300001, 'CAPITAL', 'EQUITY', 'Detail', 300000, 3)"));
    db().exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, EquityAccount, CashPartyID) VALUES (110001, 300001, 1)"));
    // The settings row was written behind the loaded configuration, so it has to be read again
    // before the window opens.
    AppConfig::LoadAppConfig();
    auto w = open<FrmSessionClosing>();
    QVERIFY(w);
    QVERIFY(!w->firstSessionMode());
    QList<int> shown;
    // Connected before the click, because the whole closing runs inside it and the steps would
    // otherwise be missed.
    connect(w->prg_Closing, &QProgressBar::valueChanged, this, [&](int v) { shown << v; });
    w->dbc_Session->setEditText(QStringLiteral("2027"));
    w->dtp_DateFrom->setDate(QDate(2027, 1, 1));
    w->dtp_DateTo->setDate(QDate(2027, 12, 31));
    w->dtp_StartDate->setDate(QDate(2027, 1, 1));
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->CmdOk, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Congratulations, you have successfully close the Current Session"));
    // The bar has to end full, and the next check wants at least four changes on the way.
    // valueChanged is sent just when the value differs, so repeated values do not count as
    // progress.
    QCOMPARE(shown.last(), w->prg_Closing->maximum());
    QVERIFY(shown.size() >= 4);
    // The old session is kept and the new one added, and the loaded configuration must already
    // name the new one without a restart.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 2);
    QCOMPARE(AppConfig::values().CurrentSessionTitle, QStringLiteral("2027"));
}

void tst_AccountsWindows::chartAddsEditsAndDeletesAccounts()
{
    startSession();
    auto w = open<frm_HirearichalChartofAccounts>();
    QVERIFY(w);
    // The tree is filled after the window is shown, so nodeOf() is of use only once loading has
    // finished.
    QVERIFY(Waits::until([&] { return w->isLoaded(); }, "the chart to load"));
    // The five first-level accounts are the roots; the others hang below their parent account, as
    // the check of 110001 under 110000 shows.
    QCOMPARE(w->TV->topLevelItemCount(), 5);
    QCOMPARE(w->nodeOf(110001)->text(0), QStringLiteral("110001 - CASH IN HAND"));
    QCOMPARE(w->nodeOf(110001)->parent(), w->nodeOf(110000));
    // The account shown is the tree's current node, so the keys walk from
    // it and New goes under the node reached, with no click.
    QCOMPARE(w->TV->currentItem(), w->nodeOf(w->shownAccount()));
    // The focus may arrive a little later, so this retries instead of looking once. Home in the
    // next line depends on it.
    QTRY_COMPARE(QApplication::focusWidget(), w->TV);
    QTest::keyClick(w->TV, Qt::Key_Home);
    QCOMPARE(w->shownAccount(), qint64(100000));
    // click() triggers the button without moving the focus as a mouse press could, so the node
    // reached by the keyboard stays the one New refers to.
    w->cmd_New->click();
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(w->editorMode(), EditorMode::New);
    // 100000 has children up to 120000, so the next General number is 130000. This is the proposal
    // tst_Accounts checks without a window.
    QCOMPARE(w->txt_AccountNo->text(), QStringLiteral("130000"));
    m_messages->answer(QMessageBox::Yes);
    // Esc during an entry asks whether to cancel, which is why a Yes is queued first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(w->editorMode(), EditorMode::Browse);

    // A Detail account chosen: no account goes under it.
    w->TV->setCurrentItem(w->nodeOf(110001));
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(),
             QStringLiteral("Please Select On A Valid General Account No From Given Account Tree View on Left Side..."));
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    // The refusal leaves the keyboard in the tree, where the arrows go on.
    QCOMPARE(QApplication::focusWidget(), w->TV);

    // Under CASH AND BANK: a Detail account, the next number proposed.
    w->TV->setCurrentItem(w->nodeOf(110000));
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    QCOMPARE(w->editorMode(), EditorMode::New);
    QCOMPARE(w->txt_AccountNo->text(), QStringLiteral("110002"));
    QCOMPARE(w->Cbo_Nature->currentText(), QStringLiteral("Detail"));
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Save"));
    QCOMPARE(QApplication::focusWidget(), w->txt_Title);
    // Differs from the existing CASH IN HAND in letter case alone and must still be refused. The
    // entry stays open afterwards, so the title can be corrected and saved.
    QTest::keyClicks(w->txt_Title, QStringLiteral("cash in hand"));
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Account Name or Title Already Exists"));
    w->txt_Title->clear();
    QTest::keyClicks(w->txt_Title, QStringLiteral("PETTY CASH"));
    pressEnter();   // Enter moves on and types no line break
    QCOMPARE(QApplication::focusWidget(), w->txt_Remarks);
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 110002 AND AccountTitle = 'PETTY CASH'"
                                  " AND AccountLevel = 3 AND ReadOnly = 0")), 1);
    // Saving through the window also creates the account's balance row for the current session.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110002")), 1);
    QVERIFY(w->nodeOf(110002));
    // The account saved stays shown and chosen in the tree, which has the keyboard.
    QCOMPARE(w->shownAccount(), qint64(110002));
    QCOMPARE(w->TV->currentItem(), w->nodeOf(110002));
    QCOMPARE(QApplication::focusWidget(), w->TV);

    // A first-level account asks, then refuses; a General one under it keeps its number.
    w->TV->setCurrentItem(w->nodeOf(100000));
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmd_Edit, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("This Account is Read Only. You Can't Edit this Record..."));
    QCOMPARE(w->editorMode(), EditorMode::Browse);

    // A new number takes the account's voucher lines with it.
    const qint64 v = db().insertReturning(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, ReadOnly)"
                                                         " VALUES (?, 'JV-1', 1, 1, 0)"),
                                          {QDate(2026, 12, 15)}, QStringLiteral("VoucherID"));
    AddVoucherDetail(v, 110002, Money::parse("-25"), QStringLiteral("float"));
    w->TV->setCurrentItem(w->nodeOf(110002));
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmd_Edit, Qt::LeftButton);
    // The number itself may be changed while editing, even though a voucher line already refers to
    // it.
    QVERIFY(w->txt_AccountNo->isEnabled());
    w->txt_AccountNo->selectAll();
    QTest::keyClicks(w->txt_AccountNo, QStringLiteral("11x0009"));   // the letter is refused
    QCOMPARE(w->txt_AccountNo->text(), QStringLiteral("110009"));
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Update"));
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    // The line follows the account to 110009. If it kept 110002, it would point to a number that
    // is no longer in the chart.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 110009")), 1);
    QCOMPARE(w->shownAccount(), qint64(110009));

    // In use, it stays; without its line, it goes.
    w->TV->setCurrentItem(w->nodeOf(110009));
    QTest::mouseClick(w->cmd_Delete, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("This Account No is Used in Accounts Vouchers..."));
    // Removes the one thing that held the account, so the same click on Delete now gets as far as
    // the question answered with Yes.
    DeleteVoucher(v, true);
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmd_Delete, Qt::LeftButton);
    // Adds the counts of both tables in one statement: zero means that neither the account nor its
    // balance row is left.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 110009")
                   + QStringLiteral(" + (SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110009)")), 0);
    QVERIFY(!w->nodeOf(110009));

    // The system account of the walk-in customer can be neither edited nor deleted.
    w->TV->setCurrentItem(w->nodeOf(120001));
    QVERIFY(!w->cmd_Edit->isEnabled());
    QVERIFY(!w->cmd_Delete->isEnabled());
}

void tst_AccountsWindows::chartButtonsFollowTheRights()
{
    startSession();
    // Replaces the full rights from init and comes before the window is opened, so the window
    // meets the reduced letters from the start.
    grant(QStringLiteral("CAA"));   // "ALLOWED, EDIT" for the chart
    auto w = open<frm_HirearichalChartofAccounts>();
    QVERIFY(w && Waits::until([&] { return w->isLoaded(); }, "the chart to load"));
    // An ordinary Detail account that could be edited and deleted with full rights. The disabled
    // buttons are therefore due to the rights and not to the account.
    w->TV->setCurrentItem(w->nodeOf(110001));
    QVERIFY(!w->cmd_New->isEnabled());
    QVERIFY(!w->cmd_Delete->isEnabled());
    QVERIFY(!w->Cmd_Print->isEnabled());
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmd_Edit, Qt::LeftButton);
    QCOMPARE(w->editorMode(), EditorMode::Edit);
    // Without ADD NEW the Update button stays off; Cancel leaves the edit.
    QVERIFY(!w->cmd_New->isEnabled());
    m_messages->answer(QMessageBox::Yes);
    // Esc is sent to the window itself here, not to a field, and must still cancel the edit.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QTest::mouseClick(w->cmd_Close, Qt::LeftButton);
    // Can still be read after Close because the unique_ptr owns the window; closing hides it
    // without deleting it.
    QCOMPARE(w->editorMode(), EditorMode::Browse);
}

void tst_AccountsWindows::chartPrintsEveryAccount()
{
    // A discontinued account must still be printed. Marking one makes the row count below fail if
    // the listing filters such accounts out.
    db().exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 110001"));
    auto w = open<frm_HirearichalChartofAccounts>();
    QVERIFY(w && Waits::until([&] { return w->isLoaded(); }, "the chart to load"));
    QMdiArea area;
    area.show();
    QSignalSpy dummy(w.get(), &QObject::destroyed);
    w->PrintVoucherCOA();
    frm_ReportViewer *viewer = nullptr;
    // The chart was opened as a window of its own, outside any MDI area, so the viewer is looked
    // for among the top-level windows.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(top)) viewer = v;
    QVERIFY(viewer);
    QVERIFY(viewer->Temp);
    QCOMPARE(viewer->Temp->rowCount(), count(QStringLiteral("SELECT COUNT(*) FROM Accounts")));
    QCOMPARE(viewer->Temp->title(), QStringLiteral("Chart Of Accounts"));
    QCOMPARE(viewer->Temp->formula(1).toString(), AppConfig::values().CompanyName);
    // Every account's type prints in whole ("LIABILITIES", never cut short).
    ReportLayout layout(viewer->Temp);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QStringList types;
    // The number of pages is not known beforehand, so pages are asked for one after the other
    // until there are no more.
    for (int p = 0; layout.hasPage(p); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            if (i.column == u"AccountType" && i.row >= 0) {
                QVERIFY2(!i.cut, qPrintable(i.text + QStringLiteral(" cut short")));
                types << i.text;
            }
    types.removeDuplicates();
    // Guards the loop above: if no account type had been found at all, the loop would pass without
    // checking anything. More than one distinct type shows that real cells were read.
    QVERIFY2(types.size() > 1, qPrintable(types.join(u'|')));
    viewer->close();
}

// A counter sale still waiting for its day's closing is posted by the
// session's closing; without a sales account the closing is refused in the
// posting's words, and the session stays open.
void tst_AccountsWindows::sessionClosingShowsWhyThePostingFailed()
{
    // Everything the closing needs is set up below except a sales account, so the posting is the
    // step that must fail.
    startSession();
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (300001, 'CAPITAL', 'EQUITY', 'Detail', 300000, 3)"));
    db().exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, EquityAccount, CashPartyID, PostNetCashSaleVoucherOnDateClosing)"
                             " VALUES (110001, 300001, 1, 1)"));
    AppConfig::LoadAppConfig();
    // A sale of 100 paid in full in cash by the customer named as CashPartyID, on the working date
    // and still open. This is what the net cash sale posting picks up.
    db().exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, TotalAmount,"
                             " GrossAmount, CashReceived, ReadOnly) VALUES ('SALES', 1, ?, ?, 1, 1, 100, 100, 100, 0)"),
              {QDate(2026, 12, 15), AppConfig::values().CurrentSessionID});
    auto w = open<FrmSessionClosing>();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(Waits::active(w.get()));
    QTest::keyClicks(w->dbc_Session, QStringLiteral("2027"));
    w->dtp_DateFrom->setDate(QDate(2027, 1, 1));
    w->dtp_DateTo->setDate(QDate(2027, 12, 31));
    w->dtp_StartDate->setDate(QDate(2027, 1, 1));
    // Clears earlier messages, because the complete list is compared below and not just the last
    // text.
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    w->CmdOk->setFocus();
    pressEnter();
    // The order matters to the user: first the question, then the cause given by the posting, then
    // the window's own message that the closing failed.
    QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("Are You Sure to close the Current Session."),
                                               QStringLiteral("Sales Account is missing in Configuration..."),
                                               QStringLiteral("Error Found Posting Daily Net Cash Sales Account Voucher Transaction....")}));
    QVERIFY(w->isVisible());
    screenshot(w.get(), QStringLiteral("FrmSessionClosing-refused"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
    // No half-done work may remain: there is no second session, no voucher, and the loaded
    // configuration still names 2026.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
    QCOMPARE(AppConfig::values().CurrentSessionTitle, QStringLiteral("2026"));
}

void tst_AccountsWindows::openingBalancesAreTypedIntoTheGrid()
{
    startSession();
    auto w = open<frm_AccountsOpening>();
    QVERIFY(w);
    // Two rows for the two Detail accounts of the new books, 110001 and 120001; General accounts
    // are not listed.
    QVERIFY(Waits::until([&] { return w->Grid->rowCount() == 2; }, "the opening balances to list both accounts"));
    // Puts the rows in account number order, so that row 0 is cash and row 1 the walk-in customer.
    // The cell positions used below rely on it.
    w->Chk_OrderBy->setChecked(true);
    QCOMPARE(w->Grid->item(0, 1)->text(), QStringLiteral("110001"));
    QVERIFY(w->cmd_Edit->isEnabled());
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmd_Edit, Qt::LeftButton);
    QCOMPARE(w->mode(), frm_AccountsOpening::Mode::Edit);
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Update"));

    // Cash 500 on the debit; the walk-in customer 400 on the credit: they do not balance.
    w->Grid->setCurrentCell(0, 3);
    // The first key goes to the grid, which opens the editor and passes the digit on. The keys
    // after it have to be sent to the editor.
    QTest::keyClicks(w->Grid, QStringLiteral("5"));
    QVERIFY(w->txt_Grid->isVisible());
    QTest::keyClicks(w->txt_Grid, QStringLiteral("00-.5.x"));   // the sign, a second point and the letter are refused
    // The "5" from the grid followed by the accepted characters 0, 0, point and 5. The two
    // backspaces then take ".5" away and leave 500.
    QCOMPARE(w->txt_Grid->text(), QStringLiteral("500.5"));
    QTest::keyClick(w->txt_Grid, Qt::Key_Backspace);
    QTest::keyClick(w->txt_Grid, Qt::Key_Backspace);
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);              // to the credit of the same row
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);              // to the debit of the next row
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    QTest::keyClicks(w->txt_Grid, QStringLiteral("400"));
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);              // past the last cell: to Update
    QCOMPARE(QApplication::focusWidget(), w->cmd_New);
    // The totals are already up to date before anything is saved, so the user can see the
    // difference of 100 that the next click is refused for.
    QCOMPARE(w->txt_NetDebit->text(), QStringLiteral("500.00"));
    QCOMPARE(w->txt_NetCredit->text(), QStringLiteral("400.00"));
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    QVERIFY(m_messages->lastText().contains(QStringLiteral("differ by 100.00")));
    QCOMPARE(w->mode(), frm_AccountsOpening::Mode::Edit);
    // The refusal covers the grid as a whole: the valid 500 on cash is not written either.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE OpeningBal <> 0")), 0);

    w->Grid->setCurrentCell(1, 4);
    // Typing into the filled cell replaces its 400 instead of adding to it, so the credit becomes
    // 500 and both sides agree.
    QTest::keyClicks(w->Grid, QStringLiteral("5"));   // the first key opens the editor
    QTest::keyClicks(w->txt_Grid, QStringLiteral("00"));
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    QCOMPARE(w->mode(), frm_AccountsOpening::Mode::Browse);
    // One signed column holds both sides: a debit is stored as 500 and a credit as -500.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110001 AND OpeningBal = 500")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120001 AND OpeningBal = -500")), 1);
}

// The refusal of openings that do not balance names the totals as the grid
// and the total boxes show them, to the third decimal.
void tst_AccountsWindows::openingRefusalReadsAsTheGrid()
{
    startSession();
    auto w = open<frm_AccountsOpening>();
    QVERIFY(w);
    QVERIFY(Waits::until([&] { return w->Grid->rowCount() == 2; }, "the opening balances to list both accounts"));
    w->Chk_OrderBy->setChecked(true);
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmd_Edit, Qt::LeftButton);
    // Same path through the grid as in the test before: debit, credit, next row's debit, next
    // row's credit, then Update.
    w->Grid->setCurrentCell(0, 3);
    QTest::keyClicks(w->Grid, QStringLiteral("1"));
    // Together with the first digit this makes 12.346. The third decimal is the point of the test,
    // since rounding to 12.35 would make the message disagree with the grid.
    QTest::keyClicks(w->txt_Grid, QStringLiteral("2.346"));
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);   // to the credit of the same row
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);   // to the debit of the next row
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);
    QTest::keyClicks(w->txt_Grid, QStringLiteral("12"));
    QTest::keyClick(w->txt_Grid, Qt::Key_Return);   // to Update
    QCOMPARE(w->txt_NetDebit->text(), QStringLiteral("12.346"));
    QCOMPARE(w->txt_NetCredit->text(), QStringLiteral("12.00"));
    QCOMPARE(QApplication::focusWidget(), w->cmd_New);
    // Space presses the button that has the focus, so the refusal is reached without the mouse.
    QTest::keyClick(w->cmd_New, Qt::Key_Space);
    // 12.346 - 12 = 0.346. Amounts show at least two decimals and a third only where there is one,
    // hence 12.00 beside 12.346. Only the beginning is compared, as the message may go on.
    QVERIFY2(m_messages->lastText().startsWith(QStringLiteral("Total Debit 12.346 and Total Credit 12.00 differ by 0.346.")),
             qPrintable(m_messages->lastText()));
    QCOMPARE(w->mode(), frm_AccountsOpening::Mode::Edit);
    screenshot(w.get(), QStringLiteral("frm_AccountsOpening-refused"));
}

void tst_AccountsWindows::workingDaysFromTheRangeWindow()
{
    startSession();
    auto range = open<frmDateClosingMulti>();
    QVERIFY(range);
    QVERIFY(Waits::until([&] { return range->dbc_Session->count() == 1; }, "the session list to fill"));
    // The range starts the day after the working date and covers 30 days: 16 in December and 14 in
    // January.
    QCOMPARE(range->dtp_From->date(), QDate(2026, 12, 16));
    QCOMPARE(range->dtp_To->date(), QDate(2027, 1, 14));
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(range->Cmd_Ok, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("All Dates in givent criteria has been closed successfully..."));
    // The 30 days of the range and the working date itself, which was registered when the session
    // started.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 31);

    // The working date itself: closed from the window the range window leads to.
    range = open<frmDateClosingMulti>();
    QVERIFY(range);
    QSignalSpy gone(range.get(), &QObject::destroyed);
    QTest::mouseClick(range->cmd_DailyClosing, Qt::LeftButton);
    // Found among the top-level windows because the range window creates it. The test does not own
    // it and therefore closes it by hand.
    FrmDailyClosing *day = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<FrmDailyClosing *>(top)) day = d;
    QVERIFY(day);
    QCOMPARE(day->DTPDateFrom->date(), QDate(2026, 12, 15));
    // The next working date is shown but cannot be changed; it follows from the day being closed.
    QVERIFY(!day->DTPDateTo->isEnabled());
    // 16-Dec is registered by the range already.
    QTest::mouseClick(day->CmdOk, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Sorry, Same Working Date already exist..."));
    day->close();

    // Takes the days registered by the range away again, so that 16 December is free and the
    // closing can register it.
    db().exec(QStringLiteral("DELETE FROM DailyBalances WHERE DailyDate > ?"), {QDate(2026, 12, 15)});
    auto closing = open<FrmDailyClosing>();
    QVERIFY(closing);
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(closing->CmdOk, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Congratulations... You have Successfully Close the Current Working Date."));
    // Reads the flag and not a count: 16 December has to be marked as the current day, not merely
    // exist.
    QCOMPARE(count(QStringLiteral("SELECT CurrentDate FROM DailyBalances WHERE DailyDate = ?"), {QDate(2026, 12, 16)}), 1);

    // The same evening the computer's date still names the day just closed:
    // the revert proposes the closing just made, not the one before it.
    {
        auto evening = open<FrmDailyClosingRevert>();
        QVERIFY(evening);
        // The pinned date is still the 15th, but the books are already on the 16th. The window
        // must go by the books and offer to return from the 16th to the 15th.
        QCOMPARE(evening->DTPDateFrom->date(), QDate(2026, 12, 16));
        QCOMPARE(evening->DTPDateTo->date(), QDate(2026, 12, 15));
        evening->close();
    }

    // The next day, the closing is undone.
    SystemDates::pinToday(QDate(2026, 12, 16));
    AppConfig::LoadAppConfig();
    auto revert = open<FrmDailyClosingRevert>();
    QVERIFY(revert);
    QCOMPARE(revert->DTPDateTo->date(), QDate(2026, 12, 15));
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(revert->CmdOk, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Congratulations... You have Successfully Revert the Current Working Date."));
    // The revert removes the day that the closing had registered, and the check after it wants the
    // 15th marked as current again.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {QDate(2026, 12, 16)}), 0);
    QCOMPARE(count(QStringLiteral("SELECT CurrentDate FROM DailyBalances WHERE DailyDate = ?"), {QDate(2026, 12, 15)}), 1);
}

// The day's cash sales cannot be posted without a sales account: the window
// says so in the posting's words before its own, and the day stays open.
void tst_AccountsWindows::dayClosingShowsWhyThePostingFailed()
{
    // The same missing sales account as in the session closing test, reached here by closing a
    // single day.
    startSession();
    // Turns on the posting at day closing and names the cash account and customer, but leaves the
    // sales account out.
    db().exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, CashPartyID, PostNetCashSaleVoucherOnDateClosing) VALUES (110001, 1, 1)"));
    AppConfig::LoadAppConfig();
    db().exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, TotalAmount,"
                             " GrossAmount, CashReceived, ReadOnly) VALUES ('SALES', 1, ?, ?, 1, 1, 100, 100, 100, 0)"),
              {QDate(2026, 12, 15), AppConfig::values().CurrentSessionID});
    auto closing = open<FrmDailyClosing>();
    QVERIFY(closing);
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(closing->CmdOk, Qt::LeftButton);
    QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("Are You Sure to close the Current Working Date."),
                                               QStringLiteral("Sales Account is missing in Configuration..."),
                                               QStringLiteral("Error Found Posting Daily Net Cash Sales Account Voucher Transaction....")}));
    QVERIFY(closing->isVisible());
    // The next day must not be registered, since the books would otherwise move on while the sale
    // of the 15th is still unposted.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {QDate(2026, 12, 16)}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
}

// Inside the main window's work area Esc leaves an entry, and Close closes
// the window together with its frame.
void tst_AccountsWindows::escClosesTheWindowAndItsFrame()
{
    startSession();
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // Created with new instead of open(), because here the frame takes the window over and both
    // delete themselves on closing. The pointer must not be used once the frame has closed.
    auto *w = new frm_HirearichalChartofAccounts;
    QMdiSubWindow *frame = area.addSubWindow(w);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    w->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    QVERIFY(Waits::until([&] { return w->isLoaded(); }, "the chart to load"));
    // Set up before anything is closed, so that the frame's destruction cannot be missed.
    QSignalSpy gone(frame, &QObject::destroyed);
    w->TV->setCurrentItem(w->nodeOf(110000));
    QTest::mouseClick(w->cmd_New, Qt::LeftButton);
    m_messages->answer(QMessageBox::Yes);
    QTest::keyClick(w->txt_Title, Qt::Key_Escape);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Do you want to Cancel Current Operation"));
    // The first Esc ends just the entry: the window is still there, back in browsing, and takes
    // the click on Close.
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QTest::mouseClick(w->cmd_Close, Qt::LeftButton);
    // The frame may be deleted at once or when the event loop next runs. The count is looked at
    // first, because waiting for a signal that has already come would run into the time limit.
    QVERIFY(gone.count() == 1 || gone.wait(Waits::ceilingMs));
    QVERIFY(area.subWindowList().isEmpty());
}

// Creates a full QApplication, which the widgets need, so unlike tst_Accounts this program
// requires a display platform.
QTEST_MAIN(tst_AccountsWindows)
#include "tst_AccountsWindows.moc"
