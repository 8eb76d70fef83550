// The report windows as the operator meets them: the criteria form's first
// opening, its date and session rules, the account boxes kept in step,
// Enter pressing Show, and Show building the report off the window's
// thread onto the viewer.

#include "CashBooks.h"
#include "ReportFixtures.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportView.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/CashReports.h"
#include "reports/windows/ReportsWindows.h"
#include "ReportWindowOpening.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <atomic>

using namespace CashBooks;

// Drives the report windows through their widgets and checks what reaches the boxes, the viewer,
// the status text and the message list. init gives every test its own books and scripted messages;
// tests then add vouchers or sessions, open a window from a ReportWindowDeclaration and set boxes,
// click or press keys. Show returns while the build is still running, so a test can check
// isBuilding at once, but must let the event loop run, through QTRY_VERIFY, before it reads the
// report. What a window takes up at opening, such as the style setting or an altered declaration,
// has to be in place before open is called.
class tst_ReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    // Qt Test calls this before every test function and again before every data row, so rows do
    // not share books or recorded messages.
    void init()
    {
        m_books = CashBooks::fresh();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    // Runs after each row, also when a check failed. Windows are locals of the tests, so they are
    // already destroyed when the books go.
    void cleanup()
    {
        m_messages.reset();
        m_books.reset();
    }

    void theFourWindowsAreRegistered();
    void firstOpening_data();
    void firstOpening();
    void fromKeepsToConsistent_data();
    void fromKeepsToConsistent();
    void choosingASessionMovesTheDates();
    void showBuildsTheReportOntoTheViewer();
    void aLongBooksFirstPageComesAheadOfTheRest();
    void cancelStopsAReadHeldBehindAnotherWorkstation_data();
    void cancelStopsAReadHeldBehindAnotherWorkstation();
    void enterPressesShowWhereShowIsTheDefault();
    void emptyTransactionsBookSaysSo();
    void accountBoxesKeepInStep();
    void declaredBoxesOpenAsDeclared();

private:
    // The caller owns the window and must let it go before cleanup drops the books, which a local
    // unique_ptr does by itself.
    std::unique_ptr<ReportCriteriaForm> open(const ReportWindowDeclaration &d) { return openReportWindow(d); }

    // Also the source of the settings with which a test opens a second connection to the same
    // books.
    std::unique_ptr<DbConnection> m_books;
    // Records the messages instead of stopping the run for an answer; an empty shown() proves that
    // the operator was told nothing.
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_ReportWindows::theFourWindowsAreRegistered()
{
    WindowRegistry registry;
    registerReportsWindows(registry);
    for (const QString &name : {QStringLiteral("frm_rpt_DayBookReport"), QStringLiteral("frm_rpt_AccountLedgerOverAllReport"),
                                QStringLiteral("frm_rpt_DailyVouchersReport"), QStringLiteral("frm_rpt_DailyTransactionsReport")}) {
        std::unique_ptr<QWidget> w(registry.create(name));
        // A failed check returns from the test, so the next line never reads a null window; the
        // name in the message tells which of the four was missing.
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->objectName(), name);
    }
}

void tst_ReportWindows::firstOpening_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("style");
    QTest::newRow("the setting's style") << "Style D" << "Style D";
    // Style Z is not among the window's four styles, so the list falls back to Style A instead of
    // opening without a choice.
    QTest::newRow("a style the window lacks") << "Style Z" << "Style A";
}

void tst_ReportWindows::firstOpening()
{
    QFETCH(QString, setting);
    // The session has to exist before the window opens; its key is kept to prove that the opening
    // picks this one.
    const int next = nextSession();
    AppConfig::mutableValues().DefaultCashBookReportStyle = setting;
    auto f = open(CashReports::dayBook());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Cash Book Report"));
    QCOMPARE(f->dtp_From->value(), workingDate);
    QCOMPARE(f->dtp_To->value(), workingDate);   // the chosen session moves no date
    QCOMPARE(f->dbc_Session->boundKey().toInt(), next);
    QVERIFY(!f->dbc_BusinessUnit->hasChoice());
    QCOMPARE(f->cbo_Decimal->currentText(), QStringLiteral("0"));
    QTEST(f->Cbo_Style->currentText(), "style");
    QCOMPARE(f->Cbo_Style->count(), 4);
    QVERIFY(!f->findChild<QCheckBox *>(QStringLiteral("ChK_AllVouchers"))->isChecked());
    // The windows without styles show no style list.
    auto ledger = open(CashReports::cashInHandLedger());
    // The pointer itself is null here, not a hidden list, so code handling any report window must
    // test Cbo_Style before using it.
    QVERIFY(!ledger->Cbo_Style);
    // With no name given, findChild matches a tick box of any name, so null means the window has
    // none at all.
    QVERIFY(!ledger->findChild<QCheckBox *>());
}

