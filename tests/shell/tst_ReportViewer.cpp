// The report viewer window, driven as a user would: every preview a new
// window inside the main window, each with its own report; the zoom at page
// width or per cent; paging; Esc closes only the window in front.

#include "ReportFixtures.h"

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportView.h"
#include "shell/frm_ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

// Builds a ledger in which the date, account and amount stay the same and only the numbers differ.
// The voucher code counts from 0 and the description from 1, so the first row is CP-0 with Payment
// 1.
ReportPtr longLedger(int lines)
{
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_AccountLedgerReport"));
    QList<QVariantList> rows;
    for (int i = 0; i < lines; ++i)
        rows << QVariantList{i, QDate(2026, 12, 1), QStringLiteral("CP-%1").arg(i), 110001, QStringLiteral("CASH IN HAND"), 0, 0,
                             QStringLiteral("250"), QStringLiteral("Cr"), QStringLiteral("Payment %1").arg(i + 1)};
    r->setDataSource(ReportFixtures::table(rows));
    r->setFormula(1, QStringLiteral("AL-NOOR STORE"));
    return r;
}

struct MainWindow
{
    // The work area starts without a parent; setCentralWidget gives it to the window, which then
    // deletes it. The constructor waits for the window to be exposed because the tests rely on
    // active windows, focus and real sizes.
    QMainWindow window;
    QMdiArea *area = new QMdiArea;
    MainWindow()
    {
        window.setCentralWidget(area);
        window.resize(1000, 760);
        window.show();
        QVERIFY(Waits::exposed(&window));
    }
};

frm_ReportViewer *viewerOf(QMdiSubWindow *sub)
{
    // Gives null both for no subwindow and for one that holds some other widget, so a comparison
    // with it fails instead of crashing.
    return sub ? qobject_cast<frm_ReportViewer *>(sub->widget()) : nullptr;
}

} // namespace

class tst_ReportViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPreviewOpensANewWindow();
    void escClosesOnlyTheActiveWindow();
    void zoomFitsThePageWidthOrTakesAPercentage();
    void pagesTurnAndAreLaidOutAsShown();
    void viewerAlwaysFillsTheWindow();
    void withoutMainWindowItStandsAlone();
};

void tst_ReportViewer::initTestCase()
{
    ReportFixtures::useBuildLibrary();
}

void tst_ReportViewer::everyPreviewOpensANewWindow()
{
    MainWindow main;
    ReportPtr slip = ReportFixtures::saleSlip();
    ReportPtr voucher = ReportFixtures::cashPaymentVoucher();
    // The host is any window of the main window: the viewer goes into its work area.
    QWidget *documentWindow = new QWidget;
    main.area->addSubWindow(documentWindow)->show();
    frm_ReportViewer *first = frm_ReportViewer::preview(slip, documentWindow, 125);
    frm_ReportViewer *second = frm_ReportViewer::preview(voucher, &main.window, 125);
    QVERIFY(first && second && first != second);
    QCOMPARE(main.area->subWindowList().size(), 3);
    QCOMPARE(first->windowTitle(), QStringLiteral("Report Viewer"));
    QCOMPARE(first->Temp, slip);
    QCOMPARE(second->Temp, voucher);
    QCOMPARE(first->CRViewer->reportSource(), slip);
    QCOMPARE(second->CRViewer->reportSource(), voucher);
    QVERIFY(first->CRViewer->reportLayout());
    QCOMPARE(first->CRViewer->currentPage(), 0);
    QCOMPARE(viewerOf(main.area->activeSubWindow()), second);
    // The same report twice is two windows all the same.
    frm_ReportViewer *third = frm_ReportViewer::preview(slip, &main.window);
    QVERIFY(third != first);
    QCOMPARE(main.area->subWindowList().size(), 4);
    second->grab().save(QStringLiteral(RB_SHOTS_DIR "/report_viewer.png"));
}

void tst_ReportViewer::escClosesOnlyTheActiveWindow()
{
    MainWindow main;
    frm_ReportViewer *first = frm_ReportViewer::preview(ReportFixtures::saleSlip(), &main.window);
    frm_ReportViewer *second = frm_ReportViewer::preview(ReportFixtures::trialBalance(), &main.window);
    QPointer<frm_ReportViewer> firstAlive(first), secondAlive(second);
    // A weak pointer, since a strong one held here would keep the report alive and the last check
    // could never pass.
    std::weak_ptr<ReportObject> secondReport = second->Temp;
    main.area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(second->parentWidget()));
    // Esc goes to whatever widget has the focus, so wait until that lies inside the second viewer;
    // sent earlier, it could reach the first one.
    QTRY_VERIFY(QApplication::focusWidget() && second->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The guarded pointer turns null only when the viewer is deleted, so a window that was merely
    // hidden would fail here. Deletion may wait for the event loop, hence the retry.
    QTRY_VERIFY(!secondAlive);
    QVERIFY(firstAlive);
    QCOMPARE(main.area->subWindowList().size(), 1);
    QCOMPARE(viewerOf(main.area->subWindowList().first()), first);
    // Closing the window let its report go.
    QTRY_VERIFY(secondReport.expired());
}

