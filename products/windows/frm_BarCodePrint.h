#pragma once
// " Bar Code Stickers Printing": a list of products, each with a number of
// labels, printed as price stickers on one of five label styles -- four
// sheets of a fixed size and the continuous roll, whose labels also carry
// each product's EAN-13 symbol. The command's rights apply: printing needs
// PRINT, checked again when it runs.

#include "products/BarcodeSheet.h"

#include "shell/RightsGate.h"
#include "shell/ToolWindow.h"

class AmountBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frm_BarCodePrint : public ToolWindow
{
    Q_OBJECT
public:
    explicit frm_BarCodePrint(QWidget *parent = nullptr);

    void AddLabelLine();
    void PrintBarcodeLabels();
    const BarcodeSheet &sheet() const { return m_sheet; }

    QComboBox *dbc_Group = nullptr;       // the categories
    AmountBox *txt_Code = nullptr;
    QComboBox *dbc_Product = nullptr;
    AmountBox *txt_QtyUsed = nullptr;
    QPushButton *cmd_AddEntry = nullptr;
    QPushButton *cmd_ClearEntry = nullptr;
    QTableWidget *Grid = nullptr;
    QLineEdit *txt_Total = nullptr;
    QComboBox *Cbo_Sheet = nullptr;
    AmountBox *txt_EmptyCounter = nullptr;
    QCheckBox *Chk_HideRate = nullptr;
    QCheckBox *Chk_ClearGrid = nullptr;
    QCheckBox *chk_AutoPrint = nullptr;
    QPushButton *cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;
    QLabel *picBarcode = nullptr;
    QLineEdit *txt_BarCode = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillProducts();
    void categoryChanged();
    void productChosen();
    void codeTyped(const QString &text);
    void clearEntry();
    void takeBackLine(int row);
    void clearAll();
    void FillGrid();
    void pickProduct();
    void refuse(const BarcodeSheet::Refusal &refusal);

    BarcodeSheet m_sheet;
    RightsGate m_rights;
    QVariant m_category;
    bool m_filling = false;
};
