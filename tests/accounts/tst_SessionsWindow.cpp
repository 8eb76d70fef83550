// "Sessions Information" driven by keys on its real widgets: a new session
// closes the current one, an edit corrects a session's title and dates.

#include "TestBooks.h"
#include "accounts/SessionStart.h"
#include "accounts/windows/frm_SessionClosing.h"
#include "core/SystemDates.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Dereferences the current connection on each call, so the helpers follow whichever database
// init() made for the running test. They can be used only once that connection exists.
DbConnection &db() { return *DbConnection::current(); }

// The scalar becomes an int, so this serves both for COUNT(*) and for reading one number such as a
// CurrentSession flag. A null or non-numeric result reads as 0.
int count(const QString &sql, const QVariantList &params = {})
{
    return db().scalar(sql, params).toInt();
}

// The user of the tests (employee 0) gets these letters for the sessions command.
void grant(const QString &letter)
{
    const QString key = QStringLiteral("mnuUtil_Session");
    // Emptying the table first lets grant() be called twice in one test: init() grants Q, a test
    // may then grant N, and ObjectId 1 is free again for the insert below.
    db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                             " VALUES (1, ?, ?, ?, ?)"),
              {ScrambleText(key, 40), ScrambleText(QStringLiteral("Form"), 15), ScrambleText(key, 40),
               ScrambleText(QStringLiteral("NA"), 20)});
    RightsStore::setUserLetters(db(), 0, letter);
}

// The caller owns the window, which goes at the end of the test and so before cleanup() drops the
// scripted messages. A window that fails to load only gives a warning here, because QVERIFY can't
// be used in a function that returns a value; the test's own checks then fail.
std::unique_ptr<frm_SessionClosing> openWindow()
{
    auto w = std::make_unique<frm_SessionClosing>();
    w->show();
    w->activateWindow();
    // Key and focus checks need an active window, so that comes first; loading is waited for only
    // if activation succeeded.
    if (!Waits::active(w.get()) || !Waits::until([&w] { return w->isLoaded(); }, "the sessions window to load"))
        qWarning("the sessions window did not load");
    return w;
}

QLineEdit *titleBox(frm_SessionClosing *w)
{
    return w->box<QLineEdit>(QStringLiteral("txt_SessionTitle"));
}

QDate dateIn(frm_SessionClosing *w, const char *control)
{
    return w->box<DateBox>(QLatin1String(control))->value();
}

// Ctrl+A selects the old text so that the typing replaces it. Without it, "2027" typed after "
// 2026 " would be added to that title.
void typeTitle(frm_SessionClosing *w, const QString &title)
{
    titleBox(w)->setFocus();
    QTest::keyClick(titleBox(w), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(titleBox(w), title);
}

// Does nothing unless RB_SCREENSHOT_DIR is set. The result of save() is ignored, so a picture that
// can't be written doesn't fail a test.
void screenshot(QWidget *w, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Qt Test runs init() and cleanup() around each test slot, so every test starts from its own
// books, settings, rights and message list and may write freely.
class tst_SessionsWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // m_db is left in place here; the next init() replaces it.
    void cleanup() { m_messages.reset(); SystemDates::pinToday(QDate()); }

    void newSessionClosesTheCurrentOne();
    void editingKeepsTheFlagAndRefusesReversedDates();
    void withoutRightsNothingCanBeSaved();
    void heldBackSalesThatCannotBePostedKeepTheSessionOpen();

private:
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<ScriptedMessages> m_messages;
};

// The order matters: the books come before the session, the account before the settings row that
// names it, and that row before the settings are loaded. A failed check here keeps the test itself
// from running.
void tst_SessionsWindow::init()
{
    m_db = TestBooks::fresh();
    SystemDates::pinToday(QDate(2026, 12, 15));
    QVERIFY(SessionStart::startFirstSession({QStringLiteral("2026"), QDate(2026, 1, 1), QDate(2026, 12, 31),
                                             QDate(2026, 12, 15)}).ok());
    // The year's result goes to CAPITAL.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                             " AccountLevel) VALUES (300001, 'CAPITAL', 'EQUITY', 'Detail', 300000, 3)"));
    // No sales account is named in this row. heldBackSalesThatCannotBePostedKeepTheSessionOpen()
    // depends on that for its refusal.
    db().exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, EquityAccount, CashPartyID) VALUES (110001, 300001, 1)"));
    // The settings are shared by the whole process, so those loaded by the previous test are
    // dropped before this database's row is read.
    AppConfig::resetToUnloaded();
    AppConfig::LoadAppConfig();
    m_messages = std::make_unique<ScriptedMessages>();
    grant(QStringLiteral("Q"));
}

