#pragma once
// " Product Group Category Shifting": one product moves to another group and
// category, its brand set in the same step, after the operator has agreed
// that its whole history then counts under them. The command's rights
// apply: the shift needs EDIT.

#include "shell/RightsGate.h"
#include "shell/ToolWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frm_ProductGroupChange : public ToolWindow
{
    Q_OBJECT
public:
    explicit frm_ProductGroupChange(QWidget *parent = nullptr);

    void RefreshShiftLists();
    void PopulateProducts();
    void ShiftProductGroup();

    QComboBox *dbc_Group = nullptr;
    QComboBox *dbc_Category = nullptr;
    QLineEdit *txt_PCode = nullptr;
    QComboBox *dbc_Product = nullptr;
    QComboBox *dbc_Brand = nullptr;
    QPushButton *cmd_Transfer = nullptr;
    QPushButton *cmd_Close = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillGroupAndBrandLists();
    void FillCategoryList();
    void groupChanged();
    void productChosen();
    void codeTyped(const QString &text);
    void showBrandOf(const QVariant &product);

    RightsGate m_rights;
    QVariant m_group;
    bool m_filling = false;
};
