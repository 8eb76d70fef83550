// The party report windows as the operator meets them: the first opening,
// the boxes narrowing one another from region to party, the party found by
// its code, Show onto the viewer, and Show refused without a party.

#include "PartyBooks.h"
#include "ReportFixtures.h"

#include "platform/report/ReportView.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/PartyReports.h"
#include "ReportWindowOpening.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "reports/windows/ReportsWindows.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace PartyBooks;

namespace {

// Keeps the order in which the list holds its rows, so comparing the result with a QStringList
// checks the sorting along with the entries.
QStringList texts(const DataBoundList *list)
{
    QStringList out;
    for (const auto &row : list->rows()) out << row.text;
    return out;
}

// indexOf gives -1 for a text the list does not hold. That is the number the tests hand to
// choose() to take a choice back, so a mistyped title leaves the box without a choice.
int rowOf(const DataBoundList *list, const QString &text)
{
    const QStringList all = texts(list);
    return int(all.indexOf(text));
}

} // namespace

// The tests drive a window by choices, keys and clicks, then read the outcome from its boxes, from
// criteria(), from report() and from the viewer. After Show a test waits until isBuilding() is
// false before it looks at the report.
class tst_PartyReportWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, and calls init() and cleanup() around each
    // test.
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = PartyBooks::fresh();
        // Made anew for each test, so that shown() and lastText() speak of the messages of that
        // test alone.
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        // The windows are locals of the tests and are destroyed before cleanup() runs, also when a
        // check fails and returns early. The messages and the books can therefore go last.
        m_messages.reset();
        m_books.reset();
    }

    void theWindowsAreRegistered();
    void currentBalancesFirstOpening();
    void boxesNarrowFromRegionToParty();
    void partyFoundByItsCode();
    void showBuildsTheBalancesOntoTheViewer();
    void detailLedgerChoosesNoSectorBehindTheUsersBack();
    void partyLedgerRefusesWithoutAParty();
    void summarizeDisablesThePartyType();
    void monthlyComparisonWindow();
    void summarizeLedgerAreaWise();
    void listsMoveOnWithEnter();
    void regionsSummaryRule();

private:
    // The caller owns the window. The member pointers and the boxes found in it are valid no
    // longer than the returned unique_ptr.
    std::unique_ptr<ReportCriteriaForm> open(const ReportWindowDeclaration &d) { return openReportWindow(d); }
    // Finds a box by its object name, not by the name of a member. An unknown name gives nullptr,
    // and the tests use the result without asking.
    DataBoundList *list(ReportCriteriaForm &f, const QString &name) { return f.findChild<DataBoundList *>(name); }

    std::unique_ptr<DbConnection> m_books;
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_PartyReportWindows::theWindowsAreRegistered()
{
    WindowRegistry registry;
    registerReportsWindows(registry);
    for (const ReportWindowDeclaration *d : PartyReports::all()) {
        // create() hands over a bare pointer, and the unique_ptr deletes the window at the end of
        // each round. The window's name is the failure text, which tells which declaration could
        // not be made.
        std::unique_ptr<QWidget> w(registry.create(d->windowName));
        QVERIFY2(w, qPrintable(d->windowName));
        QCOMPARE(w->windowTitle(), d->caption);
    }
}

