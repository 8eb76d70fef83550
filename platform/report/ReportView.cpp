/*
 * Shows a report on screen one page at a time, with a tool bar for paging, zoom, printing and PDF
 * export. A source is set first and laid out by viewReport; page moves go through showPage, which
 * hands the page to the inner widget, settles its size and refreshes the page text. While rows are
 * still being read, showFirstPageAhead can put up page one from the rows so far, keeping the
 * earlier report aside until rowsAllIn accepts the new one or dropReportAhead brings the old one
 * back. m_ahead marks that state and holds back paging, printing and export.
 */
#include "ReportView.h"

#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportRun.h"

#include "platform/ui/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The page itself, painted from its layout at the view's scale.
class ReportPageWidget : public QWidget
{
public:
    explicit ReportPageWidget(ReportView *view) : QWidget(nullptr), m_view(view)
    {
        // Qt does not clear the background for an opaque widget, so paintEvent has to fill the
        // whole rectangle before it may return early.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Grey edge on each side of the paper, in pixels; pageRoom and updatePageSize count it twice
    // and must stay in step with paintEvent.
    static constexpr int kGap = 12;

    // Repaints but does not resize: the caller follows with showZoom or updatePageSize when the
    // new page may differ in size.
    void setPage(const LaidOutPage &page)
    {
        m_page = page;
        update();
    }
    const LaidOutPage &page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (m_page.isNull() || !m_view->reportLayout()) return;
        const qreal k = m_view->pixelsPerPoint();
        const QRectF paper(kGap, kGap, m_page.size.width() * k, m_page.size.height() * k);
        // The shadow sticks out three pixels to the right and below, which is why updatePageSize
        // adds 3 to both sides.
        p.fillRect(paper.translated(3, 3), QColor(70, 70, 70));
        p.fillRect(paper, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(paper.topLeft());
        ReportPainter::paintPage(p, *m_view->reportLayout(), m_page, k);
    }

private:
    ReportView *m_view;
    LaidOutPage m_page;
};

namespace {
// 1 is not a percentage but the mark for "fit the page width"; the other values are per cent.
const int kZooms[] = {1, 50, 75, 100, 110, 120, 125, 150, 200};
// Rows read beyond a first page shown ahead of the rest.
constexpr int kRowsBeyondFirstPage = 100;
// How long the pages left to count when the last row comes are counted before the report is handed over.
constexpr int kTailCountMs = 50;
}

ReportView::ReportView(QWidget *parent)
    : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbr_Viewer"));
    auto addAction = [&](const QString &name, const QString &text, QStyle::StandardPixmap icon, void (ReportView::*slot)()) {
        QAction *a = m_toolBar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addAction(QStringLiteral("act_FirstPage"), tr("First Page"), QStyle::SP_MediaSkipBackward, &ReportView::firstPage);
    addAction(QStringLiteral("act_PreviousPage"), tr("Previous Page"), QStyle::SP_MediaSeekBackward, &ReportView::previousPage);
    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("lbl_Page"));
    m_pageText->setMinimumWidth(110);
    m_pageText->setAlignment(Qt::AlignCenter);
    m_toolBar->addWidget(m_pageText);
    addAction(QStringLiteral("act_NextPage"), tr("Next Page"), QStyle::SP_MediaSeekForward, &ReportView::nextPage);
    addAction(QStringLiteral("act_LastPage"), tr("Last Page"), QStyle::SP_MediaSkipForward, &ReportView::lastPage);
    m_toolBar->addSeparator();
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbo_Zoom"));
    for (int z : kZooms) m_zoomBox->addItem(z == 1 ? tr("Page Width") : QStringLiteral("%1%").arg(z), z);
    m_zoomBox->setFocusPolicy(Qt::ClickFocus);
    // activated comes from the user's choice and not from setCurrentIndex, so showZoom can move
    // the box without the change counting as the clerk's own.
    connect(m_zoomBox, &QComboBox::activated, this, &ReportView::zoomChosen);
    m_toolBar->addWidget(m_zoomBox);
    m_toolBar->addSeparator();
    QAction *print = addAction(QStringLiteral("act_Print"), tr("Print"), QStyle::SP_DialogSaveButton, &ReportView::printReport);
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QAction *exportPdf = addAction(QStringLiteral("act_Export"), tr("Export to PDF"), QStyle::SP_DialogSaveButton, &ReportView::exportReport);
    // Printing and exporting have keys of their own; with several viewers
    // open they belong to the one that has the focus.
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    exportPdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    for (QAction *a : {print, exportPdf}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), a->shortcut().toString(QKeySequence::NativeText)));
        // Added to the view as well as the tool bar, so the keys work from anywhere inside it and
        // takeKeysOfWindow finds them in actions(). The "this->" is needed because the local
        // lambda hides the member function.
        this->addAction(a);
    }
    // The tool bar is reached with Tab as well as with the mouse.
    const QList<QAction *> tools = m_toolBar->actions();
    for (QAction *a : tools)
        if (QWidget *w = m_toolBar->widgetForAction(a); w && qobject_cast<QToolButton *>(w)) w->setFocusPolicy(Qt::TabFocus);
    m_zoomBox->setFocusPolicy(Qt::StrongFocus);
    m_toolRow = new QHBoxLayout;
    m_toolRow->setContentsMargins(0, 0, 4, 0);
    m_toolRow->addWidget(m_toolBar);
    m_toolRow->addStretch(1);
    box->addLayout(m_toolRow);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scr_Page"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pageWidget = new ReportPageWidget(this);
    m_scroll->setWidget(m_pageWidget);
    m_scroll->setWidgetResizable(false);
    box->addWidget(m_scroll, 1);
    setFocusPolicy(Qt::StrongFocus);
    // Has to follow the creation of the zoom box, the scroll area and the page widget, all of
    // which the zoom functions read.
    setOpeningZoom(100);
    updatePageText();
}

