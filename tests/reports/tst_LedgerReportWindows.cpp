// The ledger report windows as the operator meets them: what the first
// opening chooses, Show building onto the viewer, and Show refusing
// without the account or group a window needs.

#include "LedgerBooks.h"
#include "ReportFixtures.h"

#include "platform/report/ReportView.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/LedgerReports.h"
#include "ReportWindowOpening.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "reports/windows/ReportsWindows.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace LedgerBooks;

namespace {

// Turns the small window number used throughout the data tables into its declaration. The order is
// a contract: the tests compare the number with literals (3 is the trial balance of a group, 5 the
// account ledger), so moving an entry means changing rows and conditions alike. There is no range
// check, so the number must be 0 to 6.
const ReportWindowDeclaration *declaration(int window)
{
    const ReportWindowDeclaration *all[] = {&LedgerReports::trialBalance(),      &LedgerReports::balanceSheet(),
                                            &LedgerReports::profitLoss(),        &LedgerReports::subsidiaryTrialBalance(),
                                            &LedgerReports::monthlyComparison(), &LedgerReports::accountLedger(),
                                            &LedgerReports::vouchersSummary()};
    return all[window];
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not just each function, so every row
// gets its own books and an empty message record. A form opened in a test is a local unique_ptr
// and is destroyed when the test returns, also on a failed check, and so before cleanup() closes
// the books.
class tst_LedgerReportWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init().
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = LedgerBooks::fresh();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        // Released in the reverse order of init().
        m_messages.reset();
        m_books.reset();
    }

    void everyWindowIsRegistered();
    void firstOpening_data();
    void firstOpening();
    void showBuildsOntoTheViewer_data();
    void showBuildsOntoTheViewer();
    void showRefusesWithoutTheAccount_data();
    void showRefusesWithoutTheAccount();
    void summaryKeepsToWhenFromMoves();
    void groupTypedByItsNumber_data();
    void groupTypedByItsNumber();
    void comparisonAccountsFollowTheGroup();

private:
    std::unique_ptr<ReportCriteriaForm> open(const ReportWindowDeclaration &d) { return openReportWindow(d); }

    std::unique_ptr<DbConnection> m_books;
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_LedgerReportWindows::everyWindowIsRegistered()
{
    WindowRegistry registry;
    registerReportsWindows(registry);
    for (int i = 0; i < 7; ++i) {
        // The registry is asked by windowName, the same string the declaration carries, so a
        // window registered under another spelling comes back null here. The unique_ptr takes over
        // the created widget and frees it on each pass.
        std::unique_ptr<QWidget> w(registry.create(declaration(i)->windowName));
        QVERIFY2(w, qPrintable(declaration(i)->windowName));
    }
}

void tst_LedgerReportWindows::firstOpening_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<QString>("chosenStyle");
    QTest::addColumn<QString>("group");       // the group chosen at the start, if the window has one
    // An empty style list stands for a window without a style box: the test then gathers nothing
    // and compares two empty lists.
    QTest::newRow("trial balance") << 0 << QStringList{} << "" << "";
    QTest::newRow("balance sheet") << 1 << QStringList{"Style A", "Style F"} << "Style F" << "";
    // The test sets "Style Z" as the configured income style. The window does not offer it, so the
    // first style in the list is expected instead.
    QTest::newRow("profit and loss") << 2 << QStringList{"Style A", "Style F"} << "Style A" << "";
    QTest::newRow("trial balance of a group") << 3 << QStringList{} << "" << "BANKS";
    QTest::newRow("monthly comparison") << 4 << QStringList{"Style A", "Style B", "Style C", "Style D"} << "Style A" << "BANKS";
    QTest::newRow("account ledger") << 5 << QStringList{} << "" << "";
    QTest::newRow("vouchers summary") << 6 << QStringList{} << "" << "";
}