void tst_PartyReportWindows::currentBalancesFirstOpening()
{
    auto f = open(PartyReports::currentBalances());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Parties Current Balances Report"));
    // The expected days are fixed, so the first opening must take its range from the books and not
    // from the computer's clock.
    QCOMPARE(f->dtp_From->value(), QDate(2026, 12, 1));
    QCOMPARE(f->dtp_To->value(), QDate(2026, 12, 15));
    // The session opened is 2027's although both dates lie in December 2026. A test that wants the
    // December figures has to choose the session 2026 itself.
    QCOMPARE(f->dbc_Session->boundKey().toInt(), secondSession());
    // A window without a style box leaves this pointer null, so code shared by the windows must
    // ask before using it.
    QVERIFY(!f->Cbo_Style);
    QVERIFY(!f->dbc_Party->hasChoice());
    QVERIFY(f->txt_PartyCode->text().isEmpty());
    // The member and the object name differ here: findChild() knows the box as txt_PCode.
    QCOMPARE(f->txt_PartyCode->objectName(), QStringLiteral("txt_PCode"));
    QVERIFY(!f->findChild<QCheckBox *>(QStringLiteral("chk_ShowZeroBalance"))->isChecked());
    // A group of option buttons reaches the criteria under the frame's name, with the chosen
    // button's caption as its text.
    QCOMPARE(f->criteria().text(QStringLiteral("Frame2")), QStringLiteral("Order By Code"));
    // The list may pass the focus on to its inner line edit, so either widget counts as the party
    // box having it.
    QVERIFY(QApplication::focusWidget() == f->dbc_Party || QApplication::focusWidget() == f->dbc_Party->lineEdit());
    // The date boxes always hold a date.
    f->dtp_From->setValue(QDate());
    QVERIFY(f->dtp_From->value().isValid());
    QCOMPARE(texts(list(*f, QStringLiteral("dbc_PartyType"))), (QStringList{"CUSTOMERS", "SUPPLIERS"}));
}

void tst_PartyReportWindows::boxesNarrowFromRegionToParty()
{
    auto f = open(PartyReports::currentBalances());
    DataBoundList *region = list(*f, QStringLiteral("dbc_Region"));
    DataBoundList *area = list(*f, QStringLiteral("dbc_Area"));
    DataBoundList *sector = list(*f, QStringLiteral("dbc_Sector"));
    QCOMPARE(texts(region), (QStringList{"GENERAL", "NORTH"}));
    QVERIFY(texts(f->dbc_Party).contains(QStringLiteral("AHMED TRADERS")));
    QVERIFY(!texts(f->dbc_Party).contains(QStringLiteral("DORMANT TRADERS")));

    // AHMED TRADERS belongs to the sector SADDAR, which is not in NORTH. Choosing him first gives
    // the region something to take away.
    f->dbc_Party->choose(rowOf(f->dbc_Party, QStringLiteral("AHMED TRADERS")));
    QCOMPARE(f->txt_PartyCode->text(), QStringLiteral("120002"));
    region->choose(rowOf(region, QStringLiteral("NORTH")));
    QCOMPARE(texts(area), QStringList{QStringLiteral("CANTT")});
    QCOMPARE(texts(sector), QStringList{QStringLiteral("GULBERG")});
    QCOMPARE(texts(f->dbc_Party), (QStringList{"CHAUDHRY MEDICOS", "NOOR CLINIC", "ZAFAR PHARMA"}));
    // The party has to go together with its code. If either stayed, the window would name a party
    // that its list no longer offers.
    QVERIFY(!f->dbc_Party->hasChoice());
    QVERIFY(f->txt_PartyCode->text().isEmpty());

    DataBoundList *type = list(*f, QStringLiteral("dbc_PartyType"));
    // The type works on top of the region: of the three parties of NORTH, ZAFAR PHARMA is the one
    // supplier.
    type->choose(rowOf(type, QStringLiteral("SUPPLIERS")));
    QCOMPARE(texts(f->dbc_Party), QStringList{QStringLiteral("ZAFAR PHARMA")});
    // Taking the region back offers both areas again, but none of them is chosen on the user's
    // behalf.
    region->choose(-1);
    QCOMPARE(texts(area).size(), 2);
    QVERIFY(!area->hasChoice());
}

void tst_PartyReportWindows::partyFoundByItsCode()
{
    auto f = open(PartyReports::currentBalances());
    f->txt_PartyCode->setFocus();
    // The digits arrive one by one and no Enter follows, so the party must be found while the code
    // is being typed.
    QTest::keyClicks(f->txt_PartyCode, QStringLiteral("210001"));
    QCOMPARE(f->dbc_Party->boundKey().toInt(), partyID(Zafar));
    QCOMPARE(f->dbc_Party->currentText(), QStringLiteral("ZAFAR PHARMA"));
    QTest::keyClick(f->txt_PartyCode, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->cmd_Show);

    f->txt_PartyCode->setFocus();
    // Without selecting the old code, the new digits would be added to 210001 instead of replacing
    // it.
    f->txt_PartyCode->selectAll();
    QTest::keyClicks(f->txt_PartyCode, QStringLiteral("999999"));
    QVERIFY(!f->dbc_Party->hasChoice());
    // No party means that the key is absent from the criteria. Had ZAFAR PHARMA stayed in them,
    // the report would be of a party the code box no longer names.
    QVERIFY(!f->criteria().has(QStringLiteral("dbc_Party")));
}

