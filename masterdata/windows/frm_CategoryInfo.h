#pragma once
// The editor of product categories of a group, whose code follows the group's in a product code.

#include "MasterDataEditor.h"

class frm_CategoryInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_CategoryInfo(QWidget *parent = nullptr);
};
