#pragma once
// " Products Purchase Sales Rate And Stock Adjustment ": one product at a
// time -- its codes, two purchase and two sale prices and re-order level
// beside its current stock -- and an adjustment of its opening stock by a
// quantity in or out at the loose purchase price, with an expiry date.
// "&Stock Update" writes both in one transaction and empties the window for
// the next product. The command's rights apply: the update needs EDIT.

#include "products/ProductStockAdjustment.h"

#include "shell/RightsGate.h"
#include "shell/ToolWindow.h"

class AmountBox;
class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm_ProductRatesInfo2 : public ToolWindow
{
    Q_OBJECT
public:
    explicit frm_ProductRatesInfo2(QWidget *parent = nullptr);

    void PopulateProducts();
    void ShowProductRates();
    void SaveRatesAndAdjustStock();
    void ClearProductRates();

    Money currentStock() const { return m_currentStock; }

    QLineEdit *txt_ProductCode = nullptr;
    QLineEdit *txt_ProductCodeOld = nullptr;
    QLabel *lbl_StockQty = nullptr;
    QComboBox *dbc_Product = nullptr;
    AmountBox *txt_UnitPrice = nullptr;
    QLineEdit *txt_UnitPrice2 = nullptr;
    AmountBox *txt_SPrice = nullptr;
    AmountBox *txt_SPrice2 = nullptr;
    QLineEdit *txt_Stock = nullptr;
    QLabel *lbl_NewStock = nullptr;
    AmountBox *txt_ReOrder = nullptr;
    DateBox *dtp_ExpDate = nullptr;
    QPushButton *Cmd_Update = nullptr;
    QPushButton *cmd_Close = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void productChanged();
    void codeTyped(const QString &text);
    void showNewStock();
    bool stockKeyRefused(const QKeyEvent *key) const;

    RightsGate m_rights;
    QVariant m_product;            // the choice last acted on
    Money m_currentStock;
    bool m_expiryGiven = false;    // the operator set or emptied the expiry date
    bool m_filling = false;
};