// Defined here, where ReportLayout is a complete type, as unique_ptr needs that to delete it.
ReportView::~ReportView() = default;

void ReportView::addBesideTools(QWidget *control)
{
    m_toolRow->addWidget(control);
}

QWidget *ReportView::pageWidget() const
{
    return m_pageWidget;
}

// Empties the view and forgets any report kept aside; nothing is laid out until viewReport.
// Callers that still need the old report or layout must move them out beforehand.
void ReportView::setReportSource(const ReportPtr &report)
{
    m_ahead = false;
    m_reportBefore.reset();
    m_layoutBefore.reset();
    m_toolBar->setEnabled(true);
    m_report = report;
    m_layout.reset();
    m_page = 0;
    m_pageWidget->setPage({});
    updatePageText();
}

void ReportView::viewReport()
{
    if (!m_report) return;
    m_layout = std::make_unique<ReportLayout>(m_report);
    if (!m_layout->isValid()) {
        MessageService::instance().critical(this, tr("The report %1 cannot be shown: %2").arg(m_report->name(), m_layout->errorString()),
                                            tr("Report Viewer"));
        return;
    }
    showPage(0);
}

// Returns false with the view untouched when page one could still change. The layout is built and
// tested in a local first, and the members are replaced after the last check.
bool ReportView::showFirstPageAhead(const ReportPtr &rowsSoFar)
{
    if (!rowsSoFar) return false;
    // Sorted groups put the rows in order before printing, so a row read later could belong on
    // page one.
    for (const ReportGroup &g : rowsSoFar->reportTemplate().groups)
        if (g.sort) return false;
    auto layout = std::make_unique<ReportLayout>(rowsSoFar);
    layout->setRowsComing(true);
    if (!layout->isValid() || !layout->hasPage(1)) return false;
    // What follows the page's last row decides where the page breaks (a
    // heading kept with its rows, the group's footing): a row well inside
    // the rows read is followed by the same bands as in the whole report.
    int lastRow = -1;
    for (const LaidOutItem &item : layout->page(0).items)
        if (item.section == 0) lastRow = qMax(lastRow, item.row);
    // With row 40 the last on the page, 140 rows are too few (40 + 100 >= 140) and 141 are enough.
    // A page without such rows gives -1 and is refused.
    if (lastRow < 0 || lastRow + kRowsBeyondFirstPage >= rowsSoFar->rowCount()) return false;
    // When a page ahead is already up, the report kept aside stays the one to go back to, not the
    // earlier page ahead.
    ReportPtr before = m_ahead ? std::move(m_reportBefore) : m_report;
    std::unique_ptr<ReportLayout> layoutBefore = m_ahead ? std::move(m_layoutBefore) : std::move(m_layout);
    const int pageBefore = m_ahead ? m_pageBefore : m_page;
    // Clears m_ahead and the kept report, so these are set again after it, from the locals.
    setReportSource(rowsSoFar);
    m_reportBefore = std::move(before);
    m_layoutBefore = std::move(layoutBefore);
    m_pageBefore = pageBefore;
    m_layout = std::move(layout);
    m_ahead = true;
    // Disabling the bar does not disable its actions' shortcuts or the paging keys; the m_ahead
    // tests in showPage, lastPage, printReport and exportReport stop those.
    m_toolBar->setEnabled(false);
    showPage(0);
    return true;
}

