#pragma once
// The product editor of style B (DefaultProductForm 2): as style A, with the weight and the Urdu keyboard.

#include "ProductEditor.h"

class frm_ProductB : public ProductEditor
{
    Q_OBJECT
public:
    explicit frm_ProductB(QWidget *parent = nullptr) : ProductEditor(ProductStyle::B, parent) {}
};