void tst_ReportWindows::fromKeepsToConsistent_data()
{
    QTest::addColumn<QDate>("newFrom");
    QTest::addColumn<QDate>("to");
    // From moves to 10 November while To stands at 30 November: the order is still valid, yet To
    // does not stay put but takes the working date.
    QTest::newRow("earlier than To: To goes to the working date") << QDate(2026, 11, 10) << workingDate;
    // 25 December lies past the 30 November in To, so To is pulled along to the same day and the
    // range never runs backwards.
    QTest::newRow("later than To: To follows") << QDate(2026, 12, 25) << QDate(2026, 12, 25);
    QTest::newRow("emptied: To is emptied") << QDate() << QDate();
}

void tst_ReportWindows::fromKeepsToConsistent()
{
    QFETCH(QDate, newFrom);
    auto f = open(CashReports::dayBook());
    // Both boxes get known dates first, 5 and 30 November, so that each row's outcome differs from
    // the start.
    f->dtp_From->setValue(QDate(2026, 11, 5));
    f->dtp_To->setValue(QDate(2026, 11, 30));
    f->dtp_From->setValue(newFrom);
    // The signal is sent by hand to play the operator's edit. The box already holds the new date,
    // so a handler finds the same value in the box and in the argument.
    emit f->dtp_From->valueEdited(newFrom);
    QTEST(f->dtp_To->value(), "to");
}

void tst_ReportWindows::choosingASessionMovesTheDates()
{
    nextSession();
    auto f = open(CashReports::dayBook());
    // choose takes a row position in the list, not a session key.
    f->dbc_Session->choose(1);   // the older session, 2026
    QCOMPARE(f->dtp_From->value(), QDate(2026, 1, 1));
    QCOMPARE(f->dtp_To->value(), QDate(2026, 12, 31));
    // Row -1 clears the choice. The dates then go to firstDay and the working date instead of
    // keeping the year 2026, and the criteria carry no session at all.
    f->dbc_Session->choose(-1);
    QCOMPARE(f->dtp_From->value(), firstDay);
    QCOMPARE(f->dtp_To->value(), workingDate);
    QVERIFY(!f->criteria().sessionID);
}

void tst_ReportWindows::showBuildsTheReportOntoTheViewer()
{
    // Each voucher balances, here 300 against 300, and both touch account 110001, the cash in
    // hand.
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    voucher(QStringLiteral("CR-1"), workingDate, {QStringLiteral("110001 Dr 700"), QStringLiteral("120002 Cr 700")});
    auto f = open(CashReports::dayBook());
    f->Cbo_Style->setCurrentText(QStringLiteral("Style B"));
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    // The click comes back before the report is ready. Show is disabled meanwhile, so a second
    // click cannot start another build.
    QVERIFY(f->isBuilding());
    QVERIFY(!f->cmd_Show->isEnabled());
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->cmd_Show->isEnabled());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_CashBookReport"));
    // Two vouchers with four detail lines between them give two rows.
    QCOMPARE(f->report()->rowCount(), 2);
    QCOMPARE(f->CRViewer->reportSource(), f->report());
    QCOMPARE(f->CRViewer->zoom(), 120);
    QVERIFY(m_messages->shown().isEmpty());
    // Resizing puts the viewer's own zoom back.
    f->CRViewer->setZoom(75);
    // The zoom was moved to 75 first, so a 120 afterwards can only come from the resize. The width
    // really changes, because resizing to the same size would send no event.
    f->resize(f->width() + 40, f->height());
    QCOMPARE(f->CRViewer->zoom(), 120);
}

