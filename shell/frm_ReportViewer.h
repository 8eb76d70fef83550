#pragma once
// The report viewer window: one prepared report on screen, inside the main
// window. Every preview opens a new one, so several can be open side by side,
// each with its own report; Esc closes the one in front.
//
//   frm_ReportViewer::preview(report, this, 125);   // page width on a small screen
//
// The report comes complete (rows, title, formula texts, sub-reports): the
// window neither changes nor refreshes it, and lets it go when it closes.

#include "platform/report/Cls_Business.h"
#include "platform/report/ReportObject.h"

#include <QWidget>

class QMdiArea;
class QSqlQuery;
class ReportView;

class frm_ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit frm_ReportViewer(QWidget *parent = nullptr);
    ~frm_ReportViewer() override;

    // The report to show; set before the window is shown, it is read when the window loads.
    ReportPtr Temp;
    // The viewer control, always filling the window.
    ReportView *CRViewer = nullptr;

    // Opens a new viewer with the report in the main window's work area (the
    // MDI area found from host; a window of its own when there is none), and
    // sets its zoom: page width on a screen of at most 15000 twips, else widePercent.
    static frm_ReportViewer *preview(const ReportPtr &report, QWidget *host, int widePercent = 100);
    static QMdiArea *findWorkArea(QWidget *host);
    // A listing the tool windows print: the rows on the template, its title,
    // the company name, the criteria and the letter-head footer in formulas
    // 1 to 3, onto a new viewer. Says "No Data Found ..." and opens nothing
    // for no rows; the viewer opened, else null.
    static frm_ReportViewer *previewListing(Cls_Business::Method method, QSqlQuery &rows, const QString &title,
                                            const QString &criteria, QWidget *host, int widePercent = 100);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadReport();
    void closeViewer();
    bool m_loaded = false;
};