void tst_LedgerReportWindows::firstOpening()
{
    QFETCH(int, window);
    QFETCH(QStringList, styles);
    QFETCH(QString, chosenStyle);
    QFETCH(QString, group);
    // Both defaults are set before the window opens, since the opening is what chooses the style.
    // One is a style the balance sheet offers, the other one that profit and loss lacks, which
    // covers following the setting and falling back from it.
    AppConfig::mutableValues().DefaultBalanceSheetReportStyle = QStringLiteral("Style F");
    AppConfig::mutableValues().DefaultIncomeReportStyle = QStringLiteral("Style Z");
    auto f = open(*declaration(window));
    const SettingsRecord &s = AppConfig::values();
    // The newest session stands chosen, the period from the first working day on record.
    QCOMPARE(f->dbc_Session->currentText(), QStringLiteral("2027"));
    QCOMPARE(f->dtp_From->value(), s.FirstDailyDate);
    QCOMPARE(f->dtp_To->value(), s.WorkingDate);
    // Only some windows have this box. Where it is missing, findChild gives null and the check is
    // passed over.
    if (auto *opening = f->findChild<QCheckBox *>(QStringLiteral("Chk_WithOpening"))) QVERIFY(!opening->isChecked());
    QStringList shown;
    if (f->Cbo_Style)
        for (int i = 0; i < f->Cbo_Style->count(); ++i) shown << f->Cbo_Style->itemText(i);
    QCOMPARE(shown, styles);
    if (f->Cbo_Style) QCOMPARE(f->Cbo_Style->currentText(), chosenStyle);
    // The group boxes start on the first General account below the top level, by title.
    if (!group.isEmpty()) {
        // The two windows keep their group in differently named lists: in the trial balance of a
        // group the title list itself holds the groups, while in the monthly comparison that name
        // belongs to the accounts and the group is the parent list.
        auto *list = f->findChild<DataBoundList *>(window == 3 ? QStringLiteral("dbc_AccountTitle") : QStringLiteral("dbc_ParentAccount"));
        QVERIFY(list);
        QCOMPARE(list->currentText(), group);
    }
}

void tst_LedgerReportWindows::showBuildsOntoTheViewer_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("report");
    // The trial balance and the vouchers summary expect the same report name, so the name alone
    // does not tell these two apart. For the balance sheet it does show that the style was
    // followed: A gives Report5, F gives Report6.
    QTest::newRow("trial balance") << 0 << "" << "rpt_TrialBalanceReport2";
    QTest::newRow("balance sheet A") << 1 << "Style A" << "rpt_BalanceSheetReport5";
    QTest::newRow("balance sheet F") << 1 << "Style F" << "rpt_BalanceSheetReport6";
    QTest::newRow("profit and loss F") << 2 << "Style F" << "rpt_ProfitAndLossReport3";
    QTest::newRow("vouchers summary") << 6 << "" << "rpt_TrialBalanceReport2";
}

void tst_LedgerReportWindows::showBuildsOntoTheViewer()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    QFETCH(QString, report);
    auto f = open(*declaration(window));
    // Set outright, so that the expected report does not hang on the configured default style.
    if (f->Cbo_Style) f->Cbo_Style->setCurrentText(style);
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    // The build may go on after the click returns, so QTRY_VERIFY keeps the event loop running
    // until it ends or the wait times out. Looking at report() straight after the click could find
    // it not there yet.
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->cmd_Show->isEnabled());
    // Checked ahead of the report, so that a refused build fails with the operator's message as
    // its text and not with a bare null report.
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), report);
    QVERIFY(f->report()->rowCount() > 0);
    QCOMPARE(f->CRViewer->reportSource(), f->report());
}

void tst_LedgerReportWindows::showRefusesWithoutTheAccount_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    // The message is compared whole, so these texts must match the window's wording letter for
    // letter.
    QTest::newRow("trial balance of a group") << 3 << "dbc_AccountTitle" << "Pleases Select A Valid Account Title To View its Transactions.";
    QTest::newRow("monthly comparison") << 4 << "dbc_ParentAccount"
                                        << "Pleases Select A Valid Parent Account Title To View its Transactions.";
    QTest::newRow("account ledger") << 5 << "dbc_AccountTitle" << "Pleases Select A Valid Account Title To View its Transactions.";
}