// Lets the caller spend a slice of time on counting pages between reads; without a page ahead it
// does nothing.
void ReportView::countPagesAhead(int milliseconds)
{
    if (m_ahead && m_layout) m_layout->countOn(QDeadlineTimer(milliseconds));
}

// Accepts nothing but the very report object shown ahead, and goes on with its layout, so page one
// is not laid out again. On false nothing has changed.
bool ReportView::rowsAllIn(const ReportPtr &report)
{
    if (!m_ahead || !m_layout || !report || report != m_report) return false;
    // The layout must know that no more rows come before countOn runs below, or it would go on
    // treating the end as open.
    m_layout->setRowsComing(false);
    m_ahead = false;
    m_reportBefore.reset();
    m_layoutBefore.reset();
    m_toolBar->setEnabled(true);
    // What is left to count is the last rows' pages: the clerk is told the
    // whole count at once where it takes no time worth waiting for.
    m_layout->countOn(QDeadlineTimer(kTailCountMs));
    updatePageText();
    return true;
}

bool ReportView::dropReportAhead()
{
    if (!m_ahead) return false;
    // Moved to locals because setReportSource resets both members.
    ReportPtr before = std::move(m_reportBefore);
    std::unique_ptr<ReportLayout> layout = std::move(m_layoutBefore);
    const int page = m_pageBefore;
    setReportSource(before);
    // The earlier report had not been laid out yet; viewReport does it now, or leaves the view
    // empty if there was no report.
    if (!layout) {
        viewReport();
        return true;
    }
    m_layout = std::move(layout);
    showPage(page);
    return true;
}

// Screen pixels for one point. At 100 % on a 96 dpi screen this is 96 / 72 = 1.333, so a page 600
// points wide takes 800 pixels; for page width it is the free room divided by the page's width.
qreal ReportView::pixelsPerPoint() const
{
    if (m_shown == 1) {
        const LaidOutPage &page = m_pageWidget->page();
        const qreal pageWidth = page.isNull() ? (m_report ? m_report->pageSetup().size.width() : 595) : page.size.width();
        // The lower limits keep the scale positive when the view is narrower than its own edges,
        // and avoid dividing by zero.
        return qMax<qreal>(0.05, pageRoom() / qMax<qreal>(1, pageWidth));
    }
    return m_shown / 100.0 * logicalDpiX() / 72.0;
}

// A zoom set this way sticks: m_clerksZoom keeps showPage and resizeEvent from replacing it with a
// fitted one.
void ReportView::setZoom(int zoom)
{
    if (zoom <= 0) return;
    m_zoom = zoom;
    m_clerksZoom = true;
    showZoom(zoom);
}

// Sets a wish rather than a fixed zoom: it gives way to page width while the page does not fit,
// and comes back when there is room.
void ReportView::setOpeningZoom(int zoom)
{
    if (zoom <= 0) return;
    m_zoom = zoom;
    m_clerksZoom = false;
    showZoom(openingZoom());
}

// A 600 point page at 100 % and 96 dpi needs 800 pixels: with 700 free the answer is 1 (page
// width), with 850 it is 100. m_zoom itself is left alone, so widening the window restores it.
int ReportView::openingZoom() const
{
    const LaidOutPage &page = m_pageWidget->page();
    if (m_zoom == 1 || page.isNull()) return m_zoom;
    const qreal wide = page.size.width() * m_zoom / 100.0 * logicalDpiX() / 72.0;
    return wide > pageRoom() ? 1 : m_zoom;
}

// Room is kept for the vertical scroll bar even while it is hidden, so its appearing does not push
// a fitted page out of view. A viewport of 800 with a hidden bar 16 wide leaves 800 - 24 - 4 - 16
// = 756.
int ReportView::pageRoom() const
{
    // The page widget is the page, its grey edge, three pixels more and one
    // its rounding up may add (updatePageSize); the vertical scroll bar comes
    // as soon as the page is taller than the view. What is left is the page's.
    return m_scroll->viewport()->width() - 2 * ReportPageWidget::kGap - 4
           - (m_scroll->verticalScrollBar()->isVisible() ? 0 : m_scroll->verticalScrollBar()->sizeHint().width());
}

