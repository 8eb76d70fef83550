/*
 * Shows the printed chart of accounts in a viewer that fills the window, building the report at
 * the first show rather than in the constructor.
 */
#include "frm_rpt_COA.h"

#include "AccountsWindowKit.h"

#include "ChartPrintout.h"
#include "platform/report/ReportView.h"

#include <QKeyEvent>
#include <QVBoxLayout>

frm_rpt_COA::frm_rpt_COA(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_rpt_COA"));
    setWindowTitle(QStringLiteral("CHART OF ACCOUNTS"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    CRViewer = new ReportView(this);
    CRViewer->setObjectName(QStringLiteral("CRViewer"));
    box->addWidget(CRViewer);
    resize(900, 620);
}

void frm_rpt_COA::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window hidden and shown again keeps the report it has; only the first show builds one.
    if (m_loaded) return;
    m_loaded = true;
    PrintVoucherCOA();
}

void frm_rpt_COA::PrintVoucherCOA()
{
    // On a null report the viewer is left as it was.
    if (ReportPtr rpt = ChartPrintout::PrintVoucherCOA(this)) {
        CRViewer->setReportSource(rpt);
        CRViewer->viewReport();
        CRViewer->setOpeningZoom(120);
    }
}

void frm_rpt_COA::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4) {
        AccountsWindowKit::closeWindow(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