void tst_LedgerReportWindows::showRefusesWithoutTheAccount()
{
    QFETCH(int, window);
    QFETCH(QString, box);
    QFETCH(QString, message);
    auto f = open(*declaration(window));
    auto *list = f->findChild<DataBoundList *>(box);
    QVERIFY(list);
    // These lists may open with a group already chosen, so the choice has to be taken away before
    // Show can refuse.
    list->clearChoice();
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    // No waiting here: the refusal has to come within the click itself, with no build started, no
    // report left behind and the button ready for another try.
    QCOMPARE(m_messages->lastText(), message);
    QVERIFY(!f->isBuilding());
    QVERIFY(!f->report());
    QVERIFY(f->cmd_Show->isEnabled());
    // With the account chosen, Show builds.
    m_messages->clear();
    // The account ledger's list is keyed by account number as a qint64, while windows 3 and 4 take
    // a group, keyed here by the plain int 510000.
    list->setBoundKey(window == 5 ? QVariant(qint64(Cash)) : QVariant(510000));
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
    QVERIFY(f->report());
}

void tst_LedgerReportWindows::summaryKeepsToWhenFromMoves()
{
    auto f = open(LedgerReports::vouchersSummary());
    const QDate to = f->dtp_To->value();
    f->dtp_From->setFocus();
    // From is put five days past To, the case in which a window might be tempted to drag To along.
    // The signal is then raised by hand, so that whatever listens for an operator's edit runs
    // whether or not setValue() raises it. To must still hold the date read before the move.
    f->dtp_From->setValue(to.addDays(5));
    emit f->dtp_From->valueEdited(to.addDays(5));
    QCOMPARE(f->dtp_To->value(), to);
}

// The number box beside the group: what a typed number chooses, and where
// Enter goes from it.
void tst_LedgerReportWindows::groupTypedByItsNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("group");   // the group chosen, "" for none
    QTest::newRow("a group account") << "510000" << "OPERATING EXPENSES";
    // Only the leading digits count: "220000x" is taken as 220000 and chooses LOANS. The three
    // rows after it give numbers that are not groups of this list, each for a different reason,
    // and all must leave it without a choice.
    QTest::newRow("with letters after it") << "220000x" << "LOANS";
    QTest::newRow("a Detail account") << "510001" << "";
    QTest::newRow("a top-level account") << "100000" << "";
    QTest::newRow("no such account") << "999999" << "";
}

void tst_LedgerReportWindows::groupTypedByItsNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, group);
    auto f = open(LedgerReports::subsidiaryTrialBalance());
    QVERIFY(f->txt_AccountNo);
    // The first group by title stands chosen, its number beside it.
    QCOMPARE(f->dbc_AccountTitle->currentText(), QStringLiteral("BANKS"));
    QCOMPARE(f->txt_AccountNo->text(), QStringLiteral("130000"));

    f->txt_AccountNo->setFocus();
    f->txt_AccountNo->selectAll();
    // Emptying the number box must drop the choice at once. Otherwise BANKS would stay chosen
    // behind a number that no longer names it, and the rows expecting no group would prove
    // nothing.
    QTest::keyClick(f->txt_AccountNo, Qt::Key_Backspace);
    QVERIFY(!f->dbc_AccountTitle->hasChoice());
    QTest::keyClicks(f->txt_AccountNo, typed);
    QCOMPARE(f->dbc_AccountTitle->hasChoice(), !group.isEmpty());
    if (!group.isEmpty()) QCOMPARE(f->dbc_AccountTitle->currentText(), group);
    QTest::keyClick(f->txt_AccountNo, Qt::Key_Return);
    // Enter moves on to Show when the number found a group, and to the title list when it did not,
    // so the operator can pick one there. The cast gives both arms of the conditional one pointer
    // type.
    QCOMPARE(QApplication::focusWidget(), group.isEmpty() ? static_cast<QWidget *>(f->dbc_AccountTitle) : f->cmd_Show);
    if (group.isEmpty()) {
        QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
        QCOMPARE(m_messages->lastText(), QStringLiteral("Pleases Select A Valid Account Title To View its Transactions."));
        QVERIFY(!f->report());
        // The steps below need a built report, which a row without a group never has.
        return;
    }
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QVERIFY2(f->report()->formula(2).toString().contains(QStringLiteral("Group : ") + group), qPrintable(f->report()->formula(2).toString()));
    // A picture of the window is saved only when the variable names a folder, so an ordinary run
    // writes nothing. Both rows that find a group save under the same name, and the later one
    // replaces the earlier.
    if (const QString folder = qEnvironmentVariable("RB_WINDOW_PICTURES"); !folder.isEmpty())
        QVERIFY(f->grab().save(folder + QStringLiteral("/frm_rpt_SubSidiarySheetReport.png")));
}