// Changes what is displayed (m_shown) and not what was asked for (m_zoom), which openingZoom needs
// to get back to.
void ReportView::showZoom(int zoom)
{
    m_shown = zoom;
    int index = -1;
    for (int i = 0; i < m_zoomBox->count(); ++i)
        if (m_zoomBox->itemData(i).toInt() == zoom) index = i;
    // A zoom missing from the list, such as 90, is appended as "90%" so that the box can show it.
    if (index < 0) {
        m_zoomBox->addItem(QStringLiteral("%1%").arg(zoom), zoom);
        index = m_zoomBox->count() - 1;
    }
    m_zoomBox->setCurrentIndex(index);
    updatePageSize();
}

void ReportView::zoomChosen(int index)
{
    setZoom(m_zoomBox->itemData(index).toInt());
}

void ReportView::updatePageSize()
{
    const LaidOutPage &page = m_pageWidget->page();
    if (page.isNull()) {
        m_pageWidget->resize(m_scroll->viewport()->size());
        return;
    }
    const qreal k = pixelsPerPoint();
    // A width of 793.3 pixels is rounded up to 794 and becomes 794 + 24 + 3 = 821 with the edges
    // and the shadow.
    m_pageWidget->resize(qCeil(page.size.width() * k) + 2 * ReportPageWidget::kGap + 3,
                         qCeil(page.size.height() * k) + 2 * ReportPageWidget::kGap + 3);
    m_pageWidget->update();
}

// Indexes out of range are ignored, so Previous on the first page (-1) and Next on the last simply
// do nothing. Ahead of the rows, page 0 alone is let through.
void ReportView::showPage(int index)
{
    if (!m_layout || index < 0 || (m_ahead && index > 0)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Finding out whether a page exists may mean laying out the pages up to it, hence the wait
    // cursor.
    const bool exists = m_layout->hasPage(index);
    QApplication::restoreOverrideCursor();
    if (!exists) return;
    m_page = index;
    m_pageWidget->setPage(m_layout->page(index));
    // Must come after setPage, since openingZoom judges by the width of the page now held. Both
    // branches end in updatePageSize.
    if (!m_clerksZoom && openingZoom() != m_shown) showZoom(openingZoom());
    else updatePageSize();
    m_scroll->verticalScrollBar()->setValue(0);
    updatePageText();
    emit pageChanged(index);
}

void ReportView::firstPage() { showPage(0); }
void ReportView::previousPage() { showPage(m_page - 1); }
void ReportView::nextPage() { showPage(m_page + 1); }

void ReportView::lastPage()
{
    if (!m_layout || m_ahead) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The full count needs the layout carried to its end, which can take a while on a long report.
    const int pages = m_layout->pageCount();
    QApplication::restoreOverrideCursor();
    showPage(pages - 1);
}

void ReportView::updatePageText()
{
    if (!m_layout || m_pageWidget->page().isNull()) {
        m_pageText->setText(QString());
        return;
    }
    const int known = m_layout->pagesKnown();
    // "1 of 3+" until the last page has been reached.
    m_pageText->setText(tr("Page %1 of %2%3").arg(m_page + 1).arg(known).arg(m_layout->isComplete() ? QString() : QStringLiteral("+")));
}

void ReportView::printReport()
{
    // Printing works from the report, not from the layout on screen, so a report still being read
    // must be kept out.
    if (m_report && !m_ahead) ReportRun::printOut(m_report, this);
}

void ReportView::exportReport()
{
    if (!m_report || m_ahead) return;
    const QString proposed = QDir(ReportRun::printFolder()).filePath(ReportRun::proposedFileName(*m_report));
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to PDF"), proposed, tr("PDF files (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    QString error;
    if (!ReportRun::exportPdf(m_report, path, &error))
        MessageService::instance().warn(this, tr("The report could not be exported: %1").arg(error), tr("Report Viewer"));
}

// The view may be placed in its window after it is built, so the keys are handed over again on
// being shown or given a new parent.
bool ReportView::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) takeKeysOfWindow();
    return QWidget::event(event);
}

void ReportView::takeKeysOfWindow()
{
    // The window is what the user sees as one: the widget a work-area frame
    // holds, or the top-level window.
    QWidget *window = this;
    while (window->parentWidget() && !window->isWindow() && !qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        window = window->parentWidget();
    // The view is itself the window and already carries the actions.
    if (window == this) return;
    for (QAction *a : actions())
        if (!window->actions().contains(a)) window->addAction(a);
}

// Home and End page only with Ctrl; without it, as with other keys, the event goes on to QWidget.
void ReportView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: previousPage(); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) { firstPage(); return; }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) { lastPage(); return; }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// A fitted or opening zoom follows the new width; a percentage the clerk chose stays as it is.
void ReportView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_clerksZoom && openingZoom() != m_shown) showZoom(openingZoom());
    else if (m_shown == 1) updatePageSize();
}