void tst_PartyReportWindows::showBuildsTheBalancesOntoTheViewer()
{
    auto f = open(PartyReports::currentBalances());
    // The window opens on the second session, so the first is chosen. The dates are set after it
    // and stand whatever the change of session does to them.
    f->dbc_Session->choose(rowOf(f->dbc_Session, QStringLiteral("2026")));
    f->dtp_From->setValue(QDate(2026, 12, 1));
    f->dtp_To->setValue(QDate(2026, 12, 15));
    f->findChild<QCheckBox *>(QStringLiteral("Chk_StyleB"))->setChecked(true);
    QTest::mouseClick(f->cmd_Show, Qt::LeftButton);
    // The build may still be running when the click returns. QTRY_VERIFY keeps the event loop
    // going until it is done or the time runs out.
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->cmd_Show->isEnabled());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_PartyWiseEndingBalanceReportA"));
    // AHMED, CHAUDHRY and ZAFAR have a balance on 15 December; parties at zero are left out
    // because chk_ShowZeroBalance is not ticked.
    QCOMPARE(f->report()->rowCount(), 3);
    QCOMPARE(f->report()->formula(2).toString(), QStringLiteral(" From :01-Dec-2026 To 15-Dec-2026"));
    QCOMPARE(f->CRViewer->reportSource(), f->report());
    QVERIFY(m_messages->shown().isEmpty());
}

void tst_PartyReportWindows::detailLedgerChoosesNoSectorBehindTheUsersBack()
{
    auto f = open(PartyReports::partiesDetailLedger());
    DataBoundList *sector = list(*f, QStringLiteral("dbc_Sector"));
    QVERIFY(f->findChild<QCheckBox *>(QStringLiteral("Chk_ShowUnPaid"))->isChecked());
    QCOMPARE(sector->currentText(), QStringLiteral("GENERAL"));   // the first by title, at the opening
    QCOMPARE(f->criteria().text(QStringLiteral("Frame2")), QStringLiteral("All Parties"));
    DataBoundList *region = list(*f, QStringLiteral("dbc_Region"));
    region->choose(rowOf(region, QStringLiteral("NORTH")));
    QCOMPARE(texts(sector), QStringList{QStringLiteral("GULBERG")});
    // GULBERG is the single sector left and still is not chosen, because a sector the user did not
    // pick would narrow the ledger unseen.
    QVERIFY(!sector->hasChoice());
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_PartyWiseDetailLedgerB"));
}

void tst_PartyReportWindows::partyLedgerRefusesWithoutAParty()
{
    auto f = open(PartyReports::partyWiseLedger());
    f->cmd_Show->click();
    QCOMPARE(m_messages->lastText(), QStringLiteral("Pleases Select A Valid Party To View its Transactions Ledger."));
    // Asked at once and without waiting: the refusal has to come before a build is started, and it
    // leaves no report behind.
    QVERIFY(!f->isBuilding());
    QVERIFY(!f->report());
    QVERIFY(QApplication::focusWidget() == f->dbc_Party || QApplication::focusWidget() == f->dbc_Party->lineEdit());

    f->dbc_Party->choose(rowOf(f->dbc_Party, QStringLiteral("AHMED TRADERS")));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_AccountLedgerReport"));
}

