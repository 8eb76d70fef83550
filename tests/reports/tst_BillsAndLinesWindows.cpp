// The product document lines and party-wise bills windows as the operator
// meets them: each opened by its menu name with its caption and first
// criteria, Show pressed at once listing the working date's documents, the
// tick box choosing the document type, F1 and Enter in the product and
// party lists, an empty result, and the detail's viewer fitting the page.

#include "PartyBooks.h"
#include "ReportFixtures.h"
#include "ReportWindowOpening.h"

#include "platform/picklist/PickListWindow.h"
#include "platform/picklist/PickSearch.h"
#include "platform/report/ReportView.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/DocumentLineReports.h"
#include "reports/PartyBillsReports.h"
#include "reports/windows/ReportsWindows.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace PartyBooks;

namespace {

// Looked up on each call because init() replaces the books for every test.
DbConnection &db() { return *DbConnection::current(); }

// Adds a document on the working date, without a voucher or stock rows. Unlike the documents of
// PartyBooks it does not create products: a title has to be in gen_ProductsInfo already, or the
// inner SELECT yields NULL. The gross is 100 whatever the number of lines.
void bill(const QString &type, int number, qint64 account, const QStringList &products)
{
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, GrossAmount, Paid)"
                       " VALUES (?, ?, 1, 1, ?, ?, 100, 0)"),
        {CashBooks::workingDate, number, partyID(account), type}, QStringLiteral("SalesID"));
    for (const QString &p : products)
        db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount)"
                                 " VALUES (?, (SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = ?), 2, 50, 100)"),
                  {id, p});
}

// Finds a widget at any depth by its object name. A missing one ends the program with its name, so
// callers can use the result without a check; QVERIFY is no help here, because it leaves with a
// plain return and this function has a result.
template<class T> T *child(const QWidget &f, const QString &name)
{
    T *w = f.findChild<T *>(name);
    if (!w) qFatal("no %s", qPrintable(name));
    return w;
}

// Whether the pick list came up while `press` ran; it is closed at once.
bool pickListOpens(const std::function<void()> &press)
{
    bool opened = false;
    // Queued before press(), because a list that runs its own event loop would keep press() from
    // returning; the timer then fires inside that loop, notes the list and rejects it. It looks
    // once only, and it refers to a local variable, so it must have run before this function ends.
    QTimer::singleShot(0, [&] {
        if (PickListWindow *w = PickSearch::shared().window(); w && w->isVisible()) {
            opened = true;
            w->reject();
        }
    });
    press();
    Waits::settled();
    return opened;
}

} // namespace

// Every test, and every row of a data-driven one, gets new books and a new message recorder, so
// messages and choices do not carry over. The expected row counts all rest on the three documents
// init() adds.
class tst_BillsAndLinesWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        // The books come first because bill() needs their parties and products. On the working
        // date there are then three bills with four lines: two of a purchase, one of a sale and
        // one of a pending bill. The documents PartyBooks writes itself are dated 5 and 10
        // December and stay outside that day.
        m_books = PartyBooks::fresh();
        m_messages = std::make_unique<ScriptedMessages>();
        bill(QStringLiteral("PURCHASE"), 5, Zafar, {QStringLiteral("PANADOL 500MG"), QStringLiteral("FLAGYL 400MG")});
        bill(QStringLiteral("SALES"), 6, Ahmed, {QStringLiteral("PANADOL 500MG")});
        bill(QStringLiteral("PENDING"), 1, Chaudhry, {QStringLiteral("BRUFEN SYRUP")});
    }
    void cleanup()
    {
        m_messages.reset();
        m_books.reset();
    }

    void opensAndShowsTheWorkingDate_data();
    void opensAndShowsTheWorkingDate();
    void tickBoxChoosesTheType();
    void productPickListOnF1();
    void enterInThePartyListRunsTheReport();
    void detailFitsThePageWidth();

private:
    std::unique_ptr<DbConnection> m_books;
    std::unique_ptr<ScriptedMessages> m_messages;
};