void tst_SessionsWindow::newSessionClosesTheCurrentOne()
{
    auto w = openWindow();
    QCOMPARE(w->statusText(), QStringLiteral("Record(s) : 1/1"));
    QCOMPARE(titleBox(w.get())->text(), QStringLiteral("2026"));
    QVERIFY(w->box<QCheckBox>(QStringLiteral("Chk_CurrentSession"))->isChecked());
    QCOMPARE(w->Grid->item(0, 2)->text(), QStringLiteral("01-Jan-2026"));
    // Delete has nothing to do here: sessions stay.
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    // An ignored key leaves no sign to wait for, so pending work gets its chance before the checks
    // that nothing was shown or deleted.
    Waits::settled();
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);

    QTRY_VERIFY(w->cmd_New->hasFocus());
    // cmd_New has two roles: in Browse it starts a new record, and in New or Edit the same button
    // saves what was typed.
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    // The unsaved record is already counted in the status text, while SessionInfo still holds one
    // row.
    QCOMPARE(w->statusText(), QStringLiteral("New Record:2/2"));
    QTRY_VERIFY(titleBox(w.get())->hasFocus());
    // From the day after the working date, for a year.
    const QDate working = AppConfig::values().WorkingDate;
    // With a working date of 15 December 2026 the proposed dates are 16 December 2026 and 15
    // December 2027, which is 365 days with both ends counted.
    QCOMPARE(dateIn(w.get(), "dtp_DateFrom"), working.addDays(1));
    QCOMPARE(dateIn(w.get(), "dtp_DateTo"), working.addDays(365));

    // A blank title and one in use (blanks around it) are refused.
    QTest::keyClick(titleBox(w.get()), Qt::Key_Return);
    QTRY_VERIFY(w->box<DateBox>(QStringLiteral("dtp_DateFrom"))->hasFocus());
    // The keys go to whichever widget has the focus, so the walk itself is tested: two more
    // Returns must lead from the start date to cmd_New.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->cmd_New));
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    // Comparing the whole list also proves that walking through the blank fields showed no
    // message; only the attempt to save did.
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral(" Please Enter The Session Title ")});
    typeTitle(w.get(), QStringLiteral(" 2026 "));
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(m_messages->lastText(), QStringLiteral("This Session Title Already Exists"));
    QCOMPARE(m_messages->shown().last().caption, QStringLiteral("Repetation Discouraged"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
    QCOMPARE(w->editorMode(), EditorMode::New);

    screenshot(w.get(), QStringLiteral("frm_SessionClosing-new"));
    QList<int> progress;
    // Connected just before the successful save. The bar signals only when its value changes, so
    // three entries mean that it moved at least three times.
    connect(w->prg_Closing, &QProgressBar::valueChanged, this, [&](int v) { progress << v; });
    m_messages->clear();
    typeTitle(w.get(), QStringLiteral("2027"));
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("Congratulations..., New Accounting Session Has Been Successfully Started...")});
    QVERIFY(progress.size() >= 3);
    QTRY_VERIFY(!w->isVisible());
    const int opened = db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE SessionTitle = '2027'")).toInt();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE CurrentSession = 1")), 1);
    // Here count() reads the flag itself: 1 means that the new session is current. Together with
    // the line above, this proves that the old session lost its flag.
    QCOMPARE(count(QStringLiteral("SELECT CurrentSession FROM SessionInfo WHERE SessionID = ?"), {opened}), 1);
    // Its first working day is its first date, and the settings name it, read after the commit.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1 AND SessionId = ? AND DailyDate = ?"),
                   {opened, working.addDays(1)}),
             1);
    QCOMPARE(AppConfig::values().CurrentSessionID, opened);

    // Opened again: the new session is shown and ticked, the old one not.
    auto again = openWindow();
    QCOMPARE(titleBox(again.get())->text(), QStringLiteral("2027"));
    QVERIFY(again->box<QCheckBox>(QStringLiteral("Chk_CurrentSession"))->isChecked());
    // Mouse events of an item view go to its viewport, so the cell's centre is taken in viewport
    // coordinates. Row 0 is still the 2026 session.
    QTest::mouseClick(again->Grid->viewport(), Qt::LeftButton, {},
                      again->Grid->visualItemRect(again->Grid->item(0, 1)).center());
    QCOMPARE(titleBox(again.get())->text(), QStringLiteral("2026"));
    QVERIFY(!again->box<QCheckBox>(QStringLiteral("Chk_CurrentSession"))->isChecked());
}