void tst_PartyReportWindows::summarizeDisablesThePartyType()
{
    auto f = open(PartyReports::partiesList());
    DataBoundList *type = list(*f, QStringLiteral("dbc_PartyType"));
    // A choice must exist before the tick, or the check that the tick removes it would prove
    // nothing.
    type->choose(0);
    f->findChild<QCheckBox *>(QStringLiteral("chk_Summarize"))->setChecked(true);
    QVERIFY(!type->isEnabled());
    QVERIFY(!type->hasChoice());
    f->findChild<QCheckBox *>(QStringLiteral("chk_Summarize"))->setChecked(false);
    QVERIFY(type->isEnabled());

    // The sectors list takes no summary; the regions list no sector.
    auto regions = open(PartyReports::regionsList());
    auto *summary = regions->findChild<QCheckBox *>(QStringLiteral("chk_Summarize"));
    DataBoundList *sector = list(*regions, QStringLiteral("dbc_Sector"));
    QVERIFY(!sector->isEnabled());
    summary->setChecked(true);
    // findChildren() gives the buttons in the order they were added to the window: first the
    // regions' report, then the sectors'. The count is checked before the indexes are used.
    auto buttons = regions->findChildren<QRadioButton *>();
    QCOMPARE(buttons.size(), 2);
    buttons.at(1)->click();
    QVERIFY(!summary->isChecked());
    QVERIFY(!summary->isEnabled());
    QVERIFY(sector->isEnabled());
    buttons.at(0)->click();
    QVERIFY(summary->isEnabled());
    QVERIFY(!sector->isEnabled());
}

void tst_PartyReportWindows::monthlyComparisonWindow()
{
    auto f = open(PartyReports::sectorMonthlyComparison());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Sector Wise Summarize And Detail Monthly Comparison Report"));
    QCOMPARE(f->dtp_From->value(), QDate(2026, 12, 1));
    QCOMPARE(f->dtp_To->value(), QDate(2026, 12, 15));
    auto *value = f->findChild<QComboBox *>(QStringLiteral("Cbo_Style"));
    QVERIFY(value);
    QVERIFY(!value->isEditable());
    QCOMPARE(value->currentText(), QStringLiteral("Debit - Credit"));
    QCOMPARE(value->count(), 3);
    QVERIFY(!f->findChild<QCheckBox *>(QStringLiteral("chk_ShowDetail"))->isChecked());

    // A region narrows the areas and sectors and chooses neither.
    DataBoundList *region = list(*f, QStringLiteral("dbc_Region"));
    DataBoundList *sector = list(*f, QStringLiteral("dbc_Sector"));
    // SADDAR lies outside NORTH, so the region chosen next has a sector to clear, in the choice
    // and in the text shown.
    sector->choose(rowOf(sector, QStringLiteral("SADDAR")));
    region->choose(rowOf(region, QStringLiteral("NORTH")));
    QVERIFY(!sector->hasChoice());
    QVERIFY(sector->currentText().isEmpty());
    QCOMPARE(texts(sector), QStringList{QStringLiteral("GULBERG")});

    // The year of From, twelve months for each party of the region.
    f->findChild<QCheckBox *>(QStringLiteral("chk_ShowDetail"))->setChecked(true);
    value->setCurrentIndex(2);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_AccountWiseComparisonReportA"));
    QCOMPARE(f->report()->title(), QStringLiteral("Sector Wise Detail Monthly Comparison Report"));
    // Three parties of NORTH times twelve months, the months without a posting included.
    QCOMPARE(f->report()->rowCount(), 36);
    QCOMPARE(f->report()->formula(2).toString(), QStringLiteral("Region : NORTH,  From :01-Dec-2026 To 15-Dec-2026"));
    QCOMPARE(f->CRViewer->reportSource(), f->report());

    // A sector none of whose parties is of the chosen type: nothing to show,
    // and the viewer keeps its report.
    const ReportPtr before = f->report();
    // The region goes first, because under NORTH the sector list holds GULBERG alone and SADDAR
    // could not be found in it.
    region->choose(-1);
    sector->choose(rowOf(sector, QStringLiteral("SADDAR")));
    DataBoundList *type = list(*f, QStringLiteral("dbc_PartyType"));
    // SADDAR's listed parties, AHMED and BILAL, are both customers, so the two choices together
    // leave no party.
    type->choose(rowOf(type, QStringLiteral("SUPPLIERS")));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(m_messages->lastText(), QStringLiteral("No Data Found To Preview Report...."));
    QCOMPARE(f->CRViewer->reportSource(), before);
    QVERIFY(f->cmd_Show->isEnabled());
}