// The counts follow from init(): the purchases window finds the purchase's 2 lines, the bills
// summary 3 bills and the bills detail 2 + 1 + 1 = 4 lines. No returns or stock issues are dated
// that day, hence the -1 rows.
void tst_BillsAndLinesWindows::opensAndShowsTheWorkingDate_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("rows");   // below 0: nothing to show
    QTest::newRow("purchases") << "frm_rpt_ProductSalePurchaseReport" << "  Product Purchases And Sales Report"
                               << "Product Purchases And Sales Report" << "rpt_ProductlLedgerReport2" << 2;
    QTest::newRow("purchase returns") << "frm_rpt_ProductSalePurchaseReturnReport" << "  Products Purchases Sales Return Report"
                                      << "Products Purchases Sales Return Report" << "rpt_ProductlLedgerReport2" << -1;
    QTest::newRow("stock receipts") << "frm_rpt_ProductIssueReceiveReport" << "  Product Wise Daily Stock Issue Receive Activty Report"
                                    << "Product Wise Daily Stock Issue Receive Report" << "rpt_ProductlLedgerReport2" << -1;
    QTest::newRow("bills summary") << "frm_rpt_PartyWiseDailyBillsReport" << " Party Wise Bills Summraize Report"
                                   << "Party Wise Bills Summraize Report" << "rpt_PartyWisePurchaseSummarize2" << 3;
    QTest::newRow("bills detail") << "frm_rpt_PartyWiseBillsReport" << " Party Wise Bills Detail Report"
                                  << "Party Wise Bills Detail Report" << "rpt_PartyWiseBillsReport" << 4;
}

void tst_BillsAndLinesWindows::opensAndShowsTheWorkingDate()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(QString, report);
    QFETCH(int, rows);
    WindowRegistry registry;
    registerReportsWindows(registry);
    // Created by name through the registry, as opposed to openReportWindow(), so that the
    // registration is tested as well. The pointer to the base widget owns the window and f only
    // borrows it.
    std::unique_ptr<QWidget> made(registry.create(window));
    auto *f = qobject_cast<ReportCriteriaForm *>(made.get());
    QVERIFY(f);
    f->show();
    f->activateWindow();
    QVERIFY(Waits::active(f));
    QCOMPARE(f->windowTitle(), caption);
    QCOMPARE(f->lbl_Caption->text(), heading);
    QCOMPARE(f->dtp_From->value(), CashBooks::workingDate);
    QCOMPARE(f->dtp_To->value(), CashBooks::workingDate);
    QVERIFY(!f->Cbo_Style);
    // The two kinds of window are told apart by this box: the bills windows have it along with a
    // party list, the product lines windows have group, category and product lists and tick boxes.
    if (auto *type = f->findChild<QComboBox *>(QStringLiteral("Cbo_Type"))) {
        QCOMPARE(type->currentText(), QStringLiteral("All"));
        QVERIFY(!type->isEditable());
        QVERIFY(!f->dbc_Party->hasChoice());
    } else {
        for (const char *name : {"dbc_Group", "dbc_Category", "dbc_Product"})
            QVERIFY(!child<DataBoundList>(*f, QString::fromLatin1(name))->hasChoice());
        for (QCheckBox *box : f->findChildren<QCheckBox *>()) QVERIFY(!box->isChecked());
    }

    f->cmd_Show->click();
    // The report may still be building after the click, so the test keeps events running until it
    // is done before it looks at any result.
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->cmd_Show->isEnabled());
    // With nothing to show, these windows give a message and hold no report. The bills summary
    // behaves differently, as tickBoxChoosesTheType() checks.
    if (rows < 0) {
        QCOMPARE(m_messages->lastText(), QStringLiteral("No Data Found To Preview Report...."));
        QVERIFY(!f->report());
        return;
    }
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), report);
    QCOMPARE(f->report()->rowCount(), rows);
    // Compares the report itself, so the viewer must hold the very one the form has built.
    QCOMPARE(f->CRViewer->reportSource(), f->report());
    // Pictures are taken only when the variable names a directory, and only after all checks, so
    // the new size cannot influence them.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty()) {
        f->resize(1200, 720);
        Waits::settled();
        f->grab().save(dir + u'/' + window + QStringLiteral(".png"));
    }
}

// Checks that the choice of type reaches the report, by tick box in the product lines window and
// by the type list in the bills summary.
void tst_BillsAndLinesWindows::tickBoxChoosesTheType()
{
    auto f = openReportWindow(DocumentLineReports::salePurchase());
    auto *sales = child<QCheckBox>(*f, QStringLiteral("Chk_Sales"));
    QCOMPARE(sales->text(), QStringLiteral("SALES REPORT"));
    QTest::mouseClick(sales, Qt::LeftButton);
    QVERIFY(sales->isChecked());
    QTest::keyClick(child<QLineEdit>(*f, QStringLiteral("txt_PCode")), Qt::Key_Return);   // Enter in a criteria box runs the report
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    // The one line of AHMED's sale; the purchase's two lines must no longer be there.
    QCOMPARE(f->report()->rowCount(), 1);
    QCOMPARE(f->report()->title(), QStringLiteral("Products Sales Report"));

    // The bills summary has no sales returns today: an empty report, no message.
    auto bills = openReportWindow(PartyBillsReports::billsSummary());
    auto *type = child<QComboBox>(*bills, QStringLiteral("Cbo_Type"));
    // findText() gives -1 for an unknown text, which would leave the box without a choice.
    type->setCurrentIndex(type->findText(QStringLiteral("SRETURN")));
    bills->cmd_Show->click();
    QTRY_VERIFY(!bills->isBuilding());
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(bills->report());
    QCOMPARE(bills->report()->rowCount(), 0);
}