void tst_SessionsWindow::editingKeepsTheFlagAndRefusesReversedDates()
{
    auto w = openWindow();
    // The answer is scripted before Alt+E is pressed, so that it is ready when the window asks.
    m_messages->answer(QMessageBox::Yes);
    QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(titleBox(w.get())->hasFocus());
    QTest::keyClick(titleBox(w.get()), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(titleBox(w.get()), QStringLiteral("Year 2026"));
    // One day before the session's start of 1 January 2026, so the save must be refused and the
    // window must stay in Edit.
    w->box<DateBox>(QStringLiteral("dtp_DateTo"))->setValue(QDate(2025, 12, 31));
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Session End Date can not less then Session Start Date..."));
    QCOMPARE(w->editorMode(), EditorMode::Edit);
    // 30 December differs from the 31 December set in init(), so finding it in the row proves that
    // the edit was written.
    w->box<DateBox>(QStringLiteral("dtp_DateTo"))->setValue(QDate(2026, 12, 30));
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE SessionTitle = 'Year 2026' AND CurrentSession = 1"
                                  " AND SessionTo = ?"),
                   {QDate(2026, 12, 30)}),
             1);
    // Correcting a session must not open another working day.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 1);
}

void tst_SessionsWindow::withoutRightsNothingCanBeSaved()
{
    // Replaces the Q from init() before the window is built.
    grant(QStringLiteral("N"));
    auto w = openWindow();
    QVERIFY(!w->cmd_New->isEnabled());
    QVERIFY(!w->cmd_Edit->isEnabled());
}


// A counter sale still waiting for its day's closing is posted by the
// session's closing; refused (no sales account), the window says why in the
// posting's words, stays in New with what was typed, and nothing is written.
void tst_SessionsWindow::heldBackSalesThatCannotBePostedKeepTheSessionOpen()
{
    db().exec(QStringLiteral("UPDATE gen_AppConfig SET PostNetCashSaleVoucherOnDateClosing = 1"));
    // The settings were already read in init(), so the changed row has to be loaded again to take
    // effect.
    AppConfig::LoadAppConfig();
    db().exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, TotalAmount,"
                             " GrossAmount, CashReceived, ReadOnly) VALUES ('SALES', 1, ?, ?, 1, 1, 100, 100, 100, 0)"),
              {QDate(2026, 12, 15), AppConfig::values().CurrentSessionID});
    auto w = openWindow();
    QTRY_VERIFY(w->cmd_New->hasFocus());
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    typeTitle(w.get(), QStringLiteral("2027"));
    // Cleared so that the comparison below sees the messages of the refused save only.
    m_messages->clear();
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Sales Account is missing in Configuration...\n"
                                                             "Error Found Posting Daily Net Cash Sales Account Voucher Transaction....")});
    QCOMPARE(w->editorMode(), EditorMode::New);
    QCOMPARE(titleBox(w.get())->text(), QStringLiteral("2027"));
    screenshot(w.get(), QStringLiteral("frm_SessionClosing-refused"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
    // The refusal must undo the posting as well as the new session, so no voucher may remain.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(tst_SessionsWindow)
#include "tst_SessionsWindow.moc"