void tst_ReportWindows::aLongBooksFirstPageComesAheadOfTheRest()
{
    {
        // One transaction takes all 800 vouchers and is closed with the block, before the window
        // opens, so the report's reader meets finished books.
        TransactionGuard guard(*m_books);
        // The number makes each voucher distinct: i = 1 posts 1.25 on both sides, i = 800 posts
        // 800.25.
        for (int i = 1; i <= 800; ++i)
            voucher(QStringLiteral("CP-%1").arg(i), workingDate,
                    {QStringLiteral("510001 Dr %1.25").arg(i), QStringLiteral("110001 Cr %1.25").arg(i)});
        guard.commit();
    }
    auto f = open(CashReports::dayBook());
    f->Cbo_Style->setCurrentText(QStringLiteral("Style A"));
    // What the clerk sees and can do when the first page comes.
    QStringList aheadTexts;
    // The findings are stored here and checked later, because a failed QVERIFY inside the lambda
    // would leave only the lambda. They start false, so a signal that never comes fails the test.
    bool ahead = false, toolsRest = false, staysOnFirst = false, stillBuilding = false;
    // This connection lasts for the whole test, so every later Show that sends the signal writes
    // these flags again.
    connect(f.get(), &ReportCriteriaForm::firstPageShown, this, [&] {
        ReportView *v = f->CRViewer;
        ahead = v->showsFirstPageAhead();
        stillBuilding = f->isBuilding();
        aheadTexts = v->reportLayout()->page(0).texts();
        toolsRest = !v->toolBar()->isEnabled();
        // Both calls must have no effect while only the first page is there; currentPage counts
        // from 0.
        v->nextPage();
        v->lastPage();
        staysOnFirst = v->currentPage() == 0;
    });
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(ahead);
    QVERIFY(stillBuilding);
    QVERIFY(toolsRest);
    QVERIFY(staysOnFirst);
    // The whole report replaces it, with the same first page.
    QCOMPARE(f->report()->rowCount(), 800);
    QCOMPARE(f->CRViewer->reportSource(), f->report());
    QVERIFY(!f->CRViewer->showsFirstPageAhead());
    QVERIFY(f->CRViewer->toolBar()->isEnabled());
    QCOMPARE(f->CRViewer->reportLayout()->page(0).texts(), aheadTexts);
    QVERIFY(aheadTexts.contains(QStringLiteral("CP-1")));
    // Its pages, counted as the rows came, are the whole report's laid out afresh.
    ReportLayout afresh(f->report());
    // Comparing the counts first keeps the loop in range: a mismatch ends the test before a page
    // that one layout lacks is asked for.
    QCOMPARE(f->CRViewer->reportLayout()->pageCount(), afresh.pageCount());
    for (int i = 0; i < afresh.pageCount(); ++i) QCOMPARE(f->CRViewer->reportLayout()->page(i).texts(), afresh.page(i).texts());
    f->CRViewer->lastPage();
    // Counting from 0, more than 1 means at least three pages. The viewer is left on the last
    // page, so the cancelled Show below has a position to return to.
    QVERIFY(f->CRViewer->currentPage() > 1);

    // Cancel, which stands beside the viewer's tools while the rows come,
    // stops the reading: the report shown before stays, whole, on the page
    // it stood at, its pages counted as they were (not "Page 1 of 2+").
    const ReportPtr shown = f->report();
    const QString pageLabel = f->CRViewer->findChild<QLabel *>(QStringLiteral("lbl_Page"))->text();
    // One arg call fills both places, since QString replaces every occurrence of the lowest
    // marker: 20 pages would give "Page 20 of 20".
    QCOMPARE(pageLabel, QStringLiteral("Page %1 of %1").arg(afresh.pageCount()));
    bool cancelledAhead = false;
    // Cancel is clicked from within the signal, while the new first page stands in the viewer, so
    // the old report must be brought back. The handle is kept because this connection would
    // otherwise cancel the later Shows too.
    const QMetaObject::Connection cancelAhead = connect(f.get(), &ReportCriteriaForm::firstPageShown, this, [&] {
        cancelledAhead = f->CRViewer->showsFirstPageAhead();
        f->cmd_Cancel->click();
    });
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(cancelledAhead);
    // Compares the pointers: the very same report object stays, not one built again.
    QCOMPARE(f->report(), shown);
    QCOMPARE(f->CRViewer->reportSource(), shown);
    QCOMPARE(f->CRViewer->findChild<QLabel *>(QStringLiteral("lbl_Page"))->text(), pageLabel);
    QCOMPARE(f->statusText(), QStringLiteral("Report Cancelled..."));
    disconnect(cancelAhead);

    // Here Cancel follows Show with no turn of the event loop in between, the early case beside
    // the one above.
    f->cmd_Show->click();
    QVERIFY(f->isBuilding());
    QVERIFY(f->cmd_Cancel->isVisible());
    f->cmd_Cancel->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(!f->cmd_Cancel->isVisible());
    QCOMPARE(f->report(), shown);
    QCOMPARE(f->CRViewer->reportSource(), shown);
    QVERIFY(!f->CRViewer->showsFirstPageAhead());
    QVERIFY(f->CRViewer->toolBar()->isEnabled());
    QVERIFY(f->cmd_Show->isEnabled());
    QVERIFY(m_messages->shown().isEmpty());

    // A book of a page or two is shown whole, never ahead.
    ahead = true;
    // The day after the working date has none of the 800 vouchers, which makes the report short.
    f->dtp_From->setValue(workingDate.addDays(1));
    f->dtp_To->setValue(workingDate.addDays(1));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    // The flag was set to true beforehand, so it turns false only if the signal came and the
    // viewer was then showing the whole report.
    QVERIFY(!ahead);
}

