/*
 * Shows a prepared report in a window, inside an MDI work area when one can be found from the host
 * and as a window of its own otherwise. previewListing turns query rows into a report and passes
 * it to preview, which creates the viewer, stores the report in Temp, places the window and shows
 * it. The first show event then hands Temp to the view control, so Temp must be set before show.
 * Closing goes through closeViewer, which closes the MDI frame if there is one.
 */
#include "frm_ReportViewer.h"

#include "CenterInMdi.h"
#include "EscapeKey.h"

#include "AppConfig.h"

#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/report/ReportView.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

frm_ReportViewer::frm_ReportViewer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_ReportViewer"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    CRViewer = new ReportView(this);
    CRViewer->setObjectName(QStringLiteral("CRViewer"));
    box->addWidget(CRViewer);
    setFocusProxy(CRViewer);
    // Esc closes the viewer wherever its focus is: on the page, the tool bar
    // or the zoom list, none of which passes the key on by itself; the zoom
    // list's drop-down, when open, is closed first.
    auto *esc = EscapeKey::install(this, [this] { closeViewer(); });
    esc->setObjectName(QStringLiteral("key_Close"));
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

void frm_ReportViewer::closeViewer()
{
    // The sub-window is what the user sees as this window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}

frm_ReportViewer::~frm_ReportViewer() = default;

// Looks first among the host's own ancestors, then anywhere below its top-level window, so a
// dialog beside the work area still finds it. A null host gives null.
QMdiArea *frm_ReportViewer::findWorkArea(QWidget *host)
{
    for (QWidget *w = host; w; w = w->parentWidget())
        if (auto *area = qobject_cast<QMdiArea *>(w)) return area;
    if (host) {
        if (auto *area = host->window()->findChild<QMdiArea *>()) return area;
    }
    return nullptr;
}

frm_ReportViewer *frm_ReportViewer::previewListing(Cls_Business::Method method, QSqlQuery &rows, const QString &title,
                                                   const QString &criteria, QWidget *host, int widePercent)
{
    auto table = ReportTable::fromQuery(rows);
    // Asked before the report is created, so a listing without rows stops here and no report or
    // window is made.
    if (ReportRun::noData(table->rowCount(), host)) return nullptr;
    ReportPtr report = ReportRun::create(method, host);
    if (!report) return nullptr;
    const SettingsRecord &s = AppConfig::values();
    report->setDataSource(table);
    report->discardSavedData();
    report->setTitle(title);
    report->setFormula(1, s.CompanyName);
    report->setFormula(2, criteria);
    report->setFormula(3, s.LetterHeadFooter);
    return preview(report, host, widePercent);
}

frm_ReportViewer *frm_ReportViewer::preview(const ReportPtr &report, QWidget *host, int widePercent)
{
    if (!report) return nullptr;
    auto *viewer = new frm_ReportViewer;
    viewer->Temp = report;
    if (QMdiArea *area = findWorkArea(host)) {
        QMdiSubWindow *sub = area->addSubWindow(viewer);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Most of the work area, in its middle, as every child window opens.
        const QSize room = area->viewport()->size();
        // Nine tenths of the room, but at least 480 by 360: a room of 1000 by 700 gives 900 by
        // 630, one of 500 by 300 gives 480 by 360.
        const QSize size(qMax(480, room.width() * 9 / 10), qMax(360, room.height() * 9 / 10));
        sub->resize(size);
        CenterInMdi(viewer, area->window());
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        viewer->resize(900, 700);
        CenterInMdi(viewer, host ? host->window() : nullptr);
        viewer->show();
    }
    viewer->CRViewer->setOpeningZoom(ReportRun::previewZoom(widePercent));
    viewer->CRViewer->setFocus();
    return viewer;
}

void frm_ReportViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again when a hidden window is shown once more; the flag keeps the report
    // from being loaded a second time.
    if (!m_loaded) loadReport();
}

void frm_ReportViewer::loadReport()
{
    m_loaded = true;
    CRViewer->setReportSource(Temp);
    CRViewer->viewReport();
}

void frm_ReportViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeViewer();
        return;
    }
    QWidget::keyPressEvent(event);
}