// The parties summarize ledger party by party or under the areas, chosen by
// the keyboard; the page fits the viewer's width on a narrow screen.
void tst_PartyReportWindows::summarizeLedgerAreaWise()
{
    auto f = open(PartyReports::summarizeLedger());
    auto *partyWise = f->findChild<QRadioButton *>(QStringLiteral("Opt_PartyWise"));
    auto *areaWise = f->findChild<QRadioButton *>(QStringLiteral("Opt_AreaWise"));
    QVERIFY(partyWise && areaWise);
    QVERIFY(partyWise->isChecked());
    QCOMPARE(partyWise->text(), QStringLiteral("Party Wise Report"));
    QCOMPARE(areaWise->text(), QStringLiteral("Area Wise Report"));
    QVERIFY(f->findChild<QRadioButton *>(QStringLiteral("Opt_Code"))->isChecked());

    partyWise->setFocus();
    // In a group of option buttons an arrow key moves the focus and the choice together.
    QTest::keyClick(partyWise, Qt::Key_Right);
    QVERIFY(areaWise->isChecked());
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_AreaWisePartiesSummaryReport"));
    QCOMPARE(f->report()->title(), QStringLiteral("Area Wise Parties Summarize Ledger Report"));
    QCOMPARE(f->report()->fieldNames().first(), QStringLiteral("AreaID"));
    // Wider than 15000 twips the page shows at 108, else it fits the width.
    const QScreen *screen = f->screen();
    // An inch has 1440 twips: 1280 pixels at 96 to the inch make 19200 and count as wide, 800
    // pixels make 12000 and do not.
    const bool wide = screen->geometry().width() * 1440.0 / screen->logicalDotsPerInchX() > 15000;
    QCOMPARE(f->CRViewer->zoom(), wide ? 108 : 1);
    // A picture of the window for whoever looks it over.
    if (const QString folder = qEnvironmentVariable("RB_WINDOW_PICTURES"); !folder.isEmpty())
        QVERIFY(f->grab().save(folder + QStringLiteral("/frm_rpt_PartyWiseSalRecReport.png")));

    auto *activity = f->findChild<QCheckBox *>(QStringLiteral("chk_Activity"));
    activity->setFocus();
    QTest::keyClick(activity, Qt::Key_Space);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_AreaWisePartiesActivityReport"));

    areaWise->setFocus();
    QTest::keyClick(areaWise, Qt::Key_Left);
    QVERIFY(partyWise->isChecked());
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_PartyWiseActivtyReport"));
    QCOMPARE(f->report()->title(), QStringLiteral("Parties Summarize Ledger Report"));
    // Party by party, a wide screen shows the page at 100, where the area wise report has 108; on
    // a narrow screen both fit the width.
    QCOMPARE(f->CRViewer->zoom(), wide ? 100 : 1);
}