void tst_ReportWindows::cancelStopsAReadHeldBehindAnotherWorkstation_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel clicked") << QStringLiteral("click");
    QTest::newRow("Alt+N") << QStringLiteral("alt+n");
    QTest::newRow("Esc") << QStringLiteral("esc");
}

// Another workstation holds what the report must read (SQLite: its save
// holds the books, and a style that works in the books waits for them; the
// server: the vouchers' table locked): Cancel stops the statement waiting
// there, the window says so, and the next Show reads on the same reader.
void tst_ReportWindows::cancelStopsAReadHeldBehindAnotherWorkstation()
{
    QFETCH(QString, how);
    voucher(QStringLiteral("CP-1"), workingDate, {QStringLiteral("510001 Dr 300"), QStringLiteral("110001 Cr 300")});
    ReportWindowDeclaration d = CashReports::dayBook();
    // The declaration is a local copy, so the change stays in this test. The prepare step does
    // nothing itself; having one is what makes a style work in the books and wait for the other
    // writer.
    if (!TestDb::isPostgres())
        for (ReportStyle &style : d.styles) style.prepare = [](DbConnection &, const ReportCriteria &) {};
    // The reader waits as long as the books' own statements: here without
    // end, so that only Cancel can end its wait.
    m_books->setCommandTimeout(0);
    auto f = open(d);
    // Atomic because the wait notice may be called on the reader's thread while this thread polls
    // the flag.
    std::atomic<bool> sqliteWaits{false};
    DbConnection::setWaitNotice({[&sqliteWaits](qint64) { sqliteWaits = true; }, {}});
    // The notice is shared by all connections and refers to the local flag. Declared after the
    // flag, this guard is destroyed first and clears the notice, also when a failed check returns
    // early.
    const auto noNotice = qScopeGuard([] { DbConnection::setWaitNotice({}); });
    // A second connection to the same books plays the other workstation.
    DbConnection other;
    QVERIFY(other.open(m_books->settings()));
    {
        TransactionGuard held(other);
        // ACCESS EXCLUSIVE blocks even a plain SELECT on the server. The SQLite update sets
        // Remarks to itself, which takes the write lock without altering a value.
        if (TestDb::isPostgres()) other.exec(QStringLiteral("LOCK TABLE Voucher, VoucherDetails IN ACCESS EXCLUSIVE MODE"));
        else other.exec(QStringLiteral("UPDATE Voucher SET Remarks = Remarks"));
        f->cmd_Show->click();
        QVERIFY(f->isBuilding());
        // The reader waits on the other workstation: in SQLite's busy
        // handler, or on the server's lock.
        const auto readerWaits = [&] {
            if (!TestDb::isPostgres()) return sqliteWaits.load();
            // pg_locks covers the whole server, so the connection that holds the lock can see the
            // reader's ungranted request without waiting itself.
            return other.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toInt() > 0;
        };
        // Cancel has to come after the reader is truly stuck; sooner, it could end the build
        // without ever stopping a waiting statement.
        QTRY_VERIFY(readerWaits());
        QVERIFY(f->isBuilding());
        if (how == QLatin1String("click")) {
            f->cmd_Cancel->click();
        } else {
            // Keys go where the operator's would, to the focused widget, or to the window itself
            // when nothing has the focus.
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
            if (how == QLatin1String("alt+n")) QTest::keyClick(focus, Qt::Key_N, Qt::AltModifier);
            else QTest::keyClick(focus, Qt::Key_Escape);
        }
        // The lock is still held: only the stopped statement ends the build.
        QTRY_VERIFY(!f->isBuilding());
        QCOMPARE(f->statusText(), QStringLiteral("Report Cancelled..."));
        // Nothing was shown before this Show, so after the cancel there is no report to fall back
        // on.
        QVERIFY(!f->report());
        // Esc ends the build only; the window stays open.
        QVERIFY(f->isVisible());
        QVERIFY(m_messages->shown().isEmpty());
    }
    // The block has ended and released the lock, so the same window can now read the single
    // voucher.
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->rowCount(), 1);
    QCOMPARE(f->statusText(), QStringLiteral("Ready..."));
    QVERIFY(m_messages->shown().isEmpty());
}

