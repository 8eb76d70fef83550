#pragma once
// The product editor of style A (DefaultProductForm 1): short code and bar-code number, pack and loose prices.

#include "ProductEditor.h"

class frm_ProductA : public ProductEditor
{
    Q_OBJECT
public:
    explicit frm_ProductA(QWidget *parent = nullptr) : ProductEditor(ProductStyle::A, parent) {}
};
