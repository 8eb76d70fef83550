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

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace LedgerBooks;

namespace {

const ReportWindowDeclaration *declaration(int window)
{
    const ReportWindowDeclaration *all[] = {&LedgerReports::trialBalance(),      &LedgerReports::balanceSheet(),
                                            &LedgerReports::profitLoss(),        &LedgerReports::subsidiaryTrialBalance(),
                                            &LedgerReports::monthlyComparison(), &LedgerReports::accountLedger(),
                                            &LedgerReports::vouchersSummary()};
    return all[window];
}

} // namespace

class tst_LedgerReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = LedgerBooks::fresh();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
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
    QTest::newRow("trial balance") << 0 << QStringList{} << "" << "";
    QTest::newRow("balance sheet") << 1 << QStringList{"Style A", "Style F"} << "Style F" << "";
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
    AppConfig::mutableValues().DefaultBalanceSheetReportStyle = QStringLiteral("Style F");
    AppConfig::mutableValues().DefaultIncomeReportStyle = QStringLiteral("Style Z");
    auto f = open(*declaration(window));
    const SettingsRecord &s = AppConfig::values();
    // The newest session stands chosen, the period from the first working day on record.
    QCOMPARE(f->dbc_Session->currentText(), QStringLiteral("2027"));
    QCOMPARE(f->dtp_From->value(), s.FirstDailyDate);
    QCOMPARE(f->dtp_To->value(), s.WorkingDate);
    if (auto *opening = f->findChild<QCheckBox *>(QStringLiteral("Chk_WithOpening"))) QVERIFY(!opening->isChecked());
    QStringList shown;
    if (f->Cbo_Style)
        for (int i = 0; i < f->Cbo_Style->count(); ++i) shown << f->Cbo_Style->itemText(i);
    QCOMPARE(shown, styles);
    if (f->Cbo_Style) QCOMPARE(f->Cbo_Style->currentText(), chosenStyle);
    // The group boxes start on the first General account below the top level, by title.
    if (!group.isEmpty()) {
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
    if (f->Cbo_Style) f->Cbo_Style->setCurrentText(style);
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->cmd_Show->isEnabled());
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
    list->clearChoice();
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), message);
    QVERIFY(!f->isBuilding());
    QVERIFY(!f->report());
    QVERIFY(f->cmd_Show->isEnabled());
    // With the account chosen, Show builds.
    m_messages->clear();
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
    f->dtp_From->setValue(to.addDays(5));
    emit f->dtp_From->valueEdited(to.addDays(5));
    QCOMPARE(f->dtp_To->value(), to);
}

QTEST_MAIN(tst_LedgerReportWindows)
#include "tst_LedgerReportWindows.moc"