void tst_ReportWindows::enterPressesShowWhereShowIsTheDefault()
{
    auto book = open(CashReports::dayBook());
    QTest::keyClick(book->cbo_Decimal, Qt::Key_Return);
    // Either state proves that Enter started Show, since the build may already have finished by
    // this line.
    QVERIFY(book->isBuilding() || book->report());
    QTRY_VERIFY(!book->isBuilding());
    auto ledger = open(CashReports::cashInHandLedger());
    QTest::keyClick(ledger->cbo_Decimal, Qt::Key_Return);
    // In this window Enter in the same box starts nothing: no build is running and no report has
    // come.
    QVERIFY(!ledger->isBuilding());
    QVERIFY(!ledger->report());
}

void tst_ReportWindows::emptyTransactionsBookSaysSo()
{
    auto f = open(CashReports::dailyTransactions());
    QVERIFY(!f->Cbo_Style);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(m_messages->lastText(), QStringLiteral("No Data Found To Preview Report...."));
    QCOMPARE(m_messages->shown().last().caption, QStringLiteral("Preview Report"));
    // An empty result ends in the message alone, with no report kept.
    QVERIFY(!f->report());
    // An empty cash book still shows its report.
    auto book = open(CashReports::dayBook());
    book->cmd_Show->click();
    QTRY_VERIFY(!book->isBuilding());
    QVERIFY(book->report());
    QCOMPARE(book->report()->rowCount(), 0);
}

void tst_ReportWindows::accountBoxesKeepInStep()
{
    auto f = open(CashReports::dailyVouchers());
    QCOMPARE(f->Cbo_Style->currentText(), QStringLiteral("Style C"));
    QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("Cbo_ReadOnly"))->currentText(), QStringLiteral("All"));
    QVERIFY(f->findChild<QComboBox *>(QStringLiteral("Cbo_Type"))->currentText().isEmpty());
    // The focus may be reported on the list or on the line edit inside it, so both are accepted.
    QVERIFY(f->focusWidget() == f->dbc_AccountTitle || f->focusWidget() == f->dbc_AccountTitle->lineEdit());

    f->txt_AccountNo->setFocus();
    // The digits arrive one by one, and the title is found from the typed number without leaving
    // the box.
    QTest::keyClicks(f->txt_AccountNo, QStringLiteral("110001"));
    QCOMPARE(f->dbc_AccountTitle->boundKey().toLongLong(), qint64(110001));
    QCOMPARE(f->dbc_AccountTitle->currentText(), QStringLiteral("CASH IN HAND"));
    // After a known number Enter goes straight to Show; after an unknown one, below, it goes to
    // the title box so that the account can be picked there.
    QTest::keyClick(f->txt_AccountNo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->cmd_Show);

    f->txt_AccountNo->setFocus();
    // Selecting the old text lets the new digits replace it; otherwise they would be added to
    // 110001.
    f->txt_AccountNo->selectAll();
    QTest::keyClicks(f->txt_AccountNo, QStringLiteral("999999"));
    QVERIFY(!f->dbc_AccountTitle->hasChoice());
    QTest::keyClick(f->txt_AccountNo, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() == f->dbc_AccountTitle || QApplication::focusWidget() == f->dbc_AccountTitle->lineEdit());

    // choose needs a row position, so the account's key is looked up in the rows. A missing
    // account gives -1, which clears the choice and fails the next check.
    const int rent = [&] {
        for (int i = 0; i < f->dbc_AccountTitle->rows().size(); ++i)
            if (f->dbc_AccountTitle->rows().at(i).key.toLongLong() == Rent) return i;
        return -1;
    }();
    // The other direction: choosing the title writes the account number into the text box.
    f->dbc_AccountTitle->choose(rent);
    QCOMPARE(f->txt_AccountNo->text(), QStringLiteral("510001"));
    QCOMPARE(f->criteria().value(QStringLiteral("dbc_AccountTitle")).toLongLong(), qint64(Rent));
}

