#pragma once
// " Products Purchase Sales Rate And Stock Opening Quantity Modifications":
// the products of a group, a category or one product in a grid edited in
// place -- code, title, the purchase and sale prices and the opening stock
// of the current session -- and Update writes the changed rows back in one
// transaction. A discount proposes a reduced second sale price for all
// listed products; a double click on a row's number deletes a product that
// nothing uses; Print previews the price list.
//
// The command's rights apply: Update needs EDIT, the delete DELETE and the
// price list PRINT, each checked again when it runs.

#include "products/ProductRates.h"

#include "shell/RightsGate.h"
#include "shell/ToolWindow.h"

class AmountBox;
class GridCellEditor;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class RatesGridModel;

class frm_ProductRatesInfo : public ToolWindow
{
    Q_OBJECT
public:
    explicit frm_ProductRatesInfo(QWidget *parent = nullptr);

    // Refills the product box from the group and category chosen.
    void PopulateProducts();
    // Show Data: the grid from the books.
    void LoadProductRates();
    void SaveProductRates();
    void DeleteRatesProduct(qint64 productId);
    void PrintProductRates();

    const ProductRates &rates() const { return m_rates; }
    RatesGridModel *gridModel() const { return m_model; }

    QComboBox *dbc_Group = nullptr;
    QComboBox *dbc_Category = nullptr;
    QComboBox *dbc_Product = nullptr;
    QLineEdit *txt_ProductCode = nullptr;
    AmountBox *txt_DiscPercent = nullptr;
    QCheckBox *chk_OrderBy = nullptr;
    QCheckBox *Chk_ShowZeroBalance = nullptr;
    QPushButton *cmd_ShowReport = nullptr;
    QPushButton *Cmd_Print = nullptr;
    QPushButton *Cmd_Update = nullptr;
    QPushButton *cmd_Close = nullptr;
    QTableView *Grid = nullptr;
    GridCellEditor *txt_Grid = nullptr;
    QProgressBar *prg_Update = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RatesFilter filter() const;
    // The grid's columns at their widths on the sheet, the product's key hidden.
    void InitRatesGrid();
    void FillGroups();
    void FillCategories();
    void groupChanged();
    void categoryChanged();
    void productChanged();
    void codeTyped(const QString &text);
    void codeEntered();
    void pickCode();
    void pickProduct();
    void emptyGrid();
    void PlaceRatesCellEditor();
    void cellMoved(int move, int row, int column);
    void findProductRow();
    void focusCode();

    ProductRates m_rates;
    RightsGate m_rights;
    RatesGridModel *m_model = nullptr;
    QVariant m_group, m_category, m_product;   // the choices last acted on
    bool m_filling = false;
};
