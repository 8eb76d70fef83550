#pragma once
// The report viewer control: one page of a report at a time, with its own
// tool bar (pages, zoom, print, export). Pages are laid out as they are shown,
// so a report of thousands of pages opens at once.
//
// Zoom 1 fits the page to the width of the view; any other value is a
// percentage of the printed size. A page that the window's zoom would show
// wider than the view opens fitted to its width instead, so that the last
// column (a trial balance's Closing Cr) is read without scrolling on a small
// screen; a zoom the clerk chooses from the tool bar is shown as chosen.

#include "ReportObject.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolBar;
class ReportLayout;
class ReportPageWidget;

class ReportView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportView(QWidget *parent = nullptr);
    ~ReportView() override;

    void setReportSource(const ReportPtr &report);
    ReportPtr reportSource() const { return m_report; }
    // Lays out and shows the first page.
    void viewReport();
    // The first page of a report whose rows are still being read, laid out
    // from the rows read so far. It is shown only when the rows still to
    // come cannot change it: no group puts the rows in an order of its own,
    // and the page ends well before the last row read. Until the whole
    // report is set, the other pages, printing and exporting wait.
    // False, and nothing changes, when the page cannot be known yet.
    // Its rows may be the table the reader is still filling: the pages
    // after the first are then counted as the rows come (countPagesAhead),
    // and rowsAllIn() makes it the whole report without laying it out again.
    bool showFirstPageAhead(const ReportPtr &rowsSoFar);
    bool showsFirstPageAhead() const { return m_ahead; }
    // Counts on through the pages the rows read so far settle, for at most
    // `milliseconds`, so that little is left to count once the last row is in.
    void countPagesAhead(int milliseconds);
    // The report shown ahead has all its rows now (and its sub-reports'):
    // its pages, printing and exporting are open. False, and nothing
    // changes, when `report` is not the one shown ahead.
    bool rowsAllIn(const ReportPtr &report);
    // The reading ended without the report shown ahead (Cancel, a refusal):
    // the report shown before it comes back on the page it stood at, with
    // its pages as far as they were counted. False when none is shown ahead.
    bool dropReportAhead();

    // Shows the page at this zoom, whatever its width, as the clerk's choice
    // in the tool bar does.
    void setZoom(int zoom);
    // The window's zoom for the reports it shows: a page wider than the view
    // at it is shown fitted to the view's width, as the view is resized too,
    // until a zoom is chosen.
    void setOpeningZoom(int zoom);
    // The zoom asked for: the window's, or the one chosen.
    int zoom() const { return m_zoom; }
    // The zoom the page is shown at.
    int shownZoom() const { return m_shown; }
    // Screen pixels a printed point takes at the present zoom.
    qreal pixelsPerPoint() const;

    int currentPage() const { return m_page; } // 0 for the first
    ReportLayout *reportLayout() const { return m_layout.get(); }
    QToolBar *toolBar() const { return m_toolBar; }
    // A control of the window that stands at the end of the viewer's tool
    // row (how far a report's reading has come, its Cancel): there is room
    // for it beside the tools, and it stays usable while they wait.
    void addBesideTools(QWidget *control);
    QWidget *pageWidget() const;

public slots:
    void showPage(int index);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void printReport();
    void exportReport();

signals:
    void pageChanged(int index);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Print and export answer their keys wherever the focus is in the window
    // the viewer stands in (its criteria too), not only on the viewer.
    void takeKeysOfWindow();
    void updatePageText();
    void updatePageSize();
    void zoomChosen(int index);
    // The window's zoom, or the page width where the page would be wider than the view at it.
    int openingZoom() const;
    // The pixels the page itself may take across the view without a horizontal scroll bar.
    int pageRoom() const;
    void showZoom(int zoom);

    ReportPtr m_report;
    std::unique_ptr<ReportLayout> m_layout;
    int m_page = 0;
    int m_zoom = 100;
    int m_shown = 100;
    bool m_clerksZoom = false;
    bool m_ahead = false;
    // What was shown before the report ahead, kept until that report is whole.
    ReportPtr m_reportBefore;
    std::unique_ptr<ReportLayout> m_layoutBefore;
    int m_pageBefore = 0;
    QToolBar *m_toolBar = nullptr;
    QHBoxLayout *m_toolRow = nullptr;
    QLabel *m_pageText = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReportPageWidget *m_pageWidget = nullptr;
};