// Enter moves from box to box; a box that waits for a choice keeps the
// focus until it has one, then goes to Show; Enter on Close closes.
void tst_PartyReportWindows::listsMoveOnWithEnter()
{
    auto f = open(PartyReports::partiesList());
    DataBoundList *type = list(*f, QStringLiteral("dbc_PartyType"));
    DataBoundList *region = list(*f, QStringLiteral("dbc_Region"));
    DataBoundList *area = list(*f, QStringLiteral("dbc_Area"));
    // Names the box instead of its inner line edit, so the checks can speak of boxes. A focus
    // elsewhere is given as it is, and no focus as null.
    auto focused = [] {
        QWidget *w = QApplication::focusWidget();
        return w && qobject_cast<DataBoundList *>(w->parentWidget()) ? w->parentWidget() : w;
    };
    type->setFocus();
    // The key goes to whichever widget has the focus, since that may be the line edit inside the
    // list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(type));
    type->choose(rowOf(type, QStringLiteral("CUSTOMERS")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(f->cmd_Show));

    region->setFocus();
    // Unlike the party type, the region of this window does not wait for a choice: Enter on the
    // empty box goes on to the area.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(area));

    // The regions window: each box waits for its choice.
    auto regions = open(PartyReports::regionsList());
    DataBoundList *regionBox = list(*regions, QStringLiteral("dbc_Region"));
    regionBox->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(regionBox));
    regionBox->choose(rowOf(regionBox, QStringLiteral("NORTH")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(regions->cmd_Show));
    // Enter on a tick box moves on; Enter on Close closes the window.
    auto *summary = regions->findChild<QCheckBox *>(QStringLiteral("chk_Summarize"));
    summary->setFocus();
    QTest::keyClick(summary, Qt::Key_Return);
    // Enter moves on and must not tick the box; ticking is left to the space bar.
    QVERIFY(!summary->isChecked());
    QVERIFY(QApplication::focusWidget() != summary);
    regions->cmd_Close->setFocus();
    QTest::keyClick(regions->cmd_Close, Qt::Key_Return);
    // Closing must hide the window without deleting it, because the unique_ptr still owns it and
    // isVisible() is asked afterwards.
    QVERIFY(!regions->isVisible());
}

// "Region Summarize" and the two reports decide which boxes are open.
void tst_PartyReportWindows::regionsSummaryRule()
{
    auto f = open(PartyReports::regionsList());
    auto *summary = f->findChild<QCheckBox *>(QStringLiteral("chk_Summarize"));
    DataBoundList *region = list(*f, QStringLiteral("dbc_Region"));
    DataBoundList *area = list(*f, QStringLiteral("dbc_Area"));
    DataBoundList *sector = list(*f, QStringLiteral("dbc_Sector"));
    auto *byRegion = f->findChild<QRadioButton *>(QStringLiteral("opt_Region"));
    auto *byArea = f->findChild<QRadioButton *>(QStringLiteral("opt_Area"));
    QVERIFY(byRegion && byArea && byRegion->isChecked());
    // Reads the three boxes anew at each call, in the order region, area, sector. From here on the
    // name hides the member open(), so the window has to be opened before.
    auto open = [&] { return QList<bool>{region->isEnabled(), area->isEnabled(), sector->isEnabled()}; };
    QCOMPARE(open(), (QList<bool>{true, true, false}));

    // Chosen so that the tick has something to clear: a closed box must not keep a choice that
    // would still narrow the report.
    region->choose(rowOf(region, QStringLiteral("NORTH")));
    summary->setFocus();
    QTest::keyClick(summary, Qt::Key_Space);
    QCOMPARE(open(), (QList<bool>{false, false, false}));
    QVERIFY(!region->hasChoice());
    QTest::keyClick(summary, Qt::Key_Space);
    // Cleared: a region and an area may be chosen, never a sector.
    QCOMPARE(open(), (QList<bool>{true, true, false}));

    // The sectors' report: no summary, every box open and emptied.
    region->choose(rowOf(region, QStringLiteral("NORTH")));
    area->choose(0);
    byRegion->setFocus();
    QTest::keyClick(byRegion, Qt::Key_Right);
    QVERIFY(byArea->isChecked());
    QVERIFY(!summary->isEnabled());
    QVERIFY(!summary->isChecked());
    QCOMPARE(open(), (QList<bool>{true, true, true}));
    QVERIFY(!region->hasChoice());
    QVERIFY(!area->hasChoice());
    // A sector chosen under the sectors' report must not survive the way back to the regions'
    // report, where its box is closed.
    sector->choose(0);
    QTest::keyClick(byArea, Qt::Key_Left);
    QVERIFY(byRegion->isChecked());
    QVERIFY(summary->isEnabled());
    QCOMPARE(open(), (QList<bool>{true, true, false}));
    QVERIFY(!sector->hasChoice());
}

// Supplies main() with the QApplication the widgets need. The moc file is included below because
// the class with Q_OBJECT stands in a .cpp file.
QTEST_MAIN(tst_PartyReportWindows)
#include "tst_PartyReportWindows.moc"
