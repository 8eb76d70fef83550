#pragma once
// The product editor, one window for the three styles that the setting
// DefaultProductForm chooses between: the master-data editor over the
// products of one group and category, declared by ProductEditorVariants,
// the product rules kept by ProductRecords.
//
//   Browse: the group and category boxes filter; navigator, Search, New, Edit, Delete
//   New:    a code offered (style A and B: the short code, its bar-code
//           number and symbol), "&Save" and "&Cancel"
//   Edit:   "&Update" and "&Cancel"
//
// What this window adds to the engine: the bar-code symbol of the short code
// at its top right, the unit's pack size beside the unit, and the loose
// prices that follow the pack prices by that size (styles A and B).

#include "FinderEditor.h"
#include "products/ProductRecords.h"
#include "products/ProductStyle.h"

#include "shell/DataBoundList.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class ProductEditor : public FinderEditor
{
    Q_OBJECT
public:
    explicit ProductEditor(ProductStyle style, QWidget *parent = nullptr);

    ProductStyle style() const { return m_style; }

    DataBoundList *dbc_Group = nullptr;
    DataBoundList *dbc_Category = nullptr;
    QLineEdit *txt_ProductCode = nullptr;     // "txt_code" in the standard style
    QLineEdit *txt_ProductCodeOld = nullptr;  // styles A and B
    QCheckBox *chk_discontinue = nullptr;
    QPlainTextEdit *txt_Title = nullptr;
    DataBoundList *dbc_Brand = nullptr;
    DataBoundList *dbc_Unit = nullptr;
    QLineEdit *txt_Scale = nullptr;           // styles A and B
    QLineEdit *txt_ReOrder = nullptr;         // standard style
    QLineEdit *txt_Weight = nullptr;          // style B
    QLineEdit *txt_Unitprice = nullptr;
    QLineEdit *txt_Unitprice2 = nullptr;
    QLineEdit *txt_SPrice = nullptr;
    QLineEdit *txt_SPrice2 = nullptr;
    QPlainTextEdit *txt_Remarks = nullptr;
    QLabel *picBarcode = nullptr;             // styles A and B

protected:
    void fieldChanged(const QString &control) override;
    void recordShown() override;
    void newRecordOffered() override;
    void entrySaved(EditorMode savedFrom) override;

private:
    ProductEditor(ProductStyle style, std::shared_ptr<ProductRecords> rules, QWidget *parent);
    void showScale();
    void drawBarcode(const QString &shortCode);

    ProductStyle m_style;
    std::shared_ptr<ProductRecords> m_rules;
};