// The account list holds the chosen group's accounts only, so an account of
// another group can never be chosen there (which gave an empty report).
void tst_LedgerReportWindows::comparisonAccountsFollowTheGroup()
{
    auto f = open(LedgerReports::monthlyComparison());
    auto *group = f->findChild<DataBoundList *>(QStringLiteral("dbc_ParentAccount"));
    QVERIFY(group);
    // Reads the list afresh at every call, so the same lambda serves before and after the group
    // changes.
    auto titles = [&f] {
        QStringList out;
        for (const auto &row : f->dbc_AccountTitle->rows()) out << row.text;
        return out;
    };
    QCOMPARE(group->currentText(), QStringLiteral("BANKS"));
    QCOMPARE(titles(), QStringList{QStringLiteral("HBL CURRENT")});
    QVERIFY(!f->dbc_AccountTitle->hasChoice());

    // Gives the window an account and a number to lose. Without them the checks after the group
    // changes would pass on boxes that were empty all along.
    f->dbc_AccountTitle->setBoundKey(qint64(Hbl));
    f->txt_AccountNo->setText(QStringLiteral("130001"));
    int expenses = -1;
    for (int i = 0; i < group->rows().size(); ++i)
        if (group->rows().at(i).text == QLatin1String("OPERATING EXPENSES")) expenses = i;
    // choose() takes a position in the list, not an account number, hence the search by title
    // above.
    group->choose(expenses);
    // A new group: its accounts, none chosen, the number box emptied.
    QCOMPARE(titles(), (QStringList{QStringLiteral("PRINTING"), QStringLiteral("RENT"), QStringLiteral("SALARIES")}));
    QVERIFY(!f->dbc_AccountTitle->hasChoice());
    QVERIFY(f->txt_AccountNo->text().isEmpty());

    // The number of an account of another group chooses nothing: the report
    // covers the whole group.
    f->txt_AccountNo->setFocus();
    // Typed without selecting first, because the change of group has just emptied the box.
    QTest::keyClicks(f->txt_AccountNo, QString::number(Hbl));
    QVERIFY(!f->dbc_AccountTitle->hasChoice());
    QTest::keyClick(f->txt_AccountNo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->dbc_AccountTitle));
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QVERIFY(f->report()->rowCount() > 0);
    for (int r = 0; r < f->report()->rowCount(); ++r)
        QCOMPARE(f->report()->value(r, 0).toLongLong() / 10, qint64(51000));

    // One of the group's own accounts, by its number.
    f->txt_AccountNo->setFocus();
    // The rejected number is still in the box. Selecting it lets the new digits replace it instead
    // of being added at its end.
    f->txt_AccountNo->selectAll();
    QTest::keyClicks(f->txt_AccountNo, QString::number(Rent));
    QCOMPARE(f->dbc_AccountTitle->currentText(), QStringLiteral("RENT"));
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    QTRY_VERIFY(!f->isBuilding());
    for (int r = 0; r < f->report()->rowCount(); ++r) QCOMPARE(f->report()->value(r, 0).toLongLong(), qint64(Rent));
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_LedgerReportWindows)
#include "tst_LedgerReportWindows.moc"
