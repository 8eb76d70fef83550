#pragma once
// " Product Purchase Order Information": the buyer marks on a grid of the
// products with their stock which are to be ordered again and which are
// discontinued, writes the marks with Update Status, and prints the order
// list of the marked products with their last supplier and purchase figures.
// A click (or the space bar) on a mark's cell turns it over; nothing is
// written before Update Status.

#include "documents/stock/ProductOrderPlan.h"

#include "shell/ToolWindow.h"

class QPushButton;
class QTableWidget;

class frm_ProductOrderInfo : public ToolWindow
{
    Q_OBJECT
public:
    explicit frm_ProductOrderInfo(QWidget *parent = nullptr);

    void PopulateProducts();
    void LoadStockFlags();
    void SaveProductFlags();
    void PrintPurchaseOrderPlan();

    QComboBox *dbc_Category = nullptr;
    QComboBox *dbc_Product = nullptr;
    QTableWidget *Grid = nullptr;
    QPushButton *cmd_ShowReport = nullptr;
    QPushButton *Cmd_Update = nullptr;
    QPushButton *Cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetupFlagsGrid();
    void FillCriteriaLists();
    void toggleCurrentFlag();
    void focusProduct();
    ProductOrderPlan::Choice choice() const;

    QList<ProductOrderPlan::Row> m_rows;   // the grid's rows as loaded, the marks as toggled
    bool m_filling = false;
};
