#pragma once
// The product editor of the standard style (DefaultProductForm 0).

#include "ProductEditor.h"

class frm_Product : public ProductEditor
{
    Q_OBJECT
public:
    explicit frm_Product(QWidget *parent = nullptr) : ProductEditor(ProductStyle::Standard, parent) {}
};