// Compares two windows built from the same kind of list: F1 brings up the product pick list in one
// and does nothing in the other.
void tst_BillsAndLinesWindows::productPickListOnF1()
{
    auto withList = openReportWindow(DocumentLineReports::salePurchase());
    auto *product = child<DataBoundList>(*withList, QStringLiteral("dbc_Product"));
    product->setFocus();
    QVERIFY(pickListOpens([&] { QTest::keyClick(product, Qt::Key_F1); }));

    // The stock issues and receipts window has none.
    auto without = openReportWindow(DocumentLineReports::issueReceive());
    auto *plain = child<DataBoundList>(*without, QStringLiteral("dbc_Product"));
    plain->setFocus();
    QVERIFY(!pickListOpens([&] { QTest::keyClick(plain, Qt::Key_F1); }));
    QVERIFY(!plain->hasChoice());
}

// First runs the report with no party chosen, which lists all 3 bills and must not open a pick
// list. Then it follows how code, party and party type act on each other, before running the
// report again for one supplier.
void tst_BillsAndLinesWindows::enterInThePartyListRunsTheReport()
{
    auto f = openReportWindow(PartyBillsReports::billsSummary());
    f->dbc_Party->setFocus();
    QVERIFY(!pickListOpens([&] { QTest::keyClick(f->dbc_Party, Qt::Key_Return); }));
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->rowCount(), 3);

    // The party type narrows the party list and clears the party.
    auto *code = child<QLineEdit>(*f, QStringLiteral("txt_PCode"));
    code->setFocus();
    // Typing the last digit is enough to select the party; no Enter is sent.
    QTest::keyClicks(code, QStringLiteral("120002"));
    QCOMPARE(f->dbc_Party->currentText(), QStringLiteral("AHMED TRADERS"));
    auto *types = child<DataBoundList>(*f, QStringLiteral("dbc_PartyType"));
    // The type chosen no longer fits AHMED, so both the list and the code box have to lose him.
    types->choose(types->findText(QStringLiteral("SUPPLIERS")));
    QVERIFY(!f->dbc_Party->hasChoice());
    QVERIFY(code->text().isEmpty());
    QStringList parties;
    for (const auto &r : f->dbc_Party->rows()) parties << r.text;
    QCOMPARE(parties, QStringList{"ZAFAR PHARMA"});
    // The link works the other way too: a choice in the list fills in the code.
    f->dbc_Party->choose(0);
    QCOMPARE(code->text(), QStringLiteral("210001"));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    // Only ZAFAR's purchase is left of the three bills.
    QCOMPARE(f->report()->rowCount(), 1);
    QCOMPARE(f->CRViewer->zoom(), 120);
}

void tst_BillsAndLinesWindows::detailFitsThePageWidth()
{
    auto f = openReportWindow(PartyBillsReports::billsDetail());
    // Qt sends a resize event only when the size really changes, so the width is moved by 20 here
    // and back again at the end. Each time the viewer must settle at zoom 1, and the waiting
    // compare gives it time to do so.
    f->resize(f->width() + 20, f->height());
    QTRY_COMPARE(f->CRViewer->zoom(), 1);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    // A screen wider than 15000 twips shows the page as printed.
    const QScreen *s = f->screen();
    // There are 1440 twips to the inch. A screen 1920 pixels wide at 96 dots per inch has 28800
    // twips and expects 100 after Show; one of 1000 pixels has exactly 15000, is not wide, and
    // stays at 1.
    const bool wide = s->geometry().width() * 1440.0 / s->logicalDotsPerInchX() > 15000;
    QCOMPARE(f->CRViewer->zoom(), wide ? 100 : 1);
    f->resize(f->width() - 20, f->height());
    QTRY_COMPARE(f->CRViewer->zoom(), 1);
}

QTEST_MAIN(tst_BillsAndLinesWindows)
#include "tst_BillsAndLinesWindows.moc"