void tst_ReportViewer::zoomFitsThePageWidthOrTakesAPercentage()
{
    MainWindow main;
    frm_ReportViewer *v = frm_ReportViewer::preview(ReportFixtures::trialBalance(), &main.window, 120);
    QCOMPARE(v->CRViewer->zoom(), ReportRun::previewZoom(120));
    // A zoom of 1 stands for page width, not one per cent.
    v->CRViewer->setZoom(1);
    QWidget *page = v->CRViewer->pageWidget();
    auto *scroll = v->CRViewer->findChild<QScrollArea *>();
    QVERIFY(scroll);
    // At page width the page takes the view's width, give or take the grey edge.
    QVERIFY(qAbs(page->width() - scroll->viewport()->width()) < 40);
    v->CRViewer->setZoom(100);
    const qreal at100 = v->CRViewer->pixelsPerPoint();
    // A point is 1/72 inch, so a screen of 96 dots per inch gives 96 / 72 = 1.333 pixels per point
    // at 100 per cent, and 2.667 at 200.
    QCOMPARE(at100, v->CRViewer->logicalDpiX() / 72.0);
    const int width100 = page->width();
    v->CRViewer->setZoom(200);
    QCOMPARE(v->CRViewer->pixelsPerPoint(), 2 * at100);
    // Asks for 1.9 times rather than exactly double, leaving room for rounding: a page 800 pixels
    // wide must grow beyond 1520.
    QVERIFY(page->width() > width100 * 19 / 10);
    // A zoom the box does not list is added to it.
    v->CRViewer->setZoom(133);
    QCOMPARE(v->CRViewer->zoom(), 133);
}

void tst_ReportViewer::pagesTurnAndAreLaidOutAsShown()
{
    MainWindow main;
    frm_ReportViewer *v = frm_ReportViewer::preview(longLedger(3000), &main.window);
    ReportView *view = v->CRViewer;
    // Layout runs only as far as the display needs: of 3000 rows no more than two pages are known
    // yet, and the plus sign at the end of the label shows that the total is still open.
    QVERIFY(view->reportLayout()->pagesKnown() <= 2);
    auto *label = view->findChild<QLabel *>(QStringLiteral("lbl_Page"));
    QVERIFY(label->text().endsWith(QLatin1Char('+')));
    view->findChild<QAction *>(QStringLiteral("act_NextPage"))->trigger();
    QCOMPARE(view->currentPage(), 1);
    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(view->currentPage(), 2);
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(view->currentPage(), 1);
    view->findChild<QAction *>(QStringLiteral("act_LastPage"))->trigger();
    // Read after the jump, when the last page has been reached. Pages count from 0 in the view and
    // from 1 in the label: with 60 pages the current page is 59 and the label reads Page 60 of 60,
    // as arg fills both places marked %1.
    const int pages = view->reportLayout()->pageCount();
    QCOMPARE(view->currentPage(), pages - 1);
    QCOMPARE(label->text(), QStringLiteral("Page %1 of %1").arg(pages));
    view->nextPage(); // past the last page nothing moves
    QCOMPARE(view->currentPage(), pages - 1);
    view->findChild<QAction *>(QStringLiteral("act_FirstPage"))->trigger();
    QCOMPARE(view->currentPage(), 0);
}

void tst_ReportViewer::viewerAlwaysFillsTheWindow()
{
    MainWindow main;
    frm_ReportViewer *v = frm_ReportViewer::preview(ReportFixtures::saleSlip(), &main.window);
    auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget());
    for (const QSize &s : {QSize(120, 90), QSize(700, 500)}) {
        sub->showNormal();
        sub->resize(s);
        QTRY_COMPARE(v->CRViewer->geometry(), v->rect());
    }
    sub->showMaximized();
    QTRY_COMPARE(v->CRViewer->geometry(), v->rect());
    // The main window is 1000 wide, so passing the 700 of the last size shows that the window
    // really was maximized.
    QVERIFY(v->width() > 700);
}

void tst_ReportViewer::withoutMainWindowItStandsAlone()
{
    std::unique_ptr<QWidget> host(new QWidget);
    // The host has no main window above it, so the viewer has no work area to enter and must be a
    // top-level window that shows itself.
    QPointer<frm_ReportViewer> v = frm_ReportViewer::preview(ReportFixtures::saleSlip(), host.get());
    QVERIFY(v);
    QVERIFY(v->isWindow());
    QVERIFY(v->isVisible());
    QTest::keyClick(v->CRViewer, Qt::Key_Escape);
    QTRY_VERIFY(!v);
}

QTEST_MAIN(tst_ReportViewer)
#include "tst_ReportViewer.moc"