// A window of the program's own boxes, declared as any report is: each box
// is the kind its declaration names, starts where it says, and Show reads
// what it holds (an empty typed choice and an unticked tick read as absent).
void tst_ReportWindows::declaredBoxesOpenAsDeclared()
{
    ReportWindowDeclaration d;
    d.windowName = QStringLiteral("frm_rpt_Throwaway");
    d.heading = QStringLiteral("Throwaway");
    ReportCriterion ticked = ReportCriterion::check(QStringLiteral("ChK_On"), QStringLiteral("Ticked"));
    // Set before the criterion is copied into d.criteria; a later change to this local would not
    // reach the window.
    ticked.ticked = true;
    ReportCriterion kind = ReportCriterion::choice(QStringLiteral("cbo_Kind"), QStringLiteral("Kind :"),
                                                   {QStringLiteral("All"), QStringLiteral("Cash"), QStringLiteral("Credit")});
    // A position counted from 0, so 1 opens the list on Cash, not on All.
    kind.initial = 1;
    d.criteria = {ticked, ReportCriterion::check(QStringLiteral("ChK_Off"), QStringLiteral("Unticked")), kind,
                  ReportCriterion::typedChoice(QStringLiteral("cbo_Typed"), QStringLiteral("Typed :"), {QStringLiteral("A")}),
                  ReportCriterion::lookUp(QStringLiteral("dbc_Sessions"), QStringLiteral("Sessions :"),
                                          QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID")),
                  ReportCriterion::textBox(QStringLiteral("txt_Note"), QStringLiteral("Note :"), QStringLiteral("12"))};
    d.styles = {reportStyle(QStringLiteral("Style A"), &Cls_Business::rpt_DailyVouchersReports, {}, ReportFormulas::standard)};
    auto f = open(d);

    auto *on = f->findChild<QCheckBox *>(QStringLiteral("ChK_On"));
    QVERIFY(on && on->isChecked());
    QCOMPARE(on->text(), QStringLiteral("Ticked"));
    auto *choice = f->findChild<QComboBox *>(QStringLiteral("cbo_Kind"));
    QVERIFY(choice && !choice->isEditable());
    QCOMPARE(choice->currentText(), QStringLiteral("Cash"));
    auto *typed = f->findChild<QComboBox *>(QStringLiteral("cbo_Typed"));
    QVERIFY(typed && typed->isEditable());
    // The list offers A, yet a typed choice opens empty instead of on its first entry.
    QCOMPARE(typed->currentText(), QString());
    auto *sessions = f->findChild<DataBoundList *>(QStringLiteral("dbc_Sessions"));
    // The look-up is filled by its query at opening but chooses nothing until the operator or code
    // does.
    QVERIFY(sessions && !sessions->hasChoice());
    QVERIFY(!sessions->rows().isEmpty());
    auto *note = f->findChild<QLineEdit *>(QStringLiteral("txt_Note"));
    QVERIFY(note);
    QCOMPARE(note->text(), QStringLiteral("12"));

    // A choice is made before the criteria are read, so that the box has a key to hand over.
    sessions->setBoundKey(sessions->rows().first().key);
    const ReportCriteria c = f->criteria();
    QVERIFY(c.isTicked(QStringLiteral("ChK_On")));
    QVERIFY(!c.has(QStringLiteral("ChK_Off")));
    QCOMPARE(c.text(QStringLiteral("cbo_Kind")), QStringLiteral("Cash"));
    QVERIFY(!c.has(QStringLiteral("cbo_Typed")));
    QCOMPARE(c.value(QStringLiteral("dbc_Sessions")), sessions->rows().first().key);
    QCOMPARE(c.text(QStringLiteral("txt_Note")), QStringLiteral("12"));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_ReportWindows)
#include "tst_ReportWindows.moc"
