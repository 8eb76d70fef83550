#pragma once
// "CHART OF ACCOUNTS" of the reports menu: the printed chart on a viewer
// that fills the window. F4 closes it.

#include <QWidget>

class ReportView;

class frm_rpt_COA : public QWidget
{
    Q_OBJECT
public:
    explicit frm_rpt_COA(QWidget *parent = nullptr);

    void PrintVoucherCOA();

    ReportView *CRViewer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_loaded = false;
};
